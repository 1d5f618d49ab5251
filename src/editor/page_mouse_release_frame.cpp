// The release of the gestures that change no page object: the parameter block moved or resized,
// the plot frame resized or moved, a picture resized with the drag tool, the copy range, the
// right button with the copy tool, the zoom window and the pan. Millimetres are kept to the
// hundredth.

#include <QFrame>
#include <QScrollBar>
#include <QSignalBlocker>
#include <cmath>

#include "base/text/rounding.h"
#include "core/settings_state.h"
#include "editor/page_mouse_release.h"
#include "page/model/state.h"
#include "page/undo/undo_snapshots.h"
#include "page/undo/undo_stack.h"
#include "page/view/hit_tests.h"
#include "page/view/selection_marks.h"
#include "page/window/page_editor_window.h"
#include "platform/forms/beep.h"
#include "platform/forms/control_geometry.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/pointer.h"
#include "platform/forms/tool_bar.h"

namespace lq {
namespace {

float Hundredths(double mm) {
    return static_cast<float>(RoundHalfEven(mm * 100) / 100);
}

void OrderDragBox(PageViewState& v) {
    if (v.DragBoxLeft > v.DragBoxRight) std::swap(v.DragBoxLeft, v.DragBoxRight);
    if (v.DragBoxTop > v.DragBoxBottom) std::swap(v.DragBoxTop, v.DragBoxBottom);
}

bool ScalesUsable(const PageViewState& v) {
    return v.PixelsPerMmX != 0 && v.PixelsPerMmY != 0;
}

// The parameter block's millimetres from the ordered drag box: left from the frame's left edge,
// top above the frame's bottom edge.
void SetParameterBox(PageViewState& v) {
    OrderDragBox(v);
    const double mmX = v.PixelsPerMmX, mmY = v.PixelsPerMmY;
    ParameterLeft = Hundredths((double(v.DragBoxLeft) - v.FramePx.Left) / mmX);
    ParameterTop = Hundredths((double(v.FramePx.Bottom) - v.DragBoxTop) / mmY);
    ParameterWidth = Hundredths((double(v.DragBoxRight) - v.DragBoxLeft) / mmX);
    ParameterHeight = Hundredths((double(v.DragBoxBottom) - v.DragBoxTop) / mmY);
}

// A resize that comes out at the millimetres it had takes its step back.
ReleaseEnd TakeBackUnchanged(Form8& f) {
    PopUndo();
    f.UpdateUndoMenu();
    EraseSelectionMarks(f.Picture1->Dc(), f.View);
    EditorTool = 10;
    SetAppPointer(kPointerDefault);
    return ReleaseEnd::Ended;
}

ReleaseEnd ResizeParameterBlock(Form8& f) {
    PageViewState& v = f.View;
    UndoRecord& r = RecordUndoStep(f, kUndoBoxResized);
    FillBoxSnapshot(r, kParameterBlockSlot);
    SetParameterBox(v);
    SelectedImage = -1;
    if (ParameterLeft == r.Sng[1] && ParameterTop == r.Sng[2] && ParameterWidth == r.Sng[3] &&
        ParameterHeight == r.Sng[4])
        return TakeBackUnchanged(f);
    EditorTool = 10;
    RepaintObjects(f);
    return ReleaseEnd::Done;
}

ReleaseEnd ResizePlotFrame(Form8& f) {
    PageViewState& v = f.View;
    if (v.DragBoxLeft > v.DragBoxRight || v.DragBoxTop > v.DragBoxBottom) {
        // Dragged inside out: refused.
        Beep();
        EditorTool = 10;
        SelectedImage = -1;
        RepaintObjects(f);
        ZoomWindowMode = 0;
        return ReleaseEnd::Ended;
    }
    UndoRecord& r = RecordUndoStep(f, kUndoFrameChanged);
    FillFrameSnapshot(r);
    r.Lng[1] = 0;
    const double mmX = v.PixelsPerMmX, mmY = v.PixelsPerMmY;
    ShiftXAxis = Hundredths(v.DragBoxLeft / mmX);
    LengthXAxis = Hundredths(v.DragBoxRight / mmX - ShiftXAxis);
    ShiftYAxis = Hundredths((double(v.PageHeightPx) - v.DragBoxBottom) / mmY);
    LengthYAxis = Hundredths((double(v.DragBoxBottom) - v.DragBoxTop) / mmY);
    SelectedImage = -1;
    if (ShiftXAxis == r.Sng[1] && LengthXAxis == r.Sng[2] && ShiftYAxis == r.Sng[3] &&
        LengthYAxis == r.Sng[4])
        return TakeBackUnchanged(f);
    // The page objects, held in frame fractions, follow the frame.
    EditorTool = 10;
    RepaintPage(f);
    return ReleaseEnd::Done;
}

void ResizePicture(Form8& f) {
    PageViewState& v = f.View;
    ImageRecord& im = ImageObjects[static_cast<size_t>(SelectedImage)];
    if (im.State < 0 || !(v.PageWidthPx > 0)) return;
    FillBoxSnapshot(RecordUndoStep(f, kUndoBoxResized), SelectedImage);
    im.Width = static_cast<float>(std::abs(double(v.DragBoxLeft) - v.DragBoxRight) / v.PageWidthPx);
    im.Height = im.Width * im.Aspect;
    EditorTool = 10;
    RepaintObjects(f);
}

// One scroll position of the pan, aligned to the nearest value of its bar: the part of the page
// that lies before the view, `before` layout units of a page `length` long.
float AlignedScroll(QScrollBar& bar, int32_t scrollMax, double before, double length) {
    const double m = scrollMax, large = bar.pageStep();
    if (!(length > 0) || !(large < m)) return 0;  // the whole page fits
    const double fraction = before / length;
    const double v = std::clamp(fraction * m / (1 - large / m), 0.0, m);
    int16_t value = 0;
    ToInt16(v, value);
    const QSignalBlocker block(bar);
    bar.setValue(value);
    return static_cast<float>((1 - large / m) * (value / m));
}

}  // namespace

void ReleaseParameterBlockMove(Form8& f) {
    PageViewState& v = f.View;
    if (v.DragBoxLeft == v.ParamBoxPx.Left && v.DragBoxTop == v.ParamBoxPx.Top) {
        SelectedImage = -1;
        EraseSelectionMarks(f.Picture1->Dc(), v);
        return;
    }
    if (!ScalesUsable(v)) return;
    FillBoxSnapshot(RecordUndoStep(f, kUndoBoxMoved), kParameterBlockSlot);
    SetParameterBox(v);
    SelectedImage = -1;
    v.MarksKind = kMarksNone;
    RepaintPage(f);
}

ReleaseEnd ReleaseBoxDrag(Form8& f) {
    PageViewState& v = f.View;
    if (v.DragBoxLeft == v.DragBoxRight || v.DragBoxTop == v.DragBoxBottom) return ReleaseEnd::Done;
    if (SelectedImage == kParameterBlockIndex)
        return ScalesUsable(v) ? ResizeParameterBlock(f) : ReleaseEnd::Done;
    if (SelectedImage == kPlotFrameIndex) return ScalesUsable(v) ? ResizePlotFrame(f) : ReleaseEnd::Done;
    if (SelectedImage >= 1 && SelectedImage <= kMaxImageSlot) ResizePicture(f);
    return ReleaseEnd::Done;
}

void ReleaseCopyRange(Form8& f) {
    PageViewState& v = f.View;
    Surface& dc = f.Picture1->Dc();
    // The drag drew the box from its own first corner; it is drawn again from the ordered corners,
    // so that the marks on the page are the ones the next erase draws.
    EraseSelectionMarks(dc, v);
    if (v.CopyBoxLeft > v.CopyBoxRight) std::swap(v.CopyBoxLeft, v.CopyBoxRight);
    if (v.CopyBoxTop > v.CopyBoxBottom) std::swap(v.CopyBoxTop, v.CopyBoxBottom);
    // Every edge is held on the page, so a box dragged off the page gives no range at all.
    const auto onPage = [](double px, double size) {
        return static_cast<float>(size > 0 ? std::clamp(px / size, 0.0, 1.0) : 0.0);
    };
    const float l = onPage(v.CopyBoxLeft, v.PageWidthPx), r = onPage(v.CopyBoxRight, v.PageWidthPx);
    const float t = onPage(v.CopyBoxTop, v.PageHeightPx), b = onPage(v.CopyBoxBottom, v.PageHeightPx);
    if (l != r && t != b) {
        CopyRangeLeft = l, CopyRangeRight = r, CopyRangeTop = t, CopyRangeBottom = b;
    } else {
        // No width or no height: the range stays as it was and is shown again.
        ToInt32(double(CopyRangeLeft) * v.PageWidthPx, v.CopyBoxLeft);
        ToInt32(double(CopyRangeRight) * v.PageWidthPx, v.CopyBoxRight);
        ToInt32(double(CopyRangeTop) * v.PageHeightPx, v.CopyBoxTop);
        ToInt32(double(CopyRangeBottom) * v.PageHeightPx, v.CopyBoxBottom);
    }
    v.MarksKind = kMarksCopyRange;
    DrawSelectionMarks(dc, v, kMarksCopyRange);
}

void ReleaseRightButton(Form8& f) {
    PageViewState& v = f.View;
    if (EditorTool != 20 || v.MarksKind != kMarksNone) return;
    v.MarksKind = kMarksCopyRange;
    DrawSelectionMarks(f.Picture1->Dc(), v, kMarksCopyRange);
}

void ReleaseZoomWindow(Form8& f) {
    PageViewState& v = f.View;
    if (EditorAction != 1001) return;
    if (v.PageWidthPx > 0) PageScrollX = static_cast<float>(v.ZoomBoxLeft / double(v.PageWidthPx));
    if (v.PageHeightPx > 0) PageScrollY = static_cast<float>(v.ZoomBoxTop / double(v.PageHeightPx));
    PageZoom = v.RequestedZoom;
    ZoomWindowMode = 0;
    RepaintPage(f);
}

void ReleasePan(Form8& f) {
    PageViewState& v = f.View;
    const double barTop = TwipHeight(f.Toolbar1), columnRight = TwipWidth(f.CMDFrame);
    PageScrollY =
        AlignedScroll(*f.FlatScrollBar_V, v.ScrollMax, barTop - TwipTop(f.Picture1), v.PageHeightLong);
    PageScrollX =
        AlignedScroll(*f.FlatScrollBar_H, v.ScrollMax, columnRight - TwipLeft(f.Picture1), v.PageWidthLong);
    SetTwipTop(f.Picture1, barTop - v.PageHeightLong * double(PageScrollY));
    SetTwipLeft(f.Picture1, columnRight - v.PageWidthLong * double(PageScrollX));
    ZoomWindowMode = 0;
    SetAppPointer(kPointerDefault);
}

}  // namespace lq
