#pragma once
// What the plot, the read-outs and the writers read of a spectrum's primary display row: how many
// of its points can be read, and its value at any x by linear interpolation.

#include <cstdint>

#include "core/spectrum.h"

namespace lq {

// Number of points of a record's display rows that can be read: PointCount, bounded by the rows
// held (a record whose rows were not rebuilt after its points changed reads only what is there).
inline int32_t DisplayPointCount(const SpectrumRecord& r) {
    const int32_t held = DisplayRowPoints(r);
    return r.PointCount < 0 ? 0 : (r.PointCount < held ? r.PointCount : held);
}

// Value of the record's primary row at x, interpolated linearly between the first point whose x is
// at least x and the point before it (the last interval too). 0 outside the data, between two
// points of equal x, and without points. The row's x ascend, so the point is found by halving.
float PrimaryRowValueAt(const SpectrumRecord& r, float x);

}  // namespace lq
