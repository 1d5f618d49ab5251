#pragma once
// Synthetic ASCII tables for the benchmarks of the table reader.

#include <QByteArray>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace lqbench {

// Two columns of `rows` rows as instrument software writes them, x from 200 nm in steps of 0.0005
// and y a slow sine about 0.5, six decimals each: "200.000500, 0.500000", or with `between` (not
// 0) the one character between the cells, and decimal commas where `decimalComma`.
inline QByteArray TwoColumnText(int64_t rows, char between = 0, bool decimalComma = false) {
    QByteArray text;
    text.reserve(rows * 22);
    char line[64];
    for (int64_t i = 0; i < rows; ++i) {
        const double x = 200.0 + 0.0005 * static_cast<double>(i);
        const double y = 0.5 + 0.4 * std::sin(static_cast<double>(i) * 1e-4);
        int n = std::snprintf(line, sizeof line, "%.6f, %.6f\r\n", x, y);
        if (between != 0) {
            n = std::snprintf(line, sizeof line, "%.6f%c%.6f\r\n", x, between, y);
            if (decimalComma)
                for (int k = 0; k < n; ++k)
                    if (line[k] == '.') line[k] = ',';
        }
        text.append(line, n);
    }
    return text;
}

// Tables of about `bytes` bytes in shapes that ask a reader for much more than their rows: very many
// columns (400 rows of 10,000 short values each), one number on each line (no row at all), very
// long lines (four rows of a million values), and many short spectra (x runs 1, 2, 3 and turns back,
// three y columns: a scan of three points every three rows).
enum class HostileShape { kManyColumns, kOneNumberLines, kLongLines, kShortSpectra };

inline QByteArray HostileTableText(HostileShape shape, int64_t bytes) {
    QByteArray text;
    text.reserve(bytes + 4096);
    switch (shape) {
        case HostileShape::kManyColumns:
        case HostileShape::kLongLines: {
            const int64_t columns = shape == HostileShape::kManyColumns ? 10000 : 1000000;
            for (int64_t r = 0; text.size() < bytes; ++r) {
                text += QByteArray::number(400 + r);
                for (int64_t c = 0; c < columns; ++c)
                    text += (c + r) % 3 == 0 ? ",0.5" : (c + r) % 3 == 1 ? ",1" : ",25";
                text += "\r\n";
            }
            break;
        }
        case HostileShape::kOneNumberLines:
            for (int64_t r = 0; text.size() < bytes; ++r) text += QByteArray::number(100000 + r) + "\r\n";
            break;
        case HostileShape::kShortSpectra:
            for (int64_t r = 0; text.size() < bytes; ++r)
                text += QByteArray::number(1 + r % 3) + " 0.5 1 2\r\n";
            break;
    }
    return text;
}

}  // namespace lqbench
