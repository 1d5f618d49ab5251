// The release of the parameter block, the plot frame, a picture sized with the drag tool, the copy
// range, the right button with the copy tool, the zoom window and the pan.

#include <QAction>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QScrollBar>
#include <cmath>

#include "base/text/rounding.h"
#include "editor/page_mouse_release.h"
#include "page/undo/undo_stack.h"
#include "page/view/page_view_geometry.h"
#include "page/view/selection_marks.h"
#include "page_model_copy.h"
#include "page_scene.h"
#include "platform/drawing/input_codes.h"
#include "platform/forms/beep.h"
#include "platform/forms/control_geometry.h"
#include "platform/forms/tool_bar.h"

using namespace lq;
using namespace lq::testing_page_mouse;
using lq::testing_editor::PageModelCopy;

namespace {

// Fixture whose helpers drive the page mouse handlers with button 1 and put the plot frame and
// parameter block on whole pixels before a test.
class FrameReleaseTest : public PageScene {
protected:
    // Presses at from, moves to the midpoint and then to the end, and releases there, all with the
    // same shift mask, so the handler sees a move before the final position.
    void DragBy(QPointF from, double dx, double dy, int16_t shift = 0) {
        const QPointF to = from + QPointF(dx, dy);
        PageMouseTest::Press(float(from.x()), float(from.y()), 1, shift);
        Move(float(from.x() + dx / 2), float(from.y() + dy / 2), 1, shift);
        Move(float(to.x()), float(to.y()), 1, shift);
        PageMouseTest::Release(float(to.x()), float(to.y()), 1, shift);
    }
    // A press and release at the same point with no move between them. This is the case where a
    // box already on whole pixels must come back unchanged.
    void Tap(QPointF at, int16_t shift = 0) {
        PageMouseTest::Press(float(at.x()), float(at.y()), 1, shift);
        PageMouseTest::Release(float(at.x()), float(at.y()), 1, shift);
    }
    // Millimetres that put the parameter block and the plot frame on whole pixels, so that a
    // press and release without a move gives back the same millimetres.
    void OnWholePixels() {
        // v is a reference, so the frame and box read after each Repaint below are the values
        // recomputed from the new millimetres.
        const PageViewState& v = View();
        // Converts pixels to millimetres and rounds half-to-even to hundredths. For example, 123
        // px at 4 px/mm gives 30.75 mm.
        const auto mm = [](double px, float perMm) { return float(RoundHalfEven(px / perMm * 100) / 100); };
        const PlotPixelFrame f = v.FramePx;
        ShiftXAxis = mm(f.Left, v.PixelsPerMmX);
        // The X length is the right edge in millimetres minus the already rounded shift. Shift
        // plus length then rounds back to the right edge instead of adding two separate rounding
        // errors.
        LengthXAxis = float(RoundHalfEven((f.Right / double(v.PixelsPerMmX) - ShiftXAxis) * 100) / 100);
        // The Y shift is measured upward from the page bottom, because pixel Y grows downward.
        ShiftYAxis = mm(v.PageHeightPx - f.Bottom, v.PixelsPerMmY);
        LengthYAxis = mm(f.Bottom - f.Top, v.PixelsPerMmY);
        // Repaint so that p and g below are the pixel box and frame that come from the millimetres
        // just set. The parameter block is measured from the frame, so it must be read after the
        // frame moves.
        Repaint();
        const ParameterPixelBox p = v.ParamBoxPx;
        const PlotPixelFrame g = v.FramePx;
        // Left and top are offsets from the frame's left and bottom edges. They use the box edges
        // rounded with lround to whole pixels.
        ParameterLeft = mm(std::lround(p.Left) - g.Left, v.PixelsPerMmX);
        ParameterTop = mm(g.Bottom - std::lround(p.Top), v.PixelsPerMmY);
        ParameterWidth = mm(std::lround(p.Right) - std::lround(p.Left), v.PixelsPerMmX);
        ParameterHeight = mm(std::lround(p.Bottom) - std::lround(p.Top), v.PixelsPerMmY);
        // This second repaint places the parameter box on the rounded pixels just described.
        Repaint();
    }
    // True when mm*100 is within a relative 1e-3 plus an absolute 1e-3 of an integer, which
    // absorbs float storage error. For example, 12.34f gives 1233.99996 and passes, while 12.345
    // is 0.5 away and fails.
    static bool InHundredths(float mm) {
        return std::abs(mm * 100 - std::round(mm * 100)) < 1e-3 * std::abs(mm * 100) + 1e-3;
    }
};

// ---- Parameter block ----

TEST_F(FrameReleaseTest, ParameterBlockMovesInHundredthsOfAMillimetre) {
    // Values from before the drag, which the undo record must hold.
    const float left = ParameterLeft, top = ParameterTop, width = ParameterWidth, height = ParameterHeight;
    const PageViewState& v = View();
    const double perMmX = v.PixelsPerMmX, perMmY = v.PixelsPerMmY;
    // A move of -40, 24 px lowers left by 40/perMmX mm. Top is measured upward from the frame
    // bottom, so moving the box down 24 px lowers it by 24/perMmY mm.
    DragBy(Point(At::ParamBody), -40, 24);
    ASSERT_EQ(UndoCount, 1);
    const UndoRecord& r = NewestUndo();
    EXPECT_EQ(r.Kind, kUndoBoxMoved);
    // Lng[1] is 51 here, the same value the drag-tool cases below use for the parameter block as
    // SelectedImage.
    EXPECT_EQ(r.Lng[1], 51);
    EXPECT_FLOAT_EQ(r.Sng[1], left);
    EXPECT_FLOAT_EQ(r.Sng[2], top);
    EXPECT_FLOAT_EQ(r.Sng[3], width);
    EXPECT_FLOAT_EQ(r.Sng[4], height);
    // A pixel of rounding either side, and the hundredth.
    EXPECT_NEAR(ParameterLeft, left - 40 / perMmX, 1 / perMmX + 0.01);
    EXPECT_NEAR(ParameterTop, top - 24 / perMmY, 1 / perMmY + 0.01);
    EXPECT_NEAR(ParameterWidth, width, 1 / perMmX + 0.01);
    for (const float mm : {ParameterLeft, ParameterTop, ParameterWidth, ParameterHeight})
        EXPECT_TRUE(InHundredths(mm)) << mm;
    // After the release no picture is selected and tool 10 is active.
    EXPECT_EQ(SelectedImage, -1);
    EXPECT_EQ(EditorTool, 10);
}

TEST_F(FrameReleaseTest, ParameterBlockMoveComparesItsPixelBoxExactly) {
    // A box on whole pixels is not moved by a press and release on one pixel; a box between
    // pixels is: it lands on the pixels the press rounded it to.
    for (const bool whole : {true, false}) {
        SCOPED_TRACE(whole ? "whole pixels" : "between pixels");
        OpenScene();
        // A reference, so the fractional edge is written into the view state that the press and
        // release read.
        ParameterPixelBox& p = View().ParamBoxPx;
        // A quarter-pixel offset puts the left edge between pixels. The tap's press rounds it, so
        // the release sees a changed box and records one move step.
        p.Left = std::round(p.Left) + (whole ? 0 : 0.25f);
        p.Top = std::round(p.Top);
        ClearUndo();
        const PageModelCopy before = PageModelCopy::Take();
        Tap(Point(At::ParamBody));
        EXPECT_EQ(UndoCount, whole ? 0 : 1);
        // The model differs from its copy exactly when an undo step was recorded, which is only
        // the between-pixels case.
        EXPECT_EQ(Differences(before, PageModelCopy::Take()).empty(), whole);
        EXPECT_EQ(SelectedImage, -1);
        EXPECT_EQ(View().MarksKind, kMarksNone);
    }
}

TEST_F(FrameReleaseTest, ParameterBlockDraggedPastItsLeftEdgeKeepsAPositiveWidth) {
    const ParameterPixelBox p = View().ParamBoxPx;
    const double perMm = View().PixelsPerMmX;
    const float oldRightFromFrame = ParameterLeft + ParameterWidth;
    DragBy(Point(At::ParamLeft), (p.Right - p.Left) + 40, 0);
    ASSERT_EQ(UndoCount, 1);
    EXPECT_EQ(NewestUndo().Kind, kUndoBoxResized);
    EXPECT_GT(ParameterWidth, 0);
    EXPECT_NEAR(ParameterWidth, 40 / perMm, 1 / perMm + 0.01);
    EXPECT_NEAR(ParameterLeft, oldRightFromFrame, 1 / perMm + 0.01);
    EXPECT_EQ(EditorTool, 10);
    EXPECT_EQ(SelectedImage, -1);
}

TEST_F(FrameReleaseTest, ResizeToTheSameMillimetresTakesItsStepBack) {
    const struct {
        const char* name;
        At at;
    } cases[] = {{"parameter block", At::ParamLeft}, {"plot frame", At::FrameLeft}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenScene();
        // On whole pixels a tap reproduces the same millimetres, which is the case under test.
        OnWholePixels();
        ClearUndo();
        // An earlier step, which the undo menu shows again afterwards.
        BeginUndoStep(kUndoTextChanged).Lng[1] = 0;
        form->UpdateUndoMenu();
        const PageModelCopy before = PageModelCopy::Take();
        // CreatingNew is set to 1 as a marker. If it is still 1 afterwards, the release returned
        // before its last step.
        View().CreatingNew = 1;
        Tap(Point(c.at));
        EXPECT_EQ(UndoCount, 1);
        EXPECT_EQ(NewestUndo().Kind, kUndoTextChanged);
        // The undo menu caption names the earlier text step again.
        EXPECT_EQ(form->f33->text(), QStringLiteral("取消(文字の変更)"));
        EXPECT_EQ(DifferenceText(before, PageModelCopy::Take()), "");
        EXPECT_EQ(EditorTool, 10);
        EXPECT_EQ(SelectedImage, -1);
        EXPECT_EQ(View().MarksKind, kMarksNone);
        EXPECT_EQ(View().CreatingNew, 1) << "the release ends before its last step";
    }
}

// ---- Plot frame ----

TEST_F(FrameReleaseTest, PlotFrameResizedAndMoved) {
    const struct {
        const char* name;
        At at;
        double dx, dy;
        int16_t shift;
        // Expected changes in pixels. A downward drag lowers the Y shift because it is measured
        // upward. For example, the bottom-right case raises the bottom 24 px, so shiftY is +24 and
        // lengthY is -24.
        double shiftX, lengthX, shiftY, lengthY;  // expected change in pixels
    } cases[] = {
        {"bottom-right corner", At::FrameBottomRight, -40, -24, 0, 0, -40, 24, -24},
        {"left edge", At::FrameLeft, 30, 0, 0, 30, -30, 0, 0},
        {"moved with Shift", At::FrameLeft, 20, 16, kShiftMask, 20, 0, -16, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenScene();
        ClearUndo();
        const float sx = ShiftXAxis, lx = LengthXAxis, sy = ShiftYAxis, ly = LengthYAxis;
        const double perMmX = View().PixelsPerMmX, perMmY = View().PixelsPerMmY;
        // Without Shift, the left-edge drag moves one edge, so shiftX gains what lengthX loses.
        // With kShiftMask the whole frame moves and both lengths stay the same.
        DragBy(Point(c.at), c.dx, c.dy, c.shift);
        ASSERT_EQ(UndoCount, 1);
        const UndoRecord& r = NewestUndo();
        EXPECT_EQ(r.Kind, kUndoFrameChanged);
        // Lng[1] is 0 in the frame record, where the parameter block's move record holds 51.
        EXPECT_EQ(r.Lng[1], 0);
        EXPECT_FLOAT_EQ(r.Sng[1], sx);
        EXPECT_FLOAT_EQ(r.Sng[2], lx);
        EXPECT_FLOAT_EQ(r.Sng[3], sy);
        EXPECT_FLOAT_EQ(r.Sng[4], ly);
        // The tolerance is a pixel and a half per axis plus a hundredth. Lengths get twice as much
        // because each depends on two rounded edges.
        const double tx = 1.5 / perMmX + 0.01, ty = 1.5 / perMmY + 0.01;
        EXPECT_NEAR(ShiftXAxis, sx + c.shiftX / perMmX, tx);
        EXPECT_NEAR(LengthXAxis, lx + c.lengthX / perMmX, 2 * tx);
        EXPECT_NEAR(ShiftYAxis, sy + c.shiftY / perMmY, ty);
        EXPECT_NEAR(LengthYAxis, ly + c.lengthY / perMmY, 2 * ty);
        EXPECT_EQ(EditorTool, 10);
        EXPECT_EQ(SelectedImage, -1);
    }
}

TEST_F(FrameReleaseTest, PlotFrameDraggedInsideOutBeepsAndChangesNothing) {
    const PlotPixelFrame f = View().FramePx;
    const PageModelCopy before = PageModelCopy::Take();
    const int32_t beeps = BeepCount();
    // Marker as before: the early return must leave it at 1.
    View().CreatingNew = 1;
    // Dragging the left edge right by the width plus 50 px takes it 50 px past the right edge. The
    // frame would turn inside out, so the release beeps and leaves the model untouched.
    DragBy(Point(At::FrameLeft), f.Width + 50, 0);
    EXPECT_EQ(BeepCount(), beeps + 1);
    EXPECT_EQ(UndoCount, 0);
    EXPECT_EQ(DifferenceText(before, PageModelCopy::Take()), "");
    EXPECT_EQ(EditorTool, 10);
    EXPECT_EQ(SelectedImage, -1);
    EXPECT_EQ(ZoomWindowMode, 0);
    EXPECT_EQ(View().CreatingNew, 1) << "the release ends before its last step";
}

// ---- The drag tool's box ----

TEST_F(FrameReleaseTest, DragToolBoxWithoutExtentOrOwnerChangesNothing) {
    // Each case has a box with no extent on one axis, or no selection (-1). The release must
    // record nothing and keep tool 11.
    const struct {
        const char* name;
        int32_t selected;
        int32_t width, height;
    } cases[] = {
        {"parameter block, no width", 51, 0, 40},
        {"plot frame, no height", 52, 60, 0},
        {"picture, no width", 1, 0, 30},
        {"nothing selected", -1, 60, 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenScene();
        ClearUndo();
        const PageModelCopy before = PageModelCopy::Take();
        PageViewState& v = View();
        // Tool 11 with PressActive set stands for a drag-tool press already in progress, so
        // Release alone reaches the drag-box code without a press or move.
        EditorTool = 11;
        SelectedImage = c.selected;
        v.DragBoxLeft = 100, v.DragBoxTop = 120;
        v.DragBoxRight = 100 + c.width, v.DragBoxBottom = 120 + c.height;
        v.PressActive = 1;
        PageMouseTest::Release(0, 0);
        EXPECT_EQ(UndoCount, 0);
        EXPECT_EQ(DifferenceText(before, PageModelCopy::Take()), "");
        EXPECT_EQ(EditorTool, 11);
    }
}

TEST_F(FrameReleaseTest, PictureSizedByTheDragToolTakesTheBoxWidth) {
    PageViewState& v = View();
    EditorTool = 11;
    SelectedImage = 1;
    // The corners are given reversed. The release orders them, so the box is 120 px wide and 100
    // px high.
    v.DragBoxLeft = 300, v.DragBoxRight = 180;  // any order
    v.DragBoxTop = 200, v.DragBoxBottom = 100;
    v.PressActive = 1;
    PageMouseTest::Release(0, 0);
    ASSERT_EQ(UndoCount, 1);
    // The undo record keeps the picture's old width and height, 0.15 and 0.075.
    EXPECT_FLOAT_EQ(NewestUndo().Sng[1], 0.15f);
    EXPECT_FLOAT_EQ(NewestUndo().Sng[2], 0.075f);
    // The new width is the box's 120 px as a fraction of the page width. The height keeps the old
    // 1:2 ratio (0.075 to 0.15) and ignores the box's 100 px height.
    EXPECT_NEAR(ImageObjects[1].Width, 120 / v.PageWidthPx, 1e-6);
    EXPECT_FLOAT_EQ(ImageObjects[1].Height, ImageObjects[1].Width * 0.5f);
    EXPECT_EQ(EditorTool, 10);
    EXPECT_EQ(SelectedImage, 1);
}

// ---- Copy range ----

TEST_F(FrameReleaseTest, CopyRangeIsOrderedAndHeldOnThePage) {
    const float w = View().PageWidthPx, h = View().PageHeightPx;
    const struct {
        const char* name;
        double x1, y1, x2, y2;           // fractions of the page
        float left, right, top, bottom;  // -1: the previous range stays
    } cases[] = {
        {"inside the page", 0.2, 0.3, 0.6, 0.5, 0.2f, 0.6f, 0.3f, 0.5f},
        {"dragged up and left", 0.6, 0.5, 0.2, 0.3, 0.2f, 0.6f, 0.3f, 0.5f},
        {"past the right edge", 0.5, 0.1, 1.3, 0.4, 0.5f, 1, 0.1f, 0.4f},
        {"past the bottom and left edges", 0.3, 0.6, -0.2, 1.2, 0, 0.3f, 0.6f, 1},
        {"wholly right of the page", 1.1, 0.2, 1.4, 0.4, -1, 0, 0, 0},
        {"wholly above the page", 0.2, -0.4, 0.5, -0.1, -1, 0, 0, 0},
        {"without width", 0.4, 0.2, 0.4, 0.6, -1, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenScene();
        // The previous range is kept when a drag gives no range on the page.
        CopyRangeLeft = 0.1f, CopyRangeRight = 0.9f, CopyRangeTop = 0.05f, CopyRangeBottom = 0.95f;
        EditorTool = 20;
        View().CopyRangeHandle = 0;
        // Points are rounded to whole pixels, so the expected fractions hold to within one pixel,
        // 1/w or 1/h.
        const float x1 = std::round(float(c.x1 * w)), y1 = std::round(float(c.y1 * h));
        const float x2 = std::round(float(c.x2 * w)), y2 = std::round(float(c.y2 * h));
        PageMouseTest::Press(x1, y1);
        Move(x2, y2);
        PageMouseTest::Release(x2, y2);
        EXPECT_EQ(UndoCount, 0);
        EXPECT_EQ(EditorTool, 20);
        EXPECT_EQ(View().MarksKind, kMarksCopyRange);
        const PageViewState& v = View();
        if (c.left < 0) {
            EXPECT_FLOAT_EQ(CopyRangeLeft, 0.1f);
            EXPECT_FLOAT_EQ(CopyRangeRight, 0.9f);
            EXPECT_FLOAT_EQ(CopyRangeTop, 0.05f);
            EXPECT_FLOAT_EQ(CopyRangeBottom, 0.95f);
            // The previous range is shown again.
            EXPECT_EQ(v.CopyBoxLeft, std::lround(0.1 * w));
            EXPECT_EQ(v.CopyBoxBottom, std::lround(0.95f * h));
        } else {
            EXPECT_NEAR(CopyRangeLeft, c.left, 1 / w);
            EXPECT_NEAR(CopyRangeRight, c.right, 1 / w);
            EXPECT_NEAR(CopyRangeTop, c.top, 1 / h);
            EXPECT_NEAR(CopyRangeBottom, c.bottom, 1 / h);
            EXPECT_LE(v.CopyBoxLeft, v.CopyBoxRight);
            EXPECT_LE(v.CopyBoxTop, v.CopyBoxBottom);
        }
        // The marks on the page are the copy box: drawing it again leaves the page without marks.
        EraseSelectionMarks(form->Picture1->Dc(), View());
        const QImage bare = PageImage();
        EditorTool = 0;
        Repaint();
        EXPECT_TRUE(PageImage() == bare);
    }
}

TEST_F(FrameReleaseTest, RightButtonWithTheCopyToolDrawsTheRangeAgain) {
    const struct {
        const char* name;
        int16_t tool;
        bool marksShown;
        int16_t marksAfter;
    } cases[] = {
        {"copy tool, marks erased", 20, false, kMarksCopyRange},
        {"copy tool, marks still shown", 20, true, kMarksText},
        {"another tool", 10, false, kMarksNone},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenScene();
        EditorTool = c.tool;
        PageViewState& v = View();
        v.CopyBoxLeft = 50, v.CopyBoxTop = 60, v.CopyBoxRight = 250, v.CopyBoxBottom = 200;
        const QImage bare = PageImage();
        // PressActive makes the release count as the end of a press.
        v.PressActive = 1;
        v.MarksKind = c.marksShown ? kMarksText : kMarksNone;
        PageMouseTest::Release(100, 100, kRightButton);
        EXPECT_EQ(v.MarksKind, c.marksAfter);
        // The page differs from the bare image only when the copy range was drawn.
        EXPECT_EQ(PageImage() == bare, c.marksAfter != kMarksCopyRange);
    }
}

// ---- Zoom window and pan ----

TEST_F(FrameReleaseTest, ZoomWindowPlacedWhereItWasReleased) {
    for (const bool grabbed : {true, false}) {
        SCOPED_TRACE(grabbed ? "grabbed" : "not grabbed");
        OpenScene();
        PageViewState& v = View();
        ZoomWindowMode = 1;
        // EditorAction 1001 stands for a grabbed zoom window. With 0, the release leaves
        // ZoomWindowMode at 1 and the zoom at 1.
        EditorAction = grabbed ? 1001 : 0;
        v.RequestedZoom = 2;
        v.ZoomBoxLeft = std::lround(0.1 * v.PageWidthPx);
        v.ZoomBoxTop = std::lround(0.1 * v.PageHeightPx);
        // The zoom box's top-left as page fractions, which the grabbed case expects as the new
        // scroll position.
        const double fx = v.ZoomBoxLeft / double(v.PageWidthPx), fy = v.ZoomBoxTop / double(v.PageHeightPx);
        v.PressActive = 1;
        PageMouseTest::Release(float(v.ZoomBoxLeft + 5), float(v.ZoomBoxTop + 5));
        if (grabbed) {
            EXPECT_EQ(ZoomWindowMode, 0);
            EXPECT_FLOAT_EQ(PageZoom, 2);
            // The repaint puts the scroll position on the nearest value of the bar.
            EXPECT_NEAR(PageScrollX, fx, 1.0 / v.ScrollMax);
            EXPECT_NEAR(PageScrollY, fy, 1.0 / v.ScrollMax);
            EXPECT_EQ(EditorAction, 1001);
        } else {
            EXPECT_EQ(ZoomWindowMode, 1);
            EXPECT_FLOAT_EQ(PageZoom, 1);
        }
    }
}

TEST_F(FrameReleaseTest, PanIsAlignedToTheScrollBars) {
    const struct {
        const char* name;
        float zoom;
        double dx, dy;
        bool wholePage;
    } cases[] = {
        {"the whole page in view", 0.5f, 40, 30, true},
        {"past the far end", 2, -5000, -5000, false},
        {"past the near end", 2, 5000, 5000, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The zoom is set before Open, so the page opens at that zoom.
        PageZoom = c.zoom;
        Open();
        Repaint();
        PageViewState& v = View();
        if (!c.wholePage) {
            // Start from the middle of the page.
            PageScrollX = PageScrollY = 0.25f;
            Repaint();
        }
        const QPointF p = Point(At::Outside);
        // A Ctrl press outside the page starts the pan, which is ZoomWindowMode 2.
        PageMouseTest::Press(float(p.x()), float(p.y()), 1, kCtrlMask);
        ASSERT_EQ(ZoomWindowMode, 2);
        Move(float(p.x() + c.dx), float(p.y() + c.dy), 1, kCtrlMask);
        PageMouseTest::Release(float(p.x() + c.dx), float(p.y() + c.dy), 1, kCtrlMask);
        EXPECT_EQ(ZoomWindowMode, 0);
        // Edge positions of the toolbar, the command column and the picture. The picture's
        // top-left rests against the toolbar's bottom and the column's right edge when the scroll
        // position is 0.
        const double barTop = TwipHeight(form->Toolbar1), columnRight = TwipWidth(form->CMDFrame);
        const double pictureTop = TwipTop(form->Picture1), pictureLeft = TwipLeft(form->Picture1);
        // At zoom 0.5 the whole page fits, so the pan cannot scroll. Both scroll positions stay at
        // 0 and the picture sits in the corner.
        if (c.wholePage) {
            EXPECT_FLOAT_EQ(PageScrollX, 0);
            EXPECT_FLOAT_EQ(PageScrollY, 0);
            EXPECT_NEAR(pictureLeft, columnRight, 15);
            EXPECT_NEAR(pictureTop, barTop, 15);
        } else if (c.dx < 0) {
            // A drag far up and left pushes both bars to ScrollMax and no further.
            EXPECT_EQ(form->FlatScrollBar_V->value(), v.ScrollMax);
            EXPECT_EQ(form->FlatScrollBar_H->value(), v.ScrollMax);
            // The page's far edges stop at the view's far edges.
            EXPECT_NEAR(pictureTop + v.PageHeightLong, barTop + v.ViewHeight, 30);
            EXPECT_NEAR(pictureLeft + v.PageWidthLong, columnRight + v.ViewWidth, 30);
        } else {
            // A drag far down and right clamps both scroll positions at 0.
            EXPECT_FLOAT_EQ(PageScrollX, 0);
            EXPECT_FLOAT_EQ(PageScrollY, 0);
            EXPECT_NEAR(pictureTop, barTop, 15);
        }
    }
}

}  // namespace
