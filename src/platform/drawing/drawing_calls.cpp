/*
 * Records drawing calls as DrawCall values and draws them again. Each CallTakingSurface Draw
 * method starts a call through Begin, which sets its kind and the surface's current drawing state.
 * It then fills the fields that kind uses and moves the call to Take. DrawCallAgain sets the given
 * state on a target surface and switches on the kind, reading back the same fields. A new kind
 * needs both a filler here and a case in that switch that reads what the filler stored.
 */
#include "platform/drawing/drawing_calls.h"

namespace lq {

void DrawCallAgain(Surface& dc, const DrawCall& call, const DrawState& state) {
    // The state is set before anything is drawn, so the call is drawn in the given state rather
    // than in whatever the surface held before.
    dc.SetState(state);
    const std::span<const QPoint> points(call.Points);
    const QRect& b = call.Box;
    switch (call.What) {
        case DrawKind::Line:
            // Moving to the first end makes the line start where it did when recorded, whatever
            // the target's current position is.
            dc.MoveTo(points[0].x(), points[0].y());
            dc.LineTo(points[1].x(), points[1].y());
            return;
        case DrawKind::PolylineTo:
            dc.MoveTo(points[0].x(), points[0].y());
            // Points[0] is the start DrawPolylineTo stored ahead of the given points, so
            // subspan(1) hands on only those. For example, start (0,0) with (5,5),(9,2) is stored
            // as three points and drawn from (0,0) through the other two.
            dc.PolylineTo(points.subspan(1));
            return;
        case DrawKind::PolylineRuns:
            dc.PolylineRuns(points, call.Ends);
            return;
        case DrawKind::Polyline:
            dc.Polyline(points);
            return;
        case DrawKind::Polygon:
            dc.Polygon(points);
            return;
        case DrawKind::Rectangle:
            // Right and bottom are left+width and top+height, one past the box as the header
            // describes. QRect(10,20,30,40) gives 10,20,40,60, where QRect::right() would give 39.
            dc.Rectangle(b.left(), b.top(), b.left() + b.width(), b.top() + b.height());
            return;
        case DrawKind::Ellipse:
            dc.Ellipse(b.left(), b.top(), b.left() + b.width(), b.top() + b.height());
            return;
        case DrawKind::Pixel:
            dc.SetPixel(points[0].x(), points[0].y(), call.Color);
            return;
        case DrawKind::Fill:
            dc.FillRect(b, call.Color);
            return;
        case DrawKind::Text:
            dc.TextOut(points[0].x(), points[0].y(), call.Bytes, call.Font);
            return;
        case DrawKind::Image:
            dc.StretchImage(b, call.Picture, call.Source);
            return;
    }
}

DrawCall CallTakingSurface::Begin(DrawKind what) const {
    DrawCall call;
    call.What = what;
    // State() is copied at the call, so later state changes on this surface leave the recorded
    // call as it was.
    call.State = State();
    return call;
}

void CallTakingSurface::DrawLine(QPoint from, QPoint to) {
    DrawCall call = Begin(DrawKind::Line);
    call.Points = {from, to};
    Take(std::move(call));
}

void CallTakingSurface::DrawPolylineTo(QPoint from, std::span<const QPoint> points) {
    DrawCall call = Begin(DrawKind::PolylineTo);
    // One extra slot holds the start position, which goes in ahead of the given points.
    call.Points.reserve(points.size() + 1);
    call.Points.push_back(from);
    call.Points.insert(call.Points.end(), points.begin(), points.end());
    Take(std::move(call));
}

void CallTakingSurface::DrawPolylineRuns(std::span<const QPoint> points, std::span<const uint32_t> ends) {
    DrawCall call = Begin(DrawKind::PolylineRuns);
    call.Points.assign(points.begin(), points.end());
    call.Ends.assign(ends.begin(), ends.end());
    Take(std::move(call));
}

void CallTakingSurface::DrawPolyline(std::span<const QPoint> points) {
    DrawCall call = Begin(DrawKind::Polyline);
    call.Points.assign(points.begin(), points.end());
    Take(std::move(call));
}

void CallTakingSurface::DrawPolygon(std::span<const QPoint> points) {
    DrawCall call = Begin(DrawKind::Polygon);
    call.Points.assign(points.begin(), points.end());
    Take(std::move(call));
}

void CallTakingSurface::DrawRectangle(const QRect& box) {
    DrawCall call = Begin(DrawKind::Rectangle);
    call.Box = box;
    Take(std::move(call));
}

void CallTakingSurface::DrawEllipse(const QRect& box) {
    DrawCall call = Begin(DrawKind::Ellipse);
    call.Box = box;
    Take(std::move(call));
}

void CallTakingSurface::DrawPixel(QPoint at, int32_t rgb) {
    DrawCall call = Begin(DrawKind::Pixel);
    call.Points = {at};
    call.Color = rgb;
    Take(std::move(call));
}

void CallTakingSurface::DrawFill(const QRect& rect, int32_t rgb) {
    DrawCall call = Begin(DrawKind::Fill);
    call.Box = rect;
    call.Color = rgb;
    Take(std::move(call));
}

void CallTakingSurface::DrawText(QPoint at, const QByteArray& bytes, const LogicalFont& font) {
    DrawCall call = Begin(DrawKind::Text);
    call.Points = {at};
    call.Bytes = bytes;
    call.Font = font;
    Take(std::move(call));
}

void CallTakingSurface::DrawImage(const QRect& dest, const QImage& image, const QRect& source) {
    DrawCall call = Begin(DrawKind::Image);
    call.Box = dest;
    call.Picture = image;
    call.Source = source;
    call.ImageSize = image.size();
    // Source is always stored, but Points gets its corners only when it is not the whole image, so
    // a whole-image draw keeps Points empty.
    if (source != image.rect()) call.Points = {source.topLeft(), source.bottomRight()};
    Take(std::move(call));
}

}  // namespace lq
