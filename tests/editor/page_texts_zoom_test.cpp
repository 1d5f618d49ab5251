// Texts of the page on the page editor's screen against the printed page, laid out on the screen
// at every zoom as the print lays them out, scaled: the parameter block with a comment whose
// superscript is set with the comment editor's x² button, and the axes with titles in markup and
// numbers in powers of ten.

#include <gtest/gtest.h>

#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "../view/spectrum_fixture.h"
#include "core/paper_sizes.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "editor_window_fixture.h"
#include "markup/format_tool_bar.h"
#include "markup/markup_editor.h"
#include "modal_scripts.h"
#include "page/export/region_export.h"
#include "page/model/state.h"
#include "page/view/page_background_layer.h"
#include "page/view/page_object_layer.h"
#include "platform/drawing/recording_surface.h"
#include "platform/forms/modal.h"
#include "platform/printer/printer.h"
#include "platform/richtext/rich_text_box.h"
#include "printing/page_print.h"
#include "typing.h"
#include "view/main_window.h"

using namespace lq;
using namespace lqtest;

namespace {

using Kind = RecordingSurface::Kind;

// A text run as drawn: its text, the top-left corner of its first cell and the end of its glyphs
// along the baseline, in device units; the direction of its baseline, and the height of the font
// it was measured with where the surface draws at measured sizes (tenths of a unit).
struct DrawnRun {
    QString Text;
    double Left = 0, Top = 0, EndX = 0, EndY = 0;
    double Cos = 1, Sin = 0;
    int32_t MeasuredTenths = 0;

    // Where a point lies along the baseline.
    double Along(double x, double y) const { return x * Cos - y * Sin; }
    double StartAlong() const { return Along(Left, Top); }
    double EndAlong() const { return Along(EndX, EndY); }
};

// The runs drawn whose corner lies inside `box` (top, bottom, left, right in device units).
std::vector<DrawnRun> RunsIn(const RecordingSurface& dc, const ImageDeviceBox& box) {
    std::vector<DrawnRun> runs;
    for (const auto& c : dc.CallsOf(Kind::Text)) {
        const QPoint at = c.Points[0];
        if (at.x() < box.Left || at.x() > box.Right || at.y() < box.Top || at.y() > box.Bottom) continue;
        const double turn = c.Font.Escapement / 10.0 * std::numbers::pi / 180;
        const double width = c.Box.width();
        const double cs = std::cos(turn), sn = std::sin(turn);
        runs.push_back({c.Text, double(at.x()), double(at.y()), at.x() + width * cs, at.y() - width * sn, cs,
                        sn, std::abs(c.Font.MeasuredHeight)});
    }
    return runs;
}

// The print's runs, mapped to the screen by `map`, against the screen's: the same texts, each
// starting where the print's starts and its glyphs ending where the print's end. Allowed: 1.5
// pixels, and `slack` more for run i. Each device rounds a run's corner to a whole unit (half a
// pixel on the screen, less than half a pixel for the print's, scaled down), the recording surface
// rounds the width of drawn glyphs down to a whole unit, and the widths the layout advances by are
// measured at a tenfold size that is itself a whole number of units (a few tenths of a pixel over a
// line).
void ExpectRunsScaled(
    const std::vector<DrawnRun>& shown, const std::vector<DrawnRun>& printed,
    const std::function<QPointF(double, double)>& map,
    const std::function<double(size_t)>& slack = [](size_t) { return 0.0; }) {
    ASSERT_EQ(shown.size(), printed.size());
    for (size_t i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE(printed[i].Text.toStdString());
        EXPECT_EQ(shown[i].Text, printed[i].Text);
        const QPointF start = map(printed[i].Left, printed[i].Top);
        const QPointF end = map(printed[i].EndX, printed[i].EndY);
        const double allowed = 1.5 + slack(i);
        EXPECT_NEAR(shown[i].Left, start.x(), allowed);
        EXPECT_NEAR(shown[i].Top, start.y(), allowed);
        EXPECT_NEAR(shown[i].EndX, end.x(), allowed);
        EXPECT_NEAR(shown[i].EndY, end.y(), allowed);
    }
}

// The lines of a text layout: runs that go on one another, each starting within `joint` units of
// where the one before it ends, along the same baseline direction. Each line as its first run and
// one past its last.
std::vector<std::pair<size_t, size_t>> LinesOf(const std::vector<DrawnRun>& runs, double joint) {
    std::vector<std::pair<size_t, size_t>> lines;
    for (size_t i = 0; i < runs.size(); ++i) {
        if (!lines.empty() && lines.back().second == i && runs[i].Cos == runs[i - 1].Cos &&
            runs[i].Sin == runs[i - 1].Sin &&
            std::abs(runs[i].StartAlong() - runs[i - 1].EndAlong()) <= joint)
            ++lines.back().second;
        else
            lines.push_back({i, i + 1});
    }
    return lines;
}

// Within each line, each run's glyphs end where the next run begins. Allowed: 1.5 units (the
// corner's rounding and the recorded width's).
void ExpectRunsMeet(const std::vector<DrawnRun>& runs, const std::vector<std::pair<size_t, size_t>>& lines) {
    for (const auto& [first, last] : lines)
        for (size_t i = first + 1; i < last; ++i) {
            SCOPED_TRACE(runs[i].Text.toStdString());
            EXPECT_NEAR(runs[i].StartAlong(), runs[i - 1].EndAlong(), 1.5);
        }
}

// The page printed from the editor: a 600-dpi printer's page drawn with `sizing`, and its geometry.
struct PrintedPage {
    ExportGeometry Geometry;
    RecordingSurface Surface;
};
void PrintPage(PrintedPage& page, TextSizing sizing = TextSizing::WholeUnits) {
    float paperHeight = 0, paperWidth = 0;
    PaperDimensions(PaperSize, PaperOrientation, paperHeight, paperWidth, 0);
    const double dotsPerMm = kPdfPrinterDpi / 25.4;
    page.Geometry = DeviceExportGeometry(dotsPerMm, dotsPerMm, kPdfPrinterDpi / 72.0,
                                         int32_t(paperWidth * dotsPerMm), int32_t(paperHeight * dotsPerMm));
    page.Surface.SetTextSizing(sizing);
    const int16_t armed = 3;
    DrawPrintedPage(page.Surface, page.Geometry, true, armed, {});
}

class PageTextsZoom : public testing_editor::EditorWindowTest {
protected:
    void SetUp() override {
        EditorWindowTest::SetUp();
        PutRamp(0, 301, 400, 1, [](int i) { return 0.2 + 0.001 * i; });
        SpectrumSlots[0].FilePath = QStringLiteral("/home/lab/spectra/2024/holmium_glass_reference.jws");
    }
    void TearDown() override {
        UnloadMainForm();
        EditorWindowTest::TearDown();
    }

    // The editor opened at the zoom it opens at, with the focus on the page.
    void OpenAtPreset() {
        PageZoom = MagnifyPreset;
        Open();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        ClickOn(form->Slider1);  // the focus goes to the page
    }

    // `check` on the page at 80 % (as opened), 100 % (Ctrl+0), 50 % (Ctrl+- until the zoom stays)
    // and the largest zoom (Ctrl++ until it stays), each reached by the editor's keys.
    void AtEveryZoom(const std::function<void(const PageViewState&)>& check) {
        const auto keysUntilSteady = [](Qt::Key key) {
            for (int i = 0; i < 20; ++i) {
                const float before = PageZoom;
                KeyToFocus(key, Qt::ControlModifier);
                if (PageZoom == before) return;
            }
        };
        struct Case {
            const char* name;
            std::function<void()> road;
        };
        const Case cases[] = {
            {"80 % as opened", [] {}},
            {"100 % by Ctrl+0", [] { KeyToFocus(Qt::Key_0, Qt::ControlModifier); }},
            {"50 % by Ctrl+-", [&] { keysUntilSteady(Qt::Key_Minus); }},
            {"largest by Ctrl++", [&] { keysUntilSteady(Qt::Key_Plus); }},
        };
        std::vector<float> zooms;
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            c.road();
            zooms.push_back(PageZoom);
            check(form->View);
        }
        EXPECT_EQ(zooms, (std::vector<float>{0.8f, 1.0f, 0.5f, form->View.MaxZoom}));
    }
};

// "Ho3+ sample" typed into the slot comment's editor, "3+" selected with the keys and raised
// with the x² button; the block's runs on the screen against the print's, scaled by the ratio of
// the two scales from the block's corner.
TEST_F(PageTextsZoom, ParameterBlockRunsAreThePrintsScaledAtEveryZoom) {
    PrintGlobalFile = PrintGlobalComment = 0;
    PrintColorLine = PrintExpandValue = PrintFileName = PrintComment = 1;
    PrintNo = 0;
    // A block wide enough for the entry on one line, under the frame.
    ParameterLeft = 0;
    ParameterTop = -15;
    ParameterWidth = 180;
    ParameterHeight = 30;
    QueueModalScript([](QDialog& d) {
        auto& f = lqtest::As<Form105>(d);
        ClickOn(f.RichTextBox1->viewport());
        TypeToFocus(QStringLiteral("Ho3+ sample"));
        KeyToFocus(Qt::Key_Home);
        KeyToFocus(Qt::Key_Right);
        KeyToFocus(Qt::Key_Right);
        KeyToFocus(Qt::Key_Right, Qt::ShiftModifier);
        KeyToFocus(Qt::Key_Right, Qt::ShiftModifier);
        ClickOn(f.Toolbar2->Button(kButtonSuperscript));
        ClickOn(f.Command1);
    });
    ActivateWindowOf(&MainForm());
    ClickOn(MainForm().Command2);
    ASSERT_EQ(PendingModalScripts(), 0);
    ASSERT_EQ(SpectrumSlots[0].Comment, QStringLiteral("\\< Ho\\+1 3+\\+0  sample\\>"));

    OpenAtPreset();
    PrintedPage print;
    PrintPage(print);
    const ExportGeometry& g = print.Geometry;
    const std::vector<DrawnRun> printed = RunsIn(print.Surface, g.ParameterBox);
    ASSERT_GE(printed.size(), 3u);

    AtEveryZoom([&](const PageViewState& v) {
        RecordingSurface screen;
        PageObjectLayer layer = PageObjectsOfStores();
        std::erase_if(layer.Order, [](const DrawOrderEntry& e) { return e.Kind != kDrawParameterBlock; });
        PaintPageViewObjects(screen, layer, form->View);
        KeepMeasuredTextSizes(layer);
        const ImageDeviceBox box{v.ParamBoxPx.Top,   v.ParamBoxPx.Bottom, v.ParamBoxPx.Left,
                                 v.ParamBoxPx.Right, v.ParamBoxPx.Width,  v.ParamBoxPx.Height};
        const double ratio = v.PixelsPerMmX / g.UnitsPerMmX;
        ExpectRunsScaled(RunsIn(screen, box), printed, [&](double x, double y) {
            return QPointF(box.Left + (x - g.ParameterBox.Left) * ratio,
                           box.Top + (y - g.ParameterBox.Top) * ratio);
        });
    });
}

// Axis titles with superscripts in markup, and the vertical axis's numbers in powers of ten (a
// range below 0.001): the axes' runs on the screen, drawn as the repaint draws its background,
// end where the next run of their line begins, and lie where the print lays them out, scaled by the
// ratio of the two scales from the plot frame's corner. The layout measures each run with a font
// ten times its size whose height is a whole number of units, on the screen as on the print: a run
// may be measured wider or narrower by half a unit of that height, so a line may come out longer or
// shorter than the print's by that share of its length (at 50 % some 0.7 % of a title, 2 pixels),
// which is allowed on top.
TEST_F(PageTextsZoom, AxisRunsAreThePrintsScaledAtEveryZoom) {
    PrintGlobalFile = PrintGlobalComment = PrintColorLine = PrintExpandValue = PrintFileName = PrintComment =
        0;
    PrintNo = PrintDiffFile = PrintDiffFactor = 0;
    XAxisMode = 0;
    XLabelL = QStringLiteral("\\< Wavelength of the excitation light / 10\\+1 -9\\+0  m\\>");
    SpectrumKind = kModeAbsorption;
    YAxisMode = 0;
    YLabelA = QStringLiteral("\\< Absorbance per path length / 10\\+1 3\\+0  m\\+1 -1\\+0 \\>");
    YRangeMin = 0;
    YRangeMax = 0.0008f;

    OpenAtPreset();
    ASSERT_EQ(ParameterShown, 0);
    // The print's runs as it lays them out: drawn at the sizes measured.
    PrintedPage print;
    PrintPage(print, TextSizing::Measured);
    const ExportGeometry& g = print.Geometry;
    const ImageDeviceBox page{g.Clip.Top, g.Clip.Bottom, g.Clip.Left, g.Clip.Right, 0, 0};
    const std::vector<DrawnRun> printed = RunsIn(print.Surface, page);
    const auto lines = LinesOf(printed, 3);
    // The titles with their superscripts, and four numbers in powers of ten (2 .. 8 x 10^-4).
    const auto count = [&](const QString& text) {
        return std::count_if(printed.begin(), printed.end(),
                             [&](const DrawnRun& r) { return r.Text == text; });
    };
    ASSERT_EQ(count(QStringLiteral("-9")), 1);
    ASSERT_EQ(count(QStringLiteral("-1")), 1);
    ASSERT_EQ(count(QStringLiteral("10")), 4);
    ASSERT_LT(lines.size(), printed.size());

    AtEveryZoom([&](const PageViewState& v) {
        RecordingSurface screen;
        PaintPageViewBackground(screen, v);
        const ImageDeviceBox shownPage{
            v.PageRectPx.Top, v.PageRectPx.Bottom, v.PageRectPx.Left, v.PageRectPx.Right, 0, 0};
        const std::vector<DrawnRun> shown = RunsIn(screen, shownPage);
        ASSERT_EQ(shown.size(), printed.size());
        ExpectRunsMeet(shown, lines);
        // Each line's share: half a unit of its smallest measuring heights, over its length.
        std::vector<double> slack(shown.size());
        for (const auto& [first, last] : lines) {
            double share = 0;
            for (size_t i = first; i < last; ++i)
                share = std::max(share, 0.5 / shown[i].MeasuredTenths + 0.5 / printed[i].MeasuredTenths);
            const double length = std::abs(shown[last - 1].EndAlong() - shown[first].StartAlong());
            for (size_t i = first; i < last; ++i) slack[i] = share * length;
        }
        const double ratio = v.PixelsPerMmX / g.UnitsPerMmX;
        ExpectRunsScaled(
            shown, printed,
            [&](double x, double y) {
                return QPointF(v.FramePx.Left + (x - g.Frame.Left) * ratio,
                               v.FramePx.AxisY + (y - g.Frame.AxisY) * ratio);
            },
            [&](size_t i) { return slack[i]; });
    });
}

}  // namespace
