/*
 * Paints its back colour over the whole rectangle, then lets QLabel draw the box frame and the
 * text on top. SetBackColor stores the colour and schedules a repaint.
 */
#include "platform/forms/floating_label.h"

#include <QPainter>

#include "platform/drawing/surface.h"

namespace lq {

FloatingLabel::FloatingLabel(QWidget* parent) : QLabel(parent) {
    setAutoFillBackground(false);
    setFrameShape(QFrame::Box);
}

void FloatingLabel::SetBackColor(int32_t rgb) {
    back_ = ColorOfRgb(rgb);
    update();
}

void FloatingLabel::paintEvent(QPaintEvent* event) {
    {
        QPainter p(this);
        p.fillRect(rect(), back_);
    }
    QLabel::paintEvent(event);
}

}  // namespace lq
