#pragma once
// The quick single math of single_math.h four values at a time, for loops over many points: powers
// of ten and decimal logarithms of four doubles whose every lane is exactly Pow10AsSingle's and
// Log10AsSingle's single. The lane forms are for functions compiled for the "avx2" target, which brings no
// fused multiply-add, so each lane rounds as the one-point form does.

#include <immintrin.h>

#include "base/lanes/wide_vectors.h"
#include "base/text/single_math.h"

namespace lq {

namespace single_math {

// a + z * b in each lane.
__attribute__((target("avx2"))) inline __m256d PairLanes(__m256d z, double a, double b) {
    return _mm256_add_pd(_mm256_set1_pd(a), _mm256_mul_pd(z, _mm256_set1_pd(b)));
}

}  // namespace single_math

// The singles of four quick values r (each within 1e-14 of its exact result, where the library's
// value is within 1e-15), and in `settled` bit l set for each lane whose single r decides: r lies
// more than 1,024 of its units in the last place from the nearest value halfway between two
// singles, where the 29 bits a single drops are 2^28. That is farther than |r| * kMargin (below 901
// units), so the exact and the library's value round to r's single, as Settled decides it. For r of
// 0 or in the range of the normal singles. The subtraction works on the low halves of the 64-bit
// lanes (the high halves are 0 after the mask).
__attribute__((target("avx2"))) inline __m128 SettledSingles(__m256d r, int& settled) {
    const __m256i dropped = _mm256_and_si256(_mm256_castpd_si256(r), _mm256_set1_epi64x(0x1FFFFFFF));
    const __m256i fromEdge = _mm256_sub_epi32(dropped, _mm256_set1_epi64x(0x10000000 - 1024));
    const __m256i near = _mm256_cmpeq_epi32(_mm256_min_epu32(fromEdge, _mm256_set1_epi32(2048)), fromEdge);
    const __m128 lowHalves =
        _mm_shuffle_ps(_mm256_castps256_ps128(_mm256_castsi256_ps(near)),
                       _mm256_extractf128_ps(_mm256_castsi256_ps(near), 1), _MM_SHUFFLE(2, 0, 2, 0));
    settled = ~_mm_movemask_ps(lowHalves) & 0xF;
    return _mm256_cvtpd_ps(r);
}

// 10^e as the single of Pow10AsSingle for four e in -37 .. 38, Pow10AsSingle's quick value lane by
// lane; bit l of `settled` is set for each lane that value decides (the others need the library).
__attribute__((target("avx2"))) inline __m128 Pow10Lanes(__m256d e, int& settled) {
    using namespace single_math;
    const __m256d shift = _mm256_set1_pd(6755399441055744.0);
    const __m256d t = _mm256_mul_pd(e, _mm256_set1_pd(kPow10Steps));
    const __m256d kd = _mm256_sub_pd(_mm256_add_pd(t, shift), shift);
    const __m256d g =
        _mm256_mul_pd(_mm256_sub_pd(t, kd), _mm256_set1_pd(2.30258509299404568402 / kPow10Steps));
    // ExpOfSmall, term by term.
    const __m256d g2 = _mm256_mul_pd(g, g);
    const __m256d inner =
        _mm256_add_pd(_mm256_add_pd(_mm256_set1_pd(1.0 / 2), _mm256_mul_pd(g, _mm256_set1_pd(1.0 / 6))),
                      _mm256_mul_pd(g2, _mm256_set1_pd(1.0 / 24)));
    const __m256d p = _mm256_add_pd(_mm256_add_pd(_mm256_set1_pd(1.0), g), _mm256_mul_pd(g2, inner));
    const __m128i k = _mm256_cvttpd_epi32(kd);
    const __m128i whole = _mm_add_epi32(_mm_srai_epi32(k, kPow10StepBits), _mm_set1_epi32(37));
    const __m128i part = _mm_and_si128(k, _mm_set1_epi32(kPow10Steps - 1));
    const __m256d all = _mm256_castsi256_pd(_mm256_set1_epi64x(-1));
    const __m256d r = _mm256_mul_pd(
        _mm256_mul_pd(_mm256_mask_i32gather_pd(_mm256_setzero_pd(), kPow10.whole, whole, all, 8),
                      _mm256_mask_i32gather_pd(_mm256_setzero_pd(), kPow10.part, part, all, 8)),
        p);
    return SettledSingles(r, settled);
}

// Log10AsSingle of four doubles. The quick logarithm is the one-point form's operations lane by
// lane; lanes its value does not settle, and lanes outside its range, go through the one-point form.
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
    const __m128 rangeMask =
        _mm_shuffle_ps(_mm_castpd_ps(_mm256_castpd256_pd128(inRange)),
                       _mm_castpd_ps(_mm256_extractf128_pd(inRange, 1)), _MM_SHUFFLE(2, 0, 2, 0));
    int settled;
    const __m128 lo = SettledSingles(r, settled);
    settled &= _mm_movemask_ps(rangeMask);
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
