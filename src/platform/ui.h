#pragma once
// Small user-interface rules: twips to pixels, key codes, yielding to the event loop, and the busy
// pointer.

#include <Qt>
#include <cstdint>

class QKeyEvent;

namespace lq {

inline constexpr int kTwipsPerPixel = 15;

// A fixed-border form's outer size counts its frame and its caption bar: a 3-pixel frame on each
// side and a 22-pixel caption. The forms' twip figures give outer sizes; Qt sizes the client area.
inline constexpr int kFormFrameTwips = 90;     // both side frames together (and top + bottom)
inline constexpr int kFormCaptionTwips = 330;  // the caption bar

// Twips (1/1440 inch) to pixels at 15 twips a pixel, rounded half to even.
int TwipsToPixels(double twips);
inline double PixelsToTwips(double pixels) { return pixels * kTwipsPerPixel; }

// The key code of a key event as the forms' key handlers know it (the platform's virtual-key
// codes): letters 65..90, digits 48..57, Enter 13, Esc 27, arrows 37..40, Delete 46, keypad
// digits 96..105 and keypad "+" 107 / "-" 109, main-keyboard "+" 187 / "-" 189, F1.. 112..;
// 0 for a key without a code.
int16_t KeyCodeOf(const QKeyEvent& event);
// The Shift argument of key and mouse handlers: 1 Shift, 2 Ctrl, 4 Alt, added up.
int16_t ShiftStateOf(Qt::KeyboardModifiers modifiers);

// Lets pending window events run, so long loops keep the window alive.
void DoEvents();

// The hourglass pointer of the whole program. Setting it twice is the same as once, and one
// SetBusyCursor(false) brings the normal pointer back.
void SetBusyCursor(bool busy);
bool BusyCursorShown();

// Shows the busy pointer for its lifetime, restoring the normal pointer on every way out.
class BusyCursorScope {
public:
    BusyCursorScope() { SetBusyCursor(true); }
    ~BusyCursorScope() { SetBusyCursor(false); }
    BusyCursorScope(const BusyCursorScope&) = delete;
    BusyCursorScope& operator=(const BusyCursorScope&) = delete;
};

}  // namespace lq
