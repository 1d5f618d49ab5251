/*
 * Answers whether the lanes loops may take their 256-bit or 512-bit forms: each check asks the
 * processor once, in a function-local static, then holds the answer to the limit LimitVectorBits
 * sets, so a test can force narrower forms.
 */
#include "base/lanes/wide_vectors.h"

namespace lq {
namespace {

// Read on every call, unlike the cached processor checks, so a new limit takes effect at once.
int vectorBitsLimit = 512;

}  // namespace

bool HasWideVectors() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has && vectorBitsLimit >= 256;
}

bool HasVectors512() {
    static const bool has = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("avx512f") &&
                            __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512dq") &&
                            __builtin_cpu_supports("avx512bw");
    return has && vectorBitsLimit >= 512;
}

bool HasByteVectors512() {
    static const bool has = __builtin_cpu_supports("avx512vbmi") && __builtin_cpu_supports("avx512vbmi2") &&
                            __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2") &&
                            __builtin_cpu_supports("popcnt");
    // Goes through HasVectors512, so the byte forms obey the same limit.
    return has && HasVectors512();
}

int LimitVectorBits(int bits) {
    const int before = vectorBitsLimit;
    vectorBitsLimit = bits;
    return before;
}

}  // namespace lq
