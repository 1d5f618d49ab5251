// The mouse release on the page: each committing gesture writes the records it should, opens one
// undo step (kind, object, caption) whose undo gives back the page as it was; gestures that change
// nothing open no step; the frame, parameter block, copy range, zoom window and pan releases.

#include "editor/page_mouse_release.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <cmath>
#include <functional>

#include "base/text/number_text.h"
#include "base/text/rounding.h"
#include "core/paper_sizes.h"
#include "page/undo/undo_stack.h"
#include "page/view/page_view_geometry.h"
#include "page/view/selection_marks.h"
#include "page_model_copy.h"
#include "page_scene.h"
#include "platform/drawing/input_codes.h"
#include "platform/forms/beep.h"
#include "platform/forms/control_geometry.h"
#include "platform/forms/tool_bar.h"
#include "typing.h"

using namespace lq;
using namespace lq::testing_page_mouse;
using lq::testing_editor::PageModelCopy;

namespace {

// Fixture over PageScene whose helpers turn frame fractions and object handles into complete
// press, move and release sequences. Handle points come from the screen boxes of the last repaint,
// so a test that changes an object calls Repaint before reading them again.
class ReleaseTest : public PageScene {
protected:
    // A point of the frame given in frame fractions (y from the top edge).
    QPointF InFrame(double fx, double fy) {
        // The y fraction runs from Top toward Bottom rather than along SignedHeight, which is
        // negative in at least one test. With Left 40, Width 600, Top 20 and Bottom 620,
        // InFrame(0.25, 0.5) gives (190, 320).
        const PlotPixelFrame& f = View().FramePx;
        return {f.Left + fx * f.Width, f.Top + fy * (f.Bottom - f.Top)};
    }
    QPointF ArrowStart() {
        // Unlike Point, this start point of arrow 0 is not rounded to whole pixels.
        const ArrowDeviceBox& a = View().ArrowScreenBoxes.at(0);
        return {a.X1, a.Y1};
    }
    void DragFrom(QPointF from, QPointF to, int16_t shift = 0) {
        // Button 1 throughout, with the same shift mask on every event, so a Shift drag stays a
        // Shift drag from press to release.
        PageMouseTest::Press(float(from.x()), float(from.y()), 1, shift);
        // The stop halfway means the handlers see movement before the release. A drag from (100,
        // 100) to (140, 120) passes through (120, 110).
        Move(float((from.x() + to.x()) / 2), float((from.y() + to.y()) / 2), 1, shift);
        Move(float(to.x()), float(to.y()), 1, shift);
        PageMouseTest::Release(float(to.x()), float(to.y()), 1, shift);
    }
    void DragBy(QPointF from, double dx, double dy, int16_t shift = 0) {
        DragFrom(from, from + QPointF(dx, dy), shift);
    }
    void Tap(QPointF at) {
        // No move between press and release: the gesture has no extent.
        PageMouseTest::Press(float(at.x()), float(at.y()));
        PageMouseTest::Release(float(at.x()), float(at.y()));
    }
    // A new object of `tool` (2 line, 3 circle, 4 rectangle) drawn from one point to the other.
    void DrawNew(int16_t tool, QPointF from, QPointF to) {
        EditorTool = tool;
        // Action 1 is the creating mode that goes with tools 2 to 4.
        EditorAction = 1;
        DragFrom(from, to);
    }
    // The tests compare this text of f33 with the expected undo caption, and trigger f33 to take
    // the step back.
    QString UndoCaptionShown() { return form->f33->text(); }
};

// ---- Every committing gesture: its undo step, and the undo that gives the page back ----

TEST_F(ReleaseTest, EveryGestureIsTakenBackByItsUndoStep) {
    // Corners for every newly drawn object in the table. The new rectangle takes them in reverse
    // order, so it is dragged from lower right to upper left.
    const QPointF empty1 = InFrame(0.08, 0.80), empty2 = InFrame(0.22, 0.92);
    // kind and index are the Kind and Lng[1] expected on the newest undo step. New objects expect
    // index 1 because the scene already holds one of each kind at 0. The picture lives in
    // ImageObjects[1], and the parameter block is recorded as 51.
    const struct {
        const char* name;
        std::function<void()> gesture;
        int16_t kind;
        int32_t index;
        const char* caption;
    } cases[] = {
        {"text moved", [&] { DragBy(Point(At::TextBody), 20, 15); }, 1, 0, "取消(文字の変更)"},
        {"text resized",
         [&] {
             // The handle cases select their object before the drag. The body cases start with
             // nothing selected.
             SelectedText = 0;
             DragBy(Point(At::TextResize), 30, 0);
         },
         1, 0, "取消(文字の変更)"},
        {"text turned",
         [&] {
             SelectedText = 0;
             DragBy(Point(At::TextRotate), -10, -40);
         },
         1, 0, "取消(文字の変更)"},
        {"new line", [&] { DrawNew(2, empty1, empty2); }, 13, 1, "取消(線の追加)"},
        {"line start moved",
         [&] {
             SelectedArrow = 0;
             DragBy(ArrowStart(), -25, 10);
         },
         10, 0, "取消(線の移動)"},
        {"line end moved",
         [&] {
             SelectedArrow = 0;
             DragBy(Point(At::ArrowEnd2), 25, 10);
         },
         10, 0, "取消(線の移動)"},
        {"whole line moved", [&] { DragBy(Point(At::ArrowBody), 10, 20); }, 10, 0, "取消(線の移動)"},
        {"new circle", [&] { DrawNew(3, empty1, empty2); }, 14, 1, "取消(円・楕円の追加)"},
        {"circle moved", [&] { DragBy(Point(At::CircleBody), -30, 20); }, 16, 0, "取消(円・楕円の変更)"},
        {"circle resized",
         [&] {
             SelectedCircle = 0;
             DragBy(Point(At::CircleResize), 20, 12);
         },
         16, 0, "取消(円・楕円の変更)"},
        {"circle turned",
         [&] {
             SelectedCircle = 0;
             DragBy(Point(At::CircleRotate), 5, -30);
         },
         16, 0, "取消(円・楕円の変更)"},
        {"new rectangle", [&] { DrawNew(4, empty2, empty1); }, 17, 1, "取消(四角形の追加)"},
        {"rectangle moved", [&] { DragBy(Point(At::RectBody), 25, 30); }, 19, 0, "取消(四角形の変更)"},
        {"rectangle resized",
         [&] {
             SelectedRectangle = 0;
             DragBy(Point(At::RectResize), 15, 25);
         },
         19, 0, "取消(四角形の変更)"},
        {"rectangle turned",
         [&] {
             SelectedRectangle = 0;
             DragBy(Point(At::RectRotate), 0, -30);
         },
         19, 0, "取消(四角形の変更)"},
        {"picture moved", [&] { DragBy(Point(At::ImageBody), 30, -20); }, 22, 1,
         "取消(Image(Parameter,PeakList)の移動)"},
        {"picture resized at its corner",
         [&] {
             SelectedImage = 1;
             DragBy(Point(At::ImageCorner), 40, 0);
         },
         23, 1, "取消(Image(Parameter,PeakList)の拡大・縮小)"},
        {"picture resized by the drag tool",
         [&] {
             // Here the release alone does the work. The drag box is set to start at the picture's
             // top left and to be 90 by 45 pixels, and PressActive is raised. The release at (0,
             // 0) then uses the stored box, not its own point. 90:45 keeps the picture's 0.5
             // aspect.
             PageViewState& v = View();
             const ImageDeviceBox& b = v.ImageScreenBoxes.at(1);
             EditorTool = 11;
             SelectedImage = 1;
             v.DragBoxLeft = int32_t(b.Left), v.DragBoxTop = int32_t(b.Top);
             v.DragBoxRight = v.DragBoxLeft + 90, v.DragBoxBottom = v.DragBoxTop + 45;
             v.PressActive = 1;
             PageMouseTest::Release(0, 0);
         },
         23, 1, "取消(Image(Parameter,PeakList)の拡大・縮小)"},
        {"parameter block moved", [&] { DragBy(Point(At::ParamBody), -40, 25); }, 22, 51,
         "取消(Image(Parameter,PeakList)の移動)"},
        {"parameter block resized", [&] { DragBy(Point(At::ParamLeft), -30, 0); }, 23, 51,
         "取消(Image(Parameter,PeakList)の拡大・縮小)"},
        {"plot frame resized", [&] { DragBy(Point(At::FrameBottomRight), -40, -25); }, 26, 0,
         "取消(枠の大きさ)"},
        {"plot frame moved with Shift", [&] { DragBy(Point(At::FrameLeft), 15, 10, kShiftMask); }, 26, 0,
         "取消(枠の大きさ)"},
    };
    // Each case starts from a freshly opened scene with an empty undo stack, so exactly one step
    // can be checked.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenScene();
        ClearUndo();
        // Refreshes the undo menu after ClearUndo, so the caption and enabled state read later
        // come from the gesture.
        form->UpdateUndoMenu();
        // Snapshot of every record, compared once after the gesture (it must differ) and once
        // after the undo (it must match).
        const PageModelCopy before = PageModelCopy::Take();

        c.gesture();

        // An ASSERT, because NewestUndo is read only when the step exists.
        ASSERT_EQ(UndoCount, 1);
        EXPECT_EQ(NewestUndo().Kind, c.kind);
        EXPECT_EQ(NewestUndo().Lng[1], c.index);
        EXPECT_EQ(UndoCaptionShown(), QString::fromUtf8(c.caption));
        EXPECT_TRUE(form->f33->isEnabled());
        EXPECT_FALSE(Differences(before, PageModelCopy::Take()).empty()) << "the gesture changed nothing";
        // The release must end the press and any creation in progress, or the next press would
        // continue this gesture.
        EXPECT_EQ(View().PressActive, 0);
        EXPECT_EQ(View().CreatingNew, 0);

        // The undo consumes the step and must restore every record exactly: an empty difference
        // text.
        form->f33->trigger();
        EXPECT_EQ(UndoCount, 0);
        EXPECT_EQ(DifferenceText(before, PageModelCopy::Take()), "");
    }
}

// ---- Gestures that change nothing ----

TEST_F(ReleaseTest, PressAndReleaseOnOnePixelChangesNothing) {
    const struct {
        const char* name;
        At at;
        // The select lambda picks the object whose handle is pressed, for the handle cases.
        int16_t tool;  // a creating tool (action 1), or 0 for a press on what lies there
        std::function<void()> select;
    } cases[] = {
        {"text body", At::TextBody, 0, [] {}},
        {"line body", At::ArrowBody, 0, [] {}},
        {"circle body", At::CircleBody, 0, [] {}},
        {"circle resize handle", At::CircleResize, 0, [] { SelectedCircle = 0; }},
        {"circle rotate handle", At::CircleRotate, 0, [] { SelectedCircle = 0; }},
        {"rectangle body", At::RectBody, 0, [] {}},
        {"rectangle resize handle", At::RectResize, 0, [] { SelectedRectangle = 0; }},
        {"rectangle rotate handle", At::RectRotate, 0, [] { SelectedRectangle = 0; }},
        {"picture body", At::ImageBody, 0, [] {}},
        {"picture corner", At::ImageCorner, 0, [] { SelectedImage = 1; }},
        {"new line without extent", At::Outside, 2, [] {}},
        {"new circle without extent", At::Outside, 3, [] {}},
        {"new rectangle without extent", At::Outside, 4, [] {}},
        {"nothing: the page is panned", At::Outside, 0, [] {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenScene();
        ClearUndo();
        c.select();
        // The comma operator sets both globals only for the creating cases.
        if (c.tool != 0) EditorTool = c.tool, EditorAction = 1;
        const PageModelCopy before = PageModelCopy::Take();
        const QPointF p = Point(c.at);
        PageMouseTest::Press(float(p.x()), float(p.y()));
        // The image is taken after the press, so the comparison below catches a repaint done by
        // the release itself.
        const QImage pressed = PageImage();
        PageMouseTest::Release(float(p.x()), float(p.y()));
        EXPECT_EQ(UndoCount, 0);
        EXPECT_EQ(DifferenceText(before, PageModelCopy::Take()), "");
        EXPECT_TRUE(PageImage() == pressed) << "the page was repainted";
        EXPECT_EQ(View().CreatingNew, 0);
    }
}

TEST_F(ReleaseTest, LineEndReleasedWhereItWasShowsTheLineAgain) {
    SelectedArrow = 0;
    // A value the line cannot have, so the "2.5" read afterwards proves the release refilled the
    // tool bar from the line.
    form->Text3->setText("9.9");
    Tap(Point(At::ArrowEnd2));
    EXPECT_EQ(UndoCount, 0);
    // A release where the end was pressed opens no step but leaves handle 3, the whole-line
    // handle, in force.
    EXPECT_EQ(View().ArrowHandle, 3);
    EXPECT_EQ(View().MarksKind, kMarksArrow);
    const ArrowDeviceBox& row = View().ArrowScreenBoxes.at(0);
    // The marks carry the line's ends rounded to whole pixels.
    EXPECT_EQ(View().MarkX1, std::lround(row.X1));
    EXPECT_EQ(View().MarkY2, std::lround(row.Y2));
    // The tool bar shows the line: head 25, width 5, kind 3, style 2.
    EXPECT_EQ(form->Text3->text(), "2.5");
    EXPECT_EQ(form->Text2->text(), "0.5");
    EXPECT_EQ(form->ImageCombo1->currentIndex(), 3);
    EXPECT_EQ(form->Combo2->currentIndex(), 2);
    EXPECT_EQ(LineArrowWidth, 25);
    // The refill must clear ToolbarUpdating again. Otherwise later edits in the tool bar would be
    // taken as part of the refill.
    EXPECT_EQ(View().ToolbarUpdating, 0);
    // The marks on the page are those of the band: drawing them again gives the repainted page.
    const QImage marked = PageImage();
    // Erasing the marks, repainting, and then repainting with no line selected must give a
    // different page. This shows the marks seen after the release were really drawn.
    EraseSelectionMarks(form->Picture1->Dc(), View());
    Repaint();
    SelectedArrow = -1;
    Repaint();
    EXPECT_FALSE(PageImage() == marked);
}

TEST_F(ReleaseTest, LineEndMovedBecomesTheWholeLineHandle) {
    SelectedArrow = 0;
    // A value the line cannot have, so the "2.5" read after the drag proves the tool bar was
    // refilled from the moved line.
    form->Text3->setText("9.9");
    DragBy(Point(At::ArrowEnd2), 30, -12);
    ASSERT_EQ(UndoCount, 1);
    EXPECT_EQ(View().ArrowHandle, 3);
    EXPECT_EQ(form->Text3->text(), "2.5");
    const ArrowRecord& a = ArrowObjects[0];
    // Only end 2 moves: X2 gains 30 pixels over the frame width, within one pixel for rounding.
    // For a 600-pixel frame that is 0.50 + 0.05 = 0.55.
    EXPECT_FLOAT_EQ(a.X1, 0.30f);
    EXPECT_NEAR(a.X2, 0.50 + 30.0 / View().FramePx.Width, 1.0 / View().FramePx.Width);
}

// ---- Texts ----

TEST_F(ReleaseTest, TextResizeScalesThePointSizeAndTheRichText) {
    // At angle 0 a release at 1.5 times the text's width from point 1 gives 18 points.
    SelectedText = 0;
    const PageViewState& v = View();
    // The text's width in pixels, since Width is a fraction of the frame width.
    const double width = double(TextObjects[0].Width) * v.FramePx.Width;
    const QPointF corner = Point(At::TextResize);
    PageMouseTest::Press(float(corner.x()), float(corner.y()));
    // The release lies on the row of corner 3, at 1.5 times the width from point 1, so 12 points
    // become 12 × 1.5 = 18.
    const float x = float(v.MarkX1 + 1.5 * width), y = float(v.MarkY3);
    Move(x, y);
    // Read during the move, before the release: the label shows the size while dragging.
    const QString readOut = Mouse().Label14->text();
    PageMouseTest::Release(x, y);
    ASSERT_EQ(UndoCount, 1);
    const TextRecord& t = TextObjects[0];
    EXPECT_FLOAT_EQ(t.Font.Size, 18);
    EXPECT_EQ(readOut, "18 point");
    // RTF gives font sizes in half points, so 18 points appear as \fs36.
    EXPECT_TRUE(t.Rtf.contains(QStringLiteral("\\fs36"))) << t.Rtf.toStdString();
    EXPECT_TRUE(t.Markup.contains(QStringLiteral("Abcdef"))) << t.Markup.toStdString();
    EXPECT_FLOAT_EQ(t.X, 0.60f);
    EXPECT_FLOAT_EQ(t.Y, 0.50f);
    // The undo step keeps the old font size 12 and, in Sng[2], the old X.
    EXPECT_FLOAT_EQ(NewestUndo().Fonts[1].Size, 12);
    EXPECT_FLOAT_EQ(NewestUndo().Sng[2], 0.60f);
}

TEST_F(ReleaseTest, ResizedTextSizeIsInTenthsBetweenTwoAndFiveHundredPoints) {
    // A text 1 frame width wide in a frame of 100 pixels, at 1 point: the size is p / 100.
    const struct {
        double projection;
        float points;
    } cases[] = {
        {1800, 18}, {-1800, 18}, {1025, 10.2f}, {1075, 10.8f}, {61240, 500}, {3, 2}, {0, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.projection);
        EXPECT_FLOAT_EQ(ResizedTextPoints(c.projection, 1, 100, 1), c.points);
    }
}

TEST_F(ReleaseTest, TextResizeNearItsOldWidth) {
    const struct {
        const char* name;
        double offset;  // pixels beyond the old width
        bool resized;
    } cases[] = {
        {"the same whole pixel", 0.3, false},
        {"two pixels wider", 2, true},
        {"two pixels narrower", -2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenScene();
        ClearUndo();
        SelectedText = 0;
        const PageViewState& v = View();
        const QPointF corner = Point(At::TextResize);
        PageMouseTest::Press(float(corner.x()), float(corner.y()));
        // The old width, rounded half to even to whole pixels as the handlers round.
        const double width = RoundHalfEven(double(TextObjects[0].Width) * v.FramePx.Width);
        // An offset of 0.3 stays within the old whole pixel, so the release opens no step and the
        // size stays 12. Two pixels either way resizes the text.
        PageMouseTest::Release(float(v.MarkX1 + width + c.offset), float(v.MarkY3));
        EXPECT_EQ(UndoCount, c.resized ? 1 : 0);
        EXPECT_EQ(TextObjects[0].Font.Size != 12, c.resized);
    }
}

TEST_F(ReleaseTest, TextTurnsToTheReleasePoint) {
    const struct {
        const char* name;
        double dx, dy;  // from point 1
        float angle;    // -1: unchanged, no step
    } cases[] = {
        {"straight above", 0, -50, 90},
        {"straight below", 0, 50, 270},
        {"up and right", 40, -40, 45},
        {"less than a tenth of a degree", 1000, -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenScene();
        ClearUndo();
        SelectedText = 0;
        const QPointF corner = Point(At::TextRotate);
        PageMouseTest::Press(float(corner.x()), float(corner.y()));
        const PageViewState& v = View();
        // The angle runs from point 1 to the release, with screen y pointing down. (0, -50) gives
        // 90, (0, 50) gives 270 and (40, -40) gives 45. (1000, -1) is atan(1/1000) ≈ 0.057
        // degrees, which rounds to no change in tenths, so no step opens.
        PageMouseTest::Release(float(v.MarkX1 + c.dx), float(v.MarkY1 + c.dy));
        if (c.angle < 0) {
            EXPECT_EQ(UndoCount, 0);
            EXPECT_FLOAT_EQ(TextObjects[0].Angle, 0);
        } else {
            EXPECT_EQ(UndoCount, 1);
            EXPECT_NEAR(TextObjects[0].Angle, c.angle, 1e-3);
        }
    }
}

TEST_F(ReleaseTest, TextBeingTypedGetsItsPlaceAndAStep) {
    EditorTool = 1;
    EditorAction = 1;
    const QPointF p = InFrame(0.1, 0.85);
    PageMouseTest::Press(float(p.x()), float(p.y()));
    // The press starts a new text at index TextCount, one past the last counted text.
    ASSERT_EQ(SelectedText, TextCount);
    PageMouseTest::Release(float(p.x()), float(p.y()));
    ASSERT_EQ(UndoCount, 1);
    EXPECT_EQ(NewestUndo().Kind, kUndoTextChanged);
    EXPECT_EQ(NewestUndo().Lng[1], 1);
    // The release records the place and a step for slot 1, but the count stays 1.
    EXPECT_EQ(TextCount, 1);
    float fx = 0, fy = 0;
    // The expected place is point 1 of the marks turned into frame fractions.
    FramePosition(View().FramePx, View().MarkX1, View().MarkY1, fx, fy);
    EXPECT_FLOAT_EQ(TextObjects[1].X, fx);
    EXPECT_FLOAT_EQ(TextObjects[1].Y, fy);
}

// ---- Lines ----

TEST_F(ReleaseTest, NewLineHeadsFollowTheCtrlKey) {
    const struct {
        int chosen;
        bool atPress, atRelease;
        int16_t kind;
    } cases[] = {
        {1, true, true, 3},   {0, false, true, 1},   {0, true, false, 2},
        {5, false, false, 5}, {13, true, false, 14}, {12, true, true, 15},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.chosen << " Ctrl " << c.atPress << c.atRelease);
        OpenScene();
        ClearUndo();
        form->ImageCombo1->setCurrentIndex(c.chosen);
        EditorTool = 2, EditorAction = 1;
        const QPointF a = InFrame(0.05, 0.8), b = InFrame(0.25, 0.9);
        // ctrlDown is read once at the press and again at the release, so it changes between the
        // two.
        ctrlDown = c.atPress;
        PageMouseTest::Press(float(a.x()), float(a.y()));
        Move(float(b.x()), float(b.y()));
        ctrlDown = c.atRelease;
        PageMouseTest::Release(float(b.x()), float(b.y()));
        ASSERT_EQ(ArrowCount, 2);
        EXPECT_EQ(ArrowObjects[1].ArrowKind, c.kind);
        EXPECT_EQ(LineArrowStyle, c.kind);
        // The kind used is written back to LineArrowStyle and the combo. The line tool and
        // creating action stay set for the next line.
        EXPECT_EQ(form->ImageCombo1->currentIndex(), c.kind);
        EXPECT_EQ(EditorTool, 2);
        EXPECT_EQ(EditorAction, 1);
    }
}

TEST_F(ReleaseTest, NewLineTakesTheLineToolBar) {
    // 3.2 in tenths gives head size 32 at both ends of the new line.
    form->Text3->setText("3.2");
    form->Text2->setText("0.04");  // below a tenth: one tenth
    // The colour box, the style combo and ArrowFillColor give the line's colour, style and fill.
    form->Picture2->SetBackColor(0x123456);
    form->Combo2->setCurrentIndex(4);
    ArrowFillColor = 0x00FF00;
    // A selected line before the draw is still selected afterwards: creating does not move the
    // selection.
    SelectedArrow = 0;
    const QPointF a = InFrame(0.05, 0.8), b = InFrame(0.25, 0.9);
    DrawNew(2, a, b);
    ASSERT_EQ(ArrowCount, 2);
    const ArrowRecord& r = ArrowObjects[1];
    const PageViewState& v = View();
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // The ends are the press and release points rounded to whole pixels, then turned into frame
    // fractions.
    FramePosition(v.FramePx, std::lround(a.x()), std::lround(a.y()), x1, y1);
    FramePosition(v.FramePx, std::lround(b.x()), std::lround(b.y()), x2, y2);
    EXPECT_FLOAT_EQ(r.X1, x1);
    EXPECT_FLOAT_EQ(r.Y1, y1);
    EXPECT_FLOAT_EQ(r.X2, x2);
    EXPECT_FLOAT_EQ(r.Y2, y2);
    EXPECT_EQ(r.HeadSize1, 32);
    EXPECT_EQ(r.HeadSize2, 32);
    EXPECT_EQ(r.LineWidth, 1);
    EXPECT_EQ(r.LineColor, 0x123456);
    EXPECT_EQ(r.FillColor, 0x00FF00);
    EXPECT_EQ(r.LineStyle, 4);
    EXPECT_EQ(r.OutlineWidth, 0);
    EXPECT_EQ(LineArrowWidth, 32);
    EXPECT_EQ(LineRootWidth, 1);
    EXPECT_EQ(LineArrowColor, 0x123456);
    EXPECT_EQ(LineRootStyle, 4);
    EXPECT_EQ(SelectedArrow, 0);
    // The new line is drawn last: it is appended at the end of the draw order.
    EXPECT_EQ(DrawOrder[DrawOrderCount - 1].Kind, kDrawArrow);
    EXPECT_EQ(DrawOrder[DrawOrderCount - 1].Index, 1);
}

TEST_F(ReleaseTest, NoLineBeyondTwoHundred) {
    ArrowCount = kMaxArrows;
    // Fill every slot with copies of arrow 0, then repaint so the screen boxes cover them all.
    for (int i = 1; i < kMaxArrows; ++i) ArrowObjects[i] = ArrowObjects[0];
    Repaint();
    const PageModelCopy before = PageModelCopy::Take();
    DrawNew(2, InFrame(0.05, 0.8), InFrame(0.25, 0.9));
    EXPECT_EQ(ArrowCount, kMaxArrows);
    EXPECT_EQ(UndoCount, 0);
    EXPECT_EQ(DifferenceText(before, PageModelCopy::Take()), "");
    EXPECT_EQ(View().CreatingNew, 0);
    // With no free slot the release adds nothing, opens no step and leaves no marks.
    EXPECT_EQ(View().MarksKind, kMarksNone) << "the rubber line stays on the page";
}

// ---- Circles and rectangles ----

TEST_F(ReleaseTest, NewCircleInAFrameSixHundredPixelsWide) {
    EditorTool = 3, EditorAction = 1;
    // The press and move use the scene's frame. The frame is replaced before the release, and the
    // release reads the replaced one.
    PageMouseTest::Press(100, 100);
    Move(160, 140);
    PlotPixelFrame& f = View().FramePx;
    f.Left = 40, f.Right = 640, f.Width = 600;
    f.Top = 20, f.Bottom = f.YOrigin = f.AxisY = 620, f.SignedHeight = -600;
    PageMouseTest::Release(160, 140);
    ASSERT_EQ(CircleCount, 2);
    const ShapeRecord& c = CircleObjects[1];
    // The box (100, 100)–(160, 140) in a 600-pixel frame gives a half width of 30 / 600 = 0.05 and
    // a half height of 20 / 600 ≈ 0.0333.
    EXPECT_FLOAT_EQ(c.HalfWidth, 0.05f);
    EXPECT_NEAR(c.HalfHeight, 0.0333, 5e-5);
    EXPECT_FLOAT_EQ(c.CenterX, 0.15f);         // (130 - 40) / 600
    EXPECT_FLOAT_EQ(c.CenterY, 100.0f / 600);  // (120 - 20) / 600
    EXPECT_EQ(UndoCaptionShown(), QStringLiteral("取消(円・楕円の追加)"));
    EXPECT_EQ(NewestUndo().Lng[1], 1);
    // Creating a circle leaves no circle selected.
    EXPECT_EQ(SelectedCircle, -1);
}

TEST_F(ReleaseTest, NewShapesTakeTheToolBarAndTheirDefaults) {
    for (const bool circle : {true, false}) {
        SCOPED_TRACE(circle ? "circle" : "rectangle");
        OpenScene();
        // A slot freed by a deletion still holds a shape without outline.
        ShapeRecord& slot = (circle ? CircleObjects : RectangleObjects)[1];
        // The creation must reset this flag rather than keep what the slot held.
        slot.NoOutline = 1;
        // 0.7 becomes line width 7 in tenths.
        form->Text2->setText("0.7");
        form->Picture2->SetBackColor(0x0000C0);
        // With the fill globals set to 1, the new shape still gets NoFill 1 and a white fill. Its
        // line style comes from the Ed globals.
        CircleEdFill = RectEdFill = 1;
        CircleEdLineStyle = RectEdLineStyle = 3;
        SelectedCircle = SelectedRectangle = 0;
        // Dragged from lower right to upper left.
        DrawNew(circle ? 3 : 4, InFrame(0.25, 0.92), InFrame(0.05, 0.8));
        ASSERT_EQ(circle ? CircleCount : RectangleCount, 2);
        EXPECT_EQ(slot.NoOutline, 0);
        EXPECT_EQ(slot.LineWidth, 7);
        EXPECT_EQ(slot.LineColor, 0x0000C0);
        EXPECT_EQ(slot.FillColor, 0xFFFFFF);
        EXPECT_EQ(slot.NoFill, 1);
        EXPECT_EQ(slot.LineStyle, 3);
        EXPECT_FLOAT_EQ(slot.Angle, 0);
        EXPECT_EQ(circle ? CircleEdLineWidth : RectEdLineWidth, 7);
        EXPECT_EQ(circle ? SelectedCircle : SelectedRectangle, -1);
        EXPECT_EQ(DrawOrder[DrawOrderCount - 1].Kind, circle ? kDrawCircle : kDrawRectangle);
        if (!circle) {
            // Stored at its upper-left corner; points 1 and 2 ordered.
            const PageViewState& v = View();
            // Points 1 and 2 are ordered even though the drag ran from lower right to upper left.
            EXPECT_LT(v.MarkX1, v.MarkX2);
            EXPECT_LT(v.MarkY1, v.MarkY2);
            const QPointF upperLeft = InFrame(0.05, 0.8);
            float fx = 0, fy = 0;
            FramePosition(v.FramePx, std::lround(upperLeft.x()), std::lround(upperLeft.y()), fx, fy);
            EXPECT_FLOAT_EQ(slot.CenterX, fx);
            EXPECT_FLOAT_EQ(slot.CenterY, fy);
        }
    }
}

TEST_F(ReleaseTest, NewObjectsTakeNoWiderLineThanAPageShows) {
    // "10000000" typed into the tool bar's width box with nothing selected: new lines, circles and
    // rectangles get the widest line a page shows.
    struct Case {
        const char* name;
        int16_t tool;
        std::function<int32_t()> width;
    } cases[] = {
        {"line", 2, [] { return int32_t{ArrowObjects[static_cast<size_t>(ArrowCount - 1)].LineWidth}; }},
        {"circle", 3, [] { return CircleObjects[static_cast<size_t>(CircleCount - 1)].LineWidth; }},
        {"rectangle", 4, [] { return RectangleObjects[static_cast<size_t>(RectangleCount - 1)].LineWidth; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenScene();
        // Nothing is selected, so the typed width goes only to new objects.
        SelectedArrow = SelectedCircle = SelectedRectangle = -1;
        const int32_t objects = ArrowCount + CircleCount + RectangleCount;
        lqtest::TypeOver(form->Text2, QStringLiteral("10000000"));
        DrawNew(c.tool, InFrame(0.05, 0.8), InFrame(0.25, 0.92));
        ASSERT_EQ(ArrowCount + CircleCount + RectangleCount, objects + 1);
        // The huge typed width ends up as WidestPageLineTenths on each new object.
        EXPECT_EQ(c.width(), WidestPageLineTenths());
    }
}

TEST_F(ReleaseTest, ShapeResizeAndTurnKeepCornerOne) {
    // A rectangle turned by its rotate corner keeps its anchor; its angle points at the release.
    SelectedRectangle = 0;
    const QPointF corner = Point(At::RectRotate);
    PageMouseTest::Press(float(corner.x()), float(corner.y()));
    const PageViewState& v = View();
    const int32_t x1 = v.MarkX1, y1 = v.MarkY1;
    // Sixty pixels right and sixty up from point 1 points the rectangle at 45 degrees.
    Move(float(x1 + 60), float(y1 - 60));
    PageMouseTest::Release(float(x1 + 60), float(y1 - 60));
    ASSERT_EQ(UndoCount, 1);
    // The undo step keeps the old angle, 0, in Sng[5].
    EXPECT_NEAR(NewestUndo().Sng[5], 0, 1e-6);
    // The repaint keeps angles within -45 .. 45 and may take another corner as the anchor: the
    // old corner 1 is still a corner of the turned rectangle.
    const CornerDeviceBox& b = View().RectangleScreenBoxes.at(0);
    const double corners[4][2] = {{b.Corner1X, b.Corner1Y},
                                  {b.Corner2X, b.Corner2Y},
                                  {b.Corner3X, b.Corner3Y},
                                  {b.Corner4X, b.Corner4Y}};
    double nearest = 1e9;
    // Smallest distance from any of the four repainted corners to the old corner 1.
    for (const auto& c : corners) nearest = std::min(nearest, std::hypot(c[0] - x1, c[1] - y1));
    EXPECT_LT(nearest, 1.5);
    const double a = RectangleObjects[0].Angle;
    EXPECT_TRUE(std::abs(a - 45) < 0.5 || std::abs(a + 45) < 0.5) << a;
}

// ---- Pictures ----

TEST_F(ReleaseTest, PictureResizeTakesOnlyTheWidth) {
    const struct {
        const char* name;
        double dx, dy;
        bool resized;
    } cases[] = {{"downwards only", 0, 40, false}, {"sideways", 45, 0, true}, {"both ways", 30, -25, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenScene();
        ClearUndo();
        SelectedImage = 1;
        DragBy(Point(At::ImageCorner), c.dx, c.dy);
        const ImageRecord& im = ImageObjects[1];
        EXPECT_EQ(UndoCount, c.resized ? 1 : 0);
        if (c.resized) {
            const PageViewState& v = View();
            // The new width is the drag box's width as a fraction of the page width, not the frame
            // width.
            EXPECT_NEAR(im.Width, std::abs(v.DragBoxRight - v.DragBoxLeft) / v.PageWidthPx, 1e-6);
            EXPECT_GT(im.Width, 0.15f);
        } else {
            EXPECT_FLOAT_EQ(im.Width, 0.15f);
        }
        // The height always follows the width through the 0.5 aspect.
        EXPECT_FLOAT_EQ(im.Height, im.Width * 0.5f);
        EXPECT_EQ(SelectedImage, 1);
    }
}

// ---- A frame without size ----

TEST_F(ReleaseTest, FrameWithoutSizeChangesNothing) {
    const struct {
        const char* name;
        std::function<void()> press;
        QPointF to;
    } cases[] = {
        {"text move", [&] { Press(At::TextBody); }, InFrame(0.3, 0.3)},
        {"circle move", [&] { Press(At::CircleBody); }, InFrame(0.3, 0.3)},
        {"new rectangle",
         [&] {
             EditorTool = 4, EditorAction = 1;
             Press(At::FrameInside);
         },
         InFrame(0.3, 0.9)},
        {"picture move", [&] { Press(At::ImageBody); }, InFrame(0.3, 0.9)},
    };
    for (const auto& c : cases) {
        for (const bool noWidth : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.name << (noWidth ? " no width" : " no height"));
            OpenScene();
            ClearUndo();
            const PageModelCopy before = PageModelCopy::Take();
            c.press();
            // Once the press and move are done, the frame loses its width or height before the
            // release. The release must then change no record and open no step.
            Move(float(c.to.x()), float(c.to.y()));
            (noWidth ? View().FramePx.Width : View().FramePx.SignedHeight) = 0;
            PageMouseTest::Release(float(c.to.x()), float(c.to.y()));
            EXPECT_EQ(UndoCount, 0);
            EXPECT_EQ(DifferenceText(before, PageModelCopy::Take()), "");
        }
    }
}

// ---- A page made by gestures ----

TEST_F(ReleaseTest, PageMadeByGestures) {
    // From the scene's text and parameter block only: a line with two heads, a turned rectangle,
    // an ellipse, the text resized and turned, the parameter block moved.
    ArrowCount = CircleCount = RectangleCount = 0;
    // State -1 takes the picture out of the scene. The draw order is rebuilt after the counts were
    // set to zero.
    ImageObjects[1].State = -1;
    BuildDefaultDrawOrder();
    Repaint();

    form->ImageCombo1->setCurrentIndex(0);
    // Ctrl is held at both press and release with kind 0, so the line gets kind 3.
    ctrlDown = true;
    EditorTool = 2, EditorAction = 1;
    const QPointF a1 = InFrame(0.08, 0.15), a2 = InFrame(0.35, 0.45);
    PageMouseTest::Press(float(a1.x()), float(a1.y()));
    Move(float(a2.x()), float(a2.y()));
    PageMouseTest::Release(float(a2.x()), float(a2.y()));
    ctrlDown = false;

    DrawNew(4, InFrame(0.10, 0.60), InFrame(0.30, 0.75));
    Repaint();
    // Creation mode is left so that the next drag edits the rectangle rather than drawing a new
    // one.
    EditorTool = EditorAction = 0;
    SelectedRectangle = 0;
    // Repaint after selecting, so the rectangle's screen box includes the corner 4 handle.
    Repaint();
    const CornerDeviceBox r = View().RectangleScreenBoxes.at(0);
    DragFrom({r.Corner4X, r.Corner4Y}, {r.Corner4X, r.Corner4Y - 60});

    DrawNew(3, InFrame(0.40, 0.10), InFrame(0.60, 0.30));
    EditorTool = EditorAction = 0;

    SelectedText = 0;
    Repaint();
    const CornerDeviceBox t = View().TextScreenBoxes.at(0);
    // Dragging corner 3 out by 0.8 of the text's width makes it 1.8 times as wide, so it is larger
    // than 12 points.
    DragFrom({t.Corner3X, t.Corner3Y}, {t.Corner3X + 0.8 * (t.Corner3X - t.Corner1X), t.Corner3Y});
    Repaint();
    // Boxes are read again after the resize, because corner 4 has moved.
    const CornerDeviceBox t2 = View().TextScreenBoxes.at(0);
    DragFrom({t2.Corner4X, t2.Corner4Y}, {t2.Corner4X - 20, t2.Corner4Y - 50});

    EditorTool = EditorAction = 0;
    SelectedText = -1;
    Repaint();
    DragBy(Point(At::ParamBody), -60, 40);

    EXPECT_EQ(ArrowCount, 1);
    EXPECT_EQ(ArrowObjects[0].ArrowKind, 3);
    EXPECT_EQ(RectangleCount, 1);
    EXPECT_NE(RectangleObjects[0].Angle, 0);
    EXPECT_EQ(CircleCount, 1);
    EXPECT_GT(TextObjects[0].Font.Size, 12);
    EXPECT_NE(TextObjects[0].Angle, 0);
    // Seven steps: the line, the rectangle, its turn, the circle, the text resize, the text turn
    // and the parameter block move.
    EXPECT_EQ(UndoCount, 7);
    EditorTool = 0;
    SelectedText = SelectedArrow = SelectedCircle = SelectedRectangle = SelectedImage = -1;
    Repaint();
    // The picture of the page is saved only when this environment variable names a directory.
    const QString dir = qEnvironmentVariable("LQ_EDITOR_SCREENSHOTS");
    if (!dir.isEmpty()) {
        QDir().mkpath(dir);
        PageImage().save(dir + "/page_by_gestures.png");
    }
}

}  // namespace
