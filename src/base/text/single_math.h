#pragma once
// Decimal logarithms and powers of ten that end as singles, the quick way. Each gives exactly the
// single that rounding the C library's double result gives: a short polynomial (and a table for
// the powers) computes the value to within 1e-14 of it, and where the interval of that error around it holds
// a rounding boundary of the singles, the library computes it instead. Loops over many points inline them.

#include <bit>
#include <cmath>
#include <cstdint>

#include "base/text/rounding.h"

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

namespace single_math {

// 10^y = 10^(k/1024) e^(r ln 10) with y = k/1024 + r, |r| <= 1/2048: the power of ten of k from
// two tables, 10^q for q = -37 .. 38 and 10^(j/1024) for j = 0 .. 1023, each within a unit in the
// last place.
inline constexpr int kPow10StepBits = 10;
inline constexpr int kPow10Steps = 1 << kPow10StepBits;
struct Pow10Tables {
    double whole[76];
    double part[kPow10Steps];
};
Pow10Tables MakePow10Tables();
inline const Pow10Tables kPow10 = MakePow10Tables();

// e^g for |g| <= ln 10 / 2048 by its Taylor series to g^4 (the rest is below 2e-17).
inline double ExpOfSmall(double g) {
    const double g2 = g * g;
    return (1.0 + g) + g2 * ((1.0 / 2 + g * (1.0 / 6)) + g2 * (1.0 / 24));
}

}  // namespace single_math

inline float Pow10AsSingle(double y) {
    if (!Pow10InSingleRange(y)) return static_cast<float>(std::pow(10.0, y));
    using namespace single_math;
    constexpr double kShift = 6755399441055744.0;  // 1.5 * 2^52: adding it rounds to a whole number
    const double t = y * kPow10Steps;
    const double kd = (t + kShift) - kShift;
    const double g = (t - kd) * (2.30258509299404568402 / kPow10Steps);  // t - kd is exact
    const int k = static_cast<int>(kd);
    float out;
    if (Settled(kPow10.whole[(k >> kPow10StepBits) + 37] * kPow10.part[k & (kPow10Steps - 1)] * ExpOfSmall(g),
                out))
        return out;
    return static_cast<float>(std::pow(10.0, y));
}

// A transmittance as an absorbance: -log10(t / fullScale) when t > 0, else `atZeroOrBelow`
// (5.0 in the Shimadzu and Horiba readers, 10 in the ASCII and JCAMP-DX readers, 0 in the older
// JASCO reader).
inline float AbsorbanceFromTransmittance(double t, double fullScale, float atZeroOrBelow) {
    return t > 0 ? -Log10AsSingle(t / fullScale) : atZeroOrBelow;
}

// A wavenumber in cm-1 as a wavelength in nm (1e7 / x).
inline float WavenumberToNm(double wavenumber) {
    return static_cast<float>(1e7 / wavenumber);
}

// The transmittance in percent of an absorbance, 10^(2 - v) in double as a single; 0 when the
// power does not fit.
inline float TransmittanceOf(float v) {
    const double e = 2.0 - static_cast<double>(v);
    if (Pow10InSingleRange(e)) return Pow10AsSingle(e);
    return SingleOrZero(std::pow(10.0, e));
}

}  // namespace lq
