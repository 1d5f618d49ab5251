/*
 * Fills the tables Pow10AsSingle reads: 10^q at index q + 37, so q = -37 lands at slot 0, and
 * 10^(j/1024) at slot j.
 */
#include "base/text/single_math.h"

namespace lq {
namespace single_math {

Pow10Tables MakePow10Tables() {
    Pow10Tables t{};
    for (int q = -37; q <= 38; ++q) t.whole[q + 37] = std::pow(10.0, q);
    for (int j = 0; j < kPow10Steps; ++j) t.part[j] = std::pow(10.0, static_cast<double>(j) / kPow10Steps);
    return t;
}

}  // namespace single_math
}  // namespace lq
