// The environment dialog Form_PRT, opened from the main window's menu items m42 and m93 through the
// modal hook: the printer mode, the number of usable slots and the new layout of the window.

#include "startup/environment_dialog.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <functional>

#include "core/settings_state.h"
#include "core/state.h"
#include "platform/forms/modal.h"
#include "platform/forms/picture_box.h"
#include "view/display_rows.h"
#include "view/main_window.h"

using namespace lq;

namespace {

// PutGreenSlot draws in this colour and GreenPixels counts only this exact RGB value. The zero
// count after the row is hidden shows that nothing else in the picture uses it.
constexpr int32_t kGreen = 0x00FF00;

class EnvironmentDialog : public ::testing::Test {
protected:
    // MaxEditingSpectrum is the last usable slot index, so 24 means 25 rows. The dialog shows it
    // plus one, and choosing "40" stores 39. The form is built after the state is set, and
    // Form_Resize lays out the rows for that count.
    void SetUp() override {
        InitProgramState();
        InitDefaultSettings();
        SpectrumKind = kModeAbsorption;
        SetYRangesForKind(kModeAbsorption);
        MaxEditingSpectrum = 24;
        ClearModalScripts();
        ResetUnscriptedModalCount();
        form = &MainForm();
        InstallEnvironmentCommands(*form);
        InstallEnvironmentCommands(*form);  // a second call adds nothing
        form->Form_Resize();
    }
    // Every script a test queues must have been used by a dialog. Posted deletions are flushed so
    // the next test's MainForm builds a new window.
    void TearDown() override {
        EXPECT_EQ(PendingModalScripts(), 0);
        ClearModalScripts();
        UnloadMainForm();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        InitProgramState();
        InitDefaultSettings();
    }

    // The next dialog must be Form_PRT: `script` fills it, and its button OK or Cancel answers.
    void Next(std::function<void(Form_PRT&)> script, bool ok = true) {
        // A failed ASSERT inside the lambda ends only the lambda, but it still marks the test
        // failed, so a dialog other than Form_PRT is reported by its title.
        QueueModalScript([script, ok](QDialog& d) {
            auto* f = qobject_cast<Form_PRT*>(&d);
            ASSERT_NE(f, nullptr) << d.windowTitle().toStdString();
            script(*f);
            (ok ? f->Command1 : f->Command2)->click();
        });
    }
    void ChooseCount(const char* count) {
        Next([count](Form_PRT& f) { f.Combo1->setCurrentIndex(f.Combo1->findText(count)); });
    }

    // Slot `slot` with a flat green trace at y = 0.5 over 300 .. 700 nm.
    static void PutGreenSlot(int16_t slot) {
        // i runs from 0 to 400, giving 401 points at x = 300..700 nm in 1 nm steps, which matches
        // PointCount and the range limits. ComputeDisplayData comes last, so it sees every field
        // set.
        SpectrumRecord& r = SpectrumSlots[slot];
        r.Points.clear();
        for (int i = 0; i <= 400; ++i) r.Points.push_back({300.0f + i, 0.5f, 0.5f});
        r.PointCount = 401;
        r.DataKind = kKindAbsorption;
        r.Loaded = 1;
        r.Shown = 1;
        r.Magnification = 1;
        r.RefFactor = 1;
        r.RangeLow = 300;
        r.RangeHigh = 700;
        r.Color = kGreen;
        r.LineWidth = 1;
        ComputeDisplayData(slot);
    }
    // The pixel value is masked to RGB so that alpha bits do not stop a green pixel from matching.
    int GreenPixels() const {
        const QImage& img = form->Picture1->Image();
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if ((img.pixel(x, y) & 0xFFFFFF) == 0x00FF00) ++n;
        return n;
    }
    // Rows and per-slot menu items shown, as 1-based numbers first .. last, all of one state.
    void ExpectRows(int first, int last, bool shown) const {
        // The bounds are 1-based and inclusive, so ExpectRows(26, 31, …) checks indices 25 through
        // 30.
        for (int i = first - 1; i < last; ++i) {
            SCOPED_TRACE(i + 1);
            EXPECT_EQ(form->Option1[i]->isVisibleTo(form), shown);
            EXPECT_EQ(form->Label2[i]->isVisibleTo(form), shown);
            for (SlotMenu* menu : form->SlotMenus()) EXPECT_EQ((*menu)[i]->isVisible(), shown);
        }
    }

    UV_Form1* form = nullptr;
};

// MaxEditingSpectrum is raised to 30 without a layout, so rows 26..31 stay hidden until the
// dialog's OK lays out the window again. The combo shows 30 + 1 = "31", and m42 shows the printer
// frame Frame19 without the slot-count frame Frame1.
TEST_F(EnvironmentDialog, PrinterModeCommandShowsOnlyThePrinterFrameAndStillLaysOut) {
    // The count changed behind the window's back: only a new layout shows rows 26 .. 31.
    MaxEditingSpectrum = 30;
    ExpectRows(26, 31, false);
    bool slotFrame = true, printerFrame = false;
    QString shownCount, title;
    Next([&](Form_PRT& f) {
        title = f.windowTitle();
        slotFrame = f.Frame1->isVisibleTo(&f);
        printerFrame = f.Frame19->isVisibleTo(&f);
        shownCount = f.Combo1->currentText();
    });
    form->m42->trigger();
    EXPECT_EQ(title, "環境設定");
    EXPECT_FALSE(slotFrame);
    EXPECT_TRUE(printerFrame);
    EXPECT_EQ(shownCount, "31");
    EXPECT_EQ(MaxEditingSpectrum, 30);
    ExpectRows(1, 31, true);
    ExpectRows(32, 40, false);
}

// Only a stored 1 opens with Option1 checked. Any other value, such as 0, 5 or -1, opens with
// Option2. On OK, Option2 stores 0 and Option1 stores 1.
TEST_F(EnvironmentDialog, PrinterModeOptions) {
    struct Case {
        int16_t stored;
        bool pickSystem;  // false: the user picks "システムのプリンター設定を使用しない"
        bool showsOption1;
        int16_t after;
    };
    const Case cases[] = {
        {0, true, false, 0},  {1, false, true, 1},  {5, true, false, 0},
        {-1, true, false, 0}, {0, false, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        DefPrinterMode = c.stored;
        bool option1 = false, option2 = false;
        Next([&](Form_PRT& f) {
            option1 = f.Option1->isChecked();
            option2 = f.Option2->isChecked();
            (c.pickSystem ? f.Option2 : f.Option1)->setChecked(true);
        });
        form->m93->trigger();
        EXPECT_EQ(option1, c.showsOption1);
        EXPECT_EQ(option2, !c.showsOption1);
        EXPECT_EQ(DefPrinterMode, c.after);
    }
    // Cancel changes nothing.
    DefPrinterMode = 5;
    Next([](Form_PRT& f) { f.Option1->setChecked(true); }, false);
    form->m93->trigger();
    EXPECT_EQ(DefPrinterMode, 5);
}

// Slot 30 is row 31, beyond the 25 rows from SetUp, so its trace can be drawn only once the count
// grows. The combo offers the 21 counts from 20 to 40.
TEST_F(EnvironmentDialog, SlotCountShowsAndHidesRowsAndTheirSpectra) {
    PutGreenSlot(30);
    form->Label2[30]->setText("green.txt");
    QStringList offered;
    Next([&](Form_PRT& f) {
        for (int i = 0; i < f.Combo1->count(); ++i) offered << f.Combo1->itemText(i);
        f.Combo1->setCurrentIndex(f.Combo1->findText("40"));
    });
    form->m93->trigger();
    EXPECT_EQ(offered.size(), 21);
    EXPECT_EQ(offered.front(), "20");
    EXPECT_EQ(offered.back(), "40");
    EXPECT_EQ(MaxEditingSpectrum, 39);
    ExpectRows(1, 40, true);
    const int drawn = GreenPixels();
    EXPECT_GT(drawn, 100);

    // Shrinking the count to 20 hides rows 21..40 and their traces, but the data in slot 30 stays
    // loaded, so growing back restores its label and the same pixel count.
    ChooseCount("20");
    form->m93->trigger();
    EXPECT_EQ(MaxEditingSpectrum, 19);
    ExpectRows(1, 20, true);
    ExpectRows(21, 40, false);
    EXPECT_EQ(GreenPixels(), 0);
    EXPECT_EQ(SpectrumSlots[30].Loaded, 1);
    EXPECT_EQ(SpectrumSlots[30].PointCount, 401);

    ChooseCount("40");
    form->m93->trigger();
    ExpectRows(21, 40, true);
    EXPECT_EQ(form->Label2[30]->text(), "green.txt");
    EXPECT_EQ(GreenPixels(), drawn);

    // Cancel keeps the count.
    Next([](Form_PRT& f) { f.Combo1->setCurrentIndex(0); }, false);
    form->m93->trigger();
    EXPECT_EQ(MaxEditingSpectrum, 39);
}

// SelectedSpectrum 30 lies above the new last index 24, so the selection moves to 24 and that
// row's radio button is checked.
TEST_F(EnvironmentDialog, SelectedRowAboveTheNewCountGivesWayToTheLastListedRow) {
    MaxEditingSpectrum = 39;
    form->Form_Resize();
    form->Option1_Click(30);
    ASSERT_EQ(SelectedSpectrum, 30);
    ChooseCount("25");
    form->m93->trigger();
    EXPECT_EQ(MaxEditingSpectrum, 24);
    EXPECT_EQ(SelectedSpectrum, 24);
    EXPECT_TRUE(form->Option1[24]->isChecked());
    EXPECT_FALSE(form->Option1[30]->isChecked());

    // A selection within the new count stays.
    form->Option1_Click(3);
    ChooseCount("20");
    form->m93->trigger();
    EXPECT_EQ(SelectedSpectrum, 3);
    EXPECT_TRUE(form->Option1[3]->isChecked());
}

}  // namespace
