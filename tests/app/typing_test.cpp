// Every form with a box a person types into, opened as the program opens it (by its road of the
// list of every form where the box is on the form's own face): a click on the box through its
// window must give it the focus, and the keys typed then (a paste too where the box takes one)
// must land at its caret; the text editors take the keys at once, before any click.

#include "typing.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

#include "core/page_records.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "dialogs/baseline_points.h"
#include "dialogs/display_range.h"
#include "dialogs/peak_list_window.h"
#include "dialogs/screen_fonts.h"
#include "every_form.h"
#include "loadsave/batch_save_dialog.h"
#include "loadsave/page_chooser.h"
#include "markup/markup_editor.h"
#include "markup/markup_source_editor.h"
#include "markup/rich_text_editor.h"
#include "page/model/state.h"
#include "page/properties/arrow_dialog.h"
#include "page/properties/shape_dialog.h"
#include "page/properties/text_dialog.h"
#include "page/window/page_editor_window.h"
#include "platform/forms/tool_bar.h"
#include "platform/richtext/rich_text_box.h"
#include "printing/print_settings_dialog.h"
#include "printing/user_axis_names.h"
#include "startup/start_dialog.h"
#include "view/main_window.h"

using namespace lq;
using lqtest::As;
using lqtest::FormNamed;
using lqtest::Inside;
using lqtest::NextDialogs;
using lqtest::TextOfBox;
using lqtest::WidgetName;

namespace {

// The road of a form of the list of every form.
std::function<void(const Inside&)> Road(const char* form) {
    return [form](const Inside& in) { FormNamed(form).open(in); };
}

// Opens the page editor; `step` runs in it.
void InPageEditor(const std::function<void(Form8&)>& step) {
    FormNamed("Form8").open([&](QWidget& w) { step(As<Form8>(w)); });
}

struct BoxCase {
    const char* name;
    // Opens the form as the program does and runs `inside` while it is shown.
    std::function<void(const Inside& inside)> open;
    // The box in the window `inside` gets.
    std::function<QWidget*(QWidget& window)> box;
    const char16_t* typed;
    bool paste;  // a paste from the clipboard follows the keys
};

const BoxCase kBoxes[] = {
    {"spectrum comment (Form105)", Road("Form105"), [](QWidget& w) { return As<Form105>(w).RichTextBox1; },
     u" xyz", true},
    {"common comment (Form106RTF)", Road("Form106RTF"),
     [](QWidget& w) { return As<Form106RTF>(w).RichTextBox1; }, u" xyz", true},
    {"axis name of the print settings (Form105)",
     [](const Inside& in) {
         NextDialogs({[](QWidget& w) {
                          auto& f = As<Form7_1>(w);
                          lqtest::ClickOnTab(f, 1);  // the axes' tab
                          lqtest::ClickOn(f.Command17[0]);
                      },
                      in});
         MainForm().m23->trigger();
     },
     [](QWidget& w) { return As<Form105>(w).RichTextBox1; }, u" xyz", true},
    {"axis name of a user standard (Form31, Form105)",
     [](const Inside& in) {
         FormNamed("Form31").open([in](QWidget& w) {
             NextDialogs({in});
             lqtest::ClickOn(As<Form31>(w).Command3[0]);
         });
     },
     [](QWidget& w) { return As<Form105>(w).RichTextBox1; }, u" xyz", true},
    {"print settings: width of slot 1", Road("Form7_1 tab 1"),
     [](QWidget& w) { return As<Form7_1>(w).Text1[0]; }, u"7", false},
    {"page text: 文字列の編集(通常) (Form106RTF)",
     [](const Inside& in) {
         FormNamed("Form8_Text").open([in](QWidget& w) {
             NextDialogs({in});
             lqtest::ClickOn(As<Form8_Text>(w).Command4);
         });
     },
     [](QWidget& w) { return As<Form106RTF>(w).RichTextBox1; }, u" xyz", true},
    {"page text: 文字列の編集(制御コード) (Form105Ext)", Road("Form105Ext"),
     [](QWidget& w) { return As<Form105Ext>(w).Text1; }, u" xyz", true},
    {"page text typed in place",
     [](const Inside& in) {
         InPageEditor([in](Form8& f) {
             f.Toolbar1->ClickButton(1);  // the text tool
             lqtest::ClickThroughWindow(f.Picture1);
             in(f);
         });
     },
     [](QWidget& w) { return As<Form8>(w).RichTextBox1; }, u" xyz", true},
    {"arrow properties: line width", Road("Form8_Arrow"), [](QWidget& w) { return As<Form8_Arrow>(w).Text2; },
     u"7", false},
    {"circle properties: line width", Road("Form8_Circle"),
     [](QWidget& w) { return As<Form8_Circle>(w).Text2; }, u"7", false},
    {"start dialog: user name", Road("Form0"), [](QWidget& w) { return As<Form0>(w).Combo1; }, u"Ann", true},
    {"display range: lower y", Road("Form2"), [](QWidget& w) { return As<Form2>(w).Text3; }, u"7", false},
    {"screen fonts: spectrum line width", Road("Form3"), [](QWidget& w) { return As<Form3>(w).Text14; }, u"7",
     false},
    {"peak list: threshold", Road("Form10"), [](QWidget& w) { return As<Form10>(w).Text1; }, u"7", false},
    {"baseline points: count", Road("Form9"), [](QWidget& w) { return As<Form9>(w).Text1; }, u"7", false},
    {"batch ASCII save: upper end", Road("Form13"), [](QWidget& w) { return As<Form13>(w).Text2; }, u"7", false},
    {"batch ASCII save: data step", Road("Form13"), [](QWidget& w) { return As<Form13>(w).Text3; }, u"7", false},
    {"data page: page number", Road("Form14"), [](QWidget& w) { return As<Form14>(w).Text1; }, u"1", false},
};

class TypingIntoForms : public lqtest::ProgramForms {};

// What arrived in a box: the text before, the widget the click reached and the one that held the
// focus after it, and the text after the keys.
struct Arrival {
    bool shown = false;
    QString before, clicked, focused, after;
};

TEST_F(TypingIntoForms, AClickInTheBoxTakesTheKeysAndThePaste) {
    for (const BoxCase& c : kBoxes) {
        SCOPED_TRACE(c.name);
        const QString typed = QString::fromUtf16(c.typed);
        Arrival got;
        c.open([&](QWidget& window) {
            QWidget* box = c.box(window);
            ASSERT_NE(box, nullptr);
            lqtest::ActivateWindowOf(&window);
            ASSERT_TRUE(box->isVisible());
            got.shown = true;
            got.before = TextOfBox(box);
            // The focus is elsewhere, as after a click on another control.
            if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
            got.clicked = WidgetName(lqtest::ClickThroughWindow(box));
            got.focused = WidgetName(QApplication::focusWidget());
            lqtest::KeyToFocus(Qt::Key_End);
            lqtest::TypeToFocus(typed);
            if (c.paste) lqtest::PasteToFocus(QStringLiteral("P"));
            got.after = TextOfBox(box);
        });
        ASSERT_TRUE(got.shown);
        const QString expected = got.before + typed + (c.paste ? QStringLiteral("P") : QString());
        EXPECT_EQ(got.after.toStdString(), expected.toStdString())
            << "clicked " << got.clicked.toStdString() << ", focus on " << got.focused.toStdString();
    }
}

// The text editors, opened as a person opens them: the window system makes the editor the active
// window, and the keys typed at once, before any click, land in its text box and are stored by OK.
struct EditorCase {
    const char* name;
    std::function<void(const Inside& inside)> open;
    std::function<QWidget*(QWidget& window)> box;
    std::function<QPushButton*(QWidget& window)> ok;
    // What the program stored once the editor (and the dialog that opened it) answered OK.
    std::function<QString()> stored;
};

// Opens an editor by a click on a control of the shown main window.
std::function<void(const Inside&)> FromMainWindow(std::function<QWidget*(UV_Form1&)> control) {
    return [control](const Inside& in) {
        NextDialogs({in});
        UV_Form1& main = MainForm();
        lqtest::ActivateWindowOf(&main);
        lqtest::ClickOn(control(main));
    };
}

// Opens an editor from a button of the page text's property dialog, which then answers OK.
std::function<void(const Inside&)> FromPageText(QPushButton* Form8_Text::*button) {
    return [button](const Inside& in) {
        FormNamed("Form8_Text").open([button, in](QWidget& w) {
            auto& d = As<Form8_Text>(w);
            NextDialogs({in});
            lqtest::ClickOn(d.*button);
            lqtest::ClickOn(d.Command1);
        });
    };
}

template <class Form, class Box>
EditorCase Editor(const char* name, std::function<void(const Inside&)> open, Box* Form::*box,
                  std::function<QString()> stored) {
    return {name, std::move(open), [box](QWidget& w) -> QWidget* { return As<Form>(w).*box; },
            [](QWidget& w) { return As<Form>(w).Command1; }, std::move(stored)};
}

std::vector<EditorCase> Editors() {
    const auto slotComment = [] { return SpectrumSlots[0].Comment; };
    const auto commonComment = [] { return CommonComment; };
    const auto pageText = [] { return TextObjects[0].Markup; };
    return {
        Editor("spectrum comment by 変更 (Form105)",
               FromMainWindow([](UV_Form1& m) -> QWidget* { return m.Command2; }), &Form105::RichTextBox1,
               slotComment),
        Editor("spectrum comment by a click on it (Form105)",
               FromMainWindow([](UV_Form1& m) -> QWidget* { return m.Picture3; }), &Form105::RichTextBox1,
               slotComment),
        Editor("common comment by 変更 (Form106RTF)",
               FromMainWindow([](UV_Form1& m) -> QWidget* { return m.Command3; }), &Form106RTF::RichTextBox1,
               commonComment),
        Editor("common comment by a click on it (Form106RTF)",
               FromMainWindow([](UV_Form1& m) -> QWidget* { return m.Picture5; }), &Form106RTF::RichTextBox1,
               commonComment),
        Editor("page text: 文字列の編集(通常) (Form106RTF)", FromPageText(&Form8_Text::Command4),
               &Form106RTF::RichTextBox1, pageText),
        Editor("page text: 文字列の編集(制御コード) (Form105Ext)", FromPageText(&Form8_Text::Command3),
               &Form105Ext::Text1, pageText),
    };
}

TEST_F(TypingIntoForms, TheEditorsOpenWithTheKeysInTheirBox) {
    const QString typed = QStringLiteral("xyz");
    for (const EditorCase& c : Editors()) {
        SCOPED_TRACE(c.name);
        SpectrumSlots[0].Comment = CommonComment = QStringLiteral("abc");
        Arrival got;
        c.open([&](QWidget& window) {
            lqtest::ActivateWindowOf(&window);
            got.shown = true;
            got.focused = WidgetName(QApplication::focusWidget());
            lqtest::TypeToFocus(typed);
            got.after = TextOfBox(c.box(window));
            lqtest::ClickOn(c.ok(window));
        });
        ASSERT_TRUE(got.shown);
        EXPECT_TRUE(got.after.contains(typed))
            << "box holds \"" << got.after.toStdString() << "\", focus on " << got.focused.toStdString();
        EXPECT_TRUE(c.stored().contains(typed)) << "stored \"" << c.stored().toStdString() << "\"";
    }
}

// The comment editors leave every control out of the tab order: a click is the only way in.
TEST_F(TypingIntoForms, NoControlOfTheCommentEditorsIsInTheTabOrder) {
    for (const BoxCase& c : {kBoxes[0], kBoxes[1]}) {
        SCOPED_TRACE(c.name);
        QStringList inTabOrder;
        c.open([&](QWidget& window) {
            for (QWidget* w : window.findChildren<QWidget*>())
                if ((w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() && w->isVisibleTo(&window))
                    inTabOrder << WidgetName(w);
        });
        EXPECT_TRUE(inTabOrder.isEmpty()) << inTabOrder.join(QStringLiteral(", ")).toStdString();
    }
}

}  // namespace
