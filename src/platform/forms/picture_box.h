#pragma once
// A picture box with persistent drawing: a widget over its own image. Whatever is drawn on its
// surface goes into the image at once (XOR included) and paint events copy the image to the
// screen, so nothing has to be redrawn when the window is uncovered.
//
// A box much larger than the part of it that can be seen (a page at a large zoom, moved under
// scroll bars) can be painted on demand instead: its owner hands over a painter of any part of
// the image, and the box paints each part when it is first needed, the part that can be seen at
// once. What is drawn on the box's surface in between is kept and drawn again over every part
// painted later, so the image is at every moment, pixel for pixel, what painting it whole and then
// drawing on it would have given.

#include <QImage>
#include <QRegion>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/drawing/painter_surface.h"

namespace lq {

class PictureBox : public QWidget {
    Q_OBJECT

public:
    explicit PictureBox(QWidget* parent = nullptr);
    ~PictureBox() override;

    // The drawing surface over the image. It reports the screen's caps, as a window's device
    // context does, and keeps its drawing state (pen, raster operation, ...) for the box's
    // lifetime, also across resizes. It starts with TextSizing::Measured: each run of a text covers
    // the width the text's layout measured for it, so that a line lies as on the print, scaled.
    Surface& Dc();

    // Clears the image to the back colour and puts the current position at (0, 0).
    void Cls();
    int32_t BackColor() const { return backColor_; }
    void SetBackColor(int32_t rgb);  // clears the image, as setting the back colour does
    int32_t ForeColor() const { return foreColor_; }
    void SetForeColor(int32_t rgb) { foreColor_ = rgb; }

    // The image as drawn so far (its size is the widget's); every part not painted yet is painted
    // first.
    const QImage& Image() const;
    // Size of the drawing area in pixels.
    int ScaleWidth() const;
    int ScaleHeight() const;

    // Paints `part` of the image: every pixel of it, in whatever drawing state it likes, on the
    // surface it is given, which comes clipped to the part (keep the clip; the whole image comes
    // without one) and otherwise in a fresh drawing state. It must give the same pixels whichever
    // parts it is asked for.
    using PartPainter = std::function<void(Surface& dc, const QRect& part)>;
    // From now on the image is what `paint` paints: the part that can be seen is painted at once,
    // every other part when it is first shown, read or kept across a resize. The drawing state
    // that this first painting leaves stays on the surface (the clip aside), as if the whole
    // image had been painted through it; later parts leave the surface's state as they found it.
    // The back colour paints a box cleared by Cls.
    void PaintOnDemand(PartPainter paint);
    // The part of the box that can be seen: the box within its parent's area, all of it for a
    // window.
    QRect VisiblePart() const;

signals:
    // Mouse and key events with the forms framework's arguments: Button 1 left, 2 right,
    // 4 middle; Shift 1 shift, 2 ctrl, 4 alt; X, Y in pixels.
    void MouseDown(int16_t Button, int16_t Shift, float X, float Y);
    void MouseMove(int16_t Button, int16_t Shift, float X, float Y);
    void MouseUp(int16_t Button, int16_t Shift, float X, float Y);
    void Click();
    void DblClick();
    void KeyDown(int16_t KeyCode, int16_t Shift);
    void Resize();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    class DrawingLog;

    // Resizes the image to the widget, keeping what is drawn, and renews the surface on it. A
    // hidden widget gets no resize events, so every way to the image checks its size first.
    void FitImage() const;
    // Paints the parts within `area` that are not painted yet, as one part: its bounding box.
    // `keepState`: the painter runs even when nothing is left to paint there, and the box's
    // surface takes the drawing state and the position it leaves (the clip aside).
    void PaintPending(const QRect& area, bool keepState = false) const;
    Surface& Drawing() const;

    mutable QImage image_;
    mutable std::unique_ptr<PainterSurface> surface_;
    // Painting on demand: the surface that draws and keeps the drawing, the painter, and the parts
    // of the image not painted yet.
    mutable std::unique_ptr<DrawingLog> log_;
    PartPainter partPainter_;
    mutable QRegion pending_;
    // Cleared since it was last painted on demand, with nothing drawn since: all back colour.
    bool blank_ = false;
    mutable bool paintingPart_ = false;  // while the box paints a part of its image
    int32_t backColor_ = 0xFFFFFF;
    int32_t foreColor_ = 0;
    bool releaseEndsDoubleClick_ = false;  // the release after a double-click raises no Click
};

}  // namespace lq
