#include "page/paint/object_clipping.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "base/text/rounding.h"

namespace lq {
namespace {

constexpr double kDeviceLimit = 1073741824.0;  // 2^30: far outside any surface

// One slab pass of the polygon clipper over `edges` edges of `in` into `out` (2 * edges + 1
// points of room): edges that reach the slab lo .. hi along the axis are kept, cut to it, as
// pairs of points; the rest are dropped. Returns the number of points written before the closing
// copy of point 0.
int32_t SlabPass(const QPoint* in, int32_t edges, QPoint* out, int32_t lo, int32_t hi, bool alongX) {
    const auto along = [alongX](QPoint p) { return alongX ? p.x() : p.y(); };
    const auto across = [alongX](QPoint p) { return alongX ? p.y() : p.x(); };
    int32_t k = 0;
    for (int32_t i = 0; i < edges; ++i) {
        const QPoint e1 = in[i];
        const QPoint e2 = in[i + 1];
        const int64_t c1 = along(e1);
        const int64_t c2 = along(e2);
        // The point of the edge's line at `v` along the axis, the numerator formed in integers.
        const auto at = [&](int64_t v) {
            const int64_t num = across(e1) * (v - c2) + across(e2) * (c1 - v);
            const int32_t w = RoundToDevice(static_cast<double>(num) / static_cast<double>(c1 - c2));
            return alongX ? QPoint(static_cast<int32_t>(v), w) : QPoint(w, static_cast<int32_t>(v));
        };
        out[k] = e1;
        out[k + 1] = e2;
        if (c1 == c2) {
            if (lo <= c1 && c1 <= hi) k += 2;
        } else if (c1 < c2) {
            if (c2 >= lo && c1 <= hi) {
                if (c1 < lo) out[k] = at(lo);
                if (c2 > hi) out[k + 1] = at(hi);
                k += 2;
            }
        } else if (c1 >= lo && c2 <= hi) {
            if (c1 > hi) out[k] = at(hi);
            if (c2 < lo) out[k + 1] = at(lo);
            k += 2;
        }
    }
    out[k] = out[0];
    return k;
}

}  // namespace

int32_t RoundToDevice(double v) {
    if (std::isnan(v)) return 0;
    return static_cast<int32_t>(RoundHalfEven(std::clamp(v, -kDeviceLimit, kDeviceLimit)));
}

int32_t ClipSegment(YDirection direction, QPoint p, QPoint q, QPoint& a, QPoint& b, const ClipRect& clip) {
    const double xlo = clip.Left;
    const double xhi = clip.Right;
    const double ylo = ClipLowY(clip, direction);
    const double yhi = ClipHighY(clip, direction);

    // X slab; the line's y at x always from the given ends.
    const auto yAt = [&](double x) {
        return (p.y() * (x - q.x()) + q.y() * (p.x() - x)) / static_cast<double>(p.x() - q.x());
    };
    QPoint from = p;
    QPoint to = q;
    if (p.x() == q.x()) {
        if (!(RoundToDevice(xlo) <= p.x() && p.x() <= RoundToDevice(xhi))) return -1;
    } else if (p.x() < q.x()) {
        if (xlo > q.x() || xhi < p.x()) return -1;
        if (xlo > p.x()) from = QPoint(RoundToDevice(xlo), RoundToDevice(yAt(xlo)));
        if (xhi < q.x()) to = QPoint(RoundToDevice(xhi), RoundToDevice(yAt(xhi)));
    } else {
        if (xlo > p.x() || xhi < q.x()) return -1;
        if (xhi < p.x()) from = QPoint(RoundToDevice(xhi), RoundToDevice(yAt(xhi)));
        if (xlo > q.x()) to = QPoint(RoundToDevice(xlo), RoundToDevice(yAt(xlo)));
    }
    a = from;
    b = to;

    // Y slab, on what the x slab left.
    const auto xAt = [&](double y) {
        return (from.x() * (y - to.y()) + to.x() * (from.y() - y)) / static_cast<double>(from.y() - to.y());
    };
    if (from.y() == to.y()) {
        if (!(RoundToDevice(ylo) <= from.y() && from.y() <= RoundToDevice(yhi) && from.x() != to.x()))
            return -1;
    } else if (from.y() > to.y()) {
        if (ylo > from.y() || yhi < to.y()) return -1;
        if (yhi < from.y()) a = QPoint(RoundToDevice(xAt(yhi)), RoundToDevice(yhi));
        if (ylo > to.y()) b = QPoint(RoundToDevice(xAt(ylo)), RoundToDevice(ylo));
    } else {
        if (ylo > to.y() || yhi < from.y()) return -1;
        if (ylo > from.y()) a = QPoint(RoundToDevice(xAt(ylo)), RoundToDevice(ylo));
        if (yhi < to.y()) b = QPoint(RoundToDevice(xAt(yhi)), RoundToDevice(yhi));
    }
    // A segment cut down to one point shows nothing.
    if (a == b) return -1;
    return 0;
}

int32_t ClipPolygon(YDirection direction, std::span<const QPoint> points, int32_t edges,
                    std::span<QPoint> out, int32_t& count, const ClipRect& clip, int32_t first) {
    count = 0;
    if (edges <= 0 || edges > kMaxClipPolygonEdges || first < 0) return 0;
    if (points.size() < static_cast<size_t>(first) + static_cast<size_t>(edges) + 1) return 0;
    if (out.size() < static_cast<size_t>(ClippedPolygonRoom(edges))) return 0;

    const int32_t xlo = RoundToDevice(clip.Left);
    const int32_t xhi = RoundToDevice(clip.Right);
    const int32_t ylo = RoundToDevice(ClipLowY(clip, direction));
    const int32_t yhi = RoundToDevice(ClipHighY(clip, direction));

    std::array<QPoint, ClippedPolygonRoom(kMaxClipPolygonEdges)> work;
    int32_t m = SlabPass(points.data() + first, edges, out.data(), xlo, xhi, true);
    if (m > 0) m = SlabPass(out.data(), m, work.data(), ylo, yhi, false);
    if (m == 0) return 0;

    // Join the pieces, merging only consecutive equal points.
    out[0] = work[0];
    int32_t last = 0;
    for (int32_t j = 1; j <= m; ++j) {
        if (work[j] != out[last]) out[++last] = work[j];
    }
    count = last;
    return count;
}

int32_t InEllipseRing(YDirection direction, float x, float y, float centerX, float centerY, float semiAxis,
                      float ratio, float angleDegrees, float tolerance) {
    const double ak = static_cast<double>(semiAxis) * ratio;
    const double outer = std::pow(ak * (1.0 + tolerance), 2);
    const double inner = std::pow(ak * (1.0 - tolerance), 2);
    const double rad = angleDegrees * std::numbers::pi / 180.0;
    const double c = std::cos(rad);
    const double s = (direction < 0 ? -1.0 : 1.0) * std::sin(rad);
    const double dx = static_cast<double>(x) - centerX;
    const double dy = static_cast<double>(y) - centerY;
    const double u = dx * s + dy * c;  // along the height axis
    const double v = dx * c - dy * s;  // along the width axis
    const double d = v * v * ratio * ratio + u * u;
    if (d > outer) return -1;
    if (d < inner) return 1;
    return 0;
}

}  // namespace lq
