#pragma once
// Traces of spectra on a drawing surface. A dense trace is reduced while it is walked to at most
// four points per pixel column (the column's first point, its extremes and its last point), so
// drawing costs in proportion to the plot's width, not to the number of points. The page painters
// share the reduction and the clipped polyline with the screen plot.

#include <QPoint>
#include <cstdint>
#include <span>
#include <vector>

#include "view/plot_frame.h"

namespace lq {

class Surface;

// Points of a trace in device pixels; its size is the count of points taken.
using PointBuffer = std::vector<QPoint>;

// Closes one pixel column of a trace whose first point (columnX, firstY) is already the last
// point of the buffer: appends at columnX the points that take the line through both extremes of
// the column and end on its last y. A column whose values are all equal appends nothing.
void AppendColumnExtremes(PointBuffer& buffer, int32_t firstY, int32_t maxY, int32_t minY, int32_t lastY,
                          int32_t columnX);

// Draws points start .. start + count - 1 as one polyline with the surface's pen, held to the band
// of y values between yHigh and yLow: a line that leaves the band ends on the band's edge at the
// x of the point outside, and one that comes back starts on the edge at the x of the last point
// outside. Solid when lineStyle or period is 0 or less, else in that line style with a dash
// pattern of `period` pixels that runs on along the whole polyline, gaps included.
void DrawClippedPolyline(Surface& surface, std::span<const QPoint> points, int32_t count, int32_t yHigh,
                         int32_t yLow, int32_t start, int16_t lineStyle, float period);

// Draws the display points first .. last of a slot as its screen trace: solid, DispLineWidthSpec
// wide, in the slot's colour. xMin and xMax are the values at the frame's left and right edges
// (nm, or cm-1 in wavenumber mode), yMin and yMax those at YOrigin and at Top. The ordinate is the
// display row YAxisMode chooses, Y with nm and Z with cm-1, moved by the slot's DisplayOffset and
// held inside the frame. Points with x <= 0 are passed over; the trace begins at its first point
// inside the frame and ends at its last point before it leaves the frame again.
void DrawScreenTrace(Surface& surface, int32_t first, int32_t last, float xMin, float xMax, float yMin,
                     float yMax, const PlotPixelFrame& frame, int16_t slot);

// The reduced points of that trace, as DrawScreenTrace draws them (appended to `points`).
void ReduceScreenTrace(PointBuffer& points, int32_t first, int32_t last, float xMin, float xMax, float yMin,
                       float yMax, const PlotPixelFrame& frame, int16_t slot);

}  // namespace lq
