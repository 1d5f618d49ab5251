#pragma once
// The texts of a table's file and the lines above its rows that may name its columns. Each titles
// line is parsed once, when the table is found: its cells as written (in the table's style), their
// texts decoded in the file's encoding, and which of them are numbers. Every rule that names or
// roles columns (x columns, row counters, units, names of spectra, a matrix's corner) reads these
// and none splits or decodes the line again.

#include <QString>
#include <cstdint>
#include <string_view>
#include <vector>

#include "formats/text_tables/table_rows.h"

namespace lq {

// How the texts of a file are written.
enum class TextEncoding : uint8_t {
    kCodePage932,  // no mark: code page 932, or where a text's bytes say so, UTF-8 or code page 1252
    kUtf8,         // a byte-order mark said so (UTF-16 files are read as UTF-8 made from them)
};

// The texts of a file's bytes in its encoding: without a mark, each text in the encoding its
// bytes are written in, as a unit label's (axis_units.h), so that "10 µM" or "cm²" of code page
// 1252 and "µm" of UTF-8 keep their characters.
QString DecodeText(std::string_view bytes, TextEncoding encoding);

// One line above the rows, parsed.
struct TitlesLine {
    std::string_view line;                // the line's bytes
    std::vector<std::string_view> cells;  // its cells as written (CellTexts)
    std::vector<QString> texts;           // their texts, decoded
    std::vector<bool> numbers;            // cell k is a number with the table's decimal sign

    // The text of cell k, or an empty one beyond the line's cells.
    QString Text(size_t k) const { return k < texts.size() ? texts[k] : QString(); }
    size_t size() const { return texts.size(); }
};

// The lines parsed in the table's style and encoding, in the order given (the nearest first).
std::vector<TitlesLine> ParseTitlesLines(const std::vector<std::string_view>& lines, const RowStyle& style,
                                         TextEncoding encoding);

}  // namespace lq
