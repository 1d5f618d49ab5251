// Text typed over a selection takes the format of the selection's first character, as in every
// rich-text control, in the markup editor and the rich-text editor: typed with the keys (a format
// character too) or committed by an input method, at once or after composing, after Ctrl+A or a
// selection made either way, and after the selection was deleted or cut with the keys or from the
// box's right-click menu, or replaced by a pasted text from another program.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <functional>

#include "core/font_services.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "editor_test_support.h"
#include "markup/character_picker.h"
#include "markup/format_tool_bar.h"
#include "markup/markup_conversions.h"
#include "markup/markup_editor.h"
#include "markup/rich_text_editor.h"
#include "markup/rtf_conversions.h"
#include "modal_scripts.h"
#include "platform/drawing/fonts.h"
#include "platform/forms/modal.h"
#include "platform/forms/tool_bar.h"
#include "platform/richtext/rich_text_box.h"
#include "typing.h"

using namespace lq;
using namespace lqtest;

namespace {

// Opens an editor on `markup` in the comment face as the comment editors do, clicks into its box,
// runs `keys` (given the editor's format tool bar) and presses OK; the markup it answers with,
// without size and font codes.
template <typename Editor>
QString Edit(const QString& markup, const std::function<void(ToolBar&)>& keys) {
    return EditComment<Editor>(markup, ValidFont(QStringLiteral("ＭＳ ゴシック"), 12), [&](Editor& form) {
        ClickOn(form.RichTextBox1->viewport());
        keys(*form.Toolbar2);
        ClickOn(form.Command1);
    });
}

// Right-clicks the middle of the focused box and picks the entry `name` (its object name: "edit-cut",
// "edit-delete") of the menu that opens, with a click on it.
void PickFromBoxMenu(const char* name) {
    QWidget* box = QApplication::focusWidget();
    ASSERT_NE(box, nullptr);
    const QPoint at = box->rect().center();
    // The window system follows the right button's press with the menu event, to the same widget.
    QWidget* target = ClickOn(box, at, Qt::RightButton);
    const QPoint inTarget = target->mapFromGlobal(box->mapToGlobal(at));
    QContextMenuEvent request(QContextMenuEvent::Mouse, inTarget, target->mapToGlobal(inTarget));
    QCoreApplication::sendEvent(target, &request);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr) << "no menu opened";
    QAction* entry = menu->findChild<QAction*>(QString::fromLatin1(name));
    ASSERT_NE(entry, nullptr) << name;
    ASSERT_TRUE(entry->isEnabled()) << name;
    ClickOn(menu, menu->actionGeometry(entry).center());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    // The window system gives the box's window back its activation when the menu closes (the
    // offscreen platform leaves no window active).
    if (QApplication::activeWindow() != box->window()) ActivateWindowOf(box);
    EXPECT_EQ(QApplication::focusWidget(), box);
}

// Composes `preedit` with an input method at the focused widget, then commits `text`.
void ComposeToFocus(const QString& preedit, const QString& text) {
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    QInputMethodEvent compose(preedit, {});
    QCoreApplication::sendEvent(focused, &compose);
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QCoreApplication::sendEvent(focused, &commit);
}

// A key that types `text`, as a keyboard layout that has such a key gives it.
void KeyTyping(const QString& text, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent key(type, Qt::Key_unknown, modifiers, text);
        QCoreApplication::sendEvent(focused, &key);
    }
}

// A step of a case between the selection and the typing: a key, a menu entry, an input method's text.
using Step = std::function<void()>;

Step Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    return [=] { KeyToFocus(key, modifiers); };
}

Step Menu(const char* entry) {
    return [=] { PickFromBoxMenu(entry); };
}

void SelectAll() {
    KeyToFocus(Qt::Key_A, Qt::ControlModifier);
}

// Ctrl+A, then `step` when there is one, then `text` typed.
std::function<void(ToolBar&)> OverAll(Step step, const QString& text = {}) {
    return [=](ToolBar&) {
        SelectAll();
        if (step) step();
        if (!text.isEmpty()) TypeToFocus(text);
    };
}

// The `count` characters from `from` selected with Shift+Right, then `step` when there is one, then
// `text` typed.
std::function<void(ToolBar&)> OverWithin(int from, int count, Step step, const QString& text) {
    return [=](ToolBar&) {
        KeyToFocus(Qt::Key_Home);
        for (int i = 0; i < from; ++i) KeyToFocus(Qt::Key_Right);
        for (int i = 0; i < count; ++i) KeyToFocus(Qt::Key_Right, Qt::ShiftModifier);
        if (step) step();
        TypeToFocus(text);
    };
}

struct Case {
    const char* name;
    const char16_t* markup;
    std::function<void(ToolBar&)> keys;
    const char16_t* result;
    // The rich-text editor's where it differs: a box left empty starts again in the box's own font,
    // plain.
    const char16_t* richTextResult = nullptr;
};

const Case kCases[] = {
    {"Ctrl+A and typing over a comment that ends in superscript", uR"(\< ab\+1 2\>)", OverAll({}, "xyz"),
     uR"(\< xyz\>)"},
    {"Ctrl+A, Delete and typing over a comment as the editor stores it, ending raised", uR"(\< ab\+1 2\>)",
     OverAll(Key(Qt::Key_Delete), "xyz"), uR"(\< xyz\>)"},
    {"Ctrl+A, Delete and typing after the end was raised with the button", uR"(\< x\>)",
     [](ToolBar& bar) {
         SelectAll();
         TypeToFocus(QStringLiteral("ab2"));
         KeyToFocus(Qt::Key_Left, Qt::ShiftModifier);
         ClickOn(bar.Button(kButtonSuperscript));
         SelectAll();
         KeyToFocus(Qt::Key_Delete);
         TypeToFocus(QStringLiteral("xyz"));
     },
     uR"(\< xyz\>)"},
    {"Ctrl+A, Delete and typing", uR"(\< ab\+1 2\+0 \>)", OverAll(Key(Qt::Key_Delete), "xyz"), uR"(\< xyz\>)"},
    {"Ctrl+A, Backspace and typing", uR"(\< ab\-1 2\-0 \>)", OverAll(Key(Qt::Key_Backspace), "xyz"),
     uR"(\< xyz\>)"},
    {"Ctrl+A, Ctrl+X and typing", uR"(\< ab\+1 2\+0 \>)", OverAll(Key(Qt::Key_X, Qt::ControlModifier), "xyz"),
     uR"(\< xyz\>)"},
    {"Ctrl+A, Delete from the box's menu and typing", uR"(\< ab\+1 2\+0 \>)", OverAll(Menu("edit-delete"), "xyz"),
     uR"(\< xyz\>)"},
    {"Ctrl+A, Cut from the box's menu and typing", uR"(\< ab\+1 2\+0 \>)", OverAll(Menu("edit-cut"), "xyz"),
     uR"(\< xyz\>)"},
    {"Cut from the box's menu and pasted back", uR"(\< ab\+1 2\+0 \>)",
     OverAll([] {
         PickFromBoxMenu("edit-cut");
         KeyToFocus(Qt::Key_V, Qt::ControlModifier);
     }),
     uR"(\< ab\+1 2\>)"},
    {"a selection within the text deleted from the box's menu", uR"(\< a\i1 bc\i0 d\>)",
     OverWithin(1, 2, Menu("edit-delete"), "x"), uR"(\< a\i1 x\i0 d\>)"},
    {"a selection within the text cut from the box's menu", uR"(\< a\i1 bc\i0 d\>)",
     OverWithin(1, 2, Menu("edit-cut"), "x"), uR"(\< a\i1 x\i0 d\>)"},
    {"a non-joiner typed with its key over a selection within the text", uR"(\< a\i1 bc\i0 d\>)",
     OverWithin(1, 3, [] { KeyTyping(QStringLiteral("\u200C"), Qt::ShiftModifier); }, "x"),
     u"\\< a\\i1 \u200Cx\\>"},
    {"Japanese composed, then committed", uR"(\< ab\+1 2\+0 \>)",
     OverAll([] { ComposeToFocus(QStringLiteral("あ"), QStringLiteral("あい")); }), uR"(\< あい\>)"},
    {"Japanese composed, then committed over a comment that begins in superscript", uR"(\< \+1 2\+0 ab\>)",
     OverAll([] { ComposeToFocus(QStringLiteral("あ"), QStringLiteral("あい")); }), uR"(\< \+1 あい\>)",
     uR"(\< あい\>)"},
    {"a comment that begins in superscript keeps it", uR"(\< \+1 2\+0 ab\>)", OverAll({}, "xyz"),
     uR"(\< \+1 xyz\>)"},
    {"a comment that begins in subscript keeps it through Delete", uR"(\< \-1 2\-0 ab\>)",
     OverAll(Key(Qt::Key_Delete), "xyz"), uR"(\< \-1 xyz\>)", uR"(\< xyz\>)"},
    {"a selection within the text keeps its first character's format through Backspace",
     uR"(\< a\i1 bc\i0 d\>)", OverWithin(1, 3, Key(Qt::Key_Backspace), "x"), uR"(\< a\i1 x\>)"},
    {"a selection made from its end", uR"(\< ab\+1 2\+0 \>)",
     [](ToolBar&) {
         KeyToFocus(Qt::Key_End);
         KeyToFocus(Qt::Key_Home, Qt::ShiftModifier);
         TypeToFocus(QStringLiteral("xyz"));
     },
     uR"(\< xyz\>)"},
    {"a selection from a bold character to a raised one", uR"(\< a\b1 bc\b0 d\+1 2\+0 \>)",
     OverWithin(2, 3, {}, "xy"), uR"(\< a\b1 bxy\>)"},
    {"Japanese committed by an input method", uR"(\< ab\+1 2\+0 \>)", OverAll({}, "あい"), uR"(\< あい\>)"},
    {"Japanese committed over a comment that begins in superscript", uR"(\< \+1 2\+0 ab\>)", OverAll({}, "あい"),
     uR"(\< \+1 あい\>)"},
    {"a special character inserted over it", uR"(\< ab\+1 2\+0 \>)",
     [](ToolBar& bar) {
         SelectAll();
         NextModal<Form105_X>([](Form105_X& picker) {
             ClickOn(picker.Label1[0]);  // the degree sign
             ClickOn(picker.Command1);
         });
         ClickOn(bar.Button(kButtonSpecial));
     },
     uR"(\< °\>)"},
    {"a text from another program pasted over it", uR"(\< ab\+1 2\+0 \>)",
     OverAll([] { PasteToFocus(QStringLiteral("xyz")); }), uR"(\< xyz\>)"},
};

class TypingOver : public ::testing::Test {
protected:
    void SetUp() override {
        ClearModalScripts();
        InitDefaultSettings();
    }
    void TearDown() override {
        InitProgramState();
        InitDefaultSettings();
    }
};

TEST_F(TypingOver, TypedTextTakesTheFormatOfTheFirstSelectedCharacter) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Edit<Form105>(QString::fromUtf16(c.markup), c.keys), QString::fromUtf16(c.result))
            << "the markup editor";
        EXPECT_EQ(Edit<Form106RTF>(QString::fromUtf16(c.markup), c.keys),
                  QString::fromUtf16(c.richTextResult ? c.richTextResult : c.result))
            << "the rich-text editor";
    }
}

}  // namespace
