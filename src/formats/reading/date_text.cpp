/*
 * Converts between dates and day serials counted from 30 December 1899, reads free-form date and
 * time texts into a serial and a day fraction, and writes serials back by letter patterns.
 * ParseDateTimeText upper-cases the text, blanks one day name, and cuts out the h:m:s span for
 * TimeValue. It then hands the rest to DateValue, which splits it into numbers and at most one
 * month name and picks year, month and day by which numbers look like years. FormatDateSerial
 * splits a serial into a day and a rounded number of seconds, then expands each run of pattern
 * letters.
 */
#include "formats/reading/date_text.h"

#include <QFileInfo>
#include <QList>
#include <array>
#include <cmath>
#include <optional>

#include "base/text/ascii_case.h"

namespace lq {
namespace {

// The index is the month minus one. These names serve both reading (upper-cased, full or first
// three letters) and writing ("mmmm", "mmm"), so they must stay in January-first order.
constexpr std::array<const char*, 12> kMonthNames = {"January", "February", "March",     "April",
                                                     "May",     "June",     "July",      "August",
                                                     "September", "October", "November", "December"};

// Serials of 1 January 100 and 31 December 9999, the range of dates the program handles.
constexpr double kFirstSerial = -657434.0;
constexpr double kLastSerial = 2958465.0;

// Removes only the ASCII space; tabs and other blanks stay.
QString TrimSpaces(const QString& s) {
    qsizetype start = 0;
    qsizetype end = s.size();
    while (start < end && s[start] == QLatin1Char(' ')) ++start;
    while (end > start && s[end - 1] == QLatin1Char(' ')) --end;
    return s.mid(start, end - start);
}

bool IsDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// The time of day of "h:m" or "h:m:s" as a fraction of a day.
std::optional<double> TimeValue(const QString& text) {
    // Takes two or three colon-separated fields of one to four digits each. For example,
    // "13:45:10" gives (46800 + 2700 + 10) / 86400 ≈ 0.573, while "13:" or ":45" fails on the
    // empty field.
    const QStringList parts = text.split(QLatin1Char(':'));
    if (parts.size() < 2 || parts.size() > 3) return std::nullopt;
    int v[3] = {0, 0, 0};
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString& p = parts[i];
        if (p.isEmpty() || p.size() > 4) return std::nullopt;
        for (QChar c : p)
            if (!IsDigit(c)) return std::nullopt;
        v[i] = p.toInt();
    }
    // Accepts hours 0..23 and minutes and seconds 0..59, so "24:00" fails. The four-digit limit
    // above keeps toInt far from overflow.
    if (v[0] > 23 || v[1] > 59 || v[2] > 59) return std::nullopt;
    return (v[0] * 3600.0 + v[1] * 60.0 + v[2]) / 86400.0;
}

// DateValue appends only numbers; a month name is kept apart in its own variable.
struct DateToken {
    enum Kind { Number, Month } kind;
    int value;   // the number, or the month 1..12
    int digits;  // digits of a number
};

// Month of an upper-case English month name or abbreviation, 0 when it is none.
int MonthOfName(const QString& word) {
    // Expects upper case, which ParseDateTimeText supplies. "MAY" matches as both the full name
    // and the abbreviation, and "SEPT" is the only four-letter abbreviation taken.
    for (int m = 0; m < 12; ++m) {
        const QString full = QString::fromLatin1(kMonthNames[m]).toUpper();
        if (word == full || word == full.left(3)) return m + 1;
    }
    if (word == QLatin1String("SEPT")) return 9;
    return 0;
}

// "2001" and "099" count as years by their digits, "45" by its value; one- or two-digit numbers up
// to 31 could be a day or a month.
bool YearLike(const DateToken& t) { return t.digits >= 3 || t.value > 31; }

int FullYear(const DateToken& t) {
    // Two-digit pivot: 29 gives 2029 and 30 gives 1930, and a single digit such as 5 gives 2005.
    // Three or four digits stand as written, so "099" is year 99, which MakeDate refuses.
    if (t.digits <= 2) return t.value < 30 ? 2000 + t.value : 1900 + t.value;
    return t.value;
}

std::optional<QDate> MakeDate(int y, int m, int d) {
    // Years below 100 are refused, as for kFirstSerial; QDate itself refuses days such as 30
    // February.
    if (y < 100 || y > 9999) return std::nullopt;
    const QDate date(y, m, d);
    if (!date.isValid()) return std::nullopt;
    return date;
}

// The date of an upper-case date text, as a date value is read from text.
std::optional<QDate> DateValue(const QString& text) {
    // Tokenizes into numbers of up to four digits, ASCII words and the listed separators; any
    // other character makes the whole text unreadable.
    QList<DateToken> numbers;
    int month = 0;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        const QChar c = text[i];
        if (IsDigit(c)) {
            qsizetype j = i;
            while (j < n && IsDigit(text[j])) ++j;
            // A packed "20010312" is refused rather than split into parts.
            if (j - i > 4) return std::nullopt;
            numbers.append({DateToken::Number, text.mid(i, j - i).toInt(), static_cast<int>(j - i)});
            i = j;
        } else if (c.isLetter() && c.unicode() < 0x80) {
            qsizetype j = i;
            while (j < n && text[j].isLetter() && text[j].unicode() < 0x80) ++j;
            const QString word = text.mid(i, j - i);
            i = j;
            // AM and PM markers are skipped because ParseDateTimeText has already taken the time
            // out; otherwise they would fail as non-month words.
            if (word == QLatin1String("AM") || word == QLatin1String("PM") || word == QLatin1String("A") ||
                word == QLatin1String("P"))
                continue;
            const int m = MonthOfName(word);
            // Any word that is not a month, and any second month name, makes the date unreadable.
            if (m == 0 || month != 0) return std::nullopt;
            month = m;
        } else if (c == QLatin1Char(' ') || c == QLatin1Char('/') || c == QLatin1Char('-') ||
                   c == QLatin1Char('.') || c == QLatin1Char(',') || c == QChar(0x5E74) /* 年 */ ||
                   c == QChar(0x6708) /* 月 */ || c == QChar(0x65E5) /* 日 */) {
            ++i;
        } else if (text.mid(i, 2) == QStringLiteral(u"午前") || text.mid(i, 2) == QStringLiteral(u"午後")) {
            i += 2;
        } else {
            return std::nullopt;
        }
    }
    // The current year fills in texts that give only a month and a day.
    const int thisYear = QDate::currentDate().year();
    if (month != 0) {
        // For example, "MAR 12" is 12 March of this year, "MAR 2001" is 2001-03-01 and "MAR 45" is
        // 1945-03-01.
        if (numbers.size() == 1) {
            const DateToken& a = numbers[0];
            if (!YearLike(a) && a.value >= 1) return MakeDate(thisYear, month, a.value);
            return MakeDate(FullYear(a), month, 1);
        }
        if (numbers.size() == 2) {
            const DateToken& a = numbers[0];
            const DateToken& b = numbers[1];
            // Year first only when the second number cannot be a year. Otherwise the last number
            // is the year: "12 MAR 2001" and "12 MAR 01" both give 2001-03-12.
            if (YearLike(a) && !YearLike(b)) return MakeDate(FullYear(a), month, b.value);
            return MakeDate(FullYear(b), month, a.value);
        }
        return std::nullopt;
    }
    if (numbers.size() == 3) {
        const DateToken& a = numbers[0];
        const DateToken& b = numbers[1];
        const DateToken& c = numbers[2];
        if (YearLike(a)) return MakeDate(FullYear(a), b.value, c.value);
        // Month/day/year is tried first, and day/month/year only when that is no valid date. Thus
        // "12/31/99" and "31/12/99" both give 1999-12-31.
        if (YearLike(c)) {
            if (auto d = MakeDate(FullYear(c), a.value, b.value)) return d;
            return MakeDate(FullYear(c), b.value, a.value);
        }
        // With no year-like number, the first is tried as a two-digit year, so "01/03/12" gives
        // 2001-03-12; then month/day/year, then day/month/year.
        if (auto d = MakeDate(FullYear(a), b.value, c.value)) return d;
        if (auto d = MakeDate(FullYear(c), a.value, b.value)) return d;
        return MakeDate(FullYear(c), b.value, a.value);
    }
    if (numbers.size() == 2) {
        const DateToken& a = numbers[0];
        const DateToken& b = numbers[1];
        // When one of two numbers is a year, the day is 1: "2001/03" gives 2001-03-01. Otherwise
        // the current year is used, with month/day tried before day/month.
        if (YearLike(a)) return MakeDate(FullYear(a), b.value, 1);
        if (YearLike(b)) return MakeDate(FullYear(b), a.value, 1);
        if (auto d = MakeDate(thisYear, a.value, b.value)) return d;
        return MakeDate(thisYear, b.value, a.value);
    }
    return std::nullopt;
}

// rightJustified does not truncate, so a number longer than the width is kept whole.
QString Padded(int v, int width) { return QString::number(v).rightJustified(width, QLatin1Char('0')); }

}  // namespace

// Serial 1 is 31 December 1899 and serial -1 is 29 December 1899.
QDate DaySerialEpoch() { return QDate(1899, 12, 30); }

int32_t DaySerial(const QDate& date) { return static_cast<int32_t>(DaySerialEpoch().daysTo(date)); }

QDate DateOfDaySerial(int32_t serial) { return DaySerialEpoch().addDays(serial); }

double DateTimeSerial(const QDateTime& dt) {
    // Before day 0 the time still counts away from zero: 29 December 1899, 6:00 is -1.25.
    const int32_t day = DaySerial(dt.date());
    // For example, 18:00 gives 64800000 / 86400000 = 0.75.
    const double fraction = dt.time().msecsSinceStartOfDay() / 86400000.0;
    return day < 0 ? day - fraction : day + fraction;
}

void ParseDateTimeText(const QString& text, int32_t& date, float& time) {
    // Both outputs start at 0, so a part that cannot be read stays 0.
    date = 0;
    time = 0;
    // Upper-cased once so that month, day and AM/PM matching compare upper case only.
    QString s = TrimSpaces(text).toUpper();

    // The day of the week: at most one day name is removed.
    static const char* const kDays[] = {"SUNDAY",   "MONDAY", "TUESDAY", "WEDNESDAY",
                                        "THURSDAY", "FRIDAY", "SATURDAY"};
    // Only the first day name found, in Sunday-to-Saturday order, is blanked. Spaces replace it so
    // the text on either side cannot run together: "2001/03/12MON13:45" becomes "2001/03/12
    // 13:45".
    for (const char* day : kDays) {
        const QString full = QString::fromLatin1(day);
        const QString shortName = full.left(3);
        // The full name is blanked only where it occurs; otherwise the first abbreviation is
        // blanked.
        const qsizetype at = s.indexOf(shortName);
        if (at < 0) continue;
        const qsizetype fullAt = s.indexOf(full);
        if (fullAt >= 0)
            s.replace(fullAt, full.size(), QString(full.size(), QLatin1Char(' ')));
        else
            s.replace(at, 3, QStringLiteral("   "));
        break;
    }
    s = TrimSpaces(s);

    // The first colon marks the time. A colon at position 0 has no hour before it, so it stays in
    // the date text, which DateValue then refuses.
    const qsizetype colon = s.indexOf(QLatin1Char(':'));
    if (colon >= 1) {
        // The span runs back over the hour digits and forward over digits and colons. "2001/03/12
        // 13:45:10 PM" yields "13:45:10" and the date text "2001/03/12 PM".
        qsizetype start = colon;
        while (start > 0 && IsDigit(s[start - 1])) --start;
        qsizetype end = colon + 1;
        while (end < s.size() && (IsDigit(s[end]) || s[end] == QLatin1Char(':'))) ++end;
        // A time that fails TimeValue leaves time at 0, but its characters are still cut out of
        // the date text.
        if (const auto t = TimeValue(s.mid(start, end - start))) time = static_cast<float>(*t);
        const QString datePart = TrimSpaces(s.left(start));
        // The space keeps the text before and after the time as separate tokens.
        if (end < s.size())
            s = datePart + QLatin1Char(' ') + TrimSpaces(s.mid(end));
        else
            s = datePart;
    }
    s = TrimSpaces(s);
    if (!s.isEmpty()) {
        if (const auto d = DateValue(s)) date = DaySerial(*d);
    }
}

QString FormatDateSerial(double serial, const QString& pattern) {
    // NaN, infinities and out-of-range serials print as serial 0, 1899/12/30 00:00:00. The bound
    // kLastSerial + 1 lets times on 31 December 9999 through.
    if (!std::isfinite(serial) || serial < kFirstSerial || serial > kLastSerial + 1) serial = 0;
    double whole = std::trunc(serial);
    // The time comes from the absolute fraction, matching DateTimeSerial: -1.25 gives day -1 (29
    // December 1899) and 21600 s, 06:00:00.
    long long seconds = std::llround(std::fabs(serial - whole) * 86400.0);
    // Rounding can reach a whole day: 1.999999 rounds to 86400 s and becomes day 2 at 00:00:00;
    // the carry goes away from zero for negative serials.
    if (seconds >= 86400) {
        seconds -= 86400;
        whole += serial < 0 ? -1 : 1;
    }
    const QDate d = DateOfDaySerial(static_cast<int32_t>(whole));
    const int hour = static_cast<int>(seconds / 3600);
    const int minute = static_cast<int>(seconds / 60 % 60);
    const int second = static_cast<int>(seconds % 60);

    QString out;
    qsizetype i = 0;
    while (i < pattern.size()) {
        // Pattern letters in lower case, ASCII letters alone: the pattern's letters are ASCII, no
        // other character lowers to one of them, and a run of other characters is copied as written
        // (without the look-up of the Unicode case tables that a first date of a run would wait for).
        const char16_t lc = AsciiLower(pattern[i].unicode());
        // Runs are compared without case, so "YYYY" equals "yyyy"; a run ends where the letter
        // changes.
        qsizetype run = 1;
        while (i + run < pattern.size() && AsciiLower(pattern[i + run].unicode()) == lc) ++run;
        if (lc == u'y') {
            // One or two y's both give two digits, so 2001 gives "01".
            out += run >= 3 ? Padded(d.year(), 4) : Padded(d.year() % 100, 2);
        } else if (lc == u'm') {
            const QString name = QString::fromLatin1(kMonthNames[d.month() - 1]);
            // "m" is always the month, since minutes are "n". For March, "m" gives "3", "mm" "03",
            // "mmm" "Mar" and "mmmm" "March".
            out += run >= 4 ? name : run == 3 ? name.left(3) : Padded(d.month(), static_cast<int>(run));
        } else if (lc == u'd') {
            out += Padded(d.day(), run >= 2 ? 2 : 1);
        } else if (lc == u'h') {
            out += Padded(hour, run >= 2 ? 2 : 1);
        } else if (lc == u'n') {
            out += Padded(minute, run >= 2 ? 2 : 1);
        } else if (lc == u's') {
            out += Padded(second, run >= 2 ? 2 : 1);
        } else {
            // Any other characters are copied in runs exactly as written.
            out += pattern.mid(i, run);
        }
        i += run;
    }
    return out;
}

QString InstrumentDateText(int32_t date, float time) {
    // The time is formatted as a serial on day 0, so only its clock shows. For example, date 1 and
    // time 0.5 give "1899/Dec/31 12:00:00".
    return FormatDateSerial(date, QStringLiteral("yyyy/mmm/dd")) + QLatin1Char(' ') +
           FormatDateSerial(time, QStringLiteral("hh:nn:ss"));
}

QString DateValueText(const QDateTime& dt) {
    const double serial = DateTimeSerial(dt);
    // Exactly midnight gives the date alone, such as "2001/03/12".
    if (dt.time().msecsSinceStartOfDay() == 0) return FormatDateSerial(serial, QStringLiteral("yyyy/mm/dd"));
    return FormatDateSerial(serial, QStringLiteral("yyyy/mm/dd hh:nn:ss"));
}

QString FileModifiedText(const QString& path) {
    const QFileInfo fi(path);
    // A missing file gives ""; the time is lastModified as QFileInfo reports it, in local time.
    if (!fi.exists()) return QString();
    return DateValueText(fi.lastModified());
}

}  // namespace lq
