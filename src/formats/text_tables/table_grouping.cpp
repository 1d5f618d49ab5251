#include "formats/text_tables/table_grouping.h"

#include <cmath>
#include <map>
#include <unordered_set>

namespace lq {
namespace {

// What a mark is, as far as the columns tell.
enum class MarkIs : uint8_t { kUntold, kDecimalSign, kGrouping, kBothWays };

MarkIs Together(MarkIs a, MarkIs b) {
    if (a == MarkIs::kUntold) return b;
    if (b == MarkIs::kUntold || a == b) return a;
    return MarkIs::kBothWays;
}

// What column `column`'s numbers without a mark tell of the mark of its noted rows.
MarkIs ColumnTells(const AsciiTable& t, uint32_t column, const std::unordered_set<uint32_t>& noted) {
    bool plain = false;
    for (int64_t r = 0; r < t.rows; ++r) {
        const float v = t.Cell(r, static_cast<int>(column));
        if (IsEmptyCell(v) || noted.count(static_cast<uint32_t>(r)) != 0) continue;
        if (std::abs(v) >= 1000) return MarkIs::kDecimalSign;
        plain = true;
    }
    return plain ? MarkIs::kGrouping : MarkIs::kUntold;
}

void Group(AsciiTable& t, const OpenMarkNote& n) {
    float& v = t.cells[static_cast<size_t>(t.RowStart(n.row)) + n.column];
    v = static_cast<float>(std::round(static_cast<double>(v) * 1000));
}

}  // namespace

void SettleOpenMarks(AsciiTable& t, const std::vector<OpenMarkNote>& notes) {
    if (notes.empty()) return;
    const char point = DecimalPointOf(t.style);
    if (point != 0) {
        for (const OpenMarkNote& n : notes)
            if (n.mark != point) Group(t, n);
        return;
    }
    // The noted rows of each column, and the marks noted in it.
    std::map<uint32_t, std::unordered_set<uint32_t>> rows;
    std::map<std::pair<char, uint32_t>, bool> marks;
    for (const OpenMarkNote& n : notes) {
        rows[n.column].insert(n.row);
        marks[{n.mark, n.column}] = true;
    }
    MarkIs comma = MarkIs::kUntold;
    MarkIs dot = MarkIs::kUntold;
    int firstComma = -1;
    int firstDot = -1;
    int bothWays = -1;
    char bothWaysMark = 0;
    for (const auto& [key, unused] : marks) {
        const auto [mark, column] = key;
        const bool isComma = mark == ',';
        int& first = isComma ? firstComma : firstDot;
        if (first < 0) first = static_cast<int>(column);
        MarkIs& is = isComma ? comma : dot;
        is = Together(is, ColumnTells(t, column, rows[column]));
        if (is == MarkIs::kBothWays && bothWays < 0) {
            bothWays = static_cast<int>(column);
            bothWaysMark = mark;
        }
    }
    auto untold = [&t](int column, char mark) {
        t.untoldColumn = column;
        t.untoldMark = mark;
    };
    if (bothWays >= 0) return untold(bothWays, bothWaysMark);
    // One mark is the decimal sign and the other groups: columns that tell both the same way
    // cannot be read; one mark told tells the other.
    if (comma != MarkIs::kUntold && comma == dot) return untold(firstComma, ',');
    if (comma == MarkIs::kUntold) {
        if (dot == MarkIs::kDecimalSign) {
            comma = MarkIs::kGrouping;
        } else if (dot == MarkIs::kGrouping) {
            comma = MarkIs::kDecimalSign;
        } else if (firstComma >= 0) {
            // "." is the decimal point where nothing says otherwise; a "," alone cannot tell.
            if (firstDot < 0) return untold(firstComma, ',');
            comma = MarkIs::kGrouping;
        }
    }
    if (dot == MarkIs::kUntold)
        dot = comma == MarkIs::kDecimalSign ? MarkIs::kGrouping : MarkIs::kDecimalSign;
    for (const OpenMarkNote& n : notes)
        if ((n.mark == ',' ? comma : dot) == MarkIs::kGrouping) Group(t, n);
}

}  // namespace lq
