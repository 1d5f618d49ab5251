/*
 * Rounds doubles to the nearest whole number, halves to even, and converts them to 16- and 32-bit
 * integers that fail instead of wrapping when they are out of range.
 */
#include "base/text/rounding.h"

#include <cmath>
#include <limits>

namespace lq {

double RoundHalfEven(double v) {
    if (!std::isfinite(v)) return v;
    return std::nearbyint(v);  // the default floating-point rounding mode is to nearest, ties to even
}

bool ToInt16(double v, int16_t& target) {
    // NaN is refused here because it passes both range comparisons below and would reach the cast.
    if (std::isnan(v)) return false;
    const double r = RoundHalfEven(v);
    if (r < -32768.0 || r > 32767.0) return false;
    target = static_cast<int16_t>(r);
    return true;
}

bool ToInt32(double v, int32_t& target) {
    if (std::isnan(v)) return false;
    const double r = RoundHalfEven(v);
    if (r < -2147483648.0 || r > 2147483647.0) return false;
    target = static_cast<int32_t>(r);
    return true;
}

int16_t ToInt16Or(double v, int16_t fallback) {
    ToInt16(v, fallback);
    return fallback;
}

int32_t ToInt32Or(double v, int32_t fallback) {
    ToInt32(v, fallback);
    return fallback;
}

}  // namespace lq
