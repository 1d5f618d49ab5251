#include "formats/text_tables/line_decisions.h"

#include <QString>

#include "formats/reading/state.h"
#include "formats/reading/text_lines.h"

namespace lq {
namespace {

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = s[i];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c != prefix[i]) return false;
    }
    return true;
}

std::string_view WithoutLeadingSpace(std::string_view line) {
    while (!line.empty() && static_cast<unsigned char>(line.front()) <= 0x20) line.remove_prefix(1);
    return line;
}

}  // namespace

LineDecision DecideLine(std::string_view line, RowCells& cells, OpenMarkCells* open) {
    LineDecision d;
    if (WithoutTrailingSeparators(line).empty()) return d;
    if (IsRowsMark(line)) {
        d.kind = LineKind::kMark;
        return d;
    }
    if (FindRowStyle(line, d.style, cells, open, &d.shape)) {
        d.kind = LineKind::kRow;
        return d;
    }
    if (FindRowWithWords(line, d.style, cells, d.shape)) {
        d.kind = LineKind::kRowWithWords;
        return d;
    }
    d.kind = FirstSignificantByte(line) <= '9' ? LineKind::kNumbers : LineKind::kText;
    return d;
}

TableLine ClassifyTableLine(const LineDecision& d, std::string_view line, const RowCells& cells) {
    if (d.kind == LineKind::kBlank) return TableLine::kBlank;
    // A row whose first cell is empty or above 0 (not the end line at 0).
    if (d.kind == LineKind::kRow && !(cells[0] <= 0)) return TableLine::kRow;
    return FirstSignificantByte(line) <= '9' ? TableLine::kEndLine : TableLine::kText;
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
