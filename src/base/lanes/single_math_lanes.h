#pragma once
// The quick single math of single_math.h four values at a time, for loops over many points: powers
// of ten and decimal logarithms of four doubles whose every lane is exactly Pow10AsSingle's and
// Log10AsSingle's single. The lane forms are for functions compiled for the "avx2" target, which brings no
// fused multiply-add, so each lane rounds as the one-point form does. The decimal logarithm also
// comes eight values at a time, for functions compiled for LQ_TARGET_512 (HasVectors512).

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

namespace single_math {

// Log10AsSingle for the 512-bit functions, which call it and never take it in: compiled in their
// target, its steps could be fused.
[[gnu::noinline]] inline float Log10AsSingleApart(double x) {
    return Log10AsSingle(x);
}

}  // namespace single_math

// Arithmetic on eight doubles that the compiler cannot fuse into multiply-adds (the 512-bit target
// has them): each operation names its rounding, to the nearest as the one-point form's, so each
// stays one instruction that rounds once. The forms that zero the lanes outside a mask (here none)
// stand where the plain forms start from an undefined vector, which this compiler takes for one
// that may be used before it is set.
namespace lanes512 {

inline constexpr int kNearest = _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC;
inline constexpr __mmask8 kAll = 0xFF;

LQ_TARGET_512 inline __m512d Add(__m512d a, __m512d b) {
    return _mm512_maskz_add_round_pd(kAll, a, b, kNearest);
}
LQ_TARGET_512 inline __m512d Sub(__m512d a, __m512d b) {
    return _mm512_maskz_sub_round_pd(kAll, a, b, kNearest);
}
LQ_TARGET_512 inline __m512d Mul(__m512d a, __m512d b) {
    return _mm512_maskz_mul_round_pd(kAll, a, b, kNearest);
}
LQ_TARGET_512 inline __m512d Div(__m512d a, __m512d b) {
    return _mm512_maskz_div_round_pd(kAll, a, b, kNearest);
}
LQ_TARGET_512 inline __m512d Lanes(double v) {
    return _mm512_set1_pd(v);
}
// Eight doubles as singles (rounded to the nearest).
LQ_TARGET_512 inline __m256 Narrow(__m512d v) {
    return _mm512_maskz_cvtpd_ps(kAll, v);
}
// a + z * b in each lane.
LQ_TARGET_512 inline __m512d Pair(__m512d z, double a, double b) {
    return Add(Lanes(a), Mul(z, Lanes(b)));
}

}  // namespace lanes512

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

// Log10AsSingle of eight doubles: Log10Lanes's operations in each of eight lanes, through the
// arithmetic of lanes512 that rounds each step as the one-point form does. A lane settles as in
// SettledSingles (its 29 dropped bits, as a whole number, more than 1,024 from 2^28); lanes not
// settled, and lanes outside the quick logarithm's range, go through the one-point form.
LQ_TARGET_512 inline __m256 Log10Lanes8(__m512d x) {
    using namespace lanes512;
    const __m512d one = Lanes(1.0);
    const __mmask8 inRange = _mm512_cmp_pd_mask(x, Lanes(0x1p-1022), _CMP_GE_OQ) &
                             _mm512_cmp_pd_mask(x, Lanes(0x1.fffffffffffffp1023), _CMP_LE_OQ);
    const __m512i bits = _mm512_castpd_si512(_mm512_mask_blend_pd(inRange, one, x));
    // QuickLn, as in Log10Lanes.
    const __m512d twoTo52 = Lanes(0x1p52);
    const __m512d biased = Sub(_mm512_castsi512_pd(_mm512_or_si512(_mm512_maskz_srli_epi64(kAll, bits, 52),
                                                                   _mm512_castpd_si512(twoTo52))),
                               twoTo52);
    __m512d m =
        _mm512_castsi512_pd(_mm512_or_si512(_mm512_and_si512(bits, _mm512_set1_epi64(0xFFFFFFFFFFFFFll)),
                                            _mm512_set1_epi64(0x3FF0000000000000ll)));
    const __mmask8 big = _mm512_cmp_pd_mask(m, Lanes(1.4142135623730951), _CMP_GT_OQ);
    m = _mm512_mask_blend_pd(big, m, Mul(m, Lanes(0.5)));
    const __m512d e = Add(Sub(biased, Lanes(1023.0)), _mm512_maskz_mov_pd(big, one));
    const __m512d s = Div(Sub(m, one), Add(m, one));
    const __m512d z = Mul(s, s);
    const __m512d z2 = Mul(z, z);
    const __m512d z4 = Mul(z2, z2);
    const __m512d z8 = Mul(z4, z4);
    const __m512d p0 = Pair(z, 1.0 / 3, 1.0 / 5);
    const __m512d p1 = Pair(z, 1.0 / 7, 1.0 / 9);
    const __m512d p2 = Pair(z, 1.0 / 11, 1.0 / 13);
    const __m512d p3 = Pair(z, 1.0 / 15, 1.0 / 17);
    const __m512d p4 = Pair(z, 1.0 / 19, 1.0 / 21);
    const __m512d p5 = Pair(z, 1.0 / 23, 1.0 / 25);
    const __m512d tail =
        Add(Add(Add(p0, Mul(z2, p1)), Mul(z4, Add(p2, Mul(z2, p3)))), Mul(z8, Add(p4, Mul(z2, p5))));
    const __m512d twoS = Mul(Lanes(2.0), s);
    const __m512d lnM = Add(twoS, Mul(twoS, Mul(z, tail)));
    const __m512d ln =
        Add(Mul(e, Lanes(6.93147180369123816490e-01)), Add(lnM, Mul(e, Lanes(1.90821492927058770002e-10))));
    const __m512d r = Mul(ln, Lanes(0.43429448190325182765));
    // SettledSingles on 64-bit lanes: the dropped bits lie below 2^29, so their distance from the
    // edge wraps past 2,048 in 64 bits exactly where it does in 32.
    const __m512i dropped = _mm512_and_si512(_mm512_castpd_si512(r), _mm512_set1_epi64(0x1FFFFFFF));
    const __m512i fromEdge = _mm512_sub_epi64(dropped, _mm512_set1_epi64(0x10000000 - 1024));
    const __mmask8 settled =
        inRange & ~_mm512_cmp_epu64_mask(fromEdge, _mm512_set1_epi64(2048), _MM_CMPINT_LE);
    const __m256 lo = Narrow(r);
    if (settled == 0xFF) return lo;
    alignas(64) double xs[8];
    alignas(32) float out[8];
    _mm512_store_pd(xs, x);
    _mm256_store_ps(out, lo);
    for (int l = 0; l < 8; ++l)
        if (!(settled >> l & 1)) out[l] = single_math::Log10AsSingleApart(xs[l]);
    return _mm256_load_ps(out);
}

}  // namespace lq
