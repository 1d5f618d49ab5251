#include "formats/text_tables/table_rows.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "base/text/ascii_case.h"
#include "base/text/number_scan.h"
#include "formats/reading/text_lines.h"

namespace lq {
namespace {

// Blanks and control bytes: white space around a cell.
inline bool IsSpaceByte(char c) {
    return static_cast<unsigned char>(c) <= 0x20;
}

// Separators of kBlanks.
inline bool PartsWords(char c) {
    return IsSpaceByte(c) || c == ',' || c == ';';
}

inline bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view Trimmed(const char* from, const char* to) {
    while (from < to && IsSpaceByte(*from)) ++from;
    while (to > from && IsSpaceByte(to[-1])) --to;
    return {from, static_cast<size_t>(to - from)};
}

// The end of a quoted cell that opens at `p` (a '"'): the byte after its closing quote, a doubled
// quote inside being a quote of the text; `end` when it is never closed.
const char* QuotedEnd(const char* p, const char* end) {
    for (const char* q = p + 1; q < end; ++q) {
        if (*q != '"') continue;
        if (q + 1 < end && q[1] == '"') {
            ++q;
            continue;
        }
        return q + 1;
    }
    return end;
}

// The text inside the quotes of a trimmed cell, or the cell itself.
std::string_view Unquoted(std::string_view text) {
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        return Trimmed(text.data() + 1, text.data() + text.size() - 1);
    return text;
}

// The whole text as a plain number with `point` as its decimal sign, as a cell's value
// (CellValueOf); false when it is no number.
bool PlainValue(std::string_view text, char point, float& out) {
    double v = 0;
    size_t n = ScanPlainDecimal(text, v, SignOf(point));
    if (n != text.size()) n = ScanAsciiNumber(text, v, SignOf(point));
    return n != 0 && n == text.size() && CellValueOf(v, out);
}

// The length of the group mark at s[i]: ",", ".", a blank, "'" or a no-break space (UTF-8, also
// the narrow one); 0 where none stands. `mark` is ',', '.', ' ' (every blank) or '\''.
size_t GroupMarkAt(std::string_view s, size_t i, char& mark) {
    const char c = s[i];
    if (c == ',' || c == '.' || c == ' ' || c == '\'') {
        mark = c;
        return 1;
    }
    mark = ' ';
    if (s.compare(i, 2, "\xC2\xA0") == 0) return 2;
    if (s.compare(i, 3, "\xE2\x80\xAF") == 0) return 3;
    // The no-break space of code page 1252 (A0 alone): between two digits it is no byte of a
    // character of code page 932 or UTF-8 (neither starts a character with a digit before A0).
    if (static_cast<unsigned char>(c) == 0xA0) return 1;
    return 0;
}

// How a number with group marks reads.
enum class Grouped : uint8_t {
    kNone,     // no number of this form
    kCertain,  // its grouping and decimal sign are certain: value and the decimal sign it shows
    kOpen,     // one "," or "." before three digits: grouping or decimal sign, as the table tells
};

// Reads `text` as digits apart by single marks: one kind of mark between groups of three digits
// after a first group of one to three (not starting with 0), then at most one other mark, "," or
// ".", as the decimal sign ("4,000.00", "4.000,00", "4 000,00", "1,234,567"); or one "," or "."
// alone ("41,000" open, "0,500" and "1,5" a decimal sign). `value` is the number as its form
// reads it (an open cell with its mark as the decimal sign); `decimal` the decimal sign it shows
// (0 for none), `group` its group mark (0 for none), `mark` the mark of an open cell.
Grouped ReadGrouped(std::string_view s, double& value, char& decimal, char& group, char& mark) {
    size_t i = 0;
    const bool negative = i < s.size() && (s[i] == '-' || s[i] == '+') && s[i++] == '-';
    const size_t digitsStart = i;
    char marks[24];
    size_t runs[25];
    size_t k = 0;
    for (;;) {
        const size_t from = i;
        while (i < s.size() && IsDigit(s[i])) ++i;
        if (i == from || k == std::size(marks)) return Grouped::kNone;
        runs[k] = i - from;
        if (i == s.size()) break;
        const size_t len = GroupMarkAt(s, i, marks[k]);
        if (len == 0 || i + len >= s.size() || !IsDigit(s[i + len])) return Grouped::kNone;
        i += len;
        ++k;
    }
    if (k == 0) return Grouped::kNone;
    const bool leadGroup = runs[0] <= 3 && s[digitsStart] != '0';
    // The number's digits with the decimal sign as ".", for from_chars.
    auto convert = [&](bool lastIsDecimal) {
        char buffer[64];
        size_t n = 0;
        if (negative) buffer[n++] = '-';
        size_t at = digitsStart;
        for (size_t g = 0; g <= k; ++g) {
            if (n + runs[g] + 2 > sizeof buffer) return false;
            std::memcpy(buffer + n, s.data() + at, runs[g]);
            n += runs[g];
            at += runs[g];
            if (g == k) break;
            char m = 0;
            at += GroupMarkAt(s, at, m);
            if (g + 1 == k && lastIsDecimal) buffer[n++] = '.';
        }
        const auto [ptr, ec] = std::from_chars(buffer, buffer + n, value);
        return ec == std::errc{} && ptr == buffer + n;
    };
    auto groupsOfThree = [&](size_t upTo) {
        for (size_t g = 1; g <= upTo; ++g)
            if (runs[g] != 3) return false;
        return true;
    };
    decimal = 0;
    group = 0;
    mark = 0;
    const char last = marks[k - 1];
    if (k == 1) {
        if (last == ',' || last == '.') {
            if (leadGroup && runs[1] == 3) {
                mark = last;
                return convert(true) ? Grouped::kOpen : Grouped::kNone;
            }
            decimal = last;
            return convert(true) ? Grouped::kCertain : Grouped::kNone;
        }
        group = last;
        return leadGroup && runs[1] == 3 && convert(false) ? Grouped::kCertain : Grouped::kNone;
    }
    group = marks[0];
    for (size_t g = 1; g + 1 < k; ++g)
        if (marks[g] != group) return Grouped::kNone;
    if (!leadGroup) return Grouped::kNone;
    if (last == group) return groupsOfThree(k) && convert(false) ? Grouped::kCertain : Grouped::kNone;
    if (last != ',' && last != '.') return Grouped::kNone;
    decimal = last;
    return groupsOfThree(k - 1) && convert(true) ? Grouped::kCertain : Grouped::kNone;
}

// What a cell is.
enum class CellKind : uint8_t { kNone, kNumber, kMissing };

// Reads a trimmed, unquoted cell of a table whose cells `sep` closes (0 for kBlanks) and whose
// decimal sign is `point` ('.', ',' or 0 for open, which the cell decides where it shows one for
// certain). `openMark` is the mark of a cell whose number waits on an open sign.
// Whether the text is a unit written after a number: "%", "nm", "cm-1" (any case).
bool IsUnitWord(std::string_view text) {
    const std::string lower = AsciiLowered(text);
    return lower == "%" || lower == "nm" || lower == "cm-1" || lower == "1/cm" || lower == "cm^-1";
}

// The text without a unit written after its number ("45.2%", "400 nm"), or the text.
std::string_view WithoutUnit(std::string_view text) {
    for (size_t i = text.size(); i-- > 0;) {
        if (IsDigit(text[i]) || text[i] == '.' || text[i] == ',') {
            const std::string_view unit = Trimmed(text.data() + i + 1, text.data() + text.size());
            return !unit.empty() && IsUnitWord(unit) ? Trimmed(text.data(), text.data() + i + 1) : text;
        }
    }
    return text;
}

CellKind ReadCell(std::string_view text, char sep, char& point, float& out, char& openMark) {
    openMark = 0;
    // A number with its unit after it is the number.
    if (const std::string_view number = WithoutUnit(text); number.size() < text.size() && !number.empty())
        return ReadCell(number, sep, point, out, openMark);
    // A negative number in parentheses, as accounts write it: "(0.25)".
    if (text.size() >= 3 && text.front() == '(' && text.back() == ')' && text[1] != '-' && text[1] != '+') {
        const CellKind inner = ReadCell(text.substr(1, text.size() - 2), sep, point, out, openMark);
        if (inner != CellKind::kNumber) return CellKind::kNone;
        out = -out;
        return inner;
    }
    const bool showsComma = text.find(',') != std::string_view::npos;
    const bool showsPoint = text.find('.') != std::string_view::npos;
    if (point != 0 && PlainValue(text, point, out)) return CellKind::kNumber;
    // A plain number that shows no decimal sign reads the same with either.
    if (point == 0 && !showsComma && !showsPoint && PlainValue(text, '.', out)) return CellKind::kNumber;
    if (sep != 0) {
        double v = 0;
        char decimal = 0;
        char group = 0;
        char mark = 0;
        const Grouped form = ReadGrouped(text, v, decimal, group, mark);
        if (form == Grouped::kCertain) {
            // The decimal sign shown decides an open one and must be the table's; a "," or "."
            // that groups leaves the other one to be the decimal sign.
            char sign = point;
            if (decimal != 0 && sign == 0) sign = decimal;
            if ((group == ',' || group == '.') && sign == 0) sign = group == ',' ? '.' : ',';
            if ((decimal == 0 || decimal == sign) && group != sign && CellValueOf(v, out)) {
                point = sign;
                return CellKind::kNumber;
            }
        } else if (form == Grouped::kOpen) {
            if (point == 0)
                openMark = mark;
            else if (mark != point)
                v = std::round(v * 1000);  // the mark groups the thousands
            if (CellValueOf(v, out)) return CellKind::kNumber;
        }
    }
    // A number with one decimal sign in a form of its own ("1,5E3"): the sign it shows decides.
    if (point == 0 && showsComma != showsPoint && (sep != ',' || !showsComma)) {
        const char sign = showsComma ? ',' : '.';
        if (PlainValue(text, sign, out)) {
            point = sign;
            return CellKind::kNumber;
        }
    }
    if (IsMissingValueWord(text)) {
        out = kMissingCell;
        return CellKind::kMissing;
    }
    return CellKind::kNone;
}

// Notes a cell that is no number and no missing value, the cell at `index` of its row.
void NoteUnknownCell(RowShape& shape, std::string_view text) {
    if (shape.unknown++ == 0) shape.firstUnknown = text;
}

// Notes a cell read as a number, `text` as written; one beyond a single's range among them.
void NoteNumber(RowShape& shape, float value, std::string_view text) {
    ++shape.numbers;
    if (IsBeyondRangeCell(value) && shape.beyondRange++ == 0) shape.firstBeyondRange = text;
}

// The shape of the row whose cells start at cells[base], once every cell is read.
RowShape Decided(RowShape shape, const RowCells& cells, size_t base) {
    shape.count = static_cast<int>(cells.size() - base);
    shape.isRow = shape.unknown == 0 && shape.numbers >= 1 && shape.numbers + shape.missing >= 2;
    // A row with words among its numbers: its first cell a number (one beyond the range too), two
    // numbers at least and more numbers than words. Not "410 x" (one number, one word: an end
    // line), nor a titles line ("nm,Sample A,Sample B"), a name and a value ("Pixels,1024") or a
    // sentence that starts with a count ("3 spectra of 400 nm").
    shape.rowWithWords = shape.unknown > 0 && shape.count > 0 && HoldsNumber(cells[base]) &&
                         shape.numbers >= 2 && shape.numbers > shape.unknown;
    return shape;
}

// Cells closed by `sep`, empty ones kept. The first `lead` bytes are white space (LineLead: blanks,
// control bytes and bytes that are no character before the first cell).
RowShape SplitDelimited(std::string_view line, char sep, char& point, RowCells& cells, OpenMarkCells* open,
                        size_t lead = 0) {
    RowShape shape;
    const size_t base = cells.size();
    // White space and other separators at the end make no cell; the line's own separators do.
    while (!line.empty() && line.back() != sep && PartsWords(line.back())) line.remove_suffix(1);
    const char* p = line.data();
    const char* const end = p + line.size();
    const char* const leadEnd = p + std::min(lead, line.size());
    if (p == end) return shape;
    for (;;) {
        while (p < end && *p != sep && (IsSpaceByte(*p) || p < leadEnd))
            shape.earlierSeparator |= *p++ == '\t';
        if (p == end || *p == sep) {
            cells.push_back(kEmptyCell);
            if (p == end) break;
            ++p;
            continue;
        }
        float value = 0;
        bool read = false;
        if (point != 0 && *p != '"') {
            // Most cells are a plain number up to the separator or the line's end.
            double v = 0;
            const size_t n =
                ScanPlainDecimal(std::string_view(p, static_cast<size_t>(end - p)), v, SignOf(point));
            const char* q = p + n;
            while (q < end && *q != sep && IsSpaceByte(*q)) shape.earlierSeparator |= *q++ == '\t';
            if (n > 0 && (q == end || *q == sep) && CellValueOf(v, value)) {
                read = true;
                NoteNumber(shape, value, std::string_view(p, n));
                p = q;
            }
        }
        if (!read) {
            const char* cellEnd = nullptr;
            std::string_view text;
            bool quoted = false;
            if (*p == '"') {
                const char* closed = QuotedEnd(p, end);
                const char* q = closed;
                while (q < end && *q != sep && IsSpaceByte(*q)) ++q;
                if (q < end && *q != sep) {
                    // Text after the closing quote: the cell is no number.
                    const void* at = std::memchr(q, sep, static_cast<size_t>(end - q));
                    q = at ? static_cast<const char*>(at) : end;
                    text = Trimmed(p, q);
                } else {
                    text = Unquoted(Trimmed(p, closed));
                    quoted = true;
                }
                cellEnd = q;
            } else {
                const void* at = std::memchr(p, sep, static_cast<size_t>(end - p));
                cellEnd = at ? static_cast<const char*>(at) : end;
                text = Trimmed(p, cellEnd);
                shape.earlierSeparator |= std::memchr(p, '\t', static_cast<size_t>(cellEnd - p)) != nullptr;
            }
            char mark = 0;
            CellKind kind = ReadCell(text, sep, point, value, mark);
            // A quoted number of a "," table with a decimal comma ("0,25", "12,5"), which no
            // separator can part; not "1,250" (thousands grouped, as ReadCell reads it).
            if (kind == CellKind::kNone && quoted && sep == ',' && PlainValue(text, ',', value))
                kind = CellKind::kNumber;
            switch (kind) {
                case CellKind::kNone:
                    NoteUnknownCell(shape, text);
                    value = kEmptyCell;
                    break;
                case CellKind::kNumber:
                    NoteNumber(shape, value, text);
                    break;
                case CellKind::kMissing:
                    ++shape.missing;
                    break;
            }
            if (mark != 0 && open) open->push_back({static_cast<uint32_t>(cells.size() - base), mark});
            p = cellEnd;
        }
        cells.push_back(value);
        if (p == end) break;
        ++p;  // the separator
    }
    return Decided(shape, cells, base);
}

// A word of a table of blanks read as a number with its thousands grouped by "'", a no-break space
// or "," ("4'000.0", "38,000", "1,234.5"): "." is the decimal sign of such tables, so a "," between
// groups of three digits groups them. Not "0.5,0.6" or "1,2" (two numbers apart by a ",").
bool GroupedWordValue(std::string_view text, float& out) {
    double v = 0;
    char decimal = 0, group = 0, mark = 0;
    const Grouped form = ReadGrouped(text, v, decimal, group, mark);
    if (form == Grouped::kOpen && mark == ',')
        v = std::round(v * 1000);
    else if (form != Grouped::kCertain || (decimal != 0 && decimal != '.') || group == '.')
        return false;
    return CellValueOf(v, out);
}

// A word of fixed-width columns where a minus sign touches the number before it ("512.0-0.25"):
// two numbers, each written with a decimal point. Not a date ("2024-01-05") nor an exponent
// ("1.5E-03", which the number scan takes whole).
bool TouchingNumbers(std::string_view text, float& left, float& right) {
    for (size_t i = 1; i + 1 < text.size(); ++i) {
        if (text[i] != '-' || !IsDigit(text[i - 1])) continue;
        const std::string_view a = text.substr(0, i);
        const std::string_view b = text.substr(i);
        if (a.find('.') == std::string_view::npos || b.find('.') == std::string_view::npos) return false;
        return PlainValue(a, '.', left) && PlainValue(b, '.', right);
    }
    return false;
}

// Words apart by runs of separators; every word a number or a missing value, else a word the
// reader does not know (an empty cell, counted).
RowShape SplitWords(std::string_view line, RowCells& cells) {
    RowShape shape;
    const size_t base = cells.size();
    const char* p = line.data();
    const char* const end = p + line.size();
    for (;;) {
        for (; p < end && PartsWords(*p); ++p) shape.earlierSeparator |= *p == '\t' || *p == ',' || *p == ';';
        if (p == end) break;
        double v = 0;
        float value = 0;
        const size_t n =
            *p == '"' ? 0 : ScanPlainDecimal(std::string_view(p, static_cast<size_t>(end - p)), v);
        const char* q = p + n;
        // "," groups thousands only in a word that starts after a blank, TAB or ";" and is one
        // number so grouped up to the next of them, "," at its end aside ("38,000", "1,234.5");
        // else every "," parts two numbers ("0,250,255" is three, not 0 and 250255).
        const bool wordStart = p == line.data() || p[-1] != ',';
        const bool groupedOn = wordStart && q + 1 < end && *q == ',' && IsDigit(q[1]);  // "38,000"
        if (n > 0 && (q == end || PartsWords(*q)) && !groupedOn && CellValueOf(v, value)) {
            NoteNumber(shape, value, std::string_view(p, n));
            p = q;
            cells.push_back(value);
            continue;
        }
        if (*p == '"') {
            q = QuotedEnd(p, end);
            while (q < end && !PartsWords(*q)) ++q;
        } else {
            q = p;
            while (q < end && !PartsWords(*q)) ++q;
        }
        std::string_view text = Unquoted(std::string_view(p, static_cast<size_t>(q - p)));
        // The word may go on over "," before digits: thousands grouped by ",".
        const char* wide = q;
        if (groupedOn) {
            while (wide < end && !IsSpaceByte(*wide) && *wide != ';') ++wide;
            while (wide[-1] == ',') --wide;
        }
        float left = 0;
        if (wide != q && *p != '"' &&
            GroupedWordValue(std::string_view(p, static_cast<size_t>(wide - p)), value)) {
            q = wide;
            NoteNumber(shape, value, std::string_view(p, static_cast<size_t>(q - p)));
        } else if (PlainValue(text, '.', value) || GroupedWordValue(text, value)) {
            NoteNumber(shape, value, text);
        } else if (text.size() >= 3 && text.front() == '(' && text.back() == ')' &&
                   PlainValue(text.substr(1, text.size() - 2), '.', value) && text[1] != '-') {
            value = -value;  // a negative number in parentheses
            NoteNumber(shape, value, text);
        } else if ((p == line.data() || IsSpaceByte(p[-1])) && (q == end || IsSpaceByte(*q)) &&
                   TouchingNumbers(text, left, value)) {
            // Fixed-width columns are written with blanks: not a word beside "," or ";" ("4,.0-.5").
            cells.push_back(left);
            NoteNumber(shape, left, text);
            NoteNumber(shape, value, text);
        } else if (IsMissingValueWord(text) || (*p == '"' && text.empty())) {
            value = kMissingCell;  // also an empty cell written in quotes
            ++shape.missing;
        } else if (IsUnitWord(text) && cells.size() > base && HoldsNumber(cells.back())) {
            p = q;  // the unit of the number before it ("400 nm"): no cell of its own
            continue;
        } else if (const std::string_view number = WithoutUnit(text);
                   number.size() < text.size() && PlainValue(number, '.', value)) {
            NoteNumber(shape, value, text);  // a number with its unit ("45.2%")
        } else {
            NoteUnknownCell(shape, text);
            value = kEmptyCell;
        }
        p = q;
        cells.push_back(value);
    }
    return Decided(shape, cells, base);
}

}  // namespace

bool IsMissingValueWord(std::string_view text) {
    if (text.empty() || text.size() > 24) return false;
    const std::string lower = AsciiLowered(text);
    std::string_view w = lower;
    // Rules of "-" or "*" alone: "-", "--", "---", a field too narrow for its number ("*******").
    if (w.find_first_not_of('-') == std::string_view::npos ||
        w.find_first_not_of('*') == std::string_view::npos)
        return true;
    if (w == "#n/a" || w == "n/a" || w == "na" || w == "null") return true;
    // A spreadsheet's error value: "#DIV/0!", "#VALUE!", "#REF!", "#NAME?", "#NUM!", "#NULL!".
    if (w.size() >= 3 && w.front() == '#' && (w.back() == '!' || w.back() == '?')) return true;
    if (!w.empty() && (w.front() == '-' || w.front() == '+')) w.remove_prefix(1);
    // The C runtimes' texts of a NaN or an infinity: "1.#QNAN", "-1.#IND", "1.#INF", "nan(ind)".
    if (w.starts_with("1.#")) {
        w.remove_prefix(3);
        while (w.size() > 3 && w.back() == '0') w.remove_suffix(1);  // "1.#INF00"
    }
    if (w.starts_with("nan(") && w.back() == ')') return true;
    return w == "nan" || w == "qnan" || w == "snan" || w == "ind" || w == "inf" || w == "infinity";
}

std::string_view WithoutTrailingSeparators(std::string_view line) {
    while (!line.empty() && PartsWords(line.back())) line.remove_suffix(1);
    return line;
}

RowShape AppendRow(std::string_view line, RowStyle& style, RowCells& cells, OpenMarkCells* open) {
    if (open) open->clear();
    const char* p = line.data();
    const char* const end = p + line.size();
    const size_t at = cells.size();
    // A plain row of at most 32 cells the quick way, unless a line end stands inside the text.
    float row[32];
    RowShape plain;
    const char* lineEnd = nullptr;
    if (ReadPlainRow(p, end, PlainRowStyle(style), row, 32, plain, lineEnd) && lineEnd == end) {
        cells.resize(at + static_cast<size_t>(plain.count));
        std::copy(row, row + plain.count, cells.begin() + static_cast<std::ptrdiff_t>(at));
        return plain;
    }
    // Bytes that are no character among the blanks before the first cell (a line no quick row):
    // passed over as blanks, which they stand among ("\x80 430 4" is the row 430 4).
    const LineLead lead = LeadOfLine(line);
    const size_t passed = lead.afterStated;
    if (style.separator == CellSeparator::kBlanks) {
        RowShape shape = SplitWords(WithoutTrailingSeparators(line.substr(passed)), cells);
        if (passed > 0) {
            shape.passedBytes = lead.stated;
            shape.earlierSeparator |= line.substr(0, passed).find('\t') != std::string_view::npos;
        }
        return shape;
    }
    char point = DecimalPointOf(style);
    RowShape shape = SplitDelimited(line, SeparatorByte(style.separator), point, cells, open, passed);
    shape.passedBytes = lead.stated;
    if (shape.isRow || shape.rowWithWords)
        style.point = point;
    else if (open)
        open->clear();
    return shape;
}

std::vector<std::string_view> CellTexts(std::string_view line, const RowStyle& style) {
    std::vector<std::string_view> texts;
    size_t count = 0;  // counted first, so that a line of a million cells is held in room of its size
    EachCellText(line, style, [&count](std::string_view) { return ++count > 0; });
    texts.reserve(count);
    EachCellText(line, style, [&texts](std::string_view t) {
        texts.push_back(t);
        return true;
    });
    return texts;
}

bool EachCellText(std::string_view line, const RowStyle& style,
                  const std::function<bool(std::string_view)>& take) {
    line = WithoutTrailingSeparators(line);
    // Bytes that are no character among the blanks before the first cell are none of its text, as
    // AppendRow passes them over.
    const LineLead lead = LeadOfLine(line);
    const char* p = line.data();
    const char* const end = p + line.size();
    const char* const leadEnd = p + lead.afterStated;
    if (style.separator == CellSeparator::kBlanks) {
        p = leadEnd;
        for (;;) {
            while (p < end && PartsWords(*p)) ++p;
            if (p == end) break;
            const char* q = p;
            if (*p == '"') {
                q = QuotedEnd(p, end);
            } else {
                while (q < end && !PartsWords(*q)) ++q;
            }
            if (!take(Unquoted(std::string_view(p, static_cast<size_t>(q - p))))) return false;
            p = q;
        }
        return true;
    }
    const char sep = SeparatorByte(style.separator);
    while (p < end) {
        while (p < end && *p != sep && (IsSpaceByte(*p) || p < leadEnd)) ++p;
        const char* cellEnd = p;
        if (p < end && *p == '"') cellEnd = QuotedEnd(p, end);
        const void* at = std::memchr(cellEnd, sep, static_cast<size_t>(end - cellEnd));
        cellEnd = at ? static_cast<const char*>(at) : end;
        if (!take(Unquoted(Trimmed(p, cellEnd)))) return false;
        p = cellEnd < end ? cellEnd + 1 : end;
    }
    return true;
}

}  // namespace lq
