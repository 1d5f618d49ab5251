#include "page/paint/painter_steps.h"

#include <array>

#include "page/paint/object_clipping.h"
#include "view/styled_lines.h"

namespace lq {

KeptTools::KeptTools(Surface& dc)
    : dc_(dc), pen_(dc.State().CurrentPen), brush_(dc.State().CurrentBrush), fill_(dc.State().FillMode) {}

KeptTools::~KeptTools() {
    dc_.SetPen(pen_);
    dc_.SetBrush(brush_);
    dc_.SetPolyFillMode(fill_);
    dc_.SetRasterOp(RasterOp::CopyPen);
}

void SelectFill(Surface& dc, int32_t rgb) {
    dc.SetPen(Pen{PenStyle::Solid, 1, rgb});
    dc.SetBrush(Brush{BrushStyle::Solid, rgb});
    dc.SetPolyFillMode(PolyFillMode::Winding);
}

bool FillClipped(Surface& dc, YDirection direction, std::span<const QPoint> closed, int32_t edges,
                 const ClipRect& clip) {
    std::array<QPoint, ClippedPolygonRoom(kMaxClipPolygonEdges)> out;
    int32_t count = 0;
    ClipPolygon(direction, closed, edges, out, count, clip);
    if (count == 0) return false;
    dc.Polygon(std::span<const QPoint>(out.data(), static_cast<size_t>(count)));
    return true;
}

void StrokeClippedEdges(Surface& dc, YDirection direction, std::span<const QPoint> closed,
                        const ClipRect& clip, int16_t style, float period) {
    double phase = 0;
    for (size_t i = 0; i + 1 < closed.size(); ++i) {
        QPoint a, b;
        if (ClipSegment(direction, closed[i], closed[i + 1], a, b, clip) != 0) continue;
        dc.MoveTo(a.x(), a.y());
        DrawStyledSegment(dc, static_cast<float>(b.x()), static_cast<float>(b.y()), style, period, phase);
    }
}

void DrawGuideOutline(Surface& dc, std::span<const QPoint> closed, int32_t guideColor) {
    if (closed.empty()) return;
    dc.SetRasterOp(RasterOp::XorPen);
    const Pen before = dc.SetPen(Pen{PenStyle::DashDot, 1, (guideColor ^ 0xFFFFFF) & 0xFFFFFF});
    dc.MoveTo(closed[0].x(), closed[0].y());
    for (size_t i = 1; i < closed.size(); ++i) dc.LineTo(closed[i].x(), closed[i].y());
    dc.SetPen(before);
    dc.SetRasterOp(RasterOp::CopyPen);
}

}  // namespace lq
