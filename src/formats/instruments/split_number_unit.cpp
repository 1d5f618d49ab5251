/*
 * Splits text such as "12.5 nm" into a number and a unit. The number comes from the leading run of
 * characters up to the first tab, blank or character above '9', keeping only digits, the first
 * sign and the first point. The unit is the next word after blanks, and it stays empty when a tab
 * comes first.
 */
#include "formats/instruments/jasco_readers.h"

namespace lq {
namespace {

// Trims blanks only; tabs stay, as the unit step relies on them.
QString TrimBlanks(const QString& s) {
    qsizetype a = 0, b = s.size();
    while (a < b && s[a] == QLatin1Char(' ')) ++a;
    while (b > a && s[b - 1] == QLatin1Char(' ')) --b;
    return s.mid(a, b - a);
}

}  // namespace

void SplitNumberUnit(const QString& text, QString& number, QString& unit) {
    number.clear();
    unit.clear();
    qsizetype j = 0;  // 0-based position of the first character that ends the number
    while (j < text.size()) {
        const QChar c = text[j];
        // Letters end the number; characters below '9' such as ',' stay in the run but are dropped
        // by the filter below.
        if (c == QLatin1Char('\t') || c == QLatin1Char(' ') || c.unicode() > '9') break;
        ++j;
    }
    bool sign = false, point = false;
    for (QChar c : TrimBlanks(text.left(j))) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            number.append(c);
        } else if ((c == QLatin1Char('-') || c == QLatin1Char('+')) && !sign) {
            number.append(c);
            sign = true;
        } else if (c == QLatin1Char('.') && !point) {
            number.append(c);
            point = true;
        }
    }
    if (j >= text.size()) return;
    const QString rest = TrimBlanks(text.mid(j));
    // "5 \tnm" gives the number "5" and no unit, because the tab follows the trimmed blanks.
    if (rest.startsWith(QLatin1Char('\t'))) return;
    qsizetype end = 0;
    while (end < rest.size() && rest[end] != QLatin1Char('\t') && rest[end] != QLatin1Char(' ')) ++end;
    unit = TrimBlanks(rest.left(end));
}

}  // namespace lq
