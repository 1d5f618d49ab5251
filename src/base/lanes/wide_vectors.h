#pragma once
// Whether the loops over many values may take their 256-bit forms, and the prefetch those loops
// share. Every lanes loop keeps a one-point form beside its vector form, for the rest of a run and
// for processors without 256-bit vectors.

#include <cstdint>

namespace lq {

// True where the processor has 256-bit vectors (and their gathers); asked once.
bool HasWideVectors();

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
