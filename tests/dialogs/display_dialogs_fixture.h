#pragma once
// What the tests of the display dialogs share: the main window laid out with the default
// settings in absorption mode, scripts for the next modal dialog, and the message boxes recorded.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <memory>
#include <vector>

#include "core/message_box.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "modal_scripts.h"
#include "platform/forms/modal.h"
#include "view/main_window.h"

namespace lqtest {

class DisplayDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        lq::InitProgramState();
        lq::InitDefaultSettings();
        lq::SpectrumKind = lq::kModeAbsorption;
        lq::SetYRangesForKind(lq::kModeAbsorption);
        lq::CurrentCursorColor = lq::CursorColor1;
        lq::ClearModalScripts();
        lq::ResetUnscriptedModalCount();
        form = &lq::MainForm();
        form->LayOut(12000, 9000);
    }
    void TearDown() override {
        lq::ClearModalScripts();
        lq::UnloadMainForm();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        lq::InitProgramState();
        lq::InitDefaultSettings();
    }

    // Queues a script for the next modal dialog, which must be of type T.
    template <typename T, typename F>
    void Next(F script) {
        NextModal<T>(script);
    }

    // The next modal dialog is a message box: its text is recorded and it is answered with OK.
    void NextBox() {
        lq::QueueModalScript([boxes = boxes_](QDialog& d) {
            auto* box = qobject_cast<lq::FormMsg*>(&d);
            ASSERT_NE(box, nullptr) << "expected a message box, got " << d.windowTitle().toStdString();
            boxes->push_back(box->MsgText);
            box->Command1->click();
        });
    }
    const std::vector<QString>& Boxes() const { return *boxes_; }

    lq::UV_Form1* form = nullptr;

private:
    std::shared_ptr<std::vector<QString>> boxes_ = std::make_shared<std::vector<QString>>();
};

}  // namespace lqtest
