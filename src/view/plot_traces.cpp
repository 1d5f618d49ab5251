#include "view/plot_traces.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/settings_state.h"
#include "core/state.h"
#include "platform/rounding.h"
#include "platform/surface.h"
#include "view/display_rows.h"
#include "view/plot_axes.h"
#include "view/styled_lines.h"

namespace lq {
namespace {

// Positions further out than this are off any surface; they are compared, never rounded.
constexpr float kFarAway = 4e6f;

// Nearest whole pixel, ties to even, for |v| < kFarAway: adding and taking away 1.5 * 2^23 leaves
// v rounded to a whole number in the float's own rounding, without a call into the maths library.
inline int32_t Pix(float v) {
    constexpr float kRound = 12582912.0f;
    const float shifted = v + kRound;
    return static_cast<int32_t>(shifted - kRound);
}

}  // namespace

void AppendColumnExtremes(PointBuffer& buffer, int32_t firstY, int32_t maxY, int32_t minY, int32_t lastY,
                          int32_t columnX) {
    auto add = [&](int32_t y) { buffer.emplace_back(columnX, y); };
    if (firstY == maxY) {
        if (minY < firstY) {
            add(minY);
            if (lastY != minY) add(lastY);
        }
    } else if (firstY == minY) {
        add(maxY);
        if (lastY != maxY) add(lastY);
    } else if (lastY == maxY) {
        add(minY);
        add(maxY);
    } else {
        add(maxY);
        add(minY);
        if (lastY != minY) add(lastY);
    }
}

void DrawClippedPolyline(Surface& surface, std::span<const QPoint> points, int32_t count, int32_t yHigh,
                         int32_t yLow, int32_t start, int16_t lineStyle, float period) {
    if (start < 0 || count <= 0 || start >= static_cast<int64_t>(points.size())) return;
    const int32_t end = static_cast<int32_t>(std::min<int64_t>(int64_t{start} + count, points.size()));
    if (yLow > yHigh) std::swap(yLow, yHigh);

    double phase = 0;
    auto segment = [&](int32_t x, int32_t y) {
        DrawStyledSegment(surface, static_cast<float>(x), static_cast<float>(y), lineStyle, period, phase);
    };
    // -2 below the band, not drawing; -1 just left it below; 0 inside; 1 just left it above;
    // 2 above, not drawing.
    int state = 0;
    const QPoint& p0 = points[static_cast<size_t>(start)];
    if (p0.y() < yLow) {
        state = -2;
    } else if (p0.y() > yHigh) {
        state = 2;
    } else {
        surface.MoveTo(p0.x(), p0.y());
    }
    for (int32_t i = start + 1; i < end; ++i) {
        const QPoint& p = points[static_cast<size_t>(i)];
        const int32_t xPrev = points[static_cast<size_t>(i - 1)].x();
        if (p.y() < yLow) {
            if (state == 0) {
                segment(p.x(), yLow);
                state = -1;
            } else if (state < 0) {
                state = -2;
            } else {
                surface.MoveTo(xPrev, yHigh);
                segment(p.x(), yLow);
                state = -1;
            }
        } else if (p.y() > yHigh) {
            if (state == 0) {
                segment(p.x(), yHigh);
                state = 1;
            } else if (state > 0) {
                state = 2;
            } else {
                surface.MoveTo(xPrev, yLow);
                segment(p.x(), yHigh);
                state = 1;
            }
        } else {
            if (state == -2) surface.MoveTo(xPrev, yLow);
            if (state == 2) surface.MoveTo(xPrev, yHigh);
            segment(p.x(), p.y());
            state = 0;
        }
    }
}

void ReduceScreenTrace(PointBuffer& points, int32_t first, int32_t last, float xMin, float xMax, float yMin,
                       float yMax, const PlotPixelFrame& frame, int16_t slot) {
    const TraceWindow window{std::min(frame.Left, frame.Right), std::max(frame.Left, frame.Right),
                             static_cast<float>(frame.Top), static_cast<float>(frame.Bottom)};
    ReduceTrace(points, first, last, xMin, xMax, yMin, yMax, frame, slot, window);
}

void ReduceTrace(PointBuffer& points, int32_t first, int32_t last, float xMin, float xMax, float yMin,
                 float yMax, const PlotPixelFrame& frame, int16_t slot, const TraceWindow& window) {
    if (slot < 0 || slot >= kSlotCount) return;
    if (first >= last || xMin == xMax || yMin == yMax) return;
    const SpectrumRecord& r = SpectrumSlots[slot];
    const int32_t n = DisplayPointCount(r);
    first = std::max(first, 0);
    last = std::min(last, n - 1);
    if (first > last) return;

    const float xf = static_cast<float>(frame.Width) / (xMax - xMin);
    const float yf = static_cast<float>(frame.SignedHeight) / (yMax - yMin);
    if (!std::isfinite(xf) || !std::isfinite(yf)) return;
    const int row = YAxisMode == 0 ? DisplayTable::kPrimaryRow : DisplayTable::kSecondaryRow;
    const SpectrumPoint* xs = r.DisplayData.Row(DisplayTable::kPrimaryRow);
    const SpectrumPoint* vs = r.DisplayData.Row(row);
    const bool wavenumber = XAxisMode != 0;
    const float offset = r.DisplayOffset;
    const auto left = static_cast<float>(frame.Left);
    const float top = std::max(window.HeightLow, -kFarAway);
    const float bottom = std::min(window.HeightHigh, kFarAway);
    const auto origin = static_cast<float>(frame.YOrigin);
    const int32_t lo = window.ColumnLow;
    const int32_t hi = window.ColumnHigh;
    if (lo > hi) return;

    points.reserve(points.size() + 4 * (static_cast<size_t>(int64_t{hi} - lo) + 1));
    // The pixel column being filled: its x and its first, largest, smallest and last y.
    bool open = false;
    int32_t colX = 0, colFirst = 0, colMax = 0, colMin = 0, colLast = 0;
    float py = top;  // a value that cannot be placed keeps the previous point's height
    for (int32_t i = first; i <= last; ++i) {
        const float x = xs[i].X;
        if (!(x > 0)) continue;
        const float fx = ((wavenumber ? 1e7f / x : x) - xMin) * xf + left;
        const int32_t px = std::fabs(fx) < kFarAway ? Pix(fx) : (fx > 0 ? hi + 1 : lo - 1);
        if (px < lo || px > hi) {
            if (open) {
                AppendColumnExtremes(points, colFirst, colMax, colMin, colLast, colX);
                break;
            }
            continue;
        }

        // Held to the window; a value that is no number keeps the height of the point before it.
        const float fy = ((wavenumber ? vs[i].Z : vs[i].Y) + offset - yMin) * yf + origin;
        if (fy == fy) py = std::min(std::max(fy, top), bottom);
        const int32_t iy = Pix(py);

        if (open && px == colX) {
            colMax = std::max(colMax, iy);
            colMin = std::min(colMin, iy);
            colLast = iy;
            continue;
        }
        if (open) AppendColumnExtremes(points, colFirst, colMax, colMin, colLast, colX);
        points.emplace_back(px, iy);
        open = true;
        colX = px;
        colFirst = colMax = colMin = colLast = iy;
    }
    // A walk that reaches `last` inside the frame leaves its last column with its first point only.
}

void DrawScreenTrace(Surface& surface, int32_t first, int32_t last, float xMin, float xMax, float yMin,
                     float yMax, const PlotPixelFrame& frame, int16_t slot) {
    PointBuffer points;
    ReduceScreenTrace(points, first, last, xMin, xMax, yMin, yMax, frame, slot);
    if (points.size() < 2) return;
    const Pen pen{PenStyle::Solid, std::max<int32_t>(DispLineWidthSpec, 1), SpectrumSlots[slot].Color};
    const Pen previous = surface.SetPen(pen);
    surface.Polyline(points);
    surface.SetPen(previous);
}

int TraceParts(const PlotPixelFrame& frame, std::array<TracePart, 2>& parts) {
    if (XAxisMode == 0) {
        parts[0] = {frame, XAxisLeftNm, XAxisRightNm, XAxisLeftNm, XAxisRightNm};
        return 1;
    }
    const float l = XAxisLeftWavenumber;
    const float r = XAxisRightWavenumber;
    const float b = AxisBreakWavenumber;
    if (!AxisBreaks(l, r, b)) {
        parts[0] = {frame, l, r, 1e7f / l, 1e7f / r};
        return 1;
    }
    int32_t leftWidth = 0;
    if (!BrokenAxisLeftPixels(frame.Width, l, r, b, DepressionRatio, leftWidth)) return 0;
    PlotPixelFrame leftPart = frame;
    leftPart.Right = frame.Left + leftWidth;
    leftPart.Width = leftWidth;
    PlotPixelFrame rightPart = frame;
    rightPart.Left = frame.Left + leftWidth;
    rightPart.Width = frame.Right - rightPart.Left;
    parts[0] = {leftPart, l, b, 1e7f / l, 1e7f / b};
    parts[1] = {rightPart, b, r, 1e7f / b, 1e7f / r};
    return 2;
}

void ShownPointRange(int16_t slot, float a, float b, int32_t& first, int32_t& last) {
    int32_t viewFirst = 0, viewLast = -1, ownFirst = 0, ownLast = -1;
    PointRangeInX(viewFirst, viewLast, a, b, slot);
    if (slot < 0 || slot >= kSlotTableSize) {
        first = 0;
        last = -1;
        return;
    }
    const SpectrumRecord& r = SpectrumSlots[slot];
    PointRangeInX(ownFirst, ownLast, r.RangeLow, r.RangeHigh, slot);
    first = std::max(viewFirst, ownFirst);
    last = std::min(viewLast, ownLast);
}

}  // namespace lq
