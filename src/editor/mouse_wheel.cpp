/*
 * Sends wheel turns within one hooked window to a slider, through an application-wide event
 * filter. HookMouseWheel stores the window, the three controls and the step in the shared Wheel*
 * globals, and a non-null WheelPrevProc marks the hook as in place. WheelWndProc then picks a
 * control by the keys held and WheelSteps turns the distance into steps. UnhookMouseWheel deletes
 * the filter and clears the window, after which InsideWheelWindow rejects every event.
 */
#include "editor/mouse_wheel.h"

#include <QAbstractSlider>
#include <QApplication>
#include <QTextEdit>
#include <QWheelEvent>
#include <QWidget>

#include "editor/state.h"
#include "platform/forms/key_state.h"

namespace lq {
namespace {

constexpr int32_t kNotch = 120;

class WheelFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override { return WheelWndProc(watched, event); }
};

// A widget of the hooked window, outside any text box: a text box being typed in keeps its own
// wheel.
bool InsideWheelWindow(QObject* watched) {
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || !WheelWindow || !(w == WheelWindow || WheelWindow->isAncestorOf(w))) return false;
    // Any QTextEdit between the widget and the window, the widget itself included, keeps the
    // wheel.
    for (QWidget* p = w; p && p != WheelWindow; p = p->parentWidget())
        if (qobject_cast<QTextEdit*>(p)) return false;
    return true;
}

}  // namespace

bool HookMouseWheel(QWidget* window, QAbstractSlider* verticalBar, QAbstractSlider* horizontalBar,
                    QAbstractSlider* slider, int32_t step) {
    // A second hook is refused while WheelPrevProc is set. The remainder starts at 0 on each new
    // hook.
    if (!window || !qApp || WheelPrevProc) return false;
    WheelWindow = window;
    WheelVerticalBar = verticalBar;
    WheelHorizontalBar = horizontalBar;
    WheelSlider = slider;
    WheelStep = step;
    WheelRemainder = 0;
    auto* filter = new WheelFilter(window);
    // The application sees a wheel event before the control under the pointer does.
    qApp->installEventFilter(filter);
    WheelPrevProc = filter;
    return true;
}

bool UnhookMouseWheel() {
    if (!WheelPrevProc) return false;
    if (qApp) qApp->removeEventFilter(WheelPrevProc);
    delete WheelPrevProc.data();
    WheelPrevProc = nullptr;
    WheelWindow = nullptr;
    return true;
}

int32_t WheelDelta(int32_t wParam) {
    // For example, a wParam of 0xFF880000 has the high word 0xFF88, which reads as -120 once
    // signed.
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(wParam) >> 16));
}

int32_t WheelSteps(int32_t delta, bool shift, bool control) {
    WheelRemainder += delta;
    // For example, two deltas of 60 give 0 notches and then 1. A delta of -200 gives -1 and keeps
    // -80 for later.
    const int32_t notches = WheelRemainder / kNotch;  // towards zero: the rest waits for more
    WheelRemainder -= notches * kNotch;
    if (notches == 0) return 0;
    // Towards the user (negative) scrolls down or right and zooms out.
    if (shift) return -notches;
    if (control) return notches;
    return -notches;
}

bool WheelWndProc(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Wheel || !InsideWheelWindow(watched)) return false;
    auto* e = static_cast<QWheelEvent*>(event);
    const QPoint angle = e->angleDelta();
    // The vertical delta wins, and a purely horizontal wheel uses x.
    const int32_t delta = angle.y() != 0 ? angle.y() : angle.x();
    const bool shift = KeyDownNow(HeldKey::Shift);
    const bool control = KeyDownNow(HeldKey::Control);
    QAbstractSlider* target = shift     ? WheelHorizontalBar.data()
                              : control ? WheelSlider.data()
                                        : WheelVerticalBar.data();
    const int32_t steps = WheelSteps(delta, shift, control);
    if (target && steps != 0) {
        // min and max are sorted so that a control with an inverted range still clamps correctly.
        // The sum in long long cannot overflow before the clamp.
        const int lo = std::min(target->minimum(), target->maximum());
        const int hi = std::max(target->minimum(), target->maximum());
        const long long wanted =
            static_cast<long long>(target->value()) + static_cast<long long>(steps) * WheelStep;
        target->setValue(static_cast<int>(std::clamp<long long>(wanted, lo, hi)));
    }
    // Every wheel event inside the window is used up, including one that was still short of a
    // notch or had no target.
    return true;
}

}  // namespace lq
