#pragma once
// The rows of a text table, read from its bytes: how a line parts its cells (TAB, ";", "," or
// blanks), which sign is the decimal sign, and the cells of a line in that style, each a number
// or empty. A line is a row when every cell is a number or empty and two cells at least are
// numbers. An empty cell keeps its place; white space and separators of another kind at the end of
// a line make no cell, so a trailing TAB after the last cell of a "," table changes nothing.

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/text/number_scan.h"

namespace lq {

enum class CellSeparator : uint8_t {
    kTab,        // a TAB closes each cell; blanks around a cell are no part of it
    kSemicolon,  // ";" closes each cell
    kComma,      // "," closes each cell; "." is the decimal sign
    kBlanks,     // any run of blanks, TABs, control bytes, "," and ";" parts two cells, and no cell
                 // is ever empty; "." is the decimal sign
};

// How the lines of one table part their cells. Where TAB or ";" parts them, the decimal sign is
// "." or ","; it stays open (0) until a cell shows one, and a cell with the other sign is then no
// number.
struct RowStyle {
    CellSeparator separator = CellSeparator::kBlanks;
    char point = '.';  // '.', ',' or 0 (open)
};

// The scanner's decimal sign for a decided point ('.' or ',').
inline DecimalSign SignOf(char point) { return point == ',' ? DecimalSign::kComma : DecimalSign::kPoint; }

// The value of an empty cell.
inline constexpr float kEmptyCell = NAN;
inline bool IsEmptyCell(float v) { return std::isnan(v); }

// What a line is in a style.
struct RowShape {
    bool isRow = false;  // every cell a number or empty, two numbers at least
    int count = 0;       // cells: those the line's separators close, empty ones too
    int numbers = 0;
    // A separator of a style FindRowStyle tries before this one stood between the cells (a TAB as
    // white space, a "," or ";" among blanks): the line may be a row of that style instead.
    bool earlierSeparator = false;
};

// The cells of `line` (a line without its line end) in `style`: cells[c] holds cell c as a single
// (kEmptyCell when empty). An open decimal sign of the style is decided by the first cell that
// shows one. When the line is no row, the cells hold what was read up to the first cell that is no
// number, and the style's sign stays as it was.
RowShape SplitRow(std::string_view line, RowStyle& style, std::vector<float>& cells);

// The style in which `line` is a row, tried in this order: TAB, ";", "," (each only when the line
// holds one), then blanks; `cells` as SplitRow gives them. False (style unchanged) when the line is
// a row in none.
bool FindRowStyle(std::string_view line, RowStyle& style, std::vector<float>& cells);


// The texts of the cells of `line` in `style`, trimmed of blanks and control bytes, in order:
// empty texts where a separator closes an empty cell; trailing empty cells are left out. For
// kBlanks the texts are the words between the runs of separators.
std::vector<std::string_view> CellTexts(std::string_view line, const RowStyle& style);

// The line without the separators (blanks, TABs and other control bytes, "," and ";") at its end.
std::string_view WithoutTrailingSeparators(std::string_view line);

// The first byte of the line as a reader of lines sees it (after the control bytes, the bytes
// that are no character and the blanks before it), or 0 for a line of none.
uint8_t FirstSignificantByte(std::string_view line);

}  // namespace lq
