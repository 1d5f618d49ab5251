// Entry point of every test program: a Qt application on the offscreen platform that sees only the
// fonts scripts/install-deps installs, whose event handling keeps what a modal script throws within
// its test (modal_scripts.h), modal dialogs in test mode, a temporary folder of the run's own, a
// private program folder, and the start values of the state and the font tables.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/files/paths.h"
#include "core/font_services.h"
#include "core/state.h"
#include "modal_scripts.h"
#include "platform/forms/modal.h"
#include "test_support.h"

int main(int argc, char** argv) {
    // The run takes the locale its environment asks for, as the program does (LC_ALL, else each
    // LC_ variable, else LANG; the programs run once more under ja_JP.UTF-8, our users' locale,
    // which scripts/install-deps makes): one the machine lacks fails the run rather than leave it
    // under "C" in silence.
    if (!std::setlocale(LC_ALL, "")) {
        std::string asked;
        for (const char* name : {"LC_ALL", "LC_CTYPE", "LC_NUMERIC", "LC_TIME", "LC_COLLATE", "LC_MONETARY",
                                 "LC_MESSAGES", "LANG"})
            if (const char* value = std::getenv(name); value && *value)
                asked += std::string(asked.empty() ? "" : ", ") + name + "=" + value;
        std::fprintf(stderr, "the locale the environment asks for (%s) is not installed on this machine\n",
                     asked.c_str());
        return 1;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    // The run works in a temporary folder of its own (in TMPDIR), removed at its end: whatever a
    // test, or an outside program it starts, puts in the temporary folder meets no file of another
    // run or another user, and stays behind none.
    QTemporaryDir runFolder(QDir(QDir::tempPath()).filePath(QStringLiteral("lumaquill-test-XXXXXX")));
    if (!runFolder.isValid()) {
        std::fprintf(stderr, "no temporary folder in %s: %s\n", qPrintable(QDir::tempPath()),
                     qPrintable(runFolder.errorString()));
        return 1;
    }
    qputenv("TMPDIR", QFile::encodeName(runFolder.path()));
    // Qt's runtime folder too, where the session names none (a machine without a desktop): Qt would
    // otherwise say "XDG_RUNTIME_DIR not set" and make one of its own in the temporary folder.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QString runtime = runFolder.filePath(QStringLiteral("runtime"));
        QDir().mkdir(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    }
    // Qt's file dialog keeps its history and last folder in the user's settings: each test program
    // keeps its own, so no other program's last folder (such as /proc) is opened and listed.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    // The test programs' own font configuration (fonts.conf beside this file), before anything reads
    // fonts: the same faces on every machine, also for the outside programs a test starts.
    qputenv("FONTCONFIG_FILE", LQ_FONTS_CONF);
    const std::unique_ptr<QApplication> app = lqtest::MakeTestApplication(argc, argv);
    lqtest::FailTestsThatLeaveModalScripts();
    lqtest::FailTestsThatShowStrayDialogs();
    lqtest::FreshProgramFolder();
    lq::SetModalTestMode(true);
    lq::InitProgramState();
    lq::InitPrintTables();
    const int rc = RUN_ALL_TESTS();
    lq::RemovePrivateTempFolder();
    return rc;
}
