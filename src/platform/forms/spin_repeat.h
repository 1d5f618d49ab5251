#pragma once
// The automatic repeat of spin buttons: a small button beside a number box steps the box once
// when the left mouse button goes down on it, again 500 ms later and then every 50 ms while the
// button is held. The repeat ends when the mouse button is released (wherever the pointer is) or
// when the value reaches the stop value the caller names; the caller is told once, at the end,
// so it can commit the value then.
//
// The value is read from the box once, at the press; each later step goes on from the stepped
// value. Steps run from timer events and never wait in a loop, so no handler runs inside
// another. One SpinRepeat serves all spin buttons of a form (one can be held at a time).
//
// The time comes from a RepeatClock: a Qt timer in the program, a ManualRepeatClock in tests.

#include <QObject>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

class QAbstractButton;

namespace lq {

// The time base of a repeat: calls `due` once, `ms` milliseconds after Arm. A new Arm replaces
// the pending call; Disarm drops it.
class RepeatClock {
public:
    virtual ~RepeatClock() = default;
    virtual void Arm(int32_t ms, std::function<void()> due) = 0;
    virtual void Disarm() = 0;
};

// The clock of the program: a single-shot precise Qt timer.
class TimerRepeatClock : public RepeatClock {
public:
    TimerRepeatClock();
    ~TimerRepeatClock() override;
    void Arm(int32_t ms, std::function<void()> due) override;
    void Disarm() override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// A clock that moves only when told: Advance runs every call that falls due, in time order,
// each at its own moment (a call armed while advancing counts from that moment).
class ManualRepeatClock : public RepeatClock {
public:
    void Arm(int32_t ms, std::function<void()> due) override;
    void Disarm() override;
    void Advance(int32_t ms);
    int64_t Now() const { return now_; }
    bool Armed() const { return static_cast<bool>(due_); }

private:
    int64_t now_ = 0;
    int64_t dueAt_ = 0;
    std::function<void()> due_;
};

// What one spin button does to its box.
struct SpinSteps {
    std::function<double()> Read;          // the box's value, read once at the press
    std::function<double(double)> Step;    // the next value, stepped and held to its bound
    std::function<void(double)> Show;      // writes a value into the box
    std::function<bool(double)> Stops;     // true at a value where the repeat ends though held
    std::function<void(double)> Finished;  // the repeat ended (release or stop value); may be empty
};

class SpinRepeat : public QObject {
    Q_OBJECT

public:
    static constexpr int32_t kFirstDelay = 500;  // ms from the press to the second step
    static constexpr int32_t kNextDelay = 50;    // ms between the later steps

    explicit SpinRepeat(QObject* parent = nullptr);
    ~SpinRepeat() override;

    // Uses `clock` (owned by the caller, which keeps it alive while this object lives) instead
    // of the timer; nullptr goes back to the timer. A running repeat is ended first.
    void SetClock(RepeatClock* clock);

    // Makes `button` a spin button: a left press on it starts a repeat with `steps`, the release
    // of the left button ends it. Other mouse buttons do nothing.
    void Attach(QAbstractButton* button, SpinSteps steps);

    // The same as a left press on (and the release of) an attached button.
    void Press(QAbstractButton* button);
    void Release();

    bool Active() const { return active_ != nullptr; }
    // Steps made by the current (or the last) repeat.
    int32_t StepCount() const { return steps_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void StepOnce();
    void Finish();
    RepeatClock& Clock();

    std::map<QAbstractButton*, SpinSteps> buttons_;
    TimerRepeatClock timerClock_;
    RepeatClock* clock_ = nullptr;
    const SpinSteps* active_ = nullptr;
    QPointer<QAbstractButton> activeButton_;
    double value_ = 0;
    int32_t steps_ = 0;
};

}  // namespace lq
