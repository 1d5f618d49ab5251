#include "view/plot_traces.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <type_traits>

#include "base/lanes/trace_column_lanes.h"
#include "base/lanes/wide_vectors.h"
#include "base/text/rounding.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "platform/drawing/surface.h"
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

using Floats4 = float __attribute__((vector_size(16)));
using Ints4 = int32_t __attribute__((vector_size(16)));

Ints4 Pix4(Floats4 v) {
    constexpr Floats4 kRound = {12582912.0f, 12582912.0f, 12582912.0f, 12582912.0f};
    const Floats4 shifted = v + kRound;
    return __builtin_convertvector(shifted - kRound, Ints4);
}

// X, Y or Z (member 0, 1, 2) of the four points p[0 .. 3].
template <int Member>
Floats4 Member4(const SpectrumPoint* p) {
    static_assert(sizeof(SpectrumPoint) == 12);
    Floats4 a, b, c;
    std::memcpy(&a, p, 16);
    std::memcpy(&b, reinterpret_cast<const char*>(p) + 16, 16);
    std::memcpy(&c, reinterpret_cast<const char*>(p) + 32, 16);
    if constexpr (Member == 0) {
        return __builtin_shufflevector(__builtin_shufflevector(a, b, 0, 3, 6, 6), c, 0, 1, 2, 5);
    } else if constexpr (Member == 1) {
        return __builtin_shufflevector(__builtin_shufflevector(a, b, 1, 4, 7, 7), c, 0, 1, 2, 6);
    } else {
        return __builtin_shufflevector(__builtin_shufflevector(a, b, 2, 5, 5, 5), c, 0, 1, 4, 7);
    }
}

// The values a trace shows beside its points' x: those of the points themselves (plane null: Y
// with nm, Z with cm-1), or a plane of the display row's values of the channel shown, one a point.
struct TraceValues {
    const SpectrumPoint* points = nullptr;
    const float* plane = nullptr;

    template <bool Wavenumber>
    float At(int32_t i) const {
        return plane ? plane[i] : (Wavenumber ? points[i].Z : points[i].Y);
    }
    template <bool Wavenumber>
    Floats4 Four(int32_t i) const {
        if (!plane) return Member4<(Wavenumber ? 2 : 1)>(points + i);
        Floats4 v;
        std::memcpy(&v, plane + i, sizeof v);
        return v;
    }
    TraceValues From(int32_t i) const {
        return plane ? TraceValues{points, plane + i} : TraceValues{points + i, nullptr};
    }
};

// Where the points of a trace go: the pixel column of each point (kPassOver for x <= 0, outside
// lo .. hi for a point outside the frame), its height held to the frame, and whether the height is
// a number at all. Each point alone and four side by side give the same pixels.
struct TracePlacing {
    static constexpr int32_t kPassOver = std::numeric_limits<int32_t>::min();
    float xMin, xf, left;
    int32_t lo, hi;
    float offset, yMin, yf, origin, top, bottom;

    template <bool Wavenumber>
    void One(float x, float v, int32_t& column, int32_t& height, int32_t& isPlaced) const {
        const float fx = ((Wavenumber ? 1e7f / x : x) - xMin) * xf + left;
        const bool near = std::fabs(fx) < kFarAway;
        const int32_t px = Pix(near ? fx : 0.0f);
        column = x > 0 ? (near ? px : (fx > 0 ? hi + 1 : lo - 1)) : kPassOver;
        const float fy = (v + offset - yMin) * yf + origin;
        isPlaced = fy == fy;
        height = Pix(std::min(std::max(isPlaced ? fy : top, top), bottom));
    }

    template <bool Wavenumber>
    void Block(const SpectrumPoint* xs, const TraceValues& vs, int32_t count, int32_t* columns,
               int32_t* heights, int32_t* placed) const {
        auto splat = [](auto v) {
            if constexpr (std::is_same_v<decltype(v), float>)
                return Floats4{v, v, v, v};
            else
                return Ints4{v, v, v, v};
        };
        const Floats4 xMin4 = splat(xMin), xf4 = splat(xf), left4 = splat(left), far4 = splat(kFarAway);
        const Floats4 offset4 = splat(offset), yMin4 = splat(yMin), yf4 = splat(yf), origin4 = splat(origin);
        const Floats4 top4 = splat(top), bottom4 = splat(bottom), zero4 = {};
        const Ints4 right4 = splat(hi + 1), leftOut4 = splat(lo - 1), pass4 = splat(kPassOver);
        int32_t k = 0;
        for (; k + 4 <= count; k += 4) {
            // The points a few blocks on are asked for now, so that the walk seldom waits for memory.
            PrefetchPointsAhead(xs + k);
            if (vs.plane) PrefetchPointsAhead(vs.plane + k);
            const Floats4 x = Member4<0>(xs + k);
            const Floats4 fx = ((Wavenumber ? 1e7f / x : x) - xMin4) * xf4 + left4;
            const Ints4 near = (fx < far4) & (fx > -far4);
            const Ints4 px = Pix4(near ? fx : zero4);
            const Ints4 column = x > zero4 ? (near ? px : (fx > zero4 ? right4 : leftOut4)) : pass4;
            const Floats4 fy = (vs.Four<Wavenumber>(k) + offset4 - yMin4) * yf4 + origin4;
            const Ints4 isPlaced = fy == fy;
            const Floats4 raised = isPlaced ? fy : top4;
            const Floats4 atLeastTop = raised < top4 ? top4 : raised;
            const Ints4 height = Pix4(bottom4 < atLeastTop ? bottom4 : atLeastTop);
            std::memcpy(columns + k, &column, sizeof column);
            std::memcpy(heights + k, &height, sizeof height);
            std::memcpy(placed + k, &isPlaced, sizeof isPlaced);
        }
        for (; k < count; ++k)
            One<Wavenumber>(xs[k].X, vs.At<Wavenumber>(k), columns[k], heights[k], placed[k]);
    }
};

// Narrows the points first .. last of a walk to the window's wanted columns, where the columns
// grow with the points: the walk starts at the first point of a column left of WantedFrom whose
// height is a number (from there every height and every column is the whole walk's), and ends at
// the first point right of WantedTo (the first point of its column, as the whole walk makes it).
void NarrowToWantedColumns(const TracePlacing& place, const SpectrumPoint* xs, const TraceValues& vs,
                           bool wavenumber, const TraceWindow& window, int32_t& first, int32_t& last) {
    // The x's ascend (a spectrum's points do): with them the columns, on an axis that grows rightward.
    if (!(wavenumber ? place.xf < 0 : place.xf > 0) || first >= last || !(xs[first].X <= xs[last].X)) return;
    const auto columnAt = [&](int32_t i, int32_t& isPlaced) {
        int32_t column = 0, height = 0;
        if (wavenumber)
            place.One<true>(xs[i].X, vs.At<true>(i), column, height, isPlaced);
        else
            place.One<false>(xs[i].X, vs.At<false>(i), column, height, isPlaced);
        return column;
    };
    // The first point at or right of `column` (last + 1 when none): points of no column (x <= 0)
    // come first and count as left of every column.
    const auto firstFrom = [&](int64_t column) {
        int32_t low = first, high = last + 1;
        while (low < high) {
            const int32_t mid = low + (high - low) / 2;
            int32_t isPlaced = 0;
            const int32_t c = columnAt(mid, isPlaced);
            if (c != TracePlacing::kPassOver && c >= column)
                high = mid;
            else
                low = mid + 1;
        }
        return low;
    };
    if (window.WantedTo < std::numeric_limits<int32_t>::max()) {
        const int32_t end = firstFrom(int64_t{window.WantedTo} + 1);
        if (end <= last) last = end;
    }
    if (window.WantedFrom > std::numeric_limits<int32_t>::min()) {
        // The first point of a column left of the wanted ones whose height is a number: a few
        // columns back at most, else the whole walk.
        constexpr int kLookBack = 64;
        int32_t candidate = firstFrom(window.WantedFrom) - 1;
        for (int k = 0; candidate > first && k < kLookBack; ++k) {
            int32_t isPlaced = 0;
            const int32_t column = columnAt(candidate, isPlaced);
            if (column == TracePlacing::kPassOver) {
                first = candidate;  // the points before it have no column either
                break;
            }
            const int32_t columnStart = firstFrom(column);
            columnAt(columnStart, isPlaced);
            if (isPlaced) {
                first = columnStart;
                break;
            }
            candidate = columnStart - 1;
        }
    }
}

// The points after a finished column's first one (AppendColumnExtremes of its heights).
void AppendColumn(PointBuffer& buffer, const TraceColumn& column) {
    AppendColumnExtremes(buffer, column.First, column.High, column.Low, column.Last, column.X);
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
    std::vector<QPoint> joined;
    DrawClippedPolyline(surface, points, count, yHigh, yLow, start, lineStyle, period, joined);
}

void DrawClippedPolyline(Surface& surface, std::span<const QPoint> points, int32_t count, int32_t yHigh,
                         int32_t yLow, int32_t start, int16_t lineStyle, float period,
                         std::vector<QPoint>& joinedPoints) {
    if (start < 0 || count <= 0 || start >= static_cast<int64_t>(points.size())) return;
    const int32_t end = static_cast<int32_t>(std::min<int64_t>(int64_t{start} + count, points.size()));
    if (yLow > yHigh) std::swap(yLow, yHigh);

    // The lines go out joined: each visible run of a solid trace, and each dash that runs on
    // through the corners of a styled one, is one run of a single PolylineRuns on the surface.
    JoinedLines joined(surface, joinedPoints);
    QPoint at = surface.CurrentPosition();
    double phase = 0;
    auto moveTo = [&at](int32_t x, int32_t y) { at = QPoint(x, y); };
    auto segment = [&](int32_t x, int32_t y) {
        at = WalkStyledSegment(at, static_cast<float>(x), static_cast<float>(y), lineStyle, period, phase,
                               joined);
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
        moveTo(p0.x(), p0.y());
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
                moveTo(xPrev, yHigh);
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
                moveTo(xPrev, yLow);
                segment(p.x(), yHigh);
                state = 1;
            }
        } else {
            if (state == -2) moveTo(xPrev, yLow);
            if (state == 2) moveTo(xPrev, yHigh);
            segment(p.x(), p.y());
            state = 0;
        }
    }
    joined.Flush();
    surface.MoveTo(at.x(), at.y());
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
    const bool wavenumber = XAxisMode != 0;
    // Row 0's x; the values are the points themselves or a plane of the row.
    const SpectrumPoint* xs = DisplayRow(r, DisplayTable::kPrimaryRow).Xs;
    const DisplayRowView shown = DisplayRow(r, row);
    const TraceValues vs{xs, shown.ArePoints() ? nullptr : shown.Shown(wavenumber)};
    const float offset = r.DisplayOffset;
    const auto left = static_cast<float>(frame.Left);
    const float top = std::max(window.HeightLow, -kFarAway);
    const float bottom = std::min(window.HeightHigh, kFarAway);
    const auto origin = static_cast<float>(frame.YOrigin);
    const int32_t lo = window.ColumnLow;
    const int32_t hi = window.ColumnHigh;
    if (lo > hi) return;

    const TracePlacing place{xMin, xf, left, lo, hi, offset, yMin, yf, origin, top, bottom};
    NarrowToWantedColumns(place, xs, vs, wavenumber, window, first, last);

    points.reserve(points.size() + 4 * (static_cast<size_t>(int64_t{hi} - lo) + 1));
    // The pixel column being filled: its x and its first, largest, smallest and last y.
    bool open = false;
    TraceColumn col;
    // A value that cannot be placed keeps the previous point's height (at first the top's).
    int32_t heldY = Pix(std::min(top, kFarAway));

    // Points go in blocks: first every position of the block, four points to a vector
    // instruction, then the walk over the columns. Where the processor has wide vectors, the run
    // of points that stays in the open column is taken eight at a time first, told apart by the
    // range of x's of each column (worked out once for all columns); after a long run the walk
    // takes the one point that ended it, else a short block, so that the walk point by point
    // covers little more than where columns change.
    constexpr int32_t kBlock = 256;
    constexpr int32_t kShortBlock = 16;
    // Runs long enough to pay for the call: on average many points to a column.
    constexpr int64_t kDenseRun = 32;
    const int64_t spanned = int64_t{std::min(hi, window.WantedTo)} - std::max(lo, window.WantedFrom) + 1;
    const bool wide =
        HasWideVectors() && int64_t{last} - first + 1 >= kDenseRun * std::max<int64_t>(spanned, 1);
    int32_t columns[kBlock], heights[kBlock], placed[kBlock];
    const TracePlacement eight{xMin, xf, left, kFarAway, offset, yMin, yf, origin, top, bottom, wavenumber};
    std::vector<ColumnXRange> ranges;
    if (wide) {
        ranges.resize(static_cast<size_t>(int64_t{hi} - lo + 1));
        ColumnXRangesWide(eight, lo, static_cast<int32_t>(ranges.size()), ranges.data());
    }
    // The columns a call of the lanes finishes, closed here in their order.
    constexpr int32_t kClosedRoom = 64;
    TraceColumn closed[kClosedRoom];
    for (int32_t base = first; base <= last;) {
        int32_t run = 0;
        if (wide && open) {
            // The same columns, extremes and last heights as the walk below takes point by point:
            // every point the lanes take lies in a column of the window with a height of its own,
            // and each column they finish was followed by the first point of the next.
            int32_t closedCount = 0;
            const TraceValues from = vs.From(base);
            run = static_cast<int32_t>(ColumnRunsWide(
                reinterpret_cast<const float*>(xs + base),
                from.plane ? from.plane : reinterpret_cast<const float*>(from.points), last - base + 1, eight,
                ranges.data(), lo, hi, col, closed, kClosedRoom, closedCount));
            for (int32_t c = 0; c < closedCount; ++c) {
                const TraceColumn& done = closed[c];
                AppendColumn(points, done);
                const TraceColumn& next = c + 1 < closedCount ? closed[c + 1] : col;
                points.emplace_back(next.X, next.First);
            }
            base += run;
            heldY = col.Last;
            if (base > last) break;
        }
        const int32_t count = std::min(wide ? (run >= 8 ? 1 : kShortBlock) : kBlock, last - base + 1);
        if (wavenumber)
            place.Block<true>(xs + base, vs.From(base), count, columns, heights, placed);
        else
            place.Block<false>(xs + base, vs.From(base), count, columns, heights, placed);
        base += count;

        for (int32_t k = 0; k < count; ++k) {
            const int32_t px = columns[k];
            if (px == TracePlacing::kPassOver) continue;
            if (px < lo || px > hi) {
                if (open) {
                    AppendColumn(points, col);
                    return;
                }
                continue;
            }
            if (placed[k]) heldY = heights[k];
            const int32_t iy = heldY;
            if (open && px == col.X) {
                col.High = std::max(col.High, iy);
                col.Low = std::min(col.Low, iy);
                col.Last = iy;
                continue;
            }
            if (open) AppendColumn(points, col);
            points.emplace_back(px, iy);
            open = true;
            col.X = px;
            col.First = iy;
            // The points that follow in the same column, in a loop of their own.
            int32_t high = iy, low = iy, latest = iy, held = heldY;
            for (; k + 1 < count && columns[k + 1] == px; ++k) {
                if (placed[k + 1]) held = heights[k + 1];
                high = std::max(high, held);
                low = std::min(low, held);
                latest = held;
            }
            heldY = held;
            col.High = high;
            col.Low = low;
            col.Last = latest;
        }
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
