/*
 * Checks the day-serial conversions, text parsing and pattern formatting of date_text.h. Serials
 * count days from 1899/12/30 as day 0, with the time of day as a fraction. ParseDateTimeText fills
 * a date serial and a time fraction from free text. FormatDateSerial, InstrumentDateText and
 * DateValueText turn serials or date-times back into text, and a seeded round trip checks that
 * both written forms parse back to the same day and second.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <random>

#include "formats/reading/date_text.h"

using namespace lq;

namespace {
// The fraction of a day for a clock time, as ParseDateTimeText stores it: 13:45:10 is 49510 s, and
// 49510 / 86400 is about 0.57303.
float TimeOf(int h, int m, int s) { return static_cast<float>((h * 3600.0 + m * 60.0 + s) / 86400.0); }
}  // namespace

TEST(DateText, DaySerialsCountFrom30December1899) {
    EXPECT_EQ(DaySerial(QDate(1899, 12, 30)), 0);
    // Day 0 is 1899/12/30, so 12/31 is 1 and 1900/1/1 is 2.
    EXPECT_EQ(DaySerial(QDate(1900, 1, 1)), 2);
    EXPECT_EQ(DaySerial(QDate(2001, 3, 12)), 36962);
    EXPECT_EQ(DaySerial(QDate(1899, 12, 1)), -29);
    EXPECT_EQ(DateOfDaySerial(36962), QDate(2001, 3, 12));
    EXPECT_DOUBLE_EQ(DateTimeSerial(QDateTime(QDate(2001, 1, 1), QTime(12, 0))), 36892.5);
    // Before day 0 the time fraction counts away from zero: 06:00 on day -1 is -1.25, not -0.75,
    // and formatting -1.25 gives that same moment back.
    EXPECT_DOUBLE_EQ(DateTimeSerial(QDateTime(QDate(1899, 12, 29), QTime(6, 0))), -1.25);
    EXPECT_EQ(FormatDateSerial(-1.25, QStringLiteral("yyyy/mm/dd hh:nn")), QString("1899/12/29 06:00"));
}

TEST(DateText, ParsesInstrumentDatesAndTimes) {
    const int32_t march12 = 36962;
    const int thisYear = QDate::currentDate().year();
    const struct {
        const char* text;
        int32_t date;
        float time;
    } cases[] = {
        {"Monday 2001/03/12 13:45:10", march12, 0.5730324f},
        {"10:30", 0, 0.4375f},
        {"", 0, 0},
        {"   ", 0, 0},
        {"Mon 2001/03/12", march12, 0},
        {"2001/03/12  13:45:10", march12, TimeOf(13, 45, 10)},
        {"2001/Mar/12 13:45:10", march12, TimeOf(13, 45, 10)},  // what the readers write
        {"1899/Dec/30 00:00:00", 0, 0},
        {"13:45:10 2001/03/12", march12, TimeOf(13, 45, 10)},
        {"2001-03-12", march12, 0},
        {"12-MAR-2001", march12, 0},
        {"march 12, 2001", march12, 0},
        {"Thursday, 12 March 2001 9:05", march12, TimeOf(9, 5, 0)},
        {"3/12/2001", march12, 0},
        {"01/03/12", march12, 0},
        {"2001年3月12日 13:45", march12, TimeOf(13, 45, 0)},
        {"2001/03/12 1:45:10 PM", march12, TimeOf(1, 45, 10)},  // AM/PM is not part of the time
        {"2001/02/30 10:00", 0, TimeOf(10, 0, 0)},
        {"2001/03/12 25:00:00", march12, 0},
        {":30", 0, 0},
        {"hello world", 0, 0},
        {"12:", 0, 0},
    };
    // Date and time start at -1 so each case shows both outputs are written, with 0 for whatever
    // part could not be read.
    for (const auto& c : cases) {
        int32_t date = -1;
        float time = -1;
        ParseDateTimeText(QString::fromUtf8(c.text), date, time);
        EXPECT_EQ(date, c.date) << c.text;
        EXPECT_FLOAT_EQ(time, c.time) << c.text;
    }
    int32_t date = 0;
    float time = 0;
    // A month and day without a year take the current year, which is read before the call.
    ParseDateTimeText(QStringLiteral("03/12 13:45:10"), date, time);  // month/day of this year
    EXPECT_EQ(date, DaySerial(QDate(thisYear, 3, 12)));
}

TEST(DateText, FormatsByPattern) {
    const double serial = DaySerial(QDate(2004, 5, 17)) + (13 * 3600 + 8 * 60 + 42) / 86400.0;
    EXPECT_EQ(FormatDateSerial(serial, QStringLiteral("yyyy/mm/dd  hh:nn:ss")), QString("2004/05/17  13:08:42"));
    EXPECT_EQ(FormatDateSerial(serial, QStringLiteral("yyyy/mmm/dd")), QString("2004/May/17"));
    EXPECT_EQ(FormatDateSerial(serial, QStringLiteral("d mmmm yy, h:n:s")), QString("17 May 04, 13:8:42"));
    EXPECT_EQ(InstrumentDateText(36962, 0.5730324f), QString("2001/Mar/12 13:45:10"));
    EXPECT_EQ(InstrumentDateText(0, 0), QString("1899/Dec/30 00:00:00"));
    // A time a hair below midnight rounds into the next day.
    EXPECT_EQ(FormatDateSerial(36962.9999999, QStringLiteral("yyyy/mm/dd hh:nn:ss")), QString("2001/03/13 00:00:00"));
    // Serials no date has (damaged files) format as day 0 instead of failing.
    EXPECT_EQ(FormatDateSerial(1e300, QStringLiteral("yyyy/mm/dd")), QString("1899/12/30"));
    EXPECT_EQ(FormatDateSerial(std::nan(""), QStringLiteral("yyyy/mm/dd")), QString("1899/12/30"));

    // DateValueText writes yyyy/mm/dd hh:nn:ss and leaves the time out when it is exactly
    // midnight.
    EXPECT_EQ(DateValueText(QDateTime(QDate(2001, 3, 12), QTime(13, 45, 10))), QString("2001/03/12 13:45:10"));
    EXPECT_EQ(DateValueText(QDateTime(QDate(2001, 3, 12), QTime(0, 0))), QString("2001/03/12"));
}

// 2000 seeded days far before and after day 0, each with a whole second of the day, must come back
// unchanged through InstrumentDateText and through DateValueText.
TEST(DateText, EveryWrittenFormReadsBack) {
    std::mt19937 rng(7);
    std::uniform_int_distribution<int32_t> days(-600000, 2900000);
    std::uniform_int_distribution<int> secs(0, 86399);
    for (int i = 0; i < 2000; ++i) {
        const int32_t d = days(rng);
        const int s = secs(rng);
        const float t = static_cast<float>(s / 86400.0);
        int32_t date = 0;
        float time = 0;
        ParseDateTimeText(InstrumentDateText(d, t), date, time);
        ASSERT_EQ(date, d) << InstrumentDateText(d, t).toStdString();
        // The float time holds a second only approximately, so it is compared after rounding to
        // whole seconds.
        ASSERT_EQ(std::lround(time * 86400.0), s);

        // The same moment as a QDateTime, for the yyyy/mm/dd form.
        const QDateTime dt(DateOfDaySerial(d), QTime(0, 0).addSecs(s));
        ParseDateTimeText(DateValueText(dt), date, time);
        ASSERT_EQ(date, d) << DateValueText(dt).toStdString();
        ASSERT_EQ(std::lround(time * 86400.0), s);
    }
}

// FileModifiedText gives the file's modification time in the yyyy/mm/dd hh:nn:ss form, and an
// empty text when the file is missing.
TEST(DateText, FileModifiedText) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.spc"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
    f.close();
    const QDateTime when(QDate(2003, 7, 4), QTime(8, 9, 10));
    // setFileTime works on an open file, so the file is opened again after the write.
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(when, QFileDevice::FileModificationTime));
    f.close();
    EXPECT_EQ(FileModifiedText(path), QString("2003/07/04 08:09:10"));
    EXPECT_EQ(FileModifiedText(dir.filePath(QStringLiteral("missing"))), QString());
}
