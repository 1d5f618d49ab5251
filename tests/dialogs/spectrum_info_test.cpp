/*
 * Tests of the information window (Form6) and the baseline points dialog (Form9), both opened
 * through the main window's handlers. PutFlat fills a slot with flat data and its display rows
 * before a window reads it. The SpectrumInfo fixture opens a window with m51_Click, which returns
 * while the window stays open, and counts open windows after pending deletions. BaselinePoints is
 * modal, so its script is queued with Next before m32_Click, and each script has to close the
 * dialog for the click to return.
 */
#include "dialogs/spectrum_info.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <functional>

#include "dialogs/baseline_points.h"
#include "display_dialogs_fixture.h"
#include "platform/forms/ui.h"
#include "platform/forms/up_down.h"
#include "view/display_rows.h"

using namespace lq;

namespace {

// Slot `slot` with a point at every whole nm from 300 to 700, y = 1.
void PutFlat(int16_t slot, int16_t kind, int16_t scanMode) {
    // The slot number indexes SpectrumSlots directly, so slot 2 is the one the window titles
    // "Spectrum No.3".
    SpectrumRecord& r = SpectrumSlots[slot];
    r.Points.clear();
    // 401 points, x from 300 to 700 inclusive, each with y = 1 and z = 1.
    for (int x = 300; x <= 700; ++x) r.Points.push_back({float(x), 1, 1});
    r.PointCount = static_cast<int32_t>(r.Points.size());
    r.DataKind = kind;
    r.ScanMode = scanMode;
    r.Loaded = 1;
    r.Shown = 1;
    r.Magnification = 1;
    r.RefFactor = 1;
    // Run last, so the display rows are built from the points and settings just written.
    ComputeDisplayData(slot);
}

class SpectrumInfo : public lqtest::DisplayDialogTest {
protected:
    // The information window of slot n, as its menu item opens it.
    Form6* Open(int16_t n) {
        form->m51_Click(n);
        // The newest Form6 child is the one just opened; none exists when the slot cannot be
        // shown, and then nullptr is returned.
        const auto open = form->findChildren<Form6*>();
        return open.isEmpty() ? nullptr : open.last();
    }
    int OpenCount() {
        // Windows queued for deletion are destroyed before counting, so a window that has just
        // closed is not counted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return static_cast<int>(form->findChildren<Form6*>().size());
    }
};

TEST_F(SpectrumInfo, LinesOfAbsorptionAndFluorescenceScans) {
    struct Case {
        const char* name;
        int16_t kind, scanMode;
        // Each entry pairs a Form6 label member with its expected text; labels left out of a case
        // are not checked.
        std::vector<std::pair<QLabel * Form6::*, const char*>> lines;
    };
    const Case cases[] = {
        {"absorption",
         kKindAbsorption,
         -1,
         {{&Form6::Label6, "Spectrum No.3"},
          {&Form6::Label1, "File Name: /data/abs/sample.spc"},
          {&Form6::Label7, "測定: 2024/01/02 10:20"},
          {&Form6::Label2, ""},
          {&Form6::Label5, ""},
          {&Form6::Label3, "Start: 300.0 nm"},
          {&Form6::Label4, "End: 700.0 nm"},
          {&Form6::Label8, "Slit幅: 2.5 nm"},
          {&Form6::Label9, ""},
          {&Form6::Label10, "Scan Speed: Fast"},
          {&Form6::Label11, "感度: High"},
          {&Form6::Label12, "Response: Medium"},
          {&Form6::Label13, "差ｽﾍﾟｸﾄﾙ"}}},
        {"emission scan",
         kKindFluorescence,
         0,
         {{&Form6::Label2, "測定ﾓｰﾄﾞ: Emission Sprectrum"},
          {&Form6::Label5, "励起: 350.0 nm"},
          {&Form6::Label8, "入射 Slit: 2.5 nm"},
          {&Form6::Label9, "出口 Slit: 10.0 nm"},
          {&Form6::Label14, "積分値: 400(nm)"}}},
        {"excitation scan",
         kKindFluorescence,
         1,
         {{&Form6::Label2, "測定ﾓｰﾄﾞ: Excitation Sprectrum"}, {&Form6::Label5, "観測: 350.0 nm"}}},
        {"a scan mode of another value is no scan",
         kKindFluorescence,
         2,
         {{&Form6::Label2, ""}, {&Form6::Label8, "Slit幅: 2.5 nm"}, {&Form6::Label14, "積分値: 400 (nm)"}}},
    };
    // Every case reuses slot 2 and closes its window at the end, so the next case reads a fresh
    // window.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PutFlat(2, c.kind, c.scanMode);
        SpectrumRecord& r = SpectrumSlots[2];
        r.FilePath = QStringLiteral("/data/abs/sample.spc");
        r.DateText = QStringLiteral("2024/01/02 10:20");
        r.FixedWavelength = 350;
        r.SlitIn = 2.5f;
        r.SlitOut = 10;
        r.ScanSpeed = QStringLiteral("Fast");
        r.Sensitivity = QStringLiteral("High");
        r.Response = QStringLiteral("Medium");
        // Cursors at both ends of the data: the flat y = 1 over 300 .. 700 nm integrates to 400.
        Cursor1X = 300;
        Cursor2X = 700;
        Form6* info = Open(2);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->windowTitle(), "測定ﾊﾟﾗﾒｰﾀ");
        for (const auto& [label, text] : c.lines) {
            SCOPED_TRACE(text);
            EXPECT_EQ((info->*label)->text(), QString::fromUtf8(text));
        }
        info->CloseInfo();
    }
}

// The range is read back both in nm and as wavenumbers, 1e7 / 500 = 20000 and 1e7 / 400 = 25000
// cm-1.
TEST_F(SpectrumInfo, TheIntegralAndItsRangeInNmAndWavenumbers) {
    PutFlat(0, kKindAbsorption, -1);
    Cursor1X = 499.5f;  // the cursors in either order, moved outward to data points
    Cursor2X = 400.5f;
    Form6* info = Open(0);
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->Label14->text().startsWith("積分値: "));
    EXPECT_TRUE(info->Label14->text().endsWith(" (cm-1)"));
    EXPECT_EQ(info->Label15->text(), "(範囲:400.0～500.0 nm)");
    EXPECT_EQ(info->Label16->text(), "(20000.0～25000.0 cm-1)");
}

TEST_F(SpectrumInfo, TheReferenceLineNamesTheOperatorFactorAndFile) {
    struct Case {
        const char* name;
        int16_t operation, refSlot;
        bool refLoaded;
        const char* line;
    };
    // RefSlot 0 names the slot's own SubtractSpectra entry; a RefSlot n above 0 names
    // SpectrumSlots[n - 1], so 3 reads "/data/three.spc" and 16 reads "/data/sixteen.spc". Slot
    // 17, a reference slot that is not loaded, and no operation all give the plain "差ｽﾍﾟｸﾄﾙ" line.
    const Case cases[] = {
        {"product, the slot's own reference", kOpProduct, 0, false, "演算File: - 0.5× /ref/own.spc"},
        {"difference", kOpDifference, 0, false, "演算File: - 0.5× /ref/own.spc"},
        {"sum with slot 3", kOpSum, 3, true, "演算File: + 0.5× /data/three.spc"},
        {"ratio with slot 16", kOpRatio, 16, true, "演算File: / 0.5× /data/sixteen.spc"},
        {"reference slot 17, loaded", kOpDifference, 17, true, "差ｽﾍﾟｸﾄﾙ"},
        {"reference slot 3, not loaded", kOpDifference, 3, false, "差ｽﾍﾟｸﾄﾙ"},
        {"no operation", kOpNone, 0, false, "差ｽﾍﾟｸﾄﾙ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset for each case, so Loaded flags and paths set by an earlier case do not carry over.
        InitProgramState();
        PutFlat(5, kKindAbsorption, -1);
        SpectrumSlots[5].Operation = c.operation;
        SpectrumSlots[5].RefSlot = c.refSlot;
        SpectrumSlots[5].RefFactor = 0.5f;
        SubtractSpectra[5].FilePath = QStringLiteral("/ref/own.spc");
        SpectrumSlots[2].FilePath = QStringLiteral("/data/three.spc");
        SpectrumSlots[15].FilePath = QStringLiteral("/data/sixteen.spc");
        SpectrumSlots[16].FilePath = QStringLiteral("/data/seventeen.spc");
        // Only a positive reference slot points at another slot, which is loaded or unloaded as
        // the case asks.
        if (c.refSlot > 0) SpectrumSlots[c.refSlot - 1].Loaded = c.refLoaded ? 1 : 0;
        Form6* info = Open(5);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->Label13->text(), QString::fromUtf8(c.line));
        info->CloseInfo();
    }
    // A long reference path is shortened to 50 columns.
    InitProgramState();
    PutFlat(5, kKindAbsorption, -1);
    SpectrumSlots[5].Operation = kOpDifference;
    SubtractSpectra[5].FilePath =
        QStringLiteral("/a/very/long/folder/name/that/goes/on/and/on/and/on/reference.spc");
    Form6* info = Open(5);
    ASSERT_NE(info, nullptr);
    const QString line = info->Label13->text();
    EXPECT_TRUE(line.contains("...")) << line.toStdString();
    EXPECT_TRUE(line.endsWith("reference.spc"));
    // RefFactor is 1 after PutFlat, so the prefix is "演算File: - 1× ", and what follows it is the
    // path held to 50 characters.
    EXPECT_LE(line.size() - QStringLiteral("演算File: - 1× ").size(), 50);
}

TEST_F(SpectrumInfo, OpensOnlyForALoadedSlotAndClosesOnBackOnAClickAndOnLosingTheFocus) {
    // The slot has no data yet, so the command opens nothing.
    Form6* none = Open(1);
    EXPECT_EQ(none, nullptr);
    PutFlat(1, kKindAbsorption, -1);
    const std::pair<const char*, std::function<void(Form6&)>> closers[] = {
        {"戻る", [](Form6& f) { f.Command1->click(); }},
        {"a click on a label",
         [](Form6& f) {
             // A point 4 pixels inside Label10, pressed on the form itself.
             const QPointF at(f.Label10->x() + 4, f.Label10->y() + 4);
             QMouseEvent press(QEvent::MouseButtonPress, at, f.mapToGlobal(at), Qt::LeftButton,
                               Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(&f, &press);
         }},
        {"Esc", [](Form6& f) { f.reject(); }},
        {"another window activated",
         [this](Form6&) {
             // Activating the main window takes the focus away from the information window.
             form->show();
             form->activateWindow();
             QApplication::setActiveWindow(form);
             DoEvents();
         }},
    };
    for (const auto& [name, close] : closers) {
        SCOPED_TRACE(name);
        Form6* info = Open(1);
        ASSERT_NE(info, nullptr);
        // The window is made active first, so that losing the focus can close it.
        info->activateWindow();
        QApplication::setActiveWindow(info);
        DoEvents();
        EXPECT_TRUE(info->isVisible());
        // Open has returned with the window still shown, so the window does not block the caller.
        EXPECT_EQ(OpenCount(), 1);  // modeless: the command has returned
        close(*info);
        EXPECT_EQ(OpenCount(), 0);
    }
    // A second command closes the window still open.
    Open(1);
    Open(1);
    EXPECT_EQ(OpenCount(), 1);
}

class BaselinePoints : public lqtest::DisplayDialogTest {
protected:
    void Run(std::function<void(Form9&)> script) {
        // Queued first, because m32_Click returns only after the script has closed the modal
        // dialog.
        Next<Form9>(script);
        form->m32_Click();
    }
};

TEST_F(BaselinePoints, LeavingTheBoxWithACountOutside1To100ShowsTheStoredCount) {
    // The stored count that the box shows on opening and that rejected input falls back to.
    AveragingPoints = 12;
    const std::pair<const char*, const char*> cases[] = {
        {"0", "12"},  {"101", "12"}, {"abc", "12"},  {"", "12"},
        {"-5", "12"}, {"1", "1"},    {"100", "100"}, {"37", "37"}, {"70000", "12"}, {"3.5", "4"},
    };
    Run([&cases](Form9& d) {
        EXPECT_EQ(d.Text1->text(), "12");
        d.activateWindow();
        DoEvents();
        for (const auto& [typed, shown] : cases) {
            SCOPED_TRACE(typed);
            d.Text1->setFocus();
            DoEvents();
            d.Text1->setText(QString::fromLatin1(typed));
            // Moving the focus to Command2 is what makes the box check its text.
            d.Command2->setFocus();
            DoEvents();
            EXPECT_EQ(d.Text1->text(), QString::fromLatin1(shown));
        }
        // Command2 closes without storing, so the 37 typed earlier does not reach AveragingPoints.
        d.Command2->click();
    });
    EXPECT_EQ(AveragingPoints, 12);
}

TEST_F(BaselinePoints, OkStoresACountOf1To100AndClosesOtherwiseWithoutAChange) {
    struct Case {
        const char* typed;
        bool closes;
        int32_t stored;
    };
    // The count reads as a 16-bit integer (halves to even): a number beyond -32768 .. 32767 is no
    // integer and keeps the form open, as letters do.
    const Case cases[] = {
        {"42", true, 42},     {"150", true, 10},    {"0", true, 10},       {"abc", false, 10},
        {"100", true, 100},   {"2.5", true, 2},     {"32767", true, 10},   {"32768", false, 10},
        {"70000", false, 10}, {"-32768", true, 10}, {"-32769", false, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        AveragingPoints = 10;
        bool open = false;
        Run([&](Form9& d) {
            d.Text1->setText(QString::fromLatin1(c.typed));
            d.Command1->click();
            // Still visible after OK means the input was refused; Cancel then closes the dialog so
            // that m32_Click returns.
            open = d.isVisible();
            if (open) d.Command2->click();
        });
        EXPECT_EQ(open, !c.closes);
        EXPECT_EQ(AveragingPoints, c.stored);
    }
    // The up-down steps the box within 1 .. 100; Cancel keeps the stored count.
    AveragingPoints = 10;
    Run([](Form9& d) {
        d.Text1->setText(QStringLiteral("99"));
        // From 99 the first step reaches 100 and the second stays there, the top of the range.
        d.UpDown1->UpButton()->click();
        d.UpDown1->UpButton()->click();
        EXPECT_EQ(d.Text1->text(), "100");
        d.Command2->click();
    });
    EXPECT_EQ(AveragingPoints, 10);
}

}  // namespace
