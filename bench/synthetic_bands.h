#pragma once
// Synthetic absorption spectra for the page benchmarks: 200 .. 700 nm, one Gaussian band of width
// 40 nm on a 0.1 baseline with a little ripple, loaded, shown and with their display rows.

#include <cmath>
#include <cstdint>

#include "core/state.h"
#include "view/display_rows.h"

namespace lqbench {

// Puts `points` points with the band at `centre` nm into `slot`; colour and line look stay as the
// slot has them.
inline void PutBandSpectrum(int slot, int points, float centre) {
    lq::SpectrumRecord& r = lq::SpectrumSlots[slot];
    r.Points.resize(points);
    for (int i = 0; i < points; ++i) {
        const float x = 200.0f + 500.0f * static_cast<float>(i) / static_cast<float>(points - 1);
        const float band = (x - centre) / 40.0f;
        const float y = 0.1f + 0.6f * std::exp(-band * band) + 0.005f * std::sin(static_cast<float>(i) * 1.7f);
        r.Points[i] = {x, y, y};
    }
    r.PointCount = points;
    r.Loaded = r.Shown = 1;
    r.Magnification = r.RefFactor = 1;
    r.DataKind = lq::kKindAbsorption;
    r.RangeLow = 200;
    r.RangeHigh = 700;
    r.LineWidth = 3;
    lq::ComputeDisplayData(static_cast<int16_t>(slot));
}

}  // namespace lqbench
