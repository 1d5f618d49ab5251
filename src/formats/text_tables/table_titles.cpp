/*
 * Parses each line above a table's rows once, into its cells in the table's style, their texts
 * decoded in the file's encoding, and flags for which cells are numbers.
 */
#include "formats/text_tables/table_titles.h"

#include "base/text/number_scan.h"
#include "formats/reading/axis_units.h"

namespace lq {

QString DecodeText(std::string_view bytes, TextEncoding encoding) {
    const auto size = static_cast<qsizetype>(bytes.size());
    // Without a mark, the text's own bytes tell its encoding, as they tell a unit label's.
    return encoding == TextEncoding::kUtf8 ? QString::fromUtf8(bytes.data(), size) : AxisLabelText(bytes);
}

std::vector<TitlesLine> ParseTitlesLines(const std::vector<std::string_view>& lines, const RowStyle& style,
                                         TextEncoding encoding) {
    // A comma decimal point selects the comma sign; any other style falls back to the period.
    const DecimalSign sign = SignOf(DecimalPointOf(style) == ',' ? ',' : '.');
    std::vector<TitlesLine> parsed;
    for (const std::string_view line : lines) {
        TitlesLine& t = parsed.emplace_back();
        t.line = line;
        t.cells = CellTexts(line, style);
        t.texts.reserve(t.cells.size());
        t.numbers.reserve(t.cells.size());
        for (const std::string_view cell : t.cells) {
            t.texts.push_back(DecodeText(cell, encoding));
            double v = 0;
            // A cell is a number only when the scan takes all of its bytes, so a scan that stops
            // early leaves it text, and an empty cell is never a number.
            t.numbers.push_back(!cell.empty() && ScanAsciiNumber(cell, v, sign) == cell.size());
        }
    }
    return parsed;
}

}  // namespace lq
