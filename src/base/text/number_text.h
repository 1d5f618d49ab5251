#pragma once
// Numbers as text, the way the program writes and reads them on every machine: "." is always the
// decimal point, whatever the locale.
//
// Format patterns: "0" is a digit always written, "#" a digit written only when significant, "."
// the decimal point, "E+"/"E-" (or "e+"/"e-") start an exponent, "\" takes the next character
// literally, text in double quotes is copied, and every other character is copied as it stands.
// A pattern may have a second section after ";" for negative numbers. Rounding is half away from
// zero on the value's decimal digits (15 significant digits for a double, 7 for a single).

#include <QList>
#include <QString>
#include <QStringView>
#include <QStringList>

namespace lq {

// Number of significant decimal digits a value carries when it is turned into text.
inline constexpr int kSingleDigits = 7;
inline constexpr int kDoubleDigits = 15;

// Pattern formatting of a double (digits = 15) or of a single (digits = 7).
QString FormatNumber(double v, const QString& pattern, int digits = kDoubleDigits);
inline QString FormatSingle(float v, const QString& pattern) {
    return FormatNumber(static_cast<double>(v), pattern, kSingleDigits);
}

// Shortest general form with at most `digits` significant digits: "0.5", "-12", "1E-05",
// "4.768372E-07", "1.234568E+07". Plain form when the decimal exponent is -4 .. digits-1.
QString GeneralText(double v, int digits);
inline QString SingleText(float v) { return GeneralText(static_cast<double>(v), kSingleDigits); }
inline QString DoubleText(double v) { return GeneralText(v, kDoubleDigits); }
QString IntegerText(long long v);

// Print form of a number as a text file line shows it: one blank (or "-" for a negative value),
// the general form's digits, and one trailing blank: " 24 ", "-1.5 ", " 0.65 ".
QString PrintText(double v, int digits);
inline QString PrintSingle(float v) { return PrintText(static_cast<double>(v), kSingleDigits); }
inline QString PrintDouble(double v) { return PrintText(v, kDoubleDigits); }

// Reads a whole text as a number: white space around it (as QString::trimmed takes it) is
// ignored; the forms of base/text/number_scan.h are accepted. False (out unchanged) when the text is
// not a number.
bool ParseNumber(QStringView text, double& out);
// As ParseNumber, then converted: a single that overflows, or a 16/32-bit integer out of range
// (halves rounded to even), fails and leaves out unchanged.
bool ParseSingle(QStringView text, float& out);
bool ParseInt16(QStringView text, int16_t& out);
bool ParseInt32(QStringView text, int32_t& out);
// The same for texts written as literals.
inline bool ParseNumber(const QString& text, double& out) { return ParseNumber(QStringView(text), out); }
inline bool ParseSingle(const QString& text, float& out) { return ParseSingle(QStringView(text), out); }
inline bool ParseInt16(const QString& text, int16_t& out) { return ParseInt16(QStringView(text), out); }
inline bool ParseInt32(const QString& text, int32_t& out) { return ParseInt32(QStringView(text), out); }

// The leading number of a text, 0 when there is none: blanks, tabs and line feeds are skipped
// anywhere, reading stops at the first character that cannot continue the number.
double Val(const QString& text);

}  // namespace lq
