#pragma once
// Dates as spectrum files carry them: day serials (whole days since 30 December 1899, the time of
// day as the fraction), reading the free-form date and time texts of instrument files, and the
// date patterns the readers write. Month names are the English abbreviations Jan .. Dec whatever
// the machine's locale, so a date text reads back the same on every machine.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <cstdint>

namespace lq {

// Day 0 of the serials: 30 December 1899.
QDate DaySerialEpoch();
// Whole days from 30 December 1899 to `date` (negative before it).
int32_t DaySerial(const QDate& date);
// The date of a day serial.
QDate DateOfDaySerial(int32_t serial);
// A date and time as a serial with the time of day as the fraction (before day 0 the fraction
// counts away from zero, so the whole part is always the day).
double DateTimeSerial(const QDateTime& dt);

// Reads the date and time of a free-form text such as "Monday 2001/03/12 13:45:10": `date` gets
// the day serial, `time` the fraction of a day; a part that is missing or cannot be read is 0.
// Callers pass ParsedDate and ParsedTime (formats/reading/state.h).
//
// Accepted dates: year/month/day with "/", "-", "." or blanks between (two-digit years are
// 1930 .. 2029), month/day/year when the last number is the year, month/day of the current year,
// month names in English (Jan or January, any case) in any position, and year 年 month 月 day 日.
// Day names are removed first; AM and PM markers are ignored. Times are h:m or h:m:s.
void ParseDateTimeText(const QString& text, int32_t& date, float& time);

// A date serial with its time fraction as text by pattern: "yyyy" four-digit year, "yy" two-digit
// year, "mmmm" full month name, "mmm" month abbreviation (Jan .. Dec), "mm"/"m" month number with
// or without a leading zero, "dd"/"d" day, "hh"/"h" hour (24-hour), "nn"/"n" minute, "ss"/"s"
// second; every other character is copied. The time is rounded to the nearest second.
QString FormatDateSerial(double serial, const QString& pattern);

// "yyyy/mmm/dd hh:nn:ss": the date text of the readers that parse a date and time from the file.
QString InstrumentDateText(int32_t date, float time);

// A date and time as the program shows a date value: "yyyy/mm/dd hh:nn:ss", or the date alone
// at midnight. Used for a file's last-modified time.
QString DateValueText(const QDateTime& dt);
// The last-modified date and time of a file as DateValueText; "" when the file cannot be found.
QString FileModifiedText(const QString& path);

}  // namespace lq
