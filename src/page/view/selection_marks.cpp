#include "page/view/selection_marks.h"

#include <QPoint>
#include <array>
#include <cmath>
#include <cstdlib>

#include "base/text/rounding.h"
#include "core/settings_state.h"
#include "platform/drawing/surface.h"

namespace lq {
namespace {

constexpr int32_t kHandleHalf = 3;  // handle square: 3 pixels each side of the point
constexpr int32_t kAnchorRadius = 3;

void SetLinePen(Surface& dc, PenStyle style) {
    dc.SetPen({style, 1, PageDragFrameColor});
    dc.SetBrush({BrushStyle::Null, 0});
}

void ClosedOutline(Surface& dc, std::array<QPoint, 4> corners, PenStyle style) {
    SetLinePen(dc, style);
    const std::array<QPoint, 5> closed{corners[0], corners[1], corners[2], corners[3], corners[0]};
    dc.Polyline(closed);
}

void Line(Surface& dc, QPoint from, QPoint to) {
    SetLinePen(dc, PenStyle::DashDot);
    const std::array<QPoint, 2> line{from, to};
    dc.Polyline(line);
}

void Box(Surface& dc, int32_t left, int32_t right, int32_t top, int32_t bottom, PenStyle style) {
    ClosedOutline(dc, {QPoint(left, top), QPoint(right, top), QPoint(right, bottom), QPoint(left, bottom)},
                  style);
}

void HandleSquare(Surface& dc, QPoint at) {
    dc.SetPen({PenStyle::Null, 1, PageDragFrameColor});
    dc.SetBrush({BrushStyle::Solid, PageDragFrameColor});
    // Without a pen a rectangle's fill leaves out its right and bottom edge and one more column
    // and row, so the box runs 2 past the square's last pixel.
    dc.Rectangle(at.x() - kHandleHalf, at.y() - kHandleHalf, at.x() + kHandleHalf + 2,
                 at.y() + kHandleHalf + 2);
}

void AnchorCircle(Surface& dc, QPoint at) {
    dc.SetPen({PenStyle::Solid, 1, PageDragFrameColor});
    dc.SetBrush({BrushStyle::Null, 0});
    dc.Ellipse(at.x() - kAnchorRadius, at.y() - kAnchorRadius, at.x() + kAnchorRadius + 1,
               at.y() + kAnchorRadius + 1);
}

// The ellipse inscribed in the box with the opposite corners p1 and p2.
void InscribedEllipse(Surface& dc, QPoint p1, QPoint p2) {
    const double cx = (p1.x() + p2.x()) / 2.0;
    const double cy = (p1.y() + p2.y()) / 2.0;
    const double rx = std::abs(p1.x() - p2.x()) / 2.0;
    const double ry = std::abs(p1.y() - p2.y()) / 2.0;
    SetLinePen(dc, PenStyle::DashDot);
    const auto r = [](double v) { return static_cast<int32_t>(RoundHalfEven(v)); };
    dc.Ellipse(r(cx - rx), r(cy - ry), r(cx + rx) + 1, r(cy + ry) + 1);
}

}  // namespace

void DrawSelectionMarks(Surface& dc, const PageViewState& v, int16_t kind) {
    const QPoint p1(v.MarkX1, v.MarkY1), p2(v.MarkX2, v.MarkY2), p3(v.MarkX3, v.MarkY3),
        p4(v.MarkX4, v.MarkY4);
    const auto& b = v.HandleBoxes;  // x1, x2, y1, y2, x3, x4, y3, y4
    dc.SetRasterOp(RasterOp::XorPen);
    switch (kind) {
        case kMarksText:
        case kMarksCircle:
        case kMarksRectangle:
            ClosedOutline(dc, {p1, p2, p3, p4}, PenStyle::DashDot);
            AnchorCircle(dc, p1);
            HandleSquare(dc, p3);
            HandleSquare(dc, p4);
            break;
        case kMarksArrow:
            ClosedOutline(dc,
                          {QPoint(b[0], b[2]), QPoint(b[1], b[3]), QPoint(b[4], b[6]), QPoint(b[5], b[7])},
                          PenStyle::DashDot);
            [[fallthrough]];
        case kMarksLine:
            Line(dc, p1, p2);
            HandleSquare(dc, p1);
            HandleSquare(dc, p2);
            break;
        case kMarksNewCircle:
            Box(dc, p1.x(), p2.x(), p1.y(), p2.y(), PenStyle::DashDot);
            InscribedEllipse(dc, p1, p2);
            break;
        case kMarksNewRectangle:
            Box(dc, p1.x(), p2.x(), p1.y(), p2.y(), PenStyle::DashDot);
            break;
        case kMarksImage:
            Box(dc, v.DragBoxLeft, v.DragBoxRight, v.DragBoxTop, v.DragBoxBottom, PenStyle::DashDot);
            AnchorCircle(dc, QPoint(v.DragBoxLeft, v.DragBoxTop));
            HandleSquare(dc, QPoint(v.DragBoxRight, v.DragBoxBottom));
            break;
        case kMarksCopyRange:
            Box(dc, v.CopyBoxLeft, v.CopyBoxRight, v.CopyBoxTop, v.CopyBoxBottom, PenStyle::Dot);
            break;
        case kMarksParameterBlock:
        case kMarksPlotFrame:
            Box(dc, v.DragBoxLeft, v.DragBoxRight, v.DragBoxTop, v.DragBoxBottom, PenStyle::DashDot);
            break;
        default:
            break;
    }
    dc.SetPen({PenStyle::Solid, 1, dc.State().CurrentPen.Color});
    dc.SetRasterOp(RasterOp::CopyPen);
}

void EraseSelectionMarks(Surface& dc, PageViewState& view) {
    DrawSelectionMarks(dc, view, view.MarksKind);
    view.MarksKind = kMarksNone;
}

void DrawZoomWindow(Surface& dc, const PageViewState& v) {
    const int32_t l = v.ZoomBoxLeft, r = v.ZoomBoxRight, t = v.ZoomBoxTop, b = v.ZoomBoxBottom;
    dc.SetRasterOp(RasterOp::XorPen);
    dc.SetPen({PenStyle::Solid, 1, PageDragFrameColor});
    const std::array<QPoint, 5> box{QPoint(l, t), QPoint(r, t), QPoint(r, b), QPoint(l, b), QPoint(l, t)};
    dc.Polyline(box);
    const std::array<QPoint, 2> d1{QPoint(l, t), QPoint(r, b)}, d2{QPoint(r, t), QPoint(l, b)};
    dc.Polyline(d1);
    dc.Polyline(d2);
    dc.SetRasterOp(RasterOp::CopyPen);
}

}  // namespace lq
