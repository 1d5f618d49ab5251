#pragma once
// The quick single math of single_math.h four values at a time, for loops over many points: whether
// the processor has 256-bit vectors (asked once), and the decimal logarithm of four doubles whose
// every lane is exactly Log10AsSingle's single. The lane forms are for functions compiled for the
// "avx2" target, which brings no fused multiply-add, so each lane rounds as the one-point form does.

#include <immintrin.h>

#include "platform/single_math.h"

namespace lq {

// True where the processor has 256-bit vectors (and their gathers).
bool HasWideVectors();

namespace single_math {

// a + z * b in each lane.
__attribute__((target("avx2"))) inline __m256d PairLanes(__m256d z, double a, double b) {
    return _mm256_add_pd(_mm256_set1_pd(a), _mm256_mul_pd(z, _mm256_set1_pd(b)));
}

}  // namespace single_math

// Log10AsSingle of four doubles. The quick logarithm and its settled check are the one-point
// form's operations lane by lane; lanes it does not settle, and lanes outside its range, go
// through the one-point form.
__attribute__((target("avx2"))) inline __m128 Log10Lanes(__m256d x) {
    const __m256d one = _mm256_set1_pd(1.0);
    const __m256d inRange =
        _mm256_and_pd(_mm256_cmp_pd(x, _mm256_set1_pd(0x1p-1022), _CMP_GE_OQ),
                      _mm256_cmp_pd(x, _mm256_set1_pd(0x1.fffffffffffffp1023), _CMP_LE_OQ));
    const __m256i bits = _mm256_castpd_si256(_mm256_blendv_pd(one, x, inRange));
    // QuickLn: the biased exponent (the value is positive) is put into the low bits of 2^52 and
    // read back as a whole number.
    const __m256d twoTo52 = _mm256_set1_pd(0x1p52);
    const __m256d biased = _mm256_sub_pd(
        _mm256_castsi256_pd(_mm256_or_si256(_mm256_srli_epi64(bits, 52), _mm256_castpd_si256(twoTo52))),
        twoTo52);
    __m256d m =
        _mm256_castsi256_pd(_mm256_or_si256(_mm256_and_si256(bits, _mm256_set1_epi64x(0xFFFFFFFFFFFFFll)),
                                            _mm256_set1_epi64x(0x3FF0000000000000ll)));
    const __m256d big = _mm256_cmp_pd(m, _mm256_set1_pd(1.4142135623730951), _CMP_GT_OQ);
    m = _mm256_blendv_pd(m, _mm256_mul_pd(m, _mm256_set1_pd(0.5)), big);
    const __m256d e = _mm256_add_pd(_mm256_sub_pd(biased, _mm256_set1_pd(1023.0)), _mm256_and_pd(big, one));
    const __m256d s = _mm256_div_pd(_mm256_sub_pd(m, one), _mm256_add_pd(m, one));
    const __m256d z = _mm256_mul_pd(s, s);
    const __m256d z2 = _mm256_mul_pd(z, z);
    const __m256d z4 = _mm256_mul_pd(z2, z2);
    const __m256d z8 = _mm256_mul_pd(z4, z4);
    const __m256d p0 = single_math::PairLanes(z, 1.0 / 3, 1.0 / 5);
    const __m256d p1 = single_math::PairLanes(z, 1.0 / 7, 1.0 / 9);
    const __m256d p2 = single_math::PairLanes(z, 1.0 / 11, 1.0 / 13);
    const __m256d p3 = single_math::PairLanes(z, 1.0 / 15, 1.0 / 17);
    const __m256d p4 = single_math::PairLanes(z, 1.0 / 19, 1.0 / 21);
    const __m256d p5 = single_math::PairLanes(z, 1.0 / 23, 1.0 / 25);
    const __m256d tail =
        _mm256_add_pd(_mm256_add_pd(_mm256_add_pd(p0, _mm256_mul_pd(z2, p1)),
                                    _mm256_mul_pd(z4, _mm256_add_pd(p2, _mm256_mul_pd(z2, p3)))),
                      _mm256_mul_pd(z8, _mm256_add_pd(p4, _mm256_mul_pd(z2, p5))));
    const __m256d twoS = _mm256_mul_pd(_mm256_set1_pd(2.0), s);
    const __m256d lnM = _mm256_add_pd(twoS, _mm256_mul_pd(twoS, _mm256_mul_pd(z, tail)));
    const __m256d ln =
        _mm256_add_pd(_mm256_mul_pd(e, _mm256_set1_pd(6.93147180369123816490e-01)),
                      _mm256_add_pd(lnM, _mm256_mul_pd(e, _mm256_set1_pd(1.90821492927058770002e-10))));
    const __m256d r = _mm256_mul_pd(ln, _mm256_set1_pd(0.43429448190325182765));
    // Settled, as the one-point form checks it: the values kMargin of r below and above round to
    // one single, which is the result.
    const __m256d room =
        _mm256_mul_pd(_mm256_andnot_pd(_mm256_set1_pd(-0.0), r), _mm256_set1_pd(single_math::kMargin));
    const __m128 lo = _mm256_cvtpd_ps(_mm256_sub_pd(r, room));
    const __m128 hi = _mm256_cvtpd_ps(_mm256_add_pd(r, room));
    const __m128 rangeMask =
        _mm_shuffle_ps(_mm_castpd_ps(_mm256_castpd256_pd128(inRange)),
                       _mm_castpd_ps(_mm256_extractf128_pd(inRange, 1)), _MM_SHUFFLE(2, 0, 2, 0));
    const int settled = _mm_movemask_ps(_mm_and_ps(_mm_cmp_ps(lo, hi, _CMP_EQ_OQ), rangeMask));
    if (settled == 0xF) return lo;
    alignas(32) double xs[4];
    alignas(16) float out[4];
    _mm256_store_pd(xs, x);
    _mm_store_ps(out, lo);
    for (int l = 0; l < 4; ++l)
        if (!(settled >> l & 1)) out[l] = Log10AsSingle(xs[l]);
    return _mm_load_ps(out);
}

}  // namespace lq
