#pragma once
// The model of an ASCII table, made once from the file's bytes in one walk over its lines: the
// lines before the table (header lines, a writer's mark, the lines that name its columns), the
// table's rows as cells of one style, the rows of numbers before it that it leaves out, and where
// the lines after it start. Every rule of the reader reads this model; none walks the text again.
//
// What the walk takes for the table:
// - A line is a row when its cells (table_rows.h) are numbers, missing values or empty, one at
//   least a number and two at least written. A line whose cells are numbers but for words the
//   reader does not know (RowShape::rowWithWords, or x and a word where the rows step on through
//   its x) is a row of the table it stands in, its words empty cells that are said; a first row
//   so where a row of its style and count follows it. Blank lines and lines of separators only are
//   passed over everywhere. Bytes that are no character among the blanks before a line's first
//   cell are no part of it (counted, to be said). A UTF-8 byte-order mark at the start of a line
//   is no part of it (and says the file's text is UTF-8).
// - Where a writer marks the start of its rows (">>>>>Begin ...", or "#DATA" or "XYDATA" as the
//   first field) before the table is found, every line up to the mark is a header line.
// - Rows of one style, one after another, make a run; the table is the first run of two rows or
//   more (or any run after a mark, or else the first run of one row). A row may hold more cells
//   than the rows before it: the run is as wide as its widest row.
// - The first rows of a run settle what they are, from the rows after them:
//   - rows whose x is at or below 0 (the times before a pulse, the anti-Stokes side) are rows of
//     the table where x runs one way through them into the rows above 0 (a single one where it
//     also steps as those rows step); others are rows before the table;
//   - a row just above the table that names its columns by numbers, as 3-D (excitation-emission)
//     exports and transient matrices write them, is no row: its first cell empty, or 0 where its
//     x does not run into the rows (its other cells numbers running one way), or, in a table of
//     blanks, a line that starts with a blank and holds one number fewer than the row under it;
//   - the first row, unless a writer's mark or a titles line stands just above it, is a header
//     line only where it is written otherwise than the rows after it (whole numbers over rows of
//     decimals, or a calendar date) and its count of cells, or its x, stands apart from theirs
//     (stepping against them, or ten times as far as they step; x after a first column that counts the rows):
//     a date or a count written as numbers.
//   The rows before the table that are left out (a run of one row under a header line, a first
//   row taken for a header line, rows at or below 0 that do not run into the table, rows with
//   words among their numbers that start no table) are counted, to be said.
// - A line that is no row between two rows (a "#" comment, a line of text) is passed over and said
//   where the row after it steps on from the rows before it as they stepped, with no more cells.
// - The run ends where the line ends it: at a row whose x is at or below 0 and does not step on
//   from the rows before it (or a row of zeros, where no row steps on from it: the end line of a
//   falling table), or a line that starts with a digit, a sign, a point or "#" and is no
//   row of the table (the end line, used up: comment lines follow it); at a line that starts with
//   anything else (a header line); or at a row of another style. Rows after it never join it. A
//   line that ends a run that is not the table is a header line of the run after it.
// - Where the decimal sign of a TAB or ";" table stays open, cells with one "," or "." before
//   three digits wait for it; once the table is found, its decimal sign or each such column
//   decides them (table_grouping.h). Where no empty cell lines up with another, runs of separators
//   are one separator.

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "base/text/array_pages.h"
#include "formats/text_tables/line_decisions.h"
#include "formats/text_tables/table_rows.h"
#include "formats/text_tables/table_titles.h"

namespace lq {

struct AsciiTable {
    bool found = false;  // the file holds a table
    // More rows than maxRows, or more cells than an index of 32 bits counts: nothing else of the
    // model is filled.
    bool tooLarge = false;
    RowStyle style;
    TextEncoding encoding = TextEncoding::kCodePage932;
    int width = 0;  // cells of the widest row
    int64_t rows = 0;
    // The cells of the rows, row after row, each row's own cells only (kEmptyCell where a separator
    // closes an empty cell); row r's end in `cells` is rowEnds[r], or where every row holds `width`
    // cells (most tables), rowEnds is empty.
    RowCells cells;
    std::vector<uint32_t, UnwrittenOnResize<uint32_t>> rowEnds;
    bool emptyCells = false;  // a row holds an empty cell (or a missing value)
    // The lines just above the rows that may name the columns (header lines after the last row,
    // mark or blank-separated group before the table), the nearest first, at most four; and the
    // same lines parsed once the table is found (table_titles.h), which every rule reads.
    std::vector<std::string_view> titleLines;
    std::vector<TitlesLine> titles;
    // The names a titles row of numbers just above the rows gives columns 1 .. (as written), or none,
    // and the numbers of that row (placed as the names).
    std::vector<QString> columnNumbers;
    int64_t namesNumbers = 0;
    QString namesCorner;  // that row's first cell, as written ("0", or empty)
    // FileXUnit and FileSpectrumKind as the header lines before the rows left them.
    int16_t xUnit = 0;
    int16_t kind = 0;
    // Rows of numbers before the table that it leaves out: how many, the byte of the first one, and
    // the numbers they hold.
    int64_t rowsBefore = 0;
    qsizetype rowsBeforeAt = 0;
    int64_t numbersBefore = 0;
    // The lines after the table start at this byte; endLine: the table ended at the end line,
    // which is used up, so comment lines follow.
    qsizetype after = 0;
    bool endLine = false;
    std::string_view endLineText;  // that end line, where it ended the table
    // Words among the numbers of rows ("NA", "n.d."), read as empty cells: how many, the byte of
    // the first row that holds one, and the first of them.
    int64_t wordCells = 0;
    qsizetype wordCellsAt = 0;
    std::string_view firstWord;
    // Numbers beyond a single's range among the cells of the rows (empty cells), and past the last
    // column of a row with words: how many, the byte of the first row that held one and its text.
    int64_t beyondRange = 0;
    qsizetype beyondRangeAt = 0;
    std::string_view firstBeyondRange;
    // Lines that are no rows between rows of the table, passed over: how many, the first one's
    // byte, and the numbers they hold (as rows with words of another count).
    int64_t linesPassed = 0;
    qsizetype linesPassedAt = 0;
    int64_t numbersPassed = 0;
    // Bytes that are no character passed over before the first cell of rows (RowShape::passedBytes):
    // how many, in how many rows, and the first such row's byte.
    int64_t leadBytes = 0;
    int64_t leadRows = 0;
    qsizetype leadBytesAt = 0;
    // A column whose "," or "." cannot tell a grouping of thousands from the decimal sign (from 0),
    // and that mark; -1 when every column tells. The table is then refused.
    int untoldColumn = -1;
    char untoldMark = 0;

    int64_t RowStart(int64_t r) const {
        if (rowEnds.empty()) return r * width;
        return r == 0 ? 0 : rowEnds[static_cast<size_t>(r) - 1];
    }
    int Count(int64_t r) const {
        return rowEnds.empty() ? width : static_cast<int>(rowEnds[static_cast<size_t>(r)] - RowStart(r));
    }
    const float* Row(int64_t r) const { return cells.data() + RowStart(r); }
    float Cell(int64_t r, int column) const {
        return column < Count(r) ? cells[static_cast<size_t>(RowStart(r) + column)] : kEmptyCell;
    }
    // Ends a row of `count` cells that were appended to `cells` last.
    [[gnu::always_inline]] void EndRow(int count) {
        if (rowEnds.empty() && (rows == 0 || count == width)) [[likely]] {
            width = count;
            ++rows;
            return;
        }
        EndUnevenRow(count);
    }
    // EndRow of a row whose count differs from the rows before it, or after such a row.
    [[gnu::noinline]] void EndUnevenRow(int count) {
        WriteRowEnds();
        rowEnds.push_back(static_cast<uint32_t>(cells.size()));
        width = std::max(width, count);
        ++rows;
    }
    // Writes rowEnds out where every row holds `width` cells (and so it is empty).
    void WriteRowEnds() {
        if (!rowEnds.empty() || rows == 0) return;
        rowEnds.reserve(static_cast<size_t>(rows) + static_cast<size_t>(rows) / 4 + 16);
        for (int64_t r = 1; r <= rows; ++r) rowEnds.push_back(static_cast<uint32_t>(r * width));
    }
};

// Builds the model of `bytes`, a whole file. Header lines before the table that set the unit or
// the kind ("XLABEL WAVENUMBER", "FILETYPE %TRANSMITTANCE") change FileXUnit and
// FileSpectrumKind. A table of more than maxRows rows is not read (tooLarge).
AsciiTable ReadAsciiTable(const QByteArray& bytes, int64_t maxRows);

}  // namespace lq
