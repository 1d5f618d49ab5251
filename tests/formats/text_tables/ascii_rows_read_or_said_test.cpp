// Rows that a table holds are read or said, never lost: cells written as words the reader does not
// know, lines between the rows that are no rows, numbers in the forms spreadsheets and fixed-width
// writers use, and the end line of a table that falls to 0. Each case's spectra are made from the
// values the file is written from.

#include <gtest/gtest.h>

#include <QStringEncoder>
#include <vector>

#include "ascii_reader_support.h"
#include "core/state.h"
#include "formats/reading/state.h"
#include "formats/text_tables/ascii_reader.h"

using namespace lq;
using lqtest::Points;
using lqtest::TableCase;

namespace {

using AsciiRowsReadOrSaid = lqtest::AsciiReaderTest;

// A table of `rows` rows "x<sep>y" from 400 nm, y = row / 1000, where the rows in `cells` write
// the given text in place of y; the spectrum holds the other rows.
struct WordTable {
    QByteArray file;
    Points kept;
};

WordTable TableWithWords(const char* sep, int rows, const std::vector<std::pair<int, QByteArray>>& cells,
                         const QByteArray& header = "Wavelength,Abs\r\n") {
    WordTable t{header, {}};
    for (int row = 0; row < rows; ++row) {
        const int x = 400 + row;
        const float y = static_cast<float>(row) / 1000;
        QByteArray text = QByteArray::number(y);
        bool word = false;
        for (const auto& [at, w] : cells) {
            if (at != row) continue;
            text = w;
            word = true;
        }
        t.file += QByteArray::number(x) + sep + text + "\r\n";
        if (!word) t.kept.push_back({static_cast<float>(x), y});
    }
    return t;
}

}  // namespace

// Missing values as spreadsheets, databases, Fortran and C runtimes write them are empty cells
// wherever they stand, also in the first row: the rows around them are read.
TEST_F(AsciiRowsReadOrSaid, MissingValueWordsOfEveryWriter) {
    const char* words[] = {"NA",    "null",   "NULL",    "---",     "*******",  "#DIV/0!",  "#VALUE!",
                           "#REF!", "#NAME?", "1.#QNAN", "-1.#IND", "1.#INF00", "nan(ind)", "-nan(ind)"};
    for (const char* sep : {",", "\t", ";", "  "}) {
        std::vector<std::pair<int, QByteArray>> cells;
        for (size_t k = 0; k < std::size(words); ++k) cells.push_back({static_cast<int>(k * 13), words[k]});
        const WordTable t = TableWithWords(sep, 200, cells, "");
        ExpectReads(std::vector<TableCase>{{sep, t.file, {t.kept}}});
    }
}

// Words the reader does not know among the numbers of a row ("n.d.", "<LOD", "sat"): the row is a
// row whose word is an empty cell, and the status line says how many such cells and where the
// first stands. The first row too, where a row of its kind follows it.
TEST_F(AsciiRowsReadOrSaid, UnknownWordsAmongNumbersAreEmptyCellsSaid) {
    const WordTable middle = TableWithWords(",", 100, {{20, "n.d."}, {21, "<LOD"}, {60, "sat"}});
    // Three columns: the word leaves the other spectrum's value in its row.
    const QByteArray three = "nm;A;B\r\n400;0,1;1\r\n410;n.b.;2\r\n420;0,3;3\r\n";
    ExpectReads(std::vector<TableCase>{
        {"words in the middle",
         middle.file,
         {middle.kept},
         QStringLiteral("数値でないセル3個（22行目の「n.d.」から）は空欄として読みました")},
        {"a word in the first row",
         "400\tn.d.\t1\r\n410\t0.2\t2\r\n420\t0.3\t3\r\n",
         {{{410, 0.2f}, {420, 0.3f}}, {{400, 1}, {410, 2}, {420, 3}}},
         QStringLiteral("数値でないセル1個（1行目の「n.d.」から）は空欄として読みました")},
        {"a word after x where the rows step on through it",
         "400 1\r\n410 2\r\n420 sat\r\n430 4\r\n",
         {{{400, 1}, {410, 2}, {430, 4}}},
         QStringLiteral("数値でないセル1個（3行目の「sat」から）は空欄として読みました")},
        {"a word after x where the rows step on through it into a row one value wider",
         "400 1 2\r\n410 2 3\r\n420 sat\r\n430 4 5 6\r\n440 5 6\r\n450 6 7\r\n",
         {{{400, 1}, {410, 2}, {430, 4}, {440, 5}, {450, 6}},
          {{400, 2}, {410, 3}, {430, 5}, {440, 6}, {450, 7}}},
         QStringLiteral("数値でないセル1個（3行目の「sat」から）は空欄として読みました。"
                        "最後の行より右の列の値1個は読み込みませんでした")},
        {"a word after x in the second row where the rows step on through it",
         "400,0.1,1\r\n410,sat,x\r\n420,0.3,3\r\n430,0.4,4\r\n",
         {{{400, 0.1f}, {420, 0.3f}, {430, 0.4f}}, {{400, 1}, {420, 3}, {430, 4}}},
         QStringLiteral("数値でないセル2個（2行目の「sat」から）は空欄として読みました")},
        {"as many words as numbers beside a column of flags where the rows step on through x",
         "400;0,1;1;OK\r\n410;n.d.;2;BAD\r\n420;0,3;3;OK\r\n430;0,4;4;OK\r\n",
         {{{400, 0.1f}, {420, 0.3f}, {430, 0.4f}}, {{400, 1}, {410, 2}, {420, 3}, {430, 4}}},
         QStringLiteral("数値でないセル5個（1行目の「OK」から）は空欄として読みました")},
        {"a row of x and words before a comment line, beside a column of flags",
         "497.0  -4.5  BAD\r\n499.0  6.5  OK\r\n501.0  NA  OK\r\n# note\r\n503.0  1.5  BAD\r\n505.0  2.5  "
         "OK\r\n",
         {{{497, -4.5f}, {499, 6.5f}, {503, 1.5f}, {505, 2.5f}}},
         QStringLiteral("表の途中にある表の行でない行1行（4行目から）は読み飛ばしました。"
                        "数値でないセル5個（1行目の「BAD」から）は空欄として読みました")},
        {"first rows of x and words in a \";\" table of decimal commas keep its style",
         "Wavelength (nm);S0\r\n502,0;NA;BAD\r\n504,0;#DIV/0!;OK\r\n506,0;2,389;BAD\r\n508,0;-3,414;OK\r\n"
         "510,0;14,180;BAD\r\n512,0;1,5;OK\r\n",
         {{{506, 2.389f}, {508, -3.414f}, {510, 14.18f}, {512, 1.5f}}},
         QStringLiteral("数値でないセル4個（4行目の「BAD」から）は空欄として読みました")},
        {"a last row of x and words before the end line keeps the comments in their places",
         "400,1,5\r\n410,2,6\r\n420,NA,n.d.\r\n0,0\r\ncomment\r\n",
         {{{400, 1}, {410, 2}}, {{400, 5}, {410, 6}}},
         QStringLiteral("数値でないセル1個（3行目の「n.d.」から）は空欄として読みました"),
         {QStringLiteral("comment"), QString()}},
        {"a word after the last value, beyond the table's width",
         "1030.0  8.4\r\n1033.0  5.7\r\n1036.0  8.5\r\n1039.0  14.2  n.d.\r\n1042.0  24.1\r\n",
         {{{1030, 8.4f}, {1033, 5.7f}, {1036, 8.5f}, {1039, 14.2f}, {1042, 24.1f}}},
         QStringLiteral("数値でないセル1個（4行目の「n.d.」から）は空欄として読みました")},
        {"a word beside another spectrum's value",
         three,
         {{{400, 0.1f}, {420, 0.3f}}, {{400, 1}, {410, 2}, {420, 3}}},
         QStringLiteral("数値でないセル1個（3行目の「n.b.」から）は空欄として読みました")},
        // Not rows: one number and one word (an end line), a sentence that starts with a count, a
        // name and a value.
        {"one number and a word ends the rows",
         "400 1\r\n410 x\r\ncomment\r\n",
         {{{400, 1}}},
         {},
         {QStringLiteral("comment")}},
        {"a sentence with numbers above the rows",
         "3 spectra of 400 nm\r\n400 1\r\n410 2\r\n",
         {{{400, 1}, {410, 2}}}},
        {"a name and a value above the rows",
         "Pixels,1024\r\n400,1\r\n410,2\r\n",
         {{{400, 1}, {410, 2}}},
         {},
         {QString()}},
    });
}

// A line that is no row between two rows of the table (a "#" comment, a line of text) is passed
// over where the row after it steps on from the rows before it; the status line says so. Where no
// row steps on after it, it ends the rows as before: the end line and the comments of the program's
// own files, a second table.
TEST_F(AsciiRowsReadOrSaid, LinesBetweenRows) {
    QByteArray commented;
    QByteArray texted;
    Points all;
    for (int i = 0; i < 50; ++i) {
        const QByteArray row = QByteArray::number(400 + 2 * i) + "," + QByteArray::number(i) + "\r\n";
        commented += row;
        texted += row;
        all.push_back({static_cast<float>(400 + 2 * i), static_cast<float>(i)});
        if (i == 9) commented += "# lamp changed\r\n";
        if (i == 9) texted += "\r\nSecond part of the scan\r\n\r\n";
    }
    ExpectReads(std::vector<TableCase>{
        {"a comment line",
         commented,
         {all},
         QStringLiteral("表の途中にある表の行でない行1行（11行目から）は読み飛ばしました")},
        {"a line of text between blank lines",
         texted,
         {all},
         QStringLiteral("表の途中にある表の行でない行1行（12行目から）は読み飛ばしました")},
        // Passed over, the line is no comment: the rows did not end.
        {"a header line between two rows",
         "400 1\r\n410 2\r\nnote\r\n420 3\r\n",
         {{{400, 1}, {410, 2}, {420, 3}}},
         QStringLiteral("表の途中にある表の行でない行1行（3行目から）は読み飛ばしました"),
         {QString()}},
        {"a comment line and a comment before a later table",
         "400 1\r\n410 2\r\n# rows end\r\nthe comment\r\n420 3\r\n",
         {{{400, 1}, {410, 2}}},
         QStringLiteral("5行目からの表は読み込みませんでした"),
         {QStringLiteral("the comment")}},
        {"a later table that starts anew",
         "400 1\r\n410 2\r\nPhoton units\r\n400 5\r\n410 6\r\n",
         {{{400, 1}, {410, 2}}},
         QStringLiteral("4行目からの表は読み込みませんでした")},
        {"a row that steps far on",
         "400 1\r\n410 2\r\nnote\r\n500 3\r\n",
         {{{400, 1}, {410, 2}}},
         QStringLiteral("4行目からの表は読み込みませんでした")},
        // The row after the next turning back to where the rows began is the table's next scan.
        {"a comment before the last row of a scan",
         "400 1\r\n410 2\r\n# lamp\r\n420 3\r\n400 4\r\n410 5\r\n420 6\r\n",
         {{{400, 1}, {410, 2}, {420, 3}}, {{400, 4}, {410, 5}, {420, 6}}},
         QStringLiteral("表の途中にある表の行でない行1行（3行目から）は読み飛ばしました。"
                        "横軸が1回戻るため、スキャンごとに分けて読み込みました")},
        // The first row after the line steps on, the next turns back: a table of its own.
        {"a later narrower table whose first row steps on",
         "400 1 7\r\n410 2 8\r\n\r\nPhoton units\r\n415 5\r\n405 6\r\n",
         {{{400, 1}, {410, 2}}, {{400, 7}, {410, 8}}},
         QStringLiteral("5行目からの表は読み込みませんでした")},
        // A row between rows that the rows step on through: of another style, or at 0 in the
        // table's; not the end line, so the program's end line after the rows is theirs.
        {"a row of another style between rows",
         "400 1\r\n410 2\r\n0,250,255\r\n420 3\r\n430 4\r\n0 0\r\ncomment\r\n",
         {{{400, 1}, {410, 2}, {420, 3}, {430, 4}}},
         QStringLiteral("表の途中にある表の行でない行1行（3行目から）は読み飛ばしました"),
         {QStringLiteral("comment")}},
        {"a row at 0 between rows",
         "400,1\r\n410,2\r\n0,250\r\n420,3\r\n430,4\r\n0,0\r\ncomment\r\n",
         {{{400, 1}, {410, 2}, {420, 3}, {430, 4}}},
         QStringLiteral("表の途中にある表の行でない行1行（3行目から）は読み飛ばしました"),
         {QStringLiteral("comment")}},
        {"a later table of \";\" whose first row steps on from a falling table",
         "420;1;2\r\n418;3;4\r\n416;5;6\r\n\r\nPhoton units\r\n415;7\r\n416;8\r\n",
         {{{416, 5}, {418, 3}, {420, 1}}, {{416, 6}, {418, 4}, {420, 2}}},
         QStringLiteral("6行目からの表は読み込みませんでした")},
    });
}

// Numbers in the forms other writers use: negatives in parentheses, and fixed-width columns where
// a minus sign touches the number before it.
TEST_F(AsciiRowsReadOrSaid, NumberFormsOfOtherWriters) {
    ExpectReads(std::vector<TableCase>{
        {"negatives in parentheses",
         "400,(0.25)\r\n410,0.5\r\n420,(1.5)\r\n",
         {{{400, -0.25f}, {410, 0.5f}, {420, -1.5f}}}},
        {"negatives in parentheses between blanks",
         "400 (0.25)\r\n410 0.5\r\n420 (1.5)\r\n",
         {{{400, -0.25f}, {410, 0.5f}, {420, -1.5f}}}},
        {"a minus sign touching the number before it",
         "  510.0  0.125\r\n  511.0-0.250\r\n  512.0-0.375\r\n  513.0 10.500\r\n",
         {{{510, 0.125f}, {511, -0.25f}, {512, -0.375f}, {513, 10.5f}}}},
        {"exponents stay whole",
         "400 1.5E-03\r\n410 2.5E-03\r\n420 3.5E-03\r\n",
         {{{400, 1.5e-3f}, {410, 2.5e-3f}, {420, 3.5e-3f}}}},
    });
}

// A falling table ends at its end line of zeros, and the line after it is the comment; a table
// that runs on below 0 keeps its row at 0 among its rows.
TEST_F(AsciiRowsReadOrSaid, EndLineOfAFallingTable) {
    ExpectReads(std::vector<TableCase>{
        {"a falling table and its end line",
         "20, 1\r\n10, 2\r\n0.0, 0.0\r\nmy comment\r\n",
         {{{10, 2}, {20, 1}}},
         {},
         {QStringLiteral("my comment")}},
        {"a falling table that runs on below 0",
         "20, 1\r\n10, 2\r\n0.0, 0.0\r\n-10, 3\r\n-20, 4\r\n",
         {{{10, 2}, {20, 1}}},
         QStringLiteral("横軸が0 nm以下の3点は波長にならないため読み込みませんでした")},
    });
}

// The end line and the comment lines after it are no rows: where they hold numbers as a row does,
// the comment keeps the line and the status line says the numbers; the program's own end line of
// zeros before a comment of words says nothing.
TEST_F(AsciiRowsReadOrSaid, EndLineAndCommentsThatLookLikeRows) {
    ExpectReads(std::vector<TableCase>{
        {"a row at or below 0 above a header line and the table",
         "-0.5 1 2\r\nnm\tA\r\n400\t1\r\n410\t2\r\n420\t3\r\n",
         {{{400, 1}, {410, 2}, {420, 3}}},
         QStringLiteral("表の前の数値の行1行（1行目から）は読み込みませんでした")},
        {"a comment that looks like a row after the end line of zeros",
         "400 1\r\n410 2\r\n0 0\r\n500 5\r\n",
         {{{400, 1}, {410, 2}}},
         QStringLiteral("3行目は表の終わりの行として、その数値2個は読み込みませんでした。"
                        "表の後の数値の行1行（4行目から）はコメントとして読みました"),
         {QStringLiteral("500 5")}},
        {"an end line below 0 and a comment of numbers",
         "400 1\r\n410 2\r\n420 3\r\n-1 5\r\n7 8\r\n",
         {{{400, 1}, {410, 2}, {420, 3}}},
         QStringLiteral("4行目は表の終わりの行として、その数値2個は読み込みませんでした。"
                        "表の後の数値の行1行（5行目から）はコメントとして読みました"),
         {QStringLiteral("7 8")}},
        {"the end line of zeros and a comment of words",
         "400 1\r\n410 2\r\n0 0\r\nsample 7\r\n",
         {{{400, 1}, {410, 2}}},
         {},
         {QStringLiteral("sample 7")}},
        // A comment line of zeros after an end line at 0 holds no data, as the end line of zeros
        // does; one that a row follows is said.
        {"a comment of zeros after an end line at 0",
         "5;6\r\n7;8\r\n0;9\r\n0;0\r\nsample\r\n",
         {{{5, 6}, {7, 8}}},
         QStringLiteral("3行目は表の終わりの行として、その数値2個は読み込みませんでした"),
         {QStringLiteral("0;0")}},
        {"a comment of zeros that a row follows",
         "5 6\r\n7 8\r\n0 9\r\n0 0\r\n12 13\r\n",
         {{{5, 6}, {7, 8}}},
         QStringLiteral("3行目は表の終わりの行として、その数値2個は読み込みませんでした。"
                        "表の後の数値の行1行（4行目から）はコメントとして読みました。5行目からの表は読み込み"
                        "ませんでした"),
         {QStringLiteral("0 0")}},
        // A later table after the rows, with no line between: its first row, with words or not,
        // is no end line, and its own end line and comment are no comments of the table's.
        {"a later table whose first row holds a word",
         "372.0;6.1;8.0\r\n373.0;7.8;1.4\r\n374.0;2.6;3.4\r\n345.0 <LOD 8.3\r\n348.0 7.9 3.3\r\n0 "
         "0\r\ncomment\r\n",
         {{{372, 6.1f}, {373, 7.8f}, {374, 2.6f}}, {{372, 8.0f}, {373, 1.4f}, {374, 3.4f}}},
         QStringLiteral("4行目からの表は読み込みませんでした"),
         {QString(), QString()}},
        {"a later table of another style",
         "372.0;6.1;8.0\r\n373.0;7.8;1.4\r\n374.0;2.6;3.4\r\n345.0 1.5 8.3\r\n348.0 7.9 3.3\r\n0 "
         "0\r\ncomment\r\n",
         {{{372, 6.1f}, {373, 7.8f}, {374, 2.6f}}, {{372, 8.0f}, {373, 1.4f}, {374, 3.4f}}},
         QStringLiteral("4行目からの表は読み込みませんでした"),
         {QString(), QString()}},
    });
}

// A first row written otherwise than the rows under it and far from their x (a count over rows of
// decimals) is a header line, said; under a titles line or a writer's mark it is a row. A value in
// a row without an x is said.
TEST_F(AsciiRowsReadOrSaid, FirstRowsAndValuesWithoutX) {
    const QByteArray rows = "100,5\r\n400.5,0.25\r\n401.5,0.5\r\n402.5,0.75\r\n";
    const Points under = {{400.5f, 0.25f}, {401.5f, 0.5f}, {402.5f, 0.75f}};
    Points all = under;
    all.insert(all.begin(), {100, 5});
    ExpectReads(std::vector<TableCase>{
        {"a count above the rows",
         rows,
         {under},
         QStringLiteral("表の前の数値の行1行（1行目から）は読み込みませんでした")},
        {"a count under a title of one word",
         "Sample\r\n" + rows,
         {under},
         QStringLiteral("表の前の数値の行1行（2行目から）は読み込みませんでした")},
        {"the first row under a titles line", "nm,Abs\r\n" + rows, {all}},
        {"the first row under a writer's mark", "#DATA\r\n" + rows, {all}},
        {"values without an x",
         "400,0.1,1\r\n,0.2,2\r\n410,0.3,3\r\n",
         {{{400, 0.1f}, {410, 0.3f}}, {{400, 1}, {410, 3}}},
         QStringLiteral("横軸の値がない行の値2個は読み込みませんでした")},
    });
}

// Cells with units, quoted decimal commas, columns of flags and UTF-16 without its mark are read;
// a table that a column of words before its numbers keeps from being read is refused with the line
// and the cell named, a file without any such table with the plain refusal.
TEST_F(AsciiRowsReadOrSaid, CellsOfOtherFormsAndRefusalsThatNameTheCell) {
    QStringEncoder encode(QStringEncoder::Utf16LE);  // no mark
    const QByteArray utf16 = encode(QStringLiteral("nm\tAbs\r\n400\t0.5\r\n410\t0.6\r\n420\t0.7\r\n"));
    QStringEncoder encodeBe(QStringEncoder::Utf16BE);
    const QByteArray utf16be = encodeBe(QStringLiteral("400 0.5\r\n410 0.6\r\n420 0.7\r\n"));
    const std::vector<Points> three = {{{400, 0.5f}, {410, 0.6f}, {420, 0.7f}}};
    ExpectReads(std::vector<TableCase>{
        {"per cent and nm in the cells",
         "400 nm,50.0%\r\n410 nm,60.0%\r\n420 nm,70.0%\r\n",
         {{{400, 50}, {410, 60}, {420, 70}}}},
        {"nm after x between blanks", "400 nm  0.5\r\n410 nm  0.6\r\n420 nm  0.7\r\n", three},
        {"quoted decimal commas", "400,\"0,5\"\r\n410,\"0,6\"\r\n420,\"0,7\"\r\n", three},
        {"UTF-16 LE without a mark", utf16, three},
        {"UTF-16 BE without a mark", utf16be, three},
        {"a column of flags after the numbers", "400,0.5,OK\r\n410,0.6,OK\r\n420,0.7,BAD\r\n", three,
         QStringLiteral("数値でないセル3個（1行目の「OK」から）は空欄として読みました")},
        {"a column of sample names before the numbers",
         "S1,400,0.5\r\nS1,410,0.6\r\nS2,420,0.7\r\n",
         {},
         QStringLiteral("ファイルが違います（1行目の「S1」が数値でないため表として読めません）")},
        {"a date column before the numbers",
         "Date\tnm\tAbs\r\n2024-01-05 10:31:05\t400\t0.5\r\n2024-01-05 10:31:07\t410\t0.6\r\n",
         {},
         QStringLiteral(
             "ファイルが違います（2行目の「2024-01-05 10:31:05」が数値でないため表として読めません）")},
        {"rows of x, missing values and flags with no row to read",
         "452,0;NA;BAD\r\n455,0;#DIV/0!;OK\r\n458,0;3,023;BAD\r\n0;0\r\ncomment\r\n",
         {},
         QStringLiteral("ファイルが違います（1行目の「BAD」が数値でないため表として読めません）")},
        {"a copyright line of years",
         "(C) COPYRIGHT Dortmund 1992, 1994, 1995\r\nAuthor\r\n",
         {},
         QStringLiteral("ファイルが違います")},
    });
}
