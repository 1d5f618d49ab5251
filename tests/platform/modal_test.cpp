#include "platform/forms/modal.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QFileDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <functional>
#include <vector>

#include "modal_scripts.h"
#include "platform/forms/enter_key.h"
#include "platform/forms/ui.h"

using namespace lq;

TEST(Modal, ScriptAnswersTheNextDialog) {
    QDialog dlg;
    dlg.setWindowTitle("t");
    auto* ok = new QPushButton("OK", &dlg);
    QObject::connect(ok, &QPushButton::clicked, &dlg, &QDialog::accept);
    QueueModalScript([](QDialog& d) { d.findChild<QPushButton*>()->click(); });
    EXPECT_EQ(ShowModal(dlg), QDialog::Accepted);
    EXPECT_EQ(PendingModalScripts(), 0);
}

TEST(Modal, UnscriptedDialogIsClosedInTestMode) {
    ResetUnscriptedModalCount();
    QDialog dlg;
    dlg.setWindowTitle("nobody answers");
    EXPECT_EQ(ShowModal(dlg), QDialog::Rejected);
    EXPECT_EQ(UnscriptedModalCount(), 1);
    EXPECT_EQ(ShownModalTitles().back(), "nobody answers");
    // A script that forgets to answer still lets the caller go on.
    QueueModalScript([](QDialog&) {});
    EXPECT_EQ(ShowModal(dlg), QDialog::Rejected);
    ResetUnscriptedModalCount();
}

// A script that meets another dialog than the one it was written for, or that throws, fails its own
// test and no other: the dialog closes, whatever opened it goes on, and the next dialog takes the
// next script.
TEST(Modal, AScriptThatMeetsAnotherDialogFailsOnlyItsTest) {
    const struct {
        const char* what;
        ModalScript script;
        const char* failure;
    } cases[] = {
        {"a dialog of another kind", [](QDialog& d) { lqtest::As<QFileDialog>(d).selectFile("a"); },
         "expected a QFileDialog, met a QDialog \"a message\""},
        {"a script that throws", [](QDialog&) { (void)std::vector<int>().at(1); }, "an event handler threw: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDialog dialog;
        dialog.setWindowTitle("a message");
        int result = -1;
        EXPECT_NONFATAL_FAILURE(
            {
                QueueModalScript(c.script);
                result = ShowModal(dialog);
            },
            c.failure);
        EXPECT_EQ(result, QDialog::Rejected);
        QueueModalScript([](QDialog& d) { d.accept(); });
        EXPECT_EQ(ShowModal(dialog), QDialog::Accepted);
    }
}

// A modal dialog that comes up another way than through ShowModal (a message box of Qt's own file
// dialog, or one a handler runs itself) is one no script can answer: in test mode it is closed at
// once, fails the running test naming it, and whatever showed it goes on.
TEST(Modal, ADialogShownOutsideShowModalFailsItsTestAndCloses) {
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("not there.jws"));
    const struct {
        const char* what;
        std::function<int()> show;  // shows the stray dialog; gives the result of what it ran in
        const char* failure;
    } cases[] = {
        {"the file dialog's own warning of a file that is not there",
         [&] {
             QFileDialog open(nullptr, QStringLiteral("開く"), dir.path());
             open.setOption(QFileDialog::DontUseNativeDialog);
             open.setFileMode(QFileDialog::ExistingFile);
             QueueModalScript([&missing](QDialog& d) {
                 auto& dialog = lqtest::As<QFileDialog>(d);
                 dialog.selectFile(missing);
                 QMetaObject::invokeMethod(&dialog, "accept", Qt::DirectConnection);
             });
             return ShowModal(open);
         },
         "QMessageBox \"開く\""},
        {"a message box run on its own",
         [] {
             QMessageBox box(QMessageBox::Warning, QStringLiteral("独自"), QStringLiteral("誰も答えない"),
                             QMessageBox::Ok | QMessageBox::Cancel);
             return box.exec();
         },
         "QMessageBox \"独自\": 誰も答えない"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int result = -1;
        EXPECT_NONFATAL_FAILURE(result = c.show(), c.failure);
        EXPECT_NE(result, QDialog::Accepted);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

// A form's own key handler on its controls (its key preview): it sees every key, and takes Enter
// when it is told to.
class PreviewHandler : public QObject {
public:
    bool takesEnter = false;
    int seen = 0;  // keys seen

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        ++seen;
        const int key = static_cast<QKeyEvent*>(event)->key();
        return takesEnter && (key == Qt::Key_Return || key == Qt::Key_Enter);
    }
};

// Enter presses the button that has the focus in every form shown modally, whether or not it is a
// default button; Enter in a text box presses none; Shift+Enter is no Enter. A form that previews
// its keys sees Enter first and keeps it when its handler takes it; one its handler leaves presses
// the button all the same, once.
TEST(Modal, EnterPressesTheFocusedButton) {
    enum Preview { kNone, kTakesEnter, kLeavesEnter };
    const struct {
        const char* what;
        Preview preview;
        int target;  // 0 the text box, 1 and 2 the buttons
        Qt::KeyboardModifiers modifiers;
        Qt::Key key;
        int pressed;  // the button pressed, 0 none
    } cases[] = {
        {"Return on the second button", kNone, 2, Qt::NoModifier, Qt::Key_Return, 2},
        {"Enter of the keypad on the first", kNone, 1, Qt::KeypadModifier, Qt::Key_Enter, 1},
        {"Return in the text box", kNone, 0, Qt::NoModifier, Qt::Key_Return, 0},
        {"Shift+Return on a button", kNone, 2, Qt::ShiftModifier, Qt::Key_Return, 0},
        {"a form that takes Return keeps it", kTakesEnter, 2, Qt::NoModifier, Qt::Key_Return, 0},
        {"a form that takes Enter keeps it", kTakesEnter, 1, Qt::KeypadModifier, Qt::Key_Enter, 0},
        {"a form that leaves Return: the button", kLeavesEnter, 2, Qt::NoModifier, Qt::Key_Return, 2},
        {"a form that leaves Return in a box", kLeavesEnter, 0, Qt::NoModifier, Qt::Key_Return, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDialog dlg;
        auto* box = new QLineEdit(&dlg);
        auto* first = new QPushButton("1", &dlg);
        auto* second = new QPushButton("2", &dlg);
        for (QPushButton* b : {first, second}) b->setAutoDefault(false);  // as the forms make them
        PreviewHandler handler;
        if (c.preview != kNone) {
            SetKeyPreview(&dlg, true);
            handler.takesEnter = c.preview == kTakesEnter;
            for (QWidget* w : {static_cast<QWidget*>(box), static_cast<QWidget*>(first), static_cast<QWidget*>(second)})
                w->installEventFilter(&handler);
        }
        int pressed = 0;
        int presses = 0;
        QObject::connect(first, &QPushButton::clicked, [&] {
            pressed = 1;
            ++presses;
        });
        QObject::connect(second, &QPushButton::clicked, [&] {
            pressed = 2;
            ++presses;
        });
        QueueModalScript([&](QDialog&) {
            QWidget* target = c.target == 0 ? static_cast<QWidget*>(box) : c.target == 1 ? first : second;
            target->setFocus();
            QKeyEvent key(QEvent::KeyPress, c.key, c.modifiers);
            QCoreApplication::sendEvent(target, &key);
        });
        ShowModal(dlg);
        EXPECT_EQ(pressed, c.pressed);
        EXPECT_EQ(presses, c.pressed == 0 ? 0 : 1);
        if (c.preview != kNone) {
            EXPECT_EQ(handler.seen, 1);  // the form saw the key first, once
        }
    }
}

TEST(Ui, TwipsAndBusyCursor) {
    EXPECT_EQ(TwipsToPixels(1440), 96);
    EXPECT_EQ(TwipsToPixels(405), 27);
    EXPECT_EQ(TwipsToPixels(22.5), 2);  // 1.5 -> 2
    SetBusyCursor(true);
    SetBusyCursor(true);
    EXPECT_TRUE(BusyCursorShown());
    SetBusyCursor(false);
    EXPECT_FALSE(BusyCursorShown());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    { BusyCursorScope scope; EXPECT_TRUE(BusyCursorShown()); }
    EXPECT_FALSE(BusyCursorShown());
}
