#include "core/primary_row.h"

#include "base/text/rounding.h"

namespace lq {

float PrimaryRowValueAt(const SpectrumRecord& r, float x) {
    const int32_t n = DisplayPointCount(r);
    if (n == 0) return 0;
    const DisplayRowView row = DisplayRow(r, DisplayTable::kPrimaryRow);
    if (x < row[0].X || x > row[n - 1].X) return 0;
    if (n == 1) return row[0].Y;  // x is the only point's x

    // The first i in 1 .. n-2 with x <= X_i, else n-1 (also for an x that is not a number).
    int32_t lo = 1;
    int32_t hi = n - 1;
    while (lo < hi) {
        const int32_t mid = lo + (hi - lo) / 2;
        if (row[mid].X >= x)
            hi = mid;
        else
            lo = mid + 1;
    }
    const int32_t i = lo;
    const double x0 = row[i - 1].X;
    const double x1 = row[i].X;
    if (x1 == x0) return 0;
    float value = 0;
    ToSingle(((x1 - x) * row[i - 1].Y + (x - x0) * row[i].Y) / (x1 - x0), value);
    return value;
}

}  // namespace lq
