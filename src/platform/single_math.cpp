/*
 * Builds tables of powers of ten: whole[i] is 10^(i-37) for i 0..75, part[j] is 10^(j/128).
 */
#include "platform/single_math.h"

namespace lq::single_math {

Pow10Tables MakePow10Tables() {
    Pow10Tables t{};
    for (int q = -37; q <= 38; ++q) t.whole[q + 37] = std::pow(10.0, q);
    for (int j = 0; j < 128; ++j) t.part[j] = std::pow(10.0, j / 128.0);
    return t;
}

}  // namespace lq::single_math
