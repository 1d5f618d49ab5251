// The page editor's keys, typed into its controls as Qt delivers them: the zoom keys of the
// Japanese and the US layout and of the keypad, the status label hidden by Ctrl or Alt, and
// Delete by tool with its undo, the key still reaching the focused control; the edit menu's
// shortcuts.

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>

#include "edit_commands_fixture.h"

using namespace lq;
using namespace lqtest;

namespace {

class EditorKeys : public EditFixture {};

TEST_F(EditorKeys, ZoomKeysOfBothLayoutsAndTheKeypad) {
    struct Case {
        const char* name;
        float start;
        float maxZoom;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        float expected;
        int16_t windowModeAfter;  // from 1 before the key
    };
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers pad = Qt::ControlModifier | Qt::KeypadModifier;
    const Case cases[] = {
        {"US: Ctrl and the =/+ key", 1.0f, 4.0f, Qt::Key_Equal, ctrl, 1.2f, 0},
        {"JP: Ctrl and the ;/+ key", 1.0f, 4.0f, Qt::Key_Semicolon, ctrl, 1.2f, 0},
        {"keypad plus", 1.0f, 4.0f, Qt::Key_Plus, pad, 1.2f, 0},
        {"US and JP: Ctrl and the minus key", 1.2f, 4.0f, Qt::Key_Minus, ctrl, 1.0f, 0},
        {"keypad minus", 1.2f, 4.0f, Qt::Key_Minus, pad, 1.0f, 0},
        {"plus stops at the limit", 2.2f, 2.5f, Qt::Key_Equal, ctrl, 2.5f, 0},
        {"plus at the limit does nothing", 2.5f, 2.5f, Qt::Key_Equal, ctrl, 2.5f, 1},
        {"minus stops at one half", 0.55f, 4.0f, Qt::Key_Minus, ctrl, 0.5f, 0},
        {"minus at one half does nothing", 0.5f, 4.0f, Qt::Key_Minus, ctrl, 0.5f, 1},
        {"Ctrl+0 goes to 100 % and leaves the zoom window", 1.5f, 4.0f, Qt::Key_0, ctrl, 1.0f, 1},
        {"the keypad 0 does not", 1.5f, 4.0f, Qt::Key_0, pad, 1.5f, 1},
        {"Ctrl and \"+\" typed with Shift (US =/+, JP ;/+)", 1.0f, 4.0f, Qt::Key_Plus,
         ctrl | Qt::ShiftModifier, 1.2f, 0},
        {"Ctrl+Shift and the minus key do nothing", 1.2f, 4.0f, Qt::Key_Minus, ctrl | Qt::ShiftModifier, 1.2f,
         1},
        {"Ctrl+Alt and \"+\" do nothing", 1.0f, 4.0f, Qt::Key_Plus, ctrl | Qt::AltModifier, 1.0f, 1},
        {"plus without Ctrl does nothing", 1.0f, 4.0f, Qt::Key_Equal, Qt::NoModifier, 1.0f, 1},
        {"Alt and plus do nothing", 1.0f, 4.0f, Qt::Key_Equal, Qt::AltModifier, 1.0f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PageZoom = c.start;
        form->LayoutPageEditor();
        form->View.MaxZoom = c.maxZoom;
        ZoomWindowMode = 1;
        QTest::keyClick(form->Picture1, c.key, c.modifiers);
        EXPECT_FLOAT_EQ(PageZoom, c.expected);
        EXPECT_EQ(ZoomWindowMode, c.windowModeAfter);
        ZoomWindowMode = 0;
    }
}

TEST_F(EditorKeys, CtrlOrAltAloneHideTheStatusLabel) {
    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool hidden;
    };
    const Case cases[] = {
        {"Ctrl", Qt::Key_Control, Qt::ControlModifier, true},
        {"Alt", Qt::Key_Alt, Qt::AltModifier, true},
        {"Ctrl and a letter", Qt::Key_K, Qt::ControlModifier, true},
        {"Shift", Qt::Key_Shift, Qt::ShiftModifier, false},
        {"Ctrl with Shift", Qt::Key_Control, Qt::ControlModifier | Qt::ShiftModifier, false},
        {"a letter", Qt::Key_K, Qt::NoModifier, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Label14()->show();
        QTest::keyClick(form->Text2, c.key, c.modifiers);
        EXPECT_EQ(Label14()->isHidden(), c.hidden);
    }
}

TEST_F(EditorKeys, DeleteRemovesTheSelectedObjectOfTheToolOnly) {
    struct Case {
        const char* name;
        int16_t tool, action;
        int32_t text, arrow, circle, rectangle, image;  // the selections
        Qt::KeyboardModifiers modifiers;
        int32_t removedKind;  // 0: nothing removed
        int32_t removedIndex;
        const char* caption;
    };
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const Case cases[] = {
        {"a text being typed", 1, 1, 2, -1, -1, -1, -1, none, 0, 0, ""},
        {"a text being moved", 1, 2, 2, -1, -1, -1, -1, none, kDrawText, 2, "取消(文字の削除)"},
        {"a text being turned", 1, 4, 0, -1, -1, -1, -1, none, kDrawText, 0, "取消(文字の削除)"},
        {"an arrow not grabbed", 2, 1, -1, 1, -1, -1, -1, none, 0, 0, ""},
        {"an arrow grabbed", 2, 2, -1, 1, -1, -1, -1, none, kDrawArrow, 1, "取消(線の削除)"},
        {"a circle after a press on an empty spot", 3, 0, -1, -1, 1, -1, -1, none, kDrawCircle, 1,
         "取消(円・楕円の削除)"},
        {"a circle being made", 3, 1, -1, -1, 1, -1, -1, none, 0, 0, ""},
        {"a rectangle being resized", 4, 3, -1, -1, -1, 0, -1, none, kDrawRectangle, 0, "取消(四角形の削除)"},
        {"a picture", 10, 5, -1, -1, -1, -1, 2, none, kDrawPicture, 2, "取消(Imageの削除)"},
        {"the parameter block", 10, 0, -1, -1, -1, -1, 51, none, 0, 0, ""},
        {"the plot frame", 10, 0, -1, -1, -1, -1, 52, none, 0, 0, ""},
        {"the copy-range tool", 20, 0, 1, 1, 1, 1, 1, none, 0, 0, ""},
        {"Shift+Delete", 3, 2, -1, -1, 1, -1, -1, Qt::ShiftModifier, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PageModelCopy before = PageModelCopy::Take();
        EditorTool = c.tool, EditorAction = c.action;
        SelectedText = c.text, SelectedArrow = c.arrow, SelectedCircle = c.circle;
        SelectedRectangle = c.rectangle, SelectedImage = c.image;
        QTest::keyClick(form->Picture1, Qt::Key_Delete, c.modifiers);
        if (c.removedKind == 0) {
            EXPECT_EQ(DifferenceText(before, PageModelCopy::Take()), "");
            EXPECT_EQ(UndoCount, 0);
            continue;
        }
        const PageModelCopy after = PageModelCopy::Take();
        EXPECT_EQ(after.order.size() + 1, before.order.size());
        EXPECT_EQ(after.texts.size() + after.arrows.size() + after.circles.size() + after.rectangles.size() +
                      after.pictureFiles.size() + 1,
                  before.texts.size() + before.arrows.size() + before.circles.size() +
                      before.rectangles.size() + before.pictureFiles.size());
        EXPECT_EQ(NewestUndo().Lng[1], c.removedIndex);
        EXPECT_EQ(UndoCaption(), QString::fromUtf8(c.caption));
        const int32_t selected[] = {
            0, SelectedImage, SelectedCircle, SelectedRectangle, SelectedArrow, SelectedText};
        EXPECT_EQ(selected[c.removedKind], -1);
        // A picture's deletion ends the tool; the others keep it.
        EXPECT_EQ(EditorTool, c.removedKind == kDrawPicture ? 0 : c.tool);
        form->UndoLastStep();
        EXPECT_EQ(DifferenceText(before, PageModelCopy::Take()), "");
        EXPECT_EQ(UndoCount, 0);
    }
}

TEST_F(EditorKeys, DeletingATextFromTheMiddleRenumbersTheLaterTexts) {
    EditorTool = 1, EditorAction = 2, SelectedText = 1;
    QTest::keyClick(form->Picture1, Qt::Key_Delete);
    ASSERT_EQ(TextCount, 3);
    EXPECT_EQ(TextObjects[1].Markup, QStringLiteral("\\<t2\\>"));
    const std::vector<DrawOrderEntry> expected = OrderOf("52 11 20 40 51 30 21 60 50 41 12 22 31");
    EXPECT_EQ(PageModelCopy::Take().UsedOrder(), expected);
    EXPECT_EQ(NewestUndo().Lng[8], 3);
}

TEST_F(EditorKeys, DeleteTypedIntoAToolBarBoxAlsoEditsTheBox) {
    EditorTool = 2, EditorAction = 2, SelectedArrow = 0;
    form->Text2->setText(QStringLiteral("0.5"));
    form->Text2->setFocus();
    form->Text2->setCursorPosition(0);
    QTest::keyClick(form->Text2, Qt::Key_Delete);
    EXPECT_EQ(ArrowCount, 1);
    EXPECT_EQ(form->Text2->text(), QStringLiteral(".5"));
    // The line tool bar shows the tool's own settings again.
    EXPECT_EQ(form->ImageCombo1->currentIndex(), LineArrowStyle);
    EXPECT_EQ(form->Combo2->currentIndex(), LineRootStyle);
}

// While the bitmap export panel is open the file, edit and print menus are off, and so are their
// shortcuts: cut, paste and print wait until the panel closes. The back menu stays.
TEST_F(EditorKeys, TheBitmapExportPanelHoldsTheEditAndPrintMenus) {
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    CopyRangeLeft = CopyRangeTop = 0;
    CopyRangeRight = CopyRangeBottom = 0.5f;
    EditorTool = 2, EditorAction = 2, SelectedArrow = 1;
    QTest::keyClick(form->Picture1, Qt::Key_C, Qt::ControlModifier);
    ASSERT_EQ(ClipArrow.LineStyle, ArrowObjects[1].LineStyle);  // something to paste
    form->Command3->click();
    ASSERT_TRUE(form->S_Frame->isVisibleTo(form.get()));
    for (QMenu* menu : {form->f0, form->f3, form->f6}) EXPECT_FALSE(menu->isEnabled()) << menu->title().toStdString();
    EXPECT_TRUE(ShellOf(*form)->f21->isEnabled());
    const int modals = UnscriptedModalCount();
    for (const Qt::Key key : {Qt::Key_X, Qt::Key_V, Qt::Key_P}) QTest::keyClick(form->Combo51, key, Qt::ControlModifier);
    EXPECT_EQ(ArrowCount, 2);
    EXPECT_EQ(UndoCount, 0);
    EXPECT_EQ(UnscriptedModalCount(), modals);  // no printer dialog
    form->Command52->click();
    for (QMenu* menu : {form->f0, form->f3, form->f6}) EXPECT_TRUE(menu->isEnabled()) << menu->title().toStdString();
    QTest::keyClick(form->Picture1, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(ArrowCount, 1);
}

TEST_F(EditorKeys, TheEditShortcutsReachTheirCommands) {
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    EditorTool = 2, EditorAction = 2, SelectedArrow = 1;
    QTest::keyClick(form->Picture1, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(ClipArrow.LineStyle, ArrowObjects[1].LineStyle);
    QTest::keyClick(form->Picture1, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(ArrowCount, 3);
    QTest::keyClick(form->Picture1, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(ArrowCount, 2);
}

}  // namespace
