// The JCAMP-DX reader on compressed tables (SQZ, DIF, DUP, PAC with the Y check), on damaged
// compressed lines, on printed abscissae that are rounded, and on the compressed real files.

#include <gtest/gtest.h>

#include <QFile>
#include <QRandomGenerator>
#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <vector>

#include "core/state.h"
#include "formats/jcamp/jcamp_reader.h"
#include "formats/jcamp/jcamp_table.h"
#include "formats/jcamp/jcamp_writer.h"
#include "formats/reading/reader_contract.h"
#include "formats/reading/state.h"
#include "jcamp_decoder.h"
#include "jcamp_test_support.h"
#include "vector_widths.h"
#include "writer_test_support.h"

using namespace lq;
using lqtest::JcampReaderTest;
using lqtest::kTableTails;
using lqtest::kWrongFile;
using lqtest::RealJcampFile;
using lqtest::ShortTableStatus;

namespace {

// A UV table in nm from x 100 on, one nm a step, ordinates in halves.
QStringList UvHeader(int points) {
    return {"##DATA TYPE= ULTRAVIOLET SPECTRUM",
            "##XUNITS= NANOMETERS",
            "##YUNITS= ABSORBANCE",
            "##XFACTOR= 1",
            "##YFACTOR= 0.5",
            "##DELTAX= 1",
            "##NPOINTS= " + QString::number(points),
            "##XYDATA= (X++(Y..Y))"};
}

}  // namespace

// Every form, alone and mixed, with the line rules around them: a line that ends in DIF form is
// followed by its Y check (dropped, and its abscissa is the check's), DUP repeats the token before
// (a value or a difference), runs of either go on across line breaks. What passes NPOINTS is
// surplus: neither made (a repeat of any size costs no time) nor checked (the line after a full
// table), and counted on the status line, the count held at the largest a count holds.
TEST_F(JcampReaderTest, CompressedFormsReadToTheirOrdinates) {
    auto past = [](int n, int64_t count) {
        return QStringLiteral("NPOINTS（%1点）を超えるデータ表の%2点は読み込みませんでした").arg(n).arg(count);
    };
    constexpr int64_t kMostCount = std::numeric_limits<int64_t>::max();
    const struct {
        const char* what;
        QStringList table;
        std::vector<double> y;                         // before YFACTOR
        int points = 0;                                // NPOINTS, when not the count of y
        std::optional<QString> status = std::nullopt;  // the status line, where it is checked
    } cases[] = {
        {"SQZ", {"100 A1B2C3@a4"}, {11, 22, 33, 0, -14}},
        {"SQZ between blanks and commas, with a fraction", {"100 A1, B2 c.5"}, {11, 22, -3.5}},
        {"DIF with Y checks", {"100 A0Nk", "102 A3J%", "104 A4"}, {10, 15, 13, 14, 14}},
        {"DUP of values and of differences", {"100 @TJU%T", "106 C"}, {0, 0, 1, 2, 3, 3, 3}},
        {"PAC", {"100+10-2+3", "103 +4+5-6-7"}, {10, -2, 3, 4, 5, -6, -7}},
        {"PAC beside SQZ and DIF", {"100+10J5-3"}, {10, 25, -3}},
        {"runs across line breaks",
         {"100 EU", "103 EU", "106 @JU", "109 CJU"},
         {5, 5, 5, 5, 5, 5, 0, 1, 2, 3, 4, 5, 6}},
        {"a plain-number check", {"100 A0J", "101 11 12"}, {10, 11, 12}},
        {"plain lines, then compressed ones", {"100 1 2", "102 A3J"}, {1, 2, 13, 14}},
        {"the check with a repeat", {"100 A0J", "101 A1T"}, {10, 11, 11}},
        {"the check after a repeated difference", {"100 @JU", "103 CK"}, {0, 1, 2, 3, 5}},
        {"no check after a repeated difference (older files of this program)",
         {"100 @JU", "104 G"},
         {0, 1, 2, 3, 7}},
        {"comments and blanks around", {"  100 A1B2 $$ two", "102 C3  "}, {11, 22, 33}},
        {"ordinates past NPOINTS", {"100 A1B2C3D4"}, {11, 22}, 2},
        {"differences with fractions", {"100 @J2.5j1.5K"}, {0, 12.5, 1, 3}},
        {"the longest difference: 14 digits after its letter", {"100 @J00000000000001"}, {0, 100000000000001}},
        {"a repeat of differences that passes NPOINTS", {"100 @JZ"}, {0, 1, 2, 3}},
        {"a repeat of values that passes NPOINTS", {"100 AZ"}, {1, 1, 1}},
        // Lines after a compressed line with blanks, TABs and comments around their tokens, a DUP
        // after a DIF, and a repeat count past NPOINTS read as the same tokens alone do.
        {"after a compressed line: blanks, TABs and a comment",
         {"100 A0J", " \t101\tA1J  $$ 3,4", "102 A2 "},
         {10, 11, 12},
         0,
         QString()},
        {"after a compressed line: a DUP after a DIF", {"100 A0J", "101 A1JT", "103 A3"}, {10, 11, 12, 13}, 0,
         QString()},
        {"after a compressed line: a repeat count past NPOINTS",
         {"100 A0J", "101 A1JS99999999"},
         {10, 11, 12},
         0,
         past(3, int64_t{199999999} - 1)},
        {"a repeat count of 10^9", {"100 AS000000000"}, {1, 1, 1}, 0, past(3, 1000000000 - 3)},
        {"a check past the last point", {"100 A0J", "101 E"}, {10, 11}, 0, QString()},
        // Repeats of 10^15 - 1 more ordinates each, 9,300 of them on one line: more than a
        // 64-bit count holds, none of them made.
        {"9,300 repeats of 10^15 on one line",
         {"100 " + QString("@s99999999999999").repeated(9300)},
         {0, 0, 0},
         0,
         past(3, kMostCount)},
        {"9,300 repeated differences of 10^15 on one line",
         {"100 @" + QString("Js99999999999999").repeated(9300)},
         {0, 1, 2},
         0,
         past(3, kMostCount)},
        {"such lines one after the other",
         {"100 " + QString("@s99999999999999").repeated(5000), "200 " + QString("@s99999999999999").repeated(5000)},
         {0, 0, 0},
         0,
         past(3, kMostCount)},
    };
    for (const auto& c : cases) {
        for (const QString& tail : kTableTails) {
            SCOPED_TRACE(std::string(c.what) + ", tail of " + std::to_string(tail.size()));
            SetUp();
            const int n = c.points > 0 ? c.points : static_cast<int>(c.y.size());
            SpectrumRecord r;
            ASSERT_EQ(ReadDataJCAMP(WriteJcamp(UvHeader(n), c.table, tail), r), 0);
            EXPECT_FALSE(ErrorBoxShown());
            ASSERT_EQ(r.PointCount, n);
            for (int i = 0; i < n; ++i) {
                SCOPED_TRACE(i);
                EXPECT_EQ(r.Points[i].X, 100.0f + static_cast<float>(i));
                EXPECT_EQ(r.Points[i].Y, static_cast<float>(c.y[i] * 0.5));
                EXPECT_EQ(r.Points[i].Z, r.Points[i].Y);
            }
            if (c.status) {
                EXPECT_EQ(StatusText(), *c.status);
            }
        }
    }
    // "1 1.-2 3", once refused: the sign after a point starts the next value.
    SetUp();
    SpectrumRecord r;
    ASSERT_EQ(ReadDataJCAMP(WriteJcamp(UvHeader(3), {"100 1.-2 3"}), r), 0);
    EXPECT_EQ(r.Points[1].Y, -1.0f);
}

// A damaged line takes the run-time error path; a table that cannot be whole is refused. A repeat
// count of any size costs no time: what passes NPOINTS is not made.
TEST_F(JcampReaderTest, DamagedCompressedLinesFailCleanly) {
    const struct {
        const char* what;
        QStringList table;
        int points;
        bool errorBox;  // else refused with the status text
        QString status = kWrongFile;
    } cases[] = {
        // The box, and the status line names the line (the header's eight lines after the title and
        // the version: the table starts at line 11) and what failed there.
        {"a DIF with nothing before it", {"100 J5"}, 1, true, "11行目の「J5」が読めません"},
        {"a DIF where the Y check belongs", {"100 A0J", "101 J"}, 3, true, "12行目の「J」が読めません"},
        {"a DUP with nothing before it", {"100 T"}, 2, true, "11行目の「T」が読めません"},
        {"a DUP after a DUP", {"100 ATT"}, 4, true, "11行目の「T」が読めません"},
        {"a Y check that disagrees", {"100 A0J", "101 B"}, 3, true,
         "12行目のYチェック（最初の値2）が前の行の最後の値11と合いません"},
        {"too many digits", {"100 A1234567890123456"}, 1, true, "11行目の「A1234567890123456」が読めません"},
        {"a difference of too many digits", {"100 A1J123456789012345"}, 2, true,
         "11行目の「J123456789012345」が読めません"},
        {"a fraction in a repeat count of differences", {"100 A1J2T.5"}, 3, true, "11行目の「T.5」が読めません"},
        {"a DUP after a repeated difference", {"100 A1J2TT"}, 4, true, "11行目の「T」が読めません"},
        {"a sign alone", {"100 A1 -"}, 2, true, "11行目の「-」が読めません"},
        {"a character of no form", {"100 A1?B2"}, 2, true, "11行目の「?」が読めません"},
        {"a fraction in a repeat count", {"100 AT.5"}, 2, true, "11行目の「T.5」が読めません"},
        {"no abscissa", {"A1B2"}, 2, true, "11行目の「A1B2」が読めません"},
        // The same on a line after a compressed line (line 11, "100 A0J": 10, 11, in DIF form),
        // which the table reads as a whole line at once where it can, and otherwise as above: the
        // messages and the lines they name do not change.
        {"a difference of too many digits after a compressed line", {"100 A0J", "101 A1J123456789012345"}, 3,
         true, "12行目の「J123456789012345」が読めません"},
        {"a sign alone after a compressed line", {"100 A0J", "101 A1 -"}, 3, true, "12行目の「-」が読めません"},
        {"a DUP after a DIF and a DUP", {"100 A0J", "101 A1JTT"}, 4, true, "12行目の「T」が読めません"},
        {"a character of no form behind blanks", {"100 A0J", "  101 A1J ?"}, 4, true, "12行目の「?」が読めません"},
        {"a token cut at the line's end", {"100 A0J", "101 A1J1", "2J"}, 4, true, "13行目の「J」が読めません"},
        {"a Y check that disagrees on the last line", {"100 A0J", "101 A1J", "102 B"}, 4, true,
         "13行目のYチェック（最初の値2）が前の行の最後の値12と合いません"},
        {"a Y check that disagrees after a comment", {"100 A0J", "101 A1J $$ 1,2", "102 B"}, 4, true,
         "13行目のYチェック（最初の値2）が前の行の最後の値12と合いません"},
        {"a repeat count of 10^9 with NPOINTS 10^9", {"100 AS000000000"}, 1000000000, false},
        {"a short table", {"100 A1B2"}, 3, false, ShortTableStatus(3, 2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        SpectrumRecord r = OldRecord();
        EXPECT_EQ(ReadDataJCAMP(WriteJcamp(UvHeader(c.points), c.table), r), -1);
        EXPECT_EQ(r.Comment, "old comment");
        EXPECT_EQ(StatusText(), c.status);
        if (c.errorBox)
            EXPECT_EQ(BoxTexts(), QStringList{QStringLiteral("型が一致しません(at Read Data JCAMP)")});
        else
            EXPECT_FALSE(ErrorBoxShown());
    }
    // A compressed table needs NPOINTS, which bounds its repeats.
    SetUp();
    SpectrumRecord r;
    EXPECT_EQ(ReadDataJCAMP(
                  WriteJcamp({"##DATA TYPE= ULTRAVIOLET SPECTRUM", "##DELTAX= 1", "##XYDATA= (X++(Y..Y))"},
                             {"100 A1B2"}),
                  r),
              -1);
    EXPECT_EQ(StatusText(), kWrongFile);
}

// Random compressed tables: each read ends in a spectrum of at most NPOINTS finite points or a
// failure, never a hang or a crash, whatever the counts in it.
TEST_F(JcampReaderTest, RandomCompressedTablesReadOrFailCleanly) {
    QRandomGenerator rng(52);
    const char* pieces[] = {"@",
                            "A",
                            "i",
                            "%",
                            "J",
                            "r",
                            "S",
                            "T",
                            "s",
                            "Z9",
                            "S000000000",
                            "s99999999999999",
                            "0",
                            "7",
                            "123",
                            ".",
                            "+",
                            "-",
                            "E+1",
                            "e-2",
                            " ",
                            ",",
                            "?",
                            "\t",
                            "$$",
                            "A.5",
                            "@S",
                            "JU",
                            "j9T",
                            "1e",
                            "99999999999999999"};
    for (int round = 0; round < 500; ++round) {
        SCOPED_TRACE(round);
        const int n = 1 + rng.bounded(round % 10 == 0 ? 100000 : 40);
        QStringList table;
        const int lines = 1 + rng.bounded(6);
        for (int l = 0; l < lines; ++l) {
            QString line = QString::number(100 + l * 7);
            const int tokens = rng.bounded(16);
            for (int t = 0; t < tokens; ++t)
                line += QString::fromLatin1(pieces[rng.bounded(int(std::size(pieces)))]);
            table << line;
        }
        SetUp();
        SpectrumRecord r;
        const int16_t result = ReadDataJCAMP(WriteJcamp(UvHeader(n), table), r);
        ASSERT_TRUE(result == 0 || result == -1);
        if (result != 0) continue;
        ASSERT_EQ(r.PointCount, n);
        ASSERT_EQ(r.Points.size(), static_cast<size_t>(n));
        for (const auto& p : r.Points) ASSERT_TRUE(std::isfinite(p.X) && std::isfinite(p.Y));
    }
}

// Printed abscissae rounded to whole wavenumbers: each line restarting from its own gave a
// saw-tooth of up to half a wavenumber. The points lie on the grid of FIRSTX, LASTX and NPOINTS.
TEST_F(JcampReaderTest, RoundedAbscissaePlaceNoPointOffTheGrid) {
    const int n = 30;
    const double firstX = 3997.453, deltaX = -1.4236;
    const QString lastText = QString::number(firstX + (n - 1) * deltaX, 'f', 4);
    const double lastX = lastText.toDouble();
    const QStringList header = {"##DATA TYPE= INFRARED SPECTRUM",
                                "##XUNITS= 1/CM",
                                "##YUNITS= ABSORBANCE",
                                "##XFACTOR= 1",
                                "##YFACTOR= 0.001",
                                "##FIRSTX= 3997.453",
                                "##LASTX= " + lastText,
                                "##DELTAX= -1.4236",
                                "##NPOINTS= 30",
                                "##XYDATA= (X++(Y..Y))"};
    // The abscissa of point i rounded to a whole number, as the file prints it.
    auto printed = [&](int i) { return QString::number(std::lround(firstX + i * deltaX)); };
    // Ten ordinates a line, 1 to 30 ("3997", "3983", "3969"); and the same in DIF form, each line
    // after the first opening with the last ordinate of the line before at that point's abscissa.
    QStringList plain;
    for (int line = 0; line < 3; ++line) {
        QString text = printed(10 * line);
        for (int k = 1; k <= 10; ++k) text += " " + QString::number(line * 10 + k);
        plain << text;
    }
    const QStringList compressed = {printed(0) + " AJs", printed(9) + " A0JS0", printed(19) + " B0JS0",
                                    printed(29) + " C0"};
    for (const QStringList& table : {plain, compressed}) {
        SCOPED_TRACE(table.join(" | ").toStdString());
        SetUp();
        SpectrumRecord r;
        ASSERT_EQ(ReadDataJCAMP(WriteJcamp(header, table), r), 0);
        ASSERT_EQ(r.PointCount, n);
        // Falling wavenumbers are rising nm: the file's order.
        for (int i : {0, 1, 9, 10, 15, 20, 28, 29}) {
            SCOPED_TRACE(i);
            const SpectrumPoint& p = r.Points[i];
            EXPECT_FLOAT_EQ(p.X, static_cast<float>(1e7 / (firstX + (lastX - firstX) * i / (n - 1))));
            EXPECT_FLOAT_EQ(p.Y, static_cast<float>((i + 1) * 0.001));
        }
    }
}

// A DIF/DUP table of 4 000 000 points, as the standard writes one: lines of at most 80 columns,
// each opening with its first point's abscissa (printed exactly) and that point's ordinate in SQZ
// form (the Y check of the line before, from the second line on), then differences, each run of
// one difference as DUP of at most 9. Every point lies at its own abscissa (FIRSTX + index x
// DELTAX, to the single's precision) with its own ordinate, the abscissae rising throughout: no
// error grows along a line of hundreds of points.
TEST_F(JcampReaderTest, FourMillionCompressedPointsReadOnTheirAbscissae) {
    const int n = 4'000'000;
    const double firstX = 1000, deltaX = 0.001;
    // The ordinates: differences of -2 .. 2 in runs of 7.
    std::vector<int64_t> y(n);
    for (int i = 1; i < n; ++i) y[i] = y[i - 1] + ((i - 1) / 7) % 5 - 2;
    QByteArray text = "##TITLE= large\r\n##JCAMP-DX= 5.01\r\n##DATA TYPE= ULTRAVIOLET SPECTRUM\r\n"
                      "##XUNITS= NANOMETERS\r\n##YUNITS= ABSORBANCE\r\n##XFACTOR= 1\r\n##YFACTOR= 0.5\r\n"
                      "##FIRSTX= 1000\r\n##LASTX= 4999.999\r\n##DELTAX= 0.001\r\n##NPOINTS= 4000000\r\n"
                      "##XYDATA= (X++(Y..Y))\r\n";
    int longest = 0;
    for (int from = 0; from < n - 1;) {
        QByteArray line = QByteArray::number(firstX + from * deltaX, 'f', 3) + lqtest::Sqz(y[from]).toLatin1();
        int to = from;
        while (to < n - 1) {
            const int64_t d = y[to + 1] - y[to];
            int run = 1;
            while (run < 9 && to + run < n - 1 && y[to + run + 1] - y[to + run] == d) ++run;
            const QByteArray token = (lqtest::Dif(d) + (run > 1 ? lqtest::Dup(run) : QString())).toLatin1();
            if (line.size() + token.size() > 80) break;
            line += token;
            to += run;
        }
        longest = std::max(longest, to - from);
        text += line + "\r\n";
        from = to;
    }
    text += "##END=\r\n";
    ASSERT_GT(longest, 200);  // lines of hundreds of points

    SpectrumRecord r;
    ASSERT_EQ(ReadDataJCAMP(Write(text), r), 0) << StatusText().toStdString();
    EXPECT_EQ(StatusText(), QString());
    ASSERT_EQ(r.PointCount, n);
    ASSERT_EQ(r.Points.size(), static_cast<size_t>(n));
    int offX = 0, offY = 0, notRising = 0;
    for (int i = 0; i < n; ++i) {
        const double x = firstX + i * deltaX;
        offX += std::fabs(r.Points[i].X - x) > x * 1e-7;
        offY += r.Points[i].Y != static_cast<float>(y[i] * 0.5);
        notRising += i > 0 && !(r.Points[i].X > r.Points[i - 1].X);
    }
    EXPECT_EQ(offX, 0);
    EXPECT_EQ(offY, 0);
    EXPECT_EQ(notRising, 0);
}

// Where the printed abscissae are exact, the points stand where they always did (each line from
// its own abscissa, stepping by DELTAX); where they are no check on FIRSTX, LASTX and NPOINTS
// (without LASTX), the printed ones stand too. (A table that runs off its header is refused.)
TEST_F(JcampReaderTest, PrintedAbscissaeStandWhereTheyAreExactOrNoCheck) {
    const struct {
        const char* what;
        const char* lastX;
        QStringList table;
        std::vector<std::pair<int, float>> x;  // point, abscissa
    } cases[] = {
        {"exact, the grid a hair apart",
         "129.0001",
         {"100 1 1 1 1 1 1 1 1 1 1", "110 1 1 1 1 1 1 1 1 1 1", "120 1 1 1 1 1 1 1 1 1 1"},
         {{0, 100}, {10, 110}, {15, 115}, {29, 129}}},
        {"off the grid by a third of a step, without LASTX",
         "",
         {"100 1 1 1 1 1 1 1 1 1 1", "110.3 1 1 1 1 1 1 1 1 1 1", "120 1 1 1 1 1 1 1 1 1 1"},
         {{0, 100}, {10, 110.3f}, {15, 115.3f}, {29, 129}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        QStringList header = {"##DATA TYPE= ULTRAVIOLET SPECTRUM", "##FIRSTX= 100", "##DELTAX= 1",
                              "##NPOINTS= 30", "##XYDATA= (X++(Y..Y))"};
        if (*c.lastX) header.insert(1, QString("##LASTX= ") + c.lastX);
        SpectrumRecord r;
        ASSERT_EQ(ReadDataJCAMP(WriteJcamp(header, c.table), r), 0);
        ASSERT_EQ(r.PointCount, 30);
        for (const auto& [i, x] : c.x) EXPECT_FLOAT_EQ(r.Points[i].X, x) << i;
    }
}

// Files of the test data in DIF/DUP form, once refused, read to the ordinates that a decoder
// written apart from the reader finds, on the grid of their headers, and as a twin of plain numbers
// made from those ordinates reads. TESTSPEC.DX, an NMR spectrum over Hz, is refused for its unit,
// which is no length; said to be an infrared spectrum in nm instead, its last point, at 0 nm, has
// no wavelength and is left out.
TEST_F(JcampReaderTest, RealCompressedFilesReadAsTheirPlainTwins) {
    LQ_SKIP_WITHOUT_TESTDATA();
    {
        QByteArray hertz = lqtest::FileBytes(RealJcampFile("TESTSPEC.DX"));
        hertz.replace("##DATA TYPE=NMR SPECTRUM", "##DATA TYPE=INFRARED SPECTRUM");
        SpectrumRecord r = OldRecord();
        EXPECT_EQ(ReadDataJCAMP(Write(hertz, QStringLiteral("hertz.dx")), r), -1);
        EXPECT_EQ(StatusText(), QStringLiteral("ファイルが違います（横軸「HZ」の単位が読めません）"));
        EXPECT_EQ(r.Comment, "old comment");
    }
    const struct {
        const char* name;
        int points;
        const char* title;
        bool transmittance;
        int leftOut = 0;  // the file's last points, of no wavelength
    } cases[] = {
        // Prints the abscissa of the point after each check, and ends with a line past NPOINTS.
        {"SPECFILE.DX", 1801, "POLYETHYLENE", true},
        {"compound.jdx", 1976, "BLOCK 1", true},                // a LINK file: its first block
        {"TESTSPEC.DX", 16384, "ETHYLBENZOL/CDCL3", false, 1},  // "$$" comments in the table
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        QByteArray bytes = lqtest::FileBytes(RealJcampFile(c.name));
        bytes.replace("##DATA TYPE=NMR SPECTRUM", "##DATA TYPE=INFRARED SPECTRUM");
        bytes.replace("##XUNITS=HZ", "##XUNITS=NANOMETERS");
        const QString path = Write(bytes, QStringLiteral("compressed.dx"));
        SpectrumRecord r;
        ASSERT_EQ(ReadDataJCAMP(path, r), 0);
        const int kept = c.points - c.leftOut;
        ASSERT_EQ(r.PointCount, kept);
        EXPECT_EQ(r.Comment, c.title);

        const std::vector<lqtest::JcampBlock> blocks =
            lqtest::DecodeJcamp(bytes, lqtest::JcampChecks::InDifForm);
        ASSERT_FALSE(blocks.empty());
        const lqtest::JcampBlock& b = blocks[0];
        EXPECT_LE(b.checkMismatches, c.name == std::string("SPECFILE.DX") ? 1 : 0);  // its line past NPOINTS
        ASSERT_GE(b.ordinates.size(), static_cast<size_t>(c.points));
        const double firstX = b.Number("FIRSTX"), lastX = b.Number("LASTX"), yFactor = b.Number("YFACTOR");
        const bool wavenumbers = b.records.value("XUNITS") == "1/CM";
        // Point i of the file, in ascending x.
        auto at = [&](int i) -> const SpectrumPoint& {
            const bool reversed = wavenumbers == (lastX > firstX);
            return r.Points[reversed ? kept - 1 - i : i];
        };
        // A transmittance is in percent where any value passes 2, else a fraction.
        double fullScale = 1;
        for (int i = 0; i < c.points; ++i)
            if (static_cast<double>(b.ordinates[static_cast<size_t>(i)]) * yFactor > 2) fullScale = 100;
        for (int i = 0; i < kept; ++i) {
            const double grid = firstX + (lastX - firstX) * i / (c.points - 1);
            const double x = wavenumbers ? 1e7 / grid : grid;
            ASSERT_NEAR(at(i).X, x, 1e-6 * std::fabs(x) + 1e-4) << i;
            const double t = static_cast<double>(b.ordinates[static_cast<size_t>(i)]) * yFactor;
            const double y = c.transmittance ? AbsorbanceFromTransmittance(t, fullScale, 10) : t;
            ASSERT_NEAR(at(i).Y, y, 1e-6 * std::fabs(y) + 1e-6) << i;
        }

        // The twin: the same header, the ordinates as plain numbers, ten a line at their grid
        // abscissae (times XFACTOR).
        QByteArray twin = bytes.left(bytes.indexOf("##XYDATA"));
        twin += "##XYDATA= (X++(Y..Y))\r\n";
        const double xFactor = b.Number("XFACTOR");
        for (int i = 0; i < c.points; i += 10) {
            twin += QByteArray::number((firstX + (lastX - firstX) * i / (c.points - 1)) / xFactor, 'f', 6);
            for (int k = i; k < std::min(i + 10, c.points); ++k)
                twin += " " + QByteArray::number(static_cast<qlonglong>(b.ordinates[static_cast<size_t>(k)]));
            twin += "\r\n";
        }
        twin += "##END=\r\n";
        SpectrumRecord plain;
        ASSERT_EQ(ReadDataJCAMP(Write(twin, QStringLiteral("twin.dx")), plain), 0);
        ASSERT_EQ(plain.PointCount, kept);
        for (int i = 0; i < kept; ++i) {
            ASSERT_EQ(plain.Points[i].Y, r.Points[i].Y) << i;
            ASSERT_NEAR(plain.Points[i].X, r.Points[i].X, 1e-6 * std::fabs(r.Points[i].X) + 1e-4) << i;
        }
    }
}

// What the writer writes, in nm and in cm-1, loads back: every ordinate within one step of the
// written YFACTOR (an intensity per wavenumber in z), every abscissa where it was (within a
// hundredth of the written step: wavenumbers of a spectrum even in nm are not evenly spaced).
TEST_F(JcampReaderTest, WrittenFilesLoadBack) {
    std::vector<std::pair<float, float>> band;  // smooth stretches, flat stretches and jumps
    for (int i = 0; i < 3000; ++i) {
        float y = std::sin(static_cast<float>(i) * 0.01f) * 2.0f - 0.3f;
        if (i % 500 < 40) y = 0.25f;
        if (i % 777 == 0) y = -1.75f;
        band.push_back({1000.0f + 0.5f * static_cast<float>(i), y});
    }
    std::vector<std::pair<float, float>> zeros;
    for (int i = 0; i < 1000; ++i) zeros.push_back({300.0f + static_cast<float>(i), 0.0f});
    const struct {
        const char* what;
        std::vector<std::pair<float, float>> points;
        int16_t kind;
    } cases[] = {
        {"a band spectrum", band, kKindAbsorption},
        {"all zero: one line", zeros, kKindAbsorption},
        {"one point", {{500, 0.75f}}, kKindAbsorption},
        {"two points", {{500, -0.5f}, {510, 0.5f}}, kKindInfrared},
        {"fluorescence", {{400, 100}, {401, 120}, {402, 90}, {403, 90}}, kKindFluorescence},
        {"of no kind", {{400, 0.5f}, {401, 0.25f}, {402, 0.125f}}, 0},
        {"circular dichroism", {{200, -3}, {201, 2}, {202, 1}}, kKindCD},
    };
    for (const auto& c : cases) {
        for (const int16_t unit : {0, 1}) {
            SCOPED_TRACE(std::string(c.what) + (unit == 0 ? " in nm" : " in cm-1"));
            SetUp();
            lqtest::SetSlotRow(0, c.points, c.kind);
            FileXUnit = unit;
            const QString path = dir_.filePath(QStringLiteral("written.jdx"));
            ASSERT_EQ(WriteDataDX(path, 0), 0);
            const std::vector<lqtest::JcampBlock> blocks =
                lqtest::DecodeJcampFile(path, lqtest::JcampChecks::InDifForm);
            ASSERT_EQ(blocks.size(), 1u);
            const double yFactor = blocks[0].Number("YFACTOR");
            const double xStep = std::fabs(blocks[0].Number("DELTAX"));
            SpectrumRecord r;
            ASSERT_EQ(ReadDataJCAMP(path, r), 0);
            ASSERT_EQ(r.PointCount, static_cast<int32_t>(c.points.size()));
            for (size_t i = 0; i < c.points.size(); ++i) {
                SCOPED_TRACE(i);
                const auto [x, y] = c.points[i];
                if (unit == 0)
                    ASSERT_NEAR(r.Points[i].X, x, 0.01 * xStep + 1e-6 * x);
                else
                    ASSERT_NEAR(1e7 / r.Points[i].X, 1e7 / x, 0.01 * xStep + 1e-6 * 1e7 / x);
                if (c.kind == kKindFluorescence && unit == 1)
                    ASSERT_NEAR(r.Points[i].Z, x * x * y * 1e-7, yFactor);
                else
                    ASSERT_NEAR(r.Points[i].Y, y, yFactor);
            }
        }
    }
    FileXUnit = 0;
}

// Compressed tables of a file whose numbers are written with the decimal comma: where a numeric
// label says so, a "," between two digits is inside its number, in the line's abscissa ("400,5A10")
// and in a token's fraction ("B2,5"), and every other "," parts two tokens. Where no label says so,
// the table is refused with the "," named as the likely cause, not the file-error box.
TEST_F(JcampReaderTest, CompressedTablesOfDecimalCommaFiles) {
    constexpr int n = 40;
    auto y = [](int i) { return static_cast<int64_t>(20 + 3 * (i % 9) - 2 * (i % 4) - (i > 20 ? 15 : 0)); };
    auto x = [](int i) { return QString::number(400.5 + 0.5 * i, 'f', 1).replace(u'.', u','); };
    enum class Form { kSqz, kDifDup, kSqzWithFractions };
    const struct {
        const char* what;
        Form form;
        QString gap;
    } forms[] = {
        {"SQZ", Form::kSqz, ""},
        {"SQZ apart by \", \"", Form::kSqz, ", "},
        {"DIF and DUP", Form::kDifDup, ""},
        {"DIF and DUP apart by blanks", Form::kDifDup, " "},
        {"SQZ with fractions", Form::kSqzWithFractions, ""},
    };
    for (const bool labelsSayComma : {true, false}) {
        for (const auto& f : forms) {
            SCOPED_TRACE(std::string(f.what) + (labelsSayComma ? ", labels with the comma" : ", labels of whole numbers"));
            SetUp();
            QStringList table;
            if (f.form == Form::kDifDup) {
                table = lqtest::DifDupLines(n, x, y, 9, f.gap);
            } else {
                for (int i = 0; i < n; i += 8) {
                    QStringList tokens = {x(i)};
                    for (int k = i; k < std::min(n, i + 8); ++k)
                        tokens << (f.form == Form::kSqzWithFractions ? lqtest::Sqz(y(k) / 2) + (y(k) % 2 ? ",5" : "")
                                                                       : lqtest::Sqz(y(k)));
                    table << tokens.join(f.gap);
                }
            }
            const QStringList header =
                labelsSayComma
                    ? QStringList{"##DATA TYPE= UV/VIS SPECTRUM", "##XUNITS= NANOMETERS", "##XFACTOR= 1,0",
                                  "##YFACTOR= 0,5", "##FIRSTX= 400,5", "##LASTX= 420,0", "##DELTAX= 0,5",
                                  "##NPOINTS= 40", "##XYDATA= (X++(Y..Y))"}
                    : QStringList{"##DATA TYPE= UV/VIS SPECTRUM", "##XUNITS= NANOMETERS", "##XFACTOR= 1",
                                  "##YFACTOR= 1", "##FIRSTX= 400", "##LASTX= 420", "##NPOINTS= 40",
                                  "##XYDATA= (X++(Y..Y))"};
            SpectrumRecord r = OldRecord();
            const int16_t result = ReadDataJCAMP(WriteJcamp(header, table), r);
            EXPECT_FALSE(ErrorBoxShown());
            if (!labelsSayComma) {
                EXPECT_EQ(result, -1);
                EXPECT_EQ(StatusText(), kDecimalCommaUnknownText);
                EXPECT_EQ(r.Comment, "old comment");
                continue;
            }
            ASSERT_EQ(result, 0);
            EXPECT_EQ(StatusText(), QString());
            ASSERT_EQ(r.PointCount, n);
            const double scale = f.form == Form::kSqzWithFractions ? 1.0 : 0.5;
            for (int i = 0; i < n; ++i) {
                const double yi = f.form == Form::kSqzWithFractions ? (y(i) / 2 + (y(i) % 2 ? 0.5 : 0)) * 0.5 : y(i) * scale;
                ASSERT_FLOAT_EQ(r.Points[i].X, static_cast<float>(400.5 + 0.5 * i)) << i;
                ASSERT_EQ(r.Points[i].Y, static_cast<float>(yi)) << i;
            }
        }
    }
}

// A line's points are written two at a time with a last one alone, and a long line's (16 points
// and more) four or eight at a time, as the processor's vectors allow, with the last few alone:
// every count, from either first index and in every vector width, gives each point x = origin +
// (first + k) × step and y = ordinate × YFACTOR, rounded once to float, Z = Y; an ordinate that is
// no finite float, at any place, is said.
TEST(JcampLinePointsTest, EveryPointAsWorkedOutAloneAndEveryNonFiniteOrdinateSaid) {
    const double origin = 200.00013, step = 0.0005, yFactor = 2.611146e-7;
    for (const int width : VectorWidths()) {
        SCOPED_TRACE(width);
        const VectorWidth hold(width);
        for (const double first : {0.0, 1.0}) {
            for (size_t count = 0; count <= 37; ++count) {
                std::vector<double> ordinates(count);
                for (size_t k = 0; k < count; ++k)
                    ordinates[k] = 123457.0 * static_cast<double>(k + 1) - 70001.0;
                PointArray points(count + 1, SpectrumPoint{-1, -1, -1});
                EXPECT_TRUE(
                    WriteLinePoints(points.data(), ordinates.data(), count, origin, first, step, yFactor));
                for (size_t k = 0; k < count; ++k) {
                    const auto y = static_cast<float>(ordinates[k] * yFactor);
                    EXPECT_EQ(points[k].X,
                              static_cast<float>(origin + (first + static_cast<double>(k)) * step))
                        << count << " " << k;
                    EXPECT_EQ(points[k].Y, y) << count << " " << k;
                    EXPECT_EQ(points[k].Z, y) << count << " " << k;
                }
                EXPECT_EQ(points[count].X, -1) << count;  // nothing past the line's points
                EXPECT_EQ(points[count].Z, -1) << count;
                for (size_t bad = 0; bad < count; ++bad) {
                    for (const double value : {1e300, -1e300, std::numeric_limits<double>::quiet_NaN()}) {
                        std::vector<double> withBad = ordinates;
                        withBad[bad] = value / yFactor;
                        EXPECT_FALSE(WriteLinePoints(points.data(), withBad.data(), count, origin, first,
                                                     step, yFactor))
                            << count << " " << bad;
                    }
                    std::vector<double> largest = ordinates;
                    largest[bad] = -3.4e38 / yFactor;  // still a float
                    EXPECT_TRUE(
                        WriteLinePoints(points.data(), largest.data(), count, origin, first, step, yFactor))
                        << count << " " << bad;
                }
            }
        }
    }
}

// The abscissa that starts a compressed line, in every form a number takes there (a whole number,
// with a sign, a fraction or an exponent, 15 digits and 16, touching the token after it), reads as
// the number its characters write, whatever follows it: an "E" or "e" without a signed exponent
// is the next token, a "," between two digits parts two values.
TEST(JcampCompressedLineTest, AbscissaReadsAsItsCharactersWriteIt) {
    const struct {
        const char* line;
        const char* number;  // the abscissa's characters, as std::from_chars reads them
    } cases[] = {
        {"400A1", "400"},
        {"400 A1", "400"},
        {"  0400\tA1", "0400"},
        {"-400 A1", "-400"},
        {"+400 A1", "400"},
        {"400.25A1", "400.25"},
        {"400. A1", "400."},
        {".5 A1", ".5"},
        {"400,5 A1", "400"},
        {"123456789012345A1", "123456789012345"},
        {"1234567890123456 A1", "1234567890123456"},
        {"4E+2A1", "4E+2"},
        {"4e-1 A1", "4e-1"},
        {"4E2", "4"},
        {"4e A1", "4"},
        {"7@%", "7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        JcampCompressedTable table;
        JcampOrdinates values;
        JcampLine out;
        ASSERT_EQ(table.Line(c.line, 100, values, out), JcampLineResult::kRead);
        double expected = 0;
        const char* const end = c.number + std::strlen(c.number);
        ASSERT_EQ(std::from_chars(c.number, end, expected).ptr, end);
        EXPECT_EQ(std::bit_cast<uint64_t>(out.abscissa), std::bit_cast<uint64_t>(expected));
    }
}
