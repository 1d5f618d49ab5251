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
    // Its first byte that is no blank is a digit, a sign, a point, "#" or another byte below ":":
    // where it is no row of the table, an end line, not a header line.
    bool startsAsNumber = false;
    // A style tried before blanks (TAB, ";" or ",", each where the line holds one) parts it with a
    // number first and one more cell written: the line is written in that style, and blanks make
    // no row with words of it ("502,0;NA;BAD" is no 502 and 0).
    bool xFirstInEarlierStyle = false;
};

// The decision for `line`, each style tried once, in this order: TAB and ";" with the decimal sign
// open, "," with ".", then blanks (each but blanks only where the line holds its separator). A row
// in the first style that makes it one; else a row with words in the first style that makes it one
// (blanks only where xFirstInEarlierStyle is false). For a row (with words or not), `cells` (and
// `open`, where given, for a row) as SplitRow gives them in its style; else they hold nothing.
LineDecision DecideLine(std::string_view line, RowCells& cells, OpenMarkCells* open = nullptr);

// Whether a line that splits as a row of `style`, with a separator of a style tried before it
// between its cells (RowShape::earlierSeparator), is written in another style: by itself (`d`) it
// is a row of that one ("400<TAB>0.5" is no row of a table of blanks, though a TAB parts words too).
inline bool WrittenInAnotherStyle(const LineDecision& d, const RowStyle& style) {
    return d.kind == LineKind::kRow && d.style.separator != style.separator;
}

// What a line is where it may end a table's rows: to the walk, and to the reader of the lines
// after a table.
enum class TableLine : uint8_t {
    kBlank,    // blanks, control bytes and separators only: passed over
    kRow,      // a row in some style whose first cell is empty or a number above 0
    kEndLine,  // any other line that starts with a digit, a sign, a point or "#": ends the rows
    kText,     // any other line: a header line
};

// The class of a line, read from its decision `d` and the cells DecideLine gave with it. A writer's
// mark is a kEndLine or kText line here.
TableLine ClassifyTableLine(const LineDecision& d, const RowCells& cells);

// Takes a UTF-8 byte-order mark off the start of `line`, which is no part of it: true where one
// stood (the file's text is then UTF-8).
bool WithoutUtf8Mark(std::string_view& line);

// Whether the line is a writer's mark of the start of its rows.
bool IsRowsMark(std::string_view line);

// Applies a header line's keyword: "XLABEL WAVENUMBER" sets FileXUnit to 1 and
// "FILETYPE %TRANSMITTANCE" sets FileSpectrumKind to 4 (any case, any separator).
void ApplyHeaderKeyword(std::string_view line);

}  // namespace lq
