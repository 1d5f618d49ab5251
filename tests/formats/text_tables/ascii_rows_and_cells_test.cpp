// The rows and the cells of ASCII tables as other software writes them: first rows that are rows
// whatever their x, missing-value words, quoted cells, thousands grouped in a column, byte-order
// marks and UTF-16 text, and the "##" lines after a table whose decimal sign stays open.

#include <gtest/gtest.h>

#include <QStringEncoder>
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

using AsciiRowsAndCells = lqtest::AsciiReaderTest;

// The rows "x,y" of the pairs, "," between the cells, CR LF after each.
QByteArray Rows(const Points& points, const char* separator = ",") {
    QByteArray text;
    for (const auto& [x, y] : points)
        text += QByteArray::number(x) + separator + QByteArray::number(y) + "\r\n";
    return text;
}

Points Sorted(Points p) {
    std::sort(p.begin(), p.end());
    return p;
}

}  // namespace

// A first row is a row, whatever its x: no rule takes it for a header line on the way its x steps
// alone, and never one directly under a titles line or a writer's mark. Rows may hold more cells
// than the first; where no cell lines up with another, runs of separators are one separator.
TEST_F(AsciiRowsAndCells, FirstRowsAreRows) {
    const Points lamp = {{254, 0.11f}, {365, 0.52f}, {366, 0.53f}};
    const Points falling = {{700, 0.1f}, {600, 0.2f}, {599, 0.3f}};
    const Points interval = {{200, 0.1f}, {210, 0.2f}, {211, 0.3f}, {212, 0.4f}};
    const Points peaks = {{520, 0.5f}, {480, 0.3f}, {610, 0.8f}};
    const QByteArray ragged = "400,1,2\r\n410,3,4,5\r\n420,6,7,8\r\n";
    const std::vector<Points> raggedSpectra = {
        {{400, 1}, {410, 3}, {420, 6}}, {{400, 2}, {410, 4}, {420, 7}}, {{410, 5}, {420, 8}}};
    ExpectReads(std::vector<TableCase>{
        {"lamp lines", Rows(lamp), {lamp}},
        {"lamp lines under their titles", "nm,T\r\n" + Rows(lamp), {lamp}},
        {"lamp lines in TAB", Rows(lamp, "\t"), {lamp}},
        {"falling, a long step first", Rows(falling), {Sorted(falling)}},
        {"an instrument that changes its interval", Rows(interval), {interval}},
        {"an unordered peak list", Rows(peaks), {Sorted(peaks)}},
        {"a titles line over a first row that ends early", "nm,A,B,C\r\n" + ragged, raggedSpectra},
        {"a mark over a first row that ends early", "#DATA\r\n" + ragged, raggedSpectra},
        {"a spectrometer's mark over a first row that ends early",
         ">>>>>Begin Spectral Data<<<<<\r\n" + ragged + ">>>>>End Spectral Data<<<<<\r\n", raggedSpectra},
        {"runs of separators that line nothing up",
         "400,,0.5\r\n410,,,0.6\r\n",
         {{{400, 0.5f}, {410, 0.6f}}}},
        {"a stray separator in one row",
         "400,0.5\r\n410,,0.6\r\n420,0.7\r\n",
         {{{400, 0.5f}, {410, 0.6f}, {420, 0.7f}}}},
        // Every row misses one of its values, the first one at its end: the cells keep their places.
        {"rows that each miss another value",
         "400,0.1,0.2\r\n410,0.3,,0.4\r\n420,0.5,,0.6\r\n430,,0.7,0.8\r\n",
         {{{400, 0.1f}, {410, 0.3f}, {420, 0.5f}},
          {{400, 0.2f}, {430, 0.7f}},
          {{410, 0.4f}, {420, 0.6f}, {430, 0.8f}}}},
    });
}

// Missing values as spreadsheets and instrument software write them are empty cells: the row keeps
// its place, in the first row too, and the table goes on after it.
TEST_F(AsciiRowsAndCells, MissingValueWordsAreEmptyCells) {
    const char* words[] = {"NaN", "nan", "-nan", "--", "-", "#N/A", "N/A", "n/a", "Inf", "-Inf"};
    QByteArray file = "Wavelength,Abs\r\n";
    Points kept;
    for (int row = 0; row < 201; ++row) {
        const int x = 400 + row;
        const float y = static_cast<float>(row) / 1000;
        const bool missing = row >= 56 && (row - 56) % 14 == 0 && (row - 56) / 14 < 10;
        file += QByteArray::number(x) + "," +
                (missing ? QByteArray(words[(row - 56) / 14]) : QByteArray::number(y)) + "\r\n";
        if (!missing) kept.push_back({static_cast<float>(x), y});
    }
    ExpectReads(std::vector<TableCase>{
        {"every word of a missing value, 201 rows", file, {kept}},
        {"a missing value in the first row",
         "400,NaN\r\n410,0.6\r\n420,0.7\r\n",
         {{{410, 0.6f}, {420, 0.7f}}}},
        {"a missing value in the first row of two spectra",
         "400\tNaN\t1\r\n410\t0.6\t2\r\n420\t0.7\t3\r\n",
         {{{410, 0.6f}, {420, 0.7f}}, {{400, 1}, {410, 2}, {420, 3}}}},
        {"missing values between blanks",
         "400 #N/A 1\r\n410 0.6 --\r\n420 0.7 3\r\n",
         {{{410, 0.6f}, {420, 0.7f}}, {{400, 1}, {420, 3}}}},
    });
}

// A quoted cell is its content: numbers and titles in quotes, separators inside the quotes.
TEST_F(AsciiRowsAndCells, QuotedCellsAreTheirContent) {
    ExpectReads(std::vector<TableCase>{
        {"every cell quoted",
         "\"400\",\"0.5\"\r\n\"410\",\"0.6\"\r\n\"420\",\"0.7\"\r\n",
         {{{400, 0.5f}, {410, 0.6f}, {420, 0.7f}}}},
        {"quoted titles over quoted pairs",
         "\"Wavelength\",\"A\",\"Wavelength\",\"B\"\r\n\"400\",\"0.1\",\"500\",\"0.5\"\r\n"
         "\"401\",\"0.2\",\"510\",\"0.6\"\r\n\"402\",\"0.3\",\"505\",\"0.7\"\r\n",
         {{{400, 0.1f}, {401, 0.2f}, {402, 0.3f}}, {{500, 0.5f}, {505, 0.7f}, {510, 0.6f}}}},
        {"grouped thousands inside quotes",
         "\"4,000.50\",\"1\"\r\n\"4,001.50\",\"2\"\r\n\"4,002.50\",\"3\"\r\n",
         {{{4000.5f, 1}, {4001.5f, 2}, {4002.5f, 3}}}},
    });
}

// Thousands grouped with ",", "." or a blank are read where the column tells how; where it cannot
// tell the grouping from the decimal sign, the table is refused with the column named. Other
// writers group them by the no-break space of code page 1252 in a ";" table of decimal commas, or
// by "'" or "," between blanks.
TEST_F(AsciiRowsAndCells, ThousandsGroupedInAColumn) {
    const std::vector<Points> wavenumbers = {{{3998, 90.2f}, {3999, 90.1f}, {4000, 90}}};
    QByteArray nbsp;
    Points nbspPoints;
    for (int i = 0; i < 30; ++i) {
        const int whole = 980 + 5 * i;  // crosses 1000 in the sixth row
        const QByteArray x = whole >= 1000 ? QByteArray::number(whole / 1000) + "\xA0" +
                                                 QByteArray::number(whole % 1000).rightJustified(3, '0')
                                           : QByteArray::number(whole);
        nbsp += x + ",5;0,25\r\n";
        nbspPoints.push_back({static_cast<float>(whole + 0.5), 0.25f});
    }
    ExpectReads(std::vector<TableCase>{
        {"\",\" groups and \".\" decimals in TAB",
         "4,000.00\t90.000\r\n3,999.00\t90.100\r\n3,998.00\t90.200\r\n", wavenumbers},
        {"blanks group and \",\" decimals in \";\"", "4 000,00;90,0\r\n3 999,00;90,1\r\n3 998,00;90,2\r\n",
         wavenumbers},
        {"\".\" groups and \",\" decimals in \";\"", "4.000,00;90,0\r\n3.999,00;90,1\r\n3.998,00;90,2\r\n",
         wavenumbers},
        {"counts grouped in a TAB table whose x shows the decimal sign",
         "400.5\t41,000\r\n401.5\t39,500\r\n402.5\t950\r\n",
         {{{400.5f, 41000}, {401.5f, 39500}, {402.5f, 950}}}},
        {"a decimal sign shown in a later row",
         "400\t41,000\r\n401\t39,500\r\n402.5\t1,950\r\n",
         {{{400, 41000}, {401, 39500}, {402.5f, 1950}}}},
        {"three decimals where four-digit values are written plainly",
         "400\t41,000\r\n401\t39,500\r\n402\t1950\r\n",
         {{{400, 41}, {401, 39.5f}, {402, 1950}}}},
        {"a column that cannot tell",
         "400\t41,000\r\n401\t39,500\r\n402\t41,203\r\n",
         {},
         QStringLiteral("2列目の「,」が桁区切りか小数点か決められないため読み込めません")},
        {"groups of three after a leading zero are decimals",
         "400\t0,500\r\n401\t0,250\r\n402\t1,125\r\n",
         {{{400, 0.5f}, {401, 0.25f}, {402, 1.125f}}}},
        {"a no-break space of code page 1252 groups thousands", nbsp, {nbspPoints}},
        {"\"'\" groups thousands between blanks",
         "3'998.0  0.5\r\n3'999.0  0.6\r\n4'000.0  0.7\r\n",
         {{{3998, 0.5f}, {3999, 0.6f}, {4000, 0.7f}}}},
        {"\"'\" groups thousands in TAB",
         "3'998.0\t0.5\r\n3'999.0\t0.6\r\n4'000.0\t0.7\r\n",
         {{{3998, 0.5f}, {3999, 0.6f}, {4000, 0.7f}}}},
        {"\",\" groups thousands between blanks",
         "512.0   38,000\r\n513.0   1,250\r\n514.0   990\r\n",
         {{{512, 38000}, {513, 1250}, {514, 990}}}},
        {"two numbers apart by \",\" between blanks stay two",
         "400 0.5,0.6\r\n410 0.7,0.8\r\n420 0.9,1.0\r\n",
         {{{400, 0.5f}, {410, 0.7f}, {420, 0.9f}}, {{400, 0.6f}, {410, 0.8f}, {420, 1.0f}}}},
        {"\",\" groups no part of a word it does not group whole",
         "400 0.5,103,200\r\n410 0.6,98,210\r\n420 0.7,125,220\r\n",
         {{{400, 0.5f}, {410, 0.6f}, {420, 0.7f}},
          {{400, 103}, {410, 98}, {420, 125}},
          {{400, 200}, {410, 210}, {420, 220}}}},
        {"a \",\" at the end of a grouped number",
         "512.0   38,000,\r\n513.0   1,250,\r\n514.0   990,\r\n",
         {{{512, 38000}, {513, 1250}, {514, 990}}}},
        // A first row whose every "," groups thousands is a row of blanks, with its word, not a
        // line of "," ("1,000" and "000 n.d. 6").
        {"an x grouped by \",\" in a first row with a word",
         "1,000 n.d. 6\r\n1,010 5 7\r\n1,020 8 9\r\n",
         {{{1010, 5}, {1020, 8}}, {{1000, 6}, {1010, 7}, {1020, 9}}},
         QStringLiteral("数値でないセル1個（1行目の「n.d.」から）は空欄として読みました")},
    });
}

// A UTF-8 byte-order mark before the first row takes nothing from it; UTF-16 text with its mark
// reads as the same table, its comments in their characters.
TEST_F(AsciiRowsAndCells, ByteOrderMarksAndUtf16) {
    QByteArray rows;
    Points points;
    for (int i = 0; i <= 600; ++i) {
        rows += QByteArray::number(200 + i) + "," + QByteArray::number(i % 7) + "\r\n";
        points.push_back({static_cast<float>(200 + i), static_cast<float>(i % 7)});
    }
    const QString text = QStringLiteral("波長\t吸光度\r\n400\t0.5\r\n410\t0.6\r\n0\t0\r\n試料Ａの測定\r\n");
    auto utf16 = [&text](QStringEncoder::Encoding e) {
        QStringEncoder encode(e, QStringEncoder::Flag::WriteBom);
        return QByteArray(encode(text));
    };
    const std::vector<Points> two = {{{400, 0.5f}, {410, 0.6f}}};
    const QString comment = QStringLiteral("試料Ａの測定");
    ExpectReads(std::vector<TableCase>{
        {"a mark straight before the first row", "\xEF\xBB\xBF" + rows, {points}},
        {"a mark before a title line", "\xEF\xBB\xBFnm,Abs\r\n" + rows, {points}},
        {"a mark after the header lines", "Sample 7\r\n\xEF\xBB\xBF" + rows, {points}},
        {"UTF-8 after a mark", QByteArray("\xEF\xBB\xBF") + text.toUtf8(), two, {}, {comment}},
        {"UTF-16 LE", utf16(QStringEncoder::Utf16LE), two, {}, {comment}},
        {"UTF-16 BE", utf16(QStringEncoder::Utf16BE), two, {}, {comment}},
    });
}

// The "##" lines after a TAB or ";" table are apart by the Part's separators (TAB, blank, ",")
// unless the table's cells showed "," as their decimal sign.
TEST_F(AsciiRowsAndCells, ParameterLinesAfterATableOfWholeNumbers) {
    const struct {
        const char* what;
        QByteArray file;
        std::vector<float> slitIn;
        std::vector<int16_t> kinds;
    } cases[] = {
        {"TAB, whole numbers",
         "400\t1\t2\r\n410\t3\t4\r\n0\t0\t0\r\na\r\nb\r\n##SLITIN=2,5\r\n##SPECTYPE=1,2\r\n",
         {2, 5},
         {1, 2}},
        {"\";\", whole numbers",
         "400;1;2\r\n410;3;4\r\n0;0;0\r\na\r\nb\r\n##SLITIN=2,5\r\n##SPECTYPE=1,2\r\n",
         {2, 5},
         {1, 2}},
        {"TAB, decimal commas after a first row of whole numbers",
         "400\t1\t2\r\n410\t0,5\t4\r\n0\t0\t0\r\na\r\nb\r\n##SLITIN=2,5 1,5\r\n##SPECTYPE=1 2\r\n",
         {2.5f, 1.5f},
         {1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        ASSERT_EQ(ReadDataAsciiMulti(Write(c.file)), 0);
        ASSERT_EQ(MultiReadCount, 2);
        for (int k = 0; k < 2; ++k) {
            EXPECT_FLOAT_EQ(Entry(k).SlitIn, c.slitIn[static_cast<size_t>(k)]) << k;
            EXPECT_EQ(Entry(k).DataKind, c.kinds[static_cast<size_t>(k)]) << k;
        }
    }
}
