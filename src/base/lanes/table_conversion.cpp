#include "base/lanes/table_conversion.h"

#include <immintrin.h>

#include <cmath>
#include <cstdint>

#include "base/lanes/point_triples.h"
#include "base/lanes/single_math_lanes.h"
#include "base/text/single_math.h"

namespace lq {
namespace {

// One point at a time; `positive` and `finite` gather the checks.
template <bool kWavenumbers, bool kTransmittance>
void ConvertNarrow(float* p, size_t n, double full, float atZero, bool& positive, bool& finite) {
    for (size_t i = 0; i < n; ++i, p += 3) {
        if constexpr (kWavenumbers) {
            positive = positive & (p[0] > 0);
            p[0] = WavenumberToNm(p[0]);
        }
        if constexpr (kTransmittance) {
            p[1] = AbsorbanceFromTransmittance(p[1], full, atZero);
            p[2] = p[1];
        }
        finite = finite & (static_cast<int>(std::isfinite(p[0])) & static_cast<int>(std::isfinite(p[1])));
    }
}

// True in the lanes of finite singles.
__attribute__((target("avx2"))) inline __m128 FiniteLanes(__m128 v) {
    return _mm_cmp_ps(_mm_andnot_ps(_mm_set1_ps(-0.0f), v), _mm_set1_ps(INFINITY), _CMP_LT_OQ);
}

// Four points at a time: the same operations lane by lane.
template <bool kWavenumbers, bool kTransmittance>
__attribute__((target("avx2"))) void ConvertWide(float* p, size_t n, double full, float atZero,
                                                 bool& positive, bool& finite) {
    const bool divide = full != 1.0;  // t / 1 is t
    const __m256d fullLanes = _mm256_set1_pd(full);
    __m128 allPositive = _mm_castsi128_ps(_mm_set1_epi32(-1));
    __m128 allFinite = allPositive;
    size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        const PointLanes points = LoadPointLanes(p + 3 * i);
        __m128 x = points.x;
        __m128 y = points.y;
        if constexpr (kWavenumbers) {
            allPositive = _mm_and_ps(allPositive, _mm_cmp_ps(x, _mm_setzero_ps(), _CMP_GT_OQ));
            x = _mm256_cvtpd_ps(_mm256_div_pd(_mm256_set1_pd(1e7), _mm256_cvtps_pd(x)));
        }
        if constexpr (kTransmittance) {
            // Lanes at 0 or below (or not a number) take 1 for the logarithm and end as atZero.
            const __m256d t = _mm256_cvtps_pd(y);
            const __m256d above = _mm256_cmp_pd(t, _mm256_setzero_pd(), _CMP_GT_OQ);
            __m256d ratio = divide ? _mm256_div_pd(t, fullLanes) : t;
            ratio = _mm256_blendv_pd(_mm256_set1_pd(1.0), ratio, above);
            const __m128 absorbance = _mm_xor_ps(Log10Lanes(ratio), _mm_set1_ps(-0.0f));
            const __m128 aboveLanes = _mm_cmp_ps(y, _mm_setzero_ps(), _CMP_GT_OQ);
            y = _mm_blendv_ps(_mm_set1_ps(atZero), absorbance, aboveLanes);
        }
        allFinite = _mm_and_ps(allFinite, _mm_and_ps(FiniteLanes(x), FiniteLanes(y)));
        if constexpr (kTransmittance)
            StorePointLanes(p + 3 * i, x, y, y);
        else if constexpr (kWavenumbers)
            StorePointLanes(p + 3 * i, x, y, points.z);
    }
    positive = positive & (_mm_movemask_ps(allPositive) == 0xF);
    finite = finite & (_mm_movemask_ps(allFinite) == 0xF);
    ConvertNarrow<kWavenumbers, kTransmittance>(p + 3 * i, n - i, full, atZero, positive, finite);
}

template <bool kWavenumbers, bool kTransmittance>
void Convert(float* xyz, size_t n, const TableConversion& c, bool& positive, bool& finite) {
    if (HasWideVectors())
        ConvertWide<kWavenumbers, kTransmittance>(xyz, n, c.fullScale, c.atZeroOrBelow, positive, finite);
    else
        ConvertNarrow<kWavenumbers, kTransmittance>(xyz, n, c.fullScale, c.atZeroOrBelow, positive, finite);
}

}  // namespace

bool ConvertTablePoints(float* xyz, size_t n, const TableConversion& c, bool& finite) {
    bool positive = true;
    finite = true;
    if (c.wavenumbers && c.transmittance)
        Convert<true, true>(xyz, n, c, positive, finite);
    else if (c.wavenumbers)
        Convert<true, false>(xyz, n, c, positive, finite);
    else if (c.transmittance)
        Convert<false, true>(xyz, n, c, positive, finite);
    else
        Convert<false, false>(xyz, n, c, positive, finite);
    return positive;
}

}  // namespace lq
