#include "platform/drawing/surface.h"

#include <QColor>
#include <cmath>

namespace lq {

QColor ColorOfRgb(int32_t rgb) { return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF); }

int32_t RgbOfColor(const QColor& color) {
    return static_cast<int32_t>(color.red() | (color.green() << 8) | (color.blue() << 16));
}

DeviceCaps BitmapCaps(QSize size, int dpi) {
    DeviceCaps caps;
    if (dpi <= 0) dpi = 96;
    caps.HorzRes = size.width();
    caps.VertRes = size.height();
    caps.HorzSize = static_cast<int32_t>(std::lround(size.width() * 25.4 / dpi));
    caps.VertSize = static_cast<int32_t>(std::lround(size.height() * 25.4 / dpi));
    caps.LogPixelsX = dpi;
    caps.LogPixelsY = dpi;
    caps.PhysicalWidth = size.width();
    caps.PhysicalHeight = size.height();
    return caps;
}

Pen Surface::SetPen(const Pen& pen) { return std::exchange(state_.CurrentPen, pen); }
Brush Surface::SetBrush(const Brush& brush) { return std::exchange(state_.CurrentBrush, brush); }
RasterOp Surface::SetRasterOp(RasterOp op) { return std::exchange(state_.Rop, op); }
int32_t Surface::SetTextColor(int32_t rgb) { return std::exchange(state_.TextColor, rgb); }
int32_t Surface::SetBackgroundColor(int32_t rgb) { return std::exchange(state_.BackgroundColor, rgb); }
BackgroundMode Surface::SetBackgroundMode(BackgroundMode mode) { return std::exchange(state_.Background, mode); }
PolyFillMode Surface::SetPolyFillMode(PolyFillMode mode) { return std::exchange(state_.FillMode, mode); }
TextSizing Surface::SetTextSizing(TextSizing sizing) { return std::exchange(state_.Sizing, sizing); }

void Surface::SetClipRect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    state_.Clip = QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

void Surface::ClearClip() { state_.Clip.reset(); }

QPoint Surface::MoveTo(int32_t x, int32_t y) { return std::exchange(position_, QPoint(x, y)); }

void Surface::LineTo(int32_t x, int32_t y) {
    const QPoint to(x, y);
    DrawLine(position_, to);
    position_ = to;
}

void Surface::PolylineTo(std::span<const QPoint> points) {
    if (points.empty()) return;
    DrawPolylineTo(position_, points);
    position_ = points.back();
}

void Surface::DrawPolylineTo(QPoint from, std::span<const QPoint> points) {
    for (const QPoint& to : points) {
        DrawLine(from, to);
        from = to;
    }
}

void Surface::PolylineRuns(std::span<const QPoint> points, std::span<const uint32_t> ends) {
    if (ends.empty() || ends.back() == 0 || ends.back() > points.size()) return;
    DrawPolylineRuns(points, ends);
    position_ = points[ends.back() - 1];
}

void Surface::DrawPolylineRuns(std::span<const QPoint> points, std::span<const uint32_t> ends) {
    uint32_t begin = 0;
    for (const uint32_t end : ends) {
        if (end > begin + 1) DrawPolylineTo(points[begin], points.subspan(begin + 1, end - begin - 1));
        begin = end;
    }
}

void Surface::Polyline(std::span<const QPoint> points) {
    if (points.size() >= 2) DrawPolyline(points);
}

void Surface::Polygon(std::span<const QPoint> points) {
    if (points.size() >= 2) DrawPolygon(points);
}

void Surface::Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    DrawRectangle(QRect(QPoint(std::min(left, right), std::min(top, bottom)),
                        QPoint(std::max(left, right) - 1, std::max(top, bottom) - 1)));
}

void Surface::Ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    DrawEllipse(QRect(QPoint(std::min(left, right), std::min(top, bottom)),
                      QPoint(std::max(left, right) - 1, std::max(top, bottom) - 1)));
}

void Surface::SetPixel(int32_t x, int32_t y, int32_t rgb) { DrawPixel(QPoint(x, y), rgb); }

void Surface::FillRect(const QRect& rect, int32_t rgb) {
    if (!rect.isEmpty()) DrawFill(rect, rgb);
}

void Surface::TextOut(int32_t x, int32_t y, const QByteArray& bytes, const LogicalFont& font) {
    if (!bytes.isEmpty()) DrawText(QPoint(x, y), bytes, font);
}

QSize Surface::TextExtent(const QByteArray& bytes, const LogicalFont& font) { return MeasureText(bytes, font); }

void Surface::StretchImage(const QRect& dest, const QImage& image, const QRect& source) {
    if (image.isNull() || dest.width() == 0 || dest.height() == 0) return;
    DrawImage(dest, image, source.isNull() ? image.rect() : source);
}

}  // namespace lq
