#include "platform/forms/lost_focus.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QWidget>

#include "platform/drawing/input_codes.h"

namespace lq {
namespace {

class LostFocusFilter : public QObject {
public:
    LostFocusFilter(QWidget* box, std::function<void()> check, EnterChecks enter)
        : QObject(box), box_(box), boxClass_(box->metaObject()), check_(std::move(check)), enter_(enter) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != box_) return false;
        // A box being destroyed takes the focus from itself; that is no leaving, and the form
        // whose check this is may be gone already. Only the QWidget part of such a box is left,
        // so its class is no longer the one it was made as.
        if (box_->metaObject() != boxClass_) return false;
        if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) check_();
        } else if (enter_ == EnterChecks::Yes && event->type() == QEvent::KeyPress &&
                   KeyCodeOf(*static_cast<QKeyEvent*>(event)) == kKeyReturn) {
            check_();
            return true;
        }
        return false;
    }

private:
    QWidget* box_;
    const QMetaObject* boxClass_;
    std::function<void()> check_;
    EnterChecks enter_;
};

}  // namespace

void ConnectLostFocus(QWidget* box, std::function<void()> check, EnterChecks enter) {
    box->installEventFilter(new LostFocusFilter(box, std::move(check), enter));
}

}  // namespace lq
