// Roads a person takes through the page editor with the mouse and the keys: a click lands on the
// widget really under the pointer, keys go to the focused widget. Enter in the text tool bar's
// boxes, and the editor's keys right after one of its dialogs has closed.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <functional>

#include "core/state.h"
#include "editor/editor_shell.h"
#include "editor_window_fixture.h"
#include "modal_scripts.h"
#include "page/model/state.h"
#include "page/undo/undo_snapshots.h"
#include "page/undo/undo_stack.h"
#include "page/window/page_editor_hooks.h"
#include "page/window/page_editor_window.h"
#include "page/window/zoom_ratio_dialog.h"
#include "platform/forms/modal.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/tool_bar.h"
#include "platform/richtext/rich_text_box.h"
#include "printing/print_commands.h"
#include "printing/print_settings_dialog.h"
#include "typing.h"
#include "view/main_window.h"

using namespace lq;
using namespace lqtest;

namespace {

// A face of the font box, named in full by the keys: one of fonts-liberation's, which every machine
// that runs the tests has.
const QString kTypedFace = QStringLiteral("Liberation Serif");

class EditorRoads : public testing_editor::EditorWindowTest {
protected:
    void SetUp() override {
        EditorWindowTest::SetUp();
        ConnectPrintCommands(MainForm());
        Open();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    void TearDown() override {
        PageEditorPrintHook = nullptr;
        EditorWindowTest::TearDown();
    }

    // The text tool, a click on the page, "Size" typed and selected with the keys.
    void TypeAndSelectSize() {
        ClickOn(form->Toolbar1->Button(1));
        ClickOn(form->Picture1, {300, 200});
        ASSERT_TRUE(form->RichTextBox1->isVisible());
        TypeToFocus(QStringLiteral("Size"));
        KeyToFocus(Qt::Key_Home, Qt::ShiftModifier);
        ASSERT_EQ(form->RichTextBox1->SelText(), QStringLiteral("Size"));
    }
};

// Enter in the size box or the font box applies it to the selection and nothing else: no dialog
// opens, the text is still being typed with its selection kept, and a click back into it goes on
// with the typing.
TEST_F(EditorRoads, EnterInTheTextBarsBoxesActsOnTheSelectionOnly) {
    struct Case {
        const char* name;
        QComboBox* Form8::*box;
        QString typed;
        std::function<bool(const RichTextBox&, const QString&)> applied;
    };
    const Case cases[] = {
        {"size box", &Form8::Combo4, QStringLiteral("20"),
         [](const RichTextBox& b, const QString&) { return b.SelFontSize() == 20.0f; }},
        {"font box", &Form8::Combo3, kTypedFace,
         [](const RichTextBox& b, const QString& typed) { return b.SelFontName() == typed; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        TypeAndSelectSize();
        const qsizetype dialogs = ShownModalTitles().size();
        QComboBox* box = form.get()->*c.box;
        ClickOn(box);
        ASSERT_EQ(QApplication::focusWidget(), box);
        KeyToFocus(Qt::Key_A, Qt::ControlModifier);
        TypeToFocus(c.typed);
        KeyToFocus(Qt::Key_Return);

        EXPECT_EQ(ShownModalTitles().size(), dialogs) << ShownModalTitles().join(u',').toStdString();
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(EditorTool, 1);
        EXPECT_EQ(EditorAction, 1);
        EXPECT_GE(SelectedText, 0);
        ASSERT_TRUE(form->RichTextBox1->isVisible());
        EXPECT_EQ(form->RichTextBox1->SelText(), QStringLiteral("Size"));
        EXPECT_TRUE(c.applied(*form->RichTextBox1, c.typed));

        // A click back into the text gives it the keys, and the typing goes on at its end.
        QWidget* viewport = form->RichTextBox1->viewport();
        ClickOn(viewport);
        EXPECT_EQ(QApplication::focusWidget(), form->RichTextBox1);
        KeyToFocus(Qt::Key_End);
        TypeToFocus(QStringLiteral("x"));
        EXPECT_EQ(form->RichTextBox1->Text(), QStringLiteral("Sizex"));
    }
}

// Whichever dialog the editor opened, once it has closed the editor's keys work at once: Ctrl+0
// zooms to 100 % and Ctrl+Z takes back the newest step, both typed into the focused widget.
TEST_F(EditorRoads, KeysWorkAtOnceAfterADialogCloses) {
    struct Case {
        const char* name;
        std::function<void(Form8&)> open;
        ModalScript answer;
    };
    const Case cases[] = {
        {"custom zoom, closed with Enter", [](Form8& f) { f.f320[kZoomEntryAny]->trigger(); },
         [](QDialog&) {
             KeyToFocus(Qt::Key_A, Qt::ControlModifier);
             TypeToFocus(QStringLiteral("150"));
             KeyToFocus(Qt::Key_Return);
         }},
        {"print settings, cancelled", [](Form8& f) { ClickOn(PrintSettingsButton(f)); },
         [](QDialog& d) {
             auto& settings = lqtest::As<Form7_1>(d);
             ClickOn(settings.Command2);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        ClickOn(form->Picture1, {300, 200});
        PageZoom = 1.5f;
        form->LayoutPageEditor();
        ClearUndo();
        FillFrameSnapshot(BeginUndoStep(kUndoFrameChanged));
        form->UpdateUndoMenu();

        QueueModalScript(c.answer);
        c.open(*form);
        ASSERT_EQ(PendingModalScripts(), 0);
        // The system's activation of the window arrives as an event.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->window(), form.get());

        KeyToFocus(Qt::Key_0, Qt::ControlModifier);
        EXPECT_FLOAT_EQ(PageZoom, 1.0f);
        KeyToFocus(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(UndoCount, 0);
    }
}

}  // namespace
