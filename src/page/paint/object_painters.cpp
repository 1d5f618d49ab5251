#include "page/paint/object_painters.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <span>

#include "base/text/rounding.h"
#include "markup/rtf_renderer.h"
#include "page/paint/object_clipping.h"
#include "page/paint/painter_steps.h"
#include "platform/drawing/surface.h"
#include "view/styled_lines.h"

namespace lq {
namespace {

constexpr int32_t kMaxEllipsePoints = 180;
constexpr float kDashPeriodInWidths = 20;

double Radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

int16_t StyleOf(int32_t style) {
    return static_cast<int16_t>(std::clamp<int32_t>(style, -1, 100));
}

// A record's line width in whole device units, at least 1.
int32_t PenWidthOf(double tenths, float scale) {
    return std::max(1, RoundToDevice(tenths * scale));
}

QPoint Rounded(float x, float y) {
    return QPoint(RoundToDevice(x), RoundToDevice(y));
}

// The rounded corners of a corner box, closed with the first.
std::array<QPoint, 5> ClosedCorners(const CornerDeviceBox& b) {
    const QPoint c1 = Rounded(b.Corner1X, b.Corner1Y);
    return {c1, Rounded(b.Corner2X, b.Corner2Y), Rounded(b.Corner3X, b.Corner3Y),
            Rounded(b.Corner4X, b.Corner4Y), c1};
}

// The ellipse's points: 12 per whole unit of half width, 6 below one unit, 180 at most; a point
// equal to the one before it is left out. Returns their number (the closing point follows).
int32_t EllipsePoints(YDirection direction, const ShapeRecord& shape, const EllipseDeviceBox& box,
                      std::array<QPoint, kMaxEllipsePoints + 1>& points) {
    const double a = box.SemiAxis;
    const double k = box.Ratio;
    // The whole units of the half width, checked before they are counted: a half width below one
    // unit, below zero or not a number gets 6 points, one of 15 units or more (or infinite) 180.
    int32_t n = 6;
    int32_t whole = 0;
    if (a >= kMaxEllipsePoints)
        n = kMaxEllipsePoints;
    else if (ToInt32(std::trunc(a), whole) && whole > 0)
        n = std::min(12 * whole, kMaxEllipsePoints);
    const double c = std::cos(Radians(shape.Angle));
    const double s = (direction < 0 ? -1.0 : 1.0) * std::sin(Radians(shape.Angle));
    int32_t count = 0;
    for (int32_t i = 0; i < n; ++i) {
        const double t = Radians(i * (360.0 / n));
        const double u = a * std::cos(t);
        const double v = a * std::sin(t) * k;
        const QPoint p(RoundToDevice(u * c + s * v + box.CenterX),
                       RoundToDevice(-u * s + v * c + box.CenterY));
        if (count == 0 || p != points[count - 1]) points[count++] = p;
    }
    points[count] = points[0];
    return count;
}

}  // namespace

int32_t DrawCircleObject(Surface& dc, YDirection direction, const ShapeRecord& shape,
                         const EllipseDeviceBox& box, const ClipRect& clip, float scale, int16_t mono,
                         int32_t guideColor) {
    KeptTools kept(dc);
    dc.SetRasterOp(RasterOp::CopyPen);
    const int32_t lineColor = mono != 0 ? 0 : shape.LineColor;
    const int32_t w = PenWidthOf(shape.LineWidth, scale);

    std::array<QPoint, kMaxEllipsePoints + 1> points;
    const int32_t n = EllipsePoints(direction, shape, box, points);
    std::array<QPoint, ClippedPolygonRoom(kMaxEllipsePoints)> out;
    int32_t count = 0;
    ClipPolygon(direction, points, n, out, count, clip);
    if (count == 0) return -1;

    if (shape.NoFill == 0 || shape.NoOutline != 0) {
        SelectFill(dc, shape.FillColor);
        dc.Polygon(std::span<const QPoint>(out.data(), static_cast<size_t>(count)));
    }
    if (shape.NoOutline == 0) {
        // Edges whose middle lies well inside the ellipse are pieces of the clip edge: skipped. A
        // solid outline's edges that follow one another go to the surface as one figure, the same
        // lines, so that a wide pen's footprint is laid along them once.
        dc.SetPen(Pen{PenStyle::Solid, w, lineColor});
        const int16_t style = StyleOf(shape.LineStyle);
        double phase = 0;
        int32_t stroke = 0;  // solid edges waiting to be drawn, up to the edge before j
        // The waiting edges up to edge `last`: through their ends, out[last - stroke + 2 .. last + 1].
        const auto drawStroke = [&](int32_t last) {
            if (stroke > 0)
                dc.PolylineTo(
                    std::span<const QPoint>(out.data() + (last + 2 - stroke), static_cast<size_t>(stroke)));
            stroke = 0;
        };
        dc.MoveTo(out[0].x(), out[0].y());
        for (int32_t j = 0; j < count; ++j) {
            const float mx = (static_cast<float>(out[j].x()) + static_cast<float>(out[j + 1].x())) / 2;
            const float my = (static_cast<float>(out[j].y()) + static_cast<float>(out[j + 1].y())) / 2;
            if (InEllipseRing(direction, mx, my, box.CenterX, box.CenterY, box.SemiAxis, box.Ratio,
                              shape.Angle, kEllipseRingTolerance) == 1) {
                drawStroke(j - 1);
                dc.MoveTo(out[j + 1].x(), out[j + 1].y());
            } else if (style <= 0) {
                ++stroke;
            } else {
                DrawStyledSegment(dc, static_cast<float>(out[j + 1].x()), static_cast<float>(out[j + 1].y()),
                                  style, static_cast<float>(w) * kDashPeriodInWidths, phase);
            }
        }
        drawStroke(count - 1);
    }
    if (guideColor != 0) {
        const QPoint c1 = Rounded(box.Corner1X, box.Corner1Y);
        const std::array<QPoint, 5> corners{c1, Rounded(box.Corner2X, box.Corner2Y),
                                            Rounded(box.Corner3X, box.Corner3Y),
                                            Rounded(box.Corner4X, box.Corner4Y), c1};
        DrawGuideOutline(dc, corners, guideColor);
    }
    return 0;
}

int32_t DrawRectangleObject(Surface& dc, YDirection direction, const ShapeRecord& shape,
                            const CornerDeviceBox& box, const ClipRect& clip, float scale, int16_t mono,
                            int32_t guideColor) {
    KeptTools kept(dc);
    dc.SetRasterOp(RasterOp::CopyPen);
    const int32_t lineColor = mono != 0 ? 0 : shape.LineColor;
    const int32_t w = PenWidthOf(shape.LineWidth, scale);
    const std::array<QPoint, 5> corners = ClosedCorners(box);

    std::array<QPoint, ClippedPolygonRoom(4)> out;
    int32_t count = 0;
    ClipPolygon(direction, corners, 4, out, count, clip);
    if (count == 0) return -1;

    if (shape.NoFill == 0 || shape.NoOutline != 0) {
        SelectFill(dc, shape.FillColor);
        dc.Polygon(std::span<const QPoint>(out.data(), static_cast<size_t>(count)));
    }
    if (shape.NoOutline == 0) {
        dc.SetPen(Pen{PenStyle::Solid, w, lineColor});
        StrokeClippedEdges(dc, direction, corners, clip, StyleOf(shape.LineStyle),
                           static_cast<float>(w) * kDashPeriodInWidths);
    } else if (guideColor != 0) {
        DrawGuideOutline(dc, corners, guideColor);
    }
    return 0;
}

void DrawTextObject(Surface& dc, YDirection direction, TextRecord& text, CornerDeviceBox& box,
                    const ClipRect& clip, float unitsPerPoint, [[maybe_unused]] int16_t mono,
                    float frameWidth, int32_t guideColor) {
    KeptTools kept(dc);
    dc.SetRasterOp(RasterOp::CopyPen);
    const FontRecord font = text.Font;
    const float x0 = box.Corner1X;
    const float y0 = box.Corner1Y;

    // Visibility, on the box of the previous painting: the extreme corners by the angle's quadrant
    // (least x, greatest x, least y, greatest y; corners counted from 1).
    const std::array<QPoint, 5> c = ClosedCorners(box);
    static constexpr int kExtremes[4][4] = {{1, 3, 4, 2}, {4, 2, 3, 1}, {3, 1, 2, 4}, {2, 4, 1, 3}};
    const int quadrant = text.Angle < 90 ? 0 : text.Angle < 180 ? 1 : text.Angle < 270 ? 2 : 3;
    const int* e = kExtremes[quadrant];
    const auto sign = [](double v) { return (v > 0) - (v < 0); };
    const int32_t leastX = c[e[0] - 1].x();
    const int32_t greatestX = c[e[1] - 1].x();
    const int32_t leastY = c[e[2] - 1].y();
    const int32_t greatestY = c[e[3] - 1].y();
    if (sign(leastX - static_cast<double>(clip.Right)) * sign(greatestX - static_cast<double>(clip.Left)) > 0)
        return;
    if (sign(leastY - static_cast<double>(clip.Bottom)) * sign(greatestY - static_cast<double>(clip.Top)) > 0)
        return;

    float width = 0;
    float height = 0;
    DrawRtfText(dc, direction < 0 ? int16_t{-1} : int16_t{1}, 0, text.Rtf, x0, y0, text.Angle, width, height,
                font, unitsPerPoint);

    // Only the page view keeps the measured size, for the hit tests and the selection marks.
    if (!(frameWidth > 0 && direction > 0)) return;
    text.Width = width / frameWidth;
    text.Height = height / frameWidth;
    const float sn = static_cast<float>(std::sin(Radians(text.Angle)));
    const float cs = static_cast<float>(std::cos(Radians(text.Angle)));
    box.Sin = sn;
    box.Cos = cs;
    box.Corner1X = x0;
    box.Corner1Y = y0;
    box.Corner2X = x0 + height * sn;
    box.Corner2Y = y0 + height * cs;
    box.Corner3X = box.Corner2X + width * cs;
    box.Corner3Y = box.Corner2Y - width * sn;
    box.Corner4X = x0 + width * cs;
    box.Corner4Y = y0 - width * sn;
    box.WidthLong = RoundToDevice(width);
    box.HeightLong = RoundToDevice(height);
    if (guideColor != 0) DrawGuideOutline(dc, ClosedCorners(box), guideColor);
}

}  // namespace lq
