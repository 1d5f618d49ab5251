/*
 * Steps an integer held in value_ with two auto-repeating arrow buttons, the up arrow stacked over
 * the down arrow. Step starts from the buddy's text when it parses as a number, else from value_,
 * and clamps the result to the range of Min and Max taken in either order.
 */
#include "platform/forms/up_down.h"

#include <QLineEdit>
#include <QToolButton>
#include <algorithm>

#include "base/text/number_text.h"

namespace lq {

UpDown::UpDown(QWidget* parent) : QWidget(parent) {
    up_ = new QToolButton(this);
    up_->setArrowType(Qt::UpArrow);
    up_->setAutoRepeat(true);
    down_ = new QToolButton(this);
    down_->setArrowType(Qt::DownArrow);
    down_->setAutoRepeat(true);
    for (QToolButton* b : {up_, down_}) b->setFocusPolicy(Qt::NoFocus);
    connect(up_, &QToolButton::clicked, this, [this] { Step(1); });
    connect(down_, &QToolButton::clicked, this, [this] { Step(-1); });
}

void UpDown::SetValue(int32_t value) {
    const int32_t lo = std::min(Min, Max);
    const int32_t hi = std::max(Min, Max);
    value_ = std::clamp(value, lo, hi);
}

void UpDown::Step(int direction) {
    int64_t from = value_;
    if (buddy_) {
        double shown = 0;
        // Clamping to plus or minus 1e12 before the cast keeps a huge typed number from
        // overflowing int64.
        if (ParseNumber(buddy_->text(), shown)) from = static_cast<int64_t>(std::clamp(shown, -1e12, 1e12));
    }
    const int64_t lo = std::min(Min, Max);
    const int64_t hi = std::max(Min, Max);
    // The step is done in 64 bits so it cannot wrap. Example: Min 0, Max 10, Increment 3 and a
    // buddy showing 9: up gives 12, which is held to 10.
    const int64_t next = std::clamp<int64_t>(from + int64_t{direction} * Increment, lo, hi);
    value_ = static_cast<int32_t>(next);
    if (buddy_) buddy_->setText(QString::number(value_));
    emit Change();
}

void UpDown::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int half = height() / 2;
    up_->setGeometry(0, 0, width(), half);
    down_->setGeometry(0, half, width(), height() - half);
}

}  // namespace lq
