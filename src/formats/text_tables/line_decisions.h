#pragma once
// What each line of a table's file is by itself, decided in one place: blank, a writer's mark of
// the start of its rows, a row in some style (table_rows.h), a row with words among its numbers, a
// line of numbers that is no row (an end line), or a line of text (a header, comment or keyword
// line). The walk that finds the table (ascii_table.h) and the reader of the lines after it read
// this decision; what a line is to the table around it (the table's own style, the way its x
// steps) the walk adds, and no rule decides the line's kind again.

#include <cstdint>
#include <string_view>

#include "formats/text_tables/table_rows.h"

namespace lq {

// What a line is by itself.
enum class LineKind : uint8_t {
    kBlank,         // blanks, control bytes and separators only: passed over
    kMark,          // ">>>>>Begin ...", or "#DATA" or "XYDATA" as its first field: the rows follow
    kRow,           // a row in some style (any x)
    kRowWithWords,  // a row but for words among its numbers (RowShape::rowWithWords), in no style a row
    kNumbers,       // any other line that starts with a digit, a sign, a point or "#": an end line
    kText,          // any other line: a header, comment or keyword line
};

struct LineDecision {
    LineKind kind = LineKind::kBlank;
    RowStyle style;  // for a row (with words or not): the style it is one in
    RowShape shape;  // and its shape in that style
};

// The decision for `line`; for a row, `cells` (and `open`, where given) as FindRowStyle or
// FindRowWithWords give them, else they hold nothing certain.
LineDecision DecideLine(std::string_view line, RowCells& cells, OpenMarkCells* open = nullptr);

// What a line is to the reader of the lines after a table.
enum class TableLine : uint8_t {
    kBlank,    // blanks, control bytes and separators only: passed over
    kRow,      // a row in some style whose first cell is empty or a number above 0
    kEndLine,  // any other line that starts with a digit, a sign, a point or "#": ends the rows
    kText,     // any other line: a header line
};

// The class of `line`, read from its decision `d` and the cells DecideLine gave with it. A writer's
// mark is a kEndLine or kText line here.
TableLine ClassifyTableLine(const LineDecision& d, std::string_view line, const RowCells& cells);

// Takes a UTF-8 byte-order mark off the start of `line`, which is no part of it: true where one
// stood (the file's text is then UTF-8).
bool WithoutUtf8Mark(std::string_view& line);

// Whether the line is a writer's mark of the start of its rows.
bool IsRowsMark(std::string_view line);

// Applies a header line's keyword: "XLABEL WAVENUMBER" sets FileXUnit to 1 and
// "FILETYPE %TRANSMITTANCE" sets FileSpectrumKind to 4 (any case, any separator).
void ApplyHeaderKeyword(std::string_view line);

}  // namespace lq
