#include "platform/forms/label_clicks.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

namespace lq {
namespace {

class LabelClickFilter : public QObject {
public:
    LabelClickFilter(QLabel* label, std::function<void()> click, std::function<void()> doubleClick)
        : QObject(label), label_(label), click_(std::move(click)), doubleClick_(std::move(doubleClick)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != label_) return false;
        if (event->type() == QEvent::MouseButtonRelease) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton && label_->rect().contains(mouse->position().toPoint()) &&
                click_)
                click_();
            return true;
        }
        if (event->type() == QEvent::MouseButtonDblClick) {
            if (doubleClick_) doubleClick_();
            return true;
        }
        return false;
    }

private:
    QLabel* label_;
    std::function<void()> click_;
    std::function<void()> doubleClick_;
};

}  // namespace

void ConnectLabelClicks(QLabel* label, std::function<void()> click, std::function<void()> doubleClick) {
    label->installEventFilter(new LabelClickFilter(label, std::move(click), std::move(doubleClick)));
}

}  // namespace lq
