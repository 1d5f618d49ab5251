// The page editor's shell: loading, the roads out of the window with the temporary files, the tool
// switch, the zoom menu, slider and zoom window, the scroll bars, the wheel, the pointer and the
// held-key query.

#include "editor/editor_shell.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>
#include <cmath>

#include "base/files/paths.h"
#include "core/paper_sizes.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "editor/editor_commands.h"
#include "editor/mouse_wheel.h"
#include "editor/state.h"
#include "editor_window_fixture.h"
#include "markup/format_tool_bar.h"
#include "modal_scripts.h"
#include "page/model/page_start.h"
#include "page/model/state.h"
#include "page/undo/undo_snapshots.h"
#include "page/undo/undo_stack.h"
#include "page/view/selection_marks.h"
#include "page/window/page_editor_hooks.h"
#include "page/window/page_editor_open.h"
#include "page/window/page_editor_window.h"
#include "page/window/zoom_ratio_dialog.h"
#include "platform/forms/key_state.h"
#include "platform/forms/modal.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/pointer.h"
#include "platform/forms/tool_bar.h"
#include "platform/forms/ui.h"
#include "platform/printer/printer.h"
#include "platform/richtext/rich_text_box.h"
#include "printing/page_print.h"
#include "printing/print_commands.h"
#include "printing/print_settings_dialog.h"
#include "printing/tab_pages.h"
#include "view/main_window.h"

using namespace lq;

namespace {

enum : int16_t { kText = 1, kCircle = 2, kRectangle = 3, kLine = 4, kMovePicture = 6, kClip = 7 };

void Touch(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
}

class Editor : public testing_editor::EditorWindowTest {
protected:
    void SetUp() override {
        EditorWindowTest::SetUp();
        Open();
    }
    // The page at `zoom`, laid out and repainted.
    void ZoomTo(float zoom) {
        PageZoom = zoom;
        form->LayoutPageEditor();
    }
    // The text tool on, and "Abs" typed into a new text at (300, 200) in the in-place editor.
    void TypeNewText() {
        Shell().Toolbar1_ButtonClick(kText);
        form->OpenTextEditor(300, 200);
        QTest::keyClicks(form->RichTextBox1, QStringLiteral("Abs"));
    }
    void Wheel(int delta) {
        QWheelEvent e(QPointF(200, 200), QPointF(200, 200), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(form.get(), &e);
    }
};

TEST_F(Editor, LoadFillsTheListsEmptiesTheClipboardAndHooksTheWheel) {
    EXPECT_EQ(form->ImageCombo1->count(), 16);
    for (int i = 0; i < 16; ++i) EXPECT_FALSE(form->ImageCombo1->itemIcon(i).isNull()) << i;
    EXPECT_EQ(form->Combo2->count(), 10);
    EXPECT_FALSE(Shell().f31->isEnabled());
    EXPECT_TRUE(Shell().f21->isEnabled());
    EXPECT_TRUE(Shell().f11->isEnabled());
    EXPECT_EQ(WheelWindow.data(), form.get());
    EXPECT_FALSE(form->windowTitle().endsWith(QStringLiteral(" Wheel Load Error")));

    QApplication::clipboard()->setText(QStringLiteral("left over"));
    Form8 second;  // the hook is taken: this one works without the wheel
    EXPECT_TRUE(second.windowTitle().endsWith(QStringLiteral(" Wheel Load Error")));
    EXPECT_TRUE(QApplication::clipboard()->text().isEmpty());
}

TEST_F(Editor, LoadKeepsTheLineToolBarSettings) {
    form.reset();
    LineArrowStyle = 5;
    LineRootStyle = 3;
    LineRootWidth = 12;
    LineArrowWidth = 35;
    OsPlatform = 1;
    Open();
    EXPECT_EQ(form->ImageCombo1->currentIndex(), 5);
    EXPECT_EQ(form->Combo2->currentIndex(), 3);
    EXPECT_EQ(form->Text2->text(), QStringLiteral("1.2"));
    EXPECT_EQ(form->Text3->text(), QStringLiteral("3.5"));
    EXPECT_EQ(form->Slider1->maximum(), 250);
    EXPECT_FALSE(form->f320[9]->isEnabled());
    form->Slider1->setValue(250);  // 2.6 before the limit
    EXPECT_FLOAT_EQ(PageZoom, 2.5f);
}

// Each road out with a new text open in the in-place editor, a scratch file, a kept picture in
// the private folder and a file of the same name in the program folder.
TEST_F(Editor, ClosingRoads) {
    QTemporaryDir program;
    AppPath = program.path();
    const QString outside = JoinPath(program.path(), QStringLiteral("Temp_Picture.001"));
    Touch(outside);
    const struct {
        const char* road;
        bool scratchKept;
    } roads[] = {{"close box", false}, {"f21", true}, {"Command6", true}};
    for (const auto& c : roads) {
        SCOPED_TRACE(c.road);
        Open();
        TextCount = 0;
        PageZoom = 2;
        const QString kept = JoinPath(PrivateTempFolder(), QStringLiteral("Temp_Picture.001"));
        Touch(kept);
        Touch(form->View.ScratchFileName);
        form->Picture2->SetBackColor(0x00C000);
        TypeNewText();
        const QString road = QString::fromLatin1(c.road);
        if (road == "close box") form->close();
        if (road == "f21") Shell().f21->trigger();
        if (road == "Command6") Shell().Command6->click();
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(TextCount, 1);
        EXPECT_TRUE(TextObjects[0].Markup.contains(QStringLiteral("Abs")));
        EXPECT_EQ(QFile::exists(form->View.ScratchFileName), c.scratchKept);
        EXPECT_FALSE(QFile::exists(kept));
        EXPECT_TRUE(QFile::exists(outside));
        EXPECT_FLOAT_EQ(MagnifyPreset, 1.0f);  // 2.0 starts the next time at 1.0
        EXPECT_EQ(LineArrowColor, 0x00C000);
        EXPECT_EQ(WheelWindow.data(), nullptr);
        QFile::remove(form->View.ScratchFileName);
        EditorTool = EditorAction = 0;
        SelectedText = -1;
        ClearUndo();
    }
    PageZoom = 0.7f;
    Open();
    form->close();
    EXPECT_FLOAT_EQ(MagnifyPreset, 0.7f);
    AppPath.clear();
}

TEST_F(Editor, ScratchNameIsTheFirstFreeOneInThePrivateFolder) {
    const QString folder = PrivateTempFolder();
    for (const char* name : {"Temp0.temp", "Temp1.temp"}) Touch(JoinPath(folder, QString::fromLatin1(name)));
    Open();
    EXPECT_EQ(form->View.ScratchFileName, JoinPath(folder, QStringLiteral("Temp2.temp")));
    EXPECT_FALSE(QFile::exists(form->View.ScratchFileName));  // the name only
    for (const char* name : {"Temp0.temp", "Temp1.temp"})
        QFile::remove(JoinPath(folder, QString::fromLatin1(name)));
}

// Esc is no road out, pressed in the window or in the text being typed: the window stays open with
// the text in its box and the kept pictures in place, and a road out then stores the text.
TEST_F(Editor, EscLeavesTheWindowAndTheTextBeingTyped) {
    const QString kept = JoinPath(PrivateTempFolder(), QStringLiteral("Temp_Picture.001"));
    for (const bool inTheBox : {false, true}) {
        SCOPED_TRACE(inTheBox ? "in RichTextBox1" : "in the window");
        Open();
        Touch(kept);
        TypeNewText();
        QTest::keyClick(inTheBox ? static_cast<QWidget*>(form->RichTextBox1) : form.get(), Qt::Key_Escape);
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(TextCount, 0);
        EXPECT_TRUE(form->RichTextBox1->isVisible());
        EXPECT_EQ(form->RichTextBox1->Text(), QStringLiteral("Abs"));
        EXPECT_TRUE(QFile::exists(kept));
        EXPECT_EQ(WheelWindow.data(), form.get());
        Shell().f21->trigger();
        EXPECT_EQ(TextCount, 1);
        EXPECT_FALSE(QFile::exists(kept));
        TextCount = 0;
        EditorTool = EditorAction = 0;
        SelectedText = -1;
        ClearUndo();
    }
}

TEST_F(Editor, M41OpensTheEditorWithItsShell) {
    UV_Form1& main = MainForm();
    ConnectPageCommands(main);
    form.reset();
    bool shell = false;
    QueueModalScript([&](QDialog& d) {
        auto& f = lqtest::As<Form8>(d);
        shell = ShellOf(f) != nullptr;
        ShellOf(f)->Command6->click();
    });
    main.m41->trigger();
    EXPECT_EQ(PendingModalScripts(), 0);
    EXPECT_TRUE(shell);
    EXPECT_EQ(WheelWindow.data(), nullptr);
    UnloadMainForm();
}

// (tool, action, button) -> (tool, action, selections cleared, Toolbar2 shown, swatch colour).
// The print menu's settings item opens the print settings on their paper tab; cancelled, the
// undo stack is as it was.
TEST_F(Editor, PrintSettingsItemOpensThePrintSettingsOnThePaperTab) {
    const int16_t count = UndoCount;
    int tabShown = -1;
    QueueModalScript([&](QDialog& d) {
        auto* f = qobject_cast<Form7_1*>(&d);
        ASSERT_NE(f, nullptr);
        tabShown = f->SSTab1->Tab();
        f->Command2->click();
    });
    Shell().f61->trigger();
    EXPECT_EQ(PendingModalScripts(), 0);
    EXPECT_EQ(tabShown, 3);
    EXPECT_EQ(UndoCount, count);
}

// f11 prints through the print run; while it draws, the window's closing roads, a second print
// and the undo wait, and the run's end closes the window from code: the text still being typed,
// which the page did not show, is not stored, and the scratch file stays.
TEST_F(Editor, PrintItemPrintsAndTheWindowWaitsForTheRun) {
    QTemporaryDir dir;
    SetPrinterTable(std::vector<PrinterEntry>{});
    ASSERT_TRUE(Printer().SelectByName(kPdfPrinterName));
    PrinterCount = 1;
    DefPrinterMode = 0;
    ConnectPrintCommands(MainForm());
    Open();
    BeginUndoStep(kUndoFrameChanged);
    const int16_t undoCount = UndoCount;
    Touch(form->View.ScratchFileName);
    TypeNewText();
    const QString path = dir.filePath(QStringLiteral("page.pdf"));
    // The system print dialog names the PDF file.
    QueueModalScript([path](QDialog& d) {
        lqtest::As<QPrintDialog>(d).printer()->setOutputFileName(path);
        d.done(QDialog::Accepted);
    });
    bool tried = false;
    PrintYieldHook = [&](PrintYield place) {
        if (place != PrintYield::AfterXAxis) return;
        tried = true;
        const int unscripted = UnscriptedModalCount();
        form->close();
        QTest::keyClick(form.get(), Qt::Key_Escape);
        Shell().f21->trigger();
        Shell().f11->trigger();
        Shell().f61->trigger();
        form->f33->trigger();
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(WheelWindow.data(), form.get());
        EXPECT_EQ(UnscriptedModalCount(), unscripted);
        EXPECT_EQ(UndoCount, undoCount);
    };
    EXPECT_EQ(Shell().f11->text(), QStringLiteral("印刷実行"));
    EXPECT_EQ(Shell().f11->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    Shell().f11->trigger();
    PrintYieldHook = {};
    EXPECT_TRUE(tried);
    EXPECT_EQ(PendingModalScripts(), 0);
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(WheelWindow.data(), nullptr);
    EXPECT_EQ(UndoCount, undoCount);
    EXPECT_EQ(TextCount, 0);
    EXPECT_TRUE(QFile::exists(form->View.ScratchFileName));
    QFile::remove(form->View.ScratchFileName);
    SetPrinterTable(std::nullopt);
    PageEditorPrintHook = nullptr;
}

TEST_F(Editor, ToolSwitch) {
    constexpr int32_t kSwatch = 0x123456;
    CircleEdColor = 0x0000FF;
    RectEdColor = 0x00FF00;
    LineArrowColor = 0xFF0000;
    const struct {
        int16_t tool, action, button;
        int16_t toolAfter, actionAfter;
        bool cleared, toolbar2;
        int32_t swatch;
    } cases[] = {
        {0, 0, kText, 1, 1, true, true, kSwatch},
        {1, 1, kText, 1, 1, false, false, kSwatch},  // already on: nothing changes
        {0, 0, kCircle, 3, 1, true, false, 0x0000FF},
        {3, 1, kRectangle, 4, 1, true, false, 0x00FF00},
        {3, 1, kLine, 2, 1, true, false, 0xFF0000},
        {2, 1, kLine, 2, 1, true, false, kSwatch},  // still erases and clears, keeps the colour
        {2, 1, kMovePicture, 10, 0, true, false, kSwatch},
        {0, 0, kClip, 20, 0, true, false, kSwatch},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tool << "/" << c.action << " button " << c.button);
        EditorTool = c.tool;
        EditorAction = c.action;
        SelectedText = -1;
        SelectedArrow = 0;
        SelectedImage = 3;
        SelectedCircle = 2;
        form->ShowTextToolbar(false);
        form->Picture2->SetBackColor(kSwatch);
        form->View.MarksKind = kMarksArrow;
        Shell().Toolbar1_ButtonClick(c.button);
        EXPECT_EQ(EditorTool, c.toolAfter);
        EXPECT_EQ(EditorAction, c.actionAfter);
        EXPECT_EQ(SelectedArrow, c.cleared ? -1 : 0);
        EXPECT_EQ(SelectedImage, c.cleared ? -1 : 3);
        EXPECT_EQ(SelectedCircle, 2);
        EXPECT_EQ(form->View.MarksKind, !c.cleared          ? kMarksArrow
                                        : c.button == kClip ? kMarksCopyRange
                                                            : kMarksNone);
        EXPECT_EQ(!form->Toolbar2->isHidden(), c.toolbar2);
        EXPECT_EQ(form->Picture2->BackColor(), c.swatch);
        for (int16_t b = 1; b <= 7; ++b) EXPECT_EQ(form->Toolbar1->Pressed(b), b == c.button) << b;
        form->View.MarksKind = kMarksNone;
    }
}

TEST_F(Editor, ClipDrawsTheStoredRangeInXorAtOnce) {
    CopyRangeLeft = 0.25f;
    CopyRangeRight = 0.75f;
    CopyRangeTop = 0.5f;
    CopyRangeBottom = 0.875f;
    form->LayoutPageEditor();
    const QImage before = form->Picture1->Image().copy();
    Shell().Toolbar1_ButtonClick(kClip);
    const QImage after = form->Picture1->Image();
    const PageViewState& v = form->View;
    EXPECT_EQ(v.CopyBoxLeft, std::lround(0.25 * v.PageWidthPx));
    EXPECT_EQ(v.CopyBoxBottom, std::lround(0.875 * v.PageHeightPx));
    int changed = 0;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x) {
            const QRgb a = after.pixel(x, y) & 0xFFFFFF, b = before.pixel(x, y) & 0xFFFFFF;
            if (a == b) continue;
            ++changed;
            const bool onEdge =
                x == v.CopyBoxLeft || x == v.CopyBoxRight || y == v.CopyBoxTop || y == v.CopyBoxBottom;
            ASSERT_TRUE(onEdge) << x << "," << y;
            ASSERT_EQ(a ^ b, 0x00FF00u) << x << "," << y;  // green either way round
        }
    EXPECT_GT(changed, (v.CopyBoxRight - v.CopyBoxLeft) / 2);
}

TEST_F(Editor, SliderSnapsToTwentyPercentSteps) {
    const struct {
        int value;
        float zoom;
    } cases[] = {{54, 0.5f}, {55, 0.6f}, {69, 0.6f}, {70, 0.8f}, {137, 1.4f}, {400, 4.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        ZoomTo(1);
        form->Slider1->setValue(c.value);
        EXPECT_FLOAT_EQ(PageZoom, c.zoom);
        EXPECT_EQ(form->Slider1->value(), std::lround(c.zoom * 100));
        EXPECT_EQ(ZoomWindowMode, 0);
        EXPECT_TRUE(form->Slider1->isEnabled());
    }
}

TEST_F(Editor, ZoomMenuAboveTheZoomOpensTheZoomWindow) {
    const QImage before = form->Picture1->Image().copy();
    form->f320[6]->trigger();  // 150 % at 100 %
    const PageViewState& v = form->View;
    EXPECT_EQ(ZoomWindowMode, 1);
    EXPECT_FLOAT_EQ(PageZoom, 1.0f);
    EXPECT_EQ(v.MarkWidth, std::lround(v.PageWidthPx / 1.5));
    EXPECT_EQ(v.MarkHeight, std::lround(v.PageHeightPx / 1.5));
    EXPECT_EQ(v.ZoomBoxRight - v.ZoomBoxLeft, v.MarkWidth);
    // Horizontally centred in the view, which at 100 % is the page's width.
    EXPECT_NEAR(v.ZoomBoxLeft + v.MarkWidth / 2.0, v.PageWidthPx / 2.0, 1.0);
    const double top = std::max(0.0, (v.ViewScaleHeight - v.PageHeightPx / 1.5) / 2);
    EXPECT_NEAR(v.ZoomBoxTop, top, 1.0);
    // Both diagonals cross in the middle of the box, drawn in XOR.
    const QPoint mid((v.ZoomBoxLeft + v.ZoomBoxRight) / 2, (v.ZoomBoxTop + v.ZoomBoxBottom) / 2);
    const QImage after = form->Picture1->Image();
    int changed = 0;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            changed +=
                (after.pixel(mid + QPoint(dx, dy)) ^ before.pixel(mid + QPoint(dx, dy))) & 0xFFFFFF ? 1 : 0;
    EXPECT_GT(changed, 0);
    // Asking again takes the window away before placing the new one.
    form->f320[5]->trigger();
    EXPECT_EQ(ZoomWindowMode, 0);
    EXPECT_EQ(form->Picture1->Image(), before);
}

// On a scrolled page the zoom window is placed from the page box's top edge as it stands on the
// form, the tool bar above the page included; the repaint places it the same way.
TEST_F(Editor, ZoomWindowOnAScrolledPageIsPlacedFromThePageBoxTop) {
    ZoomTo(1.5f);
    PageScrollX = PageScrollY = 0.3f;
    form->LayoutPageEditor();
    const PageViewState& v = form->View;
    const auto expectedTop = [&v, this] {
        return std::max(0L,
                        std::lround((v.ViewScaleHeight - v.PageHeightPx / 2.5) / 2 - form->Picture1->y()));
    };
    const long top = expectedTop();
    ASSERT_GT(top, 0);
    form->f320[8]->trigger();  // 250 % at 150 %
    ASSERT_EQ(ZoomWindowMode, 1);
    EXPECT_EQ(v.ZoomBoxTop, top);
    EXPECT_NEAR(PageScrollY, top / double(v.PageHeightPx), 1e-6);
    form->Picture1_Paint();
    ASSERT_EQ(ZoomWindowMode, 1);
    EXPECT_EQ(v.ZoomBoxTop, expectedTop());
    EXPECT_EQ(v.ZoomBoxBottom - v.ZoomBoxTop, std::lround(v.PageHeightPx / 2.5));
}

TEST_F(Editor, ZoomMenuOutwards) {
    ZoomTo(2);
    PageScrollX = PageScrollY = 0.2f;
    form->LayoutPageEditor();
    form->f320[3]->trigger();  // 80 %
    EXPECT_FLOAT_EQ(PageZoom, 0.8f);
    EXPECT_EQ(PageScrollX, 0);
    EXPECT_EQ(PageScrollY, 0);

    ZoomTo(3);
    PageScrollX = PageScrollY = 0.3f;
    form->LayoutPageEditor();
    const float x = PageScrollX;
    const int large = form->FlatScrollBar_H->pageStep(), max = form->View.ScrollMax;
    Shell().KeepViewCentre(2.0f);
    EXPECT_NEAR(PageScrollX, x - large * (3.0 / 2 - 1) / 2 / max, 1e-6);
    form->f320[7]->trigger();  // 200 % from 300 %: at once
    EXPECT_FLOAT_EQ(PageZoom, 2.0f);
    EXPECT_EQ(ZoomWindowMode, 0);
}

TEST_F(Editor, CustomZoomThroughTheDialog) {
    const struct {
        const char* typed;
        bool cancel;
        float zoom;
        int16_t windowMode;
    } cases[] = {{"30", false, 0.5f, 0}, {"999", false, 1.0f, 1}, {"70", true, 1.0f, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ZoomWindowMode = 0;
        ZoomTo(1);
        QueueModalScript([&c](QDialog& d) {
            auto& dialog = lqtest::As<Form81>(d);
            dialog.Text1->setText(QString::fromLatin1(c.typed));
            (c.cancel ? dialog.Command2 : dialog.Command1)->click();
        });
        form->f320[kZoomEntryAny]->trigger();
        EXPECT_FLOAT_EQ(PageZoom, c.zoom);
        EXPECT_EQ(ZoomWindowMode, c.windowMode);
        if (c.windowMode == 1) {
            EXPECT_FLOAT_EQ(form->View.RequestedZoom, form->View.MaxZoom);
        }
    }
}

// The zoom window keeps the zoom it was opened for through the repaint of a resized window or of
// an undo while it waits, and placing it applies that zoom.
TEST_F(Editor, ZoomWindowKeepsItsZoomThroughRepaints) {
    for (const bool resize : {true, false}) {
        SCOPED_TRACE(resize ? "resize" : "Ctrl+Z");
        Open();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        FillFrameSnapshot(BeginUndoStep(kUndoFrameChanged));
        form->UpdateUndoMenu();
        form->f320[6]->trigger();  // 150 % at 100 %
        ASSERT_EQ(ZoomWindowMode, 1);
        const PageViewState& v = form->View;
        EXPECT_EQ(v.ZoomBoxRight - v.ZoomBoxLeft, std::lround(v.PageWidthPx / 1.5));
        const float width = v.PageWidthPx;
        if (resize) {
            form->resize(1000, 760);
            QApplication::processEvents();
            ASSERT_NE(v.PageWidthPx, width);  // repainted for the new size
        } else {
            QTest::keyClick(form->Picture1, Qt::Key_Z, Qt::ControlModifier);
            ASSERT_EQ(UndoCount, 0);  // taken back, and repainted
        }
        EXPECT_EQ(ZoomWindowMode, 1);
        EXPECT_FLOAT_EQ(v.RequestedZoom, 1.5f);
        EXPECT_EQ(v.ZoomBoxRight - v.ZoomBoxLeft, std::lround(v.PageWidthPx / 1.5));
        EXPECT_EQ(v.ZoomBoxBottom - v.ZoomBoxTop, std::lround(v.PageHeightPx / 1.5));
        const QPoint mid((v.ZoomBoxLeft + v.ZoomBoxRight) / 2, (v.ZoomBoxTop + v.ZoomBoxBottom) / 2);
        QTest::mousePress(form->Picture1, Qt::LeftButton, Qt::NoModifier, mid);
        QTest::mouseRelease(form->Picture1, Qt::LeftButton, Qt::NoModifier, mid);
        EXPECT_FLOAT_EQ(PageZoom, 1.5f);
        EXPECT_EQ(ZoomWindowMode, 0);
        ClearUndo();
        PageZoom = 1;
        EditorAction = 0;
    }
}

// The slider's own keys zoom: an arrow key moves it by 10, Page Up and Page Down by 50, and the
// value snaps to its step of 20 %.
TEST_F(Editor, SliderKeysZoom) {
    EXPECT_EQ(form->Slider1->toolTip(), QStringLiteral("ズーム(%)"));
    EXPECT_EQ(form->Slider1->tickInterval(), 20);
    EXPECT_NE(form->Slider1->tickPosition(), QSlider::NoTicks);
    const struct {
        float start;
        Qt::Key key;
        float zoom;
    } cases[] = {{1.0f, Qt::Key_Right, 1.2f},
                 {1.0f, Qt::Key_Up, 1.2f},
                 {1.0f, Qt::Key_PageUp, 1.6f},
                 {2.0f, Qt::Key_PageDown, 1.6f},
                 {1.0f, Qt::Key_PageDown, 0.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " key " << c.key);
        ZoomTo(c.start);
        QTest::keyClick(form->Slider1, c.key);
        EXPECT_FLOAT_EQ(PageZoom, c.zoom);
        EXPECT_EQ(form->Slider1->value(), std::lround(c.zoom * 100));
    }
}

// The menu bar: "ファイル", "編集・表示" with the undo item and the zoom menu inside, "印刷",
// "戻る". The undo item's caption names the newest step.
TEST_F(Editor, MenuBarHoldsUndoAndZoomInTheEditAndViewMenu) {
    QStringList bar;
    for (QAction* a : form->MenuBar->actions()) bar << a->text();
    EXPECT_EQ(bar, (QStringList{QStringLiteral("ファイル"), QStringLiteral("編集・表示"), QStringLiteral("印刷"),
                                QStringLiteral("戻る")}));
    const QList<QAction*> edit = form->f3->actions();
    EXPECT_EQ(edit.value(0), form->f33);
    EXPECT_TRUE(edit.contains(form->f32->menuAction()));
    EXPECT_TRUE(edit.contains(Shell().f31));
    EXPECT_TRUE(form->f6->actions().contains(Shell().f11));
    EXPECT_EQ(form->f33->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    EXPECT_EQ(form->f33->text(), QStringLiteral("取消"));
    EXPECT_FALSE(form->f33->isEnabled());
    FillFrameSnapshot(BeginUndoStep(kUndoFrameChanged));
    form->UpdateUndoMenu();
    EXPECT_EQ(form->f33->text(), QStringLiteral("取消(枠の大きさ)"));
    EXPECT_TRUE(form->f33->isEnabled());
}

// The text format bar: "Font" and "Size" before their boxes, the tool tips of the font, size and
// colour controls, and the frame with what the bar does right of its last button.
TEST_F(Editor, TextFormatBarCaptionsAndTips) {
    Shell().Toolbar1_ButtonClick(kText);
    ASSERT_TRUE(form->Toolbar2->isVisible());
    EXPECT_EQ(form->Label3->text(), QStringLiteral("Font"));
    EXPECT_EQ(form->Label4->text(), QStringLiteral("Size"));
    EXPECT_LE(form->Label3->geometry().right(), form->Combo3->x());
    EXPECT_LE(form->Label4->geometry().right(), form->Combo4->x());
    EXPECT_EQ(form->Combo3->toolTip(), QStringLiteral("選択Textのフォントを変更する"));
    EXPECT_EQ(form->Combo4->toolTip(), QStringLiteral("選択Textのフォントサイズを変更する"));
    EXPECT_EQ(form->Label50->toolTip(), QStringLiteral("選択Textの色を変更します"));
    EXPECT_EQ(form->Picture4->toolTip(), QStringLiteral("選択Textの色を変更します"));
    EXPECT_EQ(form->Command15->toolTip(), QStringLiteral("テキストの選択した部分のフォント色を選んで変更します"));
    EXPECT_EQ(form->Label12->text(), QStringLiteral("選択範囲の書式を設定します。"));
    EXPECT_TRUE(form->Label12->isVisible());
    EXPECT_EQ(form->Frame5->parentWidget(), form->Toolbar2);
    const QToolButton* last = form->Toolbar2->Button(kButtonSpecial);
    ASSERT_NE(last, nullptr);
    EXPECT_NEAR(form->Frame5->x(), last->geometry().right() + 1, 1);
}

TEST_F(Editor, ScrollBarsMoveThePageBoxWithoutARepaint) {
    ZoomTo(2);
    const QImage before = form->Picture1->Image().copy();
    const int left = form->Picture1->x();
    form->FlatScrollBar_H->setValue(form->FlatScrollBar_H->maximum());
    EXPECT_NEAR(PageScrollX, 1 - double(form->FlatScrollBar_H->pageStep()) / form->View.ScrollMax, 1e-6);
    EXPECT_LT(form->Picture1->x(), left);
    // The page's right edge meets the view's right edge.
    EXPECT_NEAR(form->Picture1->x() + form->Picture1->width(), form->FlatScrollBar_V->x(), 2);
    EXPECT_EQ(form->Picture1->Image(), before);
}

TEST_F(Editor, Wheel) {
    ZoomTo(2);
    QAbstractSlider* v = form->FlatScrollBar_V;
    QAbstractSlider* h = form->FlatScrollBar_H;
    bool shift = false, control = false;
    SetKeyDownNowHook(
        [&](HeldKey k) { return k == HeldKey::Shift ? shift : k == HeldKey::Control && control; });

    v->setValue(v->maximum() / 2);
    h->setValue(h->maximum() / 2);
    const int v0 = v->value(), h0 = h->value();
    ASSERT_GT(v0, 40);
    Wheel(-120);  // towards the user
    EXPECT_EQ(v->value(), v0 + 20);
    EXPECT_EQ(h->value(), h0);
    Wheel(120);
    EXPECT_EQ(v->value(), v0);
    Wheel(0);  // no movement
    EXPECT_EQ(v->value(), v0);
    for (int i = 0; i < 3; ++i) Wheel(-40);  // a high-resolution wheel: one notch in three
    EXPECT_EQ(v->value(), v0 + 20);

    shift = true;
    Wheel(-120);
    EXPECT_EQ(h->value(), h0 + 20);
    shift = false;

    v->setValue(v->maximum());
    Wheel(-120);
    EXPECT_EQ(v->value(), v->maximum());

    // The in-place text box keeps its own wheel.
    {
        QWheelEvent e(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(form->RichTextBox1->viewport(), &e);
        EXPECT_EQ(v->value(), v->maximum());
    }

    control = true;
    Wheel(-120);
    EXPECT_EQ(form->Slider1->value(), 180);
    EXPECT_FLOAT_EQ(PageZoom, 1.8f);
}

TEST(WheelDeltaTest, HighWordAsSigned) {
    const struct {
        uint32_t wParam;
        int32_t delta;
    } cases[] = {{0x00780000u, 120}, {0xFF880000u, -120}, {0x0000FFFFu, 0}, {0x80000008u, -32768}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wParam);
        EXPECT_EQ(WheelDelta(static_cast<int32_t>(c.wParam)), c.delta);
    }
}

TEST(SliderZoomTest, SnapsHalfwayUp) {
    const struct {
        int value;
        float zoom;
    } cases[] = {{50, 0.5f}, {54, 0.5f}, {55, 0.6f}, {90, 1.0f}, {250, 2.6f}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(SliderZoom(c.value), c.zoom) << c.value;
}

TEST(AppPointerTest, OneEntryBesideTheBusyPointer) {
    ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
    SetAppPointer(5);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::SizeAllCursor);
    SetAppPointer(8);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::SizeFDiagCursor);
    SetAppPointer(99);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BitmapCursor);
    SetAppPointer(0);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    SetAppPointer(42);  // unknown: the default
    EXPECT_EQ(AppPointer(), kPointerDefault);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    SetAppPointer(7);
    SetBusyCursor(true);
    SetBusyCursor(false);
    SetAppPointer(0);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(KeyDownNowTest, HookStandsInForTheRealState) {
    SetKeyDownNowHook([](HeldKey k) { return k == HeldKey::LeftButton; });
    EXPECT_TRUE(KeyDownNow(HeldKey::LeftButton));
    EXPECT_FALSE(KeyDownNow(HeldKey::Shift));
    SetKeyDownNowHook({});
    EXPECT_FALSE(KeyDownNow(HeldKey::LeftButton));
}

}  // namespace
