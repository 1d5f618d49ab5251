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
// and its y else, held to Top .. Bottom; a height that is no number leaves the point out of a run.
// Pix rounds to the nearest whole number, ties to even, by adding and taking away 1.5 * 2^23.
struct TracePlacement {
    float XMin = 0, XScale = 0, Left = 0, Far = 0;
    float Offset = 0, YMin = 0, YScale = 0, Origin = 0, Top = 0, Bottom = 0;
    bool Wavenumber = false;
};

// From the first point on, the points that all lie in `column` with heights that are numbers, up
// to the first one that does not, taken eight at a time (the last fewer than eight points are
// left): returns how many they are, and folds their largest and smallest heights into high and
// low and, when there were any, the last one's into last. xs holds the points' x, vs their values
// (the same points in the same or another row). Only where the processor has AVX2
// (HasWideVectors).
int64_t SameColumnRunWide(const float* xs, const float* vs, int64_t count, const TracePlacement& place,
                          int32_t column, int32_t& high, int32_t& low, int32_t& last);

}  // namespace lq
