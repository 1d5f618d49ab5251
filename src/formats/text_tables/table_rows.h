#pragma once
// The rows of a text table, read from its bytes: how a line parts its cells (TAB, ";", "," or
// blanks), which sign is the decimal sign, and the cells of a line in that style, each a number
// or empty. A cell in double quotes is its content (separators inside the quotes part nothing).
// A cell is a number, written plainly, in parentheses for a negative one ("(0.25)") or with its
// thousands grouped ("4,000.00", "4.000,00", "4 000,00", "4'000.0", a no-break space of UTF-8 or
// of code page 1252), an empty cell, or a word that writes a missing value ("NaN", "--", "#N/A",
// "NA", "null", "#DIV/0!", "1.#QNAN", "nan(ind)", "*******" ...), which is an empty cell too. In
// a table of blanks, "," between groups of three digits groups them where it groups the whole
// word ("38,000"; "0,250,255" is three numbers), and a minus sign
// touching the number before it parts two numbers ("512.0-0.25", fixed-width columns). A line is a row when
// every cell is one of these and two cells at least are written, one of them a number. An empty cell keeps
// its place; white space and separators of another kind at the end of a line make no cell, so a trailing TAB
// after the last cell of a "," table changes nothing.

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "base/text/array_pages.h"
#include "base/text/number_scan.h"

namespace lq {

enum class CellSeparator : uint8_t {
    kTab,        // a TAB closes each cell; blanks around a cell are no part of it
    kSemicolon,  // ";" closes each cell
    kComma,      // "," closes each cell; "." is the decimal sign
    kBlanks,     // any run of blanks, TABs, control bytes, "," and ";" parts two cells, and no cell
                 // is ever empty but one that writes a missing value; "." is the decimal sign
};

// How the lines of one table part their cells. Where TAB or ";" parts them, the decimal sign is
// "." or ","; it stays open (0) until a cell shows one, and a cell with the other sign is then no
// number.
struct RowStyle {
    CellSeparator separator = CellSeparator::kBlanks;
    char point = '.';  // '.', ',' or 0 (open)
};

// The byte that closes each cell of the style, or 0 for kBlanks.
inline char SeparatorByte(CellSeparator s) {
    switch (s) {
        case CellSeparator::kTab:
            return '\t';
        case CellSeparator::kSemicolon:
            return ';';
        case CellSeparator::kComma:
            return ',';
        case CellSeparator::kBlanks:
            break;
    }
    return 0;
}

// The decimal point of the style's cells: "." where "," parts them, else the style's own.
inline char DecimalPointOf(const RowStyle& style) {
    return style.separator == CellSeparator::kComma ? '.' : style.point;
}

// The scanner's decimal sign for a decided point ('.' or ',').
inline DecimalSign SignOf(char point) {
    return point == ',' ? DecimalSign::kComma : DecimalSign::kPoint;
}

// The cells of rows, row after row: the walk over a table appends its rows' cells straight to
// its own.
using RowCells = std::vector<float, UnwrittenOnResize<float>>;

// The value of an empty cell, of a cell that writes a missing value and of a cell whose number is
// beyond what a single holds (its nearest single an infinity: "1e39", "-3.5E+40"): all NaN, told
// apart by their bits (the sign aside). A number beyond the range is an empty cell of its row that is
// said, never an end, a header or a name; a number too small for a single reads as the nearest one (0
// below the smallest).
inline constexpr float kEmptyCell = std::bit_cast<float>(0x7FC00000u);
inline constexpr float kMissingCell = std::bit_cast<float>(0x7FC00001u);
inline constexpr float kBeyondRangeCell = std::bit_cast<float>(0x7FC00002u);
inline bool IsEmptyCell(float v) {
    return std::isnan(v);
}
inline bool IsMissingValueCell(float v) {
    return std::bit_cast<uint32_t>(v) == std::bit_cast<uint32_t>(kMissingCell);
}
inline bool IsBeyondRangeCell(float v) {
    return (std::bit_cast<uint32_t>(v) & 0x7FFFFFFFu) == std::bit_cast<uint32_t>(kBeyondRangeCell);
}
// Whether a cell holds a number of the file: a value, or a number beyond the range.
inline bool HoldsNumber(float v) {
    return !IsEmptyCell(v) || IsBeyondRangeCell(v);
}
// Whether a cell writes something: a number (beyond the range too) or a missing value.
inline bool IsWrittenCell(float v) {
    return HoldsNumber(v) || IsMissingValueCell(v);
}

// A number read from a cell as its cell's value: the nearest single, or kBeyondRangeCell where that
// is an infinity. False for a NaN (no number).
inline bool CellValueOf(double v, float& out) {
    if (std::isnan(v)) return false;
    // Halfway between the largest single and 2^128: from there on the nearest single is an infinity.
    constexpr double kHalfwayToInfinity = 0x1.ffffffp127;
    constexpr auto kLargest = static_cast<double>(std::numeric_limits<float>::max());
    const double size = std::fabs(v);
    if (size >= kHalfwayToInfinity)
        out = kBeyondRangeCell;
    else
        out = static_cast<float>(size > kLargest ? std::copysign(kLargest, v) : v);
    return true;
}

// A cell whose number waits on the decimal sign its table decides: one "," or "." between a group
// of one to three digits (not starting with 0) and three digits ("41,000", "1.250"), in a table
// whose decimal sign is still open. It is read with the mark as the decimal sign until the table
// tells (TableGrouping, ascii_table.h).
struct OpenMarkCell {
    uint32_t cell = 0;  // the cell's place in its row
    char mark = 0;      // ',' or '.'
};
using OpenMarkCells = std::vector<OpenMarkCell>;

// What a line is in a style.
struct RowShape {
    bool isRow = false;  // every cell a number, a missing value or empty; one number and two
                         // written cells at least
    int count = 0;       // cells: those the line's separators close, empty ones too
    int numbers = 0;     // numbers beyond a single's range too
    // Numbers beyond a single's range (empty cells, kBeyondRangeCell), and the text of the first.
    int beyondRange = 0;
    std::string_view firstBeyondRange;
    int missing = 0;  // cells that write a missing value
    // Cells that are no number and no missing value (read as empty cells), and the first of them.
    int unknown = 0;
    std::string_view firstUnknown;
    // Its cells are numbers but for such words: its first cell a number, two numbers at least and
    // more numbers than words. The table it stands in decides whether it is one of its rows.
    bool rowWithWords = false;
    // A separator of a style DecideLine tries before this one stood between the cells (a TAB as
    // white space, a "," or ";" among blanks): the line may be a row of that style instead.
    bool earlierSeparator = false;
    // Bytes that are no character (LineLead: 80, A0, FD..FF) among the blanks before the first
    // cell, passed over: the line is split as the same line without them.
    int passedBytes = 0;
};

// The cells of `line` (a line without its line end) in `style`, appended to `cells`: cell c as a
// single (kEmptyCell when empty, kMissingCell for a missing value, kEmptyCell for a word the
// reader does not know, which the shape counts). An open decimal sign of the style is decided by
// the first cell that shows one for certain. Bytes that are no character among the blanks before
// the first cell are passed over and counted (RowShape::passedBytes); one inside or after a cell
// stays in it ("41\x800" is a word). Cells whose number waits on an open sign are listed in
// `open`, when given (cleared first). When the line is no row (nor a row with words), the cells
// appended hold nothing certain and the style's sign stays as it was.
RowShape AppendRow(std::string_view line, RowStyle& style, RowCells& cells, OpenMarkCells* open = nullptr);

// What ReadPlainRow reads the rows of a style by, worked out once for any number of rows.
struct PlainRowStyle {
    explicit PlainRowStyle(const RowStyle& style)
        : point(DecimalPointOf(style)),
          sign(SignOf(point)),
          words(style.separator == CellSeparator::kBlanks),
          sep(SeparatorByte(style.separator)) {}
    char point;  // 0 while the style's decimal sign is open: then no row is plain
    DecimalSign sign;
    bool words;  // numbers apart by blanks
    char sep;
};

// The quick way of AppendRow, for a plain row of a style whose decimal sign is decided, read from
// `p` up to its line's end (NUL, LF or CR, or `end`): numbers and empty cells apart by the style's
// separator with blanks (" ") around them, or in kBlanks numbers apart by blanks, each number one
// that ScanPlainSingle takes whole, at most `room` cells. Writes the cells to
// row[0 ..] as AppendRow appends them, sets `shape`, points `lineEnd` at the line's end, moves `p`
// past it (CR LF as one) and returns true; any other line is left to AppendRow's whole rules
// (false; `p`, `shape` and `lineEnd` unchanged, `row` holds nothing certain). AppendRow reads
// every plain line of at most 32 cells this way.
[[gnu::always_inline]] inline bool ReadPlainRow(const char*& p, const char* end, const PlainRowStyle& style,
                                                float* row, int room, RowShape& shape, const char*& lineEnd) {
    if (style.point == 0) return false;
    const DecimalSign sign = style.sign;
    const bool words = style.words;
    const char sep = style.sep;
    auto endsLine = [end](const char* q) { return q == end || *q == '\r' || *q == '\n' || *q == '\0'; };
    int count = 0;
    int numbers = 0;
    bool plain = true;
    const char* q = p;
    for (;;) {
        while (q < end && *q == ' ') ++q;
        // Most cells are a number: tried first (no number starts at a separator or a line's end).
        float value = 0;
        const size_t n = ScanPlainSingle(std::string_view(q, static_cast<size_t>(end - q)), value, sign);
        if (n == 0) {
            if (!words && q < end && *q == sep) {  // an empty cell
                if (count == room) {
                    plain = false;
                    break;
                }
                row[count++] = kEmptyCell;
                ++q;
                continue;
            }
            if (endsLine(q)) {
                // After a separator the line's end closes one more, empty cell.
                if (!words && count > 0) {
                    if (count == room)
                        plain = false;
                    else
                        row[count++] = kEmptyCell;
                }
                break;
            }
            plain = false;
            break;
        }
        if (count == room) {
            plain = false;
            break;
        }
        row[count++] = value;
        ++numbers;
        q += n;
        if (!words && q < end && *q == sep) {  // the separator straight after the number
            ++q;
            continue;
        }
        if (words) {
            if (endsLine(q)) break;
            if (*q == ' ') continue;
            plain = false;
            break;
        }
        while (q < end && *q == ' ') ++q;
        if (endsLine(q)) break;
        if (*q != sep) {
            plain = false;
            break;
        }
        ++q;
    }
    if (!plain) return false;
    shape = {};
    shape.count = count;
    shape.numbers = numbers;
    shape.isRow = numbers >= 2;
    lineEnd = q;
    if (q < end && *q++ == '\r' && q < end && *q == '\n') ++q;
    p = q;
    return true;
}

// AppendRow into emptied cells: cells[c] holds cell c.
inline RowShape SplitRow(std::string_view line, RowStyle& style, RowCells& cells,
                         OpenMarkCells* open = nullptr) {
    cells.clear();
    return AppendRow(line, style, cells, open);
}

// Whether the text writes a missing value: "NaN", "-nan", "Inf", "-Inf", "Infinity" (any case, any
// sign), "-", "--", "#N/A", "N/A".
bool IsMissingValueWord(std::string_view text);

// The texts of the cells of `line` in `style`, trimmed of blanks and control bytes and of the
// quotes around them (and of bytes that are no character before the first cell, as AppendRow
// passes them over), in order: empty texts where a separator closes an empty cell; trailing empty
// cells are left out. For kBlanks the texts are the words between the runs of separators.
std::vector<std::string_view> CellTexts(std::string_view line, const RowStyle& style);
// The same texts one at a time, handed to `take` until it returns false (a question about a row
// of a million cells that the first cells answer); whether it took them all.
bool EachCellText(std::string_view line, const RowStyle& style,
                  const std::function<bool(std::string_view)>& take);

// The line without the separators (blanks, TABs and other control bytes, "," and ";") at its end.
std::string_view WithoutTrailingSeparators(std::string_view line);

}  // namespace lq
