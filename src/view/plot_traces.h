#pragma once
// Traces of spectra on a drawing surface. A dense trace is reduced while it is walked to at most
// four points per pixel column (the column's first point, its extremes and its last point), so
// drawing costs in proportion to the plot's width, not to the number of points. The page painters
// share the reduction and the clipped polyline with the screen plot.

#include <QPoint>
#include <cstdint>
#include <vector>

namespace lq {

// Points of a trace in device pixels; its size is the count of points taken.
using PointBuffer = std::vector<QPoint>;

// Closes one pixel column of a trace whose first point (columnX, firstY) is already the last
// point of the buffer: appends at columnX the points that take the line through both extremes of
// the column and end on its last y. A column whose values are all equal appends nothing.
void AppendColumnExtremes(PointBuffer& buffer, int32_t firstY, int32_t maxY, int32_t minY, int32_t lastY,
                          int32_t columnX);

}  // namespace lq
