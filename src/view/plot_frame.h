#pragma once
// Geometry shared by the screen plot and the page painters: the plot frame in device pixels, the
// font scale of the screen plot, the two tick-step ladders and the index range of a slot's points
// that lies in an x interval.

#include <cstdint>

namespace lq {

struct DeviceCaps;

// The plot frame in whole device pixels. On the screen y grows downwards, so SignedHeight is
// negative.
struct PlotPixelFrame {
    int32_t Left = 0;          // x of the left edge, where the vertical axis stands
    int32_t Right = 0;         // x of the right edge
    int32_t Width = 0;         // Right - Left
    int32_t YOrigin = 0;       // y of the lowest value of the y range
    int32_t Top = 0;           // y of the top edge
    int32_t SignedHeight = 0;  // Top - YOrigin
    int32_t AxisY = 0;         // y of the horizontal axis line
    int32_t Bottom = 0;        // y of the lower edge; traces are held above it
};

// The frame of the main plot in a picture box of the given scale: it starts at 1/8 of the width
// and spans 10/12 of it, and runs from 1/24 of the height down to 11/13 of it, which leaves the
// band underneath for the tick numbers and the axis title.
PlotPixelFrame ScreenPlotFrame(double scaleLeft, double scaleTop, double scaleWidth, double scaleHeight);

// Device pixels per point for the texts of the screen plot, shrinking with the main window:
// 25.4 / 72 / vertSizeMm * vertRes * clientWidthPixels / horzRes. A window as wide as the screen
// shows text at its nominal size. A failed device query (vertSizeMm or horzRes not positive)
// counts as 150 mm and 1600 pixels.
float PlotFontScale(double vertSizeMm, double vertRes, double horzRes, double clientWidthPixels);
// The same from the caps of the surface the plot is drawn on.
float PlotFontScale(const DeviceCaps& caps, double clientWidthPixels);

// Tick steps for an axis running from min to max. `range` is max - min; `step` is a ladder value
// times a power of ten, signed like the range (negative on a descending axis); `first` is the
// first multiple of the step at or just beyond min. When min = max only step is written, as 0.
//
// MajorTickStep gives 2.5 to 7.5 intervals over the range (ladder 2, 1, 0.5, 0.4, 0.2);
// CoarseTickStep about half as many (ladder 5, 2, 1, 1, 0.5).
void MajorTickStep(float min, float max, double& first, double& range, double& step);
void CoarseTickStep(float min, float max, double& first, double& range, double& step);

// The indexes first .. last of the slot's display points whose x (nm, row 0) lies between a and b
// (in either order; b < 0 leaves the upper end open). A range wholly right of the data gives
// (n-1, n-1), one wholly left of it (0, -1), an empty range.
void PointRangeInX(int32_t& first, int32_t& last, float a, float b, int16_t slot);

}  // namespace lq
