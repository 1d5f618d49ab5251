#include "view/axis_ticks.h"

#include "core/axis_numbers.h"
#include "view/plot_frame.h"

namespace lq {

TickStretch MakeTickStretch(float u0, float u1, float startPixel, float pixelLength, bool coarse,
                            int32_t edgeLow, int32_t edgeHigh) {
    TickStretch s;
    s.u0 = u0;
    s.u1 = u1;
    s.startPixel = startPixel;
    s.pixelLength = pixelLength;
    if (coarse)
        CoarseTickStep(u0, u1, s.first, s.range, s.step);
    else
        MajorTickStep(u0, u1, s.first, s.range, s.step);
    s.largerEnd = std::max(std::fabs(u0), std::fabs(u1));
    s.edgeLow = edgeLow;
    s.edgeHigh = edgeHigh;
    return s;
}

bool MarksEnd(const TickStretch& s) {
    bool atEnd = false;
    WalkTicks(s, [&](const AxisTick& t) {
        if (t.marked) atEnd = TickAt(s, t.v, s.u1);
    });
    return atEnd;
}

bool GridPixel(const TickStretch& s, float v, int j, int n, int32_t& pixel) {
    return ToInt32(s.Factor() * (v + j * s.step / n - s.u0) + s.startPixel, pixel);
}

bool InsideTickEdges(const TickStretch& s, int32_t g) {
    const int32_t lo = std::min(s.edgeLow, s.edgeHigh);
    const int32_t hi = std::max(s.edgeLow, s.edgeHigh);
    return s.edgesIncluded ? (g >= lo && g <= hi) : (g > lo && g < hi);
}

QString TickNumberText(float v, const FontRecord& font, int32_t exponent, int16_t style) {
    return QStringLiteral("\\< ") + FormatScaleNumber(v, font.Charset, exponent, style, 0);
}

}  // namespace lq
