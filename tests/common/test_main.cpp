// Entry point of every test program: a Qt application on the offscreen platform that sees only the
// fonts scripts/install-deps installs, whose event handling keeps what a modal script throws within
// its test (modal_scripts.h), modal dialogs in test mode, a private program folder, and the start
// values of the state and the font tables.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include "base/files/paths.h"
#include "core/font_services.h"
#include "core/state.h"
#include "modal_scripts.h"
#include "platform/forms/modal.h"
#include "test_support.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    // Qt's file dialog keeps its history and last folder in the user's settings: each test program
    // keeps its own, so no other program's last folder (such as /proc) is opened and listed.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    // The test programs' own font configuration (fonts.conf beside this file), before anything reads
    // fonts: the same faces on every machine, also for the outside programs a test starts.
    qputenv("FONTCONFIG_FILE", LQ_FONTS_CONF);
    const std::unique_ptr<QApplication> app = lqtest::MakeTestApplication(argc, argv);
    lqtest::FailTestsThatLeaveModalScripts();
    lqtest::FreshProgramFolder();
    lq::SetModalTestMode(true);
    lq::InitProgramState();
    lq::InitPrintTables();
    const int rc = RUN_ALL_TESTS();
    lq::RemovePrivateTempFolder();
    return rc;
}
