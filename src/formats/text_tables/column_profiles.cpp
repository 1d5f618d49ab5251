#include "formats/text_tables/column_profiles.h"

#include <algorithm>
#include <cmath>

namespace lq {
namespace {

// Runs one way with steady steps: two steps at least, every step of one sign, and each step
// within a factor of three of the step before it (the abscissae of an instrument, also when
// written rounded or over a grid that is even in another unit). x printed coarser than its step
// repeats: a step of 0 counts for none.
bool StepsAlongAGrid(const std::vector<float>& v, size_t upTo) {
    double before = 0;
    int steps = 0;
    for (size_t i = 1; i < upTo; ++i) {
        const double step = static_cast<double>(v[i]) - static_cast<double>(v[i - 1]);
        if (step == 0) continue;
        if (before != 0 && (step / before > 3 || step / before < 1.0 / 3)) return false;
        before = step;
        ++steps;
    }
    return steps >= 2;
}

// The middle of the sizes of the steps between the numbers, repeats passed over (0 for none).
double MiddleStep(const std::vector<float>& v) {
    std::vector<double> steps;
    for (size_t i = 1; i < v.size(); ++i)
        if (v[i] != v[i - 1])
            steps.push_back(std::abs(static_cast<double>(v[i]) - static_cast<double>(v[i - 1])));
    if (steps.empty()) return 0;
    std::nth_element(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(steps.size() / 2),
                     steps.end());
    return steps[steps.size() / 2];
}

}  // namespace

double ColumnProfile::TypicalStep() const {
    if (typicalStep_ < 0) typicalStep_ = MiddleStep(leading);
    return typicalStep_;
}

ColumnProfiles::ColumnProfiles(const AsciiTable& table, int64_t fromRow) : t_(table), from_(fromRow) {
    const auto width = static_cast<size_t>(table.width);
    count.assign(width, 0);
    firstRow.assign(width, -1);
    lastRow.assign(width, -1);
    // Where every row holds `width` cells (most tables), a first pass over the cells as one array
    // finds whether each is a number (the walk that read them knows where none is empty): then every
    // column holds one in every row.
    const int64_t rows = table.rows - fromRow;
    if (table.rowEnds.empty() && rows > 0 && width > 0) {
        const float* cells = table.Row(fromRow);
        const size_t all = static_cast<size_t>(rows) * width;
        size_t empty = 0;
        if (table.emptyCells)
            for (size_t i = 0; i < all; ++i) empty += std::isnan(cells[i]) ? 1 : 0;
        if (empty == 0) {
            count.assign(width, static_cast<int32_t>(rows));
            firstRow.assign(width, static_cast<int32_t>(fromRow));
            lastRow.assign(width, static_cast<int32_t>(table.rows - 1));
            total = rows * table.width;
            return;
        }
    }
    for (int64_t r = fromRow; r < table.rows; ++r) {
        const float* row = table.Row(r);
        const int cells = table.Count(r);
        for (int c = 0; c < cells; ++c) {
            if (IsEmptyCell(row[c])) continue;
            const auto k = static_cast<size_t>(c);
            if (count[k]++ == 0) firstRow[k] = static_cast<int32_t>(r);
            lastRow[k] = static_cast<int32_t>(r);
            ++total;
        }
    }
}

const ColumnProfile& ColumnProfiles::Of(int c) const {
    const auto k = static_cast<size_t>(c);
    const auto [made, fresh] = profiles_.try_emplace(c);
    ColumnProfile& p = made->second;
    if (!fresh) return p;
    for (int64_t r = firstRow[k]; r >= 0 && r <= lastRow[k]; ++r) {
        const float v = t_.Cell(r, c);
        if (IsEmptyCell(v)) continue;
        p.low = std::min(p.low, v);
        p.high = std::max(p.high, v);
    }
    // Room for the run at its longest (the rows from the first number to the last), so that it
    // grows in one piece; room past its end is never written.
    if (firstRow[k] >= 0) p.leading.reserve(static_cast<size_t>(lastRow[k] - firstRow[k]) + 1);
    for (int64_t r = firstRow[k]; r >= 0 && r <= lastRow[k]; ++r) {
        const float v = t_.Cell(r, c);
        if (IsEmptyCell(v)) break;
        p.leading.push_back(v);
    }
    const std::vector<float>& v = p.leading;
    for (const float a : v) {
        p.leadingLow = std::min(p.leadingLow, a);
        p.leadingHigh = std::max(p.leadingHigh, a);
    }
    p.grid = StepsAlongAGrid(v, v.size());
    // Up to where the run first turns back (or stops rising where it rose).
    size_t turn = v.size();
    for (size_t i = 2; i < v.size(); ++i) {
        if ((v[i] - v[i - 1] > 0) != (v[1] - v[0] > 0)) {
            turn = i;
            break;
        }
    }
    p.gridToTurn = StepsAlongAGrid(v, turn);
    p.steps = StepsOf(v);
    const int64_t rows = t_.rows - from_;
    const float start = rows >= 3 && count[k] == rows ? t_.Cell(from_, c) : -1;
    p.rowNumbers = start == 0 || start == 1;
    for (int64_t r = 0; r < rows && p.rowNumbers; ++r)
        p.rowNumbers =
            static_cast<double>(t_.Cell(from_ + r, c)) == static_cast<double>(start) + static_cast<double>(r);
    return p;
}

}  // namespace lq
