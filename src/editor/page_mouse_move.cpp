/*
 * Handles mouse moves over the page picture. Picture1_MouseMove records the pointer, then treats a
 * left-button move during an active press as a drag and a move with no button as hover; other
 * buttons do nothing. Drag branches on ZoomWindowMode: it pans Picture1, moves the zoom window, or
 * moves Label14 and hands over to ToolDrag. ToolDrag and TextResize erase the selection marks,
 * update the mark points or drag box in the view state, and draw them again. Hover picks the
 * pointer shape and Label14's caption from hit tests. The press sets the shared state first: the
 * window's PageViewState and the EditorTool, EditorAction and Selected* values.
 */
#include <QLabel>
#include <cmath>

#include "base/text/number_text.h"
#include "base/text/rounding.h"
#include "editor/page_mouse.h"
#include "editor/page_mouse_release.h"
#include "page/model/state.h"
#include "page/view/hit_tests.h"
#include "page/view/selection_marks.h"
#include "page/window/page_editor_window.h"
#include "platform/drawing/input_codes.h"
#include "platform/forms/control_geometry.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/pointer.h"

namespace lq {
namespace {

constexpr double kPi = 3.14159265358979;
// Picture1's position is kept in twips, so a 4-pixel pointer move shifts it by 60 twips.
constexpr double kTwipsPerPixel = 15;
// A pointer counts as on an edge when it is within this reach, inclusive: an edge at 100 is caught
// from 97 to 103.
constexpr int32_t kEdgeReach = 3;  // pixels either side of a copy-range edge

void Near(int32_t& target, double v) {
    ToInt32(v, target);
}

// The sine and cosine of the selected object's angle, as the painters keep them in its row.
template <class Row>
bool AngleOf(const std::vector<Row>& rows, int32_t index, double& s, double& c) {
    // An out-of-range index returns false and leaves s and c untouched, so callers set them to 0
    // first and check the result.
    if (index < 0 || index >= static_cast<int32_t>(rows.size())) return false;
    s = rows[static_cast<size_t>(index)].Sin;
    c = rows[static_cast<size_t>(index)].Cos;
    return true;
}

// Points 2 to 4 of an outline `d` wide and `e` high from point 1, turned by the angle of sine s
// and cosine c; each point rounded at once, point 3 built from the rounded point 2.
void SetOutline(PageViewState& v, double d, double e, double s, double c) {
    // Screen y grows downward. At angle 0 (s 0, c 1), with d 50, e 20 and point 1 at (10,10), the
    // points are (10,30), (60,30) and (60,10).
    Near(v.MarkX2, v.MarkX1 + e * s);
    Near(v.MarkY2, v.MarkY1 + e * c);
    Near(v.MarkX3, v.MarkX2 + d * c);
    Near(v.MarkY3, v.MarkY2 - d * s);
    Near(v.MarkX4, v.MarkX1 + d * c);
    Near(v.MarkY4, v.MarkY1 - d * s);
}

// The outline follows the pointer rigidly: point 1 at the pointer less the grab point.
void MoveOutline(PageViewState& v, float x, float y) {
    // The old point 1 is kept so the other three points shift by exactly the same rounded step and
    // the shape is not rounded again. Example: point 1 moving from (10,10) to (14,7) gives dx -4
    // and dy 3, so each other point gains 4 in x and loses 3 in y.
    const int32_t oldX = v.MarkX1, oldY = v.MarkY1;
    Near(v.MarkX1, double(x) - v.GrabX);
    Near(v.MarkY1, double(y) - v.GrabY);
    const int32_t dx = oldX - v.MarkX1, dy = oldY - v.MarkY1;
    v.MarkX2 -= dx, v.MarkX3 -= dx, v.MarkX4 -= dx;
    v.MarkY2 -= dy, v.MarkY3 -= dy, v.MarkY4 -= dy;
}

// The outline turns about point 1 so that its width side points at the pointer.
void RotateOutline(PageViewState& v, float x, float y) {
    double a;
    // atan only covers the right half-plane, so the left half adds π. A pointer straight above or
    // below point 1 is handled separately to avoid dividing by zero. Y1 - y makes a pointer above
    // point 1 a positive angle: straight above gives π/2, s 1 and c 0, so the width side points
    // up.
    if (x > v.MarkX1) {
        a = std::atan((v.MarkY1 - double(y)) / (double(x) - v.MarkX1));
    } else if (x < v.MarkX1) {
        a = std::atan((v.MarkY1 - double(y)) / (double(x) - v.MarkX1)) + kPi;
    } else {
        a = y < v.MarkY1 ? kPi / 2 : -kPi / 2;
    }
    // The stored MarkWidth and MarkHeight keep the outline's size unchanged while it turns.
    SetOutline(v, v.MarkWidth, v.MarkHeight, std::sin(a), std::cos(a));
}

// The width of the outline from point 1 to the pointer, along the width side of the angle.
double WidthTo(const PageViewState& v, float x, float y, double s, double c) {
    // Projects the pointer's offset onto the width direction (c, -s). At angle 0, a pointer 40
    // pixels right of point 1 gives a width of 40.
    return (double(x) - v.MarkX1) * c - (double(y) - v.MarkY1) * s;
}

// Point 3 follows the pointer, width and height each on their own.
void ResizeOutline(PageViewState& v, float x, float y, double s, double c) {
    const double d = WidthTo(v, x, y, s, c);
    // e is the projection onto the height direction (s, c). At angle 0, a pointer at point 1 plus
    // (40,25) gives d 40 and e 25, and point 3 lands under the pointer.
    const double e = (double(x) - v.MarkX1) * s + (double(y) - v.MarkY1) * c;
    SetOutline(v, d, e, s, c);
}

void MoveBox(PageViewState& v, float x, float y, int32_t& left, int32_t& top, int32_t& right,
             int32_t& bottom) {
    // Only the top-left corner follows the pointer, less the grab offset. Right and bottom come
    // from the stored box size, so the box never changes size.
    Near(left, double(x) - v.GrabOffsetX);
    Near(top, double(y) - v.GrabOffsetY);
    right = left + v.DragBoxWidth;
    bottom = top + v.DragBoxHeight;
}

// The edges of the parameter block or the plot frame that the handle of the press moves.
void DragEdges(PageViewState& v, int16_t handle, float x, float y) {
    // Handles 11 to 14 move one edge (left, right, top, bottom) and 15 to 17 move a corner. Any
    // other handle moves the top-left corner.
    switch (handle) {
        case 11:
            Near(v.DragBoxLeft, x);
            break;
        case 12:
            Near(v.DragBoxRight, x);
            break;
        case 13:
            Near(v.DragBoxTop, y);
            break;
        case 14:
            Near(v.DragBoxBottom, y);
            break;
        case 15:
            Near(v.DragBoxRight, x), Near(v.DragBoxBottom, y);
            break;
        case 16:
            Near(v.DragBoxRight, x), Near(v.DragBoxTop, y);
            break;
        case 17:
            Near(v.DragBoxLeft, x), Near(v.DragBoxBottom, y);
            break;
        default:
            Near(v.DragBoxLeft, x), Near(v.DragBoxTop, y);
            break;
    }
}

// The picture grows from its top-left corner at its own height / width ratio.
void ResizeImage(PageViewState& v, float x) {
    // With no valid picture selected, the drag box stays as it is.
    if (SelectedImage < 0 || SelectedImage >= static_cast<int32_t>(ImageObjects.size())) return;
    const double aspect = ImageObjects[static_cast<size_t>(SelectedImage)].Aspect;
    Near(v.DragBoxRight, x);
    // The pointer's y is ignored. With left 100, top 50, aspect 0.75 and pointer x 300, the box
    // becomes right 300 and bottom 50 + 200 × 0.75 = 200.
    Near(v.DragBoxBottom, v.DragBoxTop + (double(x) - v.DragBoxLeft) * aspect);
}

void DragCopyRange(PageViewState& v, float x, float y) {
    // The codes match those CopyRangeHover sets: 1 left, 2 right, 3 top, 4 bottom, 5 bottom-right,
    // 6 top-right, 7 bottom-left. Code 9, which the hover never sets, moves the whole box. Any
    // other code, 8 included, moves the top-left corner.
    switch (v.CopyRangeHandle) {
        case 1:
            Near(v.CopyBoxLeft, x);
            break;
        case 2:
            Near(v.CopyBoxRight, x);
            break;
        case 3:
            Near(v.CopyBoxTop, y);
            break;
        case 4:
            Near(v.CopyBoxBottom, y);
            break;
        case 5:
            Near(v.CopyBoxRight, x), Near(v.CopyBoxBottom, y);
            break;
        case 6:
            Near(v.CopyBoxRight, x), Near(v.CopyBoxTop, y);
            break;
        case 7:
            Near(v.CopyBoxLeft, x), Near(v.CopyBoxBottom, y);
            break;
        case 9:
            MoveBox(v, x, y, v.CopyBoxLeft, v.CopyBoxTop, v.CopyBoxRight, v.CopyBoxBottom);
            break;
        default:
            Near(v.CopyBoxLeft, x), Near(v.CopyBoxTop, y);
            break;
    }
}

// Tenths, halves to even.
double Tenths(double v) {
    // 0.25 becomes 2.5, then 2, then 0.2; 0.75 becomes 7.5, then 8, then 0.8.
    return RoundHalfEven(v * 10) / 10;
}

QString CopyRangeReadOut(const PageViewState& v) {
    // abs makes the order of the edges irrelevant. A zero pixels-per-millimetre scale reads as 0
    // instead of dividing by zero. Example: edges 236 pixels apart at 11.8 pixels per mm read 20.0
    // mm.
    const double w =
        v.PixelsPerMmX != 0 ? Tenths(std::abs(v.CopyBoxLeft - v.CopyBoxRight) / double(v.PixelsPerMmX)) : 0;
    const double h =
        v.PixelsPerMmY != 0 ? Tenths(std::abs(v.CopyBoxTop - v.CopyBoxBottom) / double(v.PixelsPerMmY)) : 0;
    return QStringLiteral("Copy範囲：") + DoubleText(w) + QStringLiteral("×") + DoubleText(h) +
           QStringLiteral(" mm");
}

}  // namespace

void PageMouse::Picture1_MouseMove(int16_t Button, int16_t Shift, float x, float y) {
    PageViewState& v = f_.View;
    // While painting is in progress, every move is ignored, including the pointer record.
    if (v.PaintBusy != 0) return;
    // The pointer is stored before any branch, so it is current for drags and hovers alike.
    Near(v.PointerX, x);
    Near(v.PointerY, y);
    // The exact compare means only the left button alone drags. Picture1 is repainted after each
    // drag step.
    if (Button == kLeftButton && v.PressActive == 1) {
        Drag(x, y);
        f_.Picture1->update();
        return;
    }
    // Any held button other than a dragging left button does nothing; hover runs only with no
    // button down.
    if (Button != 0) return;
    Hover(Shift, x, y);
}

void PageMouse::Drag(float x, float y) {
    PageViewState& v = f_.View;
    switch (ZoomWindowMode) {
        case 2: {
            // The page follows the pointer; the press point stays where it was on the page.
            const double dx = double(x) - v.PanStartX, dy = double(y) - v.PanStartY;
            // An axis with no offset is skipped, so Picture1 is only moved along an axis that
            // changed.
            if (dx != 0) SetTwipLeft(f_.Picture1, TwipLeft(f_.Picture1) + dx * kTwipsPerPixel);
            if (dy != 0) SetTwipTop(f_.Picture1, TwipTop(f_.Picture1) + dy * kTwipsPerPixel);
            break;
        }
        case 1:
            if (EditorAction == 1001) {
                Surface& dc = f_.Picture1->Dc();
                // The zoom window is drawn once at its old place to take it away and once at its
                // new place. Its size stays MarkWidth by MarkHeight.
                DrawZoomWindow(dc, v);
                Near(v.ZoomBoxLeft, double(x) - v.GrabOffsetX);
                v.ZoomBoxRight = v.ZoomBoxLeft + v.MarkWidth;
                Near(v.ZoomBoxTop, double(y) - v.GrabOffsetY);
                v.ZoomBoxBottom = v.ZoomBoxTop + v.MarkHeight;
                DrawZoomWindow(dc, v);
            }
            break;
        case 0:
            // The label sits 8 pixels below the pointer.
            MoveLabel(x, y + 8);
            ToolDrag(x, y);
            break;
        default:
            break;
    }
}

void PageMouse::ToolDrag(float x, float y) {
    PageViewState& v = f_.View;
    Surface& dc = f_.Picture1->Dc();
    // Every step takes the figure on the page away, moves the drag record and draws the new one.
    int16_t kind = kMarksNone;
    // The order matters: the marks are erased while the record still holds the old figure, and
    // only then updated. MarksKind is stored in the view state along with the points it was drawn
    // from.
    const auto step = [&](int16_t newKind, auto&& update) {
        EraseSelectionMarks(dc, v);
        update();
        kind = newKind;
        v.MarksKind = kind;
        DrawSelectionMarks(dc, v, kind);
    };
    // Point 2 follows the pointer while point 1 stays where the press put it. This is used for new
    // figures and an arrow's end handle.
    const auto newEnd = [&] {
        Near(v.MarkX2, x);
        Near(v.MarkY2, y);
    };
    double s = 0, c = 0;
    switch (EditorTool) {
        case 1:
            // With no text selected, the drag draws nothing.
            if (SelectedText < 0) break;
            if (EditorAction == 1 || EditorAction == 2) {
                step(kMarksText, [&] { MoveOutline(v, x, y); });
            } else if (EditorAction == 3) {
                // TextResize does its own erasing and drawing, outside step.
                TextResize(x, y);
            } else if (EditorAction == 4) {
                step(kMarksText, [&] { RotateOutline(v, x, y); });
            }
            break;
        case 2:
            if (EditorAction == 1) {
                if (v.CreatingNew == 1) step(kMarksLine, newEnd);
            } else if (EditorAction == 2) {
                // The band the press drew round a selected arrow stays until the release repaints.
                v.MarksKind = kMarksLine;
                // Handle 1 drags the arrow's start and 2 its end. Handle 3 moves the whole arrow,
                // keeping its MarkWidth and MarkHeight offset.
                if (v.ArrowHandle == 1) {
                    step(kMarksLine, [&] { Near(v.MarkX1, x), Near(v.MarkY1, y); });
                } else if (v.ArrowHandle == 2) {
                    step(kMarksLine, newEnd);
                } else if (v.ArrowHandle == 3) {
                    step(kMarksLine, [&] {
                        Near(v.MarkX1, double(x) - v.GrabOffsetX);
                        Near(v.MarkY1, double(y) - v.GrabOffsetY);
                        v.MarkX2 = v.MarkX1 + v.MarkWidth;
                        v.MarkY2 = v.MarkY1 + v.MarkHeight;
                    });
                }
            }
            break;
        case 3:
        case 4: {
            const bool circle = EditorTool == 3;
            const int16_t outline = circle ? kMarksCircle : kMarksRectangle;
            if (EditorAction == 1) {
                // A figure is only drawn when the press began a new one.
                if (v.CreatingNew == 1) step(circle ? kMarksNewCircle : kMarksNewRectangle, newEnd);
            } else if (EditorAction == 2) {
                step(outline, [&] { MoveOutline(v, x, y); });
            } else if (EditorAction == 3) {
                // When the angle is unknown, the outline is still erased and drawn again, but
                // unchanged.
                const bool known = circle ? AngleOf(v.CircleScreenBoxes, SelectedCircle, s, c)
                                          : AngleOf(v.RectangleScreenBoxes, SelectedRectangle, s, c);
                step(outline, [&] {
                    if (known) ResizeOutline(v, x, y, s, c);
                });
            } else if (EditorAction == 4) {
                step(outline, [&] { RotateOutline(v, x, y); });
            }
            break;
        }
        case 10:
            // The parameter block sits at kParameterBlockIndex. Here pictures count from 1 below
            // it, and action 5 moves the box while any other action resizes it.
            if (SelectedImage == kParameterBlockIndex) {
                step(kMarksParameterBlock,
                     [&] { MoveBox(v, x, y, v.DragBoxLeft, v.DragBoxTop, v.DragBoxRight, v.DragBoxBottom); });
            } else if (SelectedImage >= 1 && SelectedImage < kParameterBlockIndex) {
                step(kMarksImage, [&] {
                    if (EditorAction == 5)
                        MoveBox(v, x, y, v.DragBoxLeft, v.DragBoxTop, v.DragBoxRight, v.DragBoxBottom);
                    else
                        ResizeImage(v, x);
                });
            }
            break;
        case 11:
            if (SelectedImage == kParameterBlockIndex) {
                // EditorAction is passed on as the handle code that DragEdges switches on.
                step(kMarksParameterBlock, [&] { DragEdges(v, EditorAction, x, y); });
            } else if (SelectedImage == kPlotFrameIndex) {
                step(kMarksPlotFrame, [&] {
                    // Action 0 moves the whole plot frame without changing its size.
                    if (EditorAction == 0)
                        MoveBox(v, x, y, v.DragBoxLeft, v.DragBoxTop, v.DragBoxRight, v.DragBoxBottom);
                    else
                        DragEdges(v, EditorAction, x, y);
                });
            } else if (SelectedImage >= 0 && SelectedImage < kParameterBlockIndex) {
                step(kMarksImage, [&] { ResizeImage(v, x); });
            }
            break;
        case 20:
            // The size read-out in millimetres is refreshed at every step of the copy-range drag.
            step(kMarksCopyRange, [&] { DragCopyRange(v, x, y); });
            SetLabelCaption(CopyRangeReadOut(v));
            Label14->show();
            break;
        default:
            break;
    }
    // The surface is left in copy-pen mode whatever raster operation the drawing left set.
    dc.SetRasterOp(RasterOp::CopyPen);
}

void PageMouse::TextResize(float x, float y) {
    PageViewState& v = f_.View;
    Surface& dc = f_.Picture1->Dc();
    EraseSelectionMarks(dc, v);
    double s = 0, c = 0;
    const bool known = AngleOf(v.TextScreenBoxes, SelectedText, s, c);
    const TextRecord* t = SelectedText < static_cast<int32_t>(TextObjects.size())
                              ? &TextObjects[static_cast<size_t>(SelectedText)]
                              : nullptr;
    // Point 1 stays and the text keeps its proportions.
    const bool sized = known && t && t->Width != 0;
    // The width follows the pointer along the width side, and the height keeps the text's
    // Height/Width ratio. A 200 by 50 text dragged 120 pixels along gives a 120 by 30 outline.
    double d = 0;
    if (sized) {
        d = WidthTo(v, x, y, s, c);
        SetOutline(v, d, d * t->Height / t->Width, s, c);
    }
    dc.SetRasterOp(RasterOp::CopyPen);
    v.MarksKind = kMarksText;
    DrawSelectionMarks(dc, v, kMarksText);
    // The point size the release will give the text.
    if (sized && v.FramePx.Width != 0)
        SetLabelCaption(SingleText(ResizedTextPoints(d, t->Width, v.FramePx.Width, t->Font.Size)) +
                        QStringLiteral(" point"));
}

void PageMouse::Hover(int16_t shift, float x, float y) {
    PageViewState& v = f_.View;
    // Only Ctrl alone or Alt alone match. The move pointer is set and the label is left untouched.
    if (shift == kCtrlMask || shift == kAltMask) {
        SetAppPointer(kPointerMove);  // a press would pan
        return;
    }
    // During a pan, hovering changes nothing.
    if (ZoomWindowMode == 2) return;
    if (ZoomWindowMode == 1) {
        // Between accepts the edges themselves and either coordinate order, so a zoom box drawn
        // from its bottom-right corner still counts.
        if (Between(x, v.ZoomBoxLeft, v.ZoomBoxRight) && Between(y, v.ZoomBoxTop, v.ZoomBoxBottom)) {
            SetAppPointer(kPointerMove);
            SetLabelCaption(QStringLiteral("拡大範囲を移動します"));
            MoveLabel(x, y + 8);
            Label14->show();
        } else {
            SetAppPointer(kPointerDefault);
            Label14->hide();
        }
        return;
    }
    // Tools 1 to 4 only give hover help with action 1. An index of 0 or more from the hit test
    // means an object is under the pointer, and the label then sits 16 pixels down.
    if (ZoomWindowMode == 0 && EditorTool >= 1 && EditorTool <= 4 && EditorAction == 1) {
        int32_t index = -1, handle = 0;
        const char* caption = "";
        switch (EditorTool) {
            case 1:
                HitTestText(v, x, y, index, handle);
                caption = "Textを変更します";
                break;
            case 2:
                HitTestArrow(v, x, y, index, handle);
                caption = "右クリック：矢印を変更します";
                break;
            case 3:
                HitTestCircle(v, x, y, index, handle);
                caption = "右クリック：円・楕円を変更します";
                break;
            default:
                HitTestRectangle(v, x, y, index, handle);
                caption = "右クリック：四角形を変更します";
                break;
        }
        if (index >= 0) {
            MoveLabel(x, y + 16);
            SetLabelCaption(QString::fromUtf8(caption));
            Label14->show();
            SetAppPointer(kPointerQuestion);
        } else {
            Label14->hide();
            SetAppPointer(kPointerDefault);
        }
        return;
    }
    if (ZoomWindowMode == 0 && EditorTool == 20) {
        CopyRangeHover(shift, x, y);
        return;
    }
    // Every other state falls through to the general page hover.
    PageHover(shift, x, y);
}

void PageMouse::CopyRangeHover(int16_t shift, float x, float y) {
    PageViewState& v = f_.View;
    const auto near = [](float p, int32_t edge) { return p >= edge - kEdgeReach && p <= edge + kEdgeReach; };
    int16_t& h = v.CopyRangeHandle;
    // The handle is reset on every move, so a code from an earlier position never survives once
    // the pointer leaves the edges.
    h = 0;
    // The left and right edges are checked first, so corners win over sides, and a side point
    // outside the box's span gives 0. Example: a box 100–300 by 50–200 gives 8 at (102,52) and 4
    // at (200,198).
    if (near(x, v.CopyBoxLeft)) {
        h = near(y, v.CopyBoxTop)                         ? 8
            : near(y, v.CopyBoxBottom)                    ? 7
            : (y >= v.CopyBoxTop && y <= v.CopyBoxBottom) ? 1
                                                          : 0;
    } else if (near(x, v.CopyBoxRight)) {
        h = near(y, v.CopyBoxTop)                         ? 6
            : near(y, v.CopyBoxBottom)                    ? 5
            : (y >= v.CopyBoxTop && y <= v.CopyBoxBottom) ? 2
                                                          : 0;
    } else if (x >= v.CopyBoxLeft && x <= v.CopyBoxRight) {
        h = near(y, v.CopyBoxTop) ? 3 : near(y, v.CopyBoxBottom) ? 4 : 0;
    }
    if (h == 0) {
        Label14->hide();
        SetAppPointer(kPointerDefault);
        return;
    }
    MoveLabel(x, y + 8);
    // Any modifier means a press would move the box. With no modifier, the pointer follows the
    // handle: 1 and 2 give 9, 3 and 4 give 7, 5 and 8 give 8, and 6 and 7 give 6.
    if (shift != 0) {
        SetLabelCaption(QStringLiteral("Copy範囲を移動します"));
        SetAppPointer(kPointerMove);
    } else {
        SetLabelCaption(QStringLiteral("Copy範囲を変更します"));
        SetAppPointer(h <= 2 ? 9 : h <= 4 ? 7 : (h == 5 || h == 8) ? 8 : 6);
    }
    Label14->show();
}

void PageMouse::PageHover(int16_t shift, float x, float y) {
    PageViewState& v = f_.View;
    int32_t index = -1, handle = 0;
    const int32_t kind = HitTestPage(v, x, y, index, handle);
    // SetLabelCaption turns a carriage return into a second line, so cr splits the captions.
    const QString cr(QChar('\r'));
    const QString order = cr + QStringLiteral("右クリックで印刷順序の変更");
    QString caption;
    // The pointer starts as the current one, so EdgePointer keeps it for handles it does not map.
    int16_t pointer = AppPointer();
    // Pictures, circles, rectangles and texts: the handle code is the pointer of a resize.
    const auto object = [&](const char* rotate, const char* move, const char* resize) {
        // Pictures pass no rotate caption, so their handle 9 falls to the resize branch with
        // pointer 9.
        if (handle == 9 && rotate) {
            caption = QString::fromUtf8(rotate);
            pointer = kPointerRotate;
        } else if (handle == 5) {
            caption = QString::fromUtf8(move) + order;
            pointer = kPointerMove;
        } else {
            caption = QString::fromUtf8(resize);
            pointer = int16_t(handle);
        }
    };
    switch (kind) {
        case kHitImage:
            object(nullptr, "Image(図)を移動します。", "Image(図)の大きさを変更します");
            break;
        case kHitCircle:
            object("円・楕円を回転します", "円・楕円を移動します。", "円・楕円の大きさを変更します");
            break;
        case kHitRectangle:
            object("四角形を回転します", "四角形を移動します。", "四角形の大きさを変更します");
            break;
        case kHitText:
            object("Textを回転します", "Textを移動します。", "Text Sizeを変更します");
            break;
        case kHitArrow:
            // An arrow's two ends (handles 1 and 2) rotate it; any other hit moves it.
            if (handle == 1 || handle == 2) {
                caption = QStringLiteral("矢印を回転します");
                pointer = kPointerRotate;
            } else {
                caption = QStringLiteral("矢印を移動します。") + order;
                pointer = kPointerMove;
            }
            break;
        case kHitParameterBlock:
            caption = handle == 5 ? QStringLiteral("パラメータを移動します。") + order
                                  : QStringLiteral("パラメータの大きさを変更します");
            pointer = EdgePointer(handle, pointer);
            break;
        case kHitFrameEdge:
            // Shift alone turns any frame-edge hover into a move of everything shown.
            if (shift == kShiftMask) handle = 5;
            caption = handle == 5 ? QStringLiteral("表示してある物全体を移動します")
                                  : QStringLiteral("Spectrumの大きさを変更します") + cr +
                                        QStringLiteral("SHIFTキーを押すと移動");
            pointer = EdgePointer(handle, pointer);
            break;
        // With no hit, the label is hidden and the default pointer restored, skipping the label
        // placement below.
        default:
            Label14->hide();
            SetAppPointer(kPointerDefault);
            return;
    }
    MoveLabel(x, y + 8);
    SetLabelCaption(caption);
    Label14->show();
    SetAppPointer(pointer);
}

}  // namespace lq
