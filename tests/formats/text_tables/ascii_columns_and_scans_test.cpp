// The columns and the scans of ASCII tables as other software writes them: titles that name the x
// quantity, a first column that counts the rows, columns with a number in one row only, x printed
// coarser than its step, scans and the rows at or below 0, and the names of the spectra in a titles
// row of numbers. What a rule leaves out is said on the status line.

#include <gtest/gtest.h>

#include <QStringList>
#include <cmath>
#include <vector>

#include "ascii_reader_support.h"
#include "core/state.h"
#include "formats/reading/state.h"
#include "formats/text_tables/ascii_reader.h"

using namespace lq;
using lqtest::Points;
using lqtest::TableCase;

namespace {

using AsciiColumnsAndScans = lqtest::AsciiReaderTest;

const QString kScansOf2 = QStringLiteral("横軸が1回戻るため、スキャンごとに分けて読み込みました");

}  // namespace

// A title that names the x quantity marks an x column, whatever else it holds, and whether or not
// the pairs share a grid or a length.
TEST_F(AsciiColumnsAndScans, TitlesThatNameTheXQuantity) {
    const QByteArray titles = "S1 Wavelength (nm),S1 Abs,S2 Wavelength (nm),S2 Abs\r\n";
    const Points s1 = {{400, 0.1f}, {401, 0.2f}, {402, 0.3f}};
    ExpectReads(std::vector<TableCase>{
        {"pairs titled per sample, unequal lengths",
         titles + "400,0.1,500,0.5\r\n401,0.2,501,0.6\r\n402,0.3,502,0.7\r\n,,503,0.8\r\n",
         {s1, {{500, 0.5f}, {501, 0.6f}, {502, 0.7f}, {503, 0.8f}}}},
        {"pairs titled per sample on different grids",
         titles + "400,0.1,500,0.5\r\n401,0.2,502,0.6\r\n402,0.3,504,0.7\r\n",
         {s1, {{500, 0.5f}, {502, 0.6f}, {504, 0.7f}}}},
        {"pairs titled per sample on one grid",
         titles + "400,0.1,400,0.5\r\n401,0.2,401,0.6\r\n402,0.3,402,0.7\r\n",
         {s1, {{400, 0.5f}, {401, 0.6f}, {402, 0.7f}}}},
        // The Raman shift is read in the cm-1 its title writes, whatever the read options say.
        {"titles of a time and a Raman shift",
         "Raman Shift (cm-1),A,Time (ns),B\r\n400,0.1,5,0.5\r\n401,0.2,6,0.6\r\n"
         "402,0.3,9,0.7\r\n",
         {{{static_cast<float>(1e7 / 402.0), 0.3f},
           {static_cast<float>(1e7 / 401.0), 0.2f},
           {static_cast<float>(1e7 / 400.0), 0.1f}},
          {{5, 0.5f}, {6, 0.6f}, {9, 0.7f}}},
         QStringLiteral("1列目の横軸は見出しの単位（cm-1）で読みました")},
        // Titles that name every column, none of them an x quantity or the first one again: the first
        // column holds x, the others are spectra, also one equal to x.
        {"titles that name every column mark no pairs",
         "Pos,A,B,C\r\n400,0.1,400,0.5\r\n410,0.2,410,0.6\r\n"
         "420,0.3,420,0.7\r\n",
         {{{400, 0.1f}, {410, 0.2f}, {420, 0.3f}},
          {{400, 400}, {410, 410}, {420, 420}},
          {{400, 0.5f}, {410, 0.6f}, {420, 0.7f}}}},
    });
}

// A first column that counts the rows from 0 or 1 beside an x column or a grid holds no x; it is
// said on the status line.
TEST_F(AsciiColumnsAndScans, AFirstColumnThatCountsTheRows) {
    const QString index = QStringLiteral("1列目は行番号のため読み込みませんでした");
    QByteArray pairs =
        "Short Name,,Em1,,Em2,,Em3\r\nLong "
        "Name,Wavelength,Intensity,Wavelength,Intensity,Wavelength,Intensity\r\n"
        "Units,nm,CPS,nm,CPS,nm,CPS\r\n";
    QByteArray scans =
        "Short Name,,S\r\nLong Name,Wavelength,Scan 1,Scan 2,Scan 3,Scan 4,Scan 5,Scan 6,Scan 7,"
        "Scan 8,Scan 9,Scan 10\r\nUnits,nm,CPS,CPS,CPS,CPS,CPS,CPS,CPS,CPS,CPS,CPS\r\n";
    std::vector<Points> pairSpectra(3), scanSpectra(10);
    for (int r = 0; r < 151; ++r) {
        pairs += QByteArray::number(r + 1);
        scans += QByteArray::number(r + 1) + "," + QByteArray::number(300 + r);
        for (int k = 0; k < 3; ++k) {
            pairs += "," + QByteArray::number(300 + 10 * k + r) + "," + QByteArray::number(k * 100 + r % 9);
            pairSpectra[static_cast<size_t>(k)].push_back(
                {static_cast<float>(300 + 10 * k + r), static_cast<float>(k * 100 + r % 9)});
        }
        for (int k = 0; k < 10; ++k) {
            scans += "," + QByteArray::number(k * 1000 + r % 11);
            scanSpectra[static_cast<size_t>(k)].push_back(
                {static_cast<float>(300 + r), static_cast<float>(k * 1000 + r % 11)});
        }
        pairs += "\r\n";
        scans += "\r\n";
    }
    const Points one = {{400, 0.02f}, {401, 0.03f}, {402, 0.05f}, {403, 0.04f}};
    ExpectReads(std::vector<TableCase>{
        {"a fluorescence export of three pairs", pairs, pairSpectra, index},
        {"a fluorescence export of ten scans over one wavelength column", scans,
         std::vector<Points>(scanSpectra.begin(), scanSpectra.end()), index},
        {"No. before the wavelength",
         "No.,Wavelength (nm),Abs\r\n1,400,0.02\r\n2,401,0.03\r\n3,402,0.05\r\n4,403,0.04\r\n",
         {one},
         index},
        {"counts from 0 before a grid, no titles",
         "0 400 0.02\r\n1 401 0.03\r\n2 402 0.05\r\n3 403 0.04\r\n",
         {one},
         index},
        {"counts from 1 before a grid, no titles",
         "1 400 0.02\r\n2 401 0.03\r\n3 402 0.05\r\n4 403 0.04\r\n",
         {one},
         index},
        {"x that counts from 3 is x", "3 0.1\r\n4 0.2\r\n5 0.3\r\n", {{{3, 0.1f}, {4, 0.2f}, {5, 0.3f}}}},
        // A line that starts with a number over the counting column names no column.
        {"a sentence of as many words as the columns",
         "100 dark measurements taken\r\n1 400 0.02 1\r\n2 401 0.03 2\r\n"
         "3 402 0.05 3\r\n4 403 0.04 4\r\n",
         {one, {{400, 1}, {401, 2}, {402, 3}, {403, 4}}},
         index,
         {QString(), QString()}},
    });
}

// A column with a number in one row only is no spectrum; it is said on the status line.
TEST_F(AsciiColumnsAndScans, ColumnsWithANumberInOneRowOnly) {
    ExpectReads(std::vector<TableCase>{
        {"dark offsets filled in the first row only",
         "nm,A,Dark A,B,Dark B\r\n700,0.1,5,0.2,6\r\n701,0.11,,0.21,\r\n702,0.12,,0.22,\r\n",
         {{{700, 0.1f}, {701, 0.11f}, {702, 0.12f}}, {{700, 0.2f}, {701, 0.21f}, {702, 0.22f}}},
         QStringLiteral("値が1つだけの列2個は読み込みませんでした")},
        {"a table of one row is a spectrum of one point each", "500,4,5\r\n", {{{500, 4}}, {{500, 5}}}},
    });
}

// x printed coarser than its step: where x repeats in runs and the rows fit one even grid from
// the first x to the last, each printed x within half a unit of its last digit of its grid point,
// the points stand on that grid.
TEST_F(AsciiColumnsAndScans, XPrintedCoarserThanItsStep) {
    QByteArray rounded = "Start 365.0\r\nEnd 450.0\r\nInterval 0.5\r\n";
    QByteArray wholes;
    Points grid;
    for (int i = 0; i <= 170; ++i) {
        const double x = 365 + 0.5 * i;
        rounded += QByteArray::number(std::floor(x + 0.5)) + "\t" + QByteArray::number(i) + "\r\n";
        grid.push_back({static_cast<float>(x), static_cast<float>(i)});
    }
    Points fifths;
    for (int i = 0; i <= 50; ++i) {
        const double x = 400 + 0.2 * i;
        wholes += QByteArray::number(std::round(x)) + "," + QByteArray::number(i) + "\r\n";
        fifths.push_back({static_cast<float>(x), static_cast<float>(i)});
    }
    // Readings a little off an even grid, more than half a unit of their last digit and less than
    // two: no x printed coarser than its step.
    const Points uneven = {{400, 1}, {401, 2}, {401, 3}, {403, 4}, {404, 5}, {404, 6}, {405, 7}, {408, 8}};
    QByteArray unevenRows;
    for (const auto& [x, y] : uneven)
        unevenRows += QByteArray::number(x) + "\t" + QByteArray::number(y) + "\r\n";
    // Replicate readings: every x read twice, the first and the last too.
    QByteArray replicates;
    Points replicatePoints;
    for (int i = 0; i < 22; ++i) {
        replicates += QByteArray::number(400 + i / 2) + "," + QByteArray::number(i) + "\r\n";
        replicatePoints.push_back({static_cast<float>(400 + i / 2), static_cast<float>(i)});
    }
    ExpectReads(std::vector<TableCase>{
        // Every x between two printed values (85 of 171) moved, and said.
        {"a 0.5 nm scan printed in whole numbers",
         rounded,
         {grid},
         QStringLiteral("書かれた桁より細かい間隔の横軸の値85個を等間隔の位置に置きました")},
        {"a 0.2 nm step printed in whole numbers",
         wholes,
         {fifths},
         QStringLiteral("書かれた桁より細かい間隔の横軸の値40個を等間隔の位置に置きました")},
        // Repeats that fit no even grid stay where the file puts them.
        {"repeats off any grid",
         "400,1\r\n400,2\r\n401,3\r\n405,4\r\n",
         {{{400, 1}, {400, 2}, {401, 3}, {405, 4}}}},
        {"readings off the grid by more than half a unit", unevenRows, {uneven}},
        {"replicate readings", replicates, {replicatePoints}},
    });
}

// Scans: a new one starts only where x turns back to a new start, which is said; a value written a
// little early is no new scan. Rows at or below 0 (an anti-Stokes side, the times before a pulse)
// are counted on the status line.
TEST_F(AsciiColumnsAndScans, ScansAndRowsAtOrBelowZero) {
    QByteArray readBack;
    Points oneScan;
    for (int x = 300; x <= 600; ++x) {
        const float written = x == 500 ? 498.98f : static_cast<float>(x);
        readBack += (x == 500 ? QByteArray("498.98") : QByteArray::number(x)) + "\t" +
                    QByteArray::number(x % 13) + "\r\n";
        oneScan.push_back({written, static_cast<float>(x % 13)});
    }
    std::sort(oneScan.begin(), oneScan.end());
    QByteArray raman = "Raman Shift (cm-1),Intensity\r\n";
    Points ramanPoints;
    for (int x = -200; x <= 1000; x += 10) {
        raman += QByteArray::number(x) + "," + QByteArray::number(x / 10 + 50) + "\r\n";
        if (x > 0) ramanPoints.push_back({static_cast<float>(1e7 / x), static_cast<float>(x / 10 + 50)});
    }
    std::sort(ramanPoints.begin(), ramanPoints.end());
    const struct {
        const char* what;
        QByteArray file;
        int16_t xUnit;
        std::vector<Points> spectra;
        QString status;
    } cases[] = {
        {"a read-back x one value early", readBack, 0, {oneScan}, {}},
        {"a value early in the second row",
         "300\t1\r\n299.98\t2\r\n302\t3\r\n303\t4\r\n",
         0,
         {{{299.98f, 2}, {300, 1}, {302, 3}, {303, 4}}},
         {}},
        // A second x far off the first's way is no value written a little early: a scan of two.
        {"down two rows, then up from below them",
         "405 1\r\n400 2\r\n401 3\r\n402 4\r\n",
         0,
         {{{400, 2}, {405, 1}}, {{401, 3}, {402, 4}}},
         kScansOf2},
        {"two scans, the second from the first one's start",
         "400 1\r\n410 2\r\n420 3\r\n400 4\r\n410 5\r\n420 6\r\n",
         0,
         {{{400, 1}, {410, 2}, {420, 3}}, {{400, 4}, {410, 5}, {420, 6}}},
         kScansOf2},
        {"up and back down",
         "400 1\r\n410 2\r\n420 3\r\n415 4\r\n405 5\r\n",
         0,
         {{{400, 1}, {410, 2}, {420, 3}}, {{405, 5}, {415, 4}}},
         kScansOf2},
        // A column empty in one scan gives no spectrum there.
        {"a column empty in the first scan",
         "400,1,\r\n410,2,\r\n400,3,5\r\n410,4,6\r\n",
         0,
         {{{400, 1}, {410, 2}}, {{400, 3}, {410, 4}}, {{400, 5}, {410, 6}}},
         kScansOf2},
        {"a Raman shift table from -200 cm-1",
         raman,
         1,
         {ramanPoints},
         QStringLiteral("横軸が0 cm-1以下の21点は波長にならないため読み込みませんでした")},
        {"falling through 0 nm",
         "20 1\r\n10 2\r\n0 3\r\n-10 4\r\n",
         0,
         {{{10, 2}, {20, 1}}},
         QStringLiteral("横軸が0 nm以下の2点は波長にならないため読み込みませんでした")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        FileXUnit = c.xUnit;
        ASSERT_EQ(ReadDataAsciiMulti(Write(c.file)), 0);
        EXPECT_EQ(StatusText().toStdString(), c.status.toStdString());
        ExpectSpectra(c.spectra);
    }
}

// The names of the spectra from a titles row of numbers over them: an empty, text or "0" corner, a
// row of blanks, and the names of a transient matrix whose rows before the pulse stand between
// them and the rows.
TEST_F(AsciiColumnsAndScans, NamesFromATitlesRowOfNumbers) {
    const std::vector<Points> three = {{{300, 1}, {301, 4}}, {{300, 2}, {301, 5}}, {{300, 3}, {301, 6}}};
    const QByteArray rows = "300\t1\t2\t3\r\n301\t4\t5\t6\r\n";
    const std::vector<QString> names = {"250", "255", "260"};
    ExpectReads(std::vector<TableCase>{
        {"an empty corner", "\t250\t255\t260\r\n" + rows, three, {}, names},
        {"a text corner", "Wavelength\t250\t255\t260\r\n" + rows, three, {}, names},
        {"a \"0\" corner", "0\t250\t255\t260\r\n" + rows, three, {}, names},
        {"a \"0\" corner over a first row that ends early",
         "0;250;255;260\r\n300;1;2\r\n301;4;5;6\r\n302;7;8;9\r\n",
         {{{300, 1}, {301, 4}, {302, 7}}, {{300, 2}, {301, 5}, {302, 8}}, {{301, 6}, {302, 9}}},
         // Both its first row and its first column even grids: the way it is read is said.
         QStringLiteral("1行目と1列目のどちらも横軸になりうるため、1列目を横軸、1行目の数値を名前として、"
                        "列ごとのスペクトルとして読みました"),
         names},
        {"a text corner above other titles", "EX\t250\t255\t260\r\nEM\tA\tA\tA\r\n" + rows, three, {}, names},
        // One delay per row, at uneven steps, beside an even grid of wavelengths: each row a spectrum.
        {"a transient matrix with rows before the pulse",
         "0,400,410,420\r\n-1.0,0.001,0.002,0.003\r\n-0.5,0.004,0.005,0.006\r\n0.1,1,2,3\r\n1,4,5,6\r\n10,7,"
         "8,9\r\n",
         {{{400, 0.001f}, {410, 0.002f}, {420, 0.003f}},
          {{400, 0.004f}, {410, 0.005f}, {420, 0.006f}},
          {{400, 1}, {410, 2}, {420, 3}},
          {{400, 4}, {410, 5}, {420, 6}},
          {{400, 7}, {410, 8}, {420, 9}}},
         QStringLiteral("1行目の数値を横軸、1列目の数値を名前として、行ごとのスペクトルとして読みました"),
         {"-1", "-0.5", "0.1", "1", "10"}},
    });
}
