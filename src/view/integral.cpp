#include "view/integral.h"

#include <utility>

#include "base/text/rounding.h"
#include "core/primary_row.h"
#include "core/state.h"
#include "view/display_rows.h"

namespace lq {
namespace {

bool ValidSlot(int16_t slot) {
    return slot >= 0 && slot < kSlotCount;
}

// First index i in 1 .. n-1 with x <= X_i, or n when there is none.
int32_t FirstAtOrAbove(const DisplayRowView& row, int32_t n, float x) {
    int32_t i = 1;
    while (i < n && !(x <= row[i].X)) ++i;
    return i;
}

}  // namespace

void Integral(float& X_1, float& X_2, float& A, int16_t Index) {
    if (!ValidSlot(Index)) {
        A = 0;
        return;
    }
    const SpectrumRecord& r = SpectrumSlots[Index];
    const int32_t n = DisplayPointCount(r);
    if (r.Loaded != 1 || n == 0) {
        A = 0;
        return;
    }
    const DisplayRowView row = DisplayRow(r, DisplayTable::kPrimaryRow);

    X_1 = Cursor1X;
    X_2 = Cursor2X;
    if (X_1 > X_2) std::swap(X_1, X_2);

    // Both limits move outward to data points: the lower one to the last point below it, the
    // upper one to the first point at or above it.
    int32_t c = 0;
    if (X_1 > row[0].X) {
        const int32_t i = FirstAtOrAbove(row, n, X_1);
        c = i < n ? i - 1 : n - 1;
    }
    X_1 = row[c].X;
    int32_t m = 0;
    if (X_2 > row[0].X) {
        const int32_t i = FirstAtOrAbove(row, n, X_2);
        m = i < n ? i : n - 1;
    }
    X_2 = row[m].X;

    double area = 0;
    if (r.DataKind == kKindFluorescence) {
        for (int32_t k = c; k < m; ++k)
            area += (static_cast<double>(row[k].Y) + row[k + 1].Y) *
                    (static_cast<double>(row[k + 1].X) - row[k].X) / 2;
    } else {
        for (int32_t k = c; k < m; ++k) {
            const double x0 = row[k].X;
            const double x1 = row[k + 1].X;
            if (x0 > 0 && x1 > 0)
                area += (static_cast<double>(row[k].Y) + row[k + 1].Y) * (1 / x0 - 1 / x1) * 1e7 / 2;
        }
    }
    A = 0;
    ToSingle(area, A);
}

float Y_data(float X_Data, int16_t J) {
    if (!ValidSlot(J)) return 0;
    return PrimaryRowValueAt(SpectrumSlots[J], X_Data);
}

}  // namespace lq
