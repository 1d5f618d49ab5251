#pragma once
// Rounding and integer conversion with the rules the program's numbers follow everywhere:
// halves go to the even neighbour, and a conversion that does not fit fails instead of wrapping.
// A failed conversion leaves its target untouched, so callers can carry on with the old value.

#include <cmath>
#include <cstdint>
#include <limits>

namespace lq {

// The conversions are inline: the line walks convert coordinates at every dash.

// Nearest whole number, ties to even (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
inline double RoundHalfEven(double v) {
    if (!std::isfinite(v)) return v;
    return std::nearbyint(v);  // the default floating-point rounding mode is to nearest, ties to even
}

// RoundHalfEven for a conversion to an integer, where the sign of a zero does not matter, without
// a call into the maths library: adding and taking away 1.5 * 2^52 leaves a double below 2^51 in
// magnitude rounded to a whole number, halves to even, in the default rounding mode, exactly as
// nearbyint rounds it (-0.4 gives +0 here, -0 there); a larger one, an infinity or a NaN is
// returned as it is, as nearbyint returns it.
inline double RoundHalfEvenForInteger(double v) {
    constexpr double kShift = 0x1.8p52;
    return std::fabs(v) < 0x1p51 ? (v + kShift) - kShift : v;
}

// Converts v to a 16-bit integer (rounded half to even). Returns false and leaves target as it
// was when the result lies outside -32768..32767 or v is not a number.
inline bool ToInt16(double v, int16_t& target) {
    if (std::isnan(v)) return false;
    const double r = RoundHalfEvenForInteger(v);
    if (r < -32768.0 || r > 32767.0) return false;
    target = static_cast<int16_t>(r);
    return true;
}

// Converts v to a 32-bit integer (rounded half to even); false and target unchanged on overflow.
inline bool ToInt32(double v, int32_t& target) {
    if (std::isnan(v)) return false;
    const double r = RoundHalfEvenForInteger(v);
    if (r < -2147483648.0 || r > 2147483647.0) return false;
    target = static_cast<int32_t>(r);
    return true;
}

// Convenience forms for callers that have a sensible fallback.
inline int16_t ToInt16Or(double v, int16_t fallback) {
    ToInt16(v, fallback);
    return fallback;
}
inline int32_t ToInt32Or(double v, int32_t fallback) {
    ToInt32(v, fallback);
    return fallback;
}

// Converts a double to a single the way a stored Single receives it: fails (false, target kept)
// when the value overflows the single range or is not a number.
inline bool ToSingle(double v, float& target) {
    if (!(std::fabs(v) <= static_cast<double>(std::numeric_limits<float>::max()))) return false;  // NaN too
    target = static_cast<float>(v);
    return true;
}

// A value computed in double as a single; 0 (a fresh table's value) when it does not fit.
inline float SingleOrZero(double v) {
    float f = 0;
    ToSingle(v, f);
    return f;
}

}  // namespace lq
