#pragma once
// The clippers every page-object painter shares: a segment and a closed polygon cut to the clip
// rectangle, and the test that tells a point on an ellipse's outline from one well inside it.
// Both clippers work on whole device units and follow the y bounds that the y direction picks
// (see ClipLowY / ClipHighY); they allocate nothing.

#include <QPoint>
#include <cstdint>
#include <span>

#include "page/paint/painter_conventions.h"

namespace lq {

// The most edges a polygon handed to ClipPolygon may have; each pass may double them.
inline constexpr int32_t kMaxClipPolygonEdges = 200;
// Room the clipped polygon needs for a polygon of `edges` edges.
constexpr int32_t ClippedPolygonRoom(int32_t edges) {
    return 4 * edges + 1;
}

// A device coordinate rounded half to even, held within the 32-bit range.
int32_t RoundToDevice(double v);

// Cuts the segment P-Q to the clip: x slab first, then y slab. 0 with the visible part from `a`
// (on P's side) to `b`; -1 when nothing is visible or only a single point (a and b undefined).
// Bounds are compared exactly with the coordinates, except for a segment parallel to a slab,
// which is compared with the rounded bounds.
int32_t ClipSegment(YDirection direction, QPoint p, QPoint q, QPoint& a, QPoint& b, const ClipRect& clip);

// Cuts the closed polygon points[first] .. points[first + edges] (the last repeating the first) to
// the clip, x slab then y slab, with the bounds rounded first and the cut points rounded. `out`
// receives the closed result as points 0 .. count, point count equal to point 0; count is the
// number of its edges, 0 when nothing is visible. Only consecutive equal points are merged.
// A polygon of more than kMaxClipPolygonEdges edges, or an `out` smaller than
// ClippedPolygonRoom(edges), is refused (count 0). Returns count.
int32_t ClipPolygon(YDirection direction, std::span<const QPoint> points, int32_t edges,
                    std::span<QPoint> out, int32_t& count, const ClipRect& clip, int32_t first = 0);

// Where (x, y) lies against the outline of the ellipse of half width `semiAxis`, signed height
// ratio `ratio`, turned by `angleDegrees` about its centre: -1 outside the ring of relative
// width `tolerance` round the outline, 0 on it, 1 inside it.
int32_t InEllipseRing(YDirection direction, float x, float y, float centerX, float centerY, float semiAxis,
                      float ratio, float angleDegrees, float tolerance);

}  // namespace lq
