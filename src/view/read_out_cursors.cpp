#include "view/read_out_cursors.h"

#include "core/state.h"
#include "platform/rounding.h"
#include "view/display_rows.h"

namespace lq {
namespace {

int Sign(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

}  // namespace

std::optional<float> ReadOutValue(const SpectrumRecord& r, float x, bool strictlyAboveFirst) {
    const int32_t n = DisplayPointCount(r);
    if (r.Loaded != 1 || n == 0) return std::nullopt;
    const SpectrumPoint* row = r.DisplayData.Row(DisplayTable::kPrimaryRow);
    if (strictlyAboveFirst ? !(x > row[0].X) : !(x >= row[0].X)) return std::nullopt;

    int32_t i = 1;
    while (i < n && !(x <= row[i].X)) ++i;
    if (i >= n) return std::nullopt;  // right of the last point (or a spectrum of one point)
    if (i == n - 1) return row[n - 1].Y;
    const double x0 = row[i - 1].X;
    const double x1 = row[i].X;
    if (x0 == x1) return 0.0f;
    float value = 0;
    ToSingle(((x1 - x) * row[i - 1].Y - (x0 - x) * row[i].Y) / (x1 - x0), value);
    return value;
}

std::optional<float> ArrowKeyTarget(float x, bool right) {
    const int s = Sign(static_cast<double>(XAxisRightNm) - XAxisLeftNm);
    // Tenths of a nm counted in 32 bits, so the keys work at any wavelength.
    int32_t tenths = 0;
    if (!ToInt32(static_cast<double>(x) * 10 + (right ? s : -s), tenths)) return std::nullopt;
    auto c = static_cast<float>(tenths * 0.1);
    if (c < 10) c = 10;

    const double spanNm = static_cast<double>(XAxisRightNm) - XAxisLeftNm;
    const double spanWn = static_cast<double>(XAxisRightWavenumber) - XAxisLeftWavenumber;
    bool inside = false;
    if (XAxisMode == 0) {
        inside = right ? (c - static_cast<double>(XAxisRightNm)) * spanNm <= 0
                       : (c - static_cast<double>(XAxisLeftNm)) * spanNm >= 0;
    } else {
        const double k = 1e7 / c;
        inside = right ? (k - XAxisRightWavenumber) * spanWn <= 0 : (k - XAxisLeftWavenumber) * spanWn >= 0;
    }
    if (!inside) return std::nullopt;
    return c;
}

}  // namespace lq
