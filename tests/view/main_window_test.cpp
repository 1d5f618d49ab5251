/*
 * Tests the main window UV_Form1 that MainForm() builds: its initial rows and captions, slot menus
 * and menu bar, recent-file items, the layout computed in twips from the window size, selection
 * and keyboard focus, comment-box drawing, row colours, closing, the signals its cells and buttons
 * raise, form installers and status text. The fixture resets program state and default settings,
 * pins MaxEditingSpectrum at 24, and unloads the form afterwards, so each test gets a freshly
 * built window. The helpers deliver synthetic key and mouse events straight to a widget with
 * sendEvent, so they act at once without an event loop.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <cmath>
#include <functional>

#include "base/text/rounding.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "formats/reading/reader_contract.h"
#include "platform/forms/control_geometry.h"
#include "platform/forms/ui.h"
#include "view/main_window.h"
#include "view/state.h"

using namespace lq;

namespace {

// Tests that unload the form themselves build a new one before returning, so TearDown always finds
// a window to unload.
class MainWindow : public ::testing::Test {
protected:
    void SetUp() override {
        InitProgramState();
        InitDefaultSettings();
        // Several tests change the usable slot count, so it is pinned here and again in TearDown.
        MaxEditingSpectrum = 24;
        form = &MainForm();
    }
    void TearDown() override {
        UnloadMainForm();
        // No event loop runs between tests, so pending deferred deletions are carried out here
        // before the next test builds its window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MaxEditingSpectrum = 24;
        InitProgramState();
    }

    // Shows the window on the offscreen screen and makes it the active window.
    void ShowActive() {
        form->show();
        form->activateWindow();
        // Activation is also requested through QApplication so the focus checks see this window as
        // active; DoEvents then lets the show and activation events be handled.
        QApplication::setActiveWindow(form);
        DoEvents();
    }

    void SendKey(QWidget* w, Qt::Key key) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &release);
    }

    // The position is the widget's centre in its own coordinates, with the global point mapped
    // from it; the release carries no buttons, since none is held after it.
    void Click(QWidget* w) {
        const QPointF at(w->width() / 2.0, w->height() / 2.0);
        const QPointF global = w->mapToGlobal(at);
        QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &release);
    }

    // Sends press, release, double-click, release, the order Qt delivers for a real double click,
    // so handlers see a single click before the double one.
    void DoubleClick(QWidget* w) {
        const QPointF at(w->width() / 2.0, w->height() / 2.0);
        const QPointF global = w->mapToGlobal(at);
        Click(w);
        QMouseEvent twice(QEvent::MouseButtonDblClick, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &twice);
        QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &release);
    }

    // Points at the window from MainForm(); reassigned whenever a test reloads it.
    UV_Form1* form = nullptr;
};

// Pixels that are not the white of an empty box, and the leftmost column holding one.
int InkPixels(const QImage& image, int* leftmost = nullptr) {
    // Masking with 0xFFFFFF ignores the alpha byte, so only the colour decides; with no ink the
    // leftmost column stays the image width.
    int count = 0;
    int left = image.width();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) {
                ++count;
                left = std::min(left, x);
            }
    if (leftmost) *leftmost = left;
    return count;
}

// The caption every slot menu item is expected to carry, numbered from 1 for slot index i.
QString SlotCaption(int i) { return QStringLiteral("ｽﾍﾟｸﾄﾙ No. ") + QString::number(i + 1); }

TEST_F(MainWindow, LoadLeavesEmptyRowsAndSelectsTheFirst) {
    EXPECT_EQ(MainWindowReady, 1);
    EXPECT_EQ(SelectedSpectrum, 0);
    EXPECT_TRUE(form->Option1[0]->isChecked());
    EXPECT_EQ(form->windowTitle(), QStringLiteral(" UV/RF/IR"));
    for (int i = 0; i < kListRows; ++i) {
        EXPECT_EQ(form->Option1[i]->text(), QString::number(i + 1));
        EXPECT_EQ(form->Label2[i]->text(), QStringLiteral(" "));
        EXPECT_EQ(form->Label2[i]->toolTip(), QStringLiteral(" "));
        EXPECT_EQ(form->Label[i]->text(), QStringLiteral(" "));
    }
    EXPECT_TRUE(form->Label15->text().isEmpty());
    // 90 % of the screen with frame and caption, 5 % from its top left corner.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Screen pixels are turned into twips at 15 per pixel before the 90 % and the frame are
    // applied, then turned back into pixels.
    EXPECT_EQ(form->width(), TwipsToPixels(screen.width() * 15 * 0.9 - kFormFrameTwips));
    EXPECT_EQ(form->height(), TwipsToPixels(screen.height() * 15 * 0.9 - kFormCaptionTwips - kFormFrameTwips));
    EXPECT_EQ(form->x(), TwipsToPixels(screen.width() * 15 * 0.05));
}

// Rows 0 through max are usable, so 24 shows 25 rows and 19 shows 20; isVisibleTo is used because
// the window itself is not shown in this test.
TEST_F(MainWindow, RowsAndSlotMenusFollowTheUsableSlotCount) {
    for (const int max : {24, 39, 19}) {
        SCOPED_TRACE(max);
        MaxEditingSpectrum = max;
        form->Form_Resize();
        for (int i = 0; i < kListRows; ++i) {
            const bool usable = i <= max;
            EXPECT_EQ(form->Option1[i]->isVisibleTo(form), usable) << i;
            EXPECT_EQ(form->Label2[i]->isVisibleTo(form), usable) << i;
            EXPECT_EQ(form->Label[i]->isVisibleTo(form), usable) << i;
            for (SlotMenu* menu : form->SlotMenus()) {
                EXPECT_EQ((*menu)[i]->isVisible(), usable) << (*menu)[i]->objectName().toStdString() << i;
                EXPECT_EQ((*menu)[i]->text(), SlotCaption(i));
            }
        }
    }
}

TEST_F(MainWindow, SlotMenusLiveInTheirMenusAndAreCheckable) {
    const std::pair<SlotMenu*, QMenu*> homes[] = {
        {&form->m110, form->m11_0}, {&form->m111, form->m11_1}, {&form->m112, form->m11_2},
        {&form->m113, form->m11_3}, {&form->m114, form->m11_4}, {&form->m201, form->m20},
        {&form->m31, form->m33},    {&form->m51, form->m5},     {&form->m61, form->m6},
    };
    // Each menu must hold every one of its slot items, and each item must be checkable.
    for (const auto& [items, menu] : homes) {
        for (int i = 0; i < kListRows; ++i) {
            EXPECT_TRUE(menu->actions().contains((*items)[i])) << menu->objectName().toStdString() << i;
            EXPECT_TRUE((*items)[i]->isCheckable());
        }
    }
    // The all-spectra item comes before the per-slot items of its submenu.
    EXPECT_EQ(form->m20->actions().first(), form->m200);
}

TEST_F(MainWindow, MenuBarCarriesTheCommandsInOrder) {
    QStringList titles;
    for (QAction* a : form->menuBar()->actions()) titles << a->text();
    EXPECT_EQ(titles, (QStringList{QStringLiteral("ファイル　　　  "), QStringLiteral("表示変更　　　　"),
                                   QStringLiteral("BaseLineの変更 "), QStringLiteral("ﾊﾟﾗﾒｰﾀｰ/積分の表示　　"),
                                   QStringLiteral("ピーク検出　　"), QStringLiteral("その他　　　　")}));

    QStringList file;
    // Separators are written as a dash so the list pins their places; the texts, padding spaces
    // included, must match exactly.
    for (QAction* a : form->m1->actions()) file << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(file, (QStringList{
                        QStringLiteral("*データ(*.LQF)読込み"), QStringLiteral("  複数ﾃﾞｰﾀ一括読込(*.jwsv, ASCII)"),
                        QStringLiteral("-"), QStringLiteral("  表示ｽﾍﾟｸﾄﾙの個別読込"),
                        QStringLiteral("  差し引くﾃﾞｰﾀの個別読込"), QStringLiteral("-"),
                        QStringLiteral("*全データの保存(*.LQF)"), QStringLiteral("一括保存（ASCIIデータ）"),
                        QStringLiteral("  表示ｽﾍﾟｸﾄﾙの個別保存(ASCII)"), QStringLiteral("  表示ｽﾍﾟｸﾄﾙの個別保存(JCAMP)"),
                        QStringLiteral("-"), QStringLiteral("  表示ｽﾍﾟｸﾄﾙの個別削除"), QStringLiteral("  全スペクトルの削除"),
                        QStringLiteral("-"), QStringLiteral("*スペクトルの印刷・編集"),
                        QStringLiteral("  プリンターモードの設定"), QStringLiteral("-"),
                        QStringLiteral("  吸収・蛍光スペクトルモードの変更"), QStringLiteral("-"), QStringLiteral("-"),
                        QStringLiteral("終了")}));

    QStringList view;
    for (QAction* a : form->m2->actions()) view << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(view, (QStringList{QStringLiteral("表示方法等の設定"), QStringLiteral("表示範囲の設定"), QStringLiteral("-"),
                                 QStringLiteral("印刷用　色・Font・線幅の設定"), QStringLiteral("表示用　Font等の設定")}));
    EXPECT_EQ(form->m32->text(), QStringLiteral("BaseLineのPoint数変更"));
    EXPECT_EQ(form->m33->title(), QStringLiteral("BaseLineの補正"));
    EXPECT_EQ(form->m91->text(), QStringLiteral("バージョン情報"));
    EXPECT_EQ(form->m92->text(), QStringLiteral("User情報"));
    EXPECT_EQ(form->m93->text(), QStringLiteral("環境設定"));
}

// The list starts with only the hidden separator; asking for item 3 creates 1 to 3 at once,
// reloading existing items adds nothing, and 11 is refused, leaving 10 items after the separator
// with m1005 right below them. Unloading more items than exist stops at the separator, which stays
// in the menu.
TEST_F(MainWindow, RecentFileItemsAreLoadedAboveTheLastSeparator) {
    ASSERT_EQ(form->RecentFile.size(), 1u);
    EXPECT_TRUE(form->RecentFile[0]->isSeparator());
    EXPECT_FALSE(form->RecentFile[0]->isVisible());

    ASSERT_NE(form->LoadRecentFileItem(3), nullptr);  // loads 1, 2 and 3
    ASSERT_EQ(form->RecentFile.size(), 4u);
    for (int k = 1; k <= 10; ++k) form->LoadRecentFileItem(static_cast<int16_t>(k));
    EXPECT_EQ(form->LoadRecentFileItem(11), nullptr);
    ASSERT_EQ(form->RecentFile.size(), 11u);
    const QList<QAction*> items = form->m1->actions();
    const qsizetype first = items.indexOf(form->RecentFile[0]);
    for (int k = 1; k <= 10; ++k) EXPECT_EQ(items.indexOf(form->RecentFile[k]), first + k);
    EXPECT_EQ(items.indexOf(form->m1005), first + 11);

    for (int k = 0; k < 12; ++k) form->UnloadRecentFileItem();
    ASSERT_EQ(form->RecentFile.size(), 1u);
    EXPECT_TRUE(form->m1->actions().contains(form->RecentFile[0]));
}

struct LayoutCase {
    double height;
    double rowHeight;  // the row unit: a 35th of the height, at most 240 twips
    int fontSize;
    bool listFits;  // the list's rows, read-outs and button end within the window at that unit
};

// The plot, the comment area and the list's widths follow the window's height by the row unit h.
// The list's rows are h high where the rows, the read-outs under them and the redraw button end
// within the window; in a lower window (25 rows need some 10,600 twips) the rows are made lower
// until they do, and their fonts with them.
TEST_F(MainWindow, LayoutFollowsTheWindowHeight) {
    // The row unit is the height over 35, cut to whole twips and capped at 240: 8000 / 35 = 228.6
    // gives 228, 5000 gives 142 and 3000 gives 85. The font size is that unit over 25, cut down:
    // 240 and 228 give 9, 142 gives 5 and 85 gives 3.
    const LayoutCase cases[] = {{12000, 240, 9, true}, {11000, 240, 9, true}, {9000, 240, 9, false},
                                {8000, 228, 9, false}, {5000, 142, 5, false}, {3000, 85, 3, false}};
    const double W = 12000;
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.height);
        form->LayOut(W, c.height);
        const double h = c.rowHeight;
        EXPECT_EQ(form->Picture1->y(), 27);  // 405 twips
        // The plot takes the window height less ten row units and the width less seventeen; at
        // 12000 x 12000 that is 9600 twips high and 7920 wide.
        EXPECT_EQ(form->Picture1->height(), TwipsToPixels(c.height - 10 * h));
        EXPECT_EQ(form->Picture1->width(), TwipsToPixels(W - 17 * h));
        EXPECT_EQ(form->Picture1->x(), TwipsToPixels(W * 0.015));
        EXPECT_EQ(form->Option1[0]->width(), TwipsToPixels(RoundHalfEven(2.5 * h)));
        EXPECT_EQ(form->Label2[0]->width(), TwipsToPixels(RoundHalfEven(6 * h)));
        EXPECT_DOUBLE_EQ(form->Label11->font().pointSizeF(), 0.95 * c.fontSize);

        // The rows: h high where the list fits, else lower, and then ending within the window.
        const double rowHeight = PixelsToTwips(form->Option1[0]->height());
        // The window's inner height in twips: the outer height less caption, frame and the menu
        // area above the central widget.
        const double client =
            c.height - kFormCaptionTwips - kFormFrameTwips - PixelsToTwips(form->centralWidget()->y());
        const double bottom = PixelsToTwips(form->Command1->y() + form->Command1->height());
        if (c.listFits) {
            EXPECT_EQ(form->Option1[0]->height(), TwipsToPixels(h));
        } else {
            EXPECT_LT(rowHeight, h);
            EXPECT_LE(bottom, client);
        }
        // Row fonts follow the actual row height, one point per 25 twips cut down, so a 240 twip
        // row gets 9 points.
        const int f = static_cast<int>(std::floor(rowHeight / 25));
        // The first row starts one unit below the plot's top of 405 twips and rows repeat every
        // 1.1 row heights, rounded half to even; at 240 that is 645 and 264, which puts row 7 at
        // 2493.
        const double t0 = RoundHalfEven(405 + h);
        const double pitch = RoundHalfEven(1.1 * rowHeight);
        EXPECT_EQ(form->Option1[0]->y(), TwipsToPixels(t0));
        EXPECT_EQ(form->Option1[7]->y(), TwipsToPixels(7 * pitch + t0));
        EXPECT_EQ(form->Label[0]->height(), TwipsToPixels(0.8 * rowHeight));
        EXPECT_EQ(form->Label2[3]->y(), form->Option1[3]->y());
        EXPECT_EQ(form->Label[3]->y(), form->Option1[3]->y());

        EXPECT_DOUBLE_EQ(form->Option1[0]->font().pointSizeF(), f);
        EXPECT_DOUBLE_EQ(form->Label2[0]->font().pointSizeF(), f);
        EXPECT_DOUBLE_EQ(form->Label[0]->font().pointSizeF(), 0.8 * f);
        EXPECT_DOUBLE_EQ(form->Label4[0]->font().pointSizeF(), f);
        EXPECT_DOUBLE_EQ(form->Label6[3]->font().pointSizeF(), f);
        EXPECT_DOUBLE_EQ(form->Command1->font().pointSizeF(), f);
        EXPECT_EQ(form->Command1->height(), TwipsToPixels(2 * rowHeight));
        // Laying out must not leave the busy cursor on.
        EXPECT_FALSE(BusyCursorShown());
    }
}

// With a width of 3999 or a height of 2999 twips the plot, moved off its top first, only gets its
// top back at 27 pixels, while its size and the rows keep the 12000 x 8000 geometry.
TEST_F(MainWindow, TooSmallAWindowKeepsItsLayout) {
    form->LayOut(12000, 8000);
    const QRect row = form->Option1[0]->geometry();
    const QRect plot = form->Picture1->geometry();
    for (const auto& [w, h] : {std::pair{3999.0, 8000.0}, std::pair{12000.0, 2999.0}}) {
        form->Picture1->move(plot.x(), 0);
        form->LayOut(w, h);
        EXPECT_EQ(form->Picture1->y(), 27);
        EXPECT_EQ(form->Picture1->size(), plot.size());
        EXPECT_EQ(form->Option1[0]->geometry(), row);
        EXPECT_FALSE(BusyCursorShown());
    }
}

// The row unit 228 comes from 7995 / 35, and the 9 points from 228 / 25 cut down.
TEST_F(MainWindow, ResizeMeasuresTheWholeWindowAndWaitsForTheLoad) {
    // 505 pixels and the frame and caption make 7995 twips.
    form->resize(800, 505);
    form->Form_Resize();
    // (The row unit shows in the widths and the headers; the rows themselves are made lower to
    // end within so low a window.)
    EXPECT_EQ(form->Option1[0]->width(), TwipsToPixels(RoundHalfEven(2.5 * 228)));
    EXPECT_DOUBLE_EQ(form->Label11->font().pointSizeF(), 0.95 * 9);

    // While the load handler runs nothing is laid out.
    const QRect plot = form->Picture1->geometry();
    // Clearing MainWindowReady stands for the load handler still running; it is set back so
    // TearDown and later tests see a loaded window.
    MainWindowReady = 0;
    form->resize(900, 700);
    form->Form_Resize();
    EXPECT_EQ(form->Picture1->geometry(), plot);
    EXPECT_FALSE(BusyCursorShown());
    MainWindowReady = 1;
}

TEST_F(MainWindow, StartLayoutHasNoOverlaps) {
    ShowActive();
    // Long sample texts go into the status and read-out labels first, so the widths are checked at
    // realistic lengths; Label15 is left out of the check.
    form->Label5->setText(QStringLiteral("ファイルが違います"));
    for (QLabel* l : form->Label4) l->setText(QStringLiteral("波長=500.0 nm"));
    for (QLabel* l : form->Label6) l->setText(QStringLiteral("Abs.(1-2)=0.123456"));
    DoEvents();

    QList<QWidget*> shown;
    for (QWidget* w : form->centralWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->isVisible() && w != form->Label15) shown << w;
    const QRect client = form->centralWidget()->rect();
    for (QWidget* w : shown) {
        EXPECT_TRUE(client.contains(w->geometry())) << w->objectName().toStdString() << " "
                                                    << w->property("Index").toInt();
        if (auto* l = qobject_cast<QLabel*>(w)) {
            EXPECT_GE(l->width(), l->sizeHint().width()) << l->objectName().toStdString();
        }
    }
    // Every pair of shown children is compared, so any two overlapping controls fail with both
    // names and indices.
    for (qsizetype a = 0; a < shown.size(); ++a)
        for (qsizetype b = a + 1; b < shown.size(); ++b)
            EXPECT_FALSE(shown[a]->geometry().intersects(shown[b]->geometry()))
                << shown[a]->objectName().toStdString() << shown[a]->property("Index").toInt() << " / "
                << shown[b]->objectName().toStdString() << shown[b]->property("Index").toInt();
}

// Selection by a click on the file cell, by the row button and by tab focus must each end with the
// focus on the plot.
TEST_F(MainWindow, SelectingARowMovesTheSelectionAndTheFocus) {
    ShowActive();
    Click(form->Label2[3]);
    EXPECT_EQ(SelectedSpectrum, 3);
    EXPECT_TRUE(form->Option1[3]->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), form->Picture1);

    form->Option1[5]->click();
    EXPECT_EQ(SelectedSpectrum, 5);
    EXPECT_EQ(QApplication::focusWidget(), form->Picture1);

    // Tabbing onto a row button selects its row and hands the focus back to the plot.
    form->Option1[1]->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(SelectedSpectrum, 1);
    EXPECT_TRUE(form->Option1[1]->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), form->Picture1);

    // Clicking the selected row again only moves the focus.
    form->Command1->setFocus();
    form->Label2_Click(1);
    EXPECT_EQ(SelectedSpectrum, 1);
    EXPECT_EQ(QApplication::focusWidget(), form->Picture1);
}

TEST_F(MainWindow, TheCommentBoxShowsTheSelectedSlot) {
    // Laying out first gives the comment box a size to draw in; the comment carries backslash
    // codes around its text, and more than 20 ink pixels show that something was drawn.
    form->LayOut(12000, 8000);
    SpectrumSlots[2].Comment = QStringLiteral("\\<Sample \\bA\\b0 in water\\>");
    form->Option1_Click(2);
    EXPECT_GT(InkPixels(form->Picture3->Image()), 20);

    // An empty slot is selected alike and leaves the box blank.
    form->Label2_Click(3);
    EXPECT_EQ(SelectedSpectrum, 3);
    EXPECT_EQ(InkPixels(form->Picture3->Image()), 0);

    // The editors draw their answer a few pixels in.
    int left0 = 0;
    int left4 = 0;
    // The last argument shifts the drawing: the same text drawn with 4 starts exactly 4 columns
    // further right than with 0.
    form->DrawCommentBox(form->Picture5, QStringLiteral("\\<|||\\>"), CommentFont, 0);
    ASSERT_GT(InkPixels(form->Picture5->Image(), &left0), 0);
    form->DrawCommentBox(form->Picture5, QStringLiteral("\\<|||\\>"), CommentFont, 4);
    ASSERT_GT(InkPixels(form->Picture5->Image(), &left4), 0);
    EXPECT_EQ(left4 - left0, 4);

    // A font without a size draws nothing.
    FontRecord sizeless = CommentFont;
    sizeless.Size = 0;
    form->DrawCommentBox(form->Picture5, QStringLiteral("\\<Text\\>"), sizeless, 0);
    EXPECT_EQ(InkPixels(form->Picture5->Image()), 0);
}

TEST_F(MainWindow, RowButtonsLeaveTheArrowKeysToTheWindow) {
    ShowActive();
    form->Option1_Click(2);
    // The window's key handler steps the selection; the row buttons themselves move nothing.
    const struct {
        Qt::Key key;
        int16_t selected;
    } steps[] = {{Qt::Key_Down, 3}, {Qt::Key_Up, 2}, {Qt::Key_Right, 2}, {Qt::Key_Left, 2}, {Qt::Key_Space, 2}};
    for (const auto& step : steps) {
        // Each key goes to the row button of the current selection, so after a move the next key
        // reaches the newly selected row.
        SendKey(form->Option1[SelectedSpectrum], step.key);
        EXPECT_EQ(SelectedSpectrum, step.selected);
        EXPECT_TRUE(form->Option1[step.selected]->isChecked());
    }
}

// Each background gets either black or white text; the grey cases pin the switch between 0x808080,
// still white text, and 0x808081, black text.
TEST_F(MainWindow, RowColoursFollowTheSlot) {
    struct Case {
        int32_t color;
        int32_t text;
    };
    const Case cases[] = {{0x000000, 0xFFFFFF}, {0xFFFFFF, 0x000000}, {0x808080, 0xFFFFFF},
                          {0x808081, 0x000000}, {0x0000FF, 0xFFFFFF}, {0xFF00FF, 0x000000}};
    for (const Case& c : cases) {
        form->SetFileCellColor(4, c.color);
        EXPECT_EQ(BackColorOf(form->Label2[4]), c.color);
        EXPECT_EQ(ForeColorOf(form->Label2[4]), c.text) << std::hex << c.color;
    }

    // A loaded row's button text is black while the slot is shown and light grey 0xC0C0C0 when it
    // is hidden.
    SpectrumSlots[6].Loaded = 1;
    SpectrumSlots[6].Shown = 1;
    form->ShowRowLoaded(6);
    EXPECT_EQ(ForeColorOf(form->Option1[6]), 0x000000);
    SpectrumSlots[6].Shown = 0;
    form->ShowRowLoaded(6);
    EXPECT_EQ(ForeColorOf(form->Option1[6]), 0xC0C0C0);
}

// Form_QueryUnload with 1 as its second argument leaves cancel at 0 even though ExitCancelled is
// set, and a later close() does close the window.
TEST_F(MainWindow, CloseByProgramCodeAsksNothing) {
    int16_t cancel = 0;
    form->ExitCancelled = 1;
    form->Form_QueryUnload(cancel, 1);
    EXPECT_EQ(cancel, 0);
    ShowActive();
    EXPECT_TRUE(form->close());
    EXPECT_FALSE(form->isVisible());
}

TEST_F(MainWindow, AutoSizeLabelsGrowWithTheirText) {
    ShowActive();
    // The read-outs that the first repaint writes while the window is being shown fit their texts.
    for (QLabel* l : {form->Label4[0], form->Label4[1], form->Label6[0], form->Label6[3]}) {
        EXPECT_FALSE(l->text().isEmpty());
        EXPECT_GE(l->width(), l->sizeHint().width()) << l->text().toStdString();
    }
    // A long status text must widen the label to its full text and keep at least one line of
    // height.
    form->Label5->setText(QStringLiteral("データエラー: とても長い説明の文章がここに入ります"));
    DoEvents();
    EXPECT_GE(form->Label5->width(), form->Label5->sizeHint().width());
    EXPECT_GE(form->Label5->height(), form->Label5->fontMetrics().height());
}

TEST_F(MainWindow, CellsAndButtonsRaiseTheSignalsOfTheCommandsAboveTheWindow) {
    // Each signal the handlers see is logged as text, so a case fails on missing and on extra
    // signals alike.
    QStringList raised;
    QObject::connect(form, &UV_Form1::Label2DblClicked, [&](int16_t i) { raised << QString("Label2Dbl %1").arg(i); });
    QObject::connect(form, &UV_Form1::LabelClicked, [&](int16_t i) { raised << QString("Label %1").arg(i); });
    QObject::connect(form, &UV_Form1::LabelDblClicked, [&](int16_t i) { raised << QString("LabelDbl %1").arg(i); });
    QObject::connect(form, &UV_Form1::SlotCommentEditRequested, [&] { raised << "slot comment"; });
    QObject::connect(form, &UV_Form1::CommonCommentEditRequested, [&] { raised << "common comment"; });
    QObject::connect(form, &UV_Form1::RecentFileClicked, [&](int16_t i) { raised << QString("Recent %1").arg(i); });
    ShowActive();
    // Only slot 0 is loaded, so the slot comment button raises its signal for row 0 but not for
    // the empty row 1.
    SpectrumSlots[0].Loaded = 1;

    struct Case {
        const char* what;
        std::function<void()> act;
        QStringList expected;
    };
    // A double-click on a magnification cell raises the click signal too, because DoubleClick
    // sends a full click first.
    const Case cases[] = {
        {"file cell double-click", [&] { DoubleClick(form->Label2[3]); }, {"Label2Dbl 3"}},
        {"magnification cell click", [&] { Click(form->Label[2]); }, {"Label 2"}},
        {"magnification cell double-click", [&] { DoubleClick(form->Label[4]); }, {"Label 4", "LabelDbl 4"}},
        {"slot comment of a loaded slot", [&] { form->Option1[0]->click(); form->Command2->click(); }, {"slot comment"}},
        {"slot comment of an empty slot", [&] { form->Option1[1]->click(); form->Command2->click(); }, {}},
        {"common comment", [&] { form->Command3->click(); }, {"common comment"}},
        {"recent file", [&] { form->LoadRecentFileItem(2)->trigger(); }, {"Recent 2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        raised.clear();
        c.act();
        EXPECT_EQ(raised, c.expected);
    }
}

TEST_F(MainWindow, WithoutInstalledCommandsMenuItemsKeepTheirChecksAndTheCloseBoxCloses) {
    // m110[2] ends unchecked after its trigger, and m51[0], checked before its trigger, stays
    // checked; with cancel set beforehand, the close box still clears it.
    form->m110[2]->trigger();
    form->m51[0]->setChecked(true);
    form->m51[0]->trigger();
    EXPECT_FALSE(form->m110[2]->isChecked());
    EXPECT_TRUE(form->m51[0]->isChecked());
    int16_t cancel = 1;
    form->Form_QueryUnload(cancel, 0);  // the exit command is the run's: nothing asks
    EXPECT_EQ(cancel, 0);
}

TEST_F(MainWindow, InstallersRunOnTheLoadedWindowAndOnEveryNewOne) {
    // Statics let the capture-less installer record its calls; runs is reset because statics
    // outlive a single run of the test.
    static int runs = 0;
    static UV_Form1* last = nullptr;
    runs = 0;
    const MainFormInstaller count = [](UV_Form1& f) {
        ++runs;
        last = &f;
    };
    // Adding an installer runs it at once on the loaded window; adding the same one again neither
    // runs it nor registers it twice, as the single further run after the reload shows.
    AddMainFormInstaller(count);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(last, form);
    AddMainFormInstaller(count);  // a repeat changes nothing
    EXPECT_EQ(runs, 1);
    UnloadMainForm();
    form = &MainForm();
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(last, form);
}

TEST_F(MainWindow, ReadersStatusTextsShowInTheRedLabel) {
    ShowStatusText(QStringLiteral("ファイルが違います"));
    EXPECT_EQ(form->Label5->text(), QStringLiteral("ファイルが違います"));
    // After the unload ShowStatusText has no label to write to, and a new window is built so
    // TearDown has one to unload.
    UnloadMainForm();
    ShowStatusText(QStringLiteral("gone"));  // no window: the text goes nowhere
    EXPECT_EQ(MainFormIfLoaded(), nullptr);
    form = &MainForm();
}

}  // namespace
