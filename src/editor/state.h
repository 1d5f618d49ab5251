#pragma once
// Program-wide state of the page editor's wheel hook: the window whose wheel moves the controls,
// the controls, the step per notch, and the part of a notch that high-resolution wheels have sent
// without reaching a whole one.

#include <QPointer>
#include <cstdint>

class QAbstractSlider;
class QObject;
class QWidget;

namespace lq {

inline QPointer<QWidget> WheelWindow;
inline QPointer<QAbstractSlider> WheelVerticalBar;
inline QPointer<QAbstractSlider> WheelHorizontalBar;
inline QPointer<QAbstractSlider> WheelSlider;
inline int32_t WheelStep = 20;
// The event filter that stands in for the window's own wheel handling while the hook is in.
inline QPointer<QObject> WheelPrevProc;
inline int32_t WheelRemainder = 0;

}  // namespace lq
