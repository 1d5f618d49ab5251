#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QFile>
#include <QTemporaryDir>
#include <array>
#include <cmath>
#include <tuple>
#include <vector>

#include "core/state.h"
#include "formats/jcamp/jcamp_reader.h"
#include "formats/jcamp/jcamp_writer.h"
#include "formats/reading/state.h"
#include "platform/forms/beep.h"
#include "jcamp_test_support.h"
#include "writer_test_support.h"

using namespace lq;

using lqtest::JcampReaderTest;
using lqtest::kWrongFile;
using lqtest::RealJcampFile;

TEST(JcampTagParsers, LabelValuesAndValueText) {
    const struct {
        const char* line;
        const char* label;
        std::array<const char*, 4> values;
        const char* text;
    } cases[] = {
        {"##DATA TYPE=\tULTRAVIOLET SPECTRUM", "##DATA TYPE", {"ULTRAVIOLET", "SPECTRUM", "", ""}, "ULTRAVIOLET SPECTRUM"},
        {"##title=My\tsample  ", "##TITLE", {"MY", "SAMPLE", "", ""}, "MY SAMPLE"},
        {"##DELTAX= 0.5", "##DELTAX", {"0.5", "", "", ""}, "0.5"},
        {"##X= 1, 2 ,,3\t4 5", "##X", {"1", "2", "3", "4"}, "1, 2 ,,3 4 5"},
        {"##XYDATA=(X++(Y..Y))", "##XYDATA", {"(X++(Y..Y))", "", "", ""}, "(X++(Y..Y))"},
        {"##NOVALUE", "##NOVALUE", {"", "", "", ""}, ""},
        {"200 0.1 0.2", "", {"", "", "", ""}, ""},
    };
    for (const auto& c : cases) {
        QString label = "stale", text = "stale";
        std::array<QString, 5> values;
        values.fill("stale");
        ParseJcampTagValues(c.line, label, values);
        EXPECT_EQ(label, c.label) << c.line;
        for (int i = 0; i < 4; ++i) EXPECT_EQ(values[i], c.values[i]) << c.line << " value " << i;
        EXPECT_EQ(values[4], "stale") << c.line;
        ParseJcampTagText(c.line, label, text);
        EXPECT_EQ(label, c.label) << c.line;
        EXPECT_EQ(text, c.text) << c.line;
    }
}

TEST_F(JcampReaderTest, TableStepsByDeltaXFromEachLinesAbscissa) {
    QString forty = "300";
    for (int i = 0; i < 40; ++i) forty += " " + QString::number(i + 1);
    const QString path = WriteJcamp({"##DATA TYPE= ULTRAVIOLET SPECTRUM", "##XUNITS= NANOMETERS",
                                     "##YUNITS= ABSORBANCE", "##XFACTOR= 1", "##YFACTOR= 1", "##DELTAX= 0.5",
                                     "##NPOINTS= 44", "##XYDATA= (X++(Y..Y))"},
                                    {"200 0.1 0.2 0.3", forty, "400 7"});
    SpectrumRecord r;
    ASSERT_EQ(ReadDataJCAMP(path, r), 0);
    ASSERT_EQ(r.PointCount, 44);
    ASSERT_EQ(r.Points.size(), 44u);
    EXPECT_FLOAT_EQ(r.Points[0].X, 200.0f);
    EXPECT_FLOAT_EQ(r.Points[1].X, 200.5f);
    EXPECT_FLOAT_EQ(r.Points[2].X, 201.0f);
    EXPECT_FLOAT_EQ(r.Points[2].Y, 0.3f);
    // All 40 ordinates, from 300 on; the next line starts at its own abscissa.
    EXPECT_FLOAT_EQ(r.Points[3].X, 300.0f);
    EXPECT_FLOAT_EQ(r.Points[42].X, 319.5f);
    EXPECT_FLOAT_EQ(r.Points[42].Y, 40.0f);
    EXPECT_FLOAT_EQ(r.Points[43].X, 400.0f);
    EXPECT_FLOAT_EQ(r.Points[43].Z, 7.0f);
    EXPECT_EQ(StatusText(), QString());
    EXPECT_EQ(r.Comment, "TEST SPECTRUM");
    EXPECT_EQ(r.DataKind, kKindAbsorption);
    EXPECT_EQ(r.ScanMode, -1);
    EXPECT_EQ(r.WavenumberSource, 0);
    EXPECT_FLOAT_EQ(r.RangeLow, 200.0f);
    EXPECT_FLOAT_EQ(r.RangeHigh, 400.0f);
    EXPECT_FLOAT_EQ(r.RefFactor, 1.0f);
    EXPECT_EQ(r.FilePath, path);
    EXPECT_EQ(r.ScanSpeed, QStringLiteral("不明"));
    EXPECT_EQ(r.Response, QStringLiteral("不明"));
    EXPECT_EQ(XAxisMode, 0);
    EXPECT_EQ(YAxisMode, 0);
    EXPECT_FALSE(ErrorBoxShown());
}

TEST_F(JcampReaderTest, NothingCarriesOverAndMissingFactorsCountAsOne) {
    FileXUnit = 1;
    FileSpectrumKind = 4;
    XAxisMode = 1;
    YAxisMode = 1;
    const QString path = WriteJcamp({"##DATA TYPE= ULTRAVIOLET SPECTRUM", "##DELTAX= 1", "##NPOINTS= 3",
                                     "##XYDATA= (X++(Y..Y))"},
                                    {"500 0.25 0.5 1"});
    SpectrumRecord r;
    ASSERT_EQ(ReadDataJCAMP(path, r), 0);
    ASSERT_EQ(r.PointCount, 3);
    EXPECT_FLOAT_EQ(r.Points[0].X, 500.0f);
    EXPECT_FLOAT_EQ(r.Points[2].X, 502.0f);
    EXPECT_FLOAT_EQ(r.Points[0].Y, 0.25f);
    EXPECT_FLOAT_EQ(r.Points[2].Y, 1.0f);
    EXPECT_EQ(FileXUnit, 0);
    EXPECT_EQ(FileSpectrumKind, 1);
    EXPECT_EQ(XAxisMode, 0);
    EXPECT_EQ(YAxisMode, 0);
}

TEST_F(JcampReaderTest, TransmittanceInPercentAndAsFraction) {
    const struct {
        const char* yunits;
        const char* table;
        std::array<float, 4> absorbance;  // in file order, the x rising
    } cases[] = {
        {"TRANSMITTANCE", "400 100 10 1 0", {0, 1, 2, 10}},
        {"TRANSMITTANCE", "400 100 10 -5 50", {0, 1, 10, 0.30103f}},
        {"TRANSMITTANCE", "400 1 0.1 0.01 0", {0, 1, 2, 10}},
        {"% TRANSMITTANCE", "400 1 0.1 1 1", {2, 3, 2, 2}},
    };
    for (const auto& c : cases) {
        const QString path = WriteJcamp({"##DATA TYPE= ULTRAVIOLET SPECTRUM", QString("##YUNITS= ") + c.yunits,
                                         "##DELTAX= 1", "##NPOINTS= 4", "##XYDATA= (X++(Y..Y))"},
                                        {c.table});
        SpectrumRecord r;
        ASSERT_EQ(ReadDataJCAMP(path, r), 0) << c.table;
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(r.Points[i].Y, c.absorbance[i], 1e-5) << c.yunits << " " << c.table << " point " << i;
            EXPECT_EQ(r.Points[i].Z, r.Points[i].Y);
        }
        EXPECT_EQ(FileSpectrumKind, 4);
        EXPECT_EQ(YAxisMode, 1);
        EXPECT_EQ(r.DataKind, kKindAbsorption);
    }
}

TEST_F(JcampReaderTest, WavenumbersBecomeAscendingNanometres) {
    const struct {
        const char* table;
        const char* delta;
    } cases[] = {{"4000 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1", "-200"},
                 {"400 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1", "200"}};
    for (const auto& c : cases) {
        const QString path =
            WriteJcamp({"##DATA TYPE= INFRARED SPECTRUM", "##XUNITS= 1/CM", "##YUNITS= ABSORBANCE",
                        QString("##DELTAX= ") + c.delta, "##NPOINTS= 19", "##XYDATA= (X++(Y..Y))"},
                       {c.table});
        SpectrumRecord r;
        ASSERT_EQ(ReadDataJCAMP(path, r), 0);
        EXPECT_FLOAT_EQ(r.Points.front().X, 2500.0f);
        EXPECT_FLOAT_EQ(r.Points.back().X, 25000.0f);
        EXPECT_FLOAT_EQ(r.RangeLow, 2500.0f);
        EXPECT_FLOAT_EQ(r.RangeHigh, 25000.0f);
        EXPECT_EQ(r.WavenumberSource, 1);
        EXPECT_EQ(FileXUnit, 1);
        EXPECT_EQ(XAxisMode, 1);
    }
}

// An infrared file is an infrared spectrum, whatever its ordinate: its properties say so and it is
// saved as one. An ultraviolet absorbance file stays one.
TEST_F(JcampReaderTest, InfraredFilesAreSavedAgainAsInfrared) {
    const struct {
        const char* type;
        const char* xunits;
        const char* yunits;
        int16_t kind;
        const char* written;
    } cases[] = {
        {"INFRARED SPECTRUM", "1/CM", "ABSORBANCE", kKindInfrared, "INFRARED SPECTRUM"},
        {"INFRARED SPECTRUM", "1/CM", "TRANSMITTANCE", kKindInfrared, "INFRARED SPECTRUM"},
        {"INFRARED SPECTRUM", "MICROMETERS", "ABSORBANCE", kKindInfrared, "INFRARED SPECTRUM"},
        {"ULTRAVIOLET SPECTRUM", "NANOMETERS", "ABSORBANCE", kKindAbsorption, "ULTRAVIOLET SPECTRUM"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " in " + c.xunits + ", " + c.yunits);
        SetUp();
        const QString path = WriteJcamp(
            {QString("##DATA TYPE= ") + c.type, QString("##XUNITS= ") + c.xunits,
             QString("##YUNITS= ") + c.yunits, "##DELTAX= 1", "##NPOINTS= 3", "##XYDATA= (X++(Y..Y))"},
            {"4 50 60 70"});
        SpectrumRecord r;
        ASSERT_EQ(ReadDataJCAMP(path, r), 0);
        EXPECT_EQ(r.DataKind, c.kind);
        std::vector<std::pair<float, float>> points;
        for (const SpectrumPoint& p : r.Points) points.push_back({p.X, p.Y});
        lqtest::SetSlotRow(0, points, r.DataKind);
        const QString saved = dir_.filePath(QStringLiteral("saved.jdx"));
        ASSERT_EQ(WriteDataDX(saved, 0), 0);
        EXPECT_TRUE(lqtest::CrLfLines(saved).contains(QString("##DATA TYPE=\t") + c.written));
    }
}

TEST_F(JcampReaderTest, AcceptedHeaders) {
    const struct {
        QStringList header;
        int points;
        float firstX;
    } cases[] = {
        {{"##DATATYPE= INFRARED SPECTRUM", "##DELTAX= 1", "##NPOINTS= 2"}, 2, 10},
        {{"##DATA_TYPE= UV/VIS SPECTRUM", "##DELTAX= 1", "##NPOINTS= 2"}, 2, 10},
        {{"##DATA TYPE= ULTRAVIOLET SPECTRUM", "##XUNITS= NM", "##NPOINTS= 2"}, 2, 10},  // DELTAX from FIRSTX, LASTX
        {{"##DATA TYPE= ULTRAVIOLET SPECTRUM", "##NPOINTS= 1", "##DELTAX= 1"}, 1, 10},  // surplus ignored
        {{"##DATA TYPE= INFRARED SPECTRUM", "##XUNITS= MICROMETERS", "##DELTAX= 1", "##NPOINTS= 2"}, 2, 10000},
        {{"##DATA TYPE= ULTRAVIOLET SPECTRUM", "##DELTAX= 1 $$ step", "##NPOINTS= 2"}, 2, 10},
    };
    for (const auto& c : cases) {
        QStringList header = c.header;
        header << "##FIRSTX= 10" << "##LASTX= 11" << "##XYDATA= (X++(Y..Y))";
        const QString path = WriteJcamp(header, {"10 0.5 0.6 $$ comment"});
        SpectrumRecord r;
        ASSERT_EQ(ReadDataJCAMP(path, r), 0) << c.header.join(" | ").toStdString();
        EXPECT_EQ(r.PointCount, c.points);
        EXPECT_FLOAT_EQ(r.Points[0].X, c.firstX);
    }
}

TEST_F(JcampReaderTest, TableEndsAtTheNextLabel) {
    const QString path = WriteJcamp({"##DATA TYPE= ULTRAVIOLET SPECTRUM", "##DELTAX= 1", "##NPOINTS= 2",
                                     "##XYDATA= (X++(Y..Y))"},
                                    {"10 0.5", "11 0.6", "##PEAK TABLE= (XY..XY)", "10, 0.5"}, "##END=");
    SpectrumRecord r;
    ASSERT_EQ(ReadDataJCAMP(path, r), 0);
    EXPECT_EQ(r.PointCount, 2);
}

// Tables of x, y pairs: "(XY..XY)" under XYDATA (one pair a line, as UV-visible instruments write
// it) or XYPOINTS (several pairs on a line). The numbers are free-format: x and y apart by a comma
// or by blanks and TABs alone, pairs by blanks, ";" or ",", any even count of numbers on a line.
// Each value times its factor, the points in the file's order, turned as the other table's points
// are.
TEST_F(JcampReaderTest, PairTablesReadInTheFilesOrder) {
    QStringList instrument;  // 911 pairs from 190 to 1100 nm
    for (int i = 0; i < 911; ++i)
        instrument << QString::number(190 + i, 'f', 1) + ", " + QString::number(0.0353 + 0.0001 * i, 'f', 4);
    QStringList blankApart;  // the same range as a UV-visible workstation writes it: "x y", no comma
    for (int i = 0; i < 911; ++i)
        blankApart << QString::number(190 + i) + " " + QString::number(-0.729730606079 + 0.001 * i, 'f', 12);
    const QString uv = "##DATA TYPE= UV/VIS SPECTRUM";
    const struct {
        const char* what;
        QStringList header;
        QStringList table;
        int32_t count;
        std::vector<std::tuple<int, float, float>> points;  // point, x in nm, y as the file gives it
        int16_t wavenumberSource;
        int16_t yAxisMode;
    } cases[] = {
        {"XYDATA, one pair a line",
         {uv, "##XUNITS= NANOMETERS", "##YUNITS= ABSORBANCE", "##XFACTOR= 1", "##YFACTOR= 1", "##FIRSTX= 190",
          "##LASTX= 1100", "##NPOINTS= 911", "##XYDATA= (XY..XY)"},
         instrument,
         911,
         {{0, 190, 0.0353f}, {455, 645, 0.0808f}, {910, 1100, 0.1263f}},
         0,
         0},
        {"XYPOINTS, pairs apart by semicolons, with factors",
         {uv, "##XFACTOR= 0.1", "##YFACTOR= 0.001", "##NPOINTS= 5", "##XYPOINTS=(XY..XY)"},
         {"4000, 500; 4100, 600;", "4200,700; 4300 , 800 ;4400, 900 $$ last line"},
         5,
         {{0, 400, 0.5f}, {1, 410, 0.6f}, {2, 420, 0.7f}, {3, 430, 0.8f}, {4, 440, 0.9f}},
         0,
         0},
        {"XYPOINTS, pairs apart by blanks, falling x reversed",
         {uv, "##NPOINTS= 3", "##XYPOINTS= (XY..XY)"},
         {"500,1 450,2\t400,3"},
         3,
         {{0, 400, 3}, {1, 450, 2}, {2, 500, 1}},
         0,
         0},
        {"wavenumbers to nm",
         {"##DATA TYPE= INFRARED SPECTRUM", "##XUNITS= 1/CM", "##NPOINTS= 3", "##XYDATA= (XY..XY)"},
         {"4000, 0.1", "2000, 0.2", "1000, 0.3"},
         3,
         {{0, 2500, 0.1f}, {1, 5000, 0.2f}, {2, 10000, 0.3f}},
         1,
         0},
        {"transmittance to absorbance",
         {uv, "##YUNITS= TRANSMITTANCE", "##NPOINTS= 3", "##XYPOINTS= (XY..XY)"},
         {"400, 100; 410, 10; 420, 1"},
         3,
         {{0, 400, 0}, {1, 410, 1}, {2, 420, 2}},
         0,
         1},
        {"pairs past NPOINTS left out",
         {uv, "##NPOINTS= 2", "##XYDATA= (XY..XY)"},
         {"400, 1", "410, 2", "420, 3"},
         2,
         {{0, 400, 1}, {1, 410, 2}},
         0,
         0},
        {"one pair a line apart by a blank, blanks around the label and its \"=\"",
         {"##DATA TYPE= UV-VISIBLE SPECTRUM", "##XUNITS= NANOMETERS", "##YUNITS= ABSORBANCE", "##XFACTOR= 1",
          "##YFACTOR= 1", "##FIRSTX= 190", "##LASTX= 1100", "##NPOINTS= 911", "## XYDATA = (XY..XY)"},
         blankApart,
         911,
         {{0, 190, -0.729730606079f}, {455, 645, -0.274730606079f}, {910, 1100, 0.180269393921f}},
         0,
         0},
        {"several pairs a line apart by blanks and TABs alone",
         {uv, "##NPOINTS= 5", "##XYPOINTS= (XY..XY)"},
         {"400\t1\t410\t2", "420 3   430\t 4", " 440 5 "},
         5,
         {{0, 400, 1}, {1, 410, 2}, {3, 430, 4}, {4, 440, 5}},
         0,
         0},
        {"commas between pairs as well",
         {uv, "##NPOINTS= 4", "##XYDATA= (XY..XY)"},
         {"400, 1, 410, 2,", "420 3, 430,4"},
         4,
         {{0, 400, 1}, {1, 410, 2}, {2, 420, 3}, {3, 430, 4}},
         0,
         0},
        {"wavenumbers apart by a blank, no NPOINTS",
         {"##DATA TYPE= INFRARED SPECTRUM", "##XUNITS= 1/CM", "##XYDATA= (XY..XY)"},
         {"4000 0.1", "2000 0.2", "1000 0.3"},
         3,
         {{0, 2500, 0.1f}, {1, 5000, 0.2f}, {2, 10000, 0.3f}},
         1,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        SpectrumRecord r = OldRecord();
        const int32_t beeps = BeepCount();
        ASSERT_EQ(ReadDataJCAMP(WriteJcamp(c.header, c.table), r), 0);
        EXPECT_EQ(BeepCount(), beeps);
        EXPECT_FALSE(ErrorBoxShown());
        const int32_t n = c.count;
        ASSERT_EQ(r.PointCount, n);
        ASSERT_EQ(r.Points.size(), static_cast<size_t>(n));
        for (const auto& [i, x, y] : c.points) {
            EXPECT_FLOAT_EQ(r.Points[i].X, x) << i;
            EXPECT_NEAR(r.Points[i].Y, y, 1e-6) << i;
            EXPECT_EQ(r.Points[i].Z, r.Points[i].Y) << i;
        }
        for (int i = 1; i < n; ++i) ASSERT_LT(r.Points[i - 1].X, r.Points[i].X) << i;
        EXPECT_EQ(r.Comment, "TEST SPECTRUM");
        EXPECT_EQ(r.WavenumberSource, c.wavenumberSource);
        EXPECT_EQ(YAxisMode, c.yAxisMode);
        EXPECT_FLOAT_EQ(r.RangeLow, r.Points.front().X);
        EXPECT_FLOAT_EQ(r.RangeHigh, r.Points.back().X);
    }
}

// No ordinate a table writes is left out in silence. A line of the "(X++(Y..Y))" form holds as many
// ordinates as its writer puts on it, in every number form, and each is a point; what a table
// writes past NPOINTS is not kept, and the status line says how many (a Y check on the line after
// the last point is no ordinate of its own).
TEST_F(JcampReaderTest, NoOrdinateIsLeftOutInSilence) {
    // A line at `x` of ordinates 1..n, each written by `written`.
    auto line = [](const QString& x, int n, auto written) {
        QString s = x;
        for (int i = 1; i <= n; ++i) s += " " + written(i);
        return s;
    };
    auto plain = [](int i) { return QString::number(i); };
    auto negative = [](int i) { return QString::number(-i); };
    auto comma = [](int i) { return QString::number(i) + ",5"; };
    auto past = [](int64_t points, int32_t nPoints) {
        return QStringLiteral("NPOINTS（%1点）を超えるデータ表の%2点は読み込みませんでした").arg(nPoints).arg(points);
    };
    const QString uv = "##DATA TYPE= ULTRAVIOLET SPECTRUM";
    const QString xy = "##XYDATA= (X++(Y..Y))";
    const struct {
        const char* what;
        QStringList header;
        QStringList table;
        int32_t count;
        std::vector<std::tuple<int, float, float>> points;  // point, x, y
        QString status;
    } cases[] = {
        {"100 ordinates on a line of digits",
         {uv, "##DELTAX= 0.5", "##NPOINTS= 102", xy},
         {line("300", 100, plain), "400 7 8"},
         102,
         {{0, 300, 1}, {32, 316, 33}, {99, 349.5f, 100}, {100, 400, 7}, {101, 400.5f, 8}},
         {}},
        {"lines of 32, 33 and 34 ordinates",
         {uv, "##DELTAX= 1", "##NPOINTS= 99", xy},
         {line("100", 32, plain), line("200", 33, plain), line("300", 34, negative)},
         99,
         {{31, 131, 32}, {32, 200, 1}, {64, 232, 33}, {65, 300, -1}, {98, 333, -34}},
         {}},
        {"40 negative ordinates",
         {uv, "##DELTAX= 1", "##NPOINTS= 41", xy},
         {line("300", 40, negative), "400 7"},
         41,
         {{0, 300, -1}, {39, 339, -40}, {40, 400, 7}},
         {}},
        {"40 ordinates with the decimal comma",
         {uv, "##DELTAX= 1", "##MINY= 1,5", "##NPOINTS= 41", xy},
         {line("300", 40, comma), "400 7,5"},
         41,
         {{0, 300, 1.5f}, {39, 339, 40.5f}, {40, 400, 7.5f}},
         {}},
        {"plain ordinates past NPOINTS",
         {uv, "##DELTAX= 1", "##NPOINTS= 3", xy},
         {"10 1 2", "12 3 4 5"},
         3,
         {{0, 10, 1}, {2, 12, 3}},
         past(2, 3)},
        {"a long line past NPOINTS",
         {uv, "##DELTAX= 1", "##NPOINTS= 10", xy},
         {line("300", 40, plain)},
         10,
         {{0, 300, 1}, {9, 309, 10}},
         past(30, 10)},
        {"compressed ordinates past NPOINTS, a repeat among them",
         {uv, "##DELTAX= 1", "##NPOINTS= 2", xy},
         {"100 A1JU"},
         2,
         {{0, 100, 11}, {1, 101, 12}},
         past(2, 2)},
        {"a repeat of a thousand million past NPOINTS",
         {uv, "##DELTAX= 1", "##NPOINTS= 2", xy},
         {"100 A1%s99999999"},
         2,
         {{0, 100, 11}, {1, 101, 11}},
         past(999999998, 2)},
        {"the Y check after the last point",
         {uv, "##DELTAX= 1", "##NPOINTS= 3", xy},
         {"100 A1JJ", "102 A3"},
         3,
         {{0, 100, 11}, {2, 102, 13}},
         {}},
        {"pairs past NPOINTS",
         {uv, "##NPOINTS= 2", "##XYDATA= (XY..XY)"},
         {"400, 1", "410, 2", "420, 3; 430, 4"},
         2,
         {{0, 400, 1}, {1, 410, 2}},
         past(2, 2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        SpectrumRecord r = OldRecord();
        ASSERT_EQ(ReadDataJCAMP(WriteJcamp(c.header, c.table), r), 0) << StatusText().toStdString();
        EXPECT_FALSE(ErrorBoxShown());
        ASSERT_EQ(r.PointCount, c.count);
        ASSERT_EQ(r.Points.size(), static_cast<size_t>(c.count));
        for (const auto& [i, x, y] : c.points) {
            EXPECT_FLOAT_EQ(r.Points[i].X, x) << i;
            EXPECT_FLOAT_EQ(r.Points[i].Y, y) << i;
        }
        EXPECT_EQ(StatusText(), c.status);
    }
}

// In the plain table forms a sign after a digit starts the next value, so negative values in fixed
// columns may touch; a sign after an exponent letter belongs to its number.
TEST_F(JcampReaderTest, TouchingSignedValuesAreNumbers) {
    const struct {
        const char* what;
        QStringList table;
        std::vector<float> y;
    } cases[] = {
        {"fixed columns",
         {"200 125075-122650-120301  99870", "204-118000+5 7"},
         {125075, -122650, -120301, 99870, -118000, 5, 7}},
        {"packed", {"200+10-2+3", "203 +4+5-6-7"}, {10, -2, 3, 4, 5, -6, -7}},
        {"exponents", {"200 1.5E-3-2.0E+1 4e+02-1"}, {0.0015f, -20, 400, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int n = static_cast<int>(c.y.size());
        const QString path = WriteJcamp({"##DATA TYPE= UV/VISIBLE SPECTRUM", "##DELTAX= 1",
                                         "##NPOINTS= " + QString::number(n), "##XYDATA= (X++(Y..Y))"},
                                        c.table);
        SpectrumRecord r;
        ASSERT_EQ(ReadDataJCAMP(path, r), 0);
        ASSERT_EQ(r.PointCount, n);
        for (int i : {0, n / 2, n - 1}) {
            EXPECT_FLOAT_EQ(r.Points[i].X, 200.0f + i) << i;
            EXPECT_FLOAT_EQ(r.Points[i].Y, c.y[i]) << i;
        }
    }
}

// Data types are compared as labels are: blanks, "-", "/" and "_" do not count.
TEST_F(JcampReaderTest, UsualSpellingsOfTheDataType) {
    const struct {
        const char* type;
        int16_t kind;
    } cases[] = {
        {"UV-VISIBLE SPECTRUM", kKindAbsorption},
        {"UV/VISIBLE SPECTRUM", kKindAbsorption},
        {"UV_VIS SPECTRUM", kKindAbsorption},
        {"ULTRAVIOLET-VISIBLE SPECTRUM", kKindAbsorption},
        {"uv spectrum", kKindAbsorption},
        {"IR SPECTRUM", kKindInfrared},
        {"FT-IR SPECTRUM", kKindInfrared},
        {"INFRARED SPECTRUM", kKindInfrared},
        {"NEAR INFRARED SPECTRUM", kKindInfrared},
        {"NIR SPECTRUM", kKindInfrared},
        {"FLUORESCENCE SPECTRUM", kKindFluorescence},
        {"Fluorescence Emission Spectrum", kKindFluorescence},
        {"UNKNOWN SPECTRUM", 0},  // the writer's name for a spectrum of no kind
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        const QString path = WriteJcamp(
            {QString("##DATA TYPE= ") + c.type, "##DELTAX= 1", "##NPOINTS= 3", "##XYDATA= (X++(Y..Y))"},
            {"400 5 6 7"});
        SpectrumRecord r;
        ASSERT_EQ(ReadDataJCAMP(path, r), 0);
        EXPECT_EQ(r.DataKind, c.kind);
        EXPECT_FLOAT_EQ(r.Points[2].Y, 7);
        EXPECT_EQ(YAxisMode, 0);
        // A fluorescence intensity also carries its value per wavenumber in z.
        EXPECT_FLOAT_EQ(r.Points[2].Z, c.kind == kKindFluorescence ? 402.0f * 402.0f * 7 * 1e-7f : 7.0f);
    }
    // The writer's fluorescence file in cm-1 holds intensities per wavenumber: read back per nm.
    const QString path =
        WriteJcamp({"##DATA TYPE= FLUORESCENCE SPECTRUM", "##XUNITS= 1/CM", "##YUNITS= INTENCITY",
                    "##DELTAX= 5000", "##NPOINTS= 2", "##XYDATA= (X++(Y..Y))"},
                   {"20000 4 9"});
    SpectrumRecord r;
    ASSERT_EQ(ReadDataJCAMP(path, r), 0);
    ASSERT_EQ(r.PointCount, 2);
    EXPECT_FLOAT_EQ(r.Points[0].X, 400);  // 25000 cm-1
    EXPECT_FLOAT_EQ(r.Points[0].Z, 9);
    EXPECT_FLOAT_EQ(r.Points[0].Y, 9 / (400.0f * 400.0f * 1e-7f));
    EXPECT_FLOAT_EQ(r.Points[1].Y, 4 / (500.0f * 500.0f * 1e-7f));
    EXPECT_EQ(FileSpectrumKind, 2);
    EXPECT_EQ(YAxisMode, 0);
    EXPECT_EQ(XAxisMode, 1);
}

TEST_F(JcampReaderTest, RealAffnFileReads) {
    LQ_SKIP_WITHOUT_TESTDATA();
    const QString path = RealJcampFile("LABCALC.DX");
    SpectrumRecord r;
    ASSERT_EQ(ReadDataJCAMP(path, r), 0);
    ASSERT_EQ(r.PointCount, 3435);
    EXPECT_EQ(r.Comment, "2,2'-BIPYRIDINE");
    // The file runs from 249.741 to 3699.742 cm-1 and has no DELTAX: the step comes from FIRSTX,
    // LASTX and NPOINTS. In nm the first point of the file is last.
    EXPECT_NEAR(1e7 / r.Points.back().X, 249.741, 0.01);
    EXPECT_NEAR(1e7 / r.Points.front().X, 3699.742, 0.05);
    EXPECT_NEAR(1e7 / r.Points[3435 - 2].X, 249.741 + (3699.742 - 249.741) / 3434, 0.01);
    // Its printed abscissae (six digits: hundredths of a wavenumber above 1000) drift off that grid
    // by up to 0.04 cm-1 toward its end; the points lie on the grid, the last at LASTX.
    for (int i : {0, 1, 1717, 3000, 3434})
        EXPECT_NEAR(1e7 / r.Points[3434 - i].X, 249.741 + (3699.742 - 249.741) * i / 3434, 1e-3) << i;
    // A fraction: y[0] 0.971056 is an absorbance of 0.01276.
    EXPECT_NEAR(r.Points.back().Y, -std::log10(0.971056), 1e-5);
    for (int i = 1; i < r.PointCount; ++i) ASSERT_LT(r.Points[i - 1].X, r.Points[i].X) << i;
    EXPECT_EQ(r.WavenumberSource, 1);
    EXPECT_EQ(FileSpectrumKind, 4);
    EXPECT_EQ(YAxisMode, 1);
    EXPECT_EQ(XAxisMode, 1);
}

TEST_F(JcampReaderTest, RealLinkFileGivesItsFirstBlock) {
    LQ_SKIP_WITHOUT_TESTDATA();
    const QString path = RealJcampFile("blckpac1.jdx");
    SpectrumRecord r;
    ASSERT_EQ(ReadDataJCAMP(path, r), 0);
    ASSERT_EQ(r.PointCount, 176);
    EXPECT_EQ(r.Comment, "AQUATION OF TRANS-[CO(EN)2CL2]+ (T1)");
    EXPECT_EQ(r.DateText, "96/11/04 18:07:10.00");
    EXPECT_FLOAT_EQ(r.Points.front().X, 350.0f);
    EXPECT_FLOAT_EQ(r.Points.back().X, 700.0f);
    EXPECT_NEAR(r.Points.back().Y, -51473 * 1.1920928955078e-7, 1e-7);
    EXPECT_NEAR(r.Points.back().Y, -0.00614, 1e-5);
    EXPECT_EQ(YAxisMode, 0);
}

// A LINK file holds its blocks one after the other, each from its TITLE to its END; each block's
// DATA TYPE says what it holds. The spectrum shown is the first block of a spectrum with a table,
// read on its own: nothing of a block passed over (its units, factors, count, date) carries into
// it. A file without such a block is refused.
TEST_F(JcampReaderTest, LinkFilesShowTheirSpectrumBlock) {
    const QByteArray link = "##TITLE= Sample 7\r\n##JCAMP-DX= 4.24\r\n##DATA TYPE= LINK\r\n##BLOCKS= 2\r\n";
    // The spectrum as a UV-visible workstation writes it: pairs "x y", blanks around the label.
    const QByteArray spectrum =
        "##TITLE= Sample 7 spectrum\r\n##JCAMP-DX= 4.24\r\n##DATA TYPE= UV-VISIBLE SPECTRUM\r\n"
        "##BLOCK_ID= 1\r\n##DATE= 2024-05-06\r\n##XUNITS= NANOMETERS\r\n##YUNITS= ABSORBANCE\r\n"
        "##FIRSTX= 190\r\n##LASTX= 192\r\n##NPOINTS= 3\r\n## XYDATA = (XY..XY)\r\n"
        "190 -0.729730606079\r\n191 0.5\r\n192 0.25\r\n##END=\r\n";
    // Its variance, with units, factors and a count of its own.
    const QByteArray variance =
        "##TITLE= Sample 7 variance\r\n##JCAMP-DX= 4.24\r\n##DATA TYPE= VARIANCE\r\n##BLOCK_ID= 2\r\n"
        "##DATE= 1999-01-01\r\n##XUNITS= 1/CM\r\n##YUNITS= TRANSMITTANCE\r\n##XFACTOR= 2\r\n"
        "##YFACTOR= 10\r\n##NPOINTS= 4\r\n## XYDATA = (XY..XY)\r\n190 0.001\r\n191 0.002\r\n192 0.003\r\n"
        "193 0.004\r\n##END=\r\n";
    // A spectrum block without its own units or factors, and one that holds no table.
    const QByteArray plain =
        "##TITLE= bare spectrum\r\n##DATA TYPE= UV/VIS SPECTRUM\r\n##XYDATA= (XY..XY)\r\n"
        "190 -0.729730606079\r\n191 0.5\r\n192 0.25\r\n##END=\r\n";
    const QByteArray peaks =
        "##TITLE= peaks\r\n##DATA TYPE= UV/VIS SPECTRUM\r\n##XUNITS= 1/CM\r\n##PEAK TABLE= (XY..XY)\r\n"
        "191 0.5\r\n##END=\r\n";
    const struct {
        const char* what;
        QByteArray bytes;
        const char* comment;
        const char* date;
    } cases[] = {
        {"spectrum, then variance", link + spectrum + variance + "##END=\r\n", "SAMPLE 7 SPECTRUM", "2024-05-06"},
        {"variance, then spectrum", link + variance + spectrum + "##END=\r\n", "SAMPLE 7 SPECTRUM", "2024-05-06"},
        {"variance, then a spectrum of no units", link + variance + plain + "##END=\r\n", "BARE SPECTRUM", ""},
        {"a spectrum of peaks only, then the spectrum", link + peaks + plain, "BARE SPECTRUM", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        SpectrumRecord r = OldRecord();
        ASSERT_EQ(ReadDataJCAMP(Write(c.bytes), r), 0);
        EXPECT_FALSE(ErrorBoxShown());
        ASSERT_EQ(r.PointCount, 3);
        for (const auto& [i, x, y] : {std::tuple{0, 190.0f, -0.729730606079f}, {1, 191.0f, 0.5f}, {2, 192.0f, 0.25f}}) {
            EXPECT_FLOAT_EQ(r.Points[i].X, x) << i;
            EXPECT_FLOAT_EQ(r.Points[i].Y, y) << i;
        }
        EXPECT_EQ(r.Comment, c.comment);
        EXPECT_EQ(r.DateText, c.date);
        EXPECT_EQ(r.DataKind, kKindAbsorption);
        EXPECT_EQ(r.WavenumberSource, 0);
        EXPECT_EQ(FileXUnit, 0);
        EXPECT_EQ(FileSpectrumKind, 1);
        EXPECT_EQ(XAxisMode, 0);
        EXPECT_EQ(YAxisMode, 0);
    }
    // Blocks of nothing but variances and peaks: no spectrum to show.
    SetUp();
    SpectrumRecord r = OldRecord();
    EXPECT_EQ(ReadDataJCAMP(Write(link + variance + peaks + "##END=\r\n"), r), -1);
    EXPECT_EQ(StatusText(), kWrongFile);
    EXPECT_FALSE(ErrorBoxShown());
    EXPECT_EQ(r.Comment, "old comment");
}

// PE1800.DX holds transmittance as a fraction and pacdec1.jdx the same data in percent, both under
// YUNITS TRANSMITTANCE. With their packed tables written out as plain numbers, both read to the
// same absorbances.
TEST_F(JcampReaderTest, RealTransmittanceAsFractionAndAsPercentAgree) {
    LQ_SKIP_WITHOUT_TESTDATA();
    const QString fractionPath = RealJcampFile("PE1800.DX");
    const QString percentPath = RealJcampFile("pacdec1.jdx");
    auto unpacked = [&](const QString& path, const QString& name) {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        QByteArray out;
        bool table = false;
        for (QByteArray line : f.readAll().split('\n')) {
            if (table && !line.startsWith("##")) {
                line.replace("+", " ");
                line.replace("-", " -");
            }
            if (line.startsWith("##XYDATA")) table = true;
            out += line + "\n";
        }
        return Write(out, name);
    };
    SpectrumRecord fraction, percent, packedFraction, packedPercent;
    ASSERT_EQ(ReadDataJCAMP(unpacked(fractionPath, "fraction.dx"), fraction), 0);
    ASSERT_EQ(ReadDataJCAMP(unpacked(percentPath, "percent.dx"), percent), 0);
    // Their packed tables (a sign after a digit starts a value) read as the unpacked ones.
    ASSERT_EQ(ReadDataJCAMP(fractionPath, packedFraction), 0);
    ASSERT_EQ(ReadDataJCAMP(percentPath, packedPercent), 0);
    ASSERT_EQ(packedFraction.PointCount, 3301);
    ASSERT_EQ(packedPercent.PointCount, 3301);
    for (int i : {0, 1650, 3300}) {
        EXPECT_EQ(packedFraction.Points[i].X, fraction.Points[i].X) << i;
        EXPECT_EQ(packedFraction.Points[i].Y, fraction.Points[i].Y) << i;
        EXPECT_EQ(packedPercent.Points[i].Y, percent.Points[i].Y) << i;
    }
    ASSERT_EQ(fraction.PointCount, 3301);
    ASSERT_EQ(percent.PointCount, 3301);
    // 4000 cm-1 is 2500 nm, the first point after the reversal; its transmittance is 1.0160.
    EXPECT_FLOAT_EQ(fraction.Points.front().X, 2500.0f);
    EXPECT_NEAR(fraction.Points.front().Y, -std::log10(1.0160), 1e-5);
    for (int i = 0; i < 3301; ++i) {
        ASSERT_FLOAT_EQ(fraction.Points[i].X, percent.Points[i].X) << i;
        ASSERT_NEAR(fraction.Points[i].Y, percent.Points[i].Y, 1e-5) << i;
    }
}
