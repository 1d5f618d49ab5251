/*
 * Readers of code arguments: colon-ended text, sizes, hexadecimal values and code page 932
 * characters. Each reader skips characters that do not belong, and each returns empty instead of
 * guessing when its value cannot be read.
 */
#include "markup/markup_codes.h"

#include "base/text/cp932.h"
#include "base/text/number_text.h"

namespace lq::markup {

QString ArgumentUpToColon(const QString& text, qsizetype from, qsizetype& next) {
    // For text "p:12:x" with from 2, the colon is at 4, so the result is "12" and next is 5.
    const qsizetype colon = text.indexOf(u':', from);
    if (colon < 0) {
        next = text.size();
        return text.mid(from);
    }
    next = colon + 1;
    return text.mid(from, colon - from);
}

std::optional<double> SizeFromDigits(const QString& argument) {
    QString digits;
    bool anyDigit = false;
    for (const QChar c : argument) {
        if (c >= u'0' && c <= u'9') {
            digits += c;
            anyDigit = true;
        } else if (c == u'.') {
            digits += c;
        }
    }
    if (!anyDigit) return std::nullopt;
    bool ok = false;
    const double v = digits.toDouble(&ok);
    if (!ok) return std::nullopt;
    return v;
}

std::optional<uint32_t> HexFromDigits(const QString& argument) {
    uint64_t v = 0;
    for (const QChar c : argument) {
        int d;
        const char16_t u = c.unicode();
        if (u >= u'0' && u <= u'9') d = u - u'0';
        else if (u >= u'a' && u <= u'f') d = u - u'a' + 10;
        else if (u >= u'A' && u <= u'F') d = u - u'A' + 10;
        else continue;
        // The sum is kept in 64 bits and checked after each digit, so a ninth significant digit is
        // caught before any wrap.
        v = v * 16 + static_cast<uint64_t>(d);
        if (v > 0xFFFFFFFFull) return std::nullopt;
    }
    return static_cast<uint32_t>(v);
}

QString HexText(uint32_t v) { return QString::number(v, 16).toUpper(); }

QString SizeText(double v) {
    const QString general = GeneralText(v, kSingleDigits);
    if (!general.contains(u'E')) return general;
    // Used only when the general form has an exponent. 1e-5 gives "0.000010000000", which is
    // trimmed to "0.00001".
    QString plain = QString::number(v, 'f', 12);
    while (plain.endsWith(u'0')) plain.chop(1);
    if (plain.endsWith(u'.')) plain.chop(1);
    return plain;
}

std::optional<QChar> CharOfCodePage(uint32_t code) {
    if (code > 0xFFFF) return std::nullopt;
    const QChar c = cp932::CharOfCode(static_cast<uint16_t>(code));
    // A result of U+FFFD is taken to mean that the code has no character.
    if (c.unicode() == 0xFFFD) return std::nullopt;
    return c;
}

}  // namespace lq::markup
