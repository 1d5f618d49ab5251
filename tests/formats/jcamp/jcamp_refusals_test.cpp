// The JCAMP-DX reader on files it does not read, and how it says so: tables shorter than NPOINTS or
// longer than a spectrum holds, files of another kind, values that are no numbers (the file-error
// box, and the failed value named on the status line), and random and truncated files.

#include <gtest/gtest.h>

#include <QRandomGenerator>

#include "core/state.h"
#include "formats/jcamp/jcamp_reader.h"
#include "formats/reading/state.h"
#include "jcamp_test_support.h"
#include "platform/forms/beep.h"

using namespace lq;

using lqtest::JcampReaderTest;
using lqtest::kTableTails;
using lqtest::kWrongFile;
using lqtest::RealJcampFile;
using lqtest::ShortTableStatus;

// A table of fewer points than NPOINTS (where NPOINTS is not the one header value off it), or
// without NPOINTS of more points than a spectrum holds, is refused with the status text, which
// names NPOINTS and the count; the record keeps what it held. As many points as a spectrum
// holds read.
TEST_F(JcampReaderTest, TablesOfTheWrongLengthAreRefusedWithTheStatusText) {
    // A file of `points` points without NPOINTS: pairs one a line, or lines of 32 ordinates.
    auto unsized = [](bool pairs, int64_t points) {
        QByteArray text = "##TITLE= many\r\n##DATA TYPE= ULTRAVIOLET SPECTRUM\r\n##DELTAX= 1\r\n";
        text += pairs ? "##XYDATA= (XY..XY)\r\n" : "##XYDATA= (X++(Y..Y))\r\n";
        text.reserve(text.size() + points * 7 + 64);
        const QByteArray line = " 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\r\n";
        for (int64_t i = 0; i < points;) {
            if (pairs) {
                text += "400 1\r\n";
                ++i;
            } else if (points - i >= 32) {
                text += QByteArray::number(i) + line;
                i += 32;
            } else {
                text += QByteArray::number(i) + " 1\r\n";
                ++i;
            }
        }
        return text + "##END=\r\n";
    };
    const struct {
        const char* what;
        QByteArray bytes;
        QString status;
    } cases[] = {
        {"fewer pairs than NPOINTS",
         "##TITLE= short\r\n##DATA TYPE= ULTRAVIOLET SPECTRUM\r\n##NPOINTS= 3\r\n##XYDATA= (XY..XY)\r\n"
         "400, 0.5\r\n410 0.6\r\n",
         ShortTableStatus(3, 2)},
        {"fewer ordinates than NPOINTS",
         "##TITLE= short\r\n##DATA TYPE= ULTRAVIOLET SPECTRUM\r\n##DELTAX= 1\r\n##NPOINTS= 5\r\n"
         "##XYDATA= (X++(Y..Y))\r\n1 2 3\r\n",
         ShortTableStatus(5, 2)},
        {"NPOINTS 12 over 10 ordinates that end off LASTX",
         "##TITLE= short\r\n##DATA TYPE= ULTRAVIOLET SPECTRUM\r\n##FIRSTX= 400\r\n##LASTX= 411\r\n"
         "##DELTAX= 1\r\n##NPOINTS= 12\r\n##XYDATA= (X++(Y..Y))\r\n400 1 2 3 4 5\r\n405 6 7 8 9 10\r\n",
         ShortTableStatus(12, 10)},
        {"one pair more than a spectrum holds, no NPOINTS", unsized(true, kMostTextPoints + 1), kWrongFile},
        {"one ordinate more than a spectrum holds, no NPOINTS", unsized(false, kMostTextPoints + 1), kWrongFile},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        SpectrumRecord r = OldRecord();
        const int32_t beeps = BeepCount();
        EXPECT_EQ(ReadDataJCAMP(Write(c.bytes), r), -1);
        EXPECT_EQ(StatusText(), c.status);
        EXPECT_EQ(BeepCount(), beeps + 1);
        EXPECT_FALSE(ErrorBoxShown());
        EXPECT_EQ(r.Comment, "old comment");
        EXPECT_EQ(r.PointCount, 2);
        EXPECT_FLOAT_EQ(r.Points[1].X, 4);
    }
    SetUp();
    SpectrumRecord r;
    ASSERT_EQ(ReadDataJCAMP(Write(unsized(true, kMostTextPoints)), r), 0);
    EXPECT_EQ(r.PointCount, kMostTextPoints);
    EXPECT_FALSE(ErrorBoxShown());
}

TEST_F(JcampReaderTest, FilesOfAnotherKindAreRefusedWithTheStatusText) {
    const QString uv = "##DATA TYPE= ULTRAVIOLET SPECTRUM";
    const struct {
        const char* what;
        QStringList header;
        QStringList table;
    } cases[] = {
        {"NMR", {"##DATA TYPE= NMR SPECTRUM", "##NPOINTS= 1", "##XYDATA= (X++(Y..Y))"}, {"1 2"}},
        {"no table", {uv, "##NPOINTS= 1"}, {}},
        {"peak table only", {uv, "##NPOINTS= 1", "##PEAK TABLE= (XY..XY)"}, {"1, 2"}},
        {"mass spectrum",
         {"##DATA TYPE= MASS SPECTRUM", "##DELTAX= 1", "##NPOINTS= 1", "##XYDATA= (X++(Y..Y))"},
         {"1 2"}},
        {"no step", {uv, "##NPOINTS= 3", "##XYDATA= (X++(Y..Y))"}, {"1 1 2 3"}},
        {"no wavenumber above 0",
         {uv, "##XUNITS= 1/CM", "##DELTAX= 1", "##NPOINTS= 2", "##XYDATA= (X++(Y..Y))"},
         {"-1 1 2"}},
    };
    for (const auto& c : cases) {
        for (const QString& tail : kTableTails) {
            SCOPED_TRACE(tail.size());
            SetUp();
            SpectrumRecord r = OldRecord();
            EXPECT_EQ(ReadDataJCAMP(WriteJcamp(c.header, c.table, tail), r), -1) << c.what;
            EXPECT_EQ(StatusText(), kWrongFile) << c.what;
            EXPECT_FALSE(ErrorBoxShown()) << c.what;
            EXPECT_EQ(r.Comment, "old comment") << c.what;
            EXPECT_EQ(r.PointCount, 2) << c.what;
        }
    }
    SetUp();
    SpectrumRecord r;
    EXPECT_EQ(ReadDataJCAMP(Write("200 0.1\r\n##TITLE= late\r\n"), r), -1);
    EXPECT_EQ(StatusText(), kWrongFile);
}

// A value that is no number is a run-time failure: the file-error box, and the status line names
// what failed by the file's line: the labelled value, the table's cell (its place in the line,
// the abscissa first), the value of a pair, or the line of pairs that are not whole.
TEST_F(JcampReaderTest, BrokenNumbersAreRunTimeFailures) {
    const QString uv = "##DATA TYPE= ULTRAVIOLET SPECTRUM";
    // The file's lines: the title, the version, the header, then the table.
    const struct {
        const char* what;
        QStringList header;
        QStringList table;
        const char* status;
    } cases[] = {
        // A value missing between two commas, with the point or the decimal comma.
        {"two commas", {uv, "##DELTAX= 1", "##NPOINTS= 3", "##XYDATA= (X++(Y..Y))"}, {"200 0.1,,0.2 0.3"},
         "7行目の3番目の値がありません"},
        {"two commas, decimal comma", {uv, "##DELTAX= 1,0", "##NPOINTS= 3", "##XYDATA= (X++(Y..Y))"},
         {"200 0,1,,0,2 0,3"}, "7行目の3番目の値がありません"},
        {"a point in a decimal-comma file", {uv, "##DELTAX= 1,0", "##NPOINTS= 3", "##XYDATA= (X++(Y..Y))"},
         {"200 1.5 2 3"}, "7行目の2番目の値「1.5」が数値ではありません"},
        {"two points", {uv, "##DELTAX= 1", "##NPOINTS= 2", "##XYDATA= (X++(Y..Y))"}, {"200 0.1.2 3"},
         "7行目の2番目の値「0.1.2」が数値ではありません"},
        {"a word in the second line", {uv, "##DELTAX= 1", "##NPOINTS= 4", "##XYDATA= (X++(Y..Y))"},
         {"200 1 2", "202 x 4"}, "8行目の「x」が読めません"},
        // Values apart by commas with the point, as FIRSTX says: the cell is named, not the ",", which
        // as a decimal sign would not read the table either.
        {"commas apart, a value missing",
         {uv, "##FIRSTX= 200", "##DELTAX= 1", "##NPOINTS= 3", "##XYDATA= (X++(Y..Y))"}, {"200,0.1,,0.3"},
         "8行目の3番目の値がありません"},
        {"commas apart, a word",
         {uv, "##FIRSTX= 200", "##DELTAX= 1", "##NPOINTS= 3", "##XYDATA= (X++(Y..Y))"}, {"200,0.1,x,0.3"},
         "8行目の「x」が読めません"},
        {"commas apart, two points",
         {uv, "##FIRSTX= 200", "##DELTAX= 1", "##NPOINTS= 3", "##XYDATA= (X++(Y..Y))"}, {"200,0.1,0.2.5,0.3"},
         "8行目の3番目の値「0.2.5」が数値ではありません"},
        {"empty factor", {uv, "##YFACTOR=", "##NPOINTS= 2", "##XYDATA= (X++(Y..Y))"}, {"200 1 2"},
         "4行目の##YFACTORに値がありません"},
        {"bad count", {uv, "##NPOINTS= many", "##XYDATA= (X++(Y..Y))"}, {"200 1 2"},
         "4行目の##NPOINTSの値「MANY」が数値ではありません"},
        // The pair table's numbers fail as the other table's do: a value that is no number, or a
        // pair without one of its numbers.
        {"pair: y not a number", {uv, "##NPOINTS= 3", "##XYDATA= (XY..XY)"}, {"400, 0.5", "410, 0.6x", "420, 0.7"},
         "7行目の値「0.6x」が数値ではありません"},
        {"pair: x not a number", {uv, "##NPOINTS= 3", "##XYDATA= (XY..XY)"}, {"400 0.5", "four 0.6", "420 0.7"},
         "7行目の値「four」が数値ではありません"},
        {"pair: an x without its y", {uv, "##NPOINTS= 2", "##XYPOINTS= (XY..XY)"}, {"400, 0.5; 410"},
         "6行目のx、yの組が読めません"},
        {"pair: an odd count of numbers", {uv, "##NPOINTS= 2", "##XYDATA= (XY..XY)"}, {"400 0.5 410", "0.6"},
         "6行目のx、yの組が読めません"},
        {"pair: an empty y", {uv, "##NPOINTS= 3", "##XYPOINTS= (XY..XY)"}, {"400, ; 410, 0.6", "420, 0.7"},
         "6行目のx、yの組が読めません"},
        {"pair: two commas", {uv, "##NPOINTS= 2", "##XYDATA= (XY..XY)"}, {"400,, 0.5", "410, 0.6"},
         "6行目のx、yの組が読めません"},
        {"pair: a \";\" between x and y", {uv, "##NPOINTS= 2", "##XYDATA= (XY..XY)"}, {"400; 0.5", "410; 0.6"},
         "6行目のx、yの組が読めません"},
        {"pair: over two lines", {uv, "##NPOINTS= 3", "##XYDATA= (XY..XY)"}, {"400, 0.5", "410,", "0.6", "420, 0.7"},
         "7行目のx、yの組が読めません"},
    };
    for (const auto& c : cases) {
        for (const QString& tail : kTableTails) {
            SCOPED_TRACE(std::string(c.what) + ", tail of " + std::to_string(tail.size()));
            SetUp();
            SpectrumRecord r = OldRecord();
            EXPECT_EQ(ReadDataJCAMP(WriteJcamp(c.header, c.table, tail), r), -1);
            EXPECT_EQ(r.Comment, "old comment");
            EXPECT_EQ(r.PointCount, 2);
            EXPECT_EQ(BoxCaptions(), QStringList{lqtest::kDiskErrorCaption});
            EXPECT_EQ(BoxTexts(), QStringList{QStringLiteral("型が一致しません(at Read Data JCAMP)")});
            EXPECT_EQ(StatusText(), QString::fromUtf8(c.status));
        }
    }
    SetUp();
    SpectrumRecord r;
    EXPECT_EQ(ReadDataJCAMP(dir_.filePath("missing.jdx"), r), -1);
    ASSERT_EQ(BoxTexts().size(), 1);
    EXPECT_EQ(BoxTexts()[0], QStringLiteral("ファイルが見つかりません(at Read Data JCAMP)"));
}

TEST_F(JcampReaderTest, RealFilesOfAnotherKindAreRefusedCleanly) {
    LQ_SKIP_WITHOUT_TESTDATA();
    for (const char* name : {"TESTSPEC.DX", "BRUKAFFN.DX", "DX-DIR.TXT"}) {
        const QString path = RealJcampFile(name);
        SetUp();
        SpectrumRecord r = OldRecord();
        EXPECT_EQ(ReadDataJCAMP(path, r), -1) << name;
        EXPECT_EQ(StatusText(), kWrongFile) << name;
        EXPECT_FALSE(ErrorBoxShown()) << name;
        EXPECT_EQ(r.Comment, "old comment") << name;
    }
}

TEST_F(JcampReaderTest, RandomAndTruncatedFilesFailCleanly) {
    QRandomGenerator rng(12345);
    // Random bytes, and random lines made of the pieces a JCAMP-DX file is built from.
    const char* pieces[] = {"##TITLE=", "##DATA TYPE=", "ULTRAVIOLET SPECTRUM", "##XYDATA=", "(X++(Y..Y))",
                            "##NPOINTS=", "##DELTAX=", "##XFACTOR=", "##YFACTOR=", "##END=", "##XUNITS=",
                            "1/CM", "##YUNITS=", "TRANSMITTANCE", "(XY..XY)", "##XYPOINTS=", ";", " ", ",", "\t", "\r\n", "\n", "\r", "-",
                            "1e38", "0", "3", "1000000000", "0.5", "A", "@", "%", "$$", "\x82\xA0", "\xFF"};
    for (int round = 0; round < 400; ++round) {
        QByteArray bytes;
        if (round % 4 == 0) {
            const int n = rng.bounded(600);
            for (int i = 0; i < n; ++i) bytes.append(static_cast<char>(rng.bounded(256)));
        } else {
            bytes = "##TITLE= fuzz\r\n##DATA TYPE= ULTRAVIOLET SPECTRUM\r\n";
            const int n = rng.bounded(200);
            for (int i = 0; i < n; ++i) bytes.append(pieces[rng.bounded(int(std::size(pieces)))]);
        }
        SpectrumRecord r;
        const int16_t result = ReadDataJCAMP(Write(bytes), r);
        ASSERT_TRUE(result == 0 || result == -1) << round;
        if (result == 0) {
            ASSERT_GT(r.PointCount, 0);
            ASSERT_EQ(static_cast<size_t>(r.PointCount), r.Points.size());
            for (const auto& p : r.Points) ASSERT_TRUE(std::isfinite(p.X) && std::isfinite(p.Y));
        }
    }
    LQ_SKIP_WITHOUT_TESTDATA();
    const QString path = RealJcampFile("LABCALC.DX");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray whole = f.readAll();
    for (int round = 0; round < 60; ++round) {
        const int cut = rng.bounded(int(whole.size()) - 200);
        SpectrumRecord r = OldRecord();
        EXPECT_EQ(ReadDataJCAMP(Write(whole.left(cut)), r), -1) << cut;
        EXPECT_EQ(r.Comment, "old comment");
    }
}
