#include "base/lanes/table_conversion.h"

#include <immintrin.h>

#include <cmath>
#include <cstdint>

#include "base/lanes/loop_parts.h"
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

// Eight points at a time: ConvertWide's operations in eight lanes, whose arithmetic rounds each
// step as the one-point form does (lanes512). Returns how many points it did: a whole number of
// eights, the rest left to the caller (the one-point form taken in here could be fused).
template <bool kWavenumbers, bool kTransmittance>
LQ_TARGET_512 size_t ConvertWide512(float* p, size_t n, double full, float atZero, bool& positive,
                                    bool& finite) {
    using namespace lanes512;
    const bool divide = full != 1.0;  // t / 1 is t
    const __m512d fullLanes = Lanes(full);
    const __m256 magnitude = _mm256_castsi256_ps(_mm256_set1_epi32(0x7FFFFFFF));
    __mmask8 allPositive = 0xFF;
    __mmask8 allFinite = 0xFF;
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        const PointLanes8 points = LoadPointLanes8(p + 3 * i);
        __m256 x = points.x;
        __m256 y = points.y;
        if constexpr (kWavenumbers) {
            allPositive &= _mm256_cmp_ps_mask(x, _mm256_setzero_ps(), _CMP_GT_OQ);
            x = Narrow(Div(Lanes(1e7), Doubles8(x)));
        }
        if constexpr (kTransmittance) {
            // Lanes at 0 or below (or not a number) take 1 for the logarithm and end as atZero.
            const __m512d t = Doubles8(y);
            const __mmask8 above = _mm512_cmp_pd_mask(t, _mm512_setzero_pd(), _CMP_GT_OQ);
            const __m512d ratio = _mm512_mask_blend_pd(above, Lanes(1.0), divide ? Div(t, fullLanes) : t);
            const __m256 absorbance = _mm256_xor_ps(Log10Lanes8(ratio), _mm256_set1_ps(-0.0f));
            y = _mm256_mask_blend_ps(above, _mm256_set1_ps(atZero), absorbance);
        }
        allFinite &= _mm256_cmp_ps_mask(_mm256_and_ps(x, magnitude), _mm256_set1_ps(INFINITY), _CMP_LT_OQ) &
                     _mm256_cmp_ps_mask(_mm256_and_ps(y, magnitude), _mm256_set1_ps(INFINITY), _CMP_LT_OQ);
        if constexpr (kTransmittance)
            StorePointLanes8(p + 3 * i, x, y, y);
        else if constexpr (kWavenumbers)
            StorePointLanes8(p + 3 * i, x, y, points.z);
    }
    positive = positive & (allPositive == 0xFF);
    finite = finite & (allFinite == 0xFF);
    return i;
}

template <bool kWavenumbers, bool kTransmittance>
void Convert(float* xyz, size_t n, const TableConversion& c, bool& positive, bool& finite) {
    size_t done = 0;
    if (HasVectors512())
        done = ConvertWide512<kWavenumbers, kTransmittance>(xyz, n, c.fullScale, c.atZeroOrBelow, positive,
                                                            finite);
    float* rest = xyz + 3 * done;
    if (HasWideVectors())
        ConvertWide<kWavenumbers, kTransmittance>(rest, n - done, c.fullScale, c.atZeroOrBelow, positive,
                                                  finite);
    else
        ConvertNarrow<kWavenumbers, kTransmittance>(rest, n - done, c.fullScale, c.atZeroOrBelow, positive,
                                                    finite);
}

// The abscissae one point at a time, from point `from` on.
template <bool kWavenumbers>
void EvenAbscissaeNarrow(float* xyz, size_t from, size_t n, double first, double step) {
    for (size_t i = from; i < n; ++i) {
        const double x = static_cast<double>(i) * step + first;
        xyz[3 * i] = kWavenumbers && x > 0 ? WavenumberToNm(x) : static_cast<float>(x);
    }
}

// Four points at a time, the same operations lane by lane (the count of a point is a whole double
// as in the one-point form); returns the first point not done.
template <bool kWavenumbers>
__attribute__((target("avx2"))) size_t EvenAbscissaeWide(float* xyz, size_t from, size_t n, double first,
                                                         double step) {
    const __m256d steps = _mm256_set1_pd(step);
    const __m256d firsts = _mm256_set1_pd(first);
    __m256d counts = _mm256_add_pd(_mm256_set1_pd(static_cast<double>(from)), _mm256_setr_pd(0, 1, 2, 3));
    size_t i = from;
    for (; i + 4 <= n; i += 4, counts = _mm256_add_pd(counts, _mm256_set1_pd(4))) {
        __m256d x = _mm256_add_pd(_mm256_mul_pd(counts, steps), firsts);
        if constexpr (kWavenumbers)
            x = _mm256_blendv_pd(x, _mm256_div_pd(_mm256_set1_pd(1e7), x),
                                 _mm256_cmp_pd(x, _mm256_setzero_pd(), _CMP_GT_OQ));
        const PointLanes points = LoadPointLanes(xyz + 3 * i);
        StorePointLanes(xyz + 3 * i, _mm256_cvtpd_ps(x), points.y, points.z);
    }
    return i;
}

// Eight points at a time, the same operations in eight lanes (lanes512); returns the first point
// not done.
template <bool kWavenumbers>
LQ_TARGET_512 size_t EvenAbscissae512(float* xyz, size_t from, size_t n, double first, double step) {
    using namespace lanes512;
    const __m512d steps = Lanes(step);
    const __m512d firsts = Lanes(first);
    __m512d counts = Add(Lanes(static_cast<double>(from)), _mm512_setr_pd(0, 1, 2, 3, 4, 5, 6, 7));
    size_t i = from;
    for (; i + 8 <= n; i += 8, counts = Add(counts, Lanes(8))) {
        __m512d x = Add(Mul(counts, steps), firsts);
        if constexpr (kWavenumbers)
            x = _mm512_mask_blend_pd(_mm512_cmp_pd_mask(x, _mm512_setzero_pd(), _CMP_GT_OQ), x,
                                     Div(Lanes(1e7), x));
        const PointLanes8 points = LoadPointLanes8(xyz + 3 * i);
        StorePointLanes8(xyz + 3 * i, Narrow(x), points.y, points.z);
    }
    return i;
}

// Points from .. n - 1.
template <bool kWavenumbers>
void EvenAbscissae(float* xyz, size_t from, size_t n, double first, double step) {
    size_t i = HasVectors512() ? EvenAbscissae512<kWavenumbers>(xyz, from, n, first, step) : from;
    if (HasWideVectors()) i = EvenAbscissaeWide<kWavenumbers>(xyz, i, n, first, step);
    EvenAbscissaeNarrow<kWavenumbers>(xyz, i, n, first, step);
}

}  // namespace

void FillEvenAbscissae(float* xyz, size_t n, double first, double step, bool wavenumbers) {
    // A table of millions of points, whose pages the caches no longer hold, in parts side by side.
    InParts(n, size_t{1} << 20, 8, [=](size_t from, size_t to) {
        if (wavenumbers)
            EvenAbscissae<true>(xyz, from, to, first, step);
        else
            EvenAbscissae<false>(xyz, from, to, first, step);
    });
}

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
