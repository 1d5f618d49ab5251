// The pointer moving over the page: the drags a press started (each step leaves exactly the
// figure its kind names at the drag record, in XOR), their geometry and read-outs, the pan and
// the zoom window, the moves that change nothing, the hover's captions and pointers, and the
// wiring of real mouse events.

#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QRegularExpression>
#include <functional>

#include "page/view/selection_marks.h"
#include "page_scene.h"

using namespace lq;
using namespace lq::testing_page_mouse;

namespace {

// Drives the page's mouse-move handler through the fixture's Press and Move calls and checks what
// each move leaves behind: the view state from View(), the caption label, the application pointer
// and the page image. Most table cases reopen the scene, set the tool, action and selection
// indices, and copy the freshly repainted page before pressing, so every case starts from the same
// image. XOR figures are checked by drawing the expected figures once more and comparing with that
// copy; a mark left over or missing makes the images differ. The last test sends real Qt events to
// check that the widget's handlers receive buttons, keys and points.
constexpr int16_t kUnchanged = 7;  // a pointer set before a step that must leave it
// Three growing offsets from the press point. Each drag takes all three steps, so every step must
// take away the figure of the step before. After the loop the pointer stands at press + (34, 25).
const QPointF kSteps[] = {{9, 6}, {21, 13}, {34, 25}};

// Adds a QPointF form of Move and a sender of real QMouseEvents to the shared page scene.
class MoveTest : public PageScene {
protected:
    // Converts to float for PageMouseTest::Move. The button and shift codes pass through
    // unchanged; in these cases 1 is the left button, 2 the right, 3 both and 0 none.
    void Move(QPointF p, int16_t button = 1, int16_t shift = 0) {
        PageMouseTest::Move(float(p.x()), float(p.y()), button, shift);
    }
    void SendMouse(QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons buttons,
                   Qt::KeyboardModifiers keys = Qt::NoModifier) {
        // The global point is mapped from the page box so the event carries both positions
        // consistently; sendEvent delivers synchronously, so the handler has run by the time it
        // returns.
        QMouseEvent e(type, at, form->Picture1->mapToGlobal(at), button, buttons, keys);
        QApplication::sendEvent(form->Picture1, &e);
    }
};

// Every drag of the page: a press, three moves, and the figure on the page is the one MarksKind
// names at the drag record. An arrow's band drawn by the press stays until the release.
TEST_F(MoveTest, DragsLeaveTheFigureOfTheirKind) {
    // One drag: the tool and action before the press, the five selection indices (-1 for none),
    // where the press lands and with which shift code, the MarksKind expected after the moves,
    // whether the press's arrow band stays, and an optional geometry check given the press and end
    // points.
    struct Case {
        const char* name;
        int16_t tool, action;
        int32_t text, arrow, circle, rect, image;
        At at;
        int16_t shift;
        int16_t kind;
        bool bandStays;
        std::function<void(const PageViewState&, QPointF press, QPointF end)> check;
    };
    const Case cases[] = {
        {"text move", 0, 0, -1, -1, -1, -1, -1, At::TextBody, 0, kMarksText, false,
         [](const PageViewState& v, QPointF, QPointF end) { EXPECT_EQ(v.MarkX1, N(end.x()) - v.GrabX); }},
        {"new text moved before typing", 1, 1, -1, -1, -1, -1, -1, At::FrameInside, 0, kMarksText, false,
         [](const PageViewState& v, QPointF, QPointF end) { EXPECT_EQ(v.MarkY1, N(end.y())); }},
        {"text resize", 1, 2, 0, -1, -1, -1, -1, At::TextResize, 0, kMarksText, false, nullptr},
        {"text rotate", 1, 2, 0, -1, -1, -1, -1, At::TextRotate, 0, kMarksText, false, nullptr},
        {"new arrow", 2, 1, -1, -1, -1, -1, -1, At::FrameInside, 0, kMarksLine, false,
         [](const PageViewState& v, QPointF press, QPointF end) {
             // A new arrow keeps point 1 at the press; point 2 follows the pointer in both
             // coordinates.
             EXPECT_EQ(v.MarkX1, N(press.x()));
             EXPECT_EQ(v.MarkX2, N(end.x()));
             EXPECT_EQ(v.MarkY2, N(end.y()));
         }},
        {"arrow end", 2, 2, -1, 0, -1, -1, -1, At::ArrowEnd2, 0, kMarksLine, true,
         [](const PageViewState& v, QPointF, QPointF end) { EXPECT_EQ(v.MarkX2, N(end.x())); }},
        {"arrow body", 0, 0, -1, -1, -1, -1, -1, At::ArrowBody, 0, kMarksLine, true,
         [](const PageViewState& v, QPointF, QPointF end) {
             // A body drag keeps the grab offset taken at the press: point 1 sits at the pointer's
             // x minus that offset, and the fixed width carries point 2 along by the same amount.
             EXPECT_EQ(v.MarkX1, N(end.x()) - v.GrabOffsetX);
             EXPECT_EQ(v.MarkX2 - v.MarkX1, v.MarkWidth);
         }},
        {"new circle", 3, 1, -1, -1, -1, -1, -1, At::FrameInside, 0, kMarksNewCircle, false,
         [](const PageViewState& v, QPointF, QPointF end) { EXPECT_EQ(v.MarkY2, N(end.y())); }},
        {"circle move", 0, 0, -1, -1, -1, -1, -1, At::CircleBody, 0, kMarksCircle, false, nullptr},
        {"circle resize", 3, 2, -1, -1, 0, -1, -1, At::CircleResize, 0, kMarksCircle, false, nullptr},
        {"circle rotate", 3, 2, -1, -1, 0, -1, -1, At::CircleRotate, 0, kMarksCircle, false, nullptr},
        {"new rectangle", 4, 1, -1, -1, -1, -1, -1, At::FrameInside, 0, kMarksNewRectangle, false, nullptr},
        {"rectangle move", 0, 0, -1, -1, -1, -1, -1, At::RectBody, 0, kMarksRectangle, false, nullptr},
        {"rectangle resize", 4, 2, -1, -1, -1, 0, -1, At::RectResize, 0, kMarksRectangle, false, nullptr},
        {"rectangle rotate", 4, 2, -1, -1, -1, 0, -1, At::RectRotate, 0, kMarksRectangle, false, nullptr},
        {"parameter block move", 0, 0, -1, -1, -1, -1, -1, At::ParamBody, 0, kMarksParameterBlock, false,
         [](const PageViewState& v, QPointF, QPointF end) {
             // The parameter block moves like a body, by the press's grab offset, and its height
             // is kept.
             EXPECT_EQ(v.DragBoxLeft, N(end.x()) - v.GrabOffsetX);
             EXPECT_EQ(v.DragBoxBottom - v.DragBoxTop, v.DragBoxHeight);
         }},
        {"picture move", 0, 0, -1, -1, -1, -1, -1, At::ImageBody, 0, kMarksImage, false, nullptr},
        {"picture resize", 10, 8, -1, -1, -1, -1, 1, At::ImageCorner, 0, kMarksImage, false,
         [](const PageViewState& v, QPointF, QPointF end) {
             // A picture corner keeps the picture's proportion: the right edge goes to the pointer
             // and the bottom to top + width × 0.5, so a width of 120 gives a height of 60.
             EXPECT_EQ(v.DragBoxRight, N(end.x()));
             EXPECT_EQ(v.DragBoxBottom, N(v.DragBoxTop + (N(end.x()) - v.DragBoxLeft) * 0.5));
         }},
        {"parameter block edge", 0, 0, -1, -1, -1, -1, -1, At::ParamLeft, 0, kMarksParameterBlock, false,
         [](const PageViewState& v, QPointF, QPointF end) { EXPECT_EQ(v.DragBoxLeft, N(end.x())); }},
        {"plot frame moved with everything", 0, 0, -1, -1, -1, -1, -1, At::FrameLeft, 1, kMarksPlotFrame,
         false, nullptr},
        {"plot frame corner", 0, 0, -1, -1, -1, -1, -1, At::FrameBottomRight, 0, kMarksPlotFrame, false,
         [](const PageViewState& v, QPointF, QPointF end) {
             // A frame corner drag puts both the right and the bottom edge at the pointer.
             EXPECT_EQ(v.DragBoxRight, N(end.x()));
             EXPECT_EQ(v.DragBoxBottom, N(end.y()));
         }},
        {"new copy range", 20, 0, -1, -1, -1, -1, -1, At::FrameInside, 0, kMarksCopyRange, false,
         [](const PageViewState& v, QPointF press, QPointF end) {
             // The new range's edges are not sorted while dragging: the press stays the right edge
             // and the left edge follows the pointer, even though the steps move the pointer to
             // the right of the press.
             EXPECT_EQ(v.CopyBoxRight, N(press.x()));
             EXPECT_EQ(v.CopyBoxLeft, N(end.x()));
             EXPECT_EQ(v.CopyBoxTop, N(end.y()));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reopening resets the objects, the selections and the view state, so one case's drag
        // cannot leak into the next.
        OpenScene();
        // copy() gives an image of its own, so the reference stays as it was when the page is
        // painted on later.
        const QImage repainted = PageImage().copy();
        EditorTool = c.tool;
        EditorAction = c.action;
        SelectedText = c.text, SelectedArrow = c.arrow, SelectedCircle = c.circle;
        SelectedRectangle = c.rect, SelectedImage = c.image;
        const QPointF press = Point(c.at);
        Press(c.at, 1, c.shift);
        // A pan here would move the page box instead of dragging, and nothing below would be
        // tested.
        ASSERT_EQ(ZoomWindowMode, 0);
        // The press's state is kept for the arrow cases, whose band was drawn from it.
        const PageViewState atPress = View();
        QPointF end;
        // end is reassigned on each step, so after the loop it holds the last pointer position.
        for (const QPointF& step : kSteps) Move(end = press + step);
        EXPECT_EQ(View().MarksKind, c.kind);
        EXPECT_EQ(View().PointerX, N(end.x()));
        // The caption label follows the pointer, 8 pixels below it.
        EXPECT_EQ(Mouse().Label14->pos(), end.toPoint() + QPoint(0, 8));
        if (c.check) c.check(View(), press, end);
        // The drag figure must be on the page, so it differs from the clean repaint.
        EXPECT_FALSE(PageImage() == repainted);
        Surface& dc = form->Picture1->Dc();
        // Erasing by the current record brings back the clean page only when the figure on the
        // page is exactly the one the record names.
        EraseSelectionMarks(dc, View());
        if (c.bandStays) {
            // The band alone is what the press's figure has more than the line's.
            DrawSelectionMarks(dc, atPress, kMarksArrow);
            DrawSelectionMarks(dc, atPress, kMarksLine);
        }
        // For arrow cases this holds only after the band has been taken away as well.
        EXPECT_TRUE(PageImage() == repainted);
    }
}

// The outline turns about point 1 towards the pointer, keeping its size.
TEST_F(MoveTest, RotationFollowsThePointer) {
    // With the rectangle tool and the rectangle selected, a press on its rotate handle starts the
    // turn.
    EditorTool = 4;
    EditorAction = 2;
    SelectedRectangle = 0;
    Press(At::RectRotate);
    // The rotate handle turns action 2 into 4.
    ASSERT_EQ(EditorAction, 4);
    // The size and point 1 are read at the press; every move below must keep them.
    const int32_t w = View().MarkWidth, h = View().MarkHeight;
    const int32_t x1 = View().MarkX1, y1 = View().MarkY1;
    // Each case gives the pointer's offset from point 1 and where point 4 (along the width,
    // towards the pointer) and point 2 (along the height) must end up. For example, "right" (50,
    // 0) gives point 4 at (w, 0) and point 2 at (0, h). A pointer exactly on point 1 is treated
    // like one straight below it.
    const struct {
        const char* name;
        int dx, dy;
        int x4, y4, x2, y2;  // relative to point 1
    } cases[] = {
        {"right", 50, 0, w, 0, 0, h},      {"up", 0, -50, 0, -w, h, 0},
        {"left", -50, 0, -w, 0, 0, -h},    {"straight down", 0, 50, 0, w, -h, 0},
        {"on point 1", 0, 0, 0, w, -h, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The moves run one after another without a new press; each outline is computed afresh
        // from point 1 and the pointer.
        PageMouseTest::Move(float(x1 + c.dx), float(y1 + c.dy));
        EXPECT_EQ(View().MarkX1, x1);
        EXPECT_EQ(View().MarkX4 - x1, c.x4);
        EXPECT_EQ(View().MarkY4 - y1, c.y4);
        EXPECT_EQ(View().MarkX2 - x1, c.x2);
        EXPECT_EQ(View().MarkY2 - y1, c.y2);
        // Point 3 is point 2 shifted by the width vector, so the outline stays a parallelogram;
        // only x is compared here.
        EXPECT_EQ(View().MarkX3 - View().MarkX2, View().MarkX4 - x1);
    }
}

// A shape's opposite corner follows the pointer, folding over point 1; a text keeps its
// proportions and reads out the point size the release will give it.
TEST_F(MoveTest, ResizeFollowsThePointerAndReadsOutTheTextSize) {
    EditorTool = 4;
    EditorAction = 2;
    SelectedRectangle = 0;
    Press(At::RectResize);
    const int32_t x1 = View().MarkX1, y1 = View().MarkY1;
    // The second offset is negative in both axes, so the outline folds over point 1 and its far
    // corner goes up and to the left.
    for (const QPoint d : {QPoint(60, 25), QPoint(-30, -20)}) {
        PageMouseTest::Move(float(x1 + d.x()), float(y1 + d.y()));
        // Point 3, the far corner, goes to the pointer; point 4 shares its x and point 2 its y.
        EXPECT_EQ(View().MarkX3, x1 + d.x());
        EXPECT_EQ(View().MarkY3, y1 + d.y());
        EXPECT_EQ(View().MarkX4, x1 + d.x());
        EXPECT_EQ(View().MarkY2, y1 + d.y());
    }

    // The text part starts from a fresh scene, so nothing is left from the rectangle press.
    OpenScene();
    EditorTool = 1;
    EditorAction = 2;
    SelectedText = 0;
    Press(At::TextResize);
    // The text resize handle turns action 2 into 3.
    ASSERT_EQ(EditorAction, 3);
    const CornerDeviceBox& row = View().TextScreenBoxes[0];
    // The text's width on screen, read from its first screen box from corner 1 to corner 3.
    const double width = row.Corner3X - row.Corner1X;
    const double x0 = View().MarkX1;
    // The scene's text is 12 point, and the caption scales with the pointer's distance from point
    // 1. For example, factor 1.5 gives 18 point, factor 100 is held at 500, and −0.5 reads 6
    // because the sign is dropped.
    const struct {
        const char* name;
        double factor;  // of the text's width, from point 1
        const char* caption;
    } cases[] = {
        {"as it is", 1.0, "12 point"},
        {"one and a half", 1.5, "18 point"},
        {"far out is held at 500", 100.0, "500 point"},
        {"folded over reads the absolute size", -0.5, "6 point"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The moves run in sequence without a new press.
        PageMouseTest::Move(float(x0 + c.factor * width), float(View().MarkY1 + 3));
        EXPECT_EQ(Mouse().Label14->text(), QString::fromUtf8(c.caption));
        // The height follows the width.
        const double ratio = double(View().MarkY2 - View().MarkY1) / (View().MarkX4 - View().MarkX1);
        // The outline's height over width must match the text object's own proportion within 0.05.
        EXPECT_NEAR(ratio, TextObjects[0].Height / TextObjects[0].Width, 0.05);
    }
    // Steps of a tenth of a point.
    PageMouseTest::Move(float(x0 + 1.01 * width), float(View().MarkY1));
    // At 1.01 × width the size is about 12.12 point, and the caption shows at most one decimal.
    EXPECT_TRUE(Mouse().Label14->text().contains(QRegularExpression(QStringLiteral("^12(\\.\\d)? point$"))))
        << Mouse().Label14->text().toStdString();
}

// The edge and corner moves of the parameter block and the copy range, by handle.
TEST_F(MoveTest, EdgeDragsByHandle) {
    // Each handle and the edges a move to the centre must take along; handle 0 moves the left and
    // the top edge, like 18.
    const struct {
        int16_t handle;
        bool left, right, top, bottom;
    } edges[] = {
        {11, true, false, false, false}, {12, false, true, false, false}, {13, false, false, true, false},
        {14, false, false, false, true}, {15, false, true, false, true},  {16, false, true, true, false},
        {17, true, false, false, true},  {18, true, false, true, false},  {0, true, false, true, false},
    };
    for (const auto& c : edges) {
        SCOPED_TRACE(c.handle);
        OpenScene();
        EditorTool = 11;
        // For tool 11 the action holds the handle being dragged; 51 is the selection index the
        // press tests give the parameter block.
        EditorAction = c.handle;
        SelectedImage = 51;
        // The drag state is set directly, without a press, so every handle starts from the same
        // box, 100..200 by 300..400.
        View().PressActive = 1;
        View().DragBoxLeft = 100, View().DragBoxRight = 200, View().DragBoxTop = 300,
        View().DragBoxBottom = 400;
        // The move goes to the box's centre, so a moved edge lands at 150 or 350 and an unmoved
        // edge keeps its old value.
        PageMouseTest::Move(150, 350);
        EXPECT_EQ(View().DragBoxLeft, c.left ? 150 : 100);
        EXPECT_EQ(View().DragBoxRight, c.right ? 150 : 200);
        EXPECT_EQ(View().DragBoxTop, c.top ? 350 : 300);
        EXPECT_EQ(View().DragBoxBottom, c.bottom ? 350 : 400);
        EXPECT_EQ(View().MarksKind, kMarksParameterBlock);
    }

    // Handles 1 to 8 move edges and corners, and 0 moves the left and the top edge. Handle 9 moves
    // the whole range: left = 150 − GrabOffsetX 10 = 140, right = 140 + DragBoxWidth 100 = 240,
    // top = 350 − 5 = 345, and bottom = 445.
    const struct {
        int16_t handle;
        int32_t left, right, top, bottom;  // after a move to (150, 350) on 100..200, 300..400
    } copies[] = {
        {1, 150, 200, 300, 400}, {2, 100, 150, 300, 400}, {3, 100, 200, 350, 400}, {4, 100, 200, 300, 350},
        {5, 100, 150, 300, 350}, {6, 100, 150, 350, 400}, {7, 150, 200, 300, 350}, {8, 150, 200, 350, 400},
        {0, 150, 200, 350, 400}, {9, 140, 240, 345, 445},
    };
    for (const auto& c : copies) {
        SCOPED_TRACE(c.handle);
        OpenScene();
        EditorTool = 20;
        View().PressActive = 1;
        View().CopyRangeHandle = c.handle;
        View().CopyBoxLeft = 100, View().CopyBoxRight = 200, View().CopyBoxTop = 300,
        View().CopyBoxBottom = 400;
        View().DragBoxWidth = 100, View().DragBoxHeight = 100;
        View().GrabOffsetX = 10, View().GrabOffsetY = 5;
        PageMouseTest::Move(150, 350);
        EXPECT_EQ(View().CopyBoxLeft, c.left);
        EXPECT_EQ(View().CopyBoxRight, c.right);
        EXPECT_EQ(View().CopyBoxTop, c.top);
        EXPECT_EQ(View().CopyBoxBottom, c.bottom);
        // The read-out label is shown during every copy-range drag.
        EXPECT_TRUE(Mouse().Label14->isVisible());
    }
}

TEST_F(MoveTest, CopyRangeReadOutInTenthsOfAMillimetre) {
    EditorTool = 20;
    PageMouseTest::Press(100, 100);
    // The scales are set after the press, so the move reads them at move time. The x and y scales
    // apply separately: 150 / 5 = 30 mm and 33 / 4 = 8.25, which shows as 8.2 in tenths.
    View().PixelsPerMmX = 5;
    View().PixelsPerMmY = 4;
    PageMouseTest::Move(250, 133);  // 150 x 33 pixels
    EXPECT_EQ(Mouse().Label14->text(), QStringLiteral("Copy範囲：30×8.2 mm"));
    EXPECT_TRUE(Mouse().Label14->isVisible());
}

// Moves that are no drag step: while the page repaints nothing changes at all; with another
// button, two buttons, or no press, only the pointer position is kept.
TEST_F(MoveTest, MovesThatAreNoDragStep) {
    // Each case gives the button code (2 right, 3 two buttons), whether a press is active, and
    // whether the page is repainting. When it is, even the pointer position is not recorded.
    const struct {
        const char* name;
        int16_t button;
        int16_t pressActive, paintBusy;
        bool pointerKept;
    } cases[] = {
        {"while the page repaints", 1, 1, 1, false},
        {"right button", 2, 1, 0, true},
        {"two buttons", 3, 1, 0, true},
        {"left button without a press", 1, 0, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenScene();
        // The press builds a real drag record; the flags are then overwritten to make the move no
        // drag step.
        Press(At::RectBody);
        View().PressActive = c.pressActive;
        View().PaintBusy = c.paintBusy;
        // The whole view state is copied, so the comparisons after the move see the values from
        // before it.
        const PageViewState before = View();
        const QImage image = PageImage().copy();
        const QPoint label = Mouse().Label14->pos();
        // The pointer is set to a value the move must leave unchanged.
        SetAppPointer(kUnchanged);
        Move(Point(At::RectBody) + QPointF(40, 30), c.button);
        // In the three non-busy cases the pointer's x follows the move; while the page repaints it
        // keeps the value from before.
        EXPECT_EQ(View().PointerX, c.pointerKept ? N(Point(At::RectBody).x() + 40) : before.PointerX);
        EXPECT_EQ(View().MarkX1, before.MarkX1);
        EXPECT_EQ(View().MarksKind, before.MarksKind);
        EXPECT_TRUE(PageImage() == image);
        EXPECT_EQ(Mouse().Label14->pos(), label);
        EXPECT_EQ(AppPointer(), kUnchanged);
        // The busy flag is cleared before the next case opens its scene.
        View().PaintBusy = 0;
    }
}

// The pan moves the page box exactly with the pointer; the zoom window keeps its size and
// follows the pointer in XOR.
TEST_F(MoveTest, PanAndZoomWindow) {
    // A press on an empty spot inside the frame starts the pan, which is zoom window mode 2.
    Press(At::FrameInside);
    ASSERT_EQ(ZoomWindowMode, 2);
    const QPoint start = form->Picture1->pos();
    const QPointF p = Point(At::FrameInside);
    Move(p + QPointF(30, -20));
    // The page box moves by exactly the pointer's offset.
    EXPECT_EQ(form->Picture1->pos(), start + QPoint(30, -20));
    // The pointer has not moved on the screen: over the moved page it is at the press point.
    Move(p);
    // With the box already shifted by (30, −20), the pointer at p over the page is at the same
    // screen spot as at the press, so the box stays.
    EXPECT_EQ(form->Picture1->pos(), start + QPoint(30, -20));
    Move(p + QPointF(-5, 7));
    // Offsets keep adding up from the box's new place: 30 − 5 = 25 and −20 + 7 = −13.
    EXPECT_EQ(form->Picture1->pos(), start + QPoint(25, -13));

    OpenScene();
    // Mode 1 shows the zoom window at zoom 2; the repaint draws it into the reference image.
    ZoomWindowMode = 1;
    PageZoom = 2;
    Repaint();
    const QImage repainted = PageImage().copy();
    const PageViewState before = View();
    // A press 4 by 6 pixels inside the box's top-left corner grabs the window.
    PageMouseTest::Press(float(before.ZoomBoxLeft + 4), float(before.ZoomBoxTop + 6));
    ASSERT_EQ(EditorAction, 1001);
    // Each step keeps the same (4, 6) offset inside the window, so its corner moves by exactly the
    // step.
    for (const QPointF& step : kSteps)
        PageMouseTest::Move(float(before.ZoomBoxLeft + 4 + step.x()),
                            float(before.ZoomBoxTop + 6 + step.y()));
    const QPointF last = kSteps[2];
    // After the last step (34, 25) the box's left is the old left + 34 and its top the old top +
    // 25.
    EXPECT_EQ(View().ZoomBoxLeft, before.ZoomBoxLeft + N(last.x()));
    EXPECT_EQ(View().ZoomBoxTop, before.ZoomBoxTop + N(last.y()));
    // The window keeps the size recorded at the press.
    EXPECT_EQ(View().ZoomBoxRight - View().ZoomBoxLeft, View().MarkWidth);
    EXPECT_EQ(View().ZoomBoxBottom - View().ZoomBoxTop, View().MarkHeight);
    Surface& dc = form->Picture1->Dc();
    // In XOR, the first draw takes away the window at its new place and the second puts it back
    // where it was, which gives the clean repaint only when exactly one window was left at the new
    // place.
    DrawZoomWindow(dc, View());
    DrawZoomWindow(dc, before);
    EXPECT_TRUE(PageImage() == repainted);
}

// What the pointer tells with no button held.
TEST_F(MoveTest, HoverCaptionsAndPointers) {
    // The second line appended to the captions of object bodies, the cases with withOrderLine set.
    const QString order = QStringLiteral("\n右クリックで印刷順序の変更");
    // One hover: tool, action and selection, where the pointer rests and with which shift code,
    // the caption (or hidden), whether the second line follows, and the pointer expected.
    struct Case {
        const char* name;
        int16_t tool, action;
        int32_t text, arrow, circle, rect, image;
        At at;
        int16_t shift;
        const char* caption;  // nullptr: hidden
        bool withOrderLine;
        int16_t pointer;
    };
    // Placing tools describe only objects of their own kind; the circle tool over a rectangle
    // shows nothing. With the text tool in action 2, a hover reads whatever lies under the
    // pointer, like a plain hover.
    const Case cases[] = {
        {"rectangle", 0, 0, -1, -1, -1, -1, -1, At::RectBody, 0, "四角形を移動します。", true, 5},
        {"rectangle's resize handle", 4, 2, -1, -1, -1, 0, -1, At::RectResize, 0,
         "四角形の大きさを変更します", false, 8},
        {"rectangle's rotate handle", 4, 2, -1, -1, -1, 0, -1, At::RectRotate, 0, "四角形を回転します", false,
         99},
        {"circle", 10, 0, -1, -1, -1, -1, -1, At::CircleBody, 0, "円・楕円を移動します。", true, 5},
        {"circle's rotate handle", 0, 0, -1, -1, 0, -1, -1, At::CircleRotate, 0, "円・楕円を回転します",
         false, 99},
        {"circle's resize handle", 0, 0, -1, -1, 0, -1, -1, At::CircleResize, 0,
         "円・楕円の大きさを変更します", false, 8},
        {"arrow", 0, 0, -1, -1, -1, -1, -1, At::ArrowBody, 0, "矢印を移動します。", true, 5},
        {"arrow's end", 0, 0, -1, 0, -1, -1, -1, At::ArrowEnd2, 0, "矢印を回転します", false, 99},
        {"text", 0, 0, -1, -1, -1, -1, -1, At::TextBody, 0, "Textを移動します。", true, 5},
        {"text's resize handle", 0, 0, 0, -1, -1, -1, -1, At::TextResize, 0, "Text Sizeを変更します", false,
         8},
        {"text's rotate handle", 0, 0, 0, -1, -1, -1, -1, At::TextRotate, 0, "Textを回転します", false, 99},
        {"picture", 0, 0, -1, -1, -1, -1, -1, At::ImageBody, 0, "Image(図)を移動します。", true, 5},
        {"picture's corner", 0, 0, -1, -1, -1, -1, 1, At::ImageCorner, 0, "Image(図)の大きさを変更します",
         false, 8},
        {"parameter block", 0, 0, -1, -1, -1, -1, -1, At::ParamBody, 0, "パラメータを移動します。", true, 5},
        {"parameter block edge", 0, 0, -1, -1, -1, -1, -1, At::ParamLeft, 0, "パラメータの大きさを変更します",
         false, 9},
        {"parameter block corner", 0, 0, -1, -1, -1, -1, -1, At::ParamTopRight, 0,
         "パラメータの大きさを変更します", false, 6},
        {"plot frame edge", 0, 0, -1, -1, -1, -1, -1, At::FrameLeft, 0,
         "Spectrumの大きさを変更します\nSHIFTキーを押すと移動", false, 9},
        {"plot frame corner", 0, 0, -1, -1, -1, -1, -1, At::FrameBottomRight, 0,
         "Spectrumの大きさを変更します\nSHIFTキーを押すと移動", false, 8},
        {"Shift on a plot frame edge", 0, 0, -1, -1, -1, -1, -1, At::FrameLeft, 1,
         "表示してある物全体を移動します", false, 5},
        {"Shift on a plot frame corner", 0, 0, -1, -1, -1, -1, -1, At::FrameBottomRight, 1,
         "表示してある物全体を移動します", false, 5},
        {"Ctrl+Shift is no pan", 0, 0, -1, -1, -1, -1, -1, At::FrameLeft, 3,
         "Spectrumの大きさを変更します\nSHIFTキーを押すと移動", false, 9},
        {"inside the frame", 0, 0, -1, -1, -1, -1, -1, At::FrameInside, 0, nullptr, false, 0},
        {"outside the frame", 0, 0, -1, -1, -1, -1, -1, At::Outside, 0, nullptr, false, 0},
        {"circle tool placing, on a circle", 3, 1, -1, -1, -1, -1, -1, At::CircleBody, 0,
         "右クリック：円・楕円を変更します", false, 14},
        {"circle tool placing, on a rectangle", 3, 1, -1, -1, -1, -1, -1, At::RectBody, 0, nullptr, false, 0},
        {"rectangle tool placing", 4, 1, -1, -1, -1, -1, -1, At::RectBody, 0,
         "右クリック：四角形を変更します", false, 14},
        {"arrow tool placing", 2, 1, -1, -1, -1, -1, -1, At::ArrowBody, 0, "右クリック：矢印を変更します",
         false, 14},
        {"text tool placing", 1, 1, -1, -1, -1, -1, -1, At::TextBody, 0, "Textを変更します", false, 14},
        {"text tool moving goes by the page", 1, 2, -1, -1, -1, -1, -1, At::RectBody, 0,
         "四角形を移動します。", true, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenScene();
        EditorTool = c.tool;
        EditorAction = c.action;
        SelectedText = c.text, SelectedArrow = c.arrow, SelectedCircle = c.circle;
        SelectedRectangle = c.rect, SelectedImage = c.image;
        // Cases that set no pointer would show the previous value, so each starts from this one.
        SetAppPointer(kUnchanged);
        const QPointF p = Point(c.at);
        // Button code 0: the pointer moves with no button held.
        Move(p, 0, c.shift);
        EXPECT_EQ(AppPointer(), c.pointer);
        EXPECT_EQ(Mouse().Label14->isVisible(), c.caption != nullptr);
        if (c.caption) {
            EXPECT_EQ(Mouse().Label14->text(),
                      QString::fromUtf8(c.caption) + (c.withOrderLine ? order : QString()));
            // Captions with pointer 14 sit 16 pixels below the pointer; all others sit 8 below.
            const int below = c.pointer == 14 ? 16 : 8;
            EXPECT_EQ(Mouse().Label14->pos(), p.toPoint() + QPoint(0, below));
            // The label is at least as wide as its size hint, so no caption is cut off.
            EXPECT_GE(Mouse().Label14->width(), Mouse().Label14->sizeHint().width());
            if (c.withOrderLine) {
                // A two-line caption must be taller than one and a half text lines.
                EXPECT_GT(Mouse().Label14->height(), 3 * Mouse().Label14->fontMetrics().height() / 2);
            }
        }
        // The pointer position is recorded on hover too.
        EXPECT_EQ(View().PointerX, N(p.x()));
    }

    // Every edge and corner of the plot frame: its sizing pointer, or with Shift alone the move.
    OpenScene();
    // The frame's pixel box gives the edge and corner points, and the middles of its sides.
    const PlotPixelFrame& f = View().FramePx;
    const int midX = (f.Left + f.Right) / 2, midY = (f.Top + f.Bottom) / 2;
    // Left and right share one sizing pointer, top and bottom another, and the two diagonals get
    // one each: bottom-right with top-left, top-right with bottom-left.
    const struct {
        const char* name;
        int x, y;
        int16_t pointer;
    } edges[] = {
        {"left", f.Left, midY, 9},
        {"right", f.Right, midY, 9},
        {"top", midX, f.Top, 7},
        {"bottom", midX, f.Bottom, 7},
        {"bottom-right", f.Right, f.Bottom, 8},
        {"top-right", f.Right, f.Top, 6},
        {"bottom-left", f.Left, f.Bottom, 6},
        {"top-left", f.Left, f.Top, 8},
    };
    for (const auto& e : edges) {
        SCOPED_TRACE(e.name);
        // The hit test must find the frame edge at each point, otherwise the pointer checks would
        // test something else.
        ASSERT_EQ(HitAt(QPointF(e.x, e.y)).first, kHitFrameEdge);
        PageMouseTest::Move(float(e.x), float(e.y), 0, 0);
        EXPECT_EQ(AppPointer(), e.pointer);
        EXPECT_TRUE(Mouse().Label14->text().startsWith(QStringLiteral("Spectrumの大きさを変更します")));
        // Shift alone (code 1) turns every edge and corner into a move of everything shown.
        PageMouseTest::Move(float(e.x), float(e.y), 0, 1);
        EXPECT_EQ(AppPointer(), kPointerMove);
        EXPECT_EQ(Mouse().Label14->text(), QStringLiteral("表示してある物全体を移動します"));
    }

    // Ctrl alone or Alt alone tells of the pan and leaves the label; a pan in progress leaves both.
    for (const int16_t shift : {2, 4}) {
        // Codes 2 (Ctrl) and 4 (Alt) each give the move pointer but hide the label without
        // rewriting its text.
        OpenScene();
        // A known caption shows whether the hover writes a new one.
        Mouse().SetLabelCaption(QStringLiteral("before"));
        Move(Point(At::RectBody), 0, shift);
        EXPECT_EQ(AppPointer(), kPointerMove);
        EXPECT_FALSE(Mouse().Label14->isVisible());
        EXPECT_EQ(Mouse().Label14->text(), QStringLiteral("before"));
    }
    // Mode 2 is a pan in progress: a hover changes neither the pointer nor the label.
    ZoomWindowMode = 2;
    SetAppPointer(kUnchanged);
    Move(Point(At::RectBody), 0);
    EXPECT_EQ(AppPointer(), kUnchanged);
    EXPECT_EQ(Mouse().Label14->text(), QStringLiteral("before"));
}

TEST_F(MoveTest, HoverOverTheZoomWindowAndTheCopyRange) {
    ZoomWindowMode = 1;
    PageZoom = 2;
    Repaint();
    // A reference, so the loop reads the view's current values.
    const PageViewState& v = View();
    const struct {
        const char* name;
        int dx, dy;
        bool inside;
    } zoom[] = {{"on its edge", 0, 5, true}, {"inside", 5, 5, true}, {"left of it", -1, 5, false}};
    for (const auto& c : zoom) {
        SCOPED_TRACE(c.name);
        PageMouseTest::Move(float(v.ZoomBoxLeft + c.dx), float(v.ZoomBoxTop + c.dy), 0);
        EXPECT_EQ(AppPointer(), c.inside ? kPointerMove : kPointerDefault);
        EXPECT_EQ(Mouse().Label14->isVisible(), c.inside);
        if (c.inside) {
            EXPECT_EQ(Mouse().Label14->text(), QStringLiteral("拡大範囲を移動します"));
        }
    }

    OpenScene();
    EditorTool = 20;
    // The range 100..200 by 300..400, with no press; the hover alone picks the handle.
    View().CopyBoxLeft = 100, View().CopyBoxRight = 200, View().CopyBoxTop = 300, View().CopyBoxBottom = 400;
    // A handle is found within 3 pixels of an edge on either side: 97 and 103 hit, 96 is four off
    // and hits nothing. With Shift, and with Ctrl+Shift too, the handle is still found but the
    // pointer and caption tell of a move; a point well inside finds no handle.
    const struct {
        const char* name;
        float x, y;
        int16_t shift;
        int16_t handle, pointer;
        const char* caption;
    } copy[] = {
        {"left edge", 97, 350, 0, 1, 9, "Copy範囲を変更します"},
        {"right edge", 203, 350, 0, 2, 9, "Copy範囲を変更します"},
        {"top edge", 150, 303, 0, 3, 7, "Copy範囲を変更します"},
        {"bottom edge", 150, 397, 0, 4, 7, "Copy範囲を変更します"},
        {"bottom-right", 200, 400, 0, 5, 8, "Copy範囲を変更します"},
        {"top-right", 202, 298, 0, 6, 6, "Copy範囲を変更します"},
        {"bottom-left", 100, 403, 0, 7, 6, "Copy範囲を変更します"},
        {"top-left", 103, 300, 0, 8, 8, "Copy範囲を変更します"},
        {"Shift on an edge", 100, 350, 1, 1, 5, "Copy範囲を移動します"},
        {"Ctrl+Shift on a corner", 200, 400, 3, 5, 5, "Copy範囲を移動します"},
        {"four pixels off", 96, 350, 0, 0, 0, nullptr},
        {"inside", 150, 350, 0, 0, 0, nullptr},
    };
    for (const auto& c : copy) {
        SCOPED_TRACE(c.name);
        // Cases run in sequence on one scene; each hover sets the handle afresh, to 0 when nothing
        // is hit.
        SetAppPointer(kUnchanged);
        PageMouseTest::Move(c.x, c.y, 0, c.shift);
        EXPECT_EQ(View().CopyRangeHandle, c.handle);
        EXPECT_EQ(AppPointer(), c.pointer);
        EXPECT_EQ(Mouse().Label14->isVisible(), c.caption != nullptr);
        if (c.caption) {
            EXPECT_EQ(Mouse().Label14->text(), QString::fromUtf8(c.caption));
        }
    }
    // The press takes the edge the hover found.
    PageMouseTest::Move(97, 350, 0);
    PageMouseTest::Press(97, 350);
    // Handle 1 moves only the left edge, to the press point; the right edge stays at 200.
    EXPECT_EQ(View().CopyBoxLeft, 97);
    EXPECT_EQ(View().CopyBoxRight, 200);
}

// Real mouse events on the page box reach the handlers with their buttons, keys and points.
TEST_F(MoveTest, RealMouseEventsReachTheHandlers) {
    const QPointF rect = Point(At::RectBody);
    // A move with no button goes the hover way and shows the body caption with its second line.
    SendMouse(QEvent::MouseMove, rect, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(Mouse().Label14->text(), QStringLiteral("四角形を移動します。\n右クリックで印刷順序の変更"));
    EXPECT_EQ(AppPointer(), kPointerMove);

    // A left press on the rectangle's body selects it and starts a move, which is action 2.
    SendMouse(QEvent::MouseButtonPress, rect, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(SelectedRectangle, 0);
    EXPECT_EQ(EditorAction, 2);
    const int32_t x1 = View().MarkX1;
    // Qt reports a drag move with no button of its own but the left button held in buttons; point
    // 1 follows by 12.
    SendMouse(QEvent::MouseMove, rect + QPointF(12, 0), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(View().MarkX1, x1 + 12);
    // The release ends the drag before the next part reopens the scene.
    SendMouse(QEvent::MouseButtonRelease, rect + QPointF(12, 0), Qt::LeftButton, Qt::NoButton);

    OpenScene();
    const QPoint start = form->Picture1->pos();
    // ControlModifier must reach the handler as Ctrl, which starts a pan even over an object.
    SendMouse(QEvent::MouseButtonPress, rect, Qt::LeftButton, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(ZoomWindowMode, 2);
    SendMouse(QEvent::MouseMove, rect + QPointF(-8, 6), Qt::NoButton, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(form->Picture1->pos(), start + QPoint(-8, 6));

    OpenScene();
    // A right press on the parameter block must open the sixth object menu.
    SendMouse(QEvent::MouseButtonPress, Point(At::ParamBody), Qt::RightButton, Qt::RightButton);
    EXPECT_TRUE(Menus().f86->isVisible());
    // The menu is hidden so it does not stay open into later tests.
    Menus().f86->hide();
}

}  // namespace
