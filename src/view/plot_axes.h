#pragma once
// The two axes of the main plot: frame lines, ticks, grid, tick numbers and titles, the zero line
// of the vertical axis, the micrometre numbering of long nm ranges and the broken wavenumber axis.

#include <QString>
#include <cstdint>

#include "view/plot_frame.h"

namespace lq {

class Surface;

// The horizontal axis. xLeft and xRight are the values at the frame's left and right edges, in nm
// when XAxisMode is 0 and in cm-1 when it is 1. In wavenumbers the axis breaks at breakAt when it
// lies strictly inside the range; the side below the break gets DepressionRatio times the pixels
// per cm-1 of the side above it, and the break is ticked and numbered once. Texts are drawn at
// fontScale pixels per point.
void DrawScreenXAxis(Surface& surface, float xLeft, float xRight, float breakAt, const PlotPixelFrame& frame,
                     int32_t axisColour, int32_t labelColour, float fontScale);

// The vertical axis from yMin (at YOrigin) to yMax (at Top), with the dotted zero line when the
// range spans 0, and `title` (markup) turned to read upwards left of the numbers.
void DrawScreenYAxis(Surface& surface, float yMin, float yMax, const PlotPixelFrame& frame,
                     const QString& title, int32_t axisColour, int32_t labelColour, float fontScale);

// Width in pixels of the part of a broken wavenumber axis left of the break: the frame width
// shared so that the side below `breakAt` gets `ratio` times the pixels per cm-1 of the side above.
float BrokenAxisLeftWidth(float width, float xLeft, float xRight, float breakAt, float ratio);

// The same in whole device units; false when it cannot be placed (a zero ratio on the side that
// divides by it, a width beyond the 32-bit range).
bool BrokenAxisLeftPixels(int32_t width, float xLeft, float xRight, float breakAt, float ratio,
                          int32_t& pixels);

// True when the wavenumber axis from xLeft to xRight breaks at breakAt (strictly inside).
bool AxisBreaks(float xLeft, float xRight, float breakAt);

}  // namespace lq
