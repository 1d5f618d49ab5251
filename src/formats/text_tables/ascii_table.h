#pragma once
// The model of an ASCII table, made once from the file's bytes in one walk over its lines: the
// lines before the table (header lines, a writer's mark, the lines that name its columns), the
// table's rows as cells of one style, and where the lines after it start. Every rule of the
// reader reads this model; none walks the text again.
//
// What the walk takes for the table:
// - A line is a row when its cells (table_rows.h) are numbers or empty and two at least are
//   numbers. Blank lines and lines of separators only are passed over everywhere.
// - Where a writer marks the start of its rows (">>>>>Begin ...", or "#DATA" or "XYDATA" as the
//   first field) before the table is found, every line up to the mark is a header line.
// - The table is the first run of rows of one style: a single row ended by a line that is not a
//   row is a header line when a run of two rows or more follows. The first row of a run (not
//   after a mark) is a header line (a date, a count written as numbers) where the rows after it
//   agree against it: the second row holds more cells, or names the columns of the third, or the
//   first row's x steps to the second's the other way from the step to the third or ten times as
//   far (where x cannot tell, the second and the third row hold one count of cells and the first
//   another). A later row may end before the last cells (missing values of those columns), never
//   go past the first row's.
// - The run ends where the line ends it: at a row whose first cell is a number not above 0, or a
//   line that starts with a digit, a sign, a point or "#" and is no row of the table (the end
//   line, used up: comment lines follow it); at a line that starts with anything else (a header
//   line); or at a row of another style or a larger count. Rows after it never join it.
// - A line just above the rows whose first cell is empty and whose other cells are all numbers
//   (in a table of blanks: a line that starts with a blank and holds one number fewer than the
//   rows) names the columns by numbers, as 3-D (excitation-emission) exports write their
//   excitation wavelengths; it is no row.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "base/text/array_pages.h"
#include "formats/text_tables/table_rows.h"

namespace lq {

struct AsciiTable {
    bool found = false;  // the file holds a table
    // More rows than maxRows, or more cells (empty ones of short rows too) than sixteen for each
    // byte of the file: nothing else of the model is filled.
    bool tooLarge = false;
    RowStyle style;
    int width = 0;    // cells of the widest row
    int64_t rows = 0;
    // rows × width cells, row after row; kEmptyCell for an empty cell and for the cells after the
    // last one of a shorter row.
    RowCells cells;
    // The lines just above the rows that may name the columns (header lines after the last row,
    // mark or blank-separated group before the table), the nearest first, at most four.
    std::vector<std::string_view> titleLines;
    // The names the excitation row gives columns 1 .. width - 1 (as written), or none.
    std::vector<QString> columnNumbers;
    // FileXUnit and FileSpectrumKind as the header lines before the rows left them.
    int16_t xUnit = 0;
    int16_t kind = 0;
    // The lines after the table start at this byte; endLine: the table ended at the end line,
    // which is used up, so comment lines follow.
    qsizetype after = 0;
    bool endLine = false;

    float Cell(int64_t row, int column) const {
        return cells[static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(column)];
    }
    // Whether column `column` holds a number in rows first .. end - 1.
    bool HoldsNumber(int column, int64_t first, int64_t end) const {
        for (int64_t r = first; r < end; ++r)
            if (!IsEmptyCell(Cell(r, column))) return true;
        return false;
    }
};

// Builds the model of `bytes`, a whole file. Header lines before the table that set the unit or
// the kind ("XLABEL WAVENUMBER", "FILETYPE %TRANSMITTANCE") change FileXUnit and
// FileSpectrumKind. A table of more than maxRows rows is not read (tooLarge).
AsciiTable ReadAsciiTable(const QByteArray& bytes, int64_t maxRows);

// What a line of a table's file is, to the walk that finds the table and to the reader of the
// lines after it.
enum class TableLine : uint8_t {
    kBlank,    // blanks, control bytes and separators only: passed over
    kRow,      // a row in some style whose first cell is empty or a number above 0
    kEndLine,  // any other line that starts with a digit, a sign, a point or "#": ends the rows
    kText,     // any other line: a header line
};

// The class of `line`; for a row, `style` and `cells` as FindRowStyle gives them (else `cells`
// holds nothing certain and `style` is unchanged). A writer's mark is a kEndLine or kText line
// here: IsRowsMark tells it.
TableLine ClassifyTableLine(std::string_view line, RowStyle& style, RowCells& cells);

// Whether the line is a writer's mark of the start of its rows.
bool IsRowsMark(std::string_view line);

// Applies a header line's keyword: "XLABEL WAVENUMBER" sets FileXUnit to 1 and
// "FILETYPE %TRANSMITTANCE" sets FileSpectrumKind to 4 (any case, any separator).
void ApplyHeaderKeyword(std::string_view line);

}  // namespace lq
