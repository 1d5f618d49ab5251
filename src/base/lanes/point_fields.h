#pragma once
// A channel's values put into the Y and/or Z fields of a row of points (three floats a point: x, y,
// z side by side), eight points at a time in 256-bit vectors or sixteen in 512-bit vectors; every
// other field keeps its bits. A second row, where given, takes the first row's points with X 0.
// The display rows' derivative puts its results into its rows with it.

#include <cstdint>

namespace lq {

// Where a channel's values go: a row, and a second row that shows the same values (each passed as
// its first point's x), and which of a point's Y and Z fields take the value.
struct PointFieldTargets {
    float* rows[2] = {};
    int rowCount = 0;
    bool y = false;
    bool z = false;
};

// For j from `from` on, several points at a time while whole groups lie below `end`: the target
// fields of point j of the first row take work[j] * k as a single, or old[j] where that product
// does not fit a single (or is not a number), as ToSingle rounds it; point j of the second row
// becomes {0, Y, Z} of the first row's point. Returns the first point not done; that is `from`
// where the processor has no 256-bit vectors.
int32_t ScaleIntoPointFields(const float* work, const float* old, double k, int32_t from, int32_t end,
                             const PointFieldTargets& to);

}  // namespace lq
