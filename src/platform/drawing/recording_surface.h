#pragma once
// A Surface that records the calls made on it, with fixed text metrics, so tests can check
// exactly what a painter drew and where.
//
// Text metrics: every byte is half the font's height wide (the total rounded down) and the cell
// is the height high, where the height is the LogicalFont height's absolute value (16 for 0), or
// a tenth of its measured height where it gives one. So a text of n bytes at height h measures
// (n * |h| / 2, |h|).

#include <vector>

#include "platform/drawing/surface.h"

namespace lq {

class RecordingSurface : public Surface {
public:
    // PolylineTo: its Points are the current position at the call, then the points given.
    enum class Kind { Line, PolylineTo, Polyline, Polygon, Rectangle, Ellipse, Pixel, Fill, Text, Image };

    struct Call {
        Kind What = Kind::Line;
        std::vector<QPoint> Points;  // line ends, figure points, the text's anchor
        QRect Box;                   // rectangle and ellipse boxes (right/bottom left out), fills, image destination
        QByteArray Bytes;            // text bytes
        QString Text;                // the characters the font shows for them
        LogicalFont Font;
        int32_t Color = 0;           // pixel and fill colour
        QSize ImageSize;
        DrawState State;             // the drawing state at the call
    };

    explicit RecordingSurface(const DeviceCaps& caps = BitmapCaps(QSize(800, 600), 96)) : caps_(caps) {}

    const std::vector<Call>& Calls() const { return calls_; }
    void ClearCalls() { calls_.clear(); }
    // The calls of one kind, in order.
    std::vector<Call> CallsOf(Kind kind) const;
    // The lines drawn, in order, as LineTo calls would have drawn them: each Line call, and a
    // Line call for each line of a PolylineTo call.
    std::vector<Call> LinesDrawn() const;

    // Texts measured so far, in order.
    const std::vector<QByteArray>& Measured() const { return measured_; }
    const std::vector<LogicalFont>& MeasuredFonts() const { return measuredFonts_; }

    static QSize FixedExtent(const QByteArray& bytes, const LogicalFont& font);

    DeviceCaps Caps() const override { return caps_; }
    void SetCaps(const DeviceCaps& caps) { caps_ = caps; }

protected:
    void DrawLine(QPoint from, QPoint to) override;
    void DrawPolylineTo(QPoint from, std::span<const QPoint> points) override;
    void DrawPolyline(std::span<const QPoint> points) override;
    void DrawPolygon(std::span<const QPoint> points) override;
    void DrawRectangle(const QRect& box) override;
    void DrawEllipse(const QRect& box) override;
    void DrawPixel(QPoint at, int32_t rgb) override;
    void DrawFill(const QRect& rect, int32_t rgb) override;
    void DrawText(QPoint at, const QByteArray& bytes, const LogicalFont& font) override;
    QSize MeasureText(const QByteArray& bytes, const LogicalFont& font) override;
    void DrawImage(const QRect& dest, const QImage& image, const QRect& source) override;

private:
    Call& Add(Kind kind);

    DeviceCaps caps_;
    std::vector<Call> calls_;
    std::vector<QByteArray> measured_;
    std::vector<LogicalFont> measuredFonts_;
};

}  // namespace lq
