#pragma once
// Whether the loops over many values may take their 256-bit (or 512-bit) forms, and the prefetch
// those loops share. Every lanes loop keeps a one-point form beside its vector form, for the rest of
// a run and for processors without 256-bit vectors; a loop with a 512-bit form keeps its 256-bit
// form for processors without 512-bit vectors.

#include <immintrin.h>

#include <cstdint>
#include <limits>

namespace lq {

// True where the processor has 256-bit vectors (and their gathers); asked once.
bool HasWideVectors();

// True where the processor has 512-bit vectors as well (AVX-512 F, VL, DQ and BW) and the lanes
// loops may take them; asked once. The files with 512-bit forms are compiled without contraction
// (-ffp-contract=off): that target has fused multiply-adds, which would round a product and a sum
// once instead of twice.
bool HasVectors512();

// True where HasVectors512 is and the processor also permutes and compresses single bytes in its
// 512-bit vectors (AVX-512 VBMI and VBMI2), for the loops that read text 64 bytes at a time.
bool HasByteVectors512();

// Holds the lanes loops to vectors of at most `bits` bits (0: the one-point forms; 256; 512, as the
// program starts) and returns the limit it replaces, so that a test can pin each form that the
// processor runs against the one-point form.
int LimitVectorBits(int bits);

// The target of the functions with 512-bit forms.
#define LQ_TARGET_512 __attribute__((target("avx2,avx512f,avx512vl,avx512dq,avx512bw")))
// The target of the functions that HasByteVectors512 admits.
#define LQ_TARGET_512_BYTES                                                                     \
    __attribute__((target("avx2,bmi,bmi2,popcnt,avx512f,avx512vl,avx512dq,avx512bw,avx512vbmi," \
                          "avx512vbmi2")))

// Eight singles as doubles (the masked form: the plain one leaves GCC 12 warning of an unset value).
LQ_TARGET_512 inline __m512d Doubles8(__m256 v) {
    return _mm512_maskz_cvtps_pd(0xFF, v);
}

// The lanes of four doubles whose magnitude is at most the largest single (all bits set; clear for
// not a number): those that round to a single, as ToSingle takes them.
__attribute__((target("avx2"))) inline __m256d FitSingles4(__m256d v) {
    return _mm256_cmp_pd(_mm256_andnot_pd(_mm256_set1_pd(-0.0), v),
                         _mm256_set1_pd(std::numeric_limits<float>::max()), _CMP_LE_OQ);
}

// Four doubles as singles; 0 in the lanes that do not fit a single (or are not a number).
__attribute__((target("avx2"))) inline __m128 SinglesOrZero4(__m256d v) {
    return _mm256_cvtpd_ps(_mm256_and_pd(v, FitSingles4(v)));
}

// FitSingles4 for eight doubles, as a mask.
LQ_TARGET_512 inline __mmask8 FitSingles8(__m512d v) {
    return _mm512_cmp_pd_mask(_mm512_abs_pd(v), _mm512_set1_pd(std::numeric_limits<float>::max()),
                              _CMP_LE_OQ);
}

// SinglesOrZero4 for eight doubles.
LQ_TARGET_512 inline __m256 SinglesOrZero8(__m512d v) {
    return _mm512_maskz_cvtpd_ps(FitSingles8(v), v);
}

// Bytes of a point stored as three floats (x, y, z) side by side, the layout the point loops walk.
inline constexpr uintptr_t kPointTripleBytes = 3 * sizeof(float);

// The place of field f (0 x, 1 y, 2 z) of each of sixteen points of three floats side by side,
// 3 l + f in lane l, modulo 32: an index into the points' first two vectors of sixteen floats for
// the places below 32, and into their third vector for the others.
LQ_TARGET_512 inline __m512i FieldPlaces16(int f) {
    alignas(64) int32_t at[16];
    for (int l = 0; l < 16; ++l) at[l] = (3 * l + f) % 32;
    return _mm512_load_si512(at);
}

// Field f of the points whose first 32 floats are p0 and p1, in point order, by one two-source
// permute: lane l holds point l's field where 3 l + f is below 32 (so for each of the first ten
// points); the lanes past those hold other floats.
LQ_TARGET_512 inline __m512 FieldOfFirstPoints(__m512 p0, __m512 p1, int f) {
    return _mm512_permutex2var_ps(p0, FieldPlaces16(f), p1);
}

// Asks for the cache line of the point a few hundred points of three floats after p, so that a
// loop walking through the points seldom waits for memory (an address only: a prefetch past the
// end of the points is harmless).
inline void PrefetchPointsAhead(const void* p) {
    constexpr uintptr_t kAhead = 640 * kPointTripleBytes;
    __builtin_prefetch(reinterpret_cast<const void*>(reinterpret_cast<uintptr_t>(p) + kAhead));
}

}  // namespace lq
