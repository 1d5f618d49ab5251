#pragma once
// The two read-out cursors of the main plot: what they read of the selected spectrum and where
// the arrow keys move them. The cursors themselves are UV_Form1::SetCursor1 and SetCursor2, two
// XOR lines on Picture1 that are each on the plot exactly once, at Cursor1Pixel and Cursor2Pixel.

#include <cstdint>
#include <optional>

#include "core/spectrum.h"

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

}  // namespace lq
