// Selection marks on a picture with content: every kind drawn twice leaves the picture as it was,
// drawn once it changes pixels in XOR with the marks colour where its figures lie, and the surface
// is left in the copy mode with a solid pen.

#include "page/view/selection_marks.h"

#include <gtest/gtest.h>

#include <QImage>

#include "core/settings_state.h"
#include "page/view/page_view_state.h"
#include "platform/drawing/painter_surface.h"

using namespace lq;

namespace {

QImage Background() {
    QImage image(200, 160, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(x, y, (x * y) & 0xFF));
    return image;
}

PageViewState Geometry() {
    PageViewState v;
    v.MarkX1 = 40, v.MarkY1 = 30;
    v.MarkX2 = 30, v.MarkY2 = 90;
    v.MarkX3 = 150, v.MarkY3 = 110;
    v.MarkX4 = 160, v.MarkY4 = 50;
    v.HandleBoxes = {35, 45, 25, 35, 25, 35, 95, 85};
    v.DragBoxLeft = 20, v.DragBoxRight = 120, v.DragBoxTop = 15, v.DragBoxBottom = 95;
    v.CopyBoxLeft = 5, v.CopyBoxRight = 190, v.CopyBoxTop = 8, v.CopyBoxBottom = 150;
    return v;
}

// The marks colour at the pixel: the background XOR PageDragFrameColor (red in the low byte).
QRgb Xored(QRgb under) {
    const int32_t c = PageDragFrameColor;
    return qRgb(qRed(under) ^ (c & 0xFF), qGreen(under) ^ ((c >> 8) & 0xFF),
                qBlue(under) ^ ((c >> 16) & 0xFF));
}

class SelectionMarks : public testing::Test {
protected:
    void SetUp() override {
        saved = PageDragFrameColor;
        PageDragFrameColor = 0xFFFF00;
    }
    void TearDown() override { PageDragFrameColor = saved; }
    int32_t saved = 0;
};

TEST_F(SelectionMarks, EveryKindDrawnTwiceLeavesThePicture) {
    const PageViewState view = Geometry();
    for (const int16_t kind :
         {kMarksText, kMarksArrow, kMarksLine, kMarksCircle, kMarksNewCircle, kMarksRectangle,
          kMarksNewRectangle, kMarksImage, kMarksCopyRange, kMarksParameterBlock, kMarksPlotFrame}) {
        SCOPED_TRACE(kind);
        const QImage before = Background();
        QImage image = before;
        PainterSurface dc(image);
        DrawSelectionMarks(dc, view, kind);
        dc.Painter().end();
        EXPECT_NE(image, before) << "drawn once, the marks show";
        PainterSurface again(image);
        DrawSelectionMarks(again, view, kind);
        EXPECT_EQ(again.State().Rop, RasterOp::CopyPen);
        EXPECT_EQ(again.State().CurrentPen.Style, PenStyle::Solid);
        again.Painter().end();
        EXPECT_EQ(image, before);
    }
}

TEST_F(SelectionMarks, FiguresSitWhereTheHitTestsLook) {
    const PageViewState view = Geometry();
    const QImage before = Background();
    QImage image = before;
    {
        PainterSurface dc(image);
        DrawSelectionMarks(dc, view, kMarksRectangle);
    }
    struct Probe {
        const char* what;
        int x, y;
        bool changed;
    };
    const Probe probes[] = {
        {"resize handle square at corner 3, its far corner", 153, 113, true},
        {"resize handle square ends 3 px from the point", 154, 110, false},
        {"rotate handle square at corner 4", 157, 47, true},
        {"anchor circle, 3 px left of corner 1", 37, 30, true},
        {"outline starts at corner 1, drawn once", 40, 30, true},
        {"far from every figure", 100, 70, false},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.what);
        if (p.changed)
            EXPECT_EQ(image.pixel(p.x, p.y), Xored(before.pixel(p.x, p.y)));
        else
            EXPECT_EQ(image.pixel(p.x, p.y), before.pixel(p.x, p.y));
    }
}

TEST_F(SelectionMarks, EraseDrawsTheShownKindAgainAndForgetsIt) {
    PageViewState view = Geometry();
    const QImage before = Background();
    QImage image = before;
    PainterSurface dc(image);
    view.MarksKind = kMarksImage;
    DrawSelectionMarks(dc, view, view.MarksKind);
    EraseSelectionMarks(dc, view);
    EXPECT_EQ(view.MarksKind, kMarksNone);
    EraseSelectionMarks(dc, view);  // nothing shown: nothing drawn
    view.MarksKind = 42;            // not a kind of marks
    EraseSelectionMarks(dc, view);
    EXPECT_EQ(view.MarksKind, kMarksNone);
    dc.Painter().end();
    EXPECT_EQ(image, before);
}

}  // namespace
