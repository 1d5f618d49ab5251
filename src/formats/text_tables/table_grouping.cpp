#include "formats/text_tables/table_grouping.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace lq {
namespace {

// What a mark is, as far as the columns tell.
enum class MarkIs : uint8_t { kUntold, kDecimalSign, kGrouping, kBothWays };

MarkIs Together(MarkIs a, MarkIs b) {
    if (a == MarkIs::kUntold) return b;
    if (b == MarkIs::kUntold || a == b) return a;
    return MarkIs::kBothWays;
}

// What the numbers without a mark tell of the marks noted in each column, in one walk over the
// rows' own cells (a table of a few wide rows over many short ones costs its cells, not its
// columns times its rows): a number of four whole digits or more tells the decimal sign, numbers
// all below 1000 tell a grouping, a column without such a number tells nothing.
std::vector<MarkIs> ColumnsTell(const AsciiTable& t, const std::vector<OpenMarkNote>& notes) {
    std::vector<bool> noted(static_cast<size_t>(t.width), false);
    std::vector<uint64_t> notedCells;
    notedCells.reserve(notes.size());
    for (const OpenMarkNote& n : notes) {
        if (n.column >= noted.size()) noted.resize(n.column + size_t{1}, false);
        noted[n.column] = true;
        notedCells.push_back(uint64_t{n.row} << 32 | n.column);
    }
    std::sort(notedCells.begin(), notedCells.end());
    std::vector<MarkIs> tells(noted.size(), MarkIs::kUntold);
    size_t next = 0;  // the first noted cell not passed yet: the walk and the list run in one order
    for (int64_t r = 0; r < t.rows; ++r) {
        const float* row = t.Row(r);
        const int count = std::min(t.Count(r), static_cast<int>(noted.size()));
        for (int c = 0; c < count; ++c) {
            const auto k = static_cast<size_t>(c);
            const float v = row[c];
            if (!noted[k] || IsEmptyCell(v) || tells[k] == MarkIs::kDecimalSign) continue;
            const uint64_t at = static_cast<uint64_t>(r) << 32 | k;
            while (next < notedCells.size() && notedCells[next] < at) ++next;
            if (next < notedCells.size() && notedCells[next] == at) continue;
            tells[k] = std::abs(v) >= 1000 ? MarkIs::kDecimalSign : MarkIs::kGrouping;
        }
    }
    return tells;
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
    // The marks noted in each column, and what its other numbers tell of them.
    std::map<std::pair<char, uint32_t>, bool> marks;
    for (const OpenMarkNote& n : notes) marks[{n.mark, n.column}] = true;
    const std::vector<MarkIs> tells = ColumnsTell(t, notes);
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
        is = Together(is, tells[column]);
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
