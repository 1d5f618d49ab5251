#pragma once
// The long runs of a plot trace's points that fall into one pixel column, eight points to a vector
// instruction (AVX2): where a dense trace has hundreds of points in each column, the reduction to
// the column's extremes goes through them here and takes the points one by one only where the
// column changes. The points are triples of floats (x, y, z), one after another.

#include <cstdint>

namespace lq {

// Where a trace's points land: a point (x, y, z) lies in the column Pix(fx), fx = (x - XMin) *
// XScale + Left (1e7 / x in place of x on a wavenumber axis), when x > 0 and |fx| < Far; its
// height is Pix(fy) of fy = (v + Offset - YMin) * YScale + Origin, v its z on a wavenumber axis
// and its y else, held to Top .. Bottom (both within -Far .. Far, so that Pix of a held height
// keeps the order of the heights); a height that is no number leaves the point out of a run. Pix
// rounds to the nearest whole number, ties to even, by adding and taking away 1.5 * 2^23.
struct TracePlacement {
    float XMin = 0, XScale = 0, Left = 0, Far = 0;
    float Offset = 0, YMin = 0, YScale = 0, Origin = 0, Top = 0, Bottom = 0;
    bool Wavenumber = false;
};

// The x's of one column form one interval: a point's column only grows, or only shrinks, as its
// x grows (each step from x to fx is one rounded operation, and rounding keeps the order; x <= 0
// and |fx| >= Far cut off the ends). A point with Low <= x <= High lies in the column, with no
// need to work out its fx; a few x's inside the column's edges may lie outside the range, and no
// x lies in a range whose ends are no numbers.
struct ColumnXRange {
    float Low = 0, High = 0;
};

// The ranges of the columns firstColumn .. firstColumn + count - 1, into out[0 .. count - 1]. Each
// column's edges fx = column -+ 0.5 are taken back to x in double, each end is moved a little
// inwards (by about 4, 64, 1024 and 16,384 of a float's last places), and the nearest of those
// that the one-point test puts in the column is kept (none: no number). Only where the processor
// has AVX2 (HasWideVectors).
void ColumnXRangesWide(const TracePlacement& place, int32_t firstColumn, int32_t count, ColumnXRange* out);

// From the first point on, the points that all lie in `column` with heights that are numbers, up
// to the first one that does not, taken eight at a time (the last fewer than eight points are
// left): returns how many they are, and folds their largest and smallest heights into high and
// low and, when there were any, the last one's into last. xs holds the points (x, y, z side by
// side), vs their values: the points themselves where vs is xs (y, or z on a wavenumber axis), else
// one float a point; `range` is the column's ColumnXRange, which lets
// most points through without their column worked out. Only where the processor has AVX2
// (HasWideVectors).
int64_t SameColumnRunWide(const float* xs, const float* vs, int64_t count, const TracePlacement& place,
                          int32_t column, ColumnXRange range, int32_t& high, int32_t& low, int32_t& last);

// One pixel column of a trace as the walk fills it: its x, and the first, largest, smallest and
// last pixel heights of its points.
struct TraceColumn {
    int32_t X = 0, First = 0, High = 0, Low = 0, Last = 0;
};

// The walk of SameColumnRunWide carried on from column to column: from the first point on, the
// runs of the open column, eight points at a time, and each point that ends a run taken alone.
// When that point lies in a column firstColumn .. lastColumn (ranges[column - firstColumn] its
// range) with a height that is a number, it joins the open column if it lies there, else the open
// column is finished (it goes to closed[closedCount++]) and the point opens its own. The walk stops
// before the first point that does not (x <= 0 or no number, a column outside the range, a height
// that is no number), at the end of the points, or where a column would be finished with `room`
// columns in closed already; returns how many points it took. Only where the processor has AVX2
// (HasWideVectors).
int64_t ColumnRunsWide(const float* xs, const float* vs, int64_t count, const TracePlacement& place,
                       const ColumnXRange* ranges, int32_t firstColumn, int32_t lastColumn, TraceColumn& open,
                       TraceColumn* closed, int32_t room, int32_t& closedCount);

}  // namespace lq
