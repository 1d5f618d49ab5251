// Numbers beyond what a single holds ("1e39", "3,5E+40", a grouped number of 39 digits) and numbers
// too small for one ("1e-50") in the cells of a table, in every style a table is written in. A
// number beyond the range is an empty cell of its row, said with its line and its text; it never
// ends the table or makes a header line or a name. A number too small is read as the nearest single
// (0 below the smallest). Each table is made from the values it is written from, and its numbers are
// counted from its bytes.

#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <cfloat>
#include <tuple>
#include <vector>

#include "ascii_numbers_in_bytes.h"
#include "ascii_reader_support.h"
#include "core/state.h"
#include "formats/reading/state.h"
#include "formats/text_tables/ascii_reader.h"
#include "formats/text_tables/table_reading.h"

using namespace lq;
using lqtest::Points;

namespace {

using AsciiNumberRange = lqtest::AsciiReaderTest;

// A style of table: what parts the cells, the decimal sign, and the texts of numbers beyond a
// single's range and of numbers below it (with the single each reads as) in that style.
struct Style {
    const char* name;
    QByteArray sep;
    char point;
    std::vector<QByteArray> beyond;
    std::vector<std::pair<QByteArray, float>> tiny;
};

// 340,282,366,920,938,463,463,374,607,431,768,211,456 (2^128) grouped by `mark`.
QByteArray Grouped2To128(const QByteArray& mark) {
    const QByteArray digits = "340282366920938463463374607431768211456";
    QByteArray out = digits.left(3);
    for (qsizetype i = 3; i < digits.size(); i += 3) out += mark + digits.mid(i, 3);
    return out;
}

std::vector<Style> Styles() {
    const float denormal = 1e-40f;
    return {
        {"comma",
         ",",
         '.',
         {"1e39", "-1e39", "1e380", "3.5E+40", "-3.5e+40", "1.0D+39", "3.4028236E+38",
          "\"" + Grouped2To128(",") + "\""},
         {{"1e-50", 0.0f},
          {"-1e-50", -0.0f},
          {"1e-400", 0.0f},
          {"1e-40", denormal},
          {"3.4028235E+38", FLT_MAX}}},
        {"semicolon, decimal comma",
         ";",
         ',',
         {"3,5E+40", "-1,0e39", "1e380", Grouped2To128(".") + ",5", Grouped2To128(" ") + ",25"},
         {{"1,5E-50", 0.0f}, {"1e-40", denormal}}},
        {"TAB, decimal comma", "\t", ',', {"3,5E+40", "1E39", "-1e380"}, {{"1,0e-50", 0.0f}}},
        {"TAB", "\t", '.', {"1e39", "-3.5E+40"}, {{"2.5e-60", 0.0f}}},
        {"blanks", "   ", '.', {"1e39", "-1e380", "3.5E+40", Grouped2To128("'")}, {{"1e-50", 0.0f}}},
    };
}

// The file read as a whole, each number counted from its bytes placed or said.
TableReading ReadCounted(const QByteArray& file) {
    bool parameterFailed = false;
    TableReading reading = ReadTableFile(file, MaxEditingSpectrum + 1, parameterFailed);
    EXPECT_TRUE(lqtest::EveryNumberPlacedOrSaid(file, reading));
    return reading;
}

// The text of v in the style's decimal sign.
QByteArray Written(double v, int decimals, char point) {
    QByteArray t = QByteArray::number(v, 'f', decimals);
    if (point == ',') t.replace('.', ',');
    return t;
}

}  // namespace

// Tables of x and two spectra, 60 rows, with numbers beyond the range and numbers below it among
// the values and the x column, also in the first row and in a row whose only number beside x is one:
// every other value is read in its place, and the status line says the numbers left out and where the
// first stands. A first row whose x is beyond the range gives no point and is said as a row before
// the table. Numbers counted from the bytes are placed or said.
TEST_F(AsciiNumberRange, BeyondASinglesRangeIsAnEmptyCellSaid) {
    QRandomGenerator rng(39);
    for (const Style& style : Styles()) {
        for (int round = 0; round < 12; ++round) {
            SCOPED_TRACE(testing::Message() << style.name << ", round " << round);
            const int rows = 60;
            const bool titles = rng.bounded(2) == 0;
            QByteArray file = titles ? "nm" + style.sep + "A" + style.sep + "B\r\n" : QByteArray();
            std::vector<Points> spectra(2);
            // The numbers beyond the range in the table: (line, text) of each.
            std::vector<std::pair<int, QByteArray>> beyondCells;
            bool firstRowBefore = false;
            for (int r = 0; r < rows; ++r) {
                const int line = r + 1 + (titles ? 1 : 0);
                const double x = 400 + r * 0.5;
                QByteArray cells[3] = {Written(x, 1, style.point), Written(r / 100.0, 3, style.point),
                                       Written(1 + r / 10.0, 2, style.point)};
                bool inRange[3] = {true, true, true};
                float values[3] = {static_cast<float>(x), static_cast<float>(r / 100.0),
                                   static_cast<float>(1 + r / 10.0)};
                // Numbers beyond the range in the first row (where round says), the x of one row in
                // six, and random values; numbers below it elsewhere.
                for (int c = 0; c < 3; ++c) {
                    const bool beyond = (r == 0 && c == round % 3 && round < 6) || (c == 0 && r % 6 == 5) ||
                                        (c > 0 && rng.bounded(7) == 0);
                    if (beyond) {
                        cells[c] = style.beyond[rng.bounded(static_cast<int>(style.beyond.size()))];
                        inRange[c] = false;
                        firstRowBefore = firstRowBefore || (r == 0 && c == 0);
                        if (!(r == 0 && firstRowBefore)) beyondCells.push_back({line, cells[c]});
                    } else if (c > 0 && rng.bounded(9) == 0) {
                        const auto& [text, value] =
                            style.tiny[rng.bounded(static_cast<int>(style.tiny.size()))];
                        cells[c] = text;
                        values[c] = value;
                    }
                }
                file += cells[0] + style.sep + cells[1] + style.sep + cells[2] + "\r\n";
                for (int c = 1; c < 3; ++c)
                    if (inRange[0] && inRange[c])
                        spectra[static_cast<size_t>(c - 1)].push_back({values[0], values[c]});
            }
            SCOPED_TRACE(file.toStdString());
            ReadCounted(file);

            SetUp();
            ASSERT_EQ(ReadDataAsciiMulti(Write(file)), 0) << StatusText().toStdString();
            ExpectSpectra(spectra);
            QByteArray first = beyondCells.front().second;
            if (first.startsWith('"')) first = first.mid(1, first.size() - 2);
            const QString status = StatusText();
            EXPECT_TRUE(
                status.contains(BeyondRangeText(static_cast<int64_t>(beyondCells.size()),
                                                beyondCells.front().first, QString::fromLatin1(first))))
                << status.toStdString();
            EXPECT_EQ(status.contains(RowsBeforeTableText(1, titles ? 2 : 1)), firstRowBefore)
                << status.toStdString();
        }
    }
}

// A table whose numbers are all within the range, or below it, says nothing of the range; a word that
// looks like a number beyond it ("1e39x", "1e") is a word, not a number left out.
TEST_F(AsciiNumberRange, NotSaidWhereNothingIsBeyond) {
    const std::vector<std::pair<const char*, QByteArray>> cases = {
        {"tiny values", "400,1e-50\r\n410,2.5e-60\r\n420,3.4028235E+38\r\n"},
        {"a word", "400,0.1,1\r\n410,1e39x,2\r\n420,0.3,3\r\n"},
    };
    for (const auto& [what, file] : cases) {
        SCOPED_TRACE(what);
        SetUp();
        ASSERT_EQ(ReadDataAsciiMulti(Write(file)), 0);
        EXPECT_FALSE(StatusText().contains(QStringLiteral("範囲"))) << StatusText().toStdString();
        ReadCounted(file);
    }
}

// Tables of two columns: a row whose one value is beyond the range, in the middle, in the first row
// and in the last row, is a row of the table (the rows after it are read), never its end.
TEST_F(AsciiNumberRange, TheOnlyValueOfARowBeyondTheRange) {
    const std::vector<lqtest::TableCase> cases = {
        {"middle",
         "400,0.1\r\n410,1e39\r\n420,0.3\r\n430,0.4\r\n",
         {{{400, 0.1f}, {420, 0.3f}, {430, 0.4f}}},
         BeyondRangeText(1, 2, QStringLiteral("1e39"))},
        {"first row",
         "400\t-1e39\r\n410\t0.2\r\n420\t0.3\r\n430\t0.4\r\n",
         {{{410, 0.2f}, {420, 0.3f}, {430, 0.4f}}},
         BeyondRangeText(1, 1, QStringLiteral("-1e39"))},
        {"last row, then a comment",
         "400 0.1\r\n410 0.2\r\n420 3.5E+40\r\n0 0\r\nsample\r\n",
         {{{400, 0.1f}, {410, 0.2f}}},
         BeyondRangeText(1, 3, QStringLiteral("3.5E+40"))},
    };
    ExpectReads(cases);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ReadCounted(c.file);
    }
}

// A row with words whose x is beyond the range holds numbers all the same: before the table it is a
// row before the table, said; among the rows, a line passed over whose numbers are said.
TEST_F(AsciiNumberRange, ARowWithWordsWhoseXIsBeyondTheRange) {
    const std::vector<std::tuple<const char*, QByteArray, QString>> cases = {
        {"before the table", "1e80,n.d.,5\r\n400,1,2\r\n410,3,4\r\n420,5,6\r\n", RowsBeforeTableText(1, 1)},
        {"before a table of blanks", "1e80,o,5\r\n4 0\r\n5 1\r\n", RowsBeforeTableText(1, 1)},
        {"among the rows", "400;1;2\r\n410;3;4\r\n1e39;sat;5\r\n430;5;6\r\n440;7;8\r\n",
         LinesPassedText(1, 3)},
    };
    for (const auto& [what, file, said] : cases) {
        SCOPED_TRACE(what);
        const TableReading reading = ReadCounted(file);
        EXPECT_TRUE(reading.notes.contains(said)) << reading.notes.join(u'|').toStdString();
    }
}

// Numbers beyond the range after a word, past the last column of a table of blanks ("410 sat 1e39"
// under rows of two numbers): the row is one of the table, its word and those numbers said, and they
// take no column of their own; they are not lost where the cells past the table's width are cut.
TEST_F(AsciiNumberRange, BeyondTheRangePastTheLastColumn) {
    const std::vector<std::tuple<const char*, QByteArray, QString>> cases = {
        {"second row", "400 1\r\n410 sat 1e39\r\n420 3\r\n430 4\r\n", BeyondRangeText(1, 2, "1e39")},
        {"later row", "400 1\r\n410 2\r\n420 n.d. -3.5E+40 1e39\r\n430 4\r\n440 5\r\n",
         BeyondRangeText(2, 3, "-3.5E+40")},
    };
    for (const auto& [what, file, said] : cases) {
        SCOPED_TRACE(what);
        const TableReading reading = ReadCounted(file);
        EXPECT_EQ(reading.spectra.size(), 1u);
        EXPECT_TRUE(reading.notes.contains(said)) << reading.notes.join(u'|').toStdString();
    }
}
