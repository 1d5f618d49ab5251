#pragma once
// Whether the loops over many values may take their 256-bit (or 512-bit) forms, and the prefetch
// those loops share. Every lanes loop keeps a one-point form beside its vector form, for the rest of
// a run and for processors without 256-bit vectors; a loop with a 512-bit form keeps its 256-bit
// form for processors without 512-bit vectors.

#include <immintrin.h>

#include <cstdint>

namespace lq {

// True where the processor has 256-bit vectors (and their gathers); asked once.
bool HasWideVectors();

// True where the processor has 512-bit vectors as well (AVX-512 F, VL, DQ and BW) and the lanes
// loops may take them; asked once. The files with 512-bit forms are compiled without contraction
// (-ffp-contract=off): that target has fused multiply-adds, which would round a product and a sum
// once instead of twice.
bool HasVectors512();

// Holds the lanes loops to vectors of at most `bits` bits (0: the one-point forms; 256; 512, as the
// program starts) and returns the limit it replaces, so that a test can pin each form that the
// processor runs against the one-point form.
int LimitVectorBits(int bits);

// The target of the functions with 512-bit forms.
#define LQ_TARGET_512 __attribute__((target("avx2,avx512f,avx512vl,avx512dq,avx512bw")))

// Eight singles as doubles (the masked form: the plain one leaves GCC 12 warning of an unset value).
LQ_TARGET_512 inline __m512d Doubles8(__m256 v) {
    return _mm512_maskz_cvtps_pd(0xFF, v);
}

// Bytes of a point stored as three floats (x, y, z) side by side, the layout the point loops walk.
inline constexpr uintptr_t kPointTripleBytes = 3 * sizeof(float);

// Asks for the cache line of the point a few hundred points of three floats after p, so that a
// loop walking through the points seldom waits for memory (an address only: a prefetch past the
// end of the points is harmless).
inline void PrefetchPointsAhead(const void* p) {
    constexpr uintptr_t kAhead = 640 * kPointTripleBytes;
    __builtin_prefetch(reinterpret_cast<const void*>(reinterpret_cast<uintptr_t>(p) + kAhead));
}

}  // namespace lq
