// The comment lines of a text table keep each byte of the file as code page 932 text keeps it; the
// bytes that are no character before a line's numbers or a parameter line's "##" are passed over.

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "ascii_numbers_in_bytes.h"
#include "ascii_reader_support.h"
#include "base/text/cp932.h"
#include "formats/text_tables/ascii_reader.h"
#include "high_byte_texts.h"

using namespace lq;
using lqtest::AsciiReaderTest;

namespace {

// The points of the spectra the last read gave, as ExpectSpectra takes them.
std::vector<lqtest::Points> PointsRead() {
    std::vector<lqtest::Points> spectra;
    for (const SpectrumRecord& s : MultiReadSpectra) {
        lqtest::Points& points = spectra.emplace_back();
        for (const auto& p : s.Points) points.emplace_back(p.X, p.Y);
    }
    return spectra;
}

// Every number of the file's row-like lines, counted from its bytes, is placed or said.
void ExpectEveryNumberPlacedOrSaid(const QByteArray& bytes) {
    bool parameterFailed = false;
    EXPECT_TRUE(
        lqtest::EveryNumberPlacedOrSaid(bytes, ReadTableFile(bytes, kMostTableSpectra, parameterFailed)));
}

}  // namespace

// Every byte from 80 to FF, and a comment in a Western code page (an accent before a letter, one
// before a blank), come back as cp932::Decode reads them: a lone lead byte as a character of its
// own, the bytes that are no character as the characters that name them, none lost.
TEST_F(AsciiReaderTest, TheCommentLinesKeepEachByteOfTheFile) {
    for (const QByteArray& text : lqtest::HighByteTexts(32)) {
        SCOPED_TRACE(text.toHex(' ').toStdString());
        // Inside the line, and at its start.
        for (const auto& [first, second] : {std::pair("first " + text, "second " + text + " and more"),
                                            std::pair(text + " first", text + " second")}) {
            SetUp();
            const QByteArray table = "400 1 2\r\n410 3 4\r\n0 0 0\r\n";
            ASSERT_EQ(ReadDataAsciiMulti(Write(table + first + "\r\n" + second + "\r\n")), 0);
            ExpectSpectra({{{400, 1}, {410, 3}}, {{400, 2}, {410, 4}}});
            EXPECT_EQ(Entry(0).Comment, cp932::Decode(first));
            EXPECT_EQ(Entry(1).Comment, cp932::Decode(second));
        }
    }
}

// Bytes that are no character (80, A0, FD, FE, FF) before the "##" of a parameter line are passed
// over, the tag after them read, and said with the line; a character before "##" makes no tag.
TEST_F(AsciiReaderTest, BytesThatAreNoCharacterBeforeAParameterTagAreSaid) {
    const QByteArray table = "400 1 2\r\n410 3 4\r\n0 0 0\r\nfirst\r\nsecond\r\n";
    for (const char* junk : {"\x80", "\xA0", "\xFD", "\xFE", "\xFF"}) {
        SCOPED_TRACE(QByteArray(junk).toHex().toStdString());
        SetUp();
        const QByteArray file =
            table + junk + "##SLITIN= 2, 1\r\n##RESP= a b\r\n" + junk + " " + junk + "##SLITOUT= 3 4\r\n";
        ASSERT_EQ(ReadDataAsciiMulti(Write(file)), 0);
        ExpectSpectra({{{400, 1}, {410, 3}}, {{400, 2}, {410, 4}}});
        EXPECT_FLOAT_EQ(Entry(1).SlitIn, 1);
        EXPECT_FLOAT_EQ(Entry(1).SlitOut, 4);
        EXPECT_EQ(Entry(1).Response, "B");
        EXPECT_EQ(StatusText(),
                  QStringLiteral("6行目ほか1行の行頭にある文字でないバイト3個は読み飛ばしました"));
    }
    // One line: no "ほか".
    SetUp();
    ASSERT_EQ(ReadDataAsciiMulti(Write(table + "\xFF##SLITIN= 2, 1\r\n")), 0);
    EXPECT_FLOAT_EQ(Entry(0).SlitIn, 2);
    EXPECT_EQ(StatusText(), QStringLiteral("6行目の行頭にある文字でないバイト1個は読み飛ばしました"));
    // A character before "##" (a kana, a letter): no tag, nothing passed over to say.
    for (const char* other : {"\xB1", "x"}) {
        SetUp();
        ASSERT_EQ(ReadDataAsciiMulti(Write(table + other + "##SLITIN= 2, 1\r\n")), 0);
        EXPECT_FLOAT_EQ(Entry(0).SlitIn, 0);
        EXPECT_EQ(StatusText(), QString());
    }
}

// A line whose first bytes are no character (80, A0, FD, FE, FF; A0 also the no-break space of
// code page 1252) is what the rest of it is: numbers that are no row end the rows, as they do
// without those bytes, and text is a header line, which leaves no comment line up to an end line.
TEST_F(AsciiReaderTest, BytesThatAreNoCharacterBeforeALineAreNotWhatItIs) {
    for (const char* junk : {"", "\x80", "\xA0", "\xFD", "\xFE", "\xFF", "\xA0\xA0 \xFF"}) {
        SCOPED_TRACE(QByteArray(junk).toHex().toStdString());
        SetUp();
        ASSERT_EQ(
            ReadDataAsciiMulti(Write("400 1\r\n410 2\r\n" + QByteArray(junk) + "#end 0\r\nthe comment\r\n")),
            0);
        EXPECT_EQ(Entry(0).PointCount, 2);
        EXPECT_EQ(Entry(0).Comment, "the comment");
        SetUp();
        ASSERT_EQ(
            ReadDataAsciiMulti(Write("400 1\r\n410 2\r\n" + QByteArray(junk) + "end\r\nno comment\r\n")), 0);
        EXPECT_EQ(Entry(0).PointCount, 2);
        EXPECT_EQ(Entry(0).Comment, "");
    }
}

// Bytes that are no character among the blanks before a row's first cell (80, A0, FD, FE, FF, one
// or more, before a number or apart from it) are passed over: the line is the row it is without
// them, in any style, on any line of the table, and the status line says the bytes with the first
// line that held them. A row so written as the only row before a header line, or at 0 before the
// rows, is a row before the table, as it is without them, said as such alone. Every number counted from the
// bytes is placed or said.
TEST_F(AsciiReaderTest, BytesThatAreNoCharacterBeforeARowAreSaid) {
    const lqtest::Points rows = {{400, 1}, {410, 2}, {420, 3}, {430, 4}};
    auto passed = [](int line, int bytes) {
        return QStringLiteral("%1行目の行頭にある文字でないバイト%2個は読み飛ばしました")
            .arg(line)
            .arg(bytes);
    };
    // The cases' names, which stay where they are as more come.
    std::deque<std::string> names;
    std::vector<lqtest::TableCase> cases;
    for (const char* junk : {"\x80", "\xA0", "\xFD", "\xFE", "\xFF"}) {
        const QByteArray j(junk);
        auto add = [&](const char* place, QByteArray file, QString status) {
            names.push_back(QByteArray(junk).toHex().toStdString() + " " + place);
            cases.push_back({names.back().c_str(), std::move(file), {rows}, std::move(status)});
        };
        add("first line", j + "400 1\r\n410 2\r\n420 3\r\n430 4\r\n", passed(1, 1));
        add("second line", "400 1\r\n " + j + " 410 2\r\n420 3\r\n430 4\r\n", passed(2, 1));
        add("between rows", "400 1\r\n410 2\r\n" + j + j + " 420 3\r\n430 4\r\n", passed(3, 2));
        add("last line", "400 1\r\n410 2\r\n420 3\r\n" + j + " 430 4\r\n", passed(4, 1));
        add("only row before a table", j + " 5 6\r\nnm A\r\n400 1\r\n410 2\r\n420 3\r\n430 4\r\n",
            QStringLiteral("表の前の数値の行1行（1行目から）は読み込みませんでした"));
        add("row at 0 before a table", j + " 0 5\r\n400 1\r\n410 2\r\n420 3\r\n430 4\r\n",
            QStringLiteral("表の前の数値の行1行（1行目から）は読み込みませんでした"));
        add("TAB", "400\t1\r\n" + j + "410\t2\r\n420\t3\r\n430\t4\r\n", passed(2, 1));
        add("semicolons", "400;1\r\n" + j + " 410;2\r\n420;3\r\n430;4\r\n", passed(2, 1));
        add("commas", "400,1\r\n410,2\r\n" + j + "420,3\r\n430,4\r\n", passed(3, 1));
    }
    // Rows and a parameter line after them: one count, from the first line that held such bytes.
    cases.push_back({"rows and a tag",
                     "\xFF"
                     "400 1\r\n410 2\r\n\xA0 \x80 420 3\r\n430 4\r\n0 0\r\nc\r\n\xFE##SLITIN= 2\r\n",
                     {rows},
                     QStringLiteral("1行目ほか2行の行頭にある文字でないバイト4個は読み飛ばしました")});
    ExpectReads(cases);
    for (const lqtest::TableCase& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectEveryNumberPlacedOrSaid(c.file);
    }
}

// A line with such bytes among the blanks before its first cell reads as the same line without
// them, whatever that line is (a TAB before them closes an empty first cell in a table of TABs, a
// row of zeros ends the rows, a row of one number fewer names columns, the bytes after its first
// blank or before it), and its bytes are said where it is a row of the table.
TEST_F(AsciiReaderTest, ARowWithBytesThatAreNoCharacterBeforeItReadsAsWithoutThem) {
    const char* files[] = {"400\t1\r\n\t@410\t2\r\n420\t3\r\n430\t4\r\n",
                           "400,1\r\n410,2\r\n@ 0,0\r\nthe comment\r\n",
                           "Ex\r\n @300 310\r\n250 1 2\r\n260 3 4\r\n270 5 6\r\n",
                           "Ex\r\n@ 300 310\r\n250 1 2\r\n260 3 4\r\n270 5 6\r\n"};
    for (const char* file : files) {
        SetUp();
        ASSERT_EQ(ReadDataAsciiMulti(Write(QByteArray(file).replace("@", ""))), 0);
        const std::vector<lqtest::Points> expected = PointsRead();
        const QString comment = Entry(0).Comment;
        const QString status = StatusText();
        for (const char* junk : {"\x80", "\xA0 \xFD", "\xFE\xFF"}) {
            const QByteArray bytes = QByteArray(file).replace("@", junk);
            SCOPED_TRACE(bytes.toHex(' ').toStdString());
            SetUp();
            ASSERT_EQ(ReadDataAsciiMulti(Write(bytes)), 0);
            ExpectSpectra(expected);
            EXPECT_EQ(Entry(0).Comment, comment);
            EXPECT_TRUE(StatusText().startsWith(status)) << StatusText().toStdString();
            ExpectEveryNumberPlacedOrSaid(bytes);
        }
    }
}

// Such a byte after a line's first other byte (inside a cell, after a row's last number) is no
// blank before the row: the line reads as it reads with a letter in its place, and every number
// counted from the bytes is placed or said.
TEST_F(AsciiReaderTest, BytesThatAreNoCharacterInsideARowAreWhatALetterIs) {
    const char* files[] = {"400 1\r\n41@0 2\r\n420 3\r\n430 4\r\n",
                           "400 1\r\n410 2\r\n41@0 2\r\n430 4\r\n440 5\r\n",
                           "400,1\r\n41@0,2\r\n420,3\r\n430,4\r\n", "400 1\r\n410 2@\r\n420 3\r\n430 4\r\n",
                           "400\t1\t2\r\n410\t2\t@3\r\n420\t3\t4\r\n"};
    for (const char* file : files) {
        const QByteArray letter = QByteArray(file).replace('@', 'x');
        SetUp();
        ASSERT_EQ(ReadDataAsciiMulti(Write(letter)), 0);
        const std::vector<lqtest::Points> expected = PointsRead();
        const QString status = StatusText();
        for (const char junk : {'\x80', '\xA0', '\xFD', '\xFE', '\xFF'}) {
            const QByteArray bytes = QByteArray(file).replace('@', junk);
            SCOPED_TRACE(bytes.toHex(' ').toStdString());
            SetUp();
            ASSERT_EQ(ReadDataAsciiMulti(Write(bytes)), 0);
            ExpectSpectra(expected);
            // The same notes, the text of a word they quote aside.
            static const QRegularExpression quoted(QStringLiteral("「[^」]*」"));
            EXPECT_EQ(StatusText().replace(quoted, QStringLiteral("「」")).toStdString(),
                      QString(status).replace(quoted, QStringLiteral("「」")).toStdString());
            ExpectEveryNumberPlacedOrSaid(bytes);
        }
    }
}
