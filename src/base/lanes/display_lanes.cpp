#include "base/lanes/display_lanes.h"

#include <immintrin.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <utility>

#include "base/lanes/point_triples.h"
#include "base/lanes/single_math_lanes.h"
#include "base/lanes/wide_vectors.h"
#include "base/text/rounding.h"
#include "base/text/single_math.h"

namespace lq {
namespace {

constexpr int kLanes = 8;  // points side by side in the derivative's windows

// --- 128-bit forms, the baseline of every x86-64 processor -----------------------------------

using Doubles2 = double __attribute__((vector_size(16)));
using Floats2 = float __attribute__((vector_size(8)));

inline Doubles2 LoadDoubles2(const float* p) {
    Floats2 f;
    std::memcpy(&f, p, sizeof f);
    return __builtin_convertvector(f, Doubles2);
}

void FillTransmittanceRowNarrow(const float* row0, float* ty, float* tz, int32_t n) {
    for (int32_t i = 0; i < n; ++i, row0 += 3) {
        const float y = row0[1];
        const float z = row0[2];
        const float sy = TransmittanceOf(y);
        ty[i] = sy;
        tz[i] = z == y ? sy : TransmittanceOf(z);
    }
}

void TransmittanceOfValuesNarrow(const float* ys, const float* zs, float* ty, float* tz, int32_t n) {
    for (int32_t i = 0; i < n; ++i) {
        ty[i] = TransmittanceOf(ys[i]);
        tz[i] = zs[i] == ys[i] ? ty[i] : TransmittanceOf(zs[i]);
    }
}

int32_t DerivativeWholeWindowsNarrow(const float* ys, float* work, int32_t i, int32_t n, int32_t b,
                                     double divisor) {
    const int32_t m = 2 * b + 1;
    const double sixM = 6.0 * (m - 1);
    for (; int64_t{i} + kLanes - 1 + b <= n - 1; i += kLanes) {
        Doubles2 sum[kLanes / 2] = {}, weighted[kLanes / 2] = {};
        const float* window = ys + (i - b);
        for (int32_t k = 0; k < m; ++k) {
            const Doubles2 kd = {static_cast<double>(k), static_cast<double>(k)};
            for (int h = 0; h < kLanes / 2; ++h) {
                const Doubles2 v = LoadDoubles2(window + k + 2 * h);
                sum[h] += v;
                weighted[h] += kd * v;
            }
        }
        for (int h = 0; h < kLanes / 2; ++h) {
            const Doubles2 d = (12.0 * weighted[h] - sixM * sum[h]) / divisor;
            work[i + 2 * h] = SingleOrZero(d[0]);
            work[i + 2 * h + 1] = SingleOrZero(d[1]);
        }
    }
    return i;
}

// --- 256-bit forms ---------------------------------------------------------------------------
// Plain IEEE operations lane by lane in the one-point order, so each lane rounds as the one-point
// form does. The "avx2" target brings no fused multiply-add, so the compiler cannot fuse a product
// into a sum (a target that has one, such as "avx512f", would change the roundings).

// The transmittance of four singles; lanes the quick form cannot settle (or outside its range)
// go through the one-point form.
__attribute__((target("avx2"))) inline __m128 TransmittanceLanes(__m128 v) {
    // In range: -37 <= 2 - v <= 38, that is -36 <= v <= 39 (false for not-a-number); the other
    // lanes take 2 for the tables.
    const __m128 inRange = _mm_and_ps(_mm_cmp_ps(v, _mm_set1_ps(-36.0f), _CMP_GE_OQ),
                                      _mm_cmp_ps(v, _mm_set1_ps(39.0f), _CMP_LE_OQ));
    const __m256d e = _mm256_sub_pd(_mm256_set1_pd(2.0), _mm256_cvtps_pd(_mm_and_ps(v, inRange)));
    int settled;
    __m128 out = Pow10Lanes(e, settled);
    settled &= _mm_movemask_ps(inRange);
    if (settled != 0xF) {
        alignas(16) float vs[4], os[4];
        _mm_store_ps(vs, v);
        _mm_store_ps(os, out);
        for (int l = 0; l < 4; ++l)
            if (!(settled >> l & 1)) os[l] = TransmittanceOf(vs[l]);
        out = _mm_load_ps(os);
    }
    return out;
}

// Four points at a time, each loaded as whole vectors of points.
__attribute__((target("avx2"))) void FillTransmittanceRowWide(const float* row0, float* ty, float* tz,
                                                              int32_t n) {
    int32_t i = 0;
    for (; i + 4 <= n; i += 4) {
        const PointLanes p = LoadPointLanes(row0 + 3 * i);
        const __m128 sy = TransmittanceLanes(p.y);
        const __m128 same = _mm_cmpeq_ps(p.z, p.y);
        __m128 sz = sy;
        if (_mm_movemask_ps(same) != 0xF) sz = _mm_blendv_ps(TransmittanceLanes(p.z), sy, same);
        _mm_storeu_ps(ty + i, sy);
        _mm_storeu_ps(tz + i, sz);
    }
    FillTransmittanceRowNarrow(row0 + 3 * i, ty + i, tz + i, n - i);
}

__attribute__((target("avx2"))) void TransmittanceOfValuesWide(const float* ys, const float* zs, float* ty,
                                                               float* tz, int32_t n) {
    int32_t i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128 y = _mm_loadu_ps(ys + i);
        const __m128 z = _mm_loadu_ps(zs + i);
        const __m128 sy = TransmittanceLanes(y);
        const __m128 same = _mm_cmpeq_ps(z, y);
        __m128 sz = sy;
        if (_mm_movemask_ps(same) != 0xF) sz = _mm_blendv_ps(TransmittanceLanes(z), sy, same);
        _mm_storeu_ps(ty + i, sy);
        _mm_storeu_ps(tz + i, sz);
    }
    TransmittanceOfValuesNarrow(ys + i, zs + i, ty + i, tz + i, n - i);
}

// The derivative of four points from their window sums: (12 W - 6 (m - 1) S) / divisor as singles,
// 0 where a value does not fit a single or is not a number.
struct SlopeConstants {
    __m256d sixM, twelve, div;
};

// Four numerators over the divisor as singles, 0 where a quotient does not fit a single or is not
// a number.
__attribute__((target("avx2"))) inline void StoreQuotients(__m256d numerator, const SlopeConstants& c,
                                                           float* out) {
    _mm_storeu_ps(out, SinglesOrZero4(_mm256_div_pd(numerator, c.div)));
}

__attribute__((target("avx2"))) inline void StoreSlopes(__m256d sum, __m256d weighted,
                                                        const SlopeConstants& c, float* out) {
    StoreQuotients(_mm256_sub_pd(_mm256_mul_pd(c.twelve, weighted), _mm256_mul_pd(c.sixM, sum)), c, out);
}

// Sixteen points from i on, each window added in window order.
__attribute__((target("avx2"))) inline void WindowsInOrder16(const float* ys, float* work, int32_t i,
                                                             int32_t b, const SlopeConstants& c) {
    const int32_t m = 2 * b + 1;
    __m256d sum[4], weighted[4];
    for (int h = 0; h < 4; ++h) sum[h] = weighted[h] = _mm256_setzero_pd();
    const float* window = ys + (i - b);
    for (int32_t k = 0; k < m; ++k) {
        const __m256d kd = _mm256_set1_pd(static_cast<double>(k));
        for (int h = 0; h < 4; ++h) {
            const __m256d v = _mm256_cvtps_pd(_mm_loadu_ps(window + k + 4 * h));
            sum[h] = _mm256_add_pd(sum[h], v);
            weighted[h] = _mm256_add_pd(weighted[h], _mm256_mul_pd(kd, v));
        }
    }
    for (int h = 0; h < 4; ++h) StoreSlopes(sum[h], weighted[h], c, work + i + 4 * h);
}

// Sliding sums. Let the nonzero values of a run all be finite with binary exponents from e to
// e + span. Each is then a whole multiple of 2^(e - 23) below 2^(e + span + 1), and so is every sum
// of them with whole coefficients whose magnitudes add up to at most C: it stays below 2^53 of
// those steps where C 2^(span + 24) <= 2^53, and is then exact in double. Exact sums do not depend
// on their order, so a window's sums taken by sliding from the previous window equal the sums
// added in window order, bit for bit. Every sum formed below (the windows' S and W, the sums of
// four values, the steps from window to window) has coefficients adding up to at most
// m (m + 1) / 2 + 16 m.
constexpr int kSlideBlock = 256;       // points per range check
constexpr int32_t kSlideMaxHalf = 32;  // the widest window slid: 2 * 32 + 1 points

// The largest span of exponents for which the sliding sums of windows of m points are exact;
// negative where none is.
int SlideSpanLimit(int32_t m) {
    if (m > 2 * kSlideMaxHalf + 1) return -1;
    const uint32_t c = static_cast<uint32_t>(m * (m + 1) / 2 + 16 * m);
    return 29 - static_cast<int>(std::bit_width(c));
}

// The largest and least magnitude of values taken eight at a time and one at a time, for the test
// of ExponentSpanAtMost: the magnitude bits of each value (the least kept less one, so that zero
// wraps to the top and a least nonzero magnitude remains).
class MagnitudeRange {
public:
    __attribute__((target("avx2"))) MagnitudeRange()
        : hi_(_mm256_setzero_si256()), lo_(_mm256_set1_epi32(-1)) {}

    __attribute__((target("avx2"))) void Add8(__m256 v) {
        const __m256i a = _mm256_and_si256(_mm256_castps_si256(v), _mm256_set1_epi32(0x7fffffff));
        hi_ = _mm256_max_epu32(hi_, a);
        lo_ = _mm256_min_epu32(lo_, _mm256_sub_epi32(a, _mm256_set1_epi32(1)));
    }

    void Add(float v) {
        uint32_t a;
        std::memcpy(&a, &v, sizeof a);
        a &= 0x7fffffffu;
        maxA_ = std::max(maxA_, a);
        minA1_ = std::min(minA1_, a - 1);
    }

    // True where the values are all finite and the binary exponents of the nonzero ones span at most
    // maxSpan (a value below the normal range counts as the least normal exponent, whose steps it
    // shares).
    __attribute__((target("avx2"))) bool SpanAtMost(int maxSpan) const {
        alignas(32) uint32_t his[8], los[8];
        _mm256_store_si256(reinterpret_cast<__m256i*>(his), hi_);
        _mm256_store_si256(reinterpret_cast<__m256i*>(los), lo_);
        uint32_t maxA = maxA_, minA1 = minA1_;
        for (int l = 0; l < 8; ++l) {
            maxA = std::max(maxA, his[l]);
            minA1 = std::min(minA1, los[l]);
        }
        if (maxA >= 0x7f800000u) return false;  // infinity or not a number
        const int eMax = std::max(static_cast<int>(maxA >> 23), 1);
        const int eMin = std::max(static_cast<int>((minA1 + 1) >> 23), 1);
        return eMax - eMin <= maxSpan;
    }

private:
    __m256i hi_, lo_;
    uint32_t maxA_ = 0, minA1_ = 0xffffffffu;
};

// True where v[0 .. len - 1] are all finite and the binary exponents of the nonzero ones span at
// most maxSpan (MagnitudeRange::SpanAtMost).
__attribute__((target("avx2"))) inline bool ExponentSpanAtMost(const float* v, int32_t len, int maxSpan) {
    MagnitudeRange range;
    int32_t j = 0;
    for (; j + 8 <= len; j += 8) range.Add8(_mm256_loadu_ps(v + j));
    for (; j < len; ++j) range.Add(v[j]);
    return range.SpanAtMost(maxSpan);
}

// kSlideBlock points from i on by sliding sums; the caller has checked that they are exact.
__attribute__((target("avx2"))) void SlideBlock(const float* ys, float* work, int32_t i, int32_t b,
                                                const SlopeConstants& c) {
    const int32_t m = 2 * b + 1;
    const int32_t len = kSlideBlock + 2 * b;  // ys[i - b .. i + kSlideBlock - 1 + b]
    alignas(32) double yd[kSlideBlock + 2 * kSlideMaxHalf + 8];
    alignas(32) double four[kSlideBlock + 2 * kSlideMaxHalf + 8];  // four[r] = yd[r] + .. + yd[r + 3]
    alignas(32) double sums[kSlideBlock];
    const float* v = ys + (i - b);
    int32_t r = 0;
    for (; r + 4 <= len; r += 4) _mm256_store_pd(yd + r, _mm256_cvtps_pd(_mm_loadu_ps(v + r)));
    for (; r < len; ++r) yd[r] = v[r];
    for (int t = 0; t < 8; ++t) yd[len + t] = 0;
    for (r = 0; r < len - 3; r += 4)
        _mm256_store_pd(
            four + r, _mm256_add_pd(_mm256_add_pd(_mm256_loadu_pd(yd + r), _mm256_loadu_pd(yd + r + 1)),
                                    _mm256_add_pd(_mm256_loadu_pd(yd + r + 2), _mm256_loadu_pd(yd + r + 3))));
    // The first four windows as they are; then S(j + 4) = S(j) + four[j + m] - four[j] and
    // W(j + 4) = W(j) + m four[j + m] - (S(j + 1) + .. + S(j + 4)).
    __m256d s = _mm256_setzero_pd(), w = _mm256_setzero_pd();
    for (int32_t k = 0; k < m; ++k) {
        const __m256d y = _mm256_loadu_pd(yd + k);
        s = _mm256_add_pd(s, y);
        w = _mm256_add_pd(w, _mm256_mul_pd(_mm256_set1_pd(static_cast<double>(k)), y));
    }
    _mm256_store_pd(sums, s);
    for (int32_t j = 0; j + 4 < kSlideBlock; j += 4) {
        s = _mm256_add_pd(s, _mm256_sub_pd(_mm256_loadu_pd(four + j + m), _mm256_load_pd(four + j)));
        _mm256_store_pd(sums + j + 4, s);
    }
    const __m256d md = _mm256_set1_pd(static_cast<double>(m));
    StoreSlopes(_mm256_load_pd(sums), w, c, work + i);
    for (int32_t j = 0; j + 4 < kSlideBlock; j += 4) {
        const __m256d next4 =
            _mm256_add_pd(_mm256_add_pd(_mm256_loadu_pd(sums + j + 1), _mm256_loadu_pd(sums + j + 2)),
                          _mm256_add_pd(_mm256_loadu_pd(sums + j + 3), _mm256_load_pd(sums + j + 4)));
        w = _mm256_add_pd(w, _mm256_sub_pd(_mm256_mul_pd(md, _mm256_loadu_pd(four + j + m)), next4));
        StoreSlopes(_mm256_load_pd(sums + j + 4), w, c, work + i + j + 4);
    }
}

// --- 512-bit forms (HasVectors512), eight doubles a step; this file is compiled without
// contraction, so each product and sum rounds on its own as above.

struct SlopeConstants8 {
    __m512d sixM, twelve, div;
};

// StoreQuotients and StoreSlopes for eight points.
LQ_TARGET_512 inline void StoreQuotients8(__m512d numerator, const SlopeConstants8& c, float* out) {
    _mm256_storeu_ps(out, SinglesOrZero8(_mm512_div_pd(numerator, c.div)));
}

LQ_TARGET_512 inline void StoreSlopes8(__m512d sum, __m512d weighted, const SlopeConstants8& c, float* out) {
    StoreQuotients8(_mm512_sub_pd(_mm512_mul_pd(c.twelve, weighted), _mm512_mul_pd(c.sixM, sum)), c, out);
}

// yd[0 .. len - 1] = v[0 .. len - 1] as doubles, eight a step, and in the same pass the test of
// ExponentSpanAtMost with maxSpan; false where it fails.
LQ_TARGET_512 inline bool DoublesWithinSpan8(const float* v, int32_t len, double* yd, int maxSpan) {
    MagnitudeRange range;
    int32_t r = 0;
    for (; r + 8 <= len; r += 8) {
        const __m256 y8 = _mm256_loadu_ps(v + r);
        range.Add8(y8);
        _mm512_store_pd(yd + r, Doubles8(y8));
    }
    for (; r < len; ++r) {
        range.Add(v[r]);
        yd[r] = v[r];
    }
    return range.SpanAtMost(maxSpan);
}

// Places t .. t + 7 of lo (places 0 .. 7) followed by hi (places 8 .. 15).
template <int t>
LQ_TARGET_512 inline __m512d PlacesFrom(__m512d lo, __m512d hi) {
    return _mm512_castsi512_pd(
        _mm512_maskz_alignr_epi64(0xFF, _mm512_castpd_si512(hi), _mm512_castpd_si512(lo), t));
}

// The sums of the eight values from each place of lo on, lo holding places 0 .. 7 and hi places
// 8 .. 15: lane l is place l + place l + 1 + .. + place l + 7, the lanes moved within the registers.
LQ_TARGET_512 inline __m512d EightsOf(__m512d lo, __m512d hi) {
    return _mm512_add_pd(_mm512_add_pd(_mm512_add_pd(lo, PlacesFrom<1>(lo, hi)),
                                       _mm512_add_pd(PlacesFrom<2>(lo, hi), PlacesFrom<3>(lo, hi))),
                         _mm512_add_pd(_mm512_add_pd(PlacesFrom<4>(lo, hi), PlacesFrom<5>(lo, hi)),
                                       _mm512_add_pd(PlacesFrom<6>(lo, hi), PlacesFrom<7>(lo, hi))));
}

// SlideBlock eight points a step: S(j + 8) = S(j) + eight[j + m] - eight[j] and W(j + 8) = W(j) +
// m eight[j + m] - (S(j + 1) + .. + S(j + 8)), eight[r] = yd[r] + .. + yd[r + 7]. Its sums have
// coefficients adding up to at most m (m - 1) / 2 + 16 m as well, so they are exact where the
// test says so. The test (ExponentSpanAtMost with spanLimit) runs in the same pass as the values'
// conversion to doubles; where it fails, nothing is written and the result is false.
LQ_TARGET_512 bool SlideBlock8(const float* ys, float* work, int32_t i, int32_t b, double divisor,
                               int spanLimit) {
    const int32_t m = 2 * b + 1;
    const SlopeConstants8 c{_mm512_set1_pd(6.0 * (m - 1)), _mm512_set1_pd(12.0), _mm512_set1_pd(divisor)};
    const int32_t len = kSlideBlock + 2 * b;  // ys[i - b .. i + kSlideBlock - 1 + b]
    alignas(64) double yd[kSlideBlock + 2 * kSlideMaxHalf + 24];
    alignas(64) double eight[kSlideBlock + 2 * kSlideMaxHalf + 16];
    if (!DoublesWithinSpan8(ys + (i - b), len, yd, spanLimit)) return false;
    for (int t = 0; t < 24; ++t) yd[len + t] = 0;
    __m512d lo = _mm512_load_pd(yd);
    for (int32_t r = 0; r < len; r += 8) {
        const __m512d hi = _mm512_load_pd(yd + r + 8);
        _mm512_store_pd(eight + r, EightsOf(lo, hi));
        lo = hi;
    }
    __m512d s = _mm512_setzero_pd(), w = _mm512_setzero_pd();
    for (int32_t k = 0; k < m; ++k) {
        const __m512d y = _mm512_loadu_pd(yd + k);
        s = _mm512_add_pd(s, y);
        w = _mm512_add_pd(w, _mm512_mul_pd(_mm512_set1_pd(static_cast<double>(k)), y));
    }
    const __m512d md = _mm512_set1_pd(static_cast<double>(m));
    StoreSlopes8(s, w, c, work + i);
    for (int32_t j = 0; j + 8 < kSlideBlock; j += 8) {
        const __m512d on = _mm512_loadu_pd(eight + j + m);
        const __m512d next = _mm512_add_pd(s, _mm512_sub_pd(on, _mm512_load_pd(eight + j)));  // S(j + 8 ..)
        // S(j + 1) + .. + S(j + 8) lane by lane: the eights of the sums from j + 1 on.
        const __m512d eightSums = _mm512_sub_pd(EightsOf(s, next), s);
        w = _mm512_add_pd(w, _mm512_sub_pd(_mm512_mul_pd(md, on), _mm512_add_pd(eightSums, next)));
        s = next;
        StoreSlopes8(s, w, c, work + i + j + 8);
    }
    return true;
}

// Direct sums. With m = 2b + 1, 6 (m - 1) = 12 b, so 12 W - 6 (m - 1) S = 12 T with
// T = 1 (y[i + 1] - y[i - 1]) + 2 (y[i + 2] - y[i - 2]) + .. + b (y[i + b] - y[i - b]), which each
// lane takes straight from the values around its point: b subtractions, b - 1 products and b - 1
// sums, where a slide costs some 45 vector steps per eight points whatever b is. So narrow windows
// take direct sums, wider ones the slide (the widths where each costs less, measured).
// The same bits, where the values' exponents span at most DirectSpanLimit (the bound of the sliding
// sums with C = 3 m (m - 1) / 2, m >= 3): the one-point form's S and W are exact, and so are its products
// 12.0 * W = 4 (3 W) and (6.0 * (m - 1)) * S = 2^k (o S), o the odd part of 12 b (at most 3 b), for
// 3 W and o S have coefficients adding up to at most C and a power of two changes no digit; its
// difference is the exact 12 T rounded once. Here each difference, product and partial sum of T
// has coefficients adding up to at most b (b + 1) <= C, so T is exact and 12.0 * T is the exact 12 T
// rounded once: the same double, over the same divisor. And where 12 T is 0, the one-point form
// gives +0 (x - x) while T here is -0 where every difference is -0 - +0: adding +0 turns that into
// +0 and leaves every other value as it is.
// Nor does a quotient leave the single range where the divisor is at least 12 b (b + 1) (as the
// slope's divisor (m - 1) m (m + 1) = 4 b (b + 1) (2b + 1) is): |T| is at most b (b + 1) times the
// largest magnitude, a single.
constexpr int32_t kDirectMaxHalf = 7;    // the widest window taken directly four points a step: 15 points
constexpr int32_t kDirectMaxHalf8 = 14;  // and eight points a step: 29 points

// The largest span of exponents for which the direct sums of windows of m points give the
// one-point form's bits.
int DirectSpanLimit(int32_t m) {
    const uint32_t c = static_cast<uint32_t>(3 * m * (m - 1) / 2);
    return 29 - static_cast<int>(std::bit_width(c));
}

// kSlideBlock points from i on by direct sums of windows of 2B + 1 points; the caller has checked
// the span of the values.
template <int B>
__attribute__((target("avx2"))) void DirectBlock(const float* ys, float* work, int32_t i,
                                                 const SlopeConstants& c) {
    constexpr int32_t len = kSlideBlock + 2 * B;  // ys[i - B .. i + kSlideBlock - 1 + B]
    alignas(32) double yd[len];
    const float* v = ys + (i - B);
    for (int32_t r = 0; r + 4 <= len; r += 4) _mm256_store_pd(yd + r, _mm256_cvtps_pd(_mm_loadu_ps(v + r)));
    for (int32_t r = len / 4 * 4; r < len; ++r) yd[r] = v[r];
    for (int32_t j = 0; j < kSlideBlock; j += 4) {
        const double* at = yd + j + B;  // the values of the four points
        __m256d t = _mm256_sub_pd(_mm256_loadu_pd(at + 1), _mm256_loadu_pd(at - 1));
        for (int k = 2; k <= B; ++k)
            t = _mm256_add_pd(t,
                              _mm256_mul_pd(_mm256_set1_pd(static_cast<double>(k)),
                                            _mm256_sub_pd(_mm256_loadu_pd(at + k), _mm256_loadu_pd(at - k))));
        StoreQuotients(_mm256_mul_pd(c.twelve, _mm256_add_pd(t, _mm256_setzero_pd())), c, work + i + j);
    }
}

// Places 0 .. 8 R - 1 of a direct block's doubles from place j on, the first of the eight points'
// windows: aligned in registers, and where they lie.
template <int R>
struct Places8 {
    __m512d r[R];
    const double* at;
};

// Places o .. o + 7: the odd ones loaded as they lie (across two cache lines), the others shifted
// out of the aligned registers, so that the loads and the shuffles share the work (measured: either
// alone is slower).
template <int o, int R>
LQ_TARGET_512 inline __m512d Place(const Places8<R>& p) {
    if constexpr (o % 8 == 0)
        return p.r[o / 8];
    else if constexpr (o % 2 == 1)
        return _mm512_loadu_pd(p.at + o);
    else
        return PlacesFrom<o % 8>(p.r[o / 8], p.r[o / 8 + 1]);
}

// t + k (y[i + k] - y[i - k]) + .. + B (y[i + B] - y[i - B]) for the eight points i, whose values
// lie at place B of p.
template <int B, int k, int R>
LQ_TARGET_512 inline __m512d DirectSum8(__m512d t, const Places8<R>& p) {
    if constexpr (k > B) {
        return t;
    } else {
        const __m512d d = _mm512_sub_pd(Place<B + k>(p), Place<B - k>(p));
        return DirectSum8<B, k + 1>(_mm512_fmadd_pd(_mm512_set1_pd(k), d, t), p);
    }
}

// DirectBlock eight points a step, its test (ExponentSpanAtMost with spanLimit) in the same pass as
// the values' conversion to doubles; where it fails, nothing is written and the result is false.
// Two steps fuse here with the same bits: each product k (y[i + k] - y[i - k]) and the sum it joins
// are exact, so rounding them once gives that exact value; and 12 T + 0 rounded once is 12 T
// rounded, or +0 where T is a zero. The quotients fit a single (above), so none is tested.
template <int B>
LQ_TARGET_512 bool DirectBlock8(const float* ys, float* work, int32_t i, double divisor, int spanLimit) {
    constexpr int32_t len = kSlideBlock + 2 * B;  // ys[i - B .. i + kSlideBlock - 1 + B]
    constexpr int R = 2 * B / 8 + 2;              // registers enough for places 0 .. 2B + 7
    alignas(64) double yd[kSlideBlock + 8 * (R - 1)];
    if (!DoublesWithinSpan8(ys + (i - B), len, yd, spanLimit)) return false;
    for (int32_t t = len; t < kSlideBlock + 8 * (R - 1); ++t) yd[t] = 0;
    const __m512d div = _mm512_set1_pd(divisor);
    Places8<R> p;
    for (int q = 0; q + 1 < R; ++q) p.r[q + 1] = _mm512_load_pd(yd + 8 * q);
    for (int32_t j = 0; j < kSlideBlock; j += 8) {
        for (int q = 0; q + 1 < R; ++q) p.r[q] = p.r[q + 1];
        p.r[R - 1] = _mm512_load_pd(yd + j + 8 * (R - 1));
        p.at = yd + j;
        const __m512d t = DirectSum8<B, 2>(_mm512_sub_pd(Place<B + 1>(p), Place<B - 1>(p)), p);
        const __m512d twelveT = _mm512_fmadd_pd(t, _mm512_set1_pd(12.0), _mm512_setzero_pd());
        _mm256_storeu_ps(work + i + j, _mm512_maskz_cvtpd_ps(0xFF, _mm512_div_pd(twelveT, div)));
    }
    return true;
}

// The direct blocks of half-widths 1, 2, .., at index b - 1.
template <int... B>
constexpr std::array<void (*)(const float*, float*, int32_t, const SlopeConstants&), sizeof...(B)>
DirectBlocks(std::integer_sequence<int, B...>) {
    return {&DirectBlock<B + 1>...};
}
template <int... B>
constexpr std::array<bool (*)(const float*, float*, int32_t, double, int), sizeof...(B)> DirectBlocks8(
    std::integer_sequence<int, B...>) {
    return {&DirectBlock8<B + 1>...};
}

__attribute__((target("avx2"))) int32_t DerivativeWholeWindowsWide(const float* ys, float* work, int32_t i,
                                                                   int32_t n, int32_t b, double divisor) {
    constexpr int kWide = 16;  // four vectors of four: enough independent sums to keep the adders busy
    const int32_t m = 2 * b + 1;
    const SlopeConstants c{_mm256_set1_pd(6.0 * (m - 1)), _mm256_set1_pd(12.0), _mm256_set1_pd(divisor)};
    const bool wide512 = HasVectors512();
    // Blocks of narrow windows by direct sums, of wider ones by sliding sums, where the values
    // allow; the other blocks by sums in window order.
    const bool direct =
        b >= 1 && b <= (wide512 ? kDirectMaxHalf8 : kDirectMaxHalf) && divisor >= 12.0 * b * (b + 1);
    const int spanLimit = direct ? DirectSpanLimit(m) : SlideSpanLimit(m);
    static constexpr auto kDirect = DirectBlocks(std::make_integer_sequence<int, kDirectMaxHalf>());
    static constexpr auto kDirect8 = DirectBlocks8(std::make_integer_sequence<int, kDirectMaxHalf8>());
    for (; spanLimit >= 0 && int64_t{i} + kSlideBlock - 1 + b <= n - 1; i += kSlideBlock) {
        bool done;
        if (wide512) {
            done = direct ? kDirect8[b - 1](ys, work, i, divisor, spanLimit)
                          : SlideBlock8(ys, work, i, b, divisor, spanLimit);
        } else {
            done = ExponentSpanAtMost(ys + (i - b), kSlideBlock + 2 * b, spanLimit);
            if (done && direct) kDirect[b - 1](ys, work, i, c);
            if (done && !direct) SlideBlock(ys, work, i, b, c);
        }
        if (!done)
            for (int q = 0; q < kSlideBlock; q += kWide) WindowsInOrder16(ys, work, i + q, b, c);
    }
    for (; int64_t{i} + kWide - 1 + b <= n - 1; i += kWide) WindowsInOrder16(ys, work, i, b, c);
    return DerivativeWholeWindowsNarrow(ys, work, i, n, b, divisor);
}

}  // namespace

void FillTransmittanceRow(const float* row0, float* ty, float* tz, int32_t n) {
    if (HasWideVectors())
        FillTransmittanceRowWide(row0, ty, tz, n);
    else
        FillTransmittanceRowNarrow(row0, ty, tz, n);
}

void TransmittanceOfValues(const float* ys, const float* zs, float* ty, float* tz, int32_t n) {
    if (HasWideVectors())
        TransmittanceOfValuesWide(ys, zs, ty, tz, n);
    else
        TransmittanceOfValuesNarrow(ys, zs, ty, tz, n);
}

int32_t DerivativeWholeWindows(const float* ys, float* work, int32_t from, int32_t n, int32_t b,
                               double divisor) {
    if (HasWideVectors()) return DerivativeWholeWindowsWide(ys, work, from, n, b, divisor);
    return DerivativeWholeWindowsNarrow(ys, work, from, n, b, divisor);
}

}  // namespace lq
