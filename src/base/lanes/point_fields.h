#pragma once
// A channel's values put into the Y and/or Z fields of a row of points (three floats a point: x, y,
// z side by side), eight points at a time in 256-bit vectors or sixteen in 512-bit vectors; every
// other field takes its bits from the points given as the source (the row itself, or other points
// whose X the row takes). A second row, where given, takes the first row's points with X 0. The
// display rows' derivative puts its results into its rows with it; their scaling of a spectrum's
// own points gives its values with it too.

#include <cstdint>

namespace lq {

// Where a channel's values go: a row, and a second row that shows the same values (each passed as
// its first point's x), and which of a point's Y and Z fields take the value. The first row's
// other fields come from the points at `source` (the first row itself where null): with both Y
// and Z targets and the raw points as the source, the first row is written whole, never read.
// pastCache: the second row goes past the cache (rows too large to stay in it; nothing reads the
// second row soon), else it stays in the cache.
struct PointFieldTargets {
    float* rows[2] = {};
    int rowCount = 0;
    bool y = false;
    bool z = false;
    const float* source = nullptr;
    bool pastCache = false;
};

// For j from `from` on, several points at a time while whole groups lie below `end`: point j of the
// first row becomes point j of the source with its target fields taking work[j] * k as a single, or
// old[j] where that product does not fit a single (or is not a number), as ToSingle rounds it;
// point j of the second row becomes {0, Y, Z} of the first row's point. Returns the first point not
// done; that is `from` where the processor has no 256-bit vectors.
int32_t ScaleIntoPointFields(const float* work, const float* old, double k, int32_t from, int32_t end,
                             const PointFieldTargets& to);

// The values of points scaled, for point j from `from` on, sixteen points at a time while whole
// groups lie below `end`: y = (Y - o) k and z = (Z - o) k of point j of raw, each formed in double
// and rounded once to a single, 0 where that does not fit a single (or is not a number), as
// ToSingle gives it; into row (where not null) as {X, y, z}, and into ys[j] and zs[j] (each where
// not null). Returns the first point not done: `from` where the processor has no 512-bit vectors.
// `differ` becomes true where a point done has a z whose bits differ from its y's.
int32_t ScaleRawPointFields(const float* raw, int32_t from, int32_t end, double o, double k, float* row,
                            float* ys, float* zs, bool& differ);

}  // namespace lq
