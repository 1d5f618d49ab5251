#pragma once
// The two read-out cursors of the main plot: what they read of the selected spectrum and where
// the arrow keys move them. The cursors themselves are UV_Form1::SetCursor1 and SetCursor2, two
// XOR lines on Picture1 that are each on the plot exactly once, at Cursor1Pixel and Cursor2Pixel.

#include <cstdint>
#include <optional>

#include "core/spectrum.h"
#include "view/plot_frame.h"

namespace lq {

// The value a cursor at x reads of a record's primary row: interpolated between the two points
// around x, except in the last interval, which reads the last point. None when the record is not
// loaded, has no points, or x lies left of its first point (with `strictlyAboveFirst`, also on
// it) or right of its last one.
std::optional<float> ReadOutValue(const SpectrumRecord& r, float x, bool strictlyAboveFirst = false);

// Where the Left (right = false) or Right arrow key moves a cursor standing at x: one tenth of a
// nm along the nm range's direction, on the 0.1 nm grid, never below 10 nm. None when the step
// would leave the shown range (the nm range, or the wavenumber range in wavenumber mode).
std::optional<float> ArrowKeyTarget(float x, bool right);

// Where a cursor at x (nm) stands in the plot: its pixel column, and x itself, which is held to
// the shown range (a position beyond an end stands on that end) and, in wavenumber mode, to at
// least 10 nm. Follows the axes of the shown range: nm, wavenumber, or the broken wavenumber axis.
struct CursorPlace {
    float Pixel = 0;
    float X = 0;
};
CursorPlace CursorColumn(float x, const PlotPixelFrame& frame);

// The position (nm) under the mouse at pixel column p, the inverse of CursorColumn. None where the
// shown range gives no position (a range or a frame of no width).
std::optional<float> PositionAtColumn(float p, const PlotPixelFrame& frame);

}  // namespace lq
