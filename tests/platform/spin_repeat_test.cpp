/*
 * Drives SpinRepeat with synthetic mouse events, or with direct Press and Release calls, on a
 * ManualRepeatClock, so the timing of repeated steps is checked to the millisecond without
 * waiting. Rig wires one SpinSteps set to one button. Read gives the box's value, Step computes
 * the next value, Show writes it back and logs it with the clock's time, Stops decides when to
 * end, and Finished logs the end. The tests expect one step at the press, the next at 500 ms, then
 * one every 50 ms. A run ends on release, on a stop value, when its button is hidden, or when
 * another attached button is pressed. The last test uses the default timer clock and pumps the
 * real event loop.
 */
#include "platform/forms/spin_repeat.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QThread>
#include <QToolButton>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

using namespace lq;

namespace {

// One value as shown or finished, stamped with the manual clock's time in milliseconds. The
// defaulted equality lets whole vectors of them be compared with EXPECT_EQ.
struct Shown {
    int64_t ms;
    double value;
    bool operator==(const Shown&) const = default;
};

// Prints as value@ms, so a failing comparison reads in the same form as the expected tables.
std::ostream& operator<<(std::ostream& os, const Shown& s) {
    return os << s.value << "@" << s.ms;
}

// A spin button on a manual clock that records every value it shows (with the clock's time), how
// often the box was read and how the repeat ended.
struct Rig {
    QWidget window;
    // Parented to window, which deletes it. Because it is declared after window, window already
    // exists when this initializer runs.
    QToolButton* button = new QToolButton(&window);
    // Declared before repeat, so members are destroyed in reverse order and repeat goes first; the
    // clock it was given outlives it.
    ManualRepeatClock clock;
    SpinRepeat repeat;
    // The value that Read returns and that Show overwrites.
    double box = 0;
    // Counts Read calls, so a test can check that the box is read only once per press.
    int reads = 0;
    std::vector<Shown> shown;
    std::vector<Shown> finished;

    // The clock is set before Attach, so every press the button receives already runs on the
    // manual clock.
    Rig(std::function<double(double)> step, std::function<bool(double)> stops, double start) : box(start) {
        repeat.SetClock(&clock);
        SpinSteps s;
        s.Read = [this] {
            ++reads;
            return box;
        };
        s.Step = std::move(step);
        // Writing box here means a later Read would see the shown value; the timestamp records
        // when each repeat step fired.
        s.Show = [this](double v) {
            box = v;
            shown.push_back({clock.Now(), v});
        };
        s.Stops = std::move(stops);
        s.Finished = [this](double v) { finished.push_back({clock.Now(), v}); };
        repeat.Attach(button, std::move(s));
    }

    // A press carries its button among the held buttons, while a release carries none. sendEvent
    // delivers synchronously, so the press's first step has already been shown when Mouse returns.
    void Mouse(QEvent::Type type, Qt::MouseButton b) {
        const QPointF at(2, 2);
        QMouseEvent e(type, at, button->mapToGlobal(at), b,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(b),
                      Qt::NoModifier);
        QApplication::sendEvent(button, &e);
    }
};

// Whole steps held to [lo, hi], ending at the bound in the direction of the step.
std::function<double(double)> Whole(int direction, double lo, double hi) {
    // Example: with direction -1 in [1, 20], 5 gives 4 and 1 stays 1. A start outside the range,
    // such as 40, clamps to 20 on the first step.
    return [=](double v) { return std::clamp(v + direction, lo, hi); };
}
// An exact comparison is enough because Whole only produces whole numbers within the bounds.
std::function<bool(double)> At(double bound) {
    return [=](double v) { return v == bound; };
}

}  // namespace

// Trace of the first case: from 5 going down, 4 shows at 0 ms, 3 at 500, 2 at 550 and 1 at 600,
// where At(1) stops the run and Finished reports 1 at 600. In the release case, steps come at 0,
// 500 and 550, and the release at 560 ends the run on 8 before the 600 ms step.
TEST(SpinRepeat, StepsAtThePressThenAfter500AndEvery50MsUntilReleaseOrBound) {
    struct Case {
        const char* name;
        double start;
        int direction;
        int32_t releaseAt;  // -1: held for a second
        std::vector<Shown> shown;
        Shown finished;
    };
    const Case cases[] = {
        {"held down from 5: stops at the bound 1",
         5,
         -1,
         -1,
         {{0, 4}, {500, 3}, {550, 2}, {600, 1}},
         {600, 1}},
        {"held up from 17: stops at 20", 17, 1, -1, {{0, 18}, {500, 19}, {550, 20}}, {550, 20}},
        {"released before 500 ms: one step", 5, 1, 499, {{0, 6}}, {499, 6}},
        {"released between steps", 5, 1, 560, {{0, 6}, {500, 7}, {550, 8}}, {560, 8}},
        {"pressed at the bound: one step that keeps it, and the end", 20, 1, -1, {{0, 20}}, {0, 20}},
        {"a box outside the range comes in at once", 40, -1, 520, {{0, 20}, {500, 19}}, {520, 19}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The stop value is the bound the step runs toward, so a run ends as soon as the clamp
        // pins the value.
        Rig rig(Whole(c.direction, 1, 20), At(c.direction > 0 ? 20 : 1), c.start);
        rig.Mouse(QEvent::MouseButtonPress, Qt::LeftButton);
        if (c.releaseAt >= 0) {
            rig.clock.Advance(c.releaseAt);
            rig.Mouse(QEvent::MouseButtonRelease, Qt::LeftButton);
        }
        // Advancing a further second after any release shows that no step fires once the run has
        // ended.
        rig.clock.Advance(1000);
        EXPECT_EQ(rig.shown, c.shown);
        ASSERT_EQ(rig.finished.size(), 1u);  // told once, however it ended
        EXPECT_EQ(rig.finished[0], c.finished);
        EXPECT_EQ(rig.reads, 1);  // the box is read at the press only
        // After every kind of ending, the repeat is idle and the clock has no pending tick.
        EXPECT_FALSE(rig.repeat.Active());
        EXPECT_FALSE(rig.clock.Armed());
    }
}

// The press shows 4. The box is then set to 15, but the 500 ms step shows 5, so each step
// continues from the repeat's own last value rather than reading the box again.
TEST(SpinRepeat, GoesOnFromItsOwnValueNotFromTheBox) {
    Rig rig(Whole(1, 1, 20), At(20), 3);
    rig.Mouse(QEvent::MouseButtonPress, Qt::LeftButton);
    rig.box = 15;  // something else writes the box meanwhile
    rig.clock.Advance(500);
    EXPECT_EQ(rig.shown.back(), (Shown{500, 5}));
}

TEST(SpinRepeat, StopsOnACallersStopValueInsideTheRange) {
    // A ratio stepped by 1.1 that stops on 1.0 when it crosses it, as the shape dialogs step it.
    const double start = 0.9;
    // Trace from 0.9: the press shows 0.9 × 1.1 = 0.99. At 500 ms, 0.99 × 1.1 = 1.089 would cross
    // 1 from below, so the step returns exactly 1.0; stops accepts that, and the run ends with two
    // values. The 10000 cap is the other stop.
    const auto step = [start](double v) {
        const double next = v * 1.1;
        return start < 1 && v < 1 && next > 1 ? 1.0 : std::min(next, 10000.0);
    };
    const auto stops = [](double v) { return v == 1.0 || v == 10000.0; };
    Rig rig(step, stops, start);
    rig.Mouse(QEvent::MouseButtonPress, Qt::LeftButton);
    rig.clock.Advance(2000);
    ASSERT_EQ(rig.shown.size(), 2u);
    EXPECT_DOUBLE_EQ(rig.shown[0].value, 0.99);
    EXPECT_EQ(rig.shown[1], (Shown{500, 1.0}));
    EXPECT_EQ(rig.finished.size(), 1u);
}

TEST(SpinRepeat, OnlyTheLeftButtonActsAndAHiddenButtonEndsItsRepeat) {
    Rig rig(Whole(1, 1, 20), At(20), 5);
    // Right and middle presses start nothing, so a full second passes with no value shown.
    rig.Mouse(QEvent::MouseButtonPress, Qt::RightButton);
    rig.Mouse(QEvent::MouseButtonPress, Qt::MiddleButton);
    rig.clock.Advance(1000);
    EXPECT_TRUE(rig.shown.empty());
    EXPECT_FALSE(rig.repeat.Active());

    rig.Mouse(QEvent::MouseButtonPress, Qt::LeftButton);
    rig.Mouse(QEvent::MouseButtonRelease, Qt::RightButton);  // another button's release changes nothing
    rig.clock.Advance(500);
    // Two values: the one at the press and the one at 500 ms.
    EXPECT_EQ(rig.shown.size(), 2u);

    rig.window.show();
    // Hiding the button ends the run at once and reports Finished a single time. The following
    // second adds no steps.
    rig.button->hide();  // no release will come
    EXPECT_FALSE(rig.repeat.Active());
    rig.clock.Advance(1000);
    EXPECT_EQ(rig.shown.size(), 2u);
    EXPECT_EQ(rig.finished.size(), 1u);
}

// Trace: the box starts at 10. Pressing up shows 11, and at 500 ms 12. Pressing down first ends
// the up run, so Finished reports 'u', then steps down to 11, and 500 ms later to 10. Release ends
// the down run with 'd'.
TEST(SpinRepeat, APressOnAnotherButtonEndsTheRunningRepeatFirst) {
    QWidget window;
    auto* up = new QToolButton(&window);
    auto* down = new QToolButton(&window);
    ManualRepeatClock clock;
    SpinRepeat repeat;
    repeat.SetClock(&clock);
    double box = 10;
    std::vector<char> ends;
    const auto steps = [&](int direction, char name) {
        SpinSteps s;
        s.Read = [&] { return box; };
        s.Step = Whole(direction, 1, 20);
        s.Show = [&](double v) { box = v; };
        s.Stops = At(direction > 0 ? 20 : 1);
        s.Finished = [&ends, name](double) { ends.push_back(name); };
        return s;
    };
    repeat.Attach(up, steps(1, 'u'));
    repeat.Attach(down, steps(-1, 'd'));
    repeat.Press(up);
    clock.Advance(500);
    EXPECT_EQ(box, 12);
    repeat.Press(down);
    EXPECT_EQ(ends, std::vector<char>({'u'}));
    EXPECT_EQ(box, 11);
    clock.Advance(500);
    EXPECT_EQ(box, 10);
    repeat.Release();
    EXPECT_EQ(ends, std::vector<char>({'u', 'd'}));
}

// No SetClock call here, so the repeat uses its timer clock. From 1 the press shows 2, then timer
// events bring 3 and the stop value 4. The loop allows up to 200 rounds of event processing and a
// 10 ms sleep before giving up.
TEST(SpinRepeat, TheTimerClockRepeatsInTheEventLoop) {
    // The program's clock: the same steps come from timer events while the event loop runs.
    QWidget window;
    auto* button = new QToolButton(&window);
    SpinRepeat repeat;
    double box = 1;
    bool ended = false;
    SpinSteps s;
    s.Read = [&] { return box; };
    s.Step = Whole(1, 1, 4);
    s.Show = [&](double v) { box = v; };
    s.Stops = At(4);
    s.Finished = [&](double) { ended = true; };
    repeat.Attach(button, std::move(s));
    repeat.Press(button);
    EXPECT_EQ(box, 2);
    for (int i = 0; i < 200 && !ended; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
    EXPECT_TRUE(ended);
    EXPECT_EQ(box, 4);
}
