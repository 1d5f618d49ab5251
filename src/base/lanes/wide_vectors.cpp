#include "base/lanes/wide_vectors.h"

namespace lq {
namespace {

bool vectors512Allowed = true;

}  // namespace

bool HasWideVectors() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

bool HasVectors512() {
    static const bool has = HasWideVectors() && __builtin_cpu_supports("avx512f") &&
                            __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512dq") &&
                            __builtin_cpu_supports("avx512bw");
    return has && vectors512Allowed;
}

void AllowVectors512(bool allow) {
    vectors512Allowed = allow;
}

}  // namespace lq
