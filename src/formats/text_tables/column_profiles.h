#pragma once
// One step profile per column of a table: where its numbers stand and, made once on the first
// question about the column, how they step (the run of its first numbers along a grid or not, its
// typical step, its range, strictly one way or not, whether it counts the rows). Every rule that
// asks how a column steps (x columns of pairs, a column that counts the rows, point numbers) reads
// the profile; none measures the column again.

#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "formats/text_tables/ascii_table.h"

namespace lq {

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
    bool strictlyOneWay = false;  // the leading run, three numbers at least, each step of one sign
    bool rowNumbers = false;      // a number in every row, from 0 or 1, one more each row

    // The middle of the sizes of the leading run's steps, repeats passed over (0 for none), made
    // on the first ask (it sorts the steps).
    double TypicalStep() const;

private:
    mutable double typicalStep_ = -1;
};

// The profiles of a table's columns.
class ColumnProfiles {
public:
    explicit ColumnProfiles(const AsciiTable& table);

    // Where each column holds its numbers (counted in one pass over the rows): how many, the first
    // and the last row that holds one; and the numbers of all columns.
    std::vector<int64_t> count, firstRow, lastRow;
    int64_t total = 0;

    // The step profile of column c, made on the first ask.
    const ColumnProfile& Of(int c) const;

private:
    const AsciiTable& t_;
    // Those made so far: a table of a million columns asks of few.
    mutable std::unordered_map<int, ColumnProfile> profiles_;
};

}  // namespace lq
