#pragma once
// Spectra put straight into the slots, with their display rows computed, for the view tests.

#include <algorithm>
#include <vector>

#include "core/state.h"
#include "view/display_rows.h"

namespace lqtest {

// Loads slot `slot` with the points (x, y) (z = y) and computes its display rows.
inline void PutSpectrum(int16_t slot, const std::vector<float>& xs, const std::vector<float>& ys,
                        int16_t kind = lq::kKindAbsorption, float magnification = 1) {
    lq::SpectrumRecord& r = lq::SpectrumSlots[slot];
    r.Points.clear();
    for (size_t i = 0; i < xs.size(); ++i) r.Points.push_back({xs[i], ys[i], ys[i]});
    r.PointCount = static_cast<int32_t>(xs.size());
    r.DataKind = kind;
    r.Loaded = 1;
    r.Shown = 1;
    r.Magnification = magnification;
    r.RefFactor = 1;
    r.BaseOffset = 0;
    r.RawOffset = 0;
    if (!xs.empty()) {
        r.RangeLow = std::min(xs.front(), xs.back());
        r.RangeHigh = std::max(xs.front(), xs.back());
    }
    lq::ComputeDisplayData(slot);
}

// Slot `slot` with n points at x = x0, x0 + step, ... and y = f(i).
template <typename F>
void PutRamp(int16_t slot, int n, float x0, float step, F f, float magnification = 1) {
    std::vector<float> xs, ys;
    for (int i = 0; i < n; ++i) {
        xs.push_back(x0 + step * i);
        ys.push_back(static_cast<float>(f(i)));
    }
    PutSpectrum(slot, xs, ys, lq::kKindAbsorption, magnification);
}

}  // namespace lqtest
