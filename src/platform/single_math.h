#pragma once
// Decimal logarithms and powers of ten that end as singles, the quick way. Each gives exactly the
// single that rounding the C library's double result gives: a short polynomial computes the value
// to within 1e-14 of it, and where the interval of that error around it holds a rounding boundary
// of the singles, the library computes it instead. Loops over many points inline them.

#include <bit>
#include <cmath>
#include <cstdint>

namespace lq {
namespace single_math {

// Relative room around the quick value that must round to one single (the quick value is within
// 1e-14 of the exact one, the library's within 1e-15).
inline constexpr double kMargin = 1e-13;

// The single that every value within kMargin of r rounds to; false when there is none.
inline bool Settled(double r, float& out) {
    const double room = std::fabs(r) * kMargin;
    const auto lo = static_cast<float>(r - room);
    if (lo != static_cast<float>(r + room)) return false;
    out = lo;
    return true;
}

// ln x for a positive normal finite x, to within a few units in the last place.
inline double QuickLn(double x) {
    const auto bits = std::bit_cast<uint64_t>(x);
    int e = static_cast<int>((bits >> 52) & 0x7FF) - 1023;
    double m = std::bit_cast<double>((bits & 0xFFFFFFFFFFFFFull) | 0x3FF0000000000000ull);  // [1, 2)
    if (m > 1.4142135623730951) {
        m *= 0.5;
        ++e;
    }
    // ln m = 2 atanh(s), s = (m - 1) / (m + 1), |s| <= 0.1716.
    const double s = (m - 1.0) / (m + 1.0);
    const double z = s * s;
    const double z2 = z * z;
    const double z4 = z2 * z2;
    const double z8 = z4 * z4;
    const double p0 = 1.0 / 3 + z * (1.0 / 5);
    const double p1 = 1.0 / 7 + z * (1.0 / 9);
    const double p2 = 1.0 / 11 + z * (1.0 / 13);
    const double p3 = 1.0 / 15 + z * (1.0 / 17);
    const double p4 = 1.0 / 19 + z * (1.0 / 21);
    const double p5 = 1.0 / 23 + z * (1.0 / 25);
    const double tail = (p0 + z2 * p1) + z4 * (p2 + z2 * p3) + z8 * (p4 + z2 * p5);
    const double lnM = 2.0 * s + 2.0 * s * (z * tail);
    constexpr double kLn2Hi = 6.93147180369123816490e-01;  // ln 2 with its low bits cleared
    constexpr double kLn2Lo = 1.90821492927058770002e-10;
    return e * kLn2Hi + (lnM + e * kLn2Lo);
}

// 2^t for |t| < 1000, to within a few units in the last place, given t as hi + lo.
inline double QuickExp2(double hi, double lo) {
    constexpr double kShift = 6755399441055744.0;  // 1.5 * 2^52: adding it rounds to a whole number
    const double k = (hi + kShift) - kShift;
    const double f = (hi - k) + lo;  // |f| <= 0.5
    const double g = f * 0.69314718055994530942;
    const double g2 = g * g;
    const double g4 = g2 * g2;
    const double g8 = g4 * g4;
    // e^g, |g| <= 0.35, by its Taylor series to g^14.
    const double q0 = 1.0 + g;
    const double q1 = 1.0 / 2 + g * (1.0 / 6);
    const double q2 = 1.0 / 24 + g * (1.0 / 120);
    const double q3 = 1.0 / 720 + g * (1.0 / 5040);
    const double q4 = 1.0 / 40320 + g * (1.0 / 362880);
    const double q5 = 1.0 / 3628800 + g * (1.0 / 39916800);
    const double q6 = 1.0 / 479001600 + g * (1.0 / 6227020800);
    const double q7 = 1.0 / 87178291200;
    const double p = (q0 + g2 * q1) + g4 * (q2 + g2 * q3) + g8 * ((q4 + g2 * q5) + g4 * (q6 + g2 * q7));
    const auto scale = std::bit_cast<double>(static_cast<uint64_t>(static_cast<int64_t>(k) + 1023) << 52);
    return p * scale;
}

}  // namespace single_math

// The single of log10(x) computed in double: equal to static_cast<float>(std::log10(x)).
inline float Log10AsSingle(double x) {
    if (x >= 0x1p-1022 && x <= 0x1.fffffffffffffp1023) {
        float out;
        if (single_math::Settled(single_math::QuickLn(x) * 0.43429448190325182765, out)) return out;
    }
    return static_cast<float>(std::log10(x));
}

// 10^y computed in double, as a single: equal to static_cast<float>(std::pow(10.0, y)). Only for
// y in -37 .. 38, where the power is a normal single; use Pow10InSingleRange to check.
inline bool Pow10InSingleRange(double y) {
    return y >= -37.0 && y <= 38.0;
}
inline float Pow10AsSingle(double y) {
    // y log2(10) as hi + lo: Dekker's exact product of y and log2(10)'s double, plus the rest.
    constexpr double kL = 3.32192809488736218171;     // log2(10) rounded to a double
    constexpr double kLRest = 1.661617516973592e-16;  // log2(10) - kL
    constexpr double kSplit = 134217729.0;            // 2^27 + 1
    constexpr double kLHi = std::bit_cast<double>(std::bit_cast<uint64_t>(kL) & ~((uint64_t{1} << 27) - 1));
    constexpr double kLLo = kL - kLHi;
    const double hi = y * kL;
    const double c = kSplit * y;
    const double yHi = c - (c - y);
    const double yLo = y - yHi;
    const double lo = (((yHi * kLHi - hi) + yHi * kLLo) + yLo * kLHi) + yLo * kLLo + y * kLRest;
    float out;
    if (single_math::Settled(single_math::QuickExp2(hi, lo), out)) return out;
    return static_cast<float>(std::pow(10.0, y));
}

}  // namespace lq
