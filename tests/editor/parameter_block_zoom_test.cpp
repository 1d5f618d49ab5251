// The parameter block on the page editor's screen against the printed page: a comment with a
// superscript, set with the comment editor's x² button, is laid out on the screen at every zoom
// as the print lays it out, scaled.

#include <gtest/gtest.h>

#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <vector>

#include "../view/spectrum_fixture.h"
#include "core/paper_sizes.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "editor_window_fixture.h"
#include "markup/format_tool_bar.h"
#include "markup/markup_editor.h"
#include "page/export/region_export.h"
#include "page/model/state.h"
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

// A text run as drawn: its text, the top-left corner of its first cell and the right end of its
// glyphs, in device units.
struct DrawnRun {
    QString Text;
    double Left = 0, Top = 0, Right = 0;
};

// The runs drawn inside `box` (top, bottom, left, right in device units).
std::vector<DrawnRun> RunsIn(const RecordingSurface& dc, const ImageDeviceBox& box) {
    std::vector<DrawnRun> runs;
    for (const auto& c : dc.CallsOf(Kind::Text)) {
        const QPoint at = c.Points[0];
        if (at.x() < box.Left || at.x() > box.Right || at.y() < box.Top || at.y() > box.Bottom) continue;
        runs.push_back({c.Text, double(at.x()), double(at.y()), double(c.Box.right() + 1)});
    }
    return runs;
}

class ParameterBlockZoom : public testing_editor::EditorWindowTest {
protected:
    void SetUp() override {
        EditorWindowTest::SetUp();
        PutRamp(0, 301, 400, 1, [](int i) { return 0.2 + 0.001 * i; });
        SpectrumSlots[0].FilePath = QStringLiteral("/home/lab/spectra/2024/holmium_glass_reference.jws");
        PrintGlobalFile = PrintGlobalComment = 0;
        PrintColorLine = PrintExpandValue = PrintFileName = PrintComment = 1;
        PrintNo = 0;
        // A block wide enough for the entry on one line, under the frame.
        ParameterLeft = 0;
        ParameterTop = -15;
        ParameterWidth = 180;
        ParameterHeight = 30;
    }
    void TearDown() override {
        UnloadMainForm();
        EditorWindowTest::TearDown();
    }
};

// "Ho3+ sample" typed into the slot comment's editor, "3+" selected with the keys and raised
// with the x² button; the block's runs on the screen at 50 %, 80 % (the start), 100 % and the
// largest zoom, each reached by the editor's keys, against the runs of a 600-dpi print scaled by
// the ratio of the two scales. Each run must start where the print's starts and its glyphs must
// end where the print's end. Allowed: 1.5 pixels. Each device rounds a run's corner to a whole
// unit (half a pixel on the screen, less than half a pixel for the print's, scaled down), the
// recording surface rounds the width of drawn glyphs down to a whole unit, and the widths the
// layout advances by are measured at a tenfold size that is itself a whole number of units (a
// few tenths of a pixel over the entry).
TEST_F(ParameterBlockZoom, ScreenRunsAreThePrintsScaledAtEveryZoom) {
    QueueModalScript([](QDialog& d) {
        auto& f = dynamic_cast<Form105&>(d);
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

    PageZoom = MagnifyPreset;  // as the editor opens
    Open();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    ClickOn(form->Slider1);  // the focus goes to the page

    // The print from the editor: a 600-dpi printer's page.
    float paperHeight = 0, paperWidth = 0;
    PaperDimensions(PaperSize, PaperOrientation, paperHeight, paperWidth, 0);
    const double dotsPerMm = kPdfPrinterDpi / 25.4;
    const ExportGeometry g = DeviceExportGeometry(dotsPerMm, dotsPerMm, kPdfPrinterDpi / 72.0,
                                                  int32_t(paperWidth * dotsPerMm), int32_t(paperHeight * dotsPerMm));
    RecordingSurface printer;
    const int16_t armed = 3;
    DrawPrintedPage(printer, g, true, armed, {});
    const std::vector<DrawnRun> printed = RunsIn(printer, g.ParameterBox);
    ASSERT_GE(printed.size(), 3u);

    // Ctrl and a key until the zoom no longer changes.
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
        const PageViewState& v = form->View;
        RecordingSurface screen;
        for (int32_t i = 0; i < DrawOrderCount; ++i)
            if (DrawOrder[i].Kind == kDrawParameterBlock) PaintPageViewEntry(screen, DrawOrder[i], form->View);
        const ImageDeviceBox box{v.ParamBoxPx.Top, v.ParamBoxPx.Bottom, v.ParamBoxPx.Left,
                                 v.ParamBoxPx.Right, v.ParamBoxPx.Width, v.ParamBoxPx.Height};
        const std::vector<DrawnRun> shown = RunsIn(screen, box);

        // Print units to screen pixels.
        const double ratio = v.PixelsPerMmX / g.UnitsPerMmX;
        const auto x = [&](double printX) { return box.Left + (printX - g.ParameterBox.Left) * ratio; };
        const auto y = [&](double printY) { return box.Top + (printY - g.ParameterBox.Top) * ratio; };
        ASSERT_EQ(shown.size(), printed.size());
        for (size_t i = 0; i < shown.size(); ++i) {
            SCOPED_TRACE(printed[i].Text.toStdString());
            EXPECT_EQ(shown[i].Text, printed[i].Text);
            EXPECT_NEAR(shown[i].Left, x(printed[i].Left), 1.5);
            EXPECT_NEAR(shown[i].Top, y(printed[i].Top), 1.5);
            EXPECT_NEAR(shown[i].Right, x(printed[i].Right), 1.5);
        }
    }
    EXPECT_EQ(zooms, (std::vector<float>{0.8f, 1.0f, 0.5f, form->View.MaxZoom}));
}

}  // namespace
