/*
 * Exercises ReadDataAsciiMulti, the reader of plain-text spectrum tables. Each test writes byte
 * strings to numbered files in a temporary folder and checks the global results the reader leaves
 * behind: MultiReadCount, the MultiReadSpectra records, FileXUnit and FileSpectrumKind, and the
 * status text, beep count and message boxes that the test support records. A test first sets
 * FileXUnit and FileSpectrumKind as inputs, calls the reader once per case, and compares point
 * lists, comments and parameter values with hand-traced expectations. Loops over cases call SetUp
 * again before each read, so no case sees the previous case's spectra, while file names keep
 * counting upward.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QLabel>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cmath>
#include <vector>

#include "core/state.h"
#include "formats/ascii_reader.h"
#include "formats/reader_contract.h"
#include "formats/state.h"
#include "platform/forms/beep.h"
#include "reader_test_support.h"
#include "test_support.h"

using namespace lq;

namespace {

// (x in nm, y) of each point of a spectrum.
using Points = std::vector<std::pair<float, float>>;

// Fixture that adds file writing and result checks to ReaderTest; its SetUp restores the reader's
// global inputs and outputs, so tests that loop over cases call it once per case.
class AsciiReaderTest : public lqtest::ReaderTest {
protected:
    // Puts FileXUnit at 0, the nanometre unit (the tests set 1 to read x as wavenumbers), and
    // FileSpectrumKind at 1, and empties the collected spectra; files_ and dir_ are left alone, so
    // a repeated SetUp never reuses a file name.
    void SetUp() override {
        ReaderTest::SetUp();
        FileXUnit = 0;
        FileSpectrumKind = 1;
        MultiReadSpectra.clear();
        MultiReadCount = 0;
    }

    // Writes the bytes as they are, with no text-mode line translation, to table1.txt, table2.txt
    // and so on, and returns the path; a failed open only records a non-fatal failure, and the
    // test goes on to read the path.
    QString Write(const QByteArray& bytes) {
        const QString path = dir_.filePath(QString("table%1.txt").arg(++files_));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }

    // Uses at(), so asking for an entry the reader did not produce throws instead of reading past
    // the vector.
    const SpectrumRecord& Entry(int i) const { return MultiReadSpectra.at(static_cast<size_t>(i)); }

    // The entries hold these spectra: (x in nm, y) of every point, in rising x.
    static void ExpectSpectra(const std::vector<Points>& spectra) {
        // Both the count and the vector size are checked because the reader keeps them separately;
        // an ASSERT here leaves only this helper, and the calling test carries on with its next
        // expectation.
        ASSERT_EQ(MultiReadCount, static_cast<int32_t>(spectra.size()));
        ASSERT_EQ(MultiReadSpectra.size(), spectra.size());
        for (size_t e = 0; e < spectra.size(); ++e) {
            SCOPED_TRACE(testing::Message() << "spectrum " << e);
            const SpectrumRecord& s = MultiReadSpectra[e];
            const Points& want = spectra[e];
            ASSERT_EQ(s.PointCount, static_cast<int32_t>(want.size()));
            ASSERT_EQ(s.Points.size(), want.size());
            for (size_t i = 0; i < want.size(); ++i) {
                EXPECT_FLOAT_EQ(s.Points[i].X, want[i].first) << i;
                EXPECT_FLOAT_EQ(s.Points[i].Y, want[i].second) << i;
            }
        }
    }

    // Removed together with its files when the fixture is destroyed after each test.
    QTemporaryDir dir_;
    // Running number of files written by this fixture object; never reset, so each Write in a test
    // gets a fresh name.
    int files_ = 0;
};

// Two data rows, a "0.0,  0.0" row that closes them without becoming a point, then a comment line
// followed by two further text lines.
const QByteArray kOwnFile = "400, 0.5\r\n410, 0.6\r\n0.0,  0.0\r\nmy sample\r\nnm\r\nABSORPTION\r\n";

}  // namespace

// Pins every field the reader fills for one spectrum: the all-zero row adds no point, Z starts
// equal to Y, the range spans the first and last x, ScanMode is -1, both factors are 1, the
// spectrum is loaded and shown, and the first cursor goes to the left end of the x axis.
TEST_F(AsciiReaderTest, OwnSingleSpectrumFile) {
    const QString path = Write(kOwnFile);
    ASSERT_EQ(ReadDataAsciiMulti(path), 0);
    ASSERT_EQ(MultiReadCount, 1);
    ASSERT_EQ(MultiReadSpectra.size(), 1u);
    const SpectrumRecord& s = Entry(0);
    ASSERT_EQ(s.PointCount, 2);
    ASSERT_EQ(s.Points.size(), 2u);
    EXPECT_FLOAT_EQ(s.Points[0].X, 400);
    EXPECT_FLOAT_EQ(s.Points[0].Y, 0.5f);
    EXPECT_FLOAT_EQ(s.Points[0].Z, 0.5f);
    EXPECT_FLOAT_EQ(s.Points[1].X, 410);
    EXPECT_FLOAT_EQ(s.Points[1].Y, 0.6f);
    EXPECT_EQ(s.Comment, "my sample");
    EXPECT_EQ(s.DateText, "");
    EXPECT_EQ(s.DataKind, 0);
    EXPECT_FLOAT_EQ(s.RangeLow, 400);
    EXPECT_FLOAT_EQ(s.RangeHigh, 410);
    EXPECT_EQ(s.FilePath, path);
    EXPECT_EQ(s.ScanMode, -1);
    EXPECT_FLOAT_EQ(s.Magnification, 1);
    EXPECT_FLOAT_EQ(s.RefFactor, 1);
    EXPECT_EQ(s.Loaded, 1);
    EXPECT_EQ(s.Shown, 1);
    EXPECT_EQ(s.WavenumberSource, 0);
    EXPECT_FLOAT_EQ(Cursor1X, XAxisLeftNm);
}

// With FileXUnit 1 each x becomes 1e7 / x nm: 400 cm-1 gives 25000 nm and 410 gives about 24390
// nm, so the converted rows fall and are reversed, putting 410's point, with its y of 0.6, first.
TEST_F(AsciiReaderTest, WavenumberRowsAreReversed) {
    FileXUnit = 1;
    ASSERT_EQ(ReadDataAsciiMulti(Write(kOwnFile)), 0);
    const SpectrumRecord& s = Entry(0);
    ASSERT_EQ(s.PointCount, 2);
    EXPECT_FLOAT_EQ(s.Points[0].X, static_cast<float>(1e7 / 410));
    EXPECT_FLOAT_EQ(s.Points[0].Y, 0.6f);
    EXPECT_FLOAT_EQ(s.Points[1].X, static_cast<float>(1e7 / 400));
    EXPECT_FLOAT_EQ(s.RangeLow, static_cast<float>(1e7 / 410));
    EXPECT_EQ(s.WavenumberSource, 1);
}

// The third string has no final line end, and the fourth has blank and space-only lines between
// and after its rows; all four must give the same two points.
TEST_F(AsciiReaderTest, SeparatorsInAnyMix) {
    for (const char* rows : {"400\t0.5\r\n410\t0.6\r\n", "400   0.5\r\n410 ,, 0.6\r\n", " 400,0.5 \n410 \t, 0.6",
                             "400, 0.5\r\n\r\n   \r\n410, 0.6\r\n\r\n"}) {
        // Resets the globals so each string starts from an empty result.
        SetUp();
        ASSERT_EQ(ReadDataAsciiMulti(Write(rows)), 0) << rows;
        ASSERT_EQ(MultiReadCount, 1) << rows;
        // No blank line, also not the one after the last line end, adds a (0, 0) point.
        ASSERT_EQ(Entry(0).PointCount, 2) << rows;
        EXPECT_FLOAT_EQ(Entry(0).Points[1].Y, 0.6f) << rows;
        EXPECT_FLOAT_EQ(Entry(0).RangeLow, 400) << rows;
    }
}

// Instrument exports of European software separate the fields with ";" and keep "." as their
// decimal point.
TEST_F(AsciiReaderTest, SemicolonsSeparateFields) {
    // One entry per file: the unit to read x in, the bytes, the expected number of spectra, their
    // y values in rising nm, and the first and last x after conversion.
    const struct {
        const char* what;
        int16_t xUnit;
        QByteArray file;
        int spectra;
        std::vector<std::vector<float>> y;  // of each spectrum, in the order of rising nm
        float xLow, xHigh;
    } cases[] = {
        {"wavenumber export", 1, "12794.06419;0.55178\r\n12790.20000;0.55200\r\n12786.34000;0.56001\r\n", 1,
         {{0.55178f, 0.552f, 0.56001f}}, static_cast<float>(1e7 / 12794.06419), static_cast<float>(1e7 / 12786.34)},
        {"blanks and a closing semicolon", 0, "400 ; 0.5;\r\n410;;0.6 ;\r\n", 1, {{0.5f, 0.6f}}, 400, 410},
        {"three columns", 0, "400;1;2;3\r\n410;4;5;6\r\n", 3, {{1, 4}, {2, 5}, {3, 6}}, 400, 410},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        // Set before the read because the unit is an input that decides the 1e7 / x conversion;
        // WavenumberSource then echoes it.
        FileXUnit = c.xUnit;
        ASSERT_EQ(ReadDataAsciiMulti(Write(c.file)), 0);
        ASSERT_EQ(MultiReadCount, c.spectra);
        for (int e = 0; e < c.spectra; ++e) {
            const SpectrumRecord& s = Entry(e);
            const auto& y = c.y[static_cast<size_t>(e)];
            ASSERT_EQ(s.PointCount, static_cast<int32_t>(y.size()));
            for (size_t i = 0; i < y.size(); ++i) EXPECT_FLOAT_EQ(s.Points[i].Y, y[i]) << e << " " << i;
            EXPECT_FLOAT_EQ(s.Points.front().X, c.xLow);
            EXPECT_FLOAT_EQ(s.Points.back().X, c.xHigh);
            EXPECT_EQ(s.WavenumberSource, c.xUnit);
        }
    }
}

// Software in a European locale writes "," as its decimal sign and ";" or TAB between the fields.
// Whether a "," is a decimal sign is decided once, from the first row of numbers: in a row whose
// fields are apart by ";" or TAB a "," between digits is one, in any other row "," separates.
TEST_F(AsciiReaderTest, DecimalCommaTables) {
    // Each case gives the file and the exact spectra expected; xUnitAfter is what FileXUnit must
    // hold after the read, 1 where a header line names wavenumbers.
    const struct {
        const char* what;
        QByteArray file;
        std::vector<Points> spectra;
        int16_t xUnitAfter = 0;
    } cases[] = {
        {"spectrophotometer CSV in a Spanish locale",
         "TITLE;\r\nDATA TYPE;\r\nORIGIN;JASCO\r\nOWNER;\r\nDATE;21/05/12\r\nTIME;10:31:15\r\n"
         "SPECTROMETER/DATA SYSTEM;JASCO Corp., V-650, Rev. 1.00\r\nLOCALE;3082\r\nRESOLUTION;\r\nDELTAX;-1\r\n"
         "XUNITS;NANOMETERS\r\nYUNITS;ABSORBANCE\r\nFIRSTX;320,0000\r\nLASTX;318,0000\r\nNPOINTS;3\r\n"
         "FIRSTY;0,411157\r\nMAXY;0,430512\r\nMINY;0,411157\r\nXYDATA\r\n"
         "320,0000;0,411157\r\n319,0000;0,420001\r\n318,0000;0,430512\r\n\r\n##### Extended Information\r\n",
         {{{318, 0.430512f}, {319, 0.420001f}, {320, 0.411157f}}}},
        {"CD spectrometer CSV: x;CD;HT",
         "TITLE;cd\r\nXUNITS;NANOMETERS\r\nYUNITS;CD [mdeg]\r\nY2UNITS;HT [V]\r\nXYDATA\r\n"
         "250,0;-1,234;345,6\r\n249,5;-1,5;346\r\n249,0;0,25;346,75\r\n",
         {{{249, 0.25f}, {249.5f, -1.5f}, {250, -1.234f}}, {{249, 346.75f}, {249.5f, 346}, {250, 345.6f}}}},
        {"TAB export with a quoted title line",
         "\"sa281-02-280K - RawData\"\r\nWavelength nm.\tAbs.\r\n190,0\t0,123\r\n190,5\t0,125\r\n191,0\t1,5E-2\r\n",
         {{{190, 0.123f}, {190.5f, 0.125f}, {191, 0.015f}}}},
        {"spectrometer text export in Spanish",
         "SpectraSuite Data File\r\n++++++++++++++++++++++++++++++++++++\r\n"
         "Fecha: vie mar 15 11:22:33 CET 2013\r\nUsuario: lab\r\nEspectr\xF3metros: USB2G12345\r\n"
         "Tiempo de integraci\xF3n (usec): 100000 (USB2G12345)\r\n"
         "N\xFAmero de p\xEDxeles en el espectro procesado: 3\r\n>>>>>Begin Processed Spectral Data<<<<<\r\n"
         "339,232\t-10,48\r\n339,613\t-9,5\r\n339,994\t12,25\r\n>>>>>End Processed Spectral Data<<<<<\r\n",
         {{{339.232f, -10.48f}, {339.613f, -9.5f}, {339.994f, 12.25f}}}},
        {"a header line split at its semicolon",
         "XLABEL;WAVENUMBER\r\nYLABEL;ABS\r\n25000;0,5\r\n20000;0,25\r\n",
         {{{400, 0.5f}, {500, 0.25f}}},
         1},
        {"semicolons, commas and TABs mixed", "400;1,2\t3\r\n410\t4;5,6\r\n",
         {{{400, 1.2f}, {410, 4}}, {{400, 3}, {410, 5.6f}}}},
        {"a later row without a semicolon reads as the first", "400;0,5\r\n410 0,6\r\n420,0;0,7\r\n",
         {{{400, 0.5f}, {410, 0.6f}, {420, 0.7f}}}},
        {"a ','-separated table keeps its commas as separators", "400,1,2\r\n410\t3,4\r\n420;5;6\r\n",
         {{{400, 1}, {410, 3}, {420, 5}}, {{400, 2}, {410, 4}, {420, 6}}}},
    };
    // Traced cases: "400;1,2\t3" is a ';' row, so "1,2" reads as 1.2 and the TAB gives a third
    // field, 3. In "400,1,2" the first row has neither ';' nor TAB, so every ',' separates, and
    // even the later "410\t3,4" splits into 410, 3 and 4. "XLABEL;WAVENUMBER" switches FileXUnit
    // to 1, turning 25000 and 20000 cm-1 into 400 and 500 nm.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        ASSERT_EQ(ReadDataAsciiMulti(Write(c.file)), 0);
        ExpectSpectra(c.spectra);
        // Checked after the read because header lines can change the unit, not only the fixture.
        EXPECT_EQ(FileXUnit, c.xUnitAfter);
    }
}

// The parameter lines after the rows split as the rows do.
TEST_F(AsciiReaderTest, ParameterLinesOfADecimalCommaTable) {
    // The first row uses ';', so the ',' in the parameter values is a decimal sign: "2,5;1" gives
    // 2.5 and 1, and "36892,5" gives a half day, 12:00.
    const QByteArray file =
        "400;1;2\r\n410;3;4\r\n0;0;0\r\nfirst\r\nsecond\r\n##SLITIN=2,5;1\r\n##SLITOUT=0,5\t1,25\r\n"
        "##RESP=fast;slow\r\n##DATE=36892,5;36892\r\n";
    ASSERT_EQ(ReadDataAsciiMulti(Write(file)), 0);
    ASSERT_EQ(MultiReadCount, 2);
    EXPECT_EQ(Entry(1).Comment, "second");
    EXPECT_FLOAT_EQ(Entry(0).SlitIn, 2.5f);
    EXPECT_FLOAT_EQ(Entry(1).SlitIn, 1);
    EXPECT_FLOAT_EQ(Entry(0).SlitOut, 0.5f);
    EXPECT_FLOAT_EQ(Entry(1).SlitOut, 1.25f);
    EXPECT_EQ(Entry(0).Response, "FAST");
    EXPECT_EQ(Entry(1).Response, "SLOW");
    // Dates are day counts: 36892.5 days after 1899/Dec/30 is noon on 2001/Jan/01.
    EXPECT_EQ(Entry(0).DateText, "2001/Jan/01 12:00:00");
    EXPECT_EQ(Entry(1).DateText, "2001/Jan/01 00:00:00");
}

// Every line before the first row of two numbers or more is a header line; where a writer marks
// the start of its rows, they start after its mark, whatever lines of numbers stand before it.
TEST_F(AsciiReaderTest, LinesBeforeTheRows) {
    // The three points every marked export below must yield, in the order of its rows.
    const Points three = {{339.232f, -10.48f}, {339.613f, -9.5f}, {339.994f, 12.25f}};
    const QByteArray rows = "339.232\t-10.48\r\n339.613\t-9.5\r\n339.994\t12.25\r\n";
    const struct {
        const char* what;
        QByteArray file;
        std::vector<Points> spectra;
        const char* comment = "";
        int16_t xUnitAfter = 0;
    } cases[] = {
        {"spectrometer export with a line of '+'",
         "SpectraSuite Data File\r\n++++++++++++++++++++++++++++++++++++\r\n"
         "Date: Fri Mar 15 11:22:33 CET 2013\r\nUser: lab\r\nDark Spectrum Present: Yes\r\n"
         "Number of Sampled Component Spectra: 1\r\nIntegration Time (usec): 100000 (USB2G12345)\r\n"
         "Number of Pixels in Processed Spectrum: 3\r\n>>>>>Begin Processed Spectral Data<<<<<\r\n" +
             rows + ">>>>>End Processed Spectral Data<<<<<\r\n",
         {three}},
        {"spectrometer export of the later software",
         "Data from FLMS12345__0__11-22-33-444.txt Node\r\n\r\nDate: Fri Mar 15 11:22:33 CET 2013\r\n"
         "Spectrometer: FLMS12345\r\nTrigger mode: 0\r\nIntegration Time (sec): 1.000000E-1\r\n"
         "Scans to average: 1\r\nBoxcar width: 0\r\nXAxis mode: Wavelengths\r\nNumber of Pixels in Spectrum: 3\r\n"
         ">>>>>Begin Spectral Data<<<<<\r\n" +
             rows + ">>>>>End Spectral Data<<<<<\r\n",
         {three}},
        {"instrument ASCII whose rows follow #DATA",
         "PE UV       SUBTECH     SPECTRUM    ASCII       PEDS        4.00        -1\r\n"
         "  -1\r\n7SOLVO.ASC\r\n12/03/09\r\n14:22:05.00\r\n12/03/09\r\n14:22:05.00\r\nAnalyst\r\nLambda 35\r\n"
         "#HDR\r\n-1\r\n#GR\r\nnm\r\nA\r\n1.0\r\n0.0\r\n2.00 2.00\r\n192.000000\r\n-1.000000\r\n3\r\n#DATA\r\n"
         "192.000000\t0.7\r\n191.000000\t0.6\r\n190.000000\t0.5\r\n",
         {{{190, 0.5f}, {191, 0.6f}, {192, 0.7f}}}},
        {"comment lines of '#' and a quoted title",
         "# written by a lab script\r\n\"sample 4\"\r\n# nm  abs\r\n400 1\r\n410 2\r\n0 0\r\nthe comment\r\n",
         {{{400, 1}, {410, 2}}},
         "the comment"},
        {"keywords before the mark still count",
         "XLABEL WAVENUMBER\r\n\"export\"\r\n1 2 3\r\nXYDATA\r\n25000 0.5\r\n20000 0.25\r\n",
         {{{400, 0.5f}, {500, 0.25f}}},
         "",
         1},
        {"a mark after the rows' end line restarts them",
         "++++\r\n5 6\r\n0 0\r\nnot the comment\r\n#DATA\r\n400 1\r\n410 2\r\n0 0\r\nthe comment\r\n",
         {{{400, 1}, {410, 2}}},
         "the comment"},
        // A table whose first line after its header lines is a row reads as it always did.
        {"a table that starts with its rows keeps them", "5 6\r\n0 0\r\ncomment\r\n#DATA\r\n400 1\r\n",
         {{{5, 6}}},
         "comment"},
        {"a first row whose ordinate is no number", "nm abs\r\n400 x\r\n410 1\r\n",
         {{{400, 0}, {410, 1}}}},
        {"only the first mark counts",
         "#DATA\r\n400 1\r\n410 2\r\n0 0\r\nXYDATA\r\n##SLITIN= 2\r\n",
         {{{400, 1}, {410, 2}}},
         "XYDATA"},
    };
    // Traced cases: in "a mark after the rows' end line restarts them", "5 6" and its "0 0" are
    // dropped once #DATA follows, and the comment is the line after the second "0 0". In "a table
    // that starts with its rows keeps them" the first line is already a row, so the later #DATA is
    // only a line and "5 6" is the sole point. In "only the first mark counts", XYDATA stands
    // where the comment goes and is taken as the comment.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        ASSERT_EQ(ReadDataAsciiMulti(Write(c.file)), 0);
        ExpectSpectra(c.spectra);
        // Only the first spectrum's comment is compared; cases that name none expect it empty.
        EXPECT_EQ(Entry(0).Comment, c.comment);
        EXPECT_EQ(FileXUnit, c.xUnitAfter);
    }
}

// Tables of x,y column pairs: each pair is one spectrum with its own x, found by a title line
// that repeats the first column's title or by x columns equal to the first on every row. A pair
// whose cells end early ends there; an x column is never a spectrum.
TEST_F(AsciiReaderTest, ColumnPairs) {
    // Each case is a file and the spectra expected from it, as x and y for every point.
    const struct {
        const char* what;
        QByteArray file;
        std::vector<Points> spectra;
    } cases[] = {
        {"fluorescence CSV: sample names, titles, one pair ending early",
         "Sample A,,Sample B,,Sample C,,Sample D,\r\n"
         "Wavelength (nm),Abs,Wavelength (nm),Abs,Wavelength (nm),Abs,Wavelength (nm),Abs\r\n"
         "450,1.730437279,450,6.827,450,0.5,450,0.25\r\n"
         "451,1.7,451,6.8,451,0.51,451,0.26\r\n"
         "452,1.6,452,6.7,,,452,0.27\r\n"
         "453,1.5,453,6.6,,,453,0.28\r\n",
         {{{450, 1.730437279f}, {451, 1.7f}, {452, 1.6f}, {453, 1.5f}},
          {{450, 6.827f}, {451, 6.8f}, {452, 6.7f}, {453, 6.6f}},
          {{450, 0.5f}, {451, 0.51f}},
          {{450, 0.25f}, {451, 0.26f}, {452, 0.27f}, {453, 0.28f}}}},
        {"pairs over their own wavelengths, found by the titles",
         "Wavelength\tSample 1\tWavelength\tSample 2\r\n400\t0.1\t500\t0.5\r\n401\t0.2\t502\t0.6\r\n402\t0.3\r\n",
         {{{400, 0.1f}, {401, 0.2f}, {402, 0.3f}}, {{500, 0.5f}, {502, 0.6f}}}},
        {"the first pair ending before the second",
         "nm,a,nm,b\r\n400,1,400,5\r\n410,2,410,6\r\n,,420,7\r\n",
         {{{400, 1}, {410, 2}}, {{400, 5}, {410, 6}, {420, 7}}}},
        {"pairs without titles, found by equal x columns",
         "400 0.1 400 0.5\r\n401 0.2 401 0.6\r\n402 0.3 402 0.7\r\n0 0 0 0\r\n",
         {{{400, 0.1f}, {401, 0.2f}, {402, 0.3f}}, {{400, 0.5f}, {401, 0.6f}, {402, 0.7f}}}},
        {"pairs with decimal commas",
         "Longitud de onda;Abs;Longitud de onda;Abs\r\n300,5;0,1;300,5;0,2\r\n301;0,15;301;0,25\r\n",
         {{{300.5f, 0.1f}, {301, 0.15f}}, {{300.5f, 0.2f}, {301, 0.25f}}}},
        {"a column equal to x on one row only is a spectrum", "400 400\r\n410 7\r\n",
         {{{400, 400}, {410, 7}}}},
        {"a column equal to an x that never changes is a spectrum", "2 2\r\n2 2\r\n", {{{2, 2}, {2, 2}}}},
        {"a constant column is a spectrum", "nm a b\r\n400 5 6\r\n410 5 6\r\n",
         {{{400, 5}, {410, 5}}, {{400, 6}, {410, 6}}}},
        {"a line before the rows with more words than columns is no title line",
         "sample sample 2\r\n400 1\r\n410 2\r\n", {{{400, 1}, {410, 2}}}},
    };
    // Traced cases: in the first, "Sample C" has cells on the first two rows only, so its spectrum
    // stops at 451 while the others reach 453. In the titled TAB table the second pair reads its
    // own x of 500 and 502. "400 400" followed by "410 7" is no pair, since the second column
    // equals x on one row only.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        ASSERT_EQ(ReadDataAsciiMulti(Write(c.file)), 0);
        ExpectSpectra(c.spectra);
    }
}

// A table whose x columns do not stand first in pairs of columns is refused aloud.
TEST_F(AsciiReaderTest, ColumnsThatDoNotPairAreRefused) {
    // Each file has an x column that does not start a pair: a second x right after the first, x
    // columns three apart, a trailing x with no y, or an untitled column equal to x followed by
    // one more column.
    for (const char* file : {"nm,nm,a\r\n400,400,1\r\n410,410,2\r\n",
                             "Wavelength,A,B,Wavelength,C,D\r\n400,1,2,500,3,4\r\n410,1,2,510,3,4\r\n",
                             "nm;a;nm\r\n400;1;400\r\n410;2;410\r\n", "400 400 1\r\n410 410 2\r\n"}) {
        SCOPED_TRACE(file);
        SetUp();
        // Read before the call, so the check below proves that exactly one beep came from this
        // refusal.
        const int32_t beeps = BeepCount();
        EXPECT_EQ(ReadDataAsciiMulti(Write(file)), -1);
        EXPECT_EQ(MultiReadCount, 0);
        EXPECT_TRUE(MultiReadSpectra.empty());
        // The refusal goes to the status line with a beep, not to a message box, and no spectrum
        // is kept.
        EXPECT_EQ(StatusText(), QStringLiteral("x,y列の組が読めません"));
        EXPECT_EQ(BeepCount(), beeps + 1);
        EXPECT_TRUE(BoxCaptions().isEmpty());
    }
}

// Three titled columns with a short second row, then the end row, comments and ## parameter lines;
// each parameter list is handed out among the spectra in column order.
TEST_F(AsciiReaderTest, ColumnsCommentsAndParameterLines) {
    const QByteArray file =
        "nm  a  b  c\r\n"
        "400 1 2 3 99\r\n"   // a fourth ordinate beyond the last row's three is dropped
        "410 4 5\r\n"        // the third spectrum has no point here
        "420 7 8 9\r\n"
        "0 0 0 0\r\n"
        "first\r\nsecond\r\n\r\nthird\r\n"
        "##SLITIN=  2 , 1 , .5 ,\r\n"
        "##SLITOUT= 1 1 1\r\n"
        "##RESP= fast,,medium slow\r\n"
        "##SPECTYPE= 2 1 3\r\n"
        "##DATE= 36892.5 36892 0.25\r\n"
        "##UNKNOWN= x\r\n"
        "no tag line\r\n";
    // The blank line among the comments is skipped, so "third" still goes to the third spectrum;
    // ",," in the RESP list yields no empty value, and the "##UNKNOWN" and "no tag line" lines do
    // not make the read fail.
    ASSERT_EQ(ReadDataAsciiMulti(Write(file)), 0);
    ASSERT_EQ(MultiReadCount, 3);
    ASSERT_EQ(MultiReadSpectra.size(), 3u);
    EXPECT_EQ(Entry(0).PointCount, 3);
    EXPECT_EQ(Entry(1).PointCount, 3);
    // Row 410 holds only two ordinates, so the third spectrum has points at 400 and 420 alone.
    ASSERT_EQ(Entry(2).PointCount, 2);
    EXPECT_FLOAT_EQ(Entry(2).Points[0].X, 400);
    EXPECT_FLOAT_EQ(Entry(2).Points[1].X, 420);
    EXPECT_FLOAT_EQ(Entry(2).Points[1].Y, 9);
    EXPECT_FLOAT_EQ(Entry(1).Points[1].Y, 5);
    EXPECT_EQ(Entry(0).Comment, "first");
    EXPECT_EQ(Entry(1).Comment, "second");
    EXPECT_EQ(Entry(2).Comment, "third");
    // ".5" followed by a trailing comma still reads as 0.5; spaces and commas separate the values
    // alike.
    EXPECT_FLOAT_EQ(Entry(0).SlitIn, 2);
    EXPECT_FLOAT_EQ(Entry(1).SlitIn, 1);
    EXPECT_FLOAT_EQ(Entry(2).SlitIn, 0.5f);
    EXPECT_EQ(Entry(0).Response, "FAST");
    EXPECT_EQ(Entry(1).Response, "MEDIUM");
    EXPECT_EQ(Entry(2).Response, "SLOW");
    // The SPECTYPE values become DataKind: 2 for the first spectrum and 3 for the third.
    EXPECT_EQ(Entry(0).DataKind, 2);
    EXPECT_EQ(Entry(2).DataKind, 3);
    EXPECT_EQ(Entry(0).DateText, "2001/Jan/01 12:00:00");
    EXPECT_EQ(Entry(1).DateText, "2001/Jan/01 00:00:00");
    // 0.25 is a quarter day after day 0, which is 1899/Dec/30, hence 06:00:00.
    EXPECT_EQ(Entry(2).DateText, "1899/Dec/30 06:00:00");
}

// Three spectra but a SLITIN list of only two values: the whole read fails and no spectrum
// survives.
TEST_F(AsciiReaderTest, MissingParameterValueFailsWithTheErrorBox) {
    const QByteArray file = "400 1 2 3\r\n410 4 5 6\r\n0 0\r\na\r\nb\r\nc\r\n##SLITIN= 2, 1\r\n";
    EXPECT_EQ(ReadDataAsciiMulti(Write(file)), -1);
    EXPECT_EQ(MultiReadCount, 0);
    EXPECT_TRUE(MultiReadSpectra.empty());
    EXPECT_EQ(BoxCaptions(), QStringList{lqtest::kDiskErrorCaption});
    // Unlike the refusals, this failure opens an error box with the disk-error caption and a text
    // naming the reader.
    EXPECT_EQ(BoxTexts(), QStringList{QStringLiteral("型が一致しません(at Read Data A M)")});
}

// XLABEL names wavenumbers and FILETYPE %Transmittance sets kind 4, so x is converted by 1e7 / x
// and y from %T to absorbance as 2 - log10(T).
TEST_F(AsciiReaderTest, HeaderLinesSetUnitAndKind) {
    const QByteArray file =
        "XLABEL WAVENUMBER\r\nFILETYPE, %Transmittance\r\nYLABEL T\r\n"
        "25000 50\r\n20000 0\r\nnote between rows\r\n10000 -5\r\n12500 100\r\n";
    ASSERT_EQ(ReadDataAsciiMulti(Write(file)), 0);
    EXPECT_EQ(FileXUnit, 1);
    EXPECT_EQ(FileSpectrumKind, 4);
    const SpectrumRecord& s = Entry(0);
    ASSERT_EQ(s.PointCount, 4);
    // 25000 cm-1 = 400 nm first: the rows are in file order, not sorted, and only reversed as a whole.
    EXPECT_FLOAT_EQ(s.Points[0].X, 400);
    // 2 - log10(50) = 2 - 1.69897 = 0.30103.
    EXPECT_NEAR(s.Points[0].Y, 0.30103, 1e-6);
    // A transmittance of 0 has no logarithm; the expected absorbance for it is 10.
    EXPECT_FLOAT_EQ(s.Points[1].Y, 10);
    // 10000 cm-1 is 1000 nm; its row comes third once the note line is skipped, and its %T of -5
    // also gives 10.
    EXPECT_FLOAT_EQ(s.Points[2].X, 1000);
    EXPECT_FLOAT_EQ(s.Points[2].Y, 10);
    EXPECT_FLOAT_EQ(s.Points[3].Y, 0);
    // A T of 100 gives 0, and Z holds the same value as Y.
    EXPECT_EQ(s.Points[3].Z, s.Points[3].Y);
}

// Each case is a file, the number of points expected and the first spectrum's comment.
TEST_F(AsciiReaderTest, RowsEndAtAHashOrAnAbscissaNotAboveZero) {
    const struct {
        const char* file;
        int points;
        const char* comment;
    } cases[] = {
        {"400 1\r\n410 2\r\n# rows end\r\nthe comment\r\n420 3\r\n", 2, "the comment"},
        {"400 1\r\n-410 2\r\ncomment\r\n", 1, "comment"},
        {"400 1\r\n410 x\r\n", 2, ""},
        {"400 1\r\nabc 2\r\n420 3\r\n", 2, ""},  // a header line between rows
    };
    // Traced cases: a line starting with '#' ends the rows and the next line is the comment, so
    // "420 3" after it is never read; "-410" is not above zero, so it ends the rows after one
    // point; "410 x" still adds a point; "abc 2" is skipped and the rows go on to 420.
    for (const auto& c : cases) {
        SetUp();
        ASSERT_EQ(ReadDataAsciiMulti(Write(c.file)), 0) << c.file;
        EXPECT_EQ(Entry(0).PointCount, c.points) << c.file;
        EXPECT_EQ(Entry(0).Comment, c.comment) << c.file;
    }
    // An ordinate that is not a number gives the point y 0.
    SetUp();
    // The same file as the third case, now checking the point itself.
    ASSERT_EQ(ReadDataAsciiMulti(Write("400 1\r\n410 x\r\n")), 0);
    EXPECT_FLOAT_EQ(Entry(0).Points[1].X, 410);
    EXPECT_FLOAT_EQ(Entry(0).Points[1].Y, 0);
}

// One row of x 400 and 30 ordinates, 1 to 30, written twice, then the end row, 25 comments and a
// SLITIN list of 30 values.
TEST_F(AsciiReaderTest, SpectraPerRowAreCappedByTheSlots) {
    QByteArray row = "400";
    for (int i = 0; i < 30; ++i) row += " " + QByteArray::number(i + 1);
    QByteArray slits = "##SLITIN=";
    for (int i = 0; i < 30; ++i) slits += " " + QByteArray::number(i + 1);
    // The count expected below rests on this constant: 30 columns give 25 spectra, one more than
    // 24.
    ASSERT_EQ(MaxEditingSpectrum, 24);
    QByteArray comments;
    for (int i = 0; i < 25; ++i) comments += "c" + QByteArray::number(i) + "\r\n";
    ASSERT_EQ(ReadDataAsciiMulti(Write(row + "\r\n" + row + "\r\n0 0\r\n" + comments + slits + "\r\n")), 0);
    ASSERT_EQ(MultiReadCount, 25);
    // The 25th spectrum takes column 25, whose value is 25, and the 25th comment, "c24".
    EXPECT_FLOAT_EQ(Entry(24).Points[0].Y, 25);
    EXPECT_EQ(Entry(24).Comment, "c24");
    // Every spectrum gets its value, also those beyond the twentieth.
    EXPECT_FLOAT_EQ(Entry(20).SlitIn, 21);
    // SLITIN values go by position as well: value 21 to entry 20 and value 25 to entry 24.
    EXPECT_FLOAT_EQ(Entry(24).SlitIn, 25);
}

// Reads the same wavenumber file under kind 2 and under kind 1; the file carries ##SPECTYPE= 2,
// and both kinds must give the same point.
TEST_F(AsciiReaderTest, EmissionPerWavenumber) {
    // 20000 cm-1 is 500 nm, x^2 * 1e-7 = 0.025.
    const QByteArray file = "20000 5\r\n0 0\r\nc\r\n##SPECTYPE= 2\r\n";
    for (int kind : {2, 1}) {
        SetUp();
        FileXUnit = 1;
        FileSpectrumKind = static_cast<int16_t>(kind);
        ASSERT_EQ(ReadDataAsciiMulti(Write(file)), 0);
        const SpectrumPoint p = Entry(0).Points[0];
        EXPECT_FLOAT_EQ(p.X, 500) << kind;
        EXPECT_FLOAT_EQ(p.Z, 5) << kind;
        // Z keeps the file's 5 and Y holds 5 / 0.025 = 200.
        EXPECT_NEAR(p.Y, 5 / 0.025, 1e-3) << kind;
    }
    // Emission per nm: z = x^2 * y * 1e-7.
    SetUp();
    FileSpectrumKind = 2;
    // A file without a SPECTYPE line, read in nm under the fixture's kind 2: y stays as Y.
    ASSERT_EQ(ReadDataAsciiMulti(Write("500 4\r\n")), 0);
    EXPECT_FLOAT_EQ(Entry(0).Points[0].Y, 4);
    // 500 * 500 * 4 * 1e-7 = 0.1.
    EXPECT_NEAR(Entry(0).Points[0].Z, 0.1, 1e-6);
}

// Files refused as no spectrum table: empty, only blank lines, only header lines, single-number
// rows, a first row whose x of 0 is not above zero, and text lines whose first field is no number.
TEST_F(AsciiReaderTest, FilesWithoutSpectrumFail) {
    for (const char* file : {"", "\r\n\r\n", "XLABEL NM\r\nYLABEL ABS\r\n", "400\r\n410\r\n420\r\n", "0 1\r\n400 2\r\n",
                             "(C) 1995\r\n# 12 files\r\n7SOLVO.ASC 2\r\n"}) {
        SetUp();
        EXPECT_EQ(ReadDataAsciiMulti(Write(file)), -1) << file;
        EXPECT_EQ(MultiReadCount, 0) << file;
        EXPECT_TRUE(MultiReadSpectra.empty()) << file;
        // The refusal shows in the status line and never opens a box.
        EXPECT_EQ(StatusText(), QStringLiteral("ファイルが違います")) << file;
        EXPECT_TRUE(BoxCaptions().isEmpty()) << file;
    }
    SetUp();
    // A path that does not exist is the one case here that opens a box, with its own text.
    EXPECT_EQ(ReadDataAsciiMulti(dir_.filePath("missing.txt")), -1);
    EXPECT_EQ(BoxTexts(), QStringList{QStringLiteral("ファイルが見つかりません(at Read Data A M)")});
}

// Every row is read: an FT-IR export at 0.06 cm-1 holds 55,587 of them, and the line after its
// end line is the comment. A table of more rows than a spectrum holds is refused whole.
TEST_F(AsciiReaderTest, EveryRowIsRead) {
    // Rows of x falling by 0.06 cm-1 from 7900, with y = i % 1000; the last x is 7900 - 0.06 *
    // 55586 = 4564.84.
    const int rows = 55587;
    QByteArray text;
    for (int i = 0; i < rows; ++i)
        text += QByteArray::number(7900.0 - 0.06 * i, 'f', 2) + "," + QByteArray::number(i % 1000) + "\r\n";
    // The "0,0" row ends the table and the next line is its comment.
    text += "0,0\r\nfine FT-IR\r\n";
    FileXUnit = 1;
    ASSERT_EQ(ReadDataAsciiMulti(Write(text)), 0);
    ASSERT_EQ(MultiReadCount, 1);
    const SpectrumRecord& s = Entry(0);
    ASSERT_EQ(s.PointCount, rows);
    ASSERT_EQ(s.Points.size(), static_cast<size_t>(rows));
    // Falling wavenumbers: rising nm in the rows' order, the row past 32,768 among them.
    EXPECT_FLOAT_EQ(s.Points.front().X, static_cast<float>(1e7 / 7900.0));
    EXPECT_FLOAT_EQ(s.Points.back().X, static_cast<float>(1e7 / 4564.84f));
    EXPECT_EQ(s.Points.front().Y, 0);
    // Index 32768 lies beyond the largest 16-bit signed value, and 32768 % 1000 = 768; the last
    // row, number 55586, gives 586.
    EXPECT_EQ(s.Points[32768].Y, 768);
    EXPECT_EQ(s.Points.back().Y, 586);
    EXPECT_EQ(s.Comment, "fine FT-IR");

    // The most a spectrum holds, and one row more.
    for (const int64_t n : {kMostTextPoints, kMostTextPoints + 1}) {
        SCOPED_TRACE(n);
        SetUp();
        QByteArray many;
        // Each row "1 2\r\n" is 5 bytes and the tail "0 0\r\nlast\r\n" is 11, so n * 5 + 16 covers
        // the whole file.
        many.reserve(n * 5 + 16);
        for (int64_t i = 0; i < n; ++i) many += "1 2\r\n";
        many += "0 0\r\nlast\r\n";
        const int32_t beeps = BeepCount();
        // At the limit the read succeeds with every row; with one row more the whole file is
        // refused, not cut short.
        if (n == kMostTextPoints) {
            ASSERT_EQ(ReadDataAsciiMulti(Write(many)), 0);
            ASSERT_EQ(MultiReadCount, 1);
            EXPECT_EQ(Entry(0).PointCount, n);
            EXPECT_EQ(Entry(0).Comment, "last");
            continue;
        }
        EXPECT_EQ(ReadDataAsciiMulti(Write(many)), -1);
        EXPECT_EQ(MultiReadCount, 0);
        EXPECT_TRUE(MultiReadSpectra.empty());
        EXPECT_EQ(StatusText(), QStringLiteral("ファイルが違います"));
        EXPECT_EQ(BeepCount(), beeps + 1);
        EXPECT_TRUE(BoxCaptions().isEmpty());
    }
}

// Reads instrument files from the test data folder and skips the test when that folder is absent.
TEST_F(AsciiReaderTest, RealInstrumentExports) {
    const QString uvvis = lqtest::TestDataPath("jasco-jws/uvvis_abs.txt");
    if (!QDir(lqtest::TestDataPath("jasco-jws")).exists()) GTEST_SKIP() << "test data folder jasco-jws is missing";
    // Tab-separated, with Japanese header lines after the rows.
    ASSERT_EQ(ReadDataAsciiMulti(uvvis), 0);
    ASSERT_EQ(MultiReadCount, 1);
    const SpectrumRecord& s = Entry(0);
    ASSERT_EQ(s.PointCount, 61);
    EXPECT_FLOAT_EQ(s.Points.front().X, 400);
    EXPECT_FLOAT_EQ(s.Points.back().X, 700);
    EXPECT_FLOAT_EQ(s.Points.back().Y, -6.38777E-05f);
    EXPECT_FLOAT_EQ(s.Points.front().Y, -0.00019697f);

    // Comma-separated %T in cm-1, as the options dialog would say; "#####" ends the rows and the
    // next line is the comment.
    SetUp();
    FileXUnit = 1;
    FileSpectrumKind = 4;
    // The unit and kind are set before the read, as inputs; the expected values below depend on
    // both.
    ASSERT_EQ(ReadDataAsciiMulti(lqtest::TestDataPath("jasco-jws/legacy_trans_512_pair.csv")), 0);
    ASSERT_EQ(MultiReadCount, 1);
    const SpectrumRecord& t = Entry(0);
    ASSERT_EQ(t.PointCount, 7573);
    EXPECT_NEAR(t.Points.back().X, 1e7 / 499.4729, 0.01);
    // A %T of 0.0773327 gives absorbance 2 - log10(0.0773327); the last point is the row at
    // 499.4729 cm-1, the largest x in nm.
    EXPECT_NEAR(t.Points.back().Y, 2 - std::log10(0.0773327), 1e-5);
    EXPECT_NEAR(t.Points.front().X, 1e7 / 7800.6484, 0.01);
    EXPECT_EQ(t.Comment, QStringLiteral("[コメント情報]"));

    const QString index = lqtest::TestDataPath("jcamp-dx/DX-DIR.TXT");
    // Returns rather than skips when this index file is absent, so the checks above still count.
    if (!QFile::exists(index)) return;
    SetUp();
    // The index listing is not a table and must be refused with the same status text as the files
    // in FilesWithoutSpectrumFail.
    EXPECT_EQ(ReadDataAsciiMulti(index), -1);
    EXPECT_EQ(StatusText(), QStringLiteral("ファイルが違います"));
}

// Feeds the reader random bytes, then random sequences of numbers, separators, tags and marks,
// then every 37th prefix of a real file, checking only that it returns 0 or -1 and leaves
// consistent results.
TEST_F(AsciiReaderTest, RandomAndTruncatedFilesFailCleanly) {
    // A fixed seed makes every run draw the same 400 files, so a failing round number can be
    // reproduced.
    QRandomGenerator rng(2024);
    const char* pieces[] = {"400", "0", "-1", "1e38", "1e-40", "0.5", ",", " ", "\t", "\r\n", "\n", "\r", "##SLITIN=",
                            "##DATE=", "##SPECTYPE=", "##RESP=", "XLABEL WAVENUMBER", "FILETYPE %TRANSMITTANCE",
                            "#", "abc", "\x82\xA0", "\xFF", "99999999", ";", "0,5", "#DATA", "XYDATA",
                            ">>>>>Begin Spectral Data<<<<<", "nm,a,nm,b", "nm\tnm"};
    for (int round = 0; round < 400; ++round) {
        QByteArray bytes;
        // Every fourth round is up to 799 raw bytes; the other rounds join up to 299 pieces from
        // the list.
        if (round % 4 == 0) {
            const int n = rng.bounded(800);
            for (int i = 0; i < n; ++i) bytes.append(static_cast<char>(rng.bounded(256)));
        } else {
            const int n = rng.bounded(300);
            for (int i = 0; i < n; ++i) bytes.append(pieces[rng.bounded(int(std::size(pieces)))]);
        }
        SetUp();
        // A unit of 0 or 1 and a kind from 1 to 4 are drawn for each round too.
        FileXUnit = static_cast<int16_t>(rng.bounded(2));
        FileSpectrumKind = static_cast<int16_t>(1 + rng.bounded(4));
        const int16_t result = ReadDataAsciiMulti(Write(bytes));
        // Whatever the input, the count and the vector size must agree; on success each spectrum
        // holds points and runs from low to high x.
        ASSERT_TRUE(result == 0 || result == -1) << round;
        ASSERT_EQ(MultiReadCount, static_cast<int32_t>(MultiReadSpectra.size())) << round;
        if (result == 0) {
            ASSERT_GT(MultiReadCount, 0);
            for (const auto& s : MultiReadSpectra) {
                ASSERT_GT(s.PointCount, 0);
                ASSERT_EQ(static_cast<size_t>(s.PointCount), s.Points.size());
                // Only the ends are compared, since unsorted rows in the middle are allowed, as
                // HeaderLinesSetUnitAndKind shows.
                ASSERT_LE(s.Points.front().X, s.Points.back().X);
            }
        }
    }
    // Returns quietly when the data folder is absent.
    if (!QDir(lqtest::TestDataPath("jasco-jws")).exists()) return;
    QFile f(lqtest::TestDataPath("jasco-jws/uvvis_abs.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray whole = f.readAll();
    // Cuts from 0 bytes upward in steps of 37; any prefix that reads must give no more than the 61
    // points of the full file.
    for (int cut = 0; cut < whole.size(); cut += 37) {
        SetUp();
        const int16_t result = ReadDataAsciiMulti(Write(whole.left(cut)));
        ASSERT_TRUE(result == 0 || result == -1);
        if (result == 0) {
            ASSERT_EQ(MultiReadCount, 1);
            ASSERT_LE(Entry(0).PointCount, 61);
        }
    }
}
