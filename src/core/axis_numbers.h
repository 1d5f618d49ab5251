#pragma once
// Tick numbers of the axes as text markup: a plain decimal number, or a mantissa times a power of
// ten with the exponent raised.

#include <QString>
#include <cstdint>

namespace lq {

// Number styles of FormatScaleNumber.
enum : int16_t { kScalePlain = 1, kScalePowerOfTen = 2 };

// The decimal exponent of a value: the largest integer not above log10(|value|) + 0.00001, so a
// value a hair below a power of ten (999.99) counts as that power (3). 0 for 0.
int32_t DecimalExponent(float value);

// The style an axis numbers a stretch in: a power of ten when the larger absolute end is at least
// 10000 and the step's exponent is above 3, or when that end is at most 0.001; plain otherwise.
int16_t ScaleNumberStyle(double largerEnd, int32_t stepExponent);

// A tick value as a markup fragment without the opening "\<" (callers put "\< " before it).
//
// `charset` is that of the font the number is drawn in; it picks the times and minus signs when
// the Symbol font is not installed. `referenceExponent` is the DecimalExponent of the tick step.
// `mode` kScalePowerOfTen writes mantissa x 10^exponent with as many mantissa decimals as the
// value's exponent lies above the reference (at most 16); any other mode writes a plain number
// with decimals by the reference exponent. In the power-of-ten form an exponent of 0 is written
// unless `zeroExponent` is negative. Zero is always "0".
QString FormatScaleNumber(float value, int16_t charset, int32_t referenceExponent, int16_t mode,
                          int16_t zeroExponent);

}  // namespace lq
