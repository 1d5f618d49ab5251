#include "platform/drawing/recording_surface.h"

#include <cstdlib>

#include "platform/drawing/fonts.h"

namespace lq {
namespace {
constexpr int64_t kDefaultHeight = 16;
}

QSize RecordingSurface::FixedExtent(const QByteArray& bytes, const LogicalFont& font) {
    if (font.MeasuredHeight != 0) {
        const int64_t tenths = std::abs(static_cast<int64_t>(font.MeasuredHeight));
        return QSize(static_cast<int>(bytes.size() * tenths / 20), static_cast<int>(tenths / 10));
    }
    int64_t h = font.Height < 0 ? -static_cast<int64_t>(font.Height) : font.Height;
    if (h == 0) h = kDefaultHeight;
    return QSize(static_cast<int>(bytes.size() * h / 2), static_cast<int>(h));
}

std::vector<RecordingSurface::Call> RecordingSurface::CallsOf(Kind kind) const {
    std::vector<Call> out;
    for (const Call& c : calls_)
        if (c.What == kind) out.push_back(c);
    return out;
}

std::vector<RecordingSurface::Call> RecordingSurface::LinesDrawn() const {
    std::vector<Call> out;
    for (const Call& c : calls_) {
        if (c.What == Kind::Line) out.push_back(c);
        if (c.What != Kind::PolylineTo) continue;
        for (size_t i = 1; i < c.Points.size(); ++i) {
            Call& line = out.emplace_back();
            line.What = Kind::Line;
            line.Points = {c.Points[i - 1], c.Points[i]};
            line.State = c.State;
        }
    }
    return out;
}

RecordingSurface::Call& RecordingSurface::Add(Kind kind) {
    Call& c = calls_.emplace_back();
    c.What = kind;
    c.State = State();
    return c;
}

void RecordingSurface::DrawLine(QPoint from, QPoint to) { Add(Kind::Line).Points = {from, to}; }

void RecordingSurface::DrawPolylineTo(QPoint from, std::span<const QPoint> points) {
    std::vector<QPoint>& p = Add(Kind::PolylineTo).Points;
    p.reserve(points.size() + 1);
    p.push_back(from);
    p.insert(p.end(), points.begin(), points.end());
}

void RecordingSurface::DrawPolyline(std::span<const QPoint> points) {
    Add(Kind::Polyline).Points.assign(points.begin(), points.end());
}

void RecordingSurface::DrawPolygon(std::span<const QPoint> points) {
    Add(Kind::Polygon).Points.assign(points.begin(), points.end());
}

void RecordingSurface::DrawRectangle(const QRect& box) { Add(Kind::Rectangle).Box = box; }

void RecordingSurface::DrawEllipse(const QRect& box) { Add(Kind::Ellipse).Box = box; }

void RecordingSurface::DrawPixel(QPoint at, int32_t rgb) {
    Call& c = Add(Kind::Pixel);
    c.Points = {at};
    c.Color = rgb;
}

void RecordingSurface::DrawFill(const QRect& rect, int32_t rgb) {
    Call& c = Add(Kind::Fill);
    c.Box = rect;
    c.Color = rgb;
}

void RecordingSurface::DrawText(QPoint at, const QByteArray& bytes, const LogicalFont& font) {
    Call& c = Add(Kind::Text);
    c.Points = {at};
    c.Bytes = bytes;
    c.Text = TextOfBytes(bytes, font.Charset, font.FaceName);
    c.Font = font;
    c.Box = QRect(at, FixedExtent(bytes, font));
}

QSize RecordingSurface::MeasureText(const QByteArray& bytes, const LogicalFont& font) {
    measured_.push_back(bytes);
    measuredFonts_.push_back(font);
    return FixedExtent(bytes, font);
}

void RecordingSurface::DrawImage(const QRect& dest, const QImage& image, const QRect& source) {
    Call& c = Add(Kind::Image);
    c.Box = dest;
    c.ImageSize = image.size();
    if (source != image.rect()) c.Points = {source.topLeft(), source.bottomRight()};
}

}  // namespace lq
