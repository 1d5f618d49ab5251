#include "page/paint/page_traces.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <utility>

#include "base/text/rounding.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "page/paint/page_axes.h"
#include "platform/drawing/surface.h"
#include "view/plot_traces.h"

namespace lq {

void DrawSpectrumTrace(Surface& dc, YDirection direction, int32_t first, int32_t last, float xMin, float xMax,
                       float yMin, float yMax, const PlotPixelFrame& frame, const ClipRect& clip,
                       int16_t slot, int32_t colour, int16_t lineStyle, int32_t penWidth, float dashUnit) {
    TraceBuffers buffers;
    DrawSpectrumTrace(dc, direction, first, last, xMin, xMax, yMin, yMax, frame, clip, slot, colour, lineStyle,
                      penWidth, dashUnit, buffers);
}

namespace {

// The first point and the number of points whose lines may reach the wanted pixels, as
// {start, count}: `left` .. `right` are the columns of those pixels widened by the pen's reach
// beyond a line's ends. The points go along the columns (a reduced trace); where they do not, all
// of them.
std::pair<int32_t, int32_t> PointsReaching(const PointBuffer& points, int64_t left, int64_t right) {
    const auto n = static_cast<int32_t>(points.size());
    int32_t start = 0, end = n - 1;
    bool startFound = false, endFound = false;
    for (int32_t i = 0; i < n; ++i) {
        if (i > 0 && points[i].x() < points[i - 1].x()) return {0, n};
        if (!startFound && i + 1 < n && points[i + 1].x() < left) start = i + 1;
        if (points[i].x() >= left) startFound = true;
        if (!endFound && points[i].x() > right) {
            end = i;
            endFound = true;
        }
    }
    return {start, end - start + 1};
}

}  // namespace

void DrawSpectrumTrace(Surface& dc, YDirection direction, int32_t first, int32_t last, float xMin, float xMax,
                       float yMin, float yMax, const PlotPixelFrame& frame, const ClipRect& clip,
                       int16_t slot, int32_t colour, int16_t lineStyle, int32_t penWidth, float dashUnit,
                       TraceBuffers& buffers, const std::optional<QRect>& within) {
    if (slot < 0 || slot >= kSlotCount) return;
    const VisibleFrame v = VisibleFrameOf(frame, frame.Bottom, clip, direction);
    const float d = direction < 0 ? -1.0f : 1.0f;
    if (v.Right <= v.Left || (v.Bottom - v.Top) * d <= 0) return;
    if (first >= last || xMin == xMax || yMin == yMax) return;

    // Columns L .. R of the visible frame; heights are not held here but by the drawing below.
    TraceWindow window;
    if (!ToInt32(std::ceil(v.Left), window.ColumnLow) || !ToInt32(std::floor(v.Right), window.ColumnHigh))
        return;
    window.HeightLow = -HUGE_VALF;
    window.HeightHigh = HUGE_VALF;
    // A solid trace needs only the lines that may reach the pixels wanted: each line is drawn as
    // it is, whatever comes before it, and its pen reaches less than its width beyond its ends.
    const int16_t style = PrintMode == 0 ? int16_t{0} : lineStyle;
    const bool narrowed = within && style <= 0;
    int64_t reachLeft = 0, reachRight = 0;
    if (narrowed) {
        const int64_t reach = int64_t{penWidth} + 2;
        reachLeft = int64_t{within->left()} - reach;
        reachRight = int64_t{within->right()} + reach;
        window.WantedFrom = int32_t(std::clamp<int64_t>(reachLeft, INT32_MIN + 1, INT32_MAX - 1));
        window.WantedTo = int32_t(std::clamp<int64_t>(reachRight, INT32_MIN + 1, INT32_MAX - 1));
    }
    PointBuffer& points = buffers.Points;
    points.clear();
    ReduceTrace(points, first, last, xMin, xMax, yMin, yMax, frame, slot, window);
    if (points.size() < 2) return;

    int32_t top = 0, bottom = 0;
    if (!ToInt32(v.Top, top) || !ToInt32(v.Bottom, bottom)) return;
    const Pen saved = dc.SetPen(Pen{PenStyle::Solid, penWidth, colour});
    const float period = SpectrumSlots[slot].LineWidth * 0.1f * 20 * dashUnit;
    const auto [start, count] = narrowed ? PointsReaching(points, reachLeft, reachRight)
                                         : std::pair<int32_t, int32_t>{0, int32_t(points.size())};
    DrawClippedPolyline(dc, points, count, top, bottom, start, style, period, buffers.Joined);
    dc.SetPen(saved);
}

void DrawTraceLayer(Surface& dc, YDirection direction, const PlotPixelFrame& frame, const ClipRect& clip,
                    float unitsPerMm, const BeforeSlotHook& beforeSlot, const std::optional<QRect>& within) {
    const PageYRange y = CurrentPageYRange();
    std::array<TracePart, 2> parts;
    const int partCount = TraceParts(frame, parts);
    const int32_t lastSlot = std::min<int32_t>(MaxEditingSpectrum, kSlotCount - 1);
    TraceBuffers buffers;
    for (int16_t s = 0; s <= lastSlot; ++s) {
        if (beforeSlot) beforeSlot(s);
        const SpectrumRecord& r = SpectrumSlots[s];
        if (r.Loaded * r.Shown == 0) continue;
        const int32_t width = PenWidthOfTenths(r.LineWidth, unitsPerMm);
        const int32_t colour = PrintMode == 0 ? r.Color : 0;
        const int16_t style = PrintMode == 2 ? r.LineStyle : int16_t{0};
        for (int i = 0; i < partCount; ++i) {
            int32_t first = 0, last = -1;
            ShownPointRange(s, parts[i].NmA, parts[i].NmB, first, last);
            DrawSpectrumTrace(dc, direction, first, last, parts[i].XMin, parts[i].XMax, y.Minimum, y.Maximum,
                              parts[i].Frame, clip, s, colour, style, width, unitsPerMm, buffers, within);
        }
    }
}

}  // namespace lq
