/*
 * Turns an axis tick value into markup text in one of two styles. FormatScaleNumber takes the
 * magnitude, passes it to the power-of-ten or the plain formatter, and prepends the font's minus
 * sign for negative values. The signs come from SignsFor, which chooses between Symbol-font
 * markup, ASCII characters and the Western multiplication sign.
 */
#include "core/axis_numbers.h"

#include <algorithm>
#include <cmath>

#include "base/text/number_text.h"
#include "core/state.h"

namespace lq {
namespace {

struct Signs {
    QString times;
    QString minus;
};

// An installed Symbol font wins over any charset; otherwise a nonzero charset gets a plain x and
// hyphen.
Signs SignsFor(int16_t charset) {
    if (SymbolFontInstalled == 1)  // the Symbol font's multiplication sign (B4) and minus
        return {QStringLiteral("\\g1 \\'b4:\\g0 "), QStringLiteral("\\g1 -\\g0 ")};
    if (charset != 0) return {QStringLiteral("x"), QStringLiteral("-")};
    // A western font has the multiplication sign.
    return {QStringLiteral("\u00D7"), QStringLiteral("-")};
}

// Decimals of the number patterns are bounded by what a single can carry, so a wild reference
// exponent cannot ask for a huge text.
constexpr int kMaxPlainDecimals = 45;

QString PowerOfTenText(float v, int32_t referenceExponent, int16_t zeroExponent, const Signs& signs) {
    // Worked in 64 bits so an extreme reference exponent cannot overflow; 12345 with reference 3
    // gives 4 - 3 = 1 mantissa decimal.
    const int64_t d = std::clamp<int64_t>(int64_t{DecimalExponent(v)} - referenceExponent, 0, 16);
    const QString sci =
        FormatSingle(v, QStringLiteral("0.") + QString(d, QLatin1Char('0')) + QStringLiteral("E+"));
    const qsizetype e = sci.indexOf(QLatin1Char('E'));
    // Without an exponent part, the formatted text is returned trimmed.
    if (e < 0 || e + 1 >= sci.size()) return sci.trimmed();
    QString mantissa = sci.left(e).trimmed();
    if (mantissa.endsWith(QLatin1Char('.'))) mantissa.chop(1);
    // The character after E is the exponent's sign, and the digits follow it.
    const bool negativeExponent = sci.at(e + 1) == QLatin1Char('-');
    const QString digits = sci.mid(e + 2);
    if (negativeExponent)
        return mantissa + signs.times + QStringLiteral("10\\+1 ") + signs.minus + digits +
               QStringLiteral("\\+0 ");
    if (digits == QLatin1String("0") && zeroExponent < 0) return mantissa;
    return mantissa + signs.times + QStringLiteral("10\\+1 ") + digits + QStringLiteral("\\+0 ");
}

QString PlainText(float v, int32_t referenceExponent) {
    QString text;
    if (referenceExponent > 0) {
        text = SingleText(v).trimmed();
    } else if (referenceExponent == 0) {
        text = FormatSingle(v, QStringLiteral("0.0"));
        // 3 formats as 3.0 and is cut to 3, while 2.5 keeps its decimal.
        if (text.endsWith(QLatin1Char('0'))) text = text.left(text.indexOf(QLatin1Char('.')));
    } else {
        // A reference of -2 gives the pattern 0.00, so 0.25 reads 0.25.
        const int decimals =
            static_cast<int>(std::min<int64_t>(-int64_t{referenceExponent}, kMaxPlainDecimals));
        text = FormatSingle(v, QStringLiteral("0.") + QString(decimals, QLatin1Char('0'))).trimmed();
    }
    if (text.endsWith(QLatin1Char('.'))) text = FormatSingle(v, QStringLiteral("#######0"));
    return text;
}

}  // namespace

int32_t DecimalExponent(float value) {
    if (value == 0 || !std::isfinite(value)) return 0;
    // Zero, infinities and NaN give 0, which keeps them out of log10 and the cast.
    return static_cast<int32_t>(std::floor(std::log10(std::fabs(static_cast<double>(value))) + 0.00001));
}

int16_t ScaleNumberStyle(double largerEnd, int32_t stepExponent) {
    // 20000 with step exponent 3 stays plain; 0.0005 is written as a power of ten whatever the
    // step.
    return (largerEnd >= 10000 && stepExponent > 3) || largerEnd <= 0.001 ? kScalePowerOfTen : kScalePlain;
}

QString FormatScaleNumber(float value, int16_t charset, int32_t referenceExponent, int16_t mode,
                          int16_t zeroExponent) {
    const Signs signs = SignsFor(charset);
    const bool negative = value < 0;
    const float v = std::fabs(value);
    if (v == 0) return QStringLiteral("0");
    QString text = mode == kScalePowerOfTen ? PowerOfTenText(v, referenceExponent, zeroExponent, signs)
                                            : PlainText(v, referenceExponent);
    if (negative) text.prepend(signs.minus);
    return text;
}

}  // namespace lq
