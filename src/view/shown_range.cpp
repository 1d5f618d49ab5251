/*
 * Fits the plot's shown range to the points of chosen slots. ShownNm turns the current x range
 * into nm, and ForEachPoint walks each drawable point of the slots in the active y row.
 * ShowWholeSpectra takes the extremes of those points and writes the axis ends, keeping each
 * range's direction through SetEnds. ShowSpectraOutOfSight first checks whether any loaded point
 * is visible, and only when none is does it refit over every loaded and shown slot, returning a
 * note that gives the range shown before.
 */
#include "view/shown_range.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "base/text/number_text.h"
#include "core/primary_row.h"
#include "core/state.h"

namespace lq {
namespace {

// The shown x range in nm, lowest first.
std::pair<float, float> ShownNm() {
    const bool wavenumber = XAxisMode != 0;
    // A wavenumber becomes nm as 1e7 / cm-1, so 4000 cm-1 gives 2500 nm; the conversion reverses
    // the order, hence the min and max below.
    const float a = wavenumber ? 1e7f / XAxisLeftWavenumber : XAxisLeftNm;
    const float b = wavenumber ? 1e7f / XAxisRightWavenumber : XAxisRightNm;
    return {std::min(a, b), std::max(a, b)};
}

// Calls `point(x in nm, y as drawn)` for each point of the slots `which` that can be drawn.
template <class F>
void ForEachPoint(const std::vector<int16_t>& which, F point) {
    const bool wavenumber = XAxisMode != 0;
    const int row = YAxisMode == 0 ? DisplayTable::kPrimaryRow : DisplayTable::kSecondaryRow;
    for (const int16_t slot : which) {
        if (slot < 0 || slot >= kSlotCount) continue;
        const SpectrumRecord& r = SpectrumSlots[static_cast<size_t>(slot)];
        const DisplayRowView values = DisplayRow(r, row);
        // The x values always come from the primary row, even when the secondary row's values are
        // drawn.
        const SpectrumPoint* xs = DisplayRow(r, DisplayTable::kPrimaryRow).Xs;  // row 0's x
        const int32_t n = DisplayPointCount(r);
        for (int32_t i = 0; i < n; ++i) {
            const float x = xs[i].X;
            const float y = values.Shown(i, wavenumber) + r.DisplayOffset;
            // A point is skipped if its x is not positive (NaN included, so 1e7 / x stays defined)
            // or either value is not finite.
            if (!(x > 0) || !std::isfinite(x) || !std::isfinite(y)) continue;
            point(x, y);
        }
    }
}

// Sets the ends `left`, `right` to lo and hi, in the direction the range ran.
void SetEnds(float& left, float& right, float lo, float hi) {
    // With left 800 and right 400, lo 300 and hi 900 set left to 900 and right to 300.
    if (left > right) std::swap(lo, hi);
    left = lo;
    right = hi;
}

}  // namespace

void ShowWholeSpectra(const std::vector<int16_t>& which, bool keepX) {
    const bool wavenumber = XAxisMode != 0;
    // The x range kept, in nm.
    // Plain copies: a lambda may not take structured bindings with every compiler we build with.
    const std::pair<float, float> kept = ShownNm();
    const float keptLo = kept.first, keptHi = kept.second;
    float xLo = std::numeric_limits<float>::infinity(), xHi = -xLo, yLo = xLo, yHi = -xLo;
    ForEachPoint(which, [&](float x, float y) {
        // With keepX, only points inside the kept x range count toward the y extremes.
        if (keepX && !(x >= keptLo && x <= keptHi)) return;
        xLo = std::min(xLo, x), xHi = std::max(xHi, x);
        yLo = std::min(yLo, y), yHi = std::max(yHi, y);
    });
    // When no point was taken, xLo and xHi are still +inf and -inf, so nothing changes.
    if (!(xLo <= xHi)) return;
    if (!keepX) {
        if (wavenumber)
            SetEnds(XAxisLeftWavenumber, XAxisRightWavenumber, 1e7f / xHi, 1e7f / xLo);
        else
            SetEnds(XAxisLeftNm, XAxisRightNm, xLo, xHi);
    }
    // For y from 0 to 2 the margin is 0.1, giving -0.1 .. 2.1; when every y is 3 the margin is
    // 0.15, and it is at least 1e-5 so the range never has zero width.
    const float margin = yHi > yLo ? (yHi - yLo) / 20 : std::max(std::fabs(yLo) / 20, 1e-5f);
    float& yMin = YAxisMode == 0 ? YRangeMin : YRangeMinMode1;
    float& yMax = YAxisMode == 0 ? YRangeMax : YRangeMaxMode1;
    yMin = yLo - margin;
    yMax = yHi + margin;
}

QString ShowSpectraOutOfSight(const std::vector<int16_t>& loaded) {
    const std::pair<float, float> shownNm = ShownNm();
    const float xLo = shownNm.first, xHi = shownNm.second;
    const bool secondary = YAxisMode != 0;
    const float yA = secondary ? YRangeMinMode1 : YRangeMin;
    const float yB = secondary ? YRangeMaxMode1 : YRangeMax;
    // The stored y ends may run high to low, so they are ordered before the test.
    const float yLo = std::min(yA, yB), yHi = std::max(yA, yB);
    bool seen = false, xSeen = false;
    ForEachPoint(loaded, [&](float x, float y) {
        const bool inX = x >= xLo && x <= xHi;
        // xSeen counts points in the x range whatever their y, so the x range can be kept when
        // only the values were out of sight.
        xSeen = xSeen || inX;
        seen = seen || (inX && y >= yLo && y <= yHi);
    });
    if (seen) return {};
    const bool wavenumber = XAxisMode != 0;
    // The previous range is put into text before ShowWholeSpectra changes it.
    const QString before = wavenumber ? SingleText(XAxisLeftWavenumber) + QStringLiteral("〜") +
                                            SingleText(XAxisRightWavenumber) + QStringLiteral(" cm-1")
                                      : SingleText(XAxisLeftNm) + QStringLiteral("〜") +
                                            SingleText(XAxisRightNm) + QStringLiteral(" nm");
    std::vector<int16_t> shown;
    // The clamp keeps the slot index in bounds; a value of -1 leaves no slot to take.
    const int32_t last = std::clamp<int32_t>(MaxEditingSpectrum, -1, kSlotCount - 1);
    for (int16_t i = 0; i <= last; ++i)
        if (SpectrumSlots[static_cast<size_t>(i)].Loaded * SpectrumSlots[static_cast<size_t>(i)].Shown != 0)
            shown.push_back(i);
    // The refit covers every shown slot, not only the loaded ones.
    ShowWholeSpectra(shown, xSeen);
    // Short enough for the status line under a small window.
    return QStringLiteral("読み込んだスペクトルが範囲外のため表示範囲を変えました（元の範囲：%1、%2〜%3）")
        .arg(before, SingleText(yA), SingleText(yB));
}

}  // namespace lq
