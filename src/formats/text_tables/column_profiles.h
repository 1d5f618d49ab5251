#pragma once
// One step profile per column of a table: where its numbers stand and, made once on the first
// question about the column, how they step (the run of its first numbers along a grid or not, its
// typical step, its range, strictly one way or not, the spread of its steps, whether it counts the
// rows). Every rule that asks how a column steps (x columns of pairs, a column that counts the rows,
// point numbers, a matrix's first column) reads the profile; none measures the column again.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "formats/text_tables/ascii_table.h"

namespace lq {

// How a run of numbers steps: strictly one way (three numbers at least, each step of one sign and
// none 0), and the spread of its steps, the largest over the least (INFINITY where a step is 0 or
// there is none).
struct Steps {
    bool strictlyOneWay = false;
    double spread = INFINITY;
};
template <typename T>
Steps StepsOf(const std::vector<T>& v) {
    Steps s;
    double least = INFINITY, most = 0;
    int sign = 0;
    s.strictlyOneWay = v.size() >= 3;
    for (size_t i = 1; i < v.size(); ++i) {
        const double d = static_cast<double>(v[i]) - static_cast<double>(v[i - 1]);
        const int sg = d > 0 ? 1 : d < 0 ? -1 : 0;
        if (sg == 0 || (sign != 0 && sg != sign)) s.strictlyOneWay = false;
        sign = sg;
        least = std::min(least, std::abs(d));
        most = std::max(most, std::abs(d));
    }
    s.spread = least > 0 ? most / least : INFINITY;
    return s;
}

// How one column steps.
struct ColumnProfile {
    // The run of its first numbers: from its first number to the row before the first empty cell.
    std::vector<float> leading;
    float leadingLow = INFINITY, leadingHigh = -INFINITY;
    float low = INFINITY, high = -INFINITY;  // the lowest and highest number of the whole column
    // The leading run runs one way with steady steps (two steps at least, each within a factor of
    // three of the one before it; repeats, x printed coarser than its step, count for none).
    bool grid = false;
    // So does the leading run up to where it first turns back (the first scan of a later one).
    bool gridToTurn = false;
    Steps steps;                  // of the leading run
    bool rowNumbers = false;      // a number in every row, from 0 or 1, one more each row (three at least)

    // The middle of the sizes of the leading run's steps, repeats passed over (0 for none), made
    // on the first ask (it sorts the steps).
    double TypicalStep() const;

private:
    mutable double typicalStep_ = -1;
};

// The profiles of a table's columns.
class ColumnProfiles {
public:
    // The profiles of the rows from `fromRow` on (the rows of a run under its first row, for the
    // walk that asks whether that row belongs to them).
    explicit ColumnProfiles(const AsciiTable& table, int64_t fromRow = 0);

    // Where each column holds its numbers (counted in one pass over the rows): how many, the first
    // and the last row that holds one (-1 for none); and the numbers of all columns. 32 bits each
    // (a row holds two cells at least, and the model counts its cells in 32 bits), so that a
    // table of a million columns holds twelve bytes for each here.
    std::vector<int32_t> count, firstRow, lastRow;
    int64_t total = 0;

    // The step profile of column c, made on the first ask.
    const ColumnProfile& Of(int c) const;

private:
    const AsciiTable& t_;
    int64_t from_;
    // Those made so far: a table of a million columns asks of few.
    mutable std::unordered_map<int, ColumnProfile> profiles_;
};

}  // namespace lq
