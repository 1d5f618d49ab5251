#include "formats/text_tables/table_rows.h"

#include <algorithm>
#include <cstring>

#include "base/text/number_scan.h"
#include "base/text/rounding.h"

namespace lq {
namespace {

// Blanks and control bytes: white space around a cell.
inline bool IsSpaceByte(char c) { return static_cast<unsigned char>(c) <= 0x20; }

// Separators of kBlanks.
inline bool PartsWords(char c) { return IsSpaceByte(c) || c == ',' || c == ';'; }

// The whole text as a number with `point` as its decimal sign, as a single; false when it is no
// number or too large for a single.
bool CellValue(std::string_view text, char point, float& out) {
    double v = 0;
    size_t n = ScanPlainDecimal(text, v, SignOf(point));
    if (n != text.size()) n = ScanAsciiNumber(text, v, SignOf(point));
    return n != 0 && n == text.size() && ToSingle(v, out);
}

std::string_view Trimmed(const char* from, const char* to) {
    while (from < to && IsSpaceByte(*from)) ++from;
    while (to > from && IsSpaceByte(to[-1])) --to;
    return {from, static_cast<size_t>(to - from)};
}

// A cell whose decimal sign is still open: the sign it shows decides (a "," only where "," does not
// part the cells); a cell that shows none is read with ".". False when it is no number.
bool OpenSignCell(std::string_view text, char sep, char& point, float& out) {
    const bool comma = sep != ',' && text.find(',') != std::string_view::npos;
    const bool dot = text.find('.') != std::string_view::npos;
    const char sign = comma ? ',' : '.';
    if ((comma && dot) || !CellValue(text, sign, out)) return false;
    if (comma || dot) point = sign;
    return true;
}

// Cells closed by `sep`, empty ones kept.
RowShape SplitDelimited(std::string_view line, char sep, char& point, RowCells& cells) {
    RowShape shape;
    const size_t base = cells.size();
    // White space and other separators at the end make no cell; the line's own separators do.
    while (!line.empty() && line.back() != sep && PartsWords(line.back())) line.remove_suffix(1);
    const char* p = line.data();
    const char* const end = p + line.size();
    if (p == end) return shape;
    for (;;) {
        while (p < end && *p != sep && IsSpaceByte(*p)) shape.earlierSeparator |= *p++ == '\t';
        if (p == end || *p == sep) {
            cells.push_back(kEmptyCell);
            if (p == end) break;
            ++p;
            continue;
        }
        float value = 0;
        bool read = false;
        if (point != 0) {
            // Most cells are a plain number up to the separator or the line's end.
            double v = 0;
            const size_t n = ScanPlainDecimal(std::string_view(p, static_cast<size_t>(end - p)), v, SignOf(point));
            const char* q = p + n;
            while (q < end && *q != sep && IsSpaceByte(*q)) shape.earlierSeparator |= *q++ == '\t';
            if (n > 0 && (q == end || *q == sep) && ToSingle(v, value)) {
                read = true;
                p = q;
            }
        }
        if (!read) {
            const void* at = std::memchr(p, sep, static_cast<size_t>(end - p));
            const char* cellEnd = at ? static_cast<const char*>(at) : end;
            const std::string_view text = Trimmed(p, cellEnd);
            shape.earlierSeparator |= std::memchr(p, '\t', static_cast<size_t>(cellEnd - p)) != nullptr;
            if (!(point != 0 ? CellValue(text, point, value) : OpenSignCell(text, sep, point, value))) return shape;
            p = cellEnd;
        }
        cells.push_back(value);
        ++shape.numbers;
        if (p == end) break;
        ++p;  // the separator
    }
    shape.count = static_cast<int>(cells.size() - base);
    shape.isRow = shape.numbers >= 2;
    return shape;
}

// Words apart by runs of separators; every word a number.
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
        const size_t n = ScanPlainDecimal(std::string_view(p, static_cast<size_t>(end - p)), v);
        const char* q = p + n;
        if (n > 0 && (q == end || PartsWords(*q)) && ToSingle(v, value)) {
            p = q;
        } else {
            q = p;
            while (q < end && !PartsWords(*q)) ++q;
            if (!CellValue(std::string_view(p, static_cast<size_t>(q - p)), '.', value)) return shape;
            p = q;
        }
        cells.push_back(value);
    }
    shape.numbers = shape.count = static_cast<int>(cells.size() - base);
    shape.isRow = shape.numbers >= 2;
    return shape;
}

}  // namespace

std::string_view WithoutTrailingSeparators(std::string_view line) {
    while (!line.empty() && PartsWords(line.back())) line.remove_suffix(1);
    return line;
}

RowShape AppendRow(std::string_view line, RowStyle& style, RowCells& cells) {
    const char* p = line.data();
    const char* const end = p + line.size();
    const size_t at = cells.size();
    // A plain row of at most 32 cells the quick way, unless a line end stands inside the text.
    float row[32];
    RowShape plain;
    const char* lineEnd = nullptr;
    if (ReadPlainRow(p, end, style, row, 32, plain, lineEnd) && lineEnd == end) {
        cells.resize(at + static_cast<size_t>(plain.count));
        std::copy(row, row + plain.count, cells.begin() + static_cast<std::ptrdiff_t>(at));
        return plain;
    }
    if (style.separator == CellSeparator::kBlanks) return SplitWords(WithoutTrailingSeparators(line), cells);
    char point = DecimalPointOf(style);
    const RowShape shape = SplitDelimited(line, SeparatorByte(style.separator), point, cells);
    if (shape.isRow) style.point = point;
    return shape;
}

bool FindRowStyle(std::string_view line, RowStyle& style, RowCells& cells) {
    const std::string_view trimmed = WithoutTrailingSeparators(line);
    auto holds = [&](char c) { return trimmed.find(c) != std::string_view::npos; };
    const struct {
        CellSeparator separator;
        char point;
        bool tried;
    } tries[] = {
        {CellSeparator::kTab, 0, holds('\t')},
        {CellSeparator::kSemicolon, 0, holds(';')},
        {CellSeparator::kComma, '.', holds(',')},
        {CellSeparator::kBlanks, '.', true},
    };
    for (const auto& t : tries) {
        if (!t.tried) continue;
        RowStyle s{t.separator, t.point};
        if (SplitRow(line, s, cells).isRow) {
            style = s;
            return true;
        }
    }
    cells.clear();
    return false;
}

std::vector<std::string_view> CellTexts(std::string_view line, const RowStyle& style) {
    std::vector<std::string_view> texts;
    line = WithoutTrailingSeparators(line);
    const char* p = line.data();
    const char* const end = p + line.size();
    if (style.separator == CellSeparator::kBlanks) {
        for (;;) {
            while (p < end && PartsWords(*p)) ++p;
            if (p == end) break;
            const char* q = p;
            while (q < end && !PartsWords(*q)) ++q;
            texts.emplace_back(p, static_cast<size_t>(q - p));
            p = q;
        }
        return texts;
    }
    const char sep = SeparatorByte(style.separator);
    while (p < end) {
        const void* at = std::memchr(p, sep, static_cast<size_t>(end - p));
        const char* cellEnd = at ? static_cast<const char*>(at) : end;
        texts.push_back(Trimmed(p, cellEnd));
        p = cellEnd < end ? cellEnd + 1 : end;
    }
    return texts;
}

}  // namespace lq
