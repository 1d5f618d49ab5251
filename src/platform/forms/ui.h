#pragma once
// Small user-interface rules: twips to pixels, the tab order of forms, yielding to the event
// loop, and the busy pointer.

#include <cstdint>
#include <initializer_list>

class QWidget;

namespace lq {

inline constexpr int kTwipsPerPixel = 15;

// A fixed-border form's outer size counts its frame and its caption bar: a 3-pixel frame on each
// side and a 22-pixel caption. The forms' twip figures give outer sizes; Qt sizes the client area.
inline constexpr int kFormFrameTwips = 90;     // both side frames together (and top + bottom)
inline constexpr int kFormCaptionTwips = 330;  // the caption bar

// Twips (1/1440 inch) to pixels at 15 twips a pixel, rounded half to even.
int TwipsToPixels(double twips);
inline double PixelsToTwips(double pixels) { return pixels * kTwipsPerPixel; }

// Fixes a fixed-border form's size from its outer design size in twips (frame and caption bar
// included): its client area is that size less the frame and the caption.
void SetFixedOuterSize(QWidget* form, double widthTwips, double heightTwips);

// Take every control of `form` out of the tab order. TakeOutOfTabOrder leaves each control the
// click focus it had; GiveFocusOnlyTo lets only `boxes` (and their inner parts) take the focus,
// by a click, and no other control at all. An inner part that hands its focus on to its control (a
// text box's viewport, an editable list's line) keeps its rule: Qt passes a rule set on it on
// to that control, which would take the box's own click focus away.
void TakeOutOfTabOrder(QWidget* form);
void GiveFocusOnlyTo(QWidget* form, std::initializer_list<const QWidget*> boxes);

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
