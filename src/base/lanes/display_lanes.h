#pragma once
// The display rows' loops over many points side by side: the transmittance row and the
// derivative's whole windows. Each gives exactly the singles its one-point form gives; where the
// processor has 256-bit vectors (checked once at run time), four doubles go through each step.
// Points are three floats each (x, y, z side by side), passed as the first point's x.

#include <cstdint>

namespace lq {

// ty[i] = T(y) and tz[i] = T(z) of the point row0[i] = {x, y, z}, T the transmittance
// (TransmittanceOf); T(z) is T(y)'s value where z equals y.
void FillTransmittanceRow(const float* row0, float* ty, float* tz, int32_t n);

// ty[i] = T(ys[i]) and tz[i] = T(zs[i]) for values side by side, T the transmittance; tz[i] is
// ty[i]'s value where zs[i] equals ys[i].
void TransmittanceOfValues(const float* ys, const float* zs, float* ty, float* tz, int32_t n);

// The least-squares slope sums of the points from `from` on whose window ys[i - b .. i + b] lies
// inside ys[0 .. n - 1], in steps of several points: work[i] = (12 W - 6 (m - 1) S) / divisor as a
// single (0 where it does not fit), with m = 2b + 1, S the sum and W the sum weighted
// by 0 .. m - 1, added in window order. Returns the first point not done.
int32_t DerivativeWholeWindows(const float* ys, float* work, int32_t from, int32_t n, int32_t b,
                               double divisor);

}  // namespace lq
