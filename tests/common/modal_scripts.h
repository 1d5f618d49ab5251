#pragma once
// What a modal script (platform/forms/modal.h) does when it meets another window than the one it
// was written for: it fails its own test and no other, naming the window that came.
//
// As<T> hands a script or a step the window as the form it expects. Another window is a failure
// of the running test, and the script ends there: As throws UnexpectedWindow, which the test
// programs' application takes as already reported when it comes out of an event handler, as a
// script's does (test_main.cpp). That application also turns any other exception out of an event
// handler into a failure of the running test and closes the modal dialog the handler ran in, and a
// script that a test leaves queued fails that test and is dropped before the next one starts.

#include <QDialog>
#include <QWidget>
#include <memory>
#include <stdexcept>
#include <typeinfo>

#include "platform/forms/modal.h"

class QApplication;

namespace lqtest {

// Ends a script or step that met another window than it expects; its failure is already reported.
class UnexpectedWindow : public std::runtime_error {
public:
    UnexpectedWindow() : std::runtime_error("a script met another window than it expects") {}
};

// Reports that a script expected a window of the type `expected` (a typeid name) and met `met`.
void ReportUnexpectedWindow(const char* expected, const QWidget& met);

// The window as the form a script or step expects there.
template <class Form>
Form& As(QWidget& w) {
    if (auto* form = dynamic_cast<Form*>(&w)) return *form;
    ReportUnexpectedWindow(typeid(Form).name(), w);
    throw UnexpectedWindow();
}

// Queues `script` for the next modal dialog, which it expects to be a Form.
template <class Form, class Script>
void NextModal(Script script) {
    lq::QueueModalScript([script](QDialog& d) { script(As<Form>(d)); });
}

// For the test programs' entry point: their application, whose event handling does the above, the
// check that no test leaves a script queued, and the failure of a test in which a modal dialog
// came up that no script can reach (shown by Qt itself, not through ShowModal), which test mode
// closes.
std::unique_ptr<QApplication> MakeTestApplication(int& argc, char** argv);
void FailTestsThatLeaveModalScripts();
void FailTestsThatShowStrayDialogs();

}  // namespace lqtest
