#include "platform/forms/framed_box.h"

#include <QPainter>

namespace lq {

void FramedBox::SetBorderStyle(int16_t style) {
    if (style == borderStyle_) return;
    borderStyle_ = style;
    update();
}

void FramedBox::paintEvent(QPaintEvent* event) {
    PictureBox::paintEvent(event);
    if (borderStyle_ == 0) return;
    QPainter p(this);
    p.setPen(QColor(0x80, 0x80, 0x80));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace lq
