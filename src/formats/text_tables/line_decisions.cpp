#include "formats/text_tables/line_decisions.h"

#include <QString>
#include <algorithm>

#include "base/text/ascii_case.h"
#include "formats/reading/state.h"
#include "formats/reading/text_lines.h"

namespace lq {
namespace {

// Whether `s` starts with `prefix`, its ASCII letters in any case.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), s.begin(),
                      [](char a, char b) { return AsciiLower(a) == AsciiLower(b); });
}

std::string_view WithoutLeadingSpace(std::string_view line) {
    while (!line.empty() && static_cast<unsigned char>(line.front()) <= 0x20) line.remove_prefix(1);
    return line;
}

// The styles a line is tried in, in turn.
constexpr RowStyle kStylesInTurn[] = {
    {CellSeparator::kTab, 0},
    {CellSeparator::kSemicolon, 0},
    {CellSeparator::kComma, '.'},
    {CellSeparator::kBlanks, '.'},
};

// Whether `style` is tried on a line whose trailing separators `trimmed` is without: blanks always,
// another style only where the line holds its separator.
bool Tried(const RowStyle& style, std::string_view trimmed) {
    return style.separator == CellSeparator::kBlanks ||
           trimmed.find(SeparatorByte(style.separator)) != std::string_view::npos;
}

// Whether the cells of a line (as SplitRow gives them) start with a number (one beyond a single's
// range too: "1e41,N<TAB>0" is written with ",") and hold one more written cell: x first.
bool XFirst(const RowShape& shape, const RowCells& cells) {
    return shape.numbers + shape.missing + shape.unknown >= 2 && !cells.empty() && HoldsNumber(cells[0]);
}

// Whether every "," of the line groups the thousands of a number that blanks or TABs part from the
// other cells ("4,000.0 N 0", "1,000 c 0"): a "," after one to three digits that start the number
// or follow another such ",", before three digits and then a ",", a "." and its digits, a blank, a
// TAB or the line's end. Such a line is written with blanks, which "," does not part.
bool CommasGroupThousandsOnly(std::string_view line) {
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    bool blanks = false, comma = false;
    for (size_t i = 0; i < line.size(); ++i) {
        blanks = blanks || blank(line[i]);
        if (line[i] != ',') continue;
        comma = true;
        // One to three digits before it, after another "," or after a blank or the line's start
        // (a sign between).
        size_t from = i;
        while (from > 0 && digit(line[from - 1]) && i - from < 4) --from;
        if (from == i || i - from > 3 || line[from] == '0') return false;
        if (from > 0 && line[from - 1] != ',') {
            if (line[from - 1] == '-' || line[from - 1] == '+') --from;
            if (from > 0 && !blank(line[from - 1])) return false;
        }
        if (i + 4 > line.size() || !digit(line[i + 1]) || !digit(line[i + 2]) || !digit(line[i + 3]))
            return false;
        size_t end = i + 4;
        if (end < line.size() && line[end] == '.') {
            ++end;
            while (end < line.size() && digit(line[end])) ++end;
        }
        if (end < line.size() && !blank(line[end]) && line[end] != ',') return false;
    }
    return comma && blanks;
}

}  // namespace

LineDecision DecideLine(std::string_view line, RowCells& cells, OpenMarkCells* open) {
    LineDecision d;
    const std::string_view trimmed = WithoutTrailingSeparators(line);
    if (trimmed.empty()) {
        cells.clear();
        return d;
    }
    d.startsAsNumber = FirstSignificantByte(line) <= '9';
    if (IsRowsMark(line)) {
        d.kind = LineKind::kMark;
        cells.clear();
        return d;
    }
    // The cells of the style that decides stay in `cells`; those of the styles after it go to `later`.
    RowCells later;
    bool row = false;
    bool words = false;
    for (const RowStyle& t : kStylesInTurn) {
        if (!Tried(t, trimmed)) continue;
        const bool blanks = t.separator == CellSeparator::kBlanks;
        // After a row, the styles before blanks are tried only to learn xFirstInEarlierStyle.
        if (row && (blanks || d.xFirstInEarlierStyle)) break;
        RowStyle style = t;
        RowCells& into = row || words ? later : cells;
        const RowShape shape = SplitRow(line, style, into, row ? nullptr : open);
        const bool xFirst = !blanks && XFirst(shape, into) &&
                            !(t.separator == CellSeparator::kComma && CommasGroupThousandsOnly(trimmed));
        if (!row && shape.isRow) {
            if (words) std::swap(cells, later);
            row = true;
            d.style = style;
            d.shape = shape;
        } else if (!row && !words && shape.rowWithWords && !(blanks && d.xFirstInEarlierStyle)) {
            words = true;
            d.style = style;
            d.shape = shape;
        }
        d.xFirstInEarlierStyle = d.xFirstInEarlierStyle || xFirst;
    }
    if (!row && open) open->clear();
    if (row)
        d.kind = LineKind::kRow;
    else if (words)
        d.kind = LineKind::kRowWithWords;
    else {
        d.kind = d.startsAsNumber ? LineKind::kNumbers : LineKind::kText;
        d.shape = {};
        cells.clear();
    }
    return d;
}

TableLine ClassifyTableLine(const LineDecision& d, const RowCells& cells) {
    if (d.kind == LineKind::kBlank) return TableLine::kBlank;
    // A row whose first cell is empty or above 0 (not the end line at 0).
    if (d.kind == LineKind::kRow && !(cells[0] <= 0)) return TableLine::kRow;
    return d.startsAsNumber ? TableLine::kEndLine : TableLine::kText;
}

bool WithoutUtf8Mark(std::string_view& line) {
    if (!line.starts_with("\xEF\xBB\xBF")) return false;
    line.remove_prefix(3);
    return true;
}

bool IsRowsMark(std::string_view line) {
    line = WithoutLeadingSpace(line);
    if (StartsWithNoCase(line, ">>>>>BEGIN")) return true;
    size_t end = 0;
    while (end < line.size() && static_cast<unsigned char>(line[end]) > 0x20 && line[end] != ',' &&
           line[end] != ';')
        ++end;
    const std::string_view field = line.substr(0, end);
    return (field.size() == 5 && StartsWithNoCase(field, "#DATA")) ||
           (field.size() == 6 && StartsWithNoCase(field, "XYDATA"));
}

void ApplyHeaderKeyword(std::string_view line) {
    line = WithoutLeadingSpace(line);
    if (!(StartsWithNoCase(line, "XLABEL") || StartsWithNoCase(line, "FILETYPE"))) return;
    // The keywords are plain ASCII: a byte of another character never makes one.
    QString name, value;
    ParseNameValueLine(QString::fromLatin1(line.data(), static_cast<qsizetype>(line.size())), name, value,
                       FieldStyle::kSemicolons);
    if (name == QLatin1String("XLABEL") && value == QLatin1String("WAVENUMBER")) FileXUnit = 1;
    if (name == QLatin1String("FILETYPE") && value == QLatin1String("%TRANSMITTANCE")) FileSpectrumKind = 4;
}

}  // namespace lq
