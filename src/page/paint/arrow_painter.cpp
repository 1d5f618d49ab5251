/*
 * Draws one line or arrow object from its record and device box. The kind is split into a head
 * arrangement and a body. A plain body draws each head as two filled triangles, plus a styled line
 * shortened under the heads. A band body builds one outline polygon, a body quadrilateral and head
 * triangles. It fills the pieces for bodies 1 and 2 and strokes the outline for bodies 2 and 3,
 * every piece going through the clipping routines.
 */
#include "page/paint/arrow_painter.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <span>

#include "page/paint/object_clipping.h"
#include "page/paint/painter_steps.h"
#include "platform/drawing/surface.h"
#include "view/styled_lines.h"

namespace lq {
namespace {

// A head's base half-width is its length times this, so the head's sides meet at the tip at 36
// degrees.
constexpr float kHeadHalfWidth = 0.3249f;  // tangent of 18 degrees
constexpr float kCos18 = 0.9511f;
constexpr float kSin18 = 0.309f;
// The notch at 0.6 lies behind where the plain line stops (0.5), so the line ends inside the head
// rather than at its tip.
constexpr float kNotch = 0.6f;       // the notch of a barbed head, in head lengths from the tip
constexpr float kLineBehind = 0.5f;  // where the plain line ends, in head lengths from the tip
constexpr float kDashPeriodInWidths = 20;
constexpr float kLargestOutline = 20;

struct Vec {
    float x = 0;
    float y = 0;
};
Vec operator+(Vec a, Vec b) {
    return {a.x + b.x, a.y + b.y};
}
Vec operator-(Vec a, Vec b) {
    return {a.x - b.x, a.y - b.y};
}
Vec operator*(float k, Vec a) {
    return {k * a.x, k * a.y};
}

QPoint Rounded(Vec v) {
    return QPoint(RoundToDevice(v.x), RoundToDevice(v.y));
}
Vec Of(QPoint p) {
    return {static_cast<float>(p.x()), static_cast<float>(p.y())};
}

// The plain line's barbed head: two triangles from the tip to a barb each and to the notch.
void DrawBarbedHead(Surface& dc, YDirection direction, const ClipRect& clip, Vec end, Vec toward,
                    float length) {
    // `toward` points from the tip back along the line (u at end 1, -u at end 2).
    const Vec turnedPlus{toward.x * kCos18 - toward.y * kSin18, toward.y * kCos18 + toward.x * kSin18};
    // These are toward rotated by +18 and -18 degrees. Example: end (0,0), toward (1,0) and length
    // 10 give barbs at (10,3) and (10,-3) after rounding 9.511 and 3.09, and the notch at (6,0).
    const Vec turnedMinus{toward.x * kCos18 + toward.y * kSin18, toward.y * kCos18 - toward.x * kSin18};
    const QPoint tip = Rounded(end);
    const QPoint notch = Rounded(end + (kNotch * length) * toward);
    const std::array<QPoint, 4> one{tip, Rounded(end + length * turnedPlus), notch, tip};
    const std::array<QPoint, 4> two{tip, Rounded(end + length * turnedMinus), notch, tip};
    FillClipped(dc, direction, one, 3, clip);
    FillClipped(dc, direction, two, 3, clip);
}

}  // namespace

int32_t DrawArrowObject(Surface& dc, YDirection direction, const ArrowRecord& arrow,
                        const ArrowDeviceBox& box, const ClipRect& clip, float scale, int16_t mono) {
    KeptTools kept(dc);
    dc.SetRasterOp(RasterOp::CopyPen);
    const int32_t lineColor = mono != 0 ? 0 : arrow.LineColor;
    const int32_t fillColor = mono != 0 ? 0xFFFFFF : arrow.FillColor;
    // The double modulo keeps a negative kind in 0 .. 3, so kind -1 gives heads 3. The body is
    // clamped, so kind 17 draws as body 3 and a negative kind as body 0.
    const int heads = ((arrow.ArrowKind % 4) + 4) % 4;
    const int body = std::clamp(arrow.ArrowKind / 4, 0, 3);

    const float lw = arrow.LineWidth * scale;
    // The floors of 0.5 and 1 make a zero width still draw a one-unit line or band.
    const float half = std::max(lw / 2, 0.5f);
    const float lwp = std::max(lw, 1.0f);
    // The box's direction points from end 2 to end 1 and is turned round here; n is u turned a
    // quarter, to one side of the line.
    const Vec u{-box.DirX, -box.DirY};  // from end 1 towards end 2
    const Vec n{-u.y, u.x};
    // Heads 2 and 3 put a head at end 1, heads 1 and 3 at end 2; an end without a head gets length
    // 0, which the later branches test.
    const float h1 = (heads == 2 || heads == 3) ? arrow.HeadSize1 * scale : 0.0f;
    const float h2 = (heads == 1 || heads == 3) ? arrow.HeadSize2 * scale : 0.0f;
    const float hw1 = h1 * kHeadHalfWidth;
    const float hw2 = h2 * kHeadHalfWidth;
    const Vec end1{box.X1, box.Y1};
    const Vec end2{box.X2, box.Y2};

    if (body == 0) {
        Vec start = end1;
        Vec finish = end2;
        if (h1 > 0 || h2 > 0) SelectFill(dc, lineColor);
        if (h1 > 0) {
            DrawBarbedHead(dc, direction, clip, end1, u, h1);
            start = end1 + (kLineBehind * h1) * u;
        }
        if (h2 > 0) {
            DrawBarbedHead(dc, direction, clip, end2, -1.0f * u, h2);
            finish = end2 - (kLineBehind * h2) * u;
        }
        QPoint a, b;
        // ClipSegment gives -1 when nothing of the segment is left, even a piece cut to one point;
        // then only the heads show.
        if (ClipSegment(direction, Rounded(start), Rounded(finish), a, b, clip) == 0) {
            dc.SetPen(Pen{PenStyle::Solid, RoundToDevice(lwp), lineColor});
            dc.MoveTo(a.x(), a.y());
            double phase = 0;
            DrawStyledSegment(dc, static_cast<float>(b.x()), static_cast<float>(b.y()),
                              static_cast<int16_t>(std::clamp<int>(arrow.LineStyle, -1, 100)),
                              lwp * kDashPeriodInWidths, phase);
        }
        return 0;
    }

    // The band: outline round the whole shape, the body quadrilateral and the head triangles.
    std::array<QPoint, 11> outline;
    // The outline holds at most 11 points: 5 for each end with a head, 2 for an end without one,
    // and the closing copy.
    size_t used = 0;
    const auto add = [&](std::initializer_list<QPoint> points) {
        for (QPoint p : points) outline[used++] = p;
    };
    std::array<QPoint, 5> quad;
    std::array<QPoint, 4> head1{};
    std::array<QPoint, 4> head2{};
    if (h1 > 0) {
        // A head's base crosses the band at h from the tip, and its barbs stand h * kHeadHalfWidth
        // outside the band's edges. Example: h1 8, half 2, u (1,0) and end1 (0,0) give bases (8,2)
        // and (8,-2) and barbs (8,5) and (8,-5).
        const QPoint baseL = Rounded(end1 + h1 * u + half * n);
        const QPoint baseR = Rounded(end1 + h1 * u - half * n);
        const QPoint barbL = Rounded(Of(baseL) + hw1 * n);
        const QPoint barbR = Rounded(Of(baseR) - hw1 * n);
        const QPoint tip = Rounded(end1);
        add({baseL, barbL, tip, barbR, baseR});
        quad[0] = baseL;
        quad[1] = baseR;
        head1 = {barbL, tip, barbR, barbL};
    } else {
        quad[0] = Rounded(end1 + half * n);
        quad[1] = Rounded(end1 - half * n);
        add({quad[0], quad[1]});
    }
    if (h2 > 0) {
        const QPoint baseR = Rounded(end2 - h2 * u - half * n);
        const QPoint baseL = Rounded(end2 - h2 * u + half * n);
        const QPoint barbR = Rounded(Of(baseR) - hw2 * n);
        const QPoint barbL = Rounded(Of(baseL) + hw2 * n);
        const QPoint tip = Rounded(end2);
        add({baseR, barbR, tip, barbL, baseL});
        quad[2] = baseR;
        quad[3] = baseL;
        head2 = {barbR, tip, barbL, barbR};
    } else {
        quad[2] = Rounded(end2 - half * n);
        quad[3] = Rounded(end2 + half * n);
        add({quad[2], quad[3]});
    }
    outline[used++] = outline[0];
    quad[4] = quad[0];

    if (body == 1 || body == 2) {
        // Body 1 fills in the line colour and body 2 in the fill colour; body 3 is left unfilled.
        SelectFill(dc, body == 1 ? lineColor : fillColor);
        if (h1 > 0) FillClipped(dc, direction, head1, 3, clip);
        FillClipped(dc, direction, quad, 4, clip);
        if (h2 > 0) FillClipped(dc, direction, head2, 3, clip);
    }
    if (body == 2 || body == 3) {
        const float ow = std::clamp(static_cast<float>(arrow.OutlineWidth), 0.0f, kLargestOutline);
        // With no outline width in the record, the pen follows the head size. For example, hw 2.6
        // and half 2 give (2.6 + 2) / 10, which rounds to 0, and the floor below makes it 1.
        int32_t pw = ow != 0 ? RoundToDevice(ow * scale) : RoundToDevice((std::max(hw1, hw2) + half) / 10);
        pw = std::max(pw, 1);
        dc.SetPen(Pen{PenStyle::Solid, pw, lineColor});
        StrokeClippedEdges(dc, direction, std::span<const QPoint>(outline.data(), used), clip, 0, 0);
    }
    return 0;
}

}  // namespace lq
