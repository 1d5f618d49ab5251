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

}  // namespace lqbench
