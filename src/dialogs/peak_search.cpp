/*
 * Finds peaks or dips in a display row between two indices, and says what each display mode
 * searches with. PeakSearchRange turns two cursor positions into an index range on the primary
 * row. SearchExtremes chooses the search by ExtremeKind, and WithRowValues chooses the stride of
 * the row's Y values. SearchPeaks or SearchDips then walk the range once, keeping a running
 * extreme and one open candidate, and hand each accepted index to Record. CurrentPeakMode and
 * CurrentExtremeSource read only YAxisMode and SpectrumKind.
 */
#include "dialogs/peak_search.h"

#include <algorithm>

#include "core/settings_state.h"
#include "core/state.h"

namespace lq {
namespace {

using PeakList = std::array<int32_t, kMaxPeaks + 1>;

// Puts k into the first n entries of the ascending list, unless it is there already.
void Record(PeakList& list, int32_t& n, int32_t k) {
    // Record keeps list[0 .. n) ascending. lower_bound finds where k belongs; a match returns
    // without growing n, and otherwise the tail moves one place right. The callers stop at
    // kMaxPeaks, so the shift stays inside the kMaxPeaks + 1 entries.
    int32_t* end = list.data() + n;
    int32_t* at = std::lower_bound(list.data(), end, k);
    if (at != end && *at == k) return;
    std::copy_backward(at, end, end + 1);
    *at = k;
    ++n;
}

// The values of a row, Stride floats apart from one point to the next (the row's own values, or
// the points themselves).
template <int Stride>
struct RowValues {
    const float* ys;
    float operator[](int32_t i) const { return ys[static_cast<size_t>(i) * Stride]; }
};

// Calls search with the row's Y values as RowValues of their stride.
template <typename F>
int32_t WithRowValues(const DisplayRowView& row, F search) {
    // Points hold three floats each, so Ys steps by 3 there and by 1 in a plain row; the search is
    // instantiated for both strides.
    return row.ArePoints() ? search(RowValues<3>{row.Ys}) : search(RowValues<1>{row.Ys});
}

template <int Stride>
int32_t SearchPeaks(RowValues<Stride> row, int32_t start, int32_t end, float threshold, float noise,
                    PeakList& list) {
    int32_t n = 0;
    float v = row[start];  // lowest value since the last recorded peak
    float p = v;           // the candidate's value (equal to v while no candidate is open)
    int32_t k = start;     // the candidate's index
    bool candidate = false;
    // Example with noise 2, threshold 3 and values 0, 5, 1 from start 0: at 5 the rise from v = 0
    // exceeds 2, so index 1 becomes the candidate. At 1 the fall of 4 exceeds 2 and 5 lies above
    // 3, so index 1 is recorded and v, p and k restart at index 2. One index is returned.
    for (int32_t i = start; i <= end; ++i) {
        // Stopping once kMaxPeaks are held keeps the lowest-indexed ones.
        if (n >= kMaxPeaks) break;
        const float y = row[i];
        if (y > p) {
            if (y - v > noise) {
                p = y;
                k = i;
                candidate = true;
            }
        } else if (y < p) {
            if (p - y > noise && p > threshold && candidate) {
                Record(list, n, k);
                v = y;
                candidate = false;
            }
            // With no candidate open, a value at or below the running minimum restarts the minimum
            // and the candidate position there.
            if (!candidate && v >= y) {
                v = p = y;
                k = i;
            }
        }
        if (!candidate && v > y) {
            v = p = y;
            k = i;
        }
    }
    return n;
}

template <int Stride>
int32_t SearchDips(RowValues<Stride> row, int32_t start, int32_t end, float threshold, float noise,
                   PeakList& list) {
    int32_t n = 0;
    float v = row[start];  // highest value since the last recorded dip
    float p = v;
    int32_t k = start;
    bool candidate = false;
    for (int32_t i = start; i <= end; ++i) {
        if (n >= kMaxPeaks) break;
        const float y = row[i];
        if (y < p) {
            if (v - y > noise) {
                p = y;
                k = i;
                candidate = true;
            }
        } else if (y > p) {
            // Mirror of SearchPeaks: a dip is recorded once the values rise more than noise above
            // it, provided it lies below threshold.
            if (y - p > noise && p < threshold && candidate) {
                Record(list, n, k);
                v = y;
                candidate = false;
            }
            if (!candidate && v <= y) {
                v = p = y;
                k = i;
            }
        }
        if (!candidate && v < y) {
            v = p = y;
            k = i;
        }
    }
    return n;
}

}  // namespace

// Returns pointers into the settings, so the peak list reads and writes the mode's own threshold
// and noise. Only the fluorescence case outside YAxisMode 1 uses the coarser box format.
PeakMode CurrentPeakMode() {
    const QString fine = QStringLiteral("###0.0###");
    if (YAxisMode == 1) {
        if (SpectrumKind == kModeAbsorption)
            return {&ThresholdLevelT, &NoiseLevelT, fine, QStringLiteral("%"),
                    QStringLiteral("ピーク強度(%)")};
        return {&ThresholdLevelLF, &NoiseLevelLF, fine, QStringLiteral("Log Int"),
                QStringLiteral("ピーク強度(Log Int)")};
    }
    if (SpectrumKind == kModeAbsorption)
        return {&ThresholdLevel, &NoiseLevel, fine, QStringLiteral("Abs"), QStringLiteral("ピーク強度(Abs)")};
    return {&ThresholdLevelF, &NoiseLevelF, QStringLiteral("####0.0#"), QStringLiteral("Int"),
            QStringLiteral("ピーク強度(Int)")};
}

ExtremeSource CurrentExtremeSource() {
    if (YAxisMode == 0) return {DisplayTable::kPrimaryRow, ExtremeKind::Peaks};
    if (SpectrumKind == kModeAbsorption) return {DisplayTable::kSecondaryRow, ExtremeKind::Dips};
    if (SpectrumKind == kModeFluorescence) return {DisplayTable::kSecondaryRow, ExtremeKind::Peaks};
    return {DisplayTable::kSecondaryRow, ExtremeKind::None};
}

bool PeakSearchRange(const DisplayRowView& primary, int32_t count, float cursorA, float cursorB,
                     int32_t& start, int32_t& end) {
    if (primary.Xs == nullptr || count < 1) return false;
    const float lo = std::min(cursorA, cursorB);
    const float hi = std::max(cursorA, cursorB);
    const int32_t last = count - 1;
    // If no point reaches lo, start stays at the last point.
    start = last;
    for (int32_t i = 0; i < count; ++i) {
        // Example: X values 400, 401, 402, 403 with cursors 402.5 and 400.5 give lo 400.5 and hi
        // 402.5, so start is 1 and end is 2.
        if (primary[i].X >= lo) {
            start = i;
            break;
        }
    }
    end = last;
    for (int32_t i = 0; i < count; ++i) {
        if (primary[i].X >= hi) {
            // If the first point already reaches hi, end becomes -1, and SearchExtremes then
            // returns 0 because end lies below start.
            end = i - 1;
            break;
        }
    }
    return true;
}

int32_t SearchExtremes(const DisplayRowView& row, int32_t start, int32_t end, float threshold, float noise,
                       ExtremeKind kind, std::array<int32_t, kMaxPeaks + 1>& list) {
    // A null row, a negative start, an empty range or ExtremeKind::None returns 0 and leaves list
    // untouched.
    if (row.Ys == nullptr || start < 0 || end < start) return 0;
    switch (kind) {
        case ExtremeKind::Peaks:
            return WithRowValues(
                row, [&](auto ys) { return SearchPeaks(ys, start, end, threshold, noise, list); });
        case ExtremeKind::Dips:
            return WithRowValues(row,
                                 [&](auto ys) { return SearchDips(ys, start, end, threshold, noise, list); });
        case ExtremeKind::None:
            break;
    }
    return 0;
}

}  // namespace lq
