#include <QLabel>
#include <QMenu>

#include "base/text/number_text.h"
#include "base/text/rounding.h"
#include "core/settings_state.h"
#include "editor/edit_commands.h"
#include "editor/object_menus.h"
#include "editor/page_mouse.h"
#include "page/model/state.h"
#include "page/view/hit_tests.h"
#include "page/view/page_view_geometry.h"
#include "page/view/selection_marks.h"
#include "page/window/page_editor_window.h"
#include "platform/drawing/input_codes.h"
#include "platform/forms/key_state.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/pointer.h"
#include "platform/forms/tool_bar.h"
#include "platform/richtext/rich_text_box.h"

namespace lq {
namespace {

constexpr double kDegreesToRadians = 0.0174532925199433;
constexpr int16_t kToolButtons = 7;
constexpr int16_t kSelectButton = 6;  // MOVEPICT

// The nearest whole pixel; a value outside the 32-bit range leaves the target as it was.
void Near(int32_t& target, double v) {
    ToInt32(v, target);
}

// Rows of the screen arrays and records of the stores, read only inside their bounds.
template <class Row>
const Row* RowOf(const std::vector<Row>& rows, int32_t index) {
    return index >= 0 && index < static_cast<int32_t>(rows.size()) ? &rows[static_cast<size_t>(index)]
                                                                   : nullptr;
}
template <class Record, size_t N>
const Record* RecordOf(const std::array<Record, N>& store, int32_t count, int32_t index) {
    return index >= 0 && index < count && index < static_cast<int32_t>(N) ? &store[static_cast<size_t>(index)]
                                                                          : nullptr;
}

// The four corners of a text, circle or rectangle row as the mark points, its size as the mark
// size, and the grab point of the press relative to corner 1.
template <class Box>
void GrabOutline(PageViewState& v, const Box& b, float x, float y) {
    Near(v.MarkX1, b.Corner1X), Near(v.MarkY1, b.Corner1Y);
    Near(v.MarkX2, b.Corner2X), Near(v.MarkY2, b.Corner2Y);
    Near(v.MarkX3, b.Corner3X), Near(v.MarkY3, b.Corner3Y);
    Near(v.MarkX4, b.Corner4X), Near(v.MarkY4, b.Corner4Y);
    v.MarkWidth = b.WidthLong;
    v.MarkHeight = b.HeightLong;
    Near(v.GrabX, double(x) - v.MarkX1);
    Near(v.GrabY, double(y) - v.MarkY1);
}

// Marks of `kind` drawn in XOR and recorded as the figure on the page.
void ShowMarks(Form8& f, int16_t kind) {
    f.View.MarksKind = kind;
    DrawSelectionMarks(f.Picture1->Dc(), f.View, kind);
}

// The pointer of a move, resize or rotate handle of a text, circle or rectangle.
int16_t HandlePointer(int32_t handle) {
    return handle == 9 ? kPointerRotate : handle == 8 ? int16_t(8) : kPointerMove;
}

// The size of the copy range as the press shows it for a new range: millimetres to hundredths
// and pixels.
QString NewCopyRangeCaption(const PageViewState& v) {
    const int32_t w = std::abs(v.CopyBoxRight - v.CopyBoxLeft), h = std::abs(v.CopyBoxBottom - v.CopyBoxTop);
    const auto mm = [](int32_t px, float perMm) {
        return perMm != 0 ? RoundHalfEven(px / double(perMm) * 100) / 100 : 0.0;
    };
    return QStringLiteral("Copy範囲：") + DoubleText(mm(w, v.PixelsPerMmX)) + QStringLiteral("x") +
           DoubleText(mm(h, v.PixelsPerMmY)) + QStringLiteral(" mm") + QChar('\r') + IntegerText(w) +
           QStringLiteral("×") + IntegerText(h) + QStringLiteral(" dot");
}

// Opens a pop-up menu at the pointer without waiting for a choice: centred on the pointer, or
// with its left edge there.
void OpenPopUp(Form8& f, PageMouse& mouse, QMenu* menu, float x, float y, bool centred) {
    if (!menu) return;
    QPoint at = f.Picture1->mapToGlobal(QPoint(qRound(x), qRound(y)));
    if (centred) at.rx() -= menu->sizeHint().width() / 2;
    mouse.LastPopUp = menu;
    menu->popup(at);
}

// The edit menu's paste, cut and copy of pictures; off while a text is typed, so that their keys
// reach the text box.
void EnablePictureItems(Form8& f, bool enabled) {
    if (EditCommands* edit = EditCommandsOf(f))
        for (QAction* item : {edit->f34, edit->f35, edit->f36})
            if (item) item->setEnabled(enabled);
}

}  // namespace

int16_t EdgePointer(int32_t handle, int16_t current) {
    switch (handle) {
        case 5:
            return kPointerMove;
        case 11:
        case 12:
            return 9;
        case 13:
        case 14:
            return 7;
        case 15:
        case 18:
            return 8;
        case 16:
        case 17:
            return 6;
        default:
            return current;
    }
}

void PageMouse::Picture1_MouseDown(int16_t Button, int16_t Shift, float x, float y) {
    PageViewState& v = f_.View;
    v.PressActive = 1;
    EnablePictureItems(f_, true);
    MoveLabel(x, y + 8);
    if (v.PaintBusy != 0) return;
    Surface& dc = f_.Picture1->Dc();
    Pen pen = dc.State().CurrentPen;
    pen.Style = PenStyle::Solid;
    pen.Width = 1;
    dc.SetPen(pen);
    if (Button == kLeftButton) {
        LeftPress(Shift, x, y);
    } else if (Button == kRightButton) {
        RightPress(x, y);
    }
    f_.Picture1->update();
}

void PageMouse::LeftPress(int16_t shift, float x, float y) {
    PageViewState& v = f_.View;
    if (shift == kCtrlMask || shift == kAltMask) {
        if (ZoomWindowMode == 1) DrawZoomWindow(f_.Picture1->Dc(), v);  // takes it away
        SetAppPointer(kPointerMove);
        ZoomWindowMode = 2;
        Near(v.PanStartX, x), Near(v.PanStartY, y);
        return;
    }
    if (ZoomWindowMode == 1) {
        if (!Between(x, v.ZoomBoxLeft, v.ZoomBoxRight) || !Between(y, v.ZoomBoxTop, v.ZoomBoxBottom)) return;
        SetAppPointer(kPointerMove);
        Near(v.GrabOffsetX, double(x) - v.ZoomBoxLeft);
        Near(v.GrabOffsetY, double(y) - v.ZoomBoxTop);
        EditorAction = 1001;
        Label14->hide();
        return;
    }
    if (ZoomWindowMode != 0) return;
    EraseSelectionMarks(f_.Picture1->Dc(), v);
    if (!ToolPress(shift, x, y)) HitPress(shift, x, y);
}

bool PageMouse::ToolPress(int16_t shift, float x, float y) {
    PageViewState& v = f_.View;
    const auto startNew = [&] {
        Near(v.MarkX1, x), Near(v.MarkY1, y);
        v.MarkX2 = v.MarkX1, v.MarkY2 = v.MarkY1;
        v.CreatingNew = 1;
    };
    switch (EditorTool) {
        case 1:
            if (EditorAction != 1 || TextCount >= kMaxTexts) return false;
            TextToolPress(x, y);
            return true;
        case 2:
            if (EditorAction != 1) return false;
            startNew();
            v.CtrlAtPress = KeyDownNow(HeldKey::Control) ? 1 : 0;
            return true;
        case 3:
        case 4:
            if (EditorAction != 1) return false;
            startNew();
            return true;
        case 20:
            CopyRangePress(shift, x, y);
            return true;
        default:
            return false;
    }
}

void PageMouse::TextToolPress(float x, float y) {
    PageViewState& v = f_.View;
    f_.OpenTextEditor(x, y);
    if (SelectedText >= 0 && SelectedText == TextCount) {
        // The placeholder of the new text: its measured size is one em of the editor's font.
        TextRecord& t = TextObjects[static_cast<size_t>(SelectedText)];
        if (v.FramePx.Width != 0) {
            const double em = double(TextEditorFont.Size) * v.PixelsPerPoint / v.FramePx.Width;
            ToSingle(em, t.Width);
            ToSingle(em, t.Height);
        }
        v.GrabX = v.GrabY = 0;
    } else if (const CornerDeviceBox* b = RowOf(v.TextScreenBoxes, SelectedText)) {
        if (const TextRecord* t = RecordOf(TextObjects, TextCount, SelectedText))
            v.SelectedAngleRad = float(t->Angle * kDegreesToRadians);
        GrabOutline(v, *b, x, y);
    }
    v.MarksKind = kMarksText;  // the editor drew them
    EnablePictureItems(f_, false);
}

void PageMouse::CopyRangePress(int16_t shift, float x, float y) {
    PageViewState& v = f_.View;
    const auto newRange = [&] {
        Near(v.CopyBoxLeft, x), Near(v.CopyBoxTop, y);
        v.CopyBoxRight = v.CopyBoxLeft, v.CopyBoxBottom = v.CopyBoxTop;
    };
    if (shift == 0) {
        const int16_t h = v.CopyRangeHandle;
        if (h == 1 || h == 7 || h == 8) Near(v.CopyBoxLeft, x);
        if (h == 2 || h == 5 || h == 6) Near(v.CopyBoxRight, x);
        if (h == 3 || h == 6 || h == 8) Near(v.CopyBoxTop, y);
        if (h == 4 || h == 5 || h == 7) Near(v.CopyBoxBottom, y);
        if (h < 1 || h > 8) {
            newRange();
            SetLabelCaption(NewCopyRangeCaption(v));
        }
    } else if (v.CopyRangeHandle <= 0) {
        v.CopyRangeHandle = 0;
        newRange();
    } else {
        SetLabelCaption(QStringLiteral("Copy範囲を移動します"));
        v.CopyRangeHandle = 9;
        v.DragBoxWidth = v.CopyBoxRight - v.CopyBoxLeft;
        v.DragBoxHeight = v.CopyBoxBottom - v.CopyBoxTop;
        Near(v.GrabOffsetX, double(x) - v.CopyBoxLeft);
        Near(v.GrabOffsetY, double(y) - v.CopyBoxTop);
        SetAppPointer(kPointerMove);
        Label14->show();
    }
    ShowMarks(f_, kMarksCopyRange);
}

void PageMouse::HitPress(int16_t shift, float x, float y) {
    PageViewState& v = f_.View;
    int32_t index = -1, handle = 0;
    const int32_t kind = HitTestPage(v, x, y, index, handle);
    if ((kind >= kHitImage && kind <= kHitParameterBlock) || kind == kHitFrameEdge) {
        for (int16_t i = 1; i <= kToolButtons; ++i) f_.Toolbar1->SetPressed(i, false);
        f_.Toolbar1->SetPressed(kSelectButton, true);
    }
    const auto grabBox = [&] {
        Near(v.GrabOffsetX, double(x) - v.DragBoxLeft);
        Near(v.GrabOffsetY, double(y) - v.DragBoxTop);
    };
    switch (kind) {
        case kHitImage: {
            SelectedImage = index;
            if (const ImageDeviceBox* b = RowOf(v.ImageScreenBoxes, index)) {
                Near(v.DragBoxLeft, b->Left), Near(v.DragBoxRight, b->Right);
                Near(v.DragBoxTop, b->Top), Near(v.DragBoxBottom, b->Bottom);
                Near(v.DragBoxWidth, b->Width), Near(v.DragBoxHeight, b->Height);
            }
            grabBox();
            ShowMarks(f_, kMarksImage);
            const int16_t action = handle == 8 ? 8 : 5;
            SetAppPointer(action);
            EditorTool = 10;
            EditorAction = action;
            break;
        }
        case kHitCircle:
        case kHitRectangle: {
            const bool circle = kind == kHitCircle;
            (circle ? v.CircleHandle : v.RectangleHandle) = int16_t(handle);
            SetAppPointer(HandlePointer(handle));
            (circle ? SelectedCircle : SelectedRectangle) = index;
            const ShapeRecord* shape = circle ? RecordOf(CircleObjects, CircleCount, index)
                                              : RecordOf(RectangleObjects, RectangleCount, index);
            if (shape) v.SelectedAngleRad = float(shape->Angle * kDegreesToRadians);
            if (circle) {
                if (const EllipseDeviceBox* b = RowOf(v.CircleScreenBoxes, index)) GrabOutline(v, *b, x, y);
            } else if (const CornerDeviceBox* b = RowOf(v.RectangleScreenBoxes, index)) {
                GrabOutline(v, *b, x, y);
            }
            ShowMarks(f_, circle ? kMarksCircle : kMarksRectangle);
            f_.ShowTextToolbar(false);
            EditorTool = circle ? 3 : 4;
            EditorAction = handle == 9 ? 4 : handle == 8 ? 3 : 2;
            break;
        }
        case kHitArrow:
            ArrowPress(index, handle, x, y);
            break;
        case kHitText: {
            f_.ShowTextToolbar(false);
            SetAppPointer(HandlePointer(handle));
            const TextRecord* t = RecordOf(TextObjects, TextCount, index);
            if (handle == 8 && t) SetLabelCaption(SingleText(t->Font.Size) + QStringLiteral(" point"));
            SelectedText = index;
            if (t) v.SelectedAngleRad = float(t->Angle * kDegreesToRadians);
            if (const CornerDeviceBox* b = RowOf(v.TextScreenBoxes, index)) GrabOutline(v, *b, x, y);
            ShowMarks(f_, kMarksText);
            EditorTool = 1;
            EditorAction = handle == 9 ? 4 : handle == 8 ? 3 : 2;
            break;
        }
        case kHitParameterBlock: {
            SelectedImage = kParameterBlockIndex;
            const ParameterPixelBox& p = v.ParamBoxPx;
            Near(v.DragBoxLeft, p.Left), Near(v.DragBoxRight, p.Right);
            Near(v.DragBoxTop, p.Top), Near(v.DragBoxBottom, p.Bottom);
            v.DragBoxWidth = v.DragBoxRight - v.DragBoxLeft;
            v.DragBoxHeight = v.DragBoxBottom - v.DragBoxTop;
            grabBox();
            ShowMarks(f_, kMarksParameterBlock);
            SetLabelCaption(QStringLiteral("パラメータの大きさを変更します"));
            if (shift == kShiftMask) handle = 5;
            EditorTool = 11;
            EditorAction = int16_t(handle);
            if (handle == 5) {
                EditorTool = 10;
                EditorAction = 0;
                SetLabelCaption(QStringLiteral("パラメータを移動します"));
            }
            SetAppPointer(EdgePointer(handle, AppPointer()));
            break;
        }
        case kHitFrameEdge: {
            SelectedImage = kPlotFrameIndex;
            const PlotPixelFrame& fr = v.FramePx;
            v.DragBoxLeft = fr.Left, v.DragBoxRight = fr.Right;
            v.DragBoxTop = fr.Top, v.DragBoxBottom = fr.Bottom;
            ShowMarks(f_, kMarksPlotFrame);
            MoveLabel(x, y + 8);
            SetLabelCaption(QStringLiteral("枠の大きさを変更します"));
            Label14->show();
            EditorTool = 11;
            if (shift == kShiftMask) {
                v.DragBoxWidth = v.DragBoxRight - v.DragBoxLeft;
                v.DragBoxHeight = v.DragBoxBottom - v.DragBoxTop;
                grabBox();
                EditorAction = 0;
                SetAppPointer(kPointerMove);
                SetLabelCaption(QStringLiteral("表示してある物全体を移動します"));
            } else {
                EditorAction = int16_t(handle);
                SetAppPointer(EdgePointer(handle, AppPointer()));
            }
            break;
        }
        default:
            // Nothing to grab: the page itself is dragged.
            ZoomWindowMode = 2;
            Near(v.PanStartX, x), Near(v.PanStartY, y);
            SetAppPointer(kPointerMove);
            if (EditorTool == 10 || ((EditorTool == 1 || EditorTool == 2) && EditorAction != 1)) {
                EditorAction = 0;
                EditorTool = 0;
            }
            SelectedText = SelectedArrow = SelectedImage = -1;
            break;
    }
}

void PageMouse::ArrowPress(int32_t index, int32_t handle, float x, float y) {
    PageViewState& v = f_.View;
    v.ArrowHandle = int16_t(handle);
    SelectedArrow = index;
    const ArrowRecord* arrow = RecordOf(ArrowObjects, ArrowCount, index);
    if (arrow) f_.Picture2->SetBackColor(arrow->LineColor);
    const ArrowDeviceBox* row = RowOf(v.ArrowScreenBoxes, index);
    if (row) {
        Near(v.MarkX1, row->X1), Near(v.MarkY1, row->Y1);
        Near(v.MarkX2, row->X2), Near(v.MarkY2, row->Y2);
    }
    EditorTool = 2;
    if (handle != 1 && handle != 2) {
        SetAppPointer(kPointerMove);
        v.ArrowHandle = 3;
        if (row) v.HandleBoxes = ArrowBandCorners(*row);
        ShowMarks(f_, kMarksArrow);
        Near(v.GrabOffsetX, double(x) - v.MarkX1);
        Near(v.GrabOffsetY, double(y) - v.MarkY1);
        v.MarkWidth = v.MarkX2 - v.MarkX1;
        v.MarkHeight = v.MarkY2 - v.MarkY1;
        f_.SetLineToolbarFromArrow(index);
    } else {
        ShowMarks(f_, kMarksArrow);
    }
    EditorAction = 2;
    f_.ShowTextToolbar(false);
}

void PageMouse::RightPress(float x, float y) {
    PageViewState& v = f_.View;
    ObjectMenus* menus = ObjectMenusOf(f_);
    Label14->hide();
    EraseSelectionMarks(f_.Picture1->Dc(), v);
    SetAppPointer(kPointerDefault);
    int32_t index = -1, handle = 0;
    switch (EditorTool) {
        case 0:
        case 3:
        case 4:
        case 10: {
            const int32_t kind = HitTestPage(v, x, y, index, handle);
            QMenu* menu = nullptr;
            switch (kind) {
                case kHitImage:
                    SelectedImage = index;
                    menu = menus ? menus->f81 : nullptr;
                    break;
                case kHitCircle:
                    SelectedCircle = index;
                    menu = menus ? menus->f82 : nullptr;
                    break;
                case kHitRectangle:
                    SelectedRectangle = index;
                    menu = menus ? menus->f83 : nullptr;
                    break;
                case kHitArrow:
                    SelectedArrow = index;
                    menu = menus ? menus->f84 : nullptr;
                    break;
                case kHitText:
                    SelectedText = index;
                    menu = menus ? menus->f85 : nullptr;
                    break;
                case kHitParameterBlock:
                    menu = menus ? menus->f86 : nullptr;
                    break;
                default:
                    break;
            }
            OpenPopUp(f_, *this, menu, x, y, true);
            break;
        }
        case 1:
            SelectedText = -1;
            if (EditorAction == 1) {
                // The text being typed is thrown away; the tool stays ready for a new one.
                f_.RichTextBox1->hide();
                f_.UpdateUndoMenu();
                f_.ShowTextToolbar(false);
                f_.TextChangeTracking = 0;
                f_.RichTextBox1->SetText(QString());
            } else {
                f_.ShowTextToolbar(false);
                f_.RichTextBox1->hide();
                f_.UpdateUndoMenu();
                EditorTool = 0;
            }
            HitTestText(v, x, y, index, handle);
            SelectedText = index;
            if (index >= 0) OpenPopUp(f_, *this, menus ? menus->f85 : nullptr, x, y, false);
            break;
        case 2:
            if (EditorAction != 1) {
                SelectedArrow = -1;
                v.ArrowHandle = 0;
                EditorTool = 0;
            }
            HitTestArrow(v, x, y, index, handle);
            SelectedArrow = index;
            if (index >= 0) OpenPopUp(f_, *this, menus ? menus->f84 : nullptr, x, y, true);
            break;
        default:
            break;
    }
}

}  // namespace lq
