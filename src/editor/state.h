#pragma once
// Program-wide state of the page editor: its internal clipboard, and the wheel hook (the window
// whose wheel moves the controls, the controls, the step per notch, and the part of a notch that
// high-resolution wheels have sent without reaching a whole one).

#include <QPointer>
#include <cstdint>

#include "core/page_records.h"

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

// The page editor's internal clipboard, kept from one opening of the editor to the next: the
// width of the picture last cut or copied (a fraction of the page width), and one copied text,
// arrow, circle and rectangle. A text entry is empty when its RTF is empty, the others when their
// style is -1.
inline float ClipImageValue = 0;
inline TextRecord ClipText;
inline ArrowRecord ClipArrow = [] {
    ArrowRecord r;
    r.LineStyle = -1;
    return r;
}();
inline ShapeRecord ClipCircle = [] {
    ShapeRecord r;
    r.LineStyle = -1;
    return r;
}();
inline ShapeRecord ClipRectangle = ClipCircle;

}  // namespace lq
