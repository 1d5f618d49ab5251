#pragma once
// Traces of spectra on a drawing surface. A dense trace is reduced while it is walked to at most
// four points per pixel column (the column's first point, its extremes and its last point), so
// drawing costs in proportion to the plot's width, not to the number of points. The page painters
// share the reduction and the clipped polyline with the screen plot.

#include <QPoint>
#include <array>
#include <cstdint>
#include <limits>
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
// pattern of `period` pixels that runs on along the whole polyline, gaps included. Each visible
// run (each dash of a broken style) goes to the surface as one run of a PolylineRuns, which draws
// the pixels of its lines one by one; the current position ends where the last line or move left
// it.
void DrawClippedPolyline(Surface& surface, std::span<const QPoint> points, int32_t count, int32_t yHigh,
                         int32_t yLow, int32_t start, int16_t lineStyle, float period);
// The same, gathering the lines of each call in `joined`, which a caller that draws many traces
// keeps from one to the next.
void DrawClippedPolyline(Surface& surface, std::span<const QPoint> points, int32_t count, int32_t yHigh,
                         int32_t yLow, int32_t start, int16_t lineStyle, float period,
                         std::vector<QPoint>& joined);

// The memory of a trace's drawing: its reduced points and the lines joined for the surface. A
// caller that draws many traces keeps one, so that each trace reuses what the one before took.
struct TraceBuffers {
    PointBuffer Points;
    std::vector<QPoint> Joined;
};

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

// Where a trace walk keeps its points: the columns ColumnLow .. ColumnHigh (the walk ends at the
// first point past them once it has begun), and the heights, which are held to HeightLow ..
// HeightHigh.
//
// WantedFrom .. WantedTo: the columns a caller wants the points of; the walk may leave out whole
// columns before them and the points after the first point right of them, and the columns it keeps
// are those of the whole walk. The whole walk is taken where the columns do not grow with the
// points.
struct TraceWindow {
    int32_t ColumnLow = 0;
    int32_t ColumnHigh = 0;
    float HeightLow = 0;
    float HeightHigh = 0;
    int32_t WantedFrom = std::numeric_limits<int32_t>::min();
    int32_t WantedTo = std::numeric_limits<int32_t>::max();
};

// The reduction of ReduceScreenTrace inside any window of columns and heights.
void ReduceTrace(PointBuffer& points, int32_t first, int32_t last, float xMin, float xMax, float yMin,
                 float yMax, const PlotPixelFrame& frame, int16_t slot, const TraceWindow& window);

// One part of a trace: the frame it spans, the values at its left and right edges (nm, or cm-1
// in wavenumber mode) and the nm interval its points are taken from.
struct TracePart {
    PlotPixelFrame Frame;
    float XMin = 0;
    float XMax = 0;
    float NmA = 0;
    float NmB = 0;
};

// The parts of a trace over `frame` for the current axis: one, or two on a broken wavenumber
// axis, which are drawn apart and do not join across the break. Returns their count (0 when the
// break cannot be placed).
int TraceParts(const PlotPixelFrame& frame, std::array<TracePart, 2>& parts);

// The indexes of a slot's points that lie in the nm interval a .. b and in the slot's own shown
// range (RangeLow .. RangeHigh).
void ShownPointRange(int16_t slot, float a, float b, int32_t& first, int32_t& last);

}  // namespace lq
