#include "base/lanes/wide_vectors.h"

namespace lq {

bool HasWideVectors() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

}  // namespace lq
