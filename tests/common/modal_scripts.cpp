#include "modal_scripts.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <cxxabi.h>
#include <cstdlib>
#include <string>

namespace lqtest {
namespace {

std::string Demangled(const char* name) {
    int status = 0;
    char* readable = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    std::string text = status == 0 && readable ? readable : name;
    std::free(readable);
    return text;
}

// The modal dialog an event handler ran in: the receiver's own, or else the one on top.
QDialog* DialogOf(QObject* receiver) {
    for (QObject* o = receiver; o; o = o->parent())
        if (auto* dialog = qobject_cast<QDialog*>(o); dialog && dialog->isVisible()) return dialog;
    return qobject_cast<QDialog*>(QApplication::activeModalWidget());
}

class TestApplication : public QApplication {
public:
    using QApplication::QApplication;

    // An exception out of an event handler would end the whole program: it fails the running test
    // instead, and the modal dialog it ran in is closed, so that whatever opened it goes on.
    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (const UnexpectedWindow&) {
        } catch (const std::exception& e) {
            ADD_FAILURE() << "an event handler threw: " << e.what();
        } catch (...) {
            ADD_FAILURE() << "an event handler threw";
        }
        if (QDialog* dialog = DialogOf(receiver)) dialog->done(QDialog::Rejected);
        return false;
    }
};

// A script still queued when its test ends was meant for a dialog that never came: it fails that
// test, and goes, so that it never meets a dialog of the next one.
class LeftScripts : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override {
        if (const int left = lq::PendingModalScripts(); left > 0) {
            ADD_FAILURE() << left << " modal script(s) left queued: the dialogs they were for never came";
            lq::ClearModalScripts();
        }
    }
};

}  // namespace

void ReportUnexpectedWindow(const char* expected, const QWidget& met) {
    ADD_FAILURE() << "expected a " << Demangled(expected) << ", met a " << met.metaObject()->className()
                  << " \"" << met.windowTitle().toStdString() << '"';
}

std::unique_ptr<QApplication> MakeTestApplication(int& argc, char** argv) {
    return std::make_unique<TestApplication>(argc, argv);
}

void FailTestsThatLeaveModalScripts() {
    ::testing::UnitTest::GetInstance()->listeners().Append(new LeftScripts);
}

void FailTestsThatShowStrayDialogs() {
    lq::SetStrayModalSink([](const QString& dialog) {
        ADD_FAILURE() << "a modal dialog that no script can answer came up, and was closed: "
                      << dialog.toStdString();
    });
}

}  // namespace lqtest
