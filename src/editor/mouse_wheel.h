#pragma once
// The page editor's mouse wheel: while hooked, a wheel turn anywhere in the window moves one
// control by the step per notch (120 units of the wheel): the vertical bar, the horizontal bar
// with Shift, the zoom slider with Ctrl. The value is held to the control's range and assigned, so
// the control's own change handler scrolls or zooms. A wheel event without movement moves
// nothing; high-resolution deltas add up until they make a notch. A text box in the window keeps
// its own wheel.

#include <cstdint>

class QAbstractSlider;
class QEvent;
class QObject;
class QWidget;

namespace lq {

// Installs the hook on `window`; false when it cannot be installed (no window, or a hook is in).
bool HookMouseWheel(QWidget* window, QAbstractSlider* verticalBar, QAbstractSlider* horizontalBar,
                    QAbstractSlider* slider, int32_t step);
// Takes the hook away; false when none is in.
bool UnhookMouseWheel();

// The hook's handling of one event sent to `watched`: true when it was a wheel event inside the
// hooked window and so was used up.
bool WheelWndProc(QObject* watched, QEvent* event);

// The signed wheel distance held in the high word of a message's wParam.
int32_t WheelDelta(int32_t wParam);

// The control moves for a wheel distance `delta` (in 1/120 notches) with the keys held: the
// change of the control's value in steps (before the clamp), 0 for no movement.
int32_t WheelSteps(int32_t delta, bool shift, bool control);

}  // namespace lq
