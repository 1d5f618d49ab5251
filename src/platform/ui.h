#pragma once
// Small user-interface rules: twips to pixels, yielding to the event loop, and the busy pointer.

namespace lq {

inline constexpr int kTwipsPerPixel = 15;

// Twips (1/1440 inch) to pixels at 15 twips a pixel, rounded half to even.
int TwipsToPixels(double twips);
inline double PixelsToTwips(double pixels) { return pixels * kTwipsPerPixel; }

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
