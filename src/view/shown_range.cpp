#include "view/shown_range.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/state.h"

namespace lq {
namespace {

// Sets the ends `left`, `right` to lo and hi, in the direction the range ran.
void SetEnds(float& left, float& right, float lo, float hi) {
    if (left > right) std::swap(lo, hi);
    left = lo;
    right = hi;
}

}  // namespace

void ShowWholeSpectra(const std::vector<int16_t>& which, bool keepX) {
    const bool wavenumber = XAxisMode != 0;
    const int row = YAxisMode == 0 ? DisplayTable::kPrimaryRow : DisplayTable::kSecondaryRow;
    // The x range kept, in nm.
    const float keptA = wavenumber ? 1e7f / XAxisLeftWavenumber : XAxisLeftNm;
    const float keptB = wavenumber ? 1e7f / XAxisRightWavenumber : XAxisRightNm;
    const float keptLo = std::min(keptA, keptB), keptHi = std::max(keptA, keptB);
    float xLo = std::numeric_limits<float>::infinity(), xHi = -xLo, yLo = xLo, yHi = -xLo;
    for (const int16_t slot : which) {
        if (slot < 0 || slot >= kSlotCount) continue;
        const SpectrumRecord& r = SpectrumSlots[static_cast<size_t>(slot)];
        const DisplayTable& rows = r.DisplayData;
        for (int32_t i = 0; i < rows.Count; ++i) {
            const float x = rows.At(i, DisplayTable::kPrimaryRow).X;
            const SpectrumPoint& p = rows.At(i, row);
            const float y = (wavenumber ? p.Z : p.Y) + r.DisplayOffset;
            if (!(x > 0) || !std::isfinite(x) || !std::isfinite(y)) continue;
            if (keepX && !(x >= keptLo && x <= keptHi)) continue;
            xLo = std::min(xLo, x), xHi = std::max(xHi, x);
            yLo = std::min(yLo, y), yHi = std::max(yHi, y);
        }
    }
    if (!(xLo <= xHi)) return;
    if (!keepX) {
        if (wavenumber)
            SetEnds(XAxisLeftWavenumber, XAxisRightWavenumber, 1e7f / xHi, 1e7f / xLo);
        else
            SetEnds(XAxisLeftNm, XAxisRightNm, xLo, xHi);
    }
    const float margin = yHi > yLo ? (yHi - yLo) / 20 : std::max(std::fabs(yLo) / 20, 1e-5f);
    float& yMin = YAxisMode == 0 ? YRangeMin : YRangeMinMode1;
    float& yMax = YAxisMode == 0 ? YRangeMax : YRangeMaxMode1;
    yMin = yLo - margin;
    yMax = yHi + margin;
}

}  // namespace lq
