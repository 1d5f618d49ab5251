#pragma once
// Drawing calls kept as values: DrawCall is one call made on a Surface with the drawing state it
// was made in, CallTakingSurface a surface that hands each call made on it over as one, and
// DrawCallAgain draws a kept call on another surface.

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/drawing/surface.h"

namespace lq {

// PolylineTo: its Points are the current position at the call, then the points given.
enum class DrawKind { Line, PolylineTo, PolylineRuns, Polyline, Polygon, Rectangle, Ellipse, Pixel, Fill, Text, Image };

struct DrawCall {
    DrawKind What = DrawKind::Line;
    // Line ends, figure points, a pixel's or a text's anchor; an image's source corners (top left,
    // bottom right) where it is not the whole image.
    std::vector<QPoint> Points;
    std::vector<uint32_t> Ends;  // PolylineRuns: the ends of its runs in Points
    QRect Box;                   // rectangle and ellipse boxes (right/bottom left out), fills, image destination
    QByteArray Bytes;            // text bytes
    QString Text;                // the characters the font shows for them, where the taker works them out
    LogicalFont Font;
    int32_t Color = 0;           // pixel and fill colour
    QImage Picture;              // the image drawn (its data shared) ...
    QRect Source;                // ... the part of it drawn ...
    QSize ImageSize;             // ... and its size
    DrawState State;             // the drawing state at the call
};

// Draws `call` on `dc` as it was made, in `state`, which the surface keeps. A Line or a
// PolylineTo moves the current position from the start it was drawn from.
void DrawCallAgain(Surface& dc, const DrawCall& call, const DrawState& state);

// A surface that hands each drawing call made on it over to Take, as a DrawCall with the drawing
// state at the call. PolylineRuns comes over as one call.
class CallTakingSurface : public Surface {
protected:
    virtual void Take(DrawCall call) = 0;

    void DrawLine(QPoint from, QPoint to) override;
    void DrawPolylineTo(QPoint from, std::span<const QPoint> points) override;
    void DrawPolylineRuns(std::span<const QPoint> points, std::span<const uint32_t> ends) override;
    void DrawPolyline(std::span<const QPoint> points) override;
    void DrawPolygon(std::span<const QPoint> points) override;
    void DrawRectangle(const QRect& box) override;
    void DrawEllipse(const QRect& box) override;
    void DrawPixel(QPoint at, int32_t rgb) override;
    void DrawFill(const QRect& rect, int32_t rgb) override;
    void DrawText(QPoint at, const QByteArray& bytes, const LogicalFont& font) override;
    void DrawImage(const QRect& dest, const QImage& image, const QRect& source) override;

private:
    DrawCall Begin(DrawKind what) const;
};

}  // namespace lq
