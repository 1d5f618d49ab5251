// The page editor's print-settings command as one undo step (kept only for a change, the window
// fitted to the paper, every value back on undo), and the main window's print-settings command,
// which repaints the plot only when the dialog answers "1".

#include "printing/print_commands.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>
#include <vector>

#include "core/message_box.h"
#include "core/paper_sizes.h"
#include "core/printer_dialog.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "modal_scripts.h"
#include "page/model/state.h"
#include "page/undo/undo_snapshots.h"
#include "page/undo/undo_stack.h"
#include "page/window/page_editor_open.h"
#include "page/window/page_editor_window.h"
#include "platform/forms/beep.h"
#include "platform/forms/modal.h"
#include "platform/printer/printer.h"
#include "printing/print_settings_dialog.h"
#include "printing/state.h"
#include "printing/tab_pages.h"
#include "view/main_window.h"

using namespace lq;

namespace {

void ExpectSameSettings(const UndoRecord& want, const UndoRecord& got) {
    EXPECT_EQ(want.Lng, got.Lng);
    EXPECT_EQ(want.Sng, got.Sng);
    EXPECT_EQ(want.Str, got.Str);
    for (size_t i = 1; i <= 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(want.Fonts[i].Name, got.Fonts[i].Name);
        EXPECT_EQ(want.Fonts[i].Size, got.Fonts[i].Size);
        EXPECT_EQ(want.Fonts[i].Bold, got.Fonts[i].Bold);
        EXPECT_EQ(want.Fonts[i].Italic, got.Fonts[i].Italic);
    }
}

UndoRecord CurrentSettings() {
    UndoRecord r;
    FillPrintSnapshot(r);
    return r;
}

double LongToShort(const QRect& g) {
    return double(std::max(g.width(), g.height())) / std::min(g.width(), g.height());
}

class PrintCommands : public ::testing::Test {
protected:
    void SetUp() override {
        InitProgramState();
        InitDefaultSettings();
        MaxEditingSpectrum = 24;
        PrintSettingsCopy = PrintSettingsWorkingCopy{};
        PaperSize = 9;
        PaperOrientation = kPortrait;
        MagnifyPreset = 0.8f;
        ClearUndo();
        ClearModalScripts();
        ConnectPrintCommands(MainForm());
        form = std::make_unique<Form8>(&MainForm());
        form->setGeometry(10, 10, 900, 700);
        PageEditorResizeEnabled = 1;
        // One earlier step, so that "as it was" is more than an empty stack.
        BeginUndoStep(kUndoFrameChanged);
        FillFrameSnapshot(NewestUndo());
    }
    void TearDown() override {
        EXPECT_EQ(PendingModalScripts(), 0);
        ClearModalScripts();
        form.reset();
        ClearUndo();
        UnloadMainForm();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        PageEditorResizeEnabled = 0;
        PageZoom = 1;
        PageScrollX = PageScrollY = 0;
        InitDefaultSettings();
    }

    // Clicks Command13 with `script` answering the print settings dialog.
    void RunSettings(const std::function<void(Form7_1&)>& script) {
        QueueModalScript([script](QDialog& d) {
            auto* f = qobject_cast<Form7_1*>(&d);
            ASSERT_NE(f, nullptr);
            script(*f);
        });
        QPushButton* button = PrintSettingsButton(*form);
        ASSERT_NE(button, nullptr);
        button->click();
    }

    std::unique_ptr<Form8> form;
};

TEST_F(PrintCommands, LeavingWithoutAChangeKeepsTheUndoStackAndTheWindow) {
    struct Case {
        const char* name;
        bool ok;
    };
    for (const Case c : {Case{"cancel", false}, Case{"ok without change", true}}) {
        SCOPED_TRACE(c.name);
        const UndoRecord before = CurrentSettings();
        const int16_t count = UndoCount;
        PageZoom = 1.5f;
        PageScrollX = 40;
        const float scrollX = PageScrollX;
        int tabShown = -1;
        RunSettings([&](Form7_1& f) {
            tabShown = f.SSTab1->Tab();
            (c.ok ? f.Command1 : f.Command2)->click();
        });
        EXPECT_EQ(tabShown, 3);
        EXPECT_EQ(UndoCount, count);
        EXPECT_EQ(NewestUndo().Kind, kUndoFrameChanged);
        EXPECT_EQ(form->geometry(), QRect(10, 10, 900, 700));
        // Cancel changes nothing; OK may set the zoom and hold values to their ranges, but the
        // window is neither fitted nor scrolled to the page's corner.
        if (!c.ok) {
            EXPECT_EQ(PageZoom, 1.5f);
            ExpectSameSettings(before, CurrentSettings());
        }
        EXPECT_EQ(PageScrollX, scrollX);
    }
}

// On a full stack the withdrawn step gives back the oldest step that made room for it, as the
// object pop-up menus' dialogs do.
TEST_F(PrintCommands, LeavingWithoutAChangeOnAFullStackKeepsTheOldestStep) {
    ClearUndo();
    for (int i = 0; i < kUndoStackLimit; ++i) BeginUndoStep(i == 0 ? kUndoTextAdded : kUndoFrameChanged);
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "ok without change" : "cancel");
        RunSettings([ok](Form7_1& f) { (ok ? f.Command1 : f.Command2)->click(); });
        ASSERT_EQ(UndoCount, kUndoStackLimit);
        EXPECT_EQ(UndoStack.back().Kind, kUndoTextAdded);
        EXPECT_EQ(NewestUndo().Kind, kUndoFrameChanged);
    }
}

TEST_F(PrintCommands, OnlyUncomparedChangesDropTheStep) {
    // The tick directions are not in the step: a change of them alone leaves no step behind.
    const int16_t count = UndoCount;
    const int16_t tickX = TickDirectionX;
    RunSettings([](Form7_1& f) {
        f.Option5[f.Option5[0]->isChecked() ? 1 : 0]->click();
        f.Command1->click();
    });
    EXPECT_NE(TickDirectionX, tickX);
    EXPECT_EQ(UndoCount, count);
    EXPECT_EQ(NewestUndo().Kind, kUndoFrameChanged);
}

TEST_F(PrintCommands, OrientationChangeFitsTheWindowAndUndoBringsEveryValueBack) {
    const UndoRecord before = CurrentSettings();
    const int16_t count = UndoCount;
    RunSettings([](Form7_1& f) {
        f.Option4[2]->click();  // landscape
        f.Check14->click();     // grid
        f.Option3[1]->click();  // print mode
        f.Command1->click();
    });
    ASSERT_EQ(PaperOrientation, kLandscape);
    EXPECT_EQ(UndoCount, count + 1);
    EXPECT_EQ(NewestUndo().Kind, kUndoPrintSettings);
    EXPECT_EQ(form->f33->text(), QStringLiteral("取消(印刷のプロパティ)"));
    const QRect wide = form->geometry();
    EXPECT_GT(wide.width(), wide.height());
    EXPECT_NEAR(LongToShort(wide), 1.414, 0.01);
    EXPECT_EQ(PageZoom, MagnifyPreset);
    EXPECT_EQ(PageScrollX, 0);
    EXPECT_EQ(PageScrollY, 0);
    EXPECT_EQ(form->Label16->text(), QStringLiteral("現在の用紙\nA4: 横\n297x210 mm"));

    form->UndoLastStep();
    ExpectSameSettings(before, CurrentSettings());
    EXPECT_EQ(UndoCount, count);
    EXPECT_EQ(NewestUndo().Kind, kUndoFrameChanged);
    const QRect tall = form->geometry();
    EXPECT_GT(tall.height(), tall.width());
    EXPECT_NEAR(LongToShort(tall), 1.414, 0.01);
}

TEST_F(PrintCommands, MainWindowRepaintsThePlotOnlyOnOne) {
    struct Case {
        const char* name;
        bool ok;
        bool repainted;
    };
    for (const Case c : {Case{"ok", true, true}, Case{"cancel", false, false}}) {
        SCOPED_TRACE(c.name);
        UV_Form1& main = MainForm();
        main.PlotFrame = PlotPixelFrame{};
        main.PlotFrame.Left = -12345;  // no repaint leaves this
        int tabShown = -1;
        QueueModalScript([&](QDialog& d) {
            auto* f = qobject_cast<Form7_1*>(&d);
            ASSERT_NE(f, nullptr);
            tabShown = f->SSTab1->Tab();
            (c.ok ? f->Command1 : f->Command2)->click();
        });
        main.m23->trigger();
        EXPECT_EQ(tabShown, 0);
        EXPECT_EQ(main.Tag, c.ok ? QStringLiteral("1") : QStringLiteral("0"));
        EXPECT_EQ(main.PlotFrame.Left != -12345, c.repainted);
    }
}

// The printer setup on both roads: the system dialog's paper and orientation become the page's,
// Form501 shows printer and bin only and keeps the paper; Cancel on either road and a missing
// printer change nothing.
TEST_F(PrintCommands, PrinterSetupTakesThePaperOnTheSystemRoadOnly) {
    PrinterCount = 1;
    UserPrinter.clear();
    QPushButton* setup = PrinterSetupButton(*form);
    ASSERT_NE(setup, nullptr);

    // No printer: the message, a beep, nothing else.
    PrinterCount = 0;
    const int32_t beeps = BeepCount();
    QString text;
    int32_t code = 0;
    QueueModalScript([&](QDialog& d) {
        auto& box = lqtest::As<FormMsg>(d);
        text = box.MsgText;
        code = box.MsgCode;
        box.Command1->click();
    });
    setup->click();
    EXPECT_EQ(text, QStringLiteral("使用出来るプリンターがありません"));
    EXPECT_EQ(code, 48);
    EXPECT_EQ(BeepCount(), beeps + 1);
    EXPECT_TRUE(UserPrinter.isEmpty());
    PrinterCount = 1;

    struct Case {
        const char* name;
        int16_t mode;  // DefPrinterMode
        bool ok;
        int16_t paperAfter;
        int16_t orientationAfter;
    };
    const Case cases[] = {
        {"system, cancel", 0, false, 9, kPortrait},
        {"system, A5 landscape", 0, true, 11, kLandscape},
        {"own dialog, cancel", 1, false, 9, kPortrait},
        {"own dialog, OK", 1, true, 9, kPortrait},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DefPrinterMode = c.mode;
        PaperSize = 9;
        PaperOrientation = kPortrait;
        UserPrinter.clear();
        Printer().SelectByName(kPdfPrinterName);
        Printer().SetOrientation(kPortrait);
        QueueModalScript([&c](QDialog& d) {
            if (c.mode == 0) {
                auto& dialog = lqtest::As<QPrintDialog>(d);
                // The setup prints nothing: its button says so ("OK", as the program's own dialog says).
                EXPECT_EQ(dialog.windowTitle(), QStringLiteral("プリンタの設定"));
                const auto* buttons = dialog.findChild<QDialogButtonBox*>();
                ASSERT_NE(buttons, nullptr);
                EXPECT_EQ(buttons->button(QDialogButtonBox::Ok)->text(), QStringLiteral("OK"));
                for (const QPushButton* b : dialog.findChildren<QPushButton*>())
                    EXPECT_FALSE(b->text().contains(QStringLiteral("印刷")) ||
                                 b->text().contains(QStringLiteral("Print")))
                        << b->text().toStdString();
                dialog.printer()->setPageSize(QPageSize(QPageSize::A5));
                dialog.printer()->setPageOrientation(QPageLayout::Landscape);
                dialog.done(c.ok ? QDialog::Accepted : QDialog::Rejected);
                return;
            }
            auto& dialog = lqtest::As<Form501>(d);
            EXPECT_EQ(dialog.Command1->text(), QStringLiteral("OK"));
            EXPECT_EQ(PrinterDlgParts, 0);
            EXPECT_EQ(PrinterDlgPaperSize, 9);
            (c.ok ? dialog.Command1 : dialog.Command2)->click();
        });
        setup->click();
        EXPECT_EQ(PaperSize, c.paperAfter);
        EXPECT_EQ(UserPrinter, c.ok ? kPdfPrinterName : QString());
        EXPECT_EQ(PaperOrientation, c.orientationAfter);
        EXPECT_EQ(Printer().Orientation(), c.orientationAfter);
        EXPECT_EQ(Printer().TrackDefault(), c.mode == 0);
    }
}

// Where the last repaint put the plot frame, the parameter block and an arrow, and its scale.
std::vector<float> ShownLayout(const PageViewState& v) {
    const PlotPixelFrame& f = v.FramePx;
    std::vector<float> out = {float(f.Left),     float(f.Right),   float(f.Top),       float(f.Bottom),
                              v.ParamBoxPx.Left, v.ParamBoxPx.Top, v.ParamBoxPx.Width, v.PixelsPerMmX};
    if (!v.ArrowScreenBoxes.empty())
        out.insert(out.end(), {v.ArrowScreenBoxes[0].X1, v.ArrowScreenBoxes[0].Y1, v.ArrowScreenBoxes[0].X2,
                               v.ArrowScreenBoxes[0].Y2});
    return out;
}

// "Printer設定" with a new paper or orientation chosen in the system dialog: the paper text, the
// zoom preset at the page's corner, the window fitted and the page laid out and repainted at once
// (a further layout finds nothing to move), as one undo step; the old paper chosen again, or the
// steps taken back, give the old layout again.
TEST_F(PrintCommands, PrinterSetupOfANewPaperLaysThePageOutAtOnceAsOneStep) {
    PrinterCount = 1;
    DefPrinterMode = 0;
    ASSERT_TRUE(Printer().SelectByName(kPdfPrinterName));
    PaperOrientation = kLandscape;
    ArrowObjects[0] = ArrowRecord{};
    ArrowObjects[0].X1 = 0.2f;
    ArrowObjects[0].Y1 = 0.3f;
    ArrowObjects[0].X2 = 0.6f;
    ArrowObjects[0].Y2 = 0.7f;
    ArrowObjects[0].LineWidth = 5;
    ArrowCount = 1;
    form->show();
    PageZoom = MagnifyPreset;
    FitPageEditorToPaper(*form);
    const std::vector<float> a4 = ShownLayout(form->View);
    const int16_t count = UndoCount;

    struct Step {
        const char* name;
        QPageSize::PageSizeId paper;
        QPageLayout::Orientation orientation;
        int16_t paperAfter;
        const char* caption;
    };
    const Step steps[] = {
        {"A5", QPageSize::A5, QPageLayout::Landscape, 11, "現在の用紙\nA5: 横\n210x148 mm"},
        {"A4 again", QPageSize::A4, QPageLayout::Landscape, 9, "現在の用紙\nA4: 横\n297x210 mm"},
        {"A5 portrait", QPageSize::A5, QPageLayout::Portrait, 11, "現在の用紙\nA5: 縦\n148x210 mm"},
    };
    std::vector<std::vector<float>> layouts;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        PageZoom = 1.5f;
        PageScrollX = 40;
        QueueModalScript([&s](QDialog& d) {
            auto& dialog = lqtest::As<QPrintDialog>(d);
            dialog.printer()->setPageSize(QPageSize(s.paper));
            dialog.printer()->setPageOrientation(s.orientation);
            dialog.accept();
        });
        QTest::mouseClick(PrinterSetupButton(*form), Qt::LeftButton);
        EXPECT_EQ(PaperSize, s.paperAfter);
        EXPECT_EQ(form->Label16->text(), QString::fromUtf8(s.caption));
        EXPECT_EQ(PageZoom, MagnifyPreset);
        EXPECT_EQ(PageScrollX, 0);
        EXPECT_EQ(NewestUndo().Kind, kUndoPrintSettings);
        EXPECT_EQ(form->f33->text(), QStringLiteral("取消(印刷のプロパティ)"));
        layouts.push_back(ShownLayout(form->View));
        form->LayoutPageEditor();
        EXPECT_EQ(layouts.back(), ShownLayout(form->View));
    }
    EXPECT_EQ(UndoCount, count + 3);
    EXPECT_NE(layouts[0], a4);
    EXPECT_EQ(layouts[1], a4);
    EXPECT_GT(form->height(), form->width());

    // A choice that keeps paper and orientation is no step.
    QueueModalScript([](QDialog& d) { d.accept(); });
    QTest::mouseClick(PrinterSetupButton(*form), Qt::LeftButton);
    EXPECT_EQ(UndoCount, count + 3);

    // Taken back step by step: the A4 landscape, the A5 and the first A4 layouts again.
    for (int k = 1; k >= -1; --k) {
        SCOPED_TRACE(k);
        form->UndoLastStep();
        EXPECT_EQ(ShownLayout(form->View), k >= 0 ? layouts[size_t(k)] : a4);
    }
    EXPECT_EQ(PaperSize, 9);
    EXPECT_EQ(PaperOrientation, kLandscape);
    EXPECT_EQ(UndoCount, count);
    EXPECT_GT(form->width(), form->height());

    // The dialog then opens on the page's paper again: accepted as it is, nothing changes.
    QPageSize shown;
    QueueModalScript([&shown](QDialog& d) {
        shown = lqtest::As<QPrintDialog>(d).printer()->pageLayout().pageSize();
        d.accept();
    });
    QTest::mouseClick(PrinterSetupButton(*form), Qt::LeftButton);
    EXPECT_EQ(shown.id(), QPageSize::A4);
    EXPECT_EQ(PaperSize, 9);
    EXPECT_EQ(UndoCount, count);
    ArrowCount = 0;
}

}  // namespace
