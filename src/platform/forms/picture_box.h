#pragma once
// A picture box with persistent drawing: a widget over its own image. Whatever is drawn on its
// surface goes into the image at once (XOR included) and paint events copy the image to the
// screen, so nothing has to be redrawn when the window is uncovered.

#include <QImage>
#include <QWidget>
#include <cstdint>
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

    // The image as drawn so far (its size is the widget's).
    const QImage& Image() const;
    // Size of the drawing area in pixels.
    int ScaleWidth() const { return Image().width(); }
    int ScaleHeight() const { return Image().height(); }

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
    // Resizes the image to the widget, keeping what is drawn, and renews the surface on it. A
    // hidden widget gets no resize events, so every way to the image checks its size first.
    void FitImage() const;

    mutable QImage image_;
    mutable std::unique_ptr<PainterSurface> surface_;
    int32_t backColor_ = 0xFFFFFF;
    int32_t foreColor_ = 0;
    bool releaseEndsDoubleClick_ = false;  // the release after a double-click raises no Click
};

}  // namespace lq
