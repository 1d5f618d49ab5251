#pragma once
// The tick walk that the screen axes and the page axes share: one stretch of an axis (the whole
// axis, or one side of a broken wavenumber axis) walked from tick to tick, the test that keeps its
// grid lines inside the stretch, and the text of a tick number.

#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "base/text/rounding.h"
#include "core/font_record.h"

namespace lq {

// However wild the range, an axis carries only a handful of ticks; the bound only keeps a
// meaningless range from walking on and on.
inline constexpr int kMaxAxisTicks = 1000;

struct TickStretch {
    float u0 = 0;           // value at the start pixel
    float u1 = 0;           // value at the end pixel
    float startPixel = 0;   // pixel of u0
    float pixelLength = 0;  // signed: negative on a vertical axis whose y grows downwards
    double first = 0, range = 0, step = 0;
    int kFrom = -1;        // the walk starts one step before the first tick (grid only there)
    double largerEnd = 0;  // the larger absolute end, which picks the number style
    int32_t edgeLow = 0;   // grid lines stay between these pixels
    int32_t edgeHigh = 0;
    bool edgesIncluded = false;
    bool startMarked = false;  // the stretch before this one marks u0: this one leaves its mark there out

    float Factor() const { return static_cast<float>(pixelLength / range); }
};

// A stretch from u0 at startPixel to u1, pixelLength pixels on, with its ticks from the major or
// the coarse ladder. Grid lines stay strictly between the two edge pixels given.
TickStretch MakeTickStretch(float u0, float u1, float startPixel, float pixelLength, bool coarse,
                            int32_t edgeLow, int32_t edgeHigh);

// What the walk hands each visited tick: its index, its value and its pixel. `placed` is false
// when the pixel lies beyond the 32-bit range (p is then 0). `marked` tells whether the tick and
// its number are drawn: from k = 0 on, except at a start the stretch before marks.
struct AxisTick {
    int k;
    float v;
    int32_t p;
    bool placed;
    bool marked;
};

// True when the tick value v of `s` stands at u, within the thousandth of a step the walk allows.
inline bool TickAt(const TickStretch& s, float v, float u) {
    return std::fabs(static_cast<double>(v) - u) <= 0.001 * std::fabs(s.step);
}

// Visits k = kFrom, kFrom + 1, ... up to the first value beyond u1 (a thousandth of a step
// tolerated); a value under a hundredth of the step is exactly 0. A step of 0 visits nothing.
template <typename Visit>
void WalkTicks(const TickStretch& s, Visit visit) {
    const float factor = s.Factor();
    if (s.step == 0 || !std::isfinite(s.step) || !std::isfinite(s.first) || !std::isfinite(factor)) return;
    const int direction = (s.range > 0) - (s.range < 0);
    for (int k = s.kFrom; k < s.kFrom + kMaxAxisTicks; ++k) {
        float v = static_cast<float>(k * s.step + s.first);
        if (std::fabs(v) < 0.01 * std::fabs(s.step)) v = 0;
        if (direction * (static_cast<double>(v) - s.u1 - 0.001 * s.step) > 0) break;
        int32_t p = 0;
        const bool placed = ToInt32((v - s.u0) * factor + s.startPixel, p);
        const bool marked = k >= 0 && !(s.startMarked && TickAt(s, v, s.u0));
        visit(AxisTick{k, v, p, placed, marked});
    }
}

// True when the walk of `s` marks its end value u1: the side of a broken axis that follows it
// then leaves its own mark there out, so that the break is ticked and numbered once.
bool MarksEnd(const TickStretch& s);

// The pixel of grid subdivision j of n after the tick value v; false when it lies beyond the
// 32-bit range.
bool GridPixel(const TickStretch& s, float v, int j, int n, int32_t& pixel);

// True when a grid line at pixel g lies inside the stretch's edges.
bool InsideTickEdges(const TickStretch& s, int32_t g);

// A tick number as drawn: "\< " and the formatted value in the font's character set.
QString TickNumberText(float v, const FontRecord& font, int32_t exponent, int16_t style);

}  // namespace lq
