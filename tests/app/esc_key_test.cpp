// Esc in every dialog, pressed as a person presses it: the dialog opened by its road, the key sent
// to the widget that holds the focus. Each dialog closes as its cancel (or "No") closes it; the
// windows that are no dialogs stay.

#include <gtest/gtest.h>

#include <QApplication>
#include <QStringList>
#include <QTest>
#include <set>
#include <string>

#include "every_form.h"
#include "platform/forms/modal.h"
#include "typing.h"

using lqtest::FormRoad;
using lqtest::Inside;

namespace {

class EscInEveryDialog : public lqtest::ProgramForms {};

// Windows on which Esc closes nothing: the main window, the splash, the page editor (whose Esc
// keeps a text being typed; it closes with its close box, "戻る" or "終　了"), and the start dialog,
// whose only way out besides the two kinds of spectra is "終了", the end of the program.
const std::set<std::string> kNoDialogs = {"UV_Form1", "Form00", "Form0", "Form8", "Form8 with the text tool",
                                          "Form8 with the picture export panel"};

TEST_F(EscInEveryDialog, ClosesItAsItsCancelDoes) {
    QStringList open;
    int pressed = 0;
    for (const FormRoad& road : lqtest::EveryForm()) {
        if (kNoDialogs.count(road.name)) continue;
        SCOPED_TRACE(road.name);
        bool stays = false;
        road.open([&](QWidget& w) {
            lqtest::ActivateWindowOf(&w);
            // The key goes to the widget that holds the focus, or to the window where none does.
            QWidget* focused = QApplication::focusWidget();
            ASSERT_TRUE(!focused || focused->window() == &w) << lqtest::WidgetName(focused).toStdString();
            // Cancel of the settings of all spectra asks first, and the person says yes.
            if (road.name == std::string("Form4"))
                lqtest::NextDialogs({[](QWidget& box) {
                    lqtest::ActivateWindowOf(&box);
                    lqtest::KeyToFocus(Qt::Key_Y);
                }});
            QTest::keyClick(focused ? focused : &w, Qt::Key_Escape);
            stays = w.isVisible();
            ++pressed;
        });
        if (stays) open << QString::fromUtf8(road.name);
        lq::ClearModalScripts();
    }
    EXPECT_GT(pressed, 30);
    EXPECT_TRUE(open.isEmpty()) << "open after Esc: " << open.join(QStringLiteral(", ")).toStdString();
}

}  // namespace
