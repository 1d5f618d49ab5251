/*
 * Paints the label's text cut in the middle when it is too wide for the text area, which is the
 * contents rectangle less the margin. When the whole text fits, QLabel paints it itself.
 */
#include "platform/forms/eliding_label.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>

namespace lq {

QRect ElidingLabel::TextArea() const {
    const int m = margin();
    return contentsRect().adjusted(m, m, -m, -m);
}

QString ElidingLabel::ShownText() const {
    return fontMetrics().elidedText(text(), Qt::ElideMiddle, TextArea().width());
}

void ElidingLabel::paintEvent(QPaintEvent* event) {
    const QString shown = ShownText();
    if (shown == text()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    // visualAlignment mirrors left and right for right-to-left layouts.
    const int align = QStyle::visualAlignment(layoutDirection(), alignment());
    style()->drawItemText(&painter, TextArea(), align, palette(), isEnabled(), shown, foregroundRole());
}

}  // namespace lq
