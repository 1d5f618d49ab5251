/*
 * Reads and writes the lines of the settings file. SplitSettingsLine cuts a line into key and
 * value, SplitNumberedKey parts a key into its text and numbers, and ParseBoolean and
 * FixColorValue check values as they are read. The *SettingsLine functions build each line from
 * the padded key, a separator and the value. Text values are written through WrittenTextValue,
 * whose steps TextLineKeepsValue checks a value against.
 */
#include "core/settings_lines.h"

#include "base/text/cp932.h"
#include "base/text/number_text.h"
#include "base/text/stored_text.h"

namespace lq {
namespace {

bool IsDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

bool IsNumberChar(QChar c) {
    return IsDigit(c) || c == QLatin1Char('-') || c == QLatin1Char('+') || c == QLatin1Char('.');
}

QString PrintForm(int64_t value) { return PrintText(static_cast<double>(value), kDoubleDigits); }

}  // namespace

// Example: " spect color-07 " gives the text part "SPECT COLOR-" and number1 "07"; the "-" stays
// in the text part because the first loop stops only at a digit.
void SplitNumberedKey(const QString& key, QString& textPart, QString& number1, QString& number2) {
    const QString s = TrimBlanks(key).toUpper();
    textPart.clear();
    number1.clear();
    number2.clear();
    qsizetype i = 0;
    while (i < s.size() && !IsDigit(s[i])) ++i;
    textPart = TrimBlanks(s.left(i));
    QString* numbers[2] = {&number1, &number2};
    int found = 0;
    // A run of signs or dots alone, such as a lone "+", is skipped and does not use up one of the
    // two numbers.
    while (i < s.size() && found < 2) {
        if (!IsNumberChar(s[i])) {
            ++i;
            continue;
        }
        const qsizetype start = i;
        bool hasDigit = false;
        while (i < s.size() && IsNumberChar(s[i])) hasDigit |= IsDigit(s[i++]);
        if (hasDigit) *numbers[found++] = s.mid(start, i - start);
    }
}

bool FixColorValue(int32_t& colour, int32_t fallback) {
    if (colour >= 0 && colour <= 0xFFFFFF) return false;
    // Past the RGB range, only a value with bits 8 to 30 all clear is kept: &H80000005 stays,
    // while &H1000000 or &H80000100 become fallback.
    if ((static_cast<uint32_t>(colour) & 0x7FFFFF00u) == 0) return false;
    colour = fallback;
    return true;
}

bool SplitSettingsLine(const QString& line, QString& key, QString& value, int keyWidth) {
    const qsizetype semicolon = line.indexOf(QLatin1Char(';'));
    // Requiring position 1 or later means a line that starts with ";" has no empty key and is read
    // in fixed columns instead.
    if (semicolon >= 1) {
        key = TrimBlanks(line.left(semicolon));
        const QString rest = line.mid(semicolon + 1);
        const qsizetype tab = rest.indexOf(QLatin1Char('\t'));
        // A TAB that is the last character of the rest marks no note, so the value is the whole
        // rest rather than empty.
        if (tab >= 0 && tab < rest.size() - 1)
            value = TrimBlanks(rest.mid(tab + 1));
        else
            value = TrimBlanks(rest);
        return true;
    }
    // With keyWidth 20, a line of 20 characters or fewer fails; 21 characters leave a
    // one-character value.
    if (line.size() < keyWidth + 1) return false;
    key = TrimBlanks(line.left(keyWidth));
    value = TrimBlanks(line.mid(keyWidth));
    return true;
}

bool ParseBoolean(const QString& text, bool& out) {
    if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) {
        out = true;
        return true;
    }
    if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) {
        out = false;
        return true;
    }
    double v = 0;
    // Any non-zero number is true, so "-1", the 16-bit true, reads as true.
    if (!ParseNumber(text, v)) return false;
    out = v != 0;
    return true;
}

QString DropControlCharacters(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        if (c.unicode() >= 0x20 && c.unicode() != 0x7F) out.append(c);
    return out;
}

QString PadSettingsKey(const QString& key, int keyWidth) {
    return key.size() >= keyWidth ? key : key + QString(keyWidth - key.size(), QLatin1Char(' '));
}

QString IntegerSettingsLine(const QString& key, int64_t value, NumberGap gap) {
    // With Wide, the "; " and the print form's leading blank give two blanks before the digits.
    const QLatin1String separator = gap == NumberGap::Wide ? QLatin1String("; ") : QLatin1String(";");
    return PadSettingsKey(key) + separator + PrintForm(value);
}

QString SingleSettingsLine(const QString& key, float value) {
    return PadSettingsKey(key) + QLatin1Char(';') + PrintSingle(value);
}

QString BooleanSettingsLine(const QString& key, bool value) {
    return PadSettingsKey(key) + (value ? QLatin1String("; True") : QLatin1String("; False"));
}

QString WrittenTextValue(const QString& value) {
    return TrimBlanks(DropControlCharacters(value));
}

QString TextSettingsLine(const QString& key, const QString& value) {
    return PadSettingsKey(key) + QLatin1String("; ") + WrittenTextValue(value);
}

bool TextLineKeepsValue(const QString& value) {
    // The trim and control-character tests repeat what WrittenTextValue does, so any value they
    // would change fails.
    return IsStorableTextLength(value) && TrimBlanks(value) == value && DropControlCharacters(value) == value &&
           cp932::Holds(value);
}

}  // namespace lq
