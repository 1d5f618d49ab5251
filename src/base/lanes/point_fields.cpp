#include "base/lanes/point_fields.h"

#include <immintrin.h>

#include <cstddef>

#include "base/lanes/wide_vectors.h"
#include "base/text/rounding.h"

namespace lq {
namespace {

// Field f (0 x, 1 y, 2 z) of the sixteen points in the three vectors p0 p1 p2, in point order: the
// places below 32 from p0 and p1, the others from p2.
LQ_TARGET_512 inline __m512 FieldOfPoints(__m512 p0, __m512 p1, __m512 p2, int f) {
    int inLast = 0;
    for (int l = 0; l < 16; ++l)
        if (3 * l + f >= 32) inLast |= 1 << l;
    return _mm512_mask_permutexvar_ps(FieldOfFirstPoints(p0, p1, f), static_cast<__mmask16>(inLast),
                                      FieldPlaces16(f), p2);
}

// (v - o) k of eight singles, each formed in double and rounded once to a single, 0 where that
// does not fit a single (or is not a number): ToSingle's rounding, as SingleOrZero gives it.
LQ_TARGET_512 inline __m256 ScaledOrZero8(__m256 v, __m512d o, __m512d k) {
    return SinglesOrZero8(_mm512_mul_pd(_mm512_sub_pd(Doubles8(v), o), k));
}

// ScaledOrZero8 of sixteen singles.
LQ_TARGET_512 inline __m512 ScaledOrZero16(__m512 v, __m512d o, __m512d k) {
    return _mm512_insertf32x8(_mm512_castps256_ps512(ScaledOrZero8(_mm512_extractf32x8_ps(v, 0), o, k)),
                              ScaledOrZero8(_mm512_extractf32x8_ps(v, 1), o, k), 1);
}

LQ_TARGET_512 int32_t ScaleRawPointFields512(const float* raw, int32_t j, int32_t end, double o, double k,
                                             float* ys, float* zs, bool& differ) {
    const __m512d o8 = _mm512_set1_pd(o);
    const __m512d k8 = _mm512_set1_pd(k);
    __m512i differBits = _mm512_setzero_si512();
    for (; j + 16 <= end; j += 16) {
        const float* from = raw + 3 * static_cast<size_t>(j);
        PrefetchPointsAhead(from);
        PrefetchPointsAhead(from + 16);
        PrefetchPointsAhead(from + 32);
        const __m512 p0 = _mm512_loadu_ps(from);
        const __m512 p1 = _mm512_loadu_ps(from + 16);
        const __m512 p2 = _mm512_loadu_ps(from + 32);
        const __m512 y = ScaledOrZero16(FieldOfPoints(p0, p1, p2, 1), o8, k8);
        const __m512 z = ScaledOrZero16(FieldOfPoints(p0, p1, p2, 2), o8, k8);
        differBits =
            _mm512_or_si512(differBits, _mm512_xor_si512(_mm512_castps_si512(y), _mm512_castps_si512(z)));
        if (ys) _mm512_storeu_ps(ys + j, y);
        if (zs) _mm512_storeu_ps(zs + j, z);
    }
    if (_mm512_test_epi32_mask(differBits, differBits) != 0) differ = true;
    return j;
}

}  // namespace

int32_t ScaleRawPointFields(const float* raw, int32_t from, int32_t end, double o, double k, float* ys,
                            float* zs, bool& differ) {
    if (!HasVectors512()) return from;
    return ScaleRawPointFields512(raw, from, end, o, k, ys, zs, differ);
}

}  // namespace lq
