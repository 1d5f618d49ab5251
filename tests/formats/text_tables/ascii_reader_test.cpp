#include "formats/text_tables/ascii_reader.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <type_traits>
#include <vector>

#include "ascii_numbers_in_bytes.h"
#include "ascii_reader_support.h"
#include "ascii_table_profiles.h"
#include "core/state.h"
#include "formats/reading/reader_contract.h"
#include "formats/reading/state.h"
#include "formats/text_tables/table_reading.h"
#include "platform/forms/beep.h"
#include "reader_test_support.h"
#include "test_support.h"

using namespace lq;

namespace {

using lqtest::Points;
using AsciiReaderTest = lqtest::AsciiReaderTest;

const QByteArray kOwnFile = "400, 0.5\r\n410, 0.6\r\n0.0,  0.0\r\nmy sample\r\nnm\r\nABSORPTION\r\n";

}  // namespace

// Tables as other software writes them, each read into the spectra it holds: lines with a number
// first that are no rows, a second table after the first, scans one after another, empty cells,
// titles over x,y pairs, a row of excitation wavelengths, more spectra than slots, separators at
// the ends of rows and titles that repeat without marking pairs. What is left out is said on the
// status line.
TEST_F(AsciiReaderTest, TablesOfOtherSoftware) {
    const QString kDateLine2 = QStringLiteral("表の前の数値の行1行（2行目から）は読み込みませんでした");
    const QString kRowBeforeLine1 = QStringLiteral("表の前の数値の行1行（1行目から）は読み込みませんでした");
    const Points three = {{400, 0.5f}, {410, 0.6f}, {420, 0.7f}};
    const QByteArray rows = "400 0.5\r\n410 0.6\r\n420 0.7\r\n";
    // Scans of 240 .. 600 nm one after another, scan k (from 0) holding k + x / 1000.
    QByteArray scans;
    std::vector<Points> scanSpectra;
    for (int k = 0; k < 45; ++k) {
        Points p;
        for (int x = 240; x <= 600; x += 2) {
            const float y = static_cast<float>(k + x / 1000.0);
            scans += QByteArray::number(x) + "\t" + QByteArray::number(k + x / 1000.0) + "\r\n";
            p.push_back({static_cast<float>(x), y});
        }
        scanSpectra.push_back(p);
    }
    // A table of 43 spectra over two rows, column k (from 1) holding k.
    QByteArray wide[2] = {"400", "410"};
    std::vector<Points> wideSpectra;
    for (int k = 1; k <= 43; ++k) {
        for (QByteArray& row : wide) row += "," + QByteArray::number(k);
        wideSpectra.push_back({{400, float(k)}, {410, float(k)}});
    }
    // The second pair's x on no grid and equal to no other column: only titles find the pairs.
    const QByteArray pairRows = "400,0.1,500,0.5\r\n401,0.2,501,0.6\r\n402,0.3,510,0.7\r\n";
    const std::vector<Points> pairs = {{{400, 0.1f}, {401, 0.2f}, {402, 0.3f}},
                                       {{500, 0.5f}, {501, 0.6f}, {510, 0.7f}}};
    const struct {
        const char* what;
        QByteArray file;
        std::vector<Points> spectra;
        QString status = {};
        std::vector<const char*> comments = {};
    } cases[] = {
        {"a header line that starts with a count",
         "ASD spectrum\r\n100 dark measurements taken\r\n" + rows,
         {three}},
        {"a date before a mark", "Title\r\n2020 12 14\r\n#DATA\r\n" + rows, {three}},
        {"a date just above the rows", "Sample A\r\n2020 12 14\r\n" + rows, {three}, kDateLine2},
        {"two numbers under a quoted title",
         "\"Run 7\"\r\n1 2\r\n400\t0.5\r\n410\t0.6\r\n420\t0.7\r\n",
         {three},
         kDateLine2},
        {"two numbers before a mark, decimal commas after it",
         "1 2\r\n>>>>>Begin Spectral Data<<<<<\r\n400\t0,5\r\n410\t0,6\r\n420\t0,7\r\n>>>>>End Spectral "
         "Data<<<<<\r\n",
         {three}},
        {"the same spectra once more in other units",
         "Wavelength,S1,S2\r\n400,1,2\r\n410,3,4\r\n\r\n\r\nPhoton "
         "units\r\nWavelength,S1,S2\r\n400,5,6\r\n410,7,8\r\n",
         {{{400, 1}, {410, 3}}, {{400, 2}, {410, 4}}},
         QStringLiteral("8行目からの表は読み込みませんでした")},
        {"a second table after blank lines and a title",
         "Title\r\n" + rows + "\r\n\r\nPhoton units\r\n400 5\r\n410 6\r\n420 7\r\n",
         {three},
         QStringLiteral("8行目からの表は読み込みませんでした")},
        {"two blocks of a spectrometer",
         ">>>>>Begin Spectral Data<<<<<\r\n" + rows +
             ">>>>>End Spectral Data<<<<<\r\nDate: today\r\n"
             ">>>>>Begin Spectral Data<<<<<\r\n500 1\r\n510 2\r\n>>>>>End Spectral Data<<<<<\r\n",
         {three},
         QStringLiteral("8行目からの表は読み込みませんでした")},
        {"45 emission scans one after another", "Wavelength\tIntensity\r\n" + scans, scanSpectra,
         QStringLiteral("横軸が44回戻るため、スキャンごとに分けて読み込みました")},
        {"TAB pairs whose first pair ends early",
         "Wavelength\tA\tWavelength\tB\r\n500\t0.5\t500\t0.6\r\n502\t0.55\t502\t0.65\r\n\t\t504\t0.7\r\n",
         {{{500, 0.5f}, {502, 0.55f}}, {{500, 0.6f}, {502, 0.65f}, {504, 0.7f}}}},
        {"\";\" pairs whose first pair ends early",
         "Longitud;A;Longitud;B\r\n500;0,5;500;0,6\r\n502;0,55;502;0,65\r\n;;504;0,7\r\n;;506;0,8\r\n",
         {{{500, 0.5f}, {502, 0.55f}}, {{500, 0.6f}, {502, 0.65f}, {504, 0.7f}, {506, 0.8f}}}},
        {"a gap inside a pair is a missing value",
         "nm,A,nm,B\r\n400,1,400,5\r\n410,2,,\r\n420,3,420,7\r\n",
         {{{400, 1}, {410, 2}, {420, 3}}, {{400, 5}, {420, 7}}}},
        {"a trailing empty title", "Wavelength,Sample 1,Wavelength,\r\n" + pairRows, pairs},
        {"a units row under the titles",
         "Wavelength,Sample 1,Wavelength,Sample 2\r\nnm,,nm,\r\n" + pairRows,
         pairs,
         {},
         {"Sample 1", "Sample 2"}},
        {"sample names under the titles",
         "Wavelength,Abs,Wavelength,Abs\r\nSample 1,,Sample 2,\r\n" + pairRows,
         pairs,
         {},
         {"", ""}},
        {"titles over the y columns name the spectra",
         "nm,Sample A,Sample B\r\n400,1,2\r\n410,3,4\r\n",
         {{{400, 1}, {410, 3}}, {{400, 2}, {410, 4}}},
         {},
         {"Sample A", "Sample B"}},
        {"titles under a title line, decimal commas",
         "Messung 7\r\nnm;Probe 1;Probe 2\r\n400;0,5;1\r\n410;0,6;2\r\n",
         {{{400, 0.5f}, {410, 0.6f}}, {{400, 1}, {410, 2}}},
         {},
         {"Probe 1", "Probe 2"}},
        {"sample names without an x title name nothing",
         "1 2 3 4 5\r\n,Sample1,Sample2\r\n536,0.5,3.0\r\n537,0.6,3.5\r\n",
         {{{536, 0.5f}, {537, 0.6f}}, {{536, 3}, {537, 3.5f}}},
         kRowBeforeLine1,
         {"", ""}},
        {"titles over the y columns alone name nothing",
         "Sample A,Sample B\r\n400,1,2\r\n410,3,4\r\n",
         {{{400, 1}, {410, 3}}, {{400, 2}, {410, 4}}},
         {},
         {"", ""}},
        {"a keyword line names nothing",
         "XUNITS;NANOMETERS\r\n400;1;2\r\n410;3;4\r\n",
         {{{400, 1}, {410, 3}}, {{400, 2}, {410, 4}}},
         {},
         {"", ""}},
        {"titles apart by blanks",
         "nm Sample_A Sample_B\r\n400 1 2\r\n410 3 4\r\n",
         {{{400, 1}, {410, 3}}, {{400, 2}, {410, 4}}},
         {},
         {"Sample_A", "Sample_B"}},
        {"a date line above the rows names nothing",
         "2020 12 14\r\n400 1 2\r\n410 3 4\r\n",
         {{{400, 1}, {410, 3}}, {{400, 2}, {410, 4}}},
         kRowBeforeLine1,
         {"", ""}},
        {"column 1 equal to x is a spectrum",
         "400 400 0.5 0.9\r\n410 410 0.7 0.3\r\n420 420 0.2 0.8\r\n",
         {{{400, 400}, {410, 410}, {420, 420}},
          {{400, 0.5f}, {410, 0.7f}, {420, 0.2f}},
          {{400, 0.9f}, {410, 0.3f}, {420, 0.8f}}}},
        {"excitation wavelengths above the rows",
         "\t200.000\t205.000\t210.000\r\n250.0\t1\t2\t3\r\n251.0\t4\t5\t6\r\n",
         {{{250, 1}, {251, 4}}, {{250, 2}, {251, 5}}, {{250, 3}, {251, 6}}},
         {},
         {"200.000", "205.000", "210.000"}},
        {"more spectra than slots: every one is read", wide[0] + "\r\n" + wide[1] + "\r\n", wideSpectra},
        {"a trailing TAB after each row", "400,0.5\t\r\n410,0.6\t\r\n420,0.7\t\r\n", {three}},
        {"a trailing \";\" after each row", "400,0.5;\r\n410,0.6;\r\n420,0.7;\r\n", {three}},
        {"titles that all read nm", "nm,nm\r\n400,0.5\r\n410,0.6\r\n420,0.7\r\n", {three}, {}, {""}},
        {"the title of one y column names no sample",
         "nm,Sample A\r\n400,0.5\r\n410,0.6\r\n420,0.7\r\n",
         {three},
         {},
         {""}},
        {"titles that all read Abs",
         "Abs,Abs,Abs\r\n400,0.5,1\r\n410,0.6,2\r\n",
         {{{400, 0.5f}, {410, 0.6f}}, {{400, 1}, {410, 2}}},
         {},
         {"", ""}},
        {"a row of abscissa 0 that does not step into the rows is left out, and said",
         "0 1\r\n400 2\r\n410 3\r\n",
         {{{400, 2}, {410, 3}}},
         QStringLiteral("表の前の数値の行1行（1行目から）は読み込みませんでした")},
        {"a mark after the table's end starts no table",
         "#DATA\r\n400 1\r\n410 2\r\n0 0\r\nthe comment\r\nXYDATA\r\n500 5\r\n510 6\r\n",
         {{{400, 1}, {410, 2}}},
         QStringLiteral("7行目からの表は読み込みませんでした"),
         {"the comment"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        const int16_t result = ReadDataAsciiMulti(Write(c.file));
        EXPECT_EQ(StatusText().toStdString(), c.status.toStdString());
        if (result != 0) {
            ADD_FAILURE() << "refused";
            continue;
        }
        ExpectSpectra(c.spectra);
        for (size_t k = 0; k < c.comments.size(); ++k)
            EXPECT_EQ(Entry(static_cast<int>(k)).Comment, c.comments[k]);
    }
}

// The first rows of a table: rows that end early, in any style, read as rows with missing values;
// a line of numbers before the rows is a header line only where it is written otherwise than the
// rows after it (a calendar date, whole numbers over decimals) and its x also stands apart from
// theirs, stepping the other way or ten times as far; it is said. Over one x column, numbers
// beyond the last row's reach are said.
TEST_F(AsciiReaderTest, FirstRowsOfATable) {
    const std::vector<Points> ragged = {{{400, 1}, {410, 3}, {420, 5}, {430, 7}},
                                        {{400, 2}, {420, 6}, {430, 8}}};
    const std::vector<Points> rows = {{{400, 1}, {410, 3}, {420, 5}}, {{400, 2}, {410, 4}, {420, 6}}};
    const QString line1 = QStringLiteral("表の前の数値の行1行（1行目から）は読み込みませんでした");
    const QString line2 = QStringLiteral("表の前の数値の行1行（2行目から）は読み込みませんでした");
    const struct {
        const char* what;
        QByteArray file;
        std::vector<Points> spectra;
        QString status = {};
    } cases[] = {
        {"blanks, the second row short", "400 1 2\r\n410 3\r\n420 5 6\r\n430 7 8\r\n", ragged},
        {"TAB, the second row short", "400\t1\t2\r\n410\t3\r\n420\t5\t6\r\n430\t7\t8\r\n", ragged},
        {"\",\" the second row short", "400,1,2\r\n410,3\r\n420,5,6\r\n430,7,8\r\n", ragged},
        {"\";\" the second row short", "400;1;2\r\n410;3\r\n420;5;6\r\n430;7;8\r\n", ragged},
        {"rows two and three of one count, shorter than the first",
         "400 1 2 3\r\n410 4\r\n420 5\r\n430 6 7 8\r\n",
         {{{400, 1}, {410, 4}, {420, 5}, {430, 6}}, {{400, 2}, {430, 7}}, {{400, 3}, {430, 8}}}},
        {"a first row wider than the last: the spectra the last row reaches",
         "400 1 2 3 99\r\n410 4 5\r\n420 7 8 9\r\n",
         {{{400, 1}, {410, 4}, {420, 7}}, {{400, 2}, {410, 5}, {420, 8}}, {{400, 3}, {420, 9}}},
         QStringLiteral("最後の行より右の列の値1個は読み込みませんでした")},
        {"a last row that ends early: the spectra it reaches",
         "400 1 2 3\r\n410 4 5 6\r\n420 7 8\r\n",
         {{{400, 1}, {410, 4}, {420, 7}}, {{400, 2}, {410, 5}, {420, 8}}},
         QStringLiteral("最後の行より右の列の値2個は読み込みませんでした")},
        {"small x that runs on", "3 0.1\r\n4 0.2\r\n5 0.3\r\n", {{{3, 0.1f}, {4, 0.2f}, {5, 0.3f}}}},
        {"a date of the rows' count", "Sample A\r\n2020 12 14\r\n400 1 2\r\n410 3 4\r\n420 5 6\r\n", rows,
         line2},
        {"a date over falling rows", "Sample A\r\n2020 12 14\r\n420 5 6\r\n410 3 4\r\n400 1 2\r\n", rows,
         line2},
        {"a date of the rows' count in TAB",
         "Sample A\r\n2020\t12\t14\r\n400\t1\t2\r\n410\t3\t4\r\n420\t5\t6\r\n", rows, line2},
        {"two numbers far below the rows",
         "1 2\r\n400 0.5\r\n410 0.6\r\n420 0.7\r\n",
         {{{400, 0.5f}, {410, 0.6f}, {420, 0.7f}}},
         line1},
        {"a date over two rows",
         "2020 12 14\r\n400 1 2\r\n410 3 4\r\n",
         {{{400, 1}, {410, 3}}, {{400, 2}, {410, 4}}},
         line1},
        {"two numbers over a first row far from the rows after it",
         "1 2\r\n576.00 0.18\r\n638.00 1.97\r\n640.00 1.87\r\n642.00 1.80\r\n",
         {{{576, 0.18f}, {638, 1.97f}, {640, 1.87f}, {642, 1.8f}}},
         line1},
        // A missing value shows no decimals: the rows after it show them.
        {"two numbers over whole x whose first value is missing",
         "1 2\r\n9391 --\r\n9390 1.5\r\n9389 1.6\r\n",
         {{{9389, 1.6f}, {9390, 1.5f}}},
         line1},
        // Written like the rows: a row, whatever its x.
        {"whole numbers over whole numbers", "1 2\r\n400 5\r\n410 6\r\n", {{{1, 2}, {400, 5}, {410, 6}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        ASSERT_EQ(ReadDataAsciiMulti(Write(c.file)), 0);
        ExpectSpectra(c.spectra);
        EXPECT_EQ(StatusText().toStdString(), c.status.toStdString());
    }
}

// Which columns hold x. Titles that name every column mark x columns where a title repeats the
// first one's, and none where no title does. Without titles, a column at an even place from the
// first holds x where every such column either equals the first column or runs one way along a
// grid of its own, on the first column's scale and at steps within ten times of its steps; a y
// column that is a steady ramp further apart (raw counts) is no x column.
TEST_F(AsciiReaderTest, WhichColumnsHoldX) {
    const Points a = {{400, 0.1f}, {410, 0.2f}, {420, 0.3f}, {430, 0.3f}};
    const Points b = {{400, 1000}, {410, 1100}, {420, 1250}, {430, 1400}};
    const Points c = {{400, 0.5f}, {410, 0.6f}, {420, 0.7f}, {430, 0.7f}};
    const QByteArray counts =
        "400,0.1,1000,0.5\r\n410,0.2,1100,0.6\r\n420,0.3,1250,0.7\r\n430,0.3,1400,0.7\r\n";
    const struct {
        const char* what;
        QByteArray file;
        std::vector<Points> spectra;
        QString status = {};
    } cases[] = {
        {"titles that repeat none", "nm,A,B,C\r\n" + counts, {a, b, c}},
        {"titles of blanks that repeat none",
         "nm A B C\r\n400 0.1 1000 0.5\r\n410 0.2 1100 0.6\r\n"
         "420 0.3 1250 0.7\r\n430 0.3 1400 0.7\r\n",
         {a, b, c}},
        {"a ramp of counts, no titles", counts, {a, b, c}},
        {"titles that repeat the first",
         "nm,A,nm,C\r\n" + counts,
         {a, {{1000, 0.5f}, {1100, 0.6f}, {1250, 0.7f}, {1400, 0.7f}}}},
        {"an x on a grid of its own, no titles",
         "400,0.1,500,0.5\r\n401,0.2,502,0.6\r\n402,0.3,504,0.7\r\n",
         {{{400, 0.1f}, {401, 0.2f}, {402, 0.3f}}, {{500, 0.5f}, {502, 0.6f}, {504, 0.7f}}}},
        // Untitled exports of pairs over one grid repeat x in column 2; a y column equal to x there
        // reads the same way.
        {"column 2 of four equal to x, no titles",
         "400,0.1,400,0.5\r\n410,0.2,410,0.6\r\n420,0.3,420,0.7\r\n",
         {{{400, 0.1f}, {410, 0.2f}, {420, 0.3f}}, {{400, 0.5f}, {410, 0.6f}, {420, 0.7f}}}},
        // Equal to x in one row only: no x column, but a column of one number.
        {"column 2 equal to x in its one row",
         "400,0.1,400,0.5\r\n410,0.2,,0.6\r\n420,0.3,,0.7\r\n",
         {{{400, 0.1f}, {410, 0.2f}, {420, 0.3f}}, {{400, 0.5f}, {410, 0.6f}, {420, 0.7f}}},
         QStringLiteral("値が1つだけの列1個は読み込みませんでした")},
        // Rising on x's scale at steps like x's, but unevenly: ordinates, not an x on a grid.
        {"column 2 rising unevenly",
         "400,0.1,405,0.5\r\n410,0.2,415,0.6\r\n420,0.3,455,0.7\r\n430,0.4,460,0.8\r\n"
         "440,0.5,470,0.9\r\n",
         {{{400, 0.1f}, {410, 0.2f}, {420, 0.3f}, {430, 0.4f}, {440, 0.5f}},
          {{400, 405}, {410, 415}, {420, 455}, {430, 460}, {440, 470}},
          {{400, 0.5f}, {410, 0.6f}, {420, 0.7f}, {430, 0.8f}, {440, 0.9f}}}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        SetUp();
        ASSERT_EQ(ReadDataAsciiMulti(Write(k.file)), 0);
        ExpectSpectra(k.spectra);
        EXPECT_EQ(StatusText().toStdString(), k.status.toStdString());
    }
}

// Header lines after the table set the unit and the kind as those before it do; the rows they
// would concern are a later table.
TEST_F(AsciiReaderTest, KeywordLinesAfterTheTable) {
    ASSERT_EQ(ReadDataAsciiMulti(Write("400 1\r\n410 2\r\nXLABEL WAVENUMBER\r\nFILETYPE %TRANSMITTANCE\r\n")),
              0);
    ExpectSpectra({{{400, 1}, {410, 2}}});
    EXPECT_EQ(FileXUnit, 1);
    EXPECT_EQ(FileSpectrumKind, 4);
}

// Exports of instrument software as they stand: header lines of every kind before the rows, a
// writer's mark, decimal commas, a quoted title, "#" lines, x,y pairs under sample names, and the
// unit a keyword line sets.
TEST_F(AsciiReaderTest, ExportsOfInstrumentSoftware) {
    const Points three = {{339.232f, -10.48f}, {339.613f, -9.5f}, {339.994f, 12.25f}};
    const QByteArray rows = "339.232\t-10.48\r\n339.613\t-9.5\r\n339.994\t12.25\r\n";
    const struct {
        const char* what;
        QByteArray file;
        std::vector<Points> spectra;
        const char* comment = "";
        int16_t xUnitAfter = 0;
    } cases[] = {
        {"spectrophotometer CSV in a Spanish locale",
         "TITLE;\r\nDATA TYPE;\r\nORIGIN;JASCO\r\nOWNER;\r\nDATE;21/05/12\r\nTIME;10:31:15\r\n"
         "SPECTROMETER/DATA SYSTEM;JASCO Corp., V-650, Rev. "
         "1.00\r\nLOCALE;3082\r\nRESOLUTION;\r\nDELTAX;-1\r\n"
         "XUNITS;NANOMETERS\r\nYUNITS;ABSORBANCE\r\nFIRSTX;320,0000\r\nLASTX;318,0000\r\nNPOINTS;3\r\n"
         "FIRSTY;0,411157\r\nMAXY;0,430512\r\nMINY;0,411157\r\nXYDATA\r\n"
         "320,0000;0,411157\r\n319,0000;0,420001\r\n318,0000;0,430512\r\n\r\n##### Extended Information\r\n",
         {{{318, 0.430512f}, {319, 0.420001f}, {320, 0.411157f}}}},
        {"CD spectrometer CSV: x;CD;HT",
         "TITLE;cd\r\nXUNITS;NANOMETERS\r\nYUNITS;CD [mdeg]\r\nY2UNITS;HT [V]\r\nXYDATA\r\n"
         "250,0;-1,234;345,6\r\n249,5;-1,5;346\r\n249,0;0,25;346,75\r\n",
         {{{249, 0.25f}, {249.5f, -1.5f}, {250, -1.234f}}, {{249, 346.75f}, {249.5f, 346}, {250, 345.6f}}}},
        {"TAB export with a quoted title line",
         "\"sa281-02-280K - RawData\"\r\nWavelength "
         "nm.\tAbs.\r\n190,0\t0,123\r\n190,5\t0,125\r\n191,0\t1,5E-2\r\n",
         {{{190, 0.123f}, {190.5f, 0.125f}, {191, 0.015f}}}},
        {"spectrometer text export in Spanish",
         "SpectraSuite Data File\r\n++++++++++++++++++++++++++++++++++++\r\n"
         "Fecha: vie mar 15 11:22:33 CET 2013\r\nUsuario: lab\r\nEspectr\xF3metros: USB2G12345\r\n"
         "Tiempo de integraci\xF3n (usec): 100000 (USB2G12345)\r\n"
         "N\xFAmero de p\xEDxeles en el espectro procesado: 3\r\n>>>>>Begin Processed Spectral Data<<<<<\r\n"
         "339,232\t-10,48\r\n339,613\t-9,5\r\n339,994\t12,25\r\n>>>>>End Processed Spectral Data<<<<<\r\n",
         {three}},
        {"a header line split at its semicolon",
         "XLABEL;WAVENUMBER\r\nYLABEL;ABS\r\n25000;0,5\r\n20000;0,25\r\n",
         {{{400, 0.5f}, {500, 0.25f}}},
         "",
         1},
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
         "Scans to average: 1\r\nBoxcar width: 0\r\nXAxis mode: Wavelengths\r\nNumber of Pixels in Spectrum: "
         "3\r\n"
         ">>>>>Begin Spectral Data<<<<<\r\n" +
             rows + ">>>>>End Spectral Data<<<<<\r\n",
         {three}},
        {"instrument ASCII whose rows follow #DATA",
         "PE UV       SUBTECH     SPECTRUM    ASCII       PEDS        4.00        -1\r\n"
         "  -1\r\n7SOLVO.ASC\r\n12/03/09\r\n14:22:05.00\r\n12/03/09\r\n14:22:05.00\r\nAnalyst\r\nLambda "
         "35\r\n"
         "#HDR\r\n-1\r\n#GR\r\nnm\r\nA\r\n1.0\r\n0.0\r\n2.00 "
         "2.00\r\n192.000000\r\n-1.000000\r\n3\r\n#DATA\r\n"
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
        {"fluorescence CSV: sample names, titles, one pair ending early",
         "Sample A,,Sample B,,Sample C,,Sample D,\r\n"
         "Wavelength (nm),Abs,Wavelength (nm),Abs,Wavelength (nm),Abs,Wavelength (nm),Abs\r\n"
         "450,1.730437279,450,6.827,450,0.5,450,0.25\r\n451,1.7,451,6.8,451,0.51,451,0.26\r\n"
         "452,1.6,452,6.7,,,452,0.27\r\n453,1.5,453,6.6,,,453,0.28\r\n",
         {{{450, 1.730437279f}, {451, 1.7f}, {452, 1.6f}, {453, 1.5f}},
          {{450, 6.827f}, {451, 6.8f}, {452, 6.7f}, {453, 6.6f}},
          {{450, 0.5f}, {451, 0.51f}},
          {{450, 0.25f}, {451, 0.26f}, {452, 0.27f}, {453, 0.28f}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        ASSERT_EQ(ReadDataAsciiMulti(Write(c.file)), 0);
        ExpectSpectra(c.spectra);
        EXPECT_EQ(Entry(0).Comment, c.comment);
        EXPECT_EQ(FileXUnit, c.xUnitAfter);
        EXPECT_EQ(StatusText(), QString());
    }
}

namespace {

// FNV-1a over the bytes of everything a read gives: its result, the entries of the buffer with
// their points, texts and fields, and the unit and kind it leaves.
class ReadFingerprint {
public:
    void Add(const void* data, size_t n) {
        const auto* b = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i) hash_ = (hash_ ^ b[i]) * 1099511628211ull;
    }
    template <typename T>
    void Add(const T& v) {
        static_assert(std::is_arithmetic_v<T>);
        Add(&v, sizeof v);
    }
    void Add(const QString& t) {
        Add(t.size());
        Add(t.utf16(), static_cast<size_t>(t.size()) * 2);
    }
    // The comments the titles of a table's columns give (`made`) are left out: the reader before
    // the model gave none. So are the spectra beyond the slots (25), which the reader before left
    // out and the reader now gives for the load to choose among.
    void AddRead(int16_t result, const lqtest::MadeTable& made) {
        constexpr int32_t kSlotsBefore = 25;
        Add(result);
        Add(std::min(MultiReadCount, kSlotsBefore));
        for (size_t e = 0; e < MultiReadSpectra.size() && e < size_t{kSlotsBefore}; ++e) {
            const SpectrumRecord& s = MultiReadSpectra[e];
            const bool titled =
                e < made.spectra.size() && made.spectra[e].titled && s.Comment == made.spectra[e].comment;
            Add(s.PointCount);
            for (const SpectrumPoint& q : s.Points) {
                Add(q.X);
                Add(q.Y);
                Add(q.Z);
            }
            Add(titled ? QString() : s.Comment);
            for (const QString* t : {&s.DateText, &s.Response, &s.ScanSpeed, &s.Sensitivity}) Add(*t);
            Add(s.SlitIn);
            Add(s.SlitOut);
            Add(s.DataKind);
            Add(s.WavenumberSource);
            Add(s.ScanMode);
            Add(s.RangeLow);
            Add(s.RangeHigh);
        }
        Add(FileXUnit);
        Add(FileSpectrumKind);
    }
    uint64_t Value() const { return hash_; }

private:
    uint64_t hash_ = 14695981039346656037ull;
};

}  // namespace

// Tables the reader before this model already read as they are (one x column, "," or TAB or blanks
// between the cells, "." decimals, rows after the first that end early, titles, keyword lines and a writer's
// mark before the rows, the end line, comment lines and the program's own "##" lines after them, every unit
// and kind of the read options, more spectra than slots) read exactly as that reader read them. The
// fingerprints of every read, one for each separator (no table here has ";"), were taken with the reader of
// commit d0c925b; when the tables made here change, take them again with that reader.
TEST_F(AsciiReaderTest, PlainTablesReadAsTheReaderBeforeReadThem) {
    const uint64_t before[] = {18275729760318906556ull, 6329463994923597885ull, 14695981039346656037ull,
                               6851357709259562113ull, 16586811773260719179ull};
    ReadFingerprint got[std::size(before)];
    QRandomGenerator rng(2612);
    for (int round = 0; round < 1500; ++round) {
        const lqtest::TableProfile profile = lqtest::RandomPlainProfile(rng);
        const lqtest::MadeTable table = lqtest::MakeTable(profile, rng.generate());
        SetUp();
        FileXUnit = profile.dialogWavenumbers ? 1 : 0;
        FileSpectrumKind = static_cast<int16_t>(1 + rng.bounded(4));
        got[static_cast<size_t>(profile.separator)].AddRead(ReadDataAsciiMulti(Write(table.bytes)), table);
    }
    for (size_t k = 0; k < std::size(before); ++k) {
        SCOPED_TRACE(testing::Message() << "separator " << k);
        EXPECT_EQ(got[k].Value(), before[k]);
    }
}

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

// The unit of x and the kind of y, as the read options set them or header lines before the rows:
// wavenumbers come to nm (the points reversed to rising x), transmittance to absorbance, emission
// per wavenumber to per nm (z the file's value) and per nm to z = x^2 * y * 1e-7, and a
// fluorescence spectrum ("##SPECTYPE" 2) stored per wavenumber to per nm. A tolerance of 0 asks
// for the nearest single.
TEST_F(AsciiReaderTest, UnitAndKind) {
    struct Point {
        float x, y, z;
        double yTolerance = 0;
        double zTolerance = 0;
    };
    const float nm410 = static_cast<float>(1e7 / 410);
    const float nm400 = static_cast<float>(1e7 / 400);
    const struct {
        const char* what;
        QByteArray file;
        int16_t xUnit, kind;
        std::vector<Point> points;
        int16_t xUnitAfter, kindAfter;
    } cases[] = {
        {"wavenumber rows are reversed", kOwnFile, 1, 1, {{nm410, 0.6f, 0.6f}, {nm400, 0.5f, 0.5f}}, 1, 1},
        {"header lines set the unit and the kind",
         "XLABEL WAVENUMBER\r\nFILETYPE, %Transmittance\r\nYLABEL T\r\n25000 50\r\n20000 0\r\n12500 -5\r\n"
         "10000 100\r\n",
         0,
         1,
         {{400, 0.30103f, 0.30103f, 1e-6, 1e-6}, {500, 10, 10}, {800, 10, 10}, {1000, 0, 0}},
         1,
         4},
        // 20000 cm-1 is 500 nm, x^2 * 1e-7 = 0.025.
        {"emission per wavenumber",
         "20000 5\r\n0 0\r\nc\r\n##SPECTYPE= 2\r\n",
         1,
         2,
         {{500, 5 / 0.025f, 5, 1e-3}},
         1,
         2},
        {"fluorescence per wavenumber",
         "20000 5\r\n0 0\r\nc\r\n##SPECTYPE= 2\r\n",
         1,
         1,
         {{500, 5 / 0.025f, 5, 1e-3}},
         1,
         1},
        {"emission per nm", "500 4\r\n", 0, 2, {{500, 4, 0.1f, 0, 1e-6}}, 0, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        FileXUnit = c.xUnit;
        FileSpectrumKind = c.kind;
        ASSERT_EQ(ReadDataAsciiMulti(Write(c.file)), 0);
        EXPECT_EQ(FileXUnit, c.xUnitAfter);
        EXPECT_EQ(FileSpectrumKind, c.kindAfter);
        const SpectrumRecord& s = Entry(0);
        ASSERT_EQ(s.PointCount, static_cast<int32_t>(c.points.size()));
        ASSERT_EQ(s.Points.size(), c.points.size());
        for (size_t i = 0; i < c.points.size(); ++i) {
            SCOPED_TRACE(i);
            const Point& want = c.points[i];
            const SpectrumPoint& got = s.Points[i];
            EXPECT_FLOAT_EQ(got.X, want.x);
            if (want.yTolerance == 0)
                EXPECT_FLOAT_EQ(got.Y, want.y);
            else
                EXPECT_NEAR(got.Y, want.y, want.yTolerance);
            if (want.zTolerance == 0)
                EXPECT_FLOAT_EQ(got.Z, want.z);
            else
                EXPECT_NEAR(got.Z, want.z, want.zTolerance);
        }
        EXPECT_FLOAT_EQ(s.RangeLow, c.points.front().x);
        EXPECT_EQ(s.WavenumberSource, c.xUnitAfter != 0 ? 1 : 0);
    }
}

// TAB-separated rows and rows with blanks, TABs or blank lines around the separators read like the
// rows 400, 0.5.
TEST_F(AsciiReaderTest, BlanksAroundTheSeparators) {
    for (const char* rows : {"400\t0.5\r\n410\t0.6\r\n", "400 \t 0.5\r\n410\t 0.6 \r\n",
                             " 400,0.5 \n410 \t, 0.6", "400, 0.5\r\n\r\n   \r\n410, 0.6\r\n\r\n"}) {
        SetUp();
        ASSERT_EQ(ReadDataAsciiMulti(Write(rows)), 0) << rows;
        ASSERT_EQ(MultiReadCount, 1) << rows;
        // No blank line, also not the one after the last line end, adds a (0, 0) point.
        ASSERT_EQ(Entry(0).PointCount, 2) << rows;
        EXPECT_FLOAT_EQ(Entry(0).Points[1].Y, 0.6f) << rows;
        EXPECT_FLOAT_EQ(Entry(0).RangeLow, 400) << rows;
    }
}

// The comment lines after the end line, one for each spectrum, and the "##" parameter lines after
// them, which split as the rows do: value j goes to spectrum j.
TEST_F(AsciiReaderTest, CommentsAndParameterLines) {
    const struct {
        const char* what;
        QByteArray file;
        std::vector<Points> spectra;
        std::vector<const char*> comments;
        std::vector<float> slitIn;
        std::vector<float> slitOut;
        std::vector<const char*> responses;
        std::vector<int16_t> kinds;
        std::vector<const char*> dates;
    } cases[] = {
        {"decimal commas, \";\" between the cells",
         "400;1,0;2,0\r\n410;3,0;4,0\r\n0;0;0\r\nfirst\r\nsecond\r\n##SLITIN=2,5;1\r\n##SLITOUT=0,5\t1,25\r\n"
         "##RESP=fast;slow\r\n##DATE=36892,5;36892\r\n",
         {{{400, 1}, {410, 3}}, {{400, 2}, {410, 4}}},
         {"first", "second"},
         {2.5f, 1},
         {0.5f, 1.25f},
         {"FAST", "SLOW"},
         {0, 0},
         {"2001/Jan/01 12:00:00", "2001/Jan/01 00:00:00"}},
        {"blanks between the cells, rows of other counts",
         "nm  a  b  c\r\n"
         "400 1 2 3 99\r\n"  // a fourth ordinate beyond the last row's three is dropped
         "410 4 5\r\n"       // the third spectrum has no point here
         "420 7 8 9\r\n"
         "0 0 0 0\r\n"
         "first\r\nsecond\r\n\r\nthird\r\n"
         "##SLITIN=  2 , 1 , .5 ,\r\n"
         "##SLITOUT= 1 1 1\r\n"
         "##RESP= fast,,medium slow\r\n"
         "##SPECTYPE= 2 1 3\r\n"
         "##DATE= 36892.5 36892 0.25\r\n"
         "##UNKNOWN= x\r\n"
         "no tag line\r\n",
         {{{400, 1}, {410, 4}, {420, 7}}, {{400, 2}, {410, 5}, {420, 8}}, {{400, 3}, {420, 9}}},
         {"first", "second", "third"},
         {2, 1, 0.5f},
         {1, 1, 1},
         {"FAST", "MEDIUM", "SLOW"},
         {2, 1, 3},
         {"2001/Jan/01 12:00:00", "2001/Jan/01 00:00:00", "1899/Dec/30 06:00:00"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        ASSERT_EQ(ReadDataAsciiMulti(Write(c.file)), 0);
        ExpectSpectra(c.spectra);
        for (int k = 0; k < MultiReadCount; ++k) {
            SCOPED_TRACE(k);
            const auto i = static_cast<size_t>(k);
            EXPECT_EQ(Entry(k).Comment, c.comments[i]);
            EXPECT_FLOAT_EQ(Entry(k).SlitIn, c.slitIn[i]);
            EXPECT_FLOAT_EQ(Entry(k).SlitOut, c.slitOut[i]);
            EXPECT_EQ(Entry(k).Response, c.responses[i]);
            EXPECT_EQ(Entry(k).DataKind, c.kinds[i]);
            EXPECT_EQ(Entry(k).DateText, c.dates[i]);
        }
    }
}

TEST_F(AsciiReaderTest, MissingParameterValueFailsWithTheErrorBox) {
    const QByteArray file = "400 1 2 3\r\n410 4 5 6\r\n0 0\r\na\r\nb\r\nc\r\n##SLITIN= 2, 1\r\n";
    EXPECT_EQ(ReadDataAsciiMulti(Write(file)), -1);
    EXPECT_EQ(MultiReadCount, 0);
    EXPECT_TRUE(MultiReadSpectra.empty());
    EXPECT_EQ(BoxCaptions(), QStringList{lqtest::kDiskErrorCaption});
    EXPECT_EQ(BoxTexts(), QStringList{QStringLiteral("型が一致しません(at Read Data A M)")});
}

// The rows end at a row whose x is not above 0, or at a line that starts with a digit, a sign, a
// point or "#" and is no row (a cell in it is no number): that end line is used up and the comment
// lines follow it. A header line after the rows ends them too, and no comment lines follow it up
// to an end line. (Rows after the end, a later table, and a header line between rows that step on
// over it: AsciiRowsReadOrSaid.LinesBetweenRows.)
TEST_F(AsciiReaderTest, WhereTheRowsEnd) {
    const struct {
        const char* file;
        int points;
        const char* comment;
        const char* status;
    } cases[] = {
        // The end line of a table of one row holds numbers: said, as a longer table's is.
        {"400 1\r\n-410 2\r\ncomment\r\n", 1, "comment",
         "2行目は表の終わりの行として、その数値2個は読み込みませんでした"},
        {"400 1\r\n410 2\r\nnote\r\n0 0\r\ncomment\r\n", 2, "comment", ""},
        // A line of separators alone is a blank line, also after the rows.
        {"400,1\r\n410,2\r\nnote\r\n,,,\r\n0,0\r\ncomment\r\n", 2, "comment", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        SetUp();
        ASSERT_EQ(ReadDataAsciiMulti(Write(c.file)), 0);
        EXPECT_EQ(Entry(0).PointCount, c.points);
        EXPECT_EQ(Entry(0).Comment, c.comment);
        EXPECT_EQ(StatusText().toStdString(), std::string(c.status));
    }
}

// A table of more spectra than slots gives every one of them, each with its comment and its
// parameters: the load chooses among them and says which it leaves out.
TEST_F(AsciiReaderTest, SpectraBeyondTheSlotsAreAllRead) {
    QByteArray row = "400";
    for (int i = 0; i < 30; ++i) row += " " + QByteArray::number(i + 1);
    QByteArray slits = "##SLITIN=";
    for (int i = 0; i < 30; ++i) slits += " " + QByteArray::number(i + 1);
    ASSERT_EQ(MaxEditingSpectrum, 24);
    QByteArray comments;
    for (int i = 0; i < 30; ++i) comments += "c" + QByteArray::number(i) + "\r\n";
    ASSERT_EQ(ReadDataAsciiMulti(Write(row + "\r\n" + row + "\r\n0 0\r\n" + comments + slits + "\r\n")), 0);
    ASSERT_EQ(MultiReadCount, 30);
    EXPECT_EQ(StatusText(), QString());
    EXPECT_FLOAT_EQ(Entry(29).Points[0].Y, 30);
    EXPECT_EQ(Entry(29).Comment, "c29");
    // Every spectrum gets its value, also those beyond the twentieth and the slots.
    EXPECT_FLOAT_EQ(Entry(20).SlitIn, 21);
    EXPECT_FLOAT_EQ(Entry(29).SlitIn, 30);
}

// A column empty in one scan gives no spectrum there; every other column of each scan does.
TEST_F(AsciiReaderTest, AColumnEmptyInAScanGivesNoSpectrum) {
    QByteArray text;
    for (int scan = 0; scan < 2; ++scan) {
        for (int x = 400; x <= 410; x += 10) {
            text += QByteArray::number(x);
            for (int k = 1; k <= 30; ++k)
                text += (scan == 0 && k == 5 ? QByteArray(",") : "," + QByteArray::number(k));
            text += "\r\n";
        }
    }
    ASSERT_EQ(ReadDataAsciiMulti(Write(text)), 0);
    ASSERT_EQ(MultiReadCount, 59);
    // The first scan's columns 1 .. 4 and 6 .. 30, then the second scan's 1 .. 30.
    for (int e = 0; e < 59; ++e) ASSERT_EQ(Entry(e).PointCount, 2) << e;
    EXPECT_FLOAT_EQ(Entry(4).Points[0].Y, 6);
    EXPECT_FLOAT_EQ(Entry(28).Points[0].Y, 30);
    EXPECT_FLOAT_EQ(Entry(29).Points[0].Y, 1);
    EXPECT_EQ(StatusText(), QStringLiteral("横軸が1回戻るため、スキャンごとに分けて読み込みました"));
}

TEST_F(AsciiReaderTest, FilesWithoutSpectrumFail) {
    for (const char* file : {"", "\r\n\r\n", "XLABEL NM\r\nYLABEL ABS\r\n", "400\r\n410\r\n420\r\n",
                             "(C) 1995\r\n# 12 files\r\n7SOLVO.ASC 2\r\n"}) {
        SetUp();
        EXPECT_EQ(ReadDataAsciiMulti(Write(file)), -1) << file;
        EXPECT_EQ(MultiReadCount, 0) << file;
        EXPECT_TRUE(MultiReadSpectra.empty()) << file;
        EXPECT_EQ(StatusText(), QStringLiteral("ファイルが違います")) << file;
        EXPECT_TRUE(BoxCaptions().isEmpty()) << file;
    }
    SetUp();
    EXPECT_EQ(ReadDataAsciiMulti(dir_.filePath("missing.txt")), -1);
    EXPECT_EQ(BoxTexts(), QStringList{QStringLiteral("ファイルが見つかりません(at Read Data A M)")});
}

// Every row is read: an FT-IR export at 0.06 cm-1 holds 55,587 of them, and the line after its
// end line is the comment. A table of more rows than a spectrum holds is refused whole.
TEST_F(AsciiReaderTest, EveryRowIsRead) {
    const int rows = 55587;
    QByteArray text;
    for (int i = 0; i < rows; ++i)
        text += QByteArray::number(7900.0 - 0.06 * i, 'f', 2) + "," + QByteArray::number(i % 1000) + "\r\n";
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
    EXPECT_EQ(s.Points[32768].Y, 768);
    EXPECT_EQ(s.Points.back().Y, 586);
    EXPECT_EQ(s.Comment, "fine FT-IR");

    // Two rows of 50,000 cells over 200,000 rows of two: the short rows hold only their own cells,
    // and the numbers beyond the last row's reach are said.
    SetUp();
    const QByteArray wideRow = "1" + QByteArray(" 2").repeated(49999) + "\r\n";
    ASSERT_EQ(ReadDataAsciiMulti(Write(wideRow + wideRow + QByteArray("3 4\r\n").repeated(200000))), 0);
    ASSERT_EQ(MultiReadCount, 1);
    EXPECT_EQ(Entry(0).PointCount, 200002);
    EXPECT_EQ(StatusText(), QStringLiteral("最後の行より右の列の値99996個は読み込みませんでした"));

    // The most a spectrum holds, and one row more.
    for (const int64_t n : {kMostTextPoints, kMostTextPoints + 1}) {
        SCOPED_TRACE(n);
        SetUp();
        QByteArray many;
        many.reserve(n * 5 + 16);
        for (int64_t i = 0; i < n; ++i) many += "1 2\r\n";
        many += "0 0\r\nlast\r\n";
        const int32_t beeps = BeepCount();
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
        EXPECT_EQ(StatusText(), QStringLiteral("表の行数が上限の4194304行を超えるため読み込めません"));
        EXPECT_EQ(BeepCount(), beeps + 1);
        EXPECT_TRUE(BoxCaptions().isEmpty());
    }
}

TEST_F(AsciiReaderTest, RealInstrumentExports) {
    LQ_SKIP_WITHOUT_TESTDATA();
    const QString uvvis = lqtest::TestDataPath("jasco-jws/uvvis_abs.txt");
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
    ASSERT_EQ(ReadDataAsciiMulti(lqtest::TestDataPath("jasco-jws/legacy_trans_512_pair.csv")), 0);
    ASSERT_EQ(MultiReadCount, 1);
    const SpectrumRecord& t = Entry(0);
    ASSERT_EQ(t.PointCount, 7573);
    EXPECT_NEAR(t.Points.back().X, 1e7 / 499.4729, 0.01);
    EXPECT_NEAR(t.Points.back().Y, 2 - std::log10(0.0773327), 1e-5);
    EXPECT_NEAR(t.Points.front().X, 1e7 / 7800.6484, 0.01);
    EXPECT_EQ(t.Comment, QStringLiteral("[コメント情報]"));

    const QString index = lqtest::TestDataPath("jcamp-dx/DX-DIR.TXT");
    SetUp();
    EXPECT_EQ(ReadDataAsciiMulti(index), -1);
    EXPECT_EQ(StatusText(), QStringLiteral("ファイルが違います"));
}

// Random bytes and random pieces of tables read to a result, never a crash; where a table is read,
// every number of its rows is placed in a spectrum or said. Rounds of six seeds.
TEST_F(AsciiReaderTest, RandomAndTruncatedFilesFailCleanly) {
    const char* pieces[] = {"400",
                            "0",
                            "-1",
                            "1e38",
                            "1e-40",
                            "0.5",
                            ",",
                            " ",
                            "\t",
                            "\r\n",
                            "\n",
                            "\r",
                            "##SLITIN=",
                            "##DATE=",
                            "##SPECTYPE=",
                            "##RESP=",
                            "XLABEL WAVENUMBER",
                            "FILETYPE %TRANSMITTANCE",
                            "#",
                            "abc",
                            "\x82\xA0",
                            "\xFF",
                            "99999999",
                            ";",
                            "0,5",
                            "#DATA",
                            "XYDATA",
                            ">>>>>Begin Spectral Data<<<<<",
                            "nm,a,nm,b",
                            "nm\tnm",
                            "NaN",
                            "--",
                            "#N/A",
                            "\"",
                            "4,000.00",
                            "1.250",
                            "41,000",
                            "4 000",
                            "\xEF\xBB\xBF",
                            "\xFF\xFE",
                            "Wavelength",
                            "No.",
                            "1\t2\t3\r\n",
                            "-0.5 1 2\r\n",
                            "0,250,255\r\n"};
    for (const quint32 seed : {2024u, 2025u, 2026u, 2027u, 2028u, 2029u}) {
        QRandomGenerator rng(seed);
        SCOPED_TRACE(seed);
        for (int round = 0; round < 600; ++round) {
            QByteArray bytes;
            if (round % 4 == 0) {
                const int n = rng.bounded(800);
                for (int i = 0; i < n; ++i) bytes.append(static_cast<char>(rng.bounded(256)));
            } else {
                const int n = rng.bounded(300);
                for (int i = 0; i < n; ++i) bytes.append(pieces[rng.bounded(int(std::size(pieces)))]);
            }
            SetUp();
            FileXUnit = static_cast<int16_t>(rng.bounded(2));
            FileSpectrumKind = static_cast<int16_t>(1 + rng.bounded(4));
            const int16_t result = ReadDataAsciiMulti(Write(bytes));
            const TableNumbers n = ReadTable(bytes, kMostTableSpectra).numbers;
            ASSERT_EQ(n.read, n.placed + n.said) << round << ": " << bytes.toStdString();
            // Every number of the row-like lines, counted from the bytes, is placed or said.
            bool parameterFailed = false;
            const TableReading whole = ReadTableFile(bytes, kMostTableSpectra, parameterFailed);
            if (whole.refusal.isEmpty() && !parameterFailed) {
                ASSERT_TRUE(lqtest::EveryNumberPlacedOrSaid(bytes, whole)) << round;
            }
            ASSERT_TRUE(result == 0 || result == -1) << round;
            ASSERT_EQ(MultiReadCount, static_cast<int32_t>(MultiReadSpectra.size())) << round;
            if (result == 0) {
                ASSERT_GT(MultiReadCount, 0);
                for (const auto& s : MultiReadSpectra) {
                    ASSERT_GT(s.PointCount, 0);
                    ASSERT_EQ(static_cast<size_t>(s.PointCount), s.Points.size());
                    ASSERT_LE(s.Points.front().X, s.Points.back().X);
                }
            }
        }
    }
    LQ_SKIP_WITHOUT_TESTDATA();
    QFile f(lqtest::TestDataPath("jasco-jws/uvvis_abs.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray whole = f.readAll();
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
