// The release of a mouse gesture on the page: the part every release runs, its dispatch, and the
// changes of page objects (texts, lines, circles, rectangles, pictures). The frame, the parameter
// block, the copy range and the view are in page_mouse_release_frame.cpp.
//
// The press and the moves left the final outline in the view's mark points and drag box, in
// pixels; a release turns it into frame fractions. A change opens its undo step first; a gesture
// that leaves the object where its screen box already stands changes nothing and opens none.

#include "editor/page_mouse_release.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>
#include <cmath>

#include "base/text/number_text.h"
#include "base/text/rounding.h"
#include "core/paper_sizes.h"
#include "core/settings_state.h"
#include "editor/page_mouse.h"
#include "markup/rtf_conversions.h"
#include "page/model/page_object_removal.h"
#include "page/model/state.h"
#include "page/undo/undo_snapshots.h"
#include "page/undo/undo_stack.h"
#include "page/view/hit_tests.h"
#include "page/view/page_view_geometry.h"
#include "page/view/selection_marks.h"
#include "page/window/page_editor_window.h"
#include "platform/drawing/input_codes.h"
#include "platform/forms/key_state.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/pointer.h"

namespace lq {
namespace {

constexpr double kPi = 3.14159265358979;
constexpr double kRadiansPerDegree = 0.0174532925199433;
constexpr float kAngleTolerance = 0.1f;
constexpr int32_t kWhite = 0xFFFFFF;
constexpr int32_t kLineStyles = 10;

// Two pixel positions are the same when their difference rounds to 0.
bool Same(double a, double b) {
    return RoundHalfEven(a - b) == 0;
}

template <class Row>
const Row* RowOf(const std::vector<Row>& rows, int32_t index) {
    return index >= 0 && index < static_cast<int32_t>(rows.size()) ? &rows[static_cast<size_t>(index)]
                                                                   : nullptr;
}

// Record `index` of a packed store when it holds an object (`extra` admits the slot at `count`).
template <class Record, size_t N>
Record* StoreRecord(std::array<Record, N>& store, int32_t count, int32_t index, bool extra = false) {
    const int32_t end = std::min<int32_t>(extra ? count + 1 : count, static_cast<int32_t>(N));
    return index >= 0 && index < end ? &store[static_cast<size_t>(index)] : nullptr;
}

// A tool-bar text in millimetres as tenths; false for a text that is not a number.
bool Tenths(const QLineEdit* box, int32_t& tenths) {
    float mm = 0;
    return box && ParseSingle(box->text(), mm) && ToInt32(double(mm) * 10, tenths);
}

// The line width of the tool bar for a new object, at least one tenth and no wider than a page
// shows; `fallback` when the text is not a number.
int32_t ToolbarLineWidth(const Form8& f, int32_t fallback) {
    int32_t w = fallback;
    Tenths(f.Text2, w);
    return HeldPageLineWidth(w);
}

double Distance(double x1, double y1, double x2, double y2) {
    return std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2));
}

// The heads of a new line: Ctrl at the press puts one at the start, Ctrl at the release one at the
// end; neither keeps the kind chosen in the tool bar.
int16_t ArrowKindByCtrl(int16_t chosen, bool ctrlAtPress, bool ctrlNow) {
    const int16_t body = static_cast<int16_t>(chosen / 4);
    if (ctrlAtPress && ctrlNow) return static_cast<int16_t>(4 * body + 3);
    if (ctrlNow) return static_cast<int16_t>(4 * body + 1);
    if (ctrlAtPress) return static_cast<int16_t>(4 * body + 2);
    return chosen;
}

class ObjectRelease {
public:
    ObjectRelease(Form8& f, float x, float y) : f_(f), v_(f.View), x_(x), y_(y) {}

    void Text();
    void Arrow();
    void Circle();
    void Rectangle();
    void Picture();

private:
    void NewArrow();
    void EditArrow();
    void RefreshArrowMarks(const ArrowDeviceBox& row);
    void NewShape(bool circle);
    void ChangeShape(bool circle);

    // The frame position of a pixel point.
    void Position(double px, double py, float& fx, float& fy) const {
        FramePosition(v_.FramePx, px, py, fx, fy);
    }
    // A pixel length as a fraction of the frame width.
    float OfFrameWidth(double px) const { return static_cast<float>(px / v_.FramePx.Width); }

    Form8& f_;
    PageViewState& v_;
    float x_, y_;
};

void ObjectRelease::Text() {
    TextRecord* t = StoreRecord(TextObjects, TextCount, SelectedText, true);
    if (!t) return;
    const CornerDeviceBox* row = RowOf(v_.TextScreenBoxes, SelectedText);
    switch (EditorAction) {
        case 1:
        case 2: {
            if (row && Same(row->Corner1X, v_.MarkX1) && Same(row->Corner1Y, v_.MarkY1)) return;
            FillTextSnapshot(RecordUndoStep(f_, kUndoTextChanged), SelectedText, *t);
            Position(v_.MarkX1, v_.MarkY1, t->X, t->Y);
            // The text being typed is placed again when its editor closes.
            if (SelectedText < TextCount) RepaintObjects(f_);
            return;
        }
        case 3: {
            const double a = v_.SelectedAngleRad;
            const double p = (double(x_) - v_.MarkX1) * std::cos(a) - (double(y_) - v_.MarkY1) * std::sin(a);
            if (!(t->Width > 0) || !(t->Font.Size > 0)) return;
            if (std::abs(RoundHalfEven(p)) == RoundHalfEven(double(t->Width) * v_.FramePx.Width)) return;
            const float size = ResizedTextPoints(p, t->Width, v_.FramePx.Width, t->Font.Size);
            FillTextSnapshot(RecordUndoStep(f_, kUndoTextChanged), SelectedText, *t);
            const float factor = size / t->Font.Size;
            t->Font.Size = size;
            t->Rtf = ScaleRtfSizes(t->Rtf, factor);
            FontRecord scratch;
            scratch.Name = t->Font.Name;
            scratch.Charset = t->Font.Charset;
            t->Markup = RtfToMarkup(t->Rtf, scratch, 0);
            RepaintObjects(f_);
            return;
        }
        case 4: {
            const float angle = DirectionAngle(v_.MarkX1, v_.MarkY1, x_, y_);
            if (std::abs(angle - t->Angle) <= kAngleTolerance) return;
            FillTextSnapshot(RecordUndoStep(f_, kUndoTextChanged), SelectedText, *t);
            t->Angle = angle;
            RepaintObjects(f_);
            return;
        }
        default:
            return;
    }
}

void ObjectRelease::Arrow() {
    if (EditorAction == 1) {
        if (v_.CreatingNew != 1) return;
        v_.CreatingNew = 0;
        NewArrow();
    } else if (EditorAction == 2) {
        EditArrow();
    }
}

void ObjectRelease::NewArrow() {
    // The rubber line goes in any case.
    EraseSelectionMarks(f_.Picture1->Dc(), v_);
    if (ArrowCount >= kMaxArrows || ArrowCount < 0) return;
    if (v_.MarkX1 == v_.MarkX2 && v_.MarkY1 == v_.MarkY2) return;

    ArrowRecord a;
    Position(v_.MarkX1, v_.MarkY1, a.X1, a.Y1);
    Position(v_.MarkX2, v_.MarkY2, a.X2, a.Y2);
    int32_t head = LineArrowWidth;
    Tenths(f_.Text3, head);
    ToInt16(head, a.HeadSize1);
    a.HeadSize2 = a.HeadSize1;

    v_.ToolbarUpdating = -1;
    const int16_t chosen = static_cast<int16_t>(std::max(f_.ImageCombo1->currentIndex(), 0));
    LineArrowStyle = ArrowKindByCtrl(chosen, v_.CtrlAtPress == 1, KeyDownNow(HeldKey::Control));
    f_.ImageCombo1->setCurrentIndex(LineArrowStyle);
    v_.ToolbarUpdating = 0;
    a.ArrowKind = LineArrowStyle;
    a.OutlineWidth = 0;
    LineArrowWidth = a.HeadSize1;
    ToInt16(ToolbarLineWidth(f_, LineRootWidth), a.LineWidth);
    LineRootWidth = a.LineWidth;
    a.LineColor = f_.Picture2->BackColor();
    LineArrowColor = a.LineColor;
    a.FillColor = ArrowFillColor;
    const int32_t style = f_.Combo2->currentIndex();
    a.LineStyle = static_cast<int16_t>(style >= 0 && style < kLineStyles ? style : 0);
    LineRootStyle = a.LineStyle;

    const int32_t index = ArrowCount;
    if (!AppendPackedObject(ArrowObjects, ArrowCount, kMaxArrows, kDrawArrow, a)) return;
    RecordUndoStep(f_, kUndoLineAdded).Lng[1] = index;
    RepaintObjects(f_);
}

void ObjectRelease::EditArrow() {
    ArrowRecord* a = StoreRecord(ArrowObjects, ArrowCount, SelectedArrow);
    const ArrowDeviceBox* row = RowOf(v_.ArrowScreenBoxes, SelectedArrow);
    if (!a || !row) return;
    const int16_t handle = v_.ArrowHandle;
    if (handle == 1 || handle == 2) {
        const bool unchanged = handle == 1 ? Same(row->X1, v_.MarkX1) && Same(row->Y1, v_.MarkY1)
                                           : Same(row->X2, v_.MarkX2) && Same(row->Y2, v_.MarkY2);
        if (unchanged) {
            RefreshArrowMarks(*row);
        } else {
            FillLineSnapshot(RecordUndoStep(f_, kUndoLineMoved), SelectedArrow, *a);
            if (handle == 1)
                Position(v_.MarkX1, v_.MarkY1, a->X1, a->Y1);
            else
                Position(v_.MarkX2, v_.MarkY2, a->X2, a->Y2);
            v_.ArrowHandle = 3;
            RepaintObjects(f_);
        }
        f_.SetLineToolbarFromArrow(SelectedArrow);
    } else if (handle == 3) {
        if (Same(row->X2, v_.MarkX2) && Same(row->Y2, v_.MarkY2)) return;
        FillLineSnapshot(RecordUndoStep(f_, kUndoLineMoved), SelectedArrow, *a);
        Position(v_.MarkX1, v_.MarkY1, a->X1, a->Y1);
        Position(v_.MarkX2, v_.MarkY2, a->X2, a->Y2);
        RepaintObjects(f_);
    }
}

// An end released where it was: the band of the selected line is shown again.
void ObjectRelease::RefreshArrowMarks(const ArrowDeviceBox& row) {
    Surface& dc = f_.Picture1->Dc();
    EraseSelectionMarks(dc, v_);
    v_.ArrowHandle = 3;
    ToInt32(row.X1, v_.MarkX1), ToInt32(row.Y1, v_.MarkY1);
    ToInt32(row.X2, v_.MarkX2), ToInt32(row.Y2, v_.MarkY2);
    v_.HandleBoxes = ArrowBandCorners(row);
    v_.MarksKind = kMarksArrow;
    DrawSelectionMarks(dc, v_, kMarksArrow);
}

void ObjectRelease::Circle() {
    if (EditorAction == 1) {
        if (v_.CreatingNew != 1) return;
        v_.CreatingNew = 0;
        NewShape(true);
    } else if (EditorAction >= 2 && EditorAction <= 4) {
        ChangeShape(true);
    }
}

void ObjectRelease::Rectangle() {
    if (EditorAction == 1) {
        if (v_.CreatingNew != 1) return;
        v_.CreatingNew = 0;
        NewShape(false);
    } else if (EditorAction >= 2 && EditorAction <= 4) {
        ChangeShape(false);
    }
}

void ObjectRelease::NewShape(bool circle) {
    EraseSelectionMarks(f_.Picture1->Dc(), v_);
    int32_t& count = circle ? CircleCount : RectangleCount;
    if (count < 0 || count >= (circle ? kMaxCircles : kMaxRectangles)) return;
    if (v_.MarkX1 == v_.MarkX2 && v_.MarkY1 == v_.MarkY2) return;

    ShapeRecord s;
    const double dx = std::abs(double(v_.MarkX1) - v_.MarkX2), dy = std::abs(double(v_.MarkY1) - v_.MarkY2);
    if (circle) {
        Position((double(v_.MarkX1) + v_.MarkX2) * 0.5, (double(v_.MarkY1) + v_.MarkY2) * 0.5, s.CenterX,
                 s.CenterY);
        s.HalfWidth = OfFrameWidth(dx * 0.5);
        s.HalfHeight = OfFrameWidth(dy * 0.5);
    } else {
        if (v_.MarkX1 > v_.MarkX2) std::swap(v_.MarkX1, v_.MarkX2);
        if (v_.MarkY1 > v_.MarkY2) std::swap(v_.MarkY1, v_.MarkY2);
        Position(v_.MarkX1, v_.MarkY1, s.CenterX, s.CenterY);
        s.HalfWidth = OfFrameWidth(dx);
        s.HalfHeight = OfFrameWidth(dy);
    }
    s.Angle = 0;
    s.LineWidth = ToolbarLineWidth(f_, circle ? CircleEdLineWidth : RectEdLineWidth);
    (circle ? CircleEdLineWidth : RectEdLineWidth) = s.LineWidth;
    s.LineColor = f_.Picture2->BackColor();
    s.FillColor = kWhite;
    s.NoFill = circle ? CircleEdFill : RectEdFill;
    s.LineStyle = circle ? CircleEdLineStyle : RectEdLineStyle;
    s.NoOutline = 0;  // a slot freed by a deletion may hold a stale flag
    (circle ? SelectedCircle : SelectedRectangle) = -1;

    const int32_t index = count;
    const bool added = circle ? AppendPackedObject(CircleObjects, count, kMaxCircles, kDrawCircle, s)
                              : AppendPackedObject(RectangleObjects, count, kMaxRectangles, kDrawRectangle, s);
    if (!added) return;
    RecordUndoStep(f_, circle ? kUndoCircleAdded : kUndoRectangleAdded).Lng[1] = index;
    RepaintObjects(f_);
}

void ObjectRelease::ChangeShape(bool circle) {
    const int32_t index = circle ? SelectedCircle : SelectedRectangle;
    ShapeRecord* s = circle ? StoreRecord(CircleObjects, CircleCount, index)
                            : StoreRecord(RectangleObjects, RectangleCount, index);
    if (!s) return;
    // Both kinds of row hold the four corners of the outline.
    float c1x = 0, c1y = 0, c3x = 0, c3y = 0;
    if (circle) {
        const EllipseDeviceBox* row = RowOf(v_.CircleScreenBoxes, index);
        if (!row) return;
        c1x = row->Corner1X, c1y = row->Corner1Y, c3x = row->Corner3X, c3y = row->Corner3Y;
    } else {
        const CornerDeviceBox* row = RowOf(v_.RectangleScreenBoxes, index);
        if (!row) return;
        c1x = row->Corner1X, c1y = row->Corner1Y, c3x = row->Corner3X, c3y = row->Corner3Y;
    }
    const bool move = EditorAction == 2;
    if (move ? Same(c1x, v_.MarkX1) && Same(c1y, v_.MarkY1) : Same(c3x, v_.MarkX3) && Same(c3y, v_.MarkY3))
        return;
    FillShapeSnapshot(RecordUndoStep(f_, circle ? kUndoCircleChanged : kUndoRectangleChanged), index, *s);
    const double midX = (double(v_.MarkX1) + v_.MarkX3) * 0.5, midY = (double(v_.MarkY1) + v_.MarkY3) * 0.5;
    if (circle) {
        Position(midX, midY, s->CenterX, s->CenterY);
    } else if (move) {
        Position(v_.MarkX1, v_.MarkY1, s->CenterX, s->CenterY);
    }
    if (!move) {
        // Corner 1 stays: the shape grows and turns about it.
        const double width = Distance(v_.MarkX1, v_.MarkY1, v_.MarkX4, v_.MarkY4);
        const double height = Distance(v_.MarkX1, v_.MarkY1, v_.MarkX2, v_.MarkY2);
        const double half = circle ? 0.5 : 1.0;
        s->HalfWidth = OfFrameWidth(width * half);
        s->HalfHeight = OfFrameWidth(height * half);
        s->Angle = DirectionAngle(v_.MarkX1, v_.MarkY1, v_.MarkX4, v_.MarkY4);
    }
    RepaintObjects(f_);
}

void ObjectRelease::Picture() {
    if (SelectedImage < 1 || SelectedImage > kMaxImageSlot) return;
    ImageRecord& im = ImageObjects[static_cast<size_t>(SelectedImage)];
    const ImageDeviceBox* row = RowOf(v_.ImageScreenBoxes, SelectedImage);
    if (im.State < 0 || !row) return;
    if (EditorAction == 5) {
        if (!FrameUsable(v_.FramePx)) return;
        if (Same(row->Left, v_.DragBoxLeft) && Same(row->Top, v_.DragBoxTop)) return;
        FillBoxSnapshot(RecordUndoStep(f_, kUndoBoxMoved), SelectedImage);
        Position(v_.DragBoxLeft, v_.DragBoxTop, im.X, im.Y);
    } else {
        // Only the horizontal size of the drag counts; the height follows the picture's aspect.
        if (Same(row->Right, v_.DragBoxRight) && Same(row->Bottom, v_.DragBoxBottom)) return;
        if (!(v_.PageWidthPx > 0)) return;
        FillBoxSnapshot(RecordUndoStep(f_, kUndoBoxResized), SelectedImage);
        im.Width = static_cast<float>(std::abs(double(v_.DragBoxLeft) - v_.DragBoxRight) / v_.PageWidthPx);
        im.Height = im.Width * im.Aspect;
    }
    RepaintObjects(f_);
}

}  // namespace

UndoRecord& RecordUndoStep(Form8& f, int16_t kind) {
    UndoRecord& r = BeginUndoStep(kind);
    f.UpdateUndoMenu();
    return r;
}

void RepaintObjects(Form8& f) {
    f.View.ObjectsOnlyRepaint = 1;
    f.Picture1_Paint();
}

void RepaintPage(Form8& f) {
    f.View.ObjectsOnlyRepaint = 0;
    f.Picture1_Paint();
}

bool FrameUsable(const PlotPixelFrame& frame) {
    return frame.Width != 0 && frame.SignedHeight != 0;
}

float DirectionAngle(double ox, double oy, double px, double py) {
    double t;
    if (px > ox) {
        t = std::atan((oy - py) / (px - ox));
    } else if (px < ox) {
        t = std::atan((oy - py) / (px - ox)) + kPi;
    } else {
        t = py < oy ? kPi * 0.5 : -kPi * 0.5;
    }
    float degrees = static_cast<float>(t / kRadiansPerDegree);
    if (degrees >= 360) {
        degrees -= 360;
    } else if (degrees < 0) {
        degrees += 360;
    }
    return degrees;
}

float ResizedTextPoints(double projection, float measuredWidth, int32_t frameWidth, float points) {
    double size = std::abs(projection) / frameWidth / measuredWidth * points;
    if (!(size <= kMaxTextPoints)) size = kMaxTextPoints;  // an infinite ratio too
    size = RoundHalfEven(size * 10) / 10;
    return static_cast<float>(std::max(size, double(kMinTextPoints)));
}

void PageMouse::Picture1_MouseUp(int16_t Button, int16_t, float x, float y) {
    PageViewState& v = f_.View;
    if (v.PressActive != 1) return;
    v.PressActive = 0;
    f_.Picture1->Dc().SetRasterOp(RasterOp::CopyPen);
    SetAppPointer(kPointerDefault);
    Label14->hide();
    SetLabelCaption(QString());

    ReleaseEnd end = ReleaseEnd::Done;
    if (Button == kLeftButton) {
        ObjectRelease release(f_, x, y);
        // Releases that turn pixels into frame fractions change nothing on a frame without size.
        const bool frame = FrameUsable(v.FramePx);
        if (ZoomWindowMode == 0) {
            switch (EditorTool) {
                case 1:
                    if (frame || EditorAction == 4) release.Text();
                    break;
                case 2:
                    if (frame) {
                        release.Arrow();
                    } else if (v.CreatingNew == 1) {
                        EraseSelectionMarks(f_.Picture1->Dc(), v);
                    }
                    break;
                case 3:
                case 4:
                    if (frame) {
                        EditorTool == 3 ? release.Circle() : release.Rectangle();
                    } else if (v.CreatingNew == 1) {
                        EraseSelectionMarks(f_.Picture1->Dc(), v);
                    }
                    break;
                case 10:
                    if (SelectedImage >= 1 && SelectedImage <= kMaxImageSlot) {
                        release.Picture();
                    } else if (SelectedImage == kParameterBlockIndex) {
                        ReleaseParameterBlockMove(f_);
                    }
                    break;
                case 11:
                    end = ReleaseBoxDrag(f_);
                    break;
                case 20:
                    ReleaseCopyRange(f_);
                    break;
                default:
                    break;
            }
        } else if (ZoomWindowMode == 1) {
            ReleaseZoomWindow(f_);
        } else if (ZoomWindowMode == 2) {
            ReleasePan(f_);
        }
    } else if (Button == kRightButton) {
        ReleaseRightButton(f_);
    }
    f_.Picture1->update();
    if (end == ReleaseEnd::Ended) return;
    SetAppPointer(kPointerDefault);
    v.CreatingNew = 0;
}

}  // namespace lq
