// The page editor window: its repaint (page box, scroll bars, zoom clamp and menu checks, the
// cached background, the marks of the selection, the page painted a part at a time as it is
// shown), the zoom ratio dialog Form81 and the opener m41.

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <algorithm>
#include <cmath>
#include <limits>

#include "base/text/line_ends.h"
#include "core/aux_form.h"
#include "core/paper_sizes.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "modal_scripts.h"
#include "page/model/page_start.h"
#include "page/model/state.h"
#include "page/view/page_background_layer.h"
#include "page/view/page_object_layer.h"
#include "page/view/page_view_geometry.h"
#include "page/view/selection_marks.h"
#include "page/window/page_editor_open.h"
#include "page/window/page_editor_window.h"
#include "page/window/zoom_ratio_dialog.h"
#include "metafile_fixtures.h"
#include "page_objects_fixture.h"
#include "platform/drawing/painter_surface.h"
#include "platform/forms/modal.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/up_down.h"
#include "view/display_rows.h"
#include "view/main_window.h"

using namespace lq;
using lqtest::SomeObjects;

namespace {

// A smooth band in slot `slot`: 400 .. 700 nm, one point a nanometre.
void SyntheticSpectrum(int16_t slot, int32_t colour) {
    SpectrumRecord& r = SpectrumSlots[slot];
    r = SpectrumRecord{};
    for (int i = 0; i <= 300; ++i) {
        const float x = 400.0f + i;
        r.Points.push_back({x, 0.2f + 0.6f * std::exp(-std::pow((x - 520 - 40 * slot) / 40.0f, 2.0f)), 0});
    }
    r.PointCount = int32_t(r.Points.size());
    r.Loaded = r.Shown = 1;
    r.Magnification = r.RefFactor = 1;
    r.Color = colour;
    r.LineWidth = 5;
    r.RangeLow = 400;
    r.RangeHigh = 700;
    ComputeDisplayData(slot);
}

class PageView : public testing::Test {
protected:
    void SetUp() override {
        InitDefaultSettings();
        PaperSize = 9;
        PaperOrientation = kPortrait;
        XAxisMode = 0;
        XAxisLeftNm = 400;
        XAxisRightNm = 700;
        YAxisMode = 0;
        YRangeMin = 0;
        YRangeMax = 1;
        SyntheticSpectrum(0, 0x0000C0);
        SyntheticSpectrum(1, 0xC00000);
        PageZoom = 1;
        ZoomWindowMode = 0;
        form = std::make_unique<Form8>();
        form->resize(900, 700);
        PageEditorResizeEnabled = 1;
    }
    void TearDown() override {
        form.reset();
        lqtest::ClearPage();
    }
    QImage Page() const { return form->Picture1->Image().copy(); }

    std::unique_ptr<Form8> form;
};

TEST_F(PageView, PageBoxFollowsTheOrientation) {
    for (const int16_t orientation : {kPortrait, kLandscape}) {
        SCOPED_TRACE(orientation);
        PaperOrientation = orientation;
        form->LayoutPageEditor();
        const double ratio = double(form->View.PageHeightLong) / form->View.PageWidthLong;
        const double expected = orientation == kPortrait ? 1.41421356 : 1 / 1.41421356;
        EXPECT_NEAR(ratio, expected, 2.0 / form->View.PageWidthLong);
        EXPECT_EQ(form->View.PageWidthLong, form->View.ViewWidth);  // zoom 1: as wide as the view
        EXPECT_EQ(form->Picture1->width(), int(std::lround(form->View.PageWidthLong / 15.0)));
    }
}

TEST_F(PageView, PageSmallerThanTheViewDisablesBothBars) {
    PaperOrientation = kLandscape;
    PageZoom = 0.5f;
    PageScrollX = PageScrollY = 0.3f;
    form->LayoutPageEditor();
    EXPECT_FALSE(form->FlatScrollBar_H->isEnabled());
    EXPECT_FALSE(form->FlatScrollBar_V->isEnabled());
    EXPECT_EQ(PageScrollX, 0);
    EXPECT_EQ(PageScrollY, 0);

    PageZoom = 2;  // now both ways larger: the bars take the position onto their whole steps
    PageScrollX = PageScrollY = 0.3f;
    form->LayoutPageEditor();
    EXPECT_TRUE(form->FlatScrollBar_H->isEnabled());
    EXPECT_TRUE(form->FlatScrollBar_V->isEnabled());
    EXPECT_EQ(form->FlatScrollBar_H->maximum(), 500);
    EXPECT_NEAR(PageScrollX, 0.3, 0.01);
    EXPECT_NEAR(form->Picture1->x(), 88 - form->Picture1->width() * PageScrollX, 1.0);
}

TEST_F(PageView, ZoomIsClampedAndItsMenuEntryChecked) {
    struct Case {
        float maxZoom, zoom, painted;
        int entry;
    };
    const Case cases[] = {
        {2.5f, 5, 2.5f, 8}, {4, 0.3f, 0.5f, 0}, {4, 1.25f, 1.25f, kZoomEntryAny}, {4, 4, 4, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zoom);
        form->View.MaxZoom = c.maxZoom;
        PageZoom = c.zoom;
        form->LayoutPageEditor();
        EXPECT_EQ(PageZoom, c.painted);
        EXPECT_EQ(form->View.RequestedZoom, c.painted);
        EXPECT_EQ(form->Slider1->value(), std::lround(c.painted * 100));
        for (int i = 0; i <= kZoomEntryAny; ++i) {
            if (form->f320[i]) {
                EXPECT_EQ(form->f320[i]->isChecked(), i == c.entry) << i;
            }
        }
        EXPECT_EQ(form->View.PaintBusy, 0);
        EXPECT_EQ(form->View.ZoomSyncBusy, 0);
    }
    ZoomWindowMode = 1;  // in zoom-window mode the zoom is left as it is
    PageZoom = 0.3f;
    form->LayoutPageEditor();
    EXPECT_EQ(PageZoom, 0.3f);
    ZoomWindowMode = 0;
}

TEST_F(PageView, ObjectsOnlyRepaintReusesTheBackground) {
    form->LayoutPageEditor();
    const QImage first = Page();
    ASSERT_EQ(form->View.BackgroundCached, 1);
    form->Picture1_Paint();
    ASSERT_EQ(Page(), first) << "a repaint of an unchanged page gives the same picture";

    // Other axes and another y range: only a repaint of the background shows them.
    AxesColor = 0x00FF00;
    YRangeMax = 2;
    form->View.ObjectsOnlyRepaint = 1;
    form->Picture1_Paint();
    EXPECT_EQ(Page(), first);
    EXPECT_EQ(form->View.ObjectsOnlyRepaint, 0);

    form->Picture1_Paint();  // the request is used up: the background is painted again
    EXPECT_NE(Page(), first);
}

TEST_F(PageView, ObjectsOnlyRepaintPaintsTheObjectsAgain) {
    form->LayoutPageEditor();
    const QImage bare = Page();
    SomeObjects();
    form->View.ObjectsOnlyRepaint = 1;
    form->Picture1_Paint();
    EXPECT_NE(Page(), bare);
    TextCount = ArrowCount = CircleCount = RectangleCount = 0;
    InitPageStartValues();
    form->View.ObjectsOnlyRepaint = 1;
    form->Picture1_Paint();
    EXPECT_EQ(Page(), bare);
}

// The property dialogs take typed widths and ratios without a top: a shape as tall and an outline
// as wide as the records hold is still painted, the pen and the points held to what the device
// takes.
TEST_F(PageView, OutlinesAndRatiosBeyondTheSpinButtonsArePainted) {
    form->LayoutPageEditor();
    CircleCount = 1;
    CircleObjects[0] = {0.5f, 0.5f, 0.05f, 1e19f, 0, 0x00FF00, 0, 1, 0xFFFFFF, 2147483647, 0};
    RectangleCount = 1;
    RectangleObjects[0] = {0.1f, 0.1f, 0.05f, 0.05f, 0, 0x00FF00, 0, 1, 0xFFFFFF, 2147483647, 3};
    InitPageStartValues();
    form->Picture1_Paint();
    const QImage page = Page();
    for (const QPoint at : {QPoint(page.width() / 2, page.height() / 2), QPoint(2, 2)}) {
        SCOPED_TRACE(testing::Message() << at.x() << "," << at.y());
        EXPECT_EQ(page.pixel(at) & 0xFFFFFF, 0x00FF00u);
    }
}

TEST_F(PageView, MarksOfTheSelectionAfterARepaint) {
    SomeObjects();
    struct Case {
        const char* what;
        int16_t tool;
        int32_t *selection, index;
        int16_t kind;
    };
    const Case cases[] = {
        {"the text being typed, at index TextCount", 1, &SelectedText, 1, kMarksText},
        {"a stored text", 1, &SelectedText, 0, kMarksText},
        {"a text beyond the one being typed", 1, &SelectedText, 2, kMarksNone},
        {"a rectangle", 4, &SelectedRectangle, 1, kMarksRectangle},
        {"a rectangle not stored", 4, &SelectedRectangle, 2, kMarksNone},
        {"a circle", 3, &SelectedCircle, 0, kMarksCircle},
        {"the parameter block", 10, &SelectedImage, 51, kMarksParameterBlock},
        {"the copy range", 20, &SelectedImage, -1, kMarksCopyRange},
    };
    TextObjects[1].X = 0.5f, TextObjects[1].Y = 0.1f, TextObjects[1].Width = 0.2f,
    TextObjects[1].Height = 0.04f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EditorTool = c.tool;
        *c.selection = c.index;
        form->LayoutPageEditor();
        EXPECT_EQ(form->View.MarksKind, c.kind);
        if (c.kind == kMarksText) {
            const CornerDeviceBox& b = form->View.TextScreenBoxes[c.index];
            EXPECT_EQ(form->View.MarkX3, std::lround(b.Corner3X));
            EXPECT_EQ(form->View.MarkY3, std::lround(b.Corner3Y));
        }
        // The marks are on the page: erasing them gives the page without marks.
        const QImage marked = Page();
        EraseSelectionMarks(form->Picture1->Dc(), form->View);
        if (c.kind != kMarksNone) {
            EXPECT_NE(Page(), marked);
        }
        *c.selection = -1;
    }
}

TEST_F(PageView, EveryMarkKindDrawnTwiceLeavesThePicture) {
    SomeObjects();
    EditorTool = 4;
    SelectedRectangle = 0;
    form->LayoutPageEditor();
    PageViewState& v = form->View;
    // Geometry of every kind at once, over objects, axes and traces.
    v.HandleBoxes = {100, 110, 300, 310, 250, 240, 400, 390};
    v.DragBoxLeft = 120, v.DragBoxRight = 260, v.DragBoxTop = 330, v.DragBoxBottom = 420;
    v.CopyBoxLeft = 10, v.CopyBoxRight = 380, v.CopyBoxTop = 20, v.CopyBoxBottom = 500;
    const QImage before = Page();
    for (const int16_t kind :
         {kMarksText, kMarksArrow, kMarksLine, kMarksCircle, kMarksNewCircle, kMarksRectangle,
          kMarksNewRectangle, kMarksImage, kMarksCopyRange, kMarksParameterBlock, kMarksPlotFrame}) {
        SCOPED_TRACE(kind);
        DrawSelectionMarks(form->Picture1->Dc(), v, kind);
        EXPECT_NE(Page(), before);
        DrawSelectionMarks(form->Picture1->Dc(), v, kind);
        EXPECT_EQ(Page(), before);
    }
}

TEST_F(PageView, ScreenBoxesFromTheRecords) {
    SomeObjects();
    form->LayoutPageEditor();
    const PageViewState& v = form->View;
    const PlotPixelFrame& f = v.FramePx;
    const double fw = f.Width, fh = f.YOrigin - f.Top;
    const CornerDeviceBox& r = v.RectangleScreenBoxes[0];
    EXPECT_NEAR(r.Corner1X, f.Left + fw * 0.10, 1e-3);
    EXPECT_NEAR(r.Corner1Y, f.Top + fh * 0.10, 1e-3);
    EXPECT_EQ(r.WidthLong, std::lround(0.25 * fw));
    EXPECT_NEAR(r.Corner3X - r.Corner1X, 0.25 * fw, 1e-2);
    EXPECT_NEAR(r.Corner3Y - r.Corner1Y, 0.12 * fw, 1e-2);
    const EllipseDeviceBox& c = v.CircleScreenBoxes[0];
    EXPECT_NEAR(c.Corner1X, f.Left + fw * 0.70 - 0.10 * fw, 1e-2);
    EXPECT_NEAR(c.Ratio, 0.6, 1e-5);
    EXPECT_EQ(v.TextScreenBoxes.size(), size_t(TextCount) + 1);
    EXPECT_EQ(v.ImageScreenBoxes.size(), size_t(kMaxImageSlot) + 1);
    // The frame from the paper: A4 portrait, the frame's left edge ShiftXAxis mm from the page's.
    EXPECT_NEAR(v.PixelsPerMmX, v.PageWidthPx / 210.0, 1e-4);
    EXPECT_EQ(f.Left, std::lround(ShiftXAxis * v.PixelsPerMmX));
}

// The page of SomeObjects with more that meets the edges of the parts the view paints: texts
// turned every way, a trace of a very wide pen, a thick arrow across the frame, circles whose pens
// reach beyond their ellipses (one turned and flat across the middle, one filled and tall at the
// right edge, one dashed, and a small one in the top left corner whose pen covers much of the
// page), a photo over the page's right edge and a metafile over its bottom edge, both framed, and
// the parameter block.
void CrowdedPage() {
    SomeObjects();
    // A third trace whose pen, 30 mm wide, reaches far beyond its points, with a run of values that
    // are no numbers, which the trace passes at the height before them.
    SyntheticSpectrum(2, 0x00A0A0);
    SpectrumSlots[2].LineWidth = 300;
    for (int i = 150; i < 190; ++i) SpectrumSlots[2].Points[i].Y = std::numeric_limits<float>::quiet_NaN();
    ComputeDisplayData(2);
    CircleCount = 5;
    CircleObjects[1] = {0.50f, 0.50f, 0.30f, 0.02f, 35, 0x00A000, 0, 1, 0xFFFFFF, 300, 0};
    CircleObjects[2] = {0.97f, 0.62f, 0.02f, 0.20f, -40, 0x0000C0, 0, 0, 0x80C0FF, 120, 0};
    CircleObjects[3] = {0.30f, 0.85f, 0.05f, 0.05f, 10, 0xC000C0, 0, 1, 0xFFFFFF, 40, 2};
    CircleObjects[4] = {0.06f, 0.06f, 0.01f, 0.01f, 0, 0xE0E000, 0, 1, 0xFFFFFF, 1500, 0};
    const float angles[] = {0, 30, 90, 200, 300};
    TextCount = 5;
    for (int i = 0; i < TextCount; ++i) {
        TextRecord& t = TextObjects[i];
        t = TextRecord{};
        t.X = 0.1f + 0.19f * i, t.Y = 0.15f + 0.17f * i, t.Angle = angles[i];
        t.Rtf = QStringLiteral(R"({\rtf1\ansi\deff0{\fonttbl{\f0 Arial;}}{\colortbl ;\red200\green0\blue0;})"
                               R"(\f0\fs40 Peak\cf1\super 12\nosupersub  at 520 nm\par})");
    }
    ArrowObjects[0].LineWidth = 40;
    ArrowObjects[0].ArrowKind = 3;
    ArrowObjects[0].HeadSize1 = ArrowObjects[0].HeadSize2 = 60;
    QImage photo(64, 48, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x) photo.setPixel(x, y, qRgb(4 * x, 5 * y, (x * y) % 256));
    AuxForm().Picture40[1]->Picture = StdPicture::FromImage(photo);
    AuxForm().Picture40[2]->Picture = StdPicture::FromFileBytes(lqtest::MakeMetafileFixture(lqtest::MetafileFixture::Emf));
    for (int slot : {1, 2}) {
        ImageRecord& image = ImageObjects[slot];
        image = ImageRecord{};
        image.State = 1;
        image.Width = 0.35f;
        image.Aspect = slot == 1 ? 0.75f : 1.0f;
        image.Height = image.Width * image.Aspect;
        image.BorderShown = 1;
        image.BorderWidth = 8;
        image.BorderColor = 0x8000FF;
    }
    ImageObjects[1].X = 0.85f, ImageObjects[1].Y = 0.3f;
    ImageObjects[2].X = 0.2f, ImageObjects[2].Y = 1.1f;
    PrintFileName = 1;
    InitPageStartValues();
}

// The picture of the last repaint painted whole at once, as the repaint painted it before it
// painted the page a part at a time: the background on a white page, the objects over it from the
// screen boxes the repaint starts from, then the marks and the zoom window the repaint draws.
// `dc` is left drawing on it in the state the repaint leaves.
struct WholePage {
    explicit WholePage(Form8& form)
        : view(form.View), page(Background(form, view)), dc(page, form.Picture1->Dc().Caps()) {
        BuildScreenBoxes(view);
        dc.SetBackgroundMode(BackgroundMode::Transparent);
        PageObjectLayer objects = PageObjectsOfStores();
        PaintPageViewObjects(dc, objects, view);
        view = form.View;
        if (view.MarksKind != kMarksNone) DrawSelectionMarks(dc, view, view.MarksKind);
        if (ZoomWindowMode == 1) DrawZoomWindow(dc, view);
    }
    static QImage Background(Form8& form, const PageViewState& view) {
        QImage page(int(view.PageWidthPx), int(view.PageHeightPx), QImage::Format_RGB32);
        page.fill(Qt::white);
        PainterSurface background(page, form.Picture1->Dc().Caps());
        PaintPageViewBackground(background, view);
        return page;
    }
    PageViewState view;  // its marks are drawn and erased on the page as the form's are on the screen
    QImage page;
    PainterSurface dc;
};

// Whether two pictures are the same, pixel for pixel; else where the first difference lies.
testing::AssertionResult SamePixels(const QImage& shown, const QImage& expected) {
    const QImage a = shown.convertToFormat(QImage::Format_RGB32);
    const QImage b = expected.convertToFormat(QImage::Format_RGB32);
    if (a.size() != b.size()) return testing::AssertionFailure() << "sizes differ";
    for (int y = 0; y < a.height(); ++y) {
        const auto* rowA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* rowB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        const auto [at, _] = std::mismatch(rowA, rowA + a.width(), rowB);
        if (at != rowA + a.width())
            return testing::AssertionFailure() << "the first pixel that differs is at " << (at - rowA) << ", "
                                               << y << ": " << std::hex << *at << " for " << rowB[at - rowA];
    }
    return testing::AssertionSuccess();
}

// What an editor draws between repaints, the same on the page view and on the page painted whole:
// the selection marks erased and drawn again further on (as a drag does), a thick XOR line and a
// zoom window (left on the page), and text and a fill in copy mode.
void DrawBetweenRepaints(Surface& dc, PageViewState& view, int step) {
    EraseSelectionMarks(dc, view);
    const int32_t shift = 41 * (step + 1);
    for (int32_t* at : {&view.MarkX1, &view.MarkX2, &view.MarkX3, &view.MarkX4}) *at += shift;
    for (int32_t* at : {&view.CopyBoxLeft, &view.CopyBoxRight}) *at += shift;
    view.MarksKind = EditorTool == 20 ? kMarksCopyRange : kMarksText;
    DrawSelectionMarks(dc, view, view.MarksKind);
    dc.SetRasterOp(RasterOp::XorPen);
    dc.SetPen({PenStyle::Solid, 9, 0x00FFFF});
    dc.MoveTo(-50 + 90 * step, -20);
    dc.LineTo(int32_t(view.PageWidthPx) - 200 * step, int32_t(view.PageHeightPx) + 30);
    view.ZoomBoxLeft = 300 * step, view.ZoomBoxTop = 500 * step;
    view.ZoomBoxRight = view.ZoomBoxLeft + 700, view.ZoomBoxBottom = view.ZoomBoxTop + 900;
    DrawZoomWindow(dc, view);
    dc.SetRasterOp(RasterOp::CopyPen);
    dc.SetTextColor(0x208040);
    LogicalFont font;
    font.Height = -30;
    font.Escapement = 450 * step;
    font.FaceName = QStringLiteral("Arial");
    dc.TextOut(400 * step + 20, 700 * step + 40, QByteArrayLiteral("Drawn between repaints"), font);
    dc.FillRect(QRect(1000 * step % 2000, 300 + 350 * step, 250, 12), 0xC08000);
}

// At every zoom the window shows the page pixel for pixel as the page painted whole at once: at
// each scroll position, with what is drawn between repaints (XOR marks and lines, text, fills)
// before and after each scroll, and the page read whole at the end. With the selection of a turned
// text, the copy range, or a zoom window waiting to be placed. Objects changed in the stores after
// the repaint show nowhere until the next repaint.
TEST_F(PageView, PagePaintedPartByPartIsThePagePaintedWhole) {
    form->show();  // laid out as shown: no layout waits for the first picture taken
    struct Case {
        float zoom;
        int16_t tool, zoomWindow;
    };
    const Case cases[] = {{0.7f, 1, 0}, {1, 1, 0}, {1.5f, 20, 0}, {2.5f, 1, 1}, {4, 20, 0}};
    // Scroll positions as shares of how far the page can move, in the order visited.
    const QPointF positions[] = {{0, 0}, {0.5, 0.3}, {1, 1}, {0.1, 0.9}, {0.97, 0.02}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "zoom " << c.zoom << ", tool " << c.tool);
        CrowdedPage();
        EditorTool = c.tool;
        SelectedText = c.tool == 1 ? 3 : -1;
        ZoomWindowMode = c.zoomWindow;
        PageZoom = c.zoom;
        form->LayoutPageEditor();
        form->Picture1_Paint();  // the texts measured once more: their boxes are settled
        WholePage whole(*form);
        ASSERT_EQ(form->Picture1->Dc().State(), whole.dc.State());
        ASSERT_EQ(form->Picture1->Dc().CurrentPosition(), whole.dc.CurrentPosition());
        // Changed in the stores without a repaint: nothing of it shows.
        RectangleObjects[1].CenterX += 0.3f;
        TextObjects[4].Rtf = TextObjects[4].Rtf.replace(QStringLiteral("Peak"), QStringLiteral("Band"));
        PictureBox& box = *form->Picture1;
        const QPoint home = box.pos();
        const QSize room = (box.size() - form->Client->size()).expandedTo(QSize(0, 0));
        int step = 0;
        for (const QPointF& at : positions) {
            SCOPED_TRACE(testing::Message() << "scrolled " << at.x() << ", " << at.y());
            DrawBetweenRepaints(box.Dc(), form->View, step);
            DrawBetweenRepaints(whole.dc, whole.view, step);
            ++step;
            box.move(home - QPoint(int(room.width() * at.x()), int(room.height() * at.y())));
            const QRect seen = box.VisiblePart();
            ASSERT_FALSE(seen.isEmpty());
            ASSERT_TRUE(SamePixels(box.grab(seen).toImage(), whole.page.copy(seen)));
        }
        ASSERT_TRUE(SamePixels(Page(), whole.page));
        EXPECT_EQ(box.Dc().State(), whole.dc.State());
    }
    ZoomWindowMode = 0;
    EditorTool = 0;
    SelectedText = -1;
    PrintFileName = 0;
    for (int slot : {1, 2}) {
        ImageObjects[slot] = ImageRecord{};
        AuxForm().Picture40[slot]->Picture = StdPicture{};
    }
}

TEST(Form81Test, AnswerIsTheRatioHeldToTheRange) {
    struct Case {
        const char* typed;
        bool ok;
        const char* answer;
    };
    const Case cases[] = {{"150", true, "1.5"},
                          {"abc", true, "0.5"},
                          {"1000", true, "4"},
                          {"40000", true, "0.5"},
                          {"75", false, "0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Form81 dialog;
        dialog.UpDown1->Max = 400;
        dialog.Text1->setText(QString::fromUtf8(c.typed));
        QueueModalScript([&c](QDialog& d) {
            auto& f = lqtest::As<Form81>(d);
            (c.ok ? f.Command1 : f.Command2)->click();
        });
        DialogString.clear();
        ShowModal(dialog);
        EXPECT_EQ(DialogString, QString::fromUtf8(c.answer));
    }
    EXPECT_EQ(Form81().UpDown1->Min, 50);
}

TEST(PageEditorOpener, WindowShapedToThePaper) {
    const EditorWindowRect portrait = PageEditorWindowRect(1600, 1000, kPortrait);
    EXPECT_DOUBLE_EQ(portrait.Height, 950);
    EXPECT_DOUBLE_EQ(portrait.Width, 950 / 1.414);
    EXPECT_DOUBLE_EQ(portrait.Left, 40);
    const EditorWindowRect wide = PageEditorWindowRect(1600, 1000, kLandscape);
    EXPECT_DOUBLE_EQ(wide.Height, 950);  // 1520 / 1.414 would not fit
    EXPECT_DOUBLE_EQ(wide.Width, 950 * 1.414);
    const EditorWindowRect tall = PageEditorWindowRect(1000, 1000, kLandscape);
    EXPECT_DOUBLE_EQ(tall.Height, 950 / 1.414);
}

TEST(PageEditorOpener, M41PreparesAndShowsTheEditor) {
    InitDefaultSettings();
    MagnifyPreset = 0.8f;
    CopyRangeLeft = CopyRangeRight = 0.4f;
    EditorTool = 4;
    PrintTextLine = 0;
    UV_Form1& main = MainForm();
    ConnectPageCommands(main);
    QString paper;
    float zoomShown = 0;
    int marks = -1;
    QueueModalScript([&](QDialog& d) {
        auto& f = lqtest::As<Form8>(d);
        paper = f.Label16->text();
        zoomShown = PageZoom;
        marks = f.View.MarksKind;
        d.reject();
    });
    main.m41->trigger();
    EXPECT_EQ(PendingModalScripts(), 0);
    EXPECT_EQ(paper,
              WithLineFeeds(QStringLiteral("現在の用紙の設定は\r") + PaperCaption(PaperSize, PaperOrientation, 1, 0)));
    EXPECT_FLOAT_EQ(zoomShown, 0.8f);
    EXPECT_EQ(marks, kMarksNone);
    EXPECT_EQ(EditorTool, 0);
    EXPECT_EQ(PrintTextLine, 1);
    EXPECT_EQ(CopyRangeLeft, 0);
    EXPECT_EQ(CopyRangeRight, 1);
    EXPECT_EQ(PageEditorResizeEnabled, 1);
    PageEditorResizeEnabled = 0;
    PageZoom = 1;
    UnloadMainForm();
    InitDefaultSettings();
}

}  // namespace

namespace {

TEST(ZoomWindow, BoxCentredOnThePageOrInTheVisibleView) {
    PageViewState v;
    v.PageWidthPx = 1600;
    v.PageHeightPx = 2263;
    v.ViewScaleWidth = 800;
    v.ViewScaleHeight = 600;
    v.RequestedZoom = 2;
    // Zoom 1 or more: centred in the visible part of a page scrolled by 100 and 600 pixels.
    ZoomWindowGeometry(v, 2, -100, -600);
    EXPECT_EQ(v.MarkWidth, 800);
    EXPECT_EQ(v.MarkHeight, 1132);  // 1131.5, halves to even
    EXPECT_EQ(v.ZoomBoxLeft, 100);
    EXPECT_EQ(v.ZoomBoxTop, 334);  // (600 - 1131.5) / 2 + 600
    EXPECT_EQ(v.ZoomBoxRight, 900);
    EXPECT_EQ(v.ZoomBoxBottom, 334 + 1132);
    // Below zoom 1: centred on the page.
    ZoomWindowGeometry(v, 0.8f, -100, -600);
    EXPECT_EQ(v.ZoomBoxLeft, 400);
    EXPECT_EQ(v.ZoomBoxTop, 566);  // 565.75
    // A box that would start above or left of the page starts at its edge.
    ZoomWindowGeometry(v, 2, 300, 0);
    EXPECT_EQ(v.ZoomBoxLeft, 0);
    EXPECT_EQ(v.ZoomBoxTop, 0);
}

}  // namespace
