// Loads that would leave the spectra they bring where the plot's range cannot show them, driven as a
// person drives them (the menu, the open dialog, the small dialogs), and read as a person reads
// them: the plot's range, the traces on the plot and the status line. And the row a double-click
// on an empty row's file name gives the selection back to when it loads nothing.

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <functional>

#include "core/settings_state.h"
#include "load_test_support.h"
#include "loadsave/ascii_read_options.h"
#include "loadsave/spectrum_chooser.h"
#include "platform/drawing/surface.h"
#include "test_support.h"
#include "typing.h"
#include "view/display_rows.h"
#include "view/plot_frame.h"

using namespace lq;

namespace {

const QString kRefitNote = QStringLiteral("読み込んだスペクトルが範囲外のため表示範囲を変えました");

// An ASCII table of one spectrum: x from `from` to `to` nm in 11 steps, y from `low` to `high`.
QByteArray Ramp(float from, float to, float low, float high) {
    QByteArray out;
    for (int i = 0; i <= 10; ++i)
        out += QByteArray::number(from + (to - from) * i / 10) + "," +
               QByteArray::number(low + (high - low) * i / 10) + "\r\n";
    return out;
}

// An ASCII table of 30 spectra "S1" .. "S30" over 400 .. 420 nm, every value 0.5.
QByteArray ThirtySpectra() {
    QByteArray out = "nm";
    for (int k = 1; k <= 30; ++k) out += ",S" + QByteArray::number(k);
    out += "\r\n";
    for (int x = 400; x <= 420; x += 10) {
        out += QByteArray::number(x);
        for (int k = 1; k <= 30; ++k) out += ",0.5";
        out += "\r\n";
    }
    return out;
}

class OutOfSight : public lqtest::LoadTest {
protected:
    void SetUp() override {
        LoadTest::SetUp();
        PresetFileName.clear();
        XAxisMode = 0;
        YAxisMode = 0;
        form->resize(1000, 700);
        form->show();
    }

    // Slot i holds a UV spectrum of another file, 400 to 700 nm, its values from `low` to `high`.
    void Occupy(int16_t i, float low, float high, int32_t color) {
        SpectrumRecord r = lqtest::MadeSpectrum(31, 1.0f, QStringLiteral("UV"));
        for (int k = 0; k < 31; ++k) r.Points[k].Y = r.Points[k].Z = low + (high - low) * k / 30;
        r.FilePath = QStringLiteral("/old/uv.spc");
        r.Color = color;
        SpectrumSlots[i] = r;
        ComputeDisplayData(i);
    }

    // Pixels of slot i's trace colour inside the plot frame, as the plot now shows.
    int TracePixels(int16_t i) {
        form->RepaintPlot();
        const QImage& plot = form->Picture1->Image();
        const QRgb ink = ColorOfRgb(SpectrumSlots[i].Color).rgb() & 0xFFFFFF;
        const PlotPixelFrame& f = form->PlotFrame;
        int seen = 0;
        for (int y = f.Top + 1; y < f.AxisY; ++y)
            for (int x = f.Left + 1; x < f.Right; ++x) seen += (plot.pixel(x, y) & 0xFFFFFF) == ink;
        return seen;
    }

    // Loads a table file into slot n through the menu and the open dialog, the read options
    // answered with OK.
    void LoadTable(int16_t n, const QString& path) {
        NextOpen(path);
        Next<Form100>([](Form100& f) { lqtest::ClickOn(f.Command1); });
        form->m110[n]->trigger();
        ASSERT_EQ(PendingModalScripts(), 0);
    }
};

}  // namespace

// A load that keeps the axis modes keeps the range while it shows a point of what was loaded; when
// it shows none, the range is made to hold every shown spectrum (the x range stays where the new
// spectrum lies within it), and the status line says so, naming the range there was before.
TEST_F(OutOfSight, ARangeThatShowsNoneOfTheLoadIsMadeToHoldEveryShownSpectrum) {
    const struct {
        const char* what;
        float xLeft, xRight, yMin, yMax;  // the range before
        QByteArray table;                 // loaded into slot 1, beside slot 0's UV spectrum of 2 .. 10
        bool refit;
        float xLeftAfter, xRightAfter, yLow, yHigh;  // the values the range holds afterwards
    } cases[] = {
        {"values of 0.1 .. 1.6 under a range of 2 .. 10", 300, 800, 2, 10, Ramp(400, 700, 0.1f, 1.6f), true,
         300, 800, 0.1f, 10},
        {"200 .. 350 nm beside 400 .. 700 nm", 400, 700, 2, 10, Ramp(200, 350, 2.5f, 4), true, 200, 700, 2,
         10},
        {"a spectrum partly in sight keeps the range", 400, 700, 2, 10, Ramp(650, 900, 3, 9), false, 400, 700,
         2, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        Occupy(0, 2, 10, 0x0000C0);
        SpectrumSlots[1].Color = 0x00A000;
        XAxisLeftNm = c.xLeft, XAxisRightNm = c.xRight, YRangeMin = c.yMin, YRangeMax = c.yMax;
        form->RepaintPlot();
        LoadTable(1, Write("table.csv", c.table));
        ASSERT_EQ(SpectrumSlots[1].Loaded, 1);
        EXPECT_EQ(XAxisMode, 0);
        if (!c.refit) {
            EXPECT_EQ(form->Label5->text().toStdString(), "");
            EXPECT_EQ(XAxisLeftNm, c.xLeft);
            EXPECT_EQ(YRangeMax, c.yMax);
            continue;
        }
        const QString before = QStringLiteral("（元の範囲：%1〜%2 nm、%3〜%4）")
                                   .arg(c.xLeft)
                                   .arg(c.xRight)
                                   .arg(c.yMin)
                                   .arg(c.yMax);
        EXPECT_EQ(form->Label5->text().toStdString(), (kRefitNote + before).toStdString());
        EXPECT_FLOAT_EQ(XAxisLeftNm, c.xLeftAfter);
        EXPECT_FLOAT_EQ(XAxisRightNm, c.xRightAfter);
        const float margin = (c.yHigh - c.yLow) / 20;
        EXPECT_NEAR(YRangeMin, c.yLow - margin, 1e-4);
        EXPECT_NEAR(YRangeMax, c.yHigh + margin, 1e-4);
        // Both spectra are seen on the plot.
        EXPECT_GT(TracePixels(0), 100);
        EXPECT_GT(TracePixels(1), 100);
    }
}

// The same rule for a batch load: 22 spectra of 0.1 .. 1.6 loaded while the range is 2 .. 10 show as
// they are, not as a line along the bottom axis.
TEST_F(OutOfSight, ABatchLoadOutOfTheRangeIsShown) {
    QByteArray table;
    for (int x = 400; x <= 700; x += 30) {
        table += QByteArray::number(x);
        for (int k = 0; k < 22; ++k)
            table += "," + QByteArray::number(0.1 + 1.5 * k / 21 + (x - 400) / 3000.0);
        table += "\r\n";
    }
    XAxisLeftNm = 300, XAxisRightNm = 800, YRangeMin = 2, YRangeMax = 10;
    PresetFileName = Write("batch.csv", table);
    Next<Form100>([](Form100& f) { lqtest::ClickOn(f.Command1); });
    form->m12_Click();
    ASSERT_EQ(PendingModalScripts(), 0);
    ASSERT_EQ(SpectrumSlots[21].Loaded, 1);
    EXPECT_TRUE(form->Label5->text().startsWith(kRefitNote)) << form->Label5->text().toStdString();
    EXPECT_EQ(XAxisLeftNm, 300);
    EXPECT_LT(YRangeMin, 0.1f);
    EXPECT_GT(YRangeMin, 0.0f);
    EXPECT_GT(YRangeMax, 1.7f);
    EXPECT_LT(YRangeMax, 1.9f);
    EXPECT_GT(TracePixels(21), 100);
}

// An FT-IR ".SPA" file keeps the axes (the plot stays on nm): loaded while UV spectra of 300 .. 800 nm
// are shown, its 2500 .. 25000 nm would be nowhere; the range is made to hold it and the UV spectrum.
TEST_F(OutOfSight, AnInfraredFileOnTheWavelengthAxisIsShown) {
    LQ_SKIP_WITHOUT_TESTDATA();
    Occupy(0, 2, 10, 0x0000C0);
    SpectrumSlots[1].Color = 0x00A000;
    XAxisLeftNm = 300, XAxisRightNm = 800, YRangeMin = 2, YRangeMax = 10;
    NextOpen(lqtest::TestDataPath(QStringLiteral("spa/spectre.SPA")));
    form->m110[1]->trigger();
    ASSERT_EQ(SpectrumSlots[1].Loaded, 1);
    EXPECT_EQ(XAxisMode, 0);
    EXPECT_TRUE(form->Label5->text().startsWith(kRefitNote)) << form->Label5->text().toStdString();
    EXPECT_FLOAT_EQ(XAxisLeftNm, 400);  // the UV spectrum's first x
    EXPECT_NEAR(XAxisRightNm, 1e7 / 400.163, 0.5);
    EXPECT_GT(TracePixels(1), 100);
}

// A fluorescence spectrum loaded in the absorption mode is drawn under the absorbance axis: the
// status line says so and names the command that switches the mode; its intensities, far above
// the absorbance range, are brought into sight as any load out of the range is.
TEST_F(OutOfSight, AFluorescenceLoadInTheAbsorptionModeIsSaid) {
    LQ_SKIP_WITHOUT_TESTDATA();
    NextOpen(lqtest::TestDataPath(QStringLiteral("jasco-jws/sample_fluorescence.jws")));
    form->m110[0]->trigger();
    ASSERT_EQ(SpectrumSlots[0].Loaded, 1);
    ASSERT_EQ(SpectrumSlots[0].DataKind, kKindFluorescence);
    EXPECT_TRUE(form->Label5->text().startsWith(kRefitNote)) << form->Label5->text().toStdString();
    EXPECT_TRUE(form->Label5->text().endsWith(
        QStringLiteral("。蛍光スペクトルを吸収スペクトルのモードで表示しています"
                       "（「吸収・蛍光スペクトルモードの変更」で切り替えられます）")))
        << form->Label5->text().toStdString();
    EXPECT_GT(TracePixels(0), 100);
}

// A double-click on the file name of an empty row selects that row with its first click; when the
// load then puts nothing there (Esc at the slot question, Cancel in the open dialog), the
// selection goes back to the row it was on.
TEST_F(OutOfSight, ADoubleClickThatLoadsNothingGivesTheSelectionBack) {
    const QString table = Write("thirty.csv", ThirtySpectra());
    const struct {
        const char* what;
        std::function<void()> script;  // the dialogs after the double-click
    } cases[] = {
        {"Esc at the slot question",
         [&] {
             NextOpen(table);
             Next<Form100>([](Form100& f) { lqtest::ClickOn(f.Command1); });
             Next<Form201>([](Form201& f) {
                 lqtest::ClickOn(f.Option2);
                 lqtest::ClickOn(f.Command1);
             });
             Next<FormMsg>([](FormMsg& box) {
                 lqtest::ActivateWindowOf(&box);
                 lqtest::KeyToFocus(Qt::Key_Escape);
             });
         }},
        {"Cancel in the open dialog", [&] { NextOpenCancelled(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        for (int16_t i = 0; i < 3; ++i) Occupy(i, 0.1f, 0.5f, 0x000080 + i);
        form->Option1_Click(1);
        ASSERT_TRUE(form->Option1[1]->isChecked());
        c.script();
        lqtest::ClickOn(form->Label2[5]);  // the double-click's first click selects row 5 ...
        EXPECT_TRUE(form->Option1[5]->isChecked());
        lqtest::DoubleClickOn(form->Label2[5]);  // ... and its second press loads into slot 5
        EXPECT_EQ(PendingModalScripts(), 0);
        EXPECT_EQ(SpectrumSlots[5].Loaded, 0);
        EXPECT_TRUE(form->Option1[1]->isChecked());
        EXPECT_EQ(SelectedSpectrum, 1);
    }
}

// A report too long for the window's width (where the spectra went, those left out, the range
// brought into sight) is wrapped over two lines, the comment hint's and its own, and read whole;
// a short one gives the hint its line back.
TEST_F(OutOfSight, ALongReportIsShownWhole) {
    for (int16_t i = 0; i < 3; ++i) Occupy(i, 2, 10, 0x000080 + i);
    XAxisLeftNm = 300, XAxisRightNm = 800, YRangeMin = 2, YRangeMax = 10;
    NextOpen(Write("thirty.csv", ThirtySpectra()));
    Next<Form100>([](Form100& f) { lqtest::ClickOn(f.Command1); });
    Next<Form201>([](Form201& f) {
        lqtest::ClickOn(f.Option2);
        lqtest::ClickOn(f.Command1);
    });
    Next<FormMsg>([](FormMsg& box) { lqtest::ClickOn(box.Command2); });  // いいえ
    form->m110[3]->trigger();
    QCoreApplication::processEvents();
    ASSERT_EQ(PendingModalScripts(), 0);
    QLabel* status = form->Label5;
    ASSERT_TRUE(status->text().endsWith(QStringLiteral("（元の範囲：300〜800 nm、2〜10）")))
        << status->text().toStdString();
    const int room = form->centralWidget()->width() - status->x();
    ASSERT_GT(status->fontMetrics().horizontalAdvance(status->text()), room);  // longer than one line
    EXPECT_LE(status->geometry().right(), form->centralWidget()->width());
    EXPECT_GE(status->height(), status->heightForWidth(status->width()));  // every line of it shows
    EXPECT_FALSE(form->Label13->isVisible());
    EXPECT_GE(status->y(), form->Label13->y());

    status->setText(QStringLiteral("ファイルが違います"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(form->Label13->isVisible());
    EXPECT_EQ(status->y(), form->Label13->y() + form->Label13->height());
}
