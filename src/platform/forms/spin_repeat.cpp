/*
 * Runs the press-and-hold repeat of spin buttons on a swappable clock. An event filter on each
 * attached button turns left presses and releases into Press and Release; Press reads the start
 * value, takes the first step at once and arms the clock for kFirstDelay, and each StepOnce
 * re-arms for kNextDelay before stepping, so the chain runs until Finish disarms it.
 * TimerRepeatClock wraps a single-shot Qt timer, and ManualRepeatClock runs due calls on Advance.
 * active_ points into buttons_, so when a button is destroyed its entry is dropped and its repeat
 * halted, without Finished.
 */
#include "platform/forms/spin_repeat.h"

#include <QAbstractButton>
#include <QEvent>
#include <QMouseEvent>
#include <QTimer>
#include <utility>

namespace lq {

// ---- Clocks ----

struct TimerRepeatClock::Impl {
    QTimer timer;
    std::function<void()> due;
};

TimerRepeatClock::TimerRepeatClock() : impl_(std::make_unique<Impl>()) {
    impl_->timer.setSingleShot(true);
    impl_->timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&impl_->timer, &QTimer::timeout, [impl = impl_.get()] {
        // The call may arm the clock again, so it runs from a copy.
        std::function<void()> due = std::move(impl->due);
        // A moved-from std::function is not guaranteed empty; clearing it makes sure that a call
        // which does not re-arm leaves nothing pending.
        impl->due = nullptr;
        if (due) due();
    });
}

TimerRepeatClock::~TimerRepeatClock() = default;

void TimerRepeatClock::Arm(int32_t ms, std::function<void()> due) {
    impl_->due = std::move(due);
    impl_->timer.start(ms);
}

void TimerRepeatClock::Disarm() {
    impl_->timer.stop();
    impl_->due = nullptr;
}

void ManualRepeatClock::Arm(int32_t ms, std::function<void()> due) {
    due_ = std::move(due);
    dueAt_ = now_ + ms;
}

void ManualRepeatClock::Disarm() {
    due_ = nullptr;
}

void ManualRepeatClock::Advance(int32_t ms) {
    const int64_t end = now_ + ms;
    // Example: armed for 500 at time 0, Advance(600) runs the call at 500; if that call re-arms
    // for 50, the new due time of 550 also falls within 600 and runs too, and then the time
    // becomes 600.
    while (due_ && dueAt_ <= end) {
        now_ = dueAt_;
        std::function<void()> due = std::move(due_);
        due_ = nullptr;
        due();
    }
    now_ = end;
}

// ---- The repeat ----

SpinRepeat::SpinRepeat(QObject* parent) : QObject(parent) {}

SpinRepeat::~SpinRepeat() {
    Clock().Disarm();
}

RepeatClock& SpinRepeat::Clock() {
    // A null clock_ means the built-in Qt timer.
    return clock_ ? *clock_ : timerClock_;
}

void SpinRepeat::SetClock(RepeatClock* clock) {
    if (Active()) Finish();
    // Disarms the old clock before swapping, so a call still pending on it cannot step after the
    // switch.
    Clock().Disarm();
    clock_ = clock;
}

void SpinRepeat::Attach(QAbstractButton* button, SpinSteps steps) {
    if (!button) return;
    buttons_[button] = std::move(steps);
    button->installEventFilter(this);
    connect(button, &QObject::destroyed, this, [this, button] {
        const auto it = buttons_.find(button);
        if (it == buttons_.end()) return;
        // Erasing the entry would leave active_ dangling, so a repeat on this button is stopped
        // first; Finished is not called.
        if (active_ == &it->second) {
            Clock().Disarm();
            active_ = nullptr;
        }
        buttons_.erase(it);
    });
}

void SpinRepeat::Press(QAbstractButton* button) {
    const auto it = buttons_.find(button);
    if (it == buttons_.end()) return;
    if (Active()) Finish();  // a press while another repeat runs ends that one first
    active_ = &it->second;
    activeButton_ = button;
    steps_ = 0;
    value_ = active_->Read ? active_->Read() : 0;
    Clock().Arm(kFirstDelay, [this] { StepOnce(); });
    // The first step, at the press.
    const SpinSteps* s = active_;
    value_ = s->Step ? s->Step(value_) : value_;
    ++steps_;
    if (s->Show) s->Show(value_);
    // The active_ == s check skips the stop test when the callbacks above have already ended this
    // repeat.
    if (active_ == s && s->Stops && s->Stops(value_)) Finish();
}

void SpinRepeat::StepOnce() {
    const SpinSteps* s = active_;
    if (!s) return;
    // Arming before stepping starts the 50 ms wait before the step runs, and a Finish from the
    // stop test below cancels this arm.
    Clock().Arm(kNextDelay, [this] { StepOnce(); });
    value_ = s->Step ? s->Step(value_) : value_;
    ++steps_;
    if (s->Show) s->Show(value_);
    if (active_ == s && s->Stops && s->Stops(value_)) Finish();
}

void SpinRepeat::Release() {
    if (Active()) Finish();
}

void SpinRepeat::Finish() {
    Clock().Disarm();
    const SpinSteps* s = active_;
    active_ = nullptr;
    activeButton_ = nullptr;
    if (s && s->Finished) s->Finished(value_);
}

bool SpinRepeat::eventFilter(QObject* watched, QEvent* event) {
    auto* button = qobject_cast<QAbstractButton*>(watched);
    // Objects that are not attached buttons pass through untouched; the filter never consumes an
    // event, so the button still handles its own clicks.
    if (!button || buttons_.find(button) == buttons_.end()) return QObject::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::MouseButtonPress:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && button->isEnabled())
                Press(button);
            break;
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && activeButton_ == button)
                Release();
            break;
        case QEvent::Hide:
        case QEvent::EnabledChange:
            // A button that goes away or is disabled gets no release: its repeat ends now.
            if (activeButton_ == button && (!button->isVisible() || !button->isEnabled())) Release();
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace lq
