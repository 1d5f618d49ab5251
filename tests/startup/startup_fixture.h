#pragma once
// A fresh program folder for each test of a run, and scripts that answer the start dialog and the
// message box through the modal hook.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QString>

#include "core/message_box.h"
#include "core/state.h"
#include "modal_scripts.h"
#include "platform/forms/modal.h"
#include "startup/start_dialog.h"
#include "startup/startup.h"
#include "test_support.h"

namespace startuptest {

// Writes bytes to a file; returns its path.
inline QString WriteFile(const QString& folder, const QString& name, const QByteArray& bytes) {
    const QString path = folder + QLatin1Char('/') + name;
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(bytes);
    return path;
}

// The start dialog answers with user `name` and the kind button of `kind` (1 or 2).
inline void ChooseUser(const QString& name, int kind) {
    lq::QueueModalScript([name, kind](QDialog& d) {
        auto& form = lqtest::As<lq::Form0>(d);
        form.Combo1->setEditText(name);
        (kind == lq::kModeFluorescence ? form.Command2 : form.Command1)->click();
    });
}

// The start dialog answers "終了".
inline void ChooseQuit() {
    lq::QueueModalScript([](QDialog& d) { lqtest::As<lq::Form0>(d).Command3->click(); });
}

// The next message box answers with its first (OK, Yes) or second (Cancel, No) button; its text
// goes to `text` when given.
inline void AnswerMessage(int button, QString* text = nullptr) {
    lq::QueueModalScript([button, text](QDialog& d) {
        auto& box = lqtest::As<lq::FormMsg>(d);
        if (text) *text = box.MsgText;
        (button == 1 ? box.Command1 : box.Command2)->click();
    });
}

// Files of a folder by name.
inline QStringList FilesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

// Every test runs in a program folder of its own that holds the help text, so the only modal
// dialogs are those the test answers.
class RunTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = lqtest::FreshProgramFolder();
        WriteFile(folder, QStringLiteral("Textformat.rtf"), QByteArrayLiteral("{\\rtf1 help}"));
        lq::CommandLine.clear();
        lq::ClearModalScripts();
        lq::ResetUnscriptedModalCount();
        lq::SetRunEndHook(&lq::UnloadRun);  // as Main does, for tests that end a run without one
    }
    void TearDown() override {
        EXPECT_EQ(lq::PendingModalScripts(), 0) << "a scripted dialog was never shown";
        lq::ClearModalScripts();
        if (!lq::RunEnded) lq::EndRun();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        lq::CommandLine.clear();
        lq::InitProgramState();
    }

    QString folder;
};

}  // namespace startuptest
