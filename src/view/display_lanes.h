#pragma once
// The display rows' loops over many points side by side: the transmittance row and the
// derivative's whole windows. Each gives exactly the singles its one-point form gives; where the
// processor has 256-bit vectors (checked once at run time), four doubles go through each step.

#include <cmath>
#include <cstdint>

#include "base/text/rounding.h"
#include "base/text/single_math.h"
#include "base/text/single_math_lanes.h"
#include "core/spectrum.h"

namespace lq {

// The transmittance in percent of an absorbance, 10^(2 - v) in double as a single; 0 when the
// power does not fit.
inline float TransmittanceOf(float v) {
    const double e = 2.0 - static_cast<double>(v);
    if (Pow10InSingleRange(e)) return Pow10AsSingle(e);
    float f = 0;
    ToSingle(std::pow(10.0, e), f);
    return f;
}

// Asks for the cache line of the point a few hundred points after p, so that a loop walking
// through the points seldom waits for memory (an address only: a prefetch past the end of the
// points is harmless).
inline void PrefetchPointsAhead(const SpectrumPoint* p) {
    constexpr uintptr_t kAhead = 640 * sizeof(SpectrumPoint);
    __builtin_prefetch(reinterpret_cast<const void*>(reinterpret_cast<uintptr_t>(p) + kAhead));
}

// row1[i] = {0, T(y), T(z)} of row0[i] = {x, y, z}, T the transmittance; T(z) is T(y)'s value
// where z equals y.
void FillTransmittanceRow(const SpectrumPoint* row0, SpectrumPoint* row1, int32_t n);

// ty[i] = T(ys[i]) and tz[i] = T(zs[i]) for values side by side, T the transmittance; tz[i] is
// ty[i]'s value where zs[i] equals ys[i].
void TransmittanceOfValues(const float* ys, const float* zs, float* ty, float* tz, int32_t n);

// The least-squares slope sums of the points from `from` on whose window ys[i - b .. i + b] lies
// inside ys[0 .. n - 1], in steps of several points: work[i] = (12 W - 6 (m - 1) S) / divisor as a
// single (left as it was when it does not fit), with m = 2b + 1, S the sum and W the sum weighted
// by 0 .. m - 1, added in window order. Returns the first point not done.
int32_t DerivativeWholeWindows(const float* ys, float* work, int32_t from, int32_t n, int32_t b,
                               double divisor);

}  // namespace lq
