/*
 * Attaches to a box an event filter that runs a check when focus leaves the box and, when asked,
 * when Return is pressed in it. The filter is a child of the box, so it is deleted with the box.
 */
#include "platform/lost_focus.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QWidget>

#include "platform/input_codes.h"

namespace lq {
namespace {

class LostFocusFilter : public QObject {
public:
    LostFocusFilter(QWidget* box, std::function<void()> check, EnterChecks enter)
        : QObject(box), box_(box), check_(std::move(check)), enter_(enter) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The filter is installed only on the box, so this test keeps other watched objects out of
        // the check.
        if (watched != box_) return false;
        if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            // Focus lost because another window became active or a popup opened does not run the
            // check.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) check_();
        } else if (enter_ == EnterChecks::Yes && event->type() == QEvent::KeyPress &&
                   KeyCodeOf(*static_cast<QKeyEvent*>(event)) == kKeyReturn) {
            check_();
            // True consumes the Return, so the box itself never receives that key press.
            return true;
        }
        return false;
    }

private:
    QWidget* box_;
    std::function<void()> check_;
    EnterChecks enter_;
};

}  // namespace

void ConnectLostFocus(QWidget* box, std::function<void()> check, EnterChecks enter) {
    box->installEventFilter(new LostFocusFilter(box, std::move(check), enter));
}

}  // namespace lq
