#pragma once
// The values of a spectrum's points scaled, sixteen points at a time in 512-bit vectors (points of
// three floats: x, y, z side by side): the display rows' scaling of a spectrum's own points gives
// its values with it.

#include <cstdint>

namespace lq {

// The values of points scaled, for point j from `from` on, sixteen points at a time while whole
// groups lie below `end`: y = (Y - o) k and z = (Z - o) k of point j of raw, each formed in double
// and rounded once to a single, 0 where that does not fit a single (or is not a number), as
// ToSingle gives it; into ys[j] and zs[j] (each where not null). Returns the first point not done:
// `from` where the processor has no 512-bit vectors. `differ` becomes true where a point done has a
// z whose bits differ from its y's.
int32_t ScaleRawPointFields(const float* raw, int32_t from, int32_t end, double o, double k, float* ys,
                            float* zs, bool& differ);

}  // namespace lq
