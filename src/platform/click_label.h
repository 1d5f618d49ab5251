#pragma once
// A label that raises Click when the left button is released over it, as the forms' labels do.

#include <QLabel>
#include <QMouseEvent>

namespace lq {

class ClickLabel : public QLabel {
    Q_OBJECT

public:
    using QLabel::QLabel;

signals:
    void Click();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit Click();
        QLabel::mouseReleaseEvent(event);
    }
};

}  // namespace lq
