// lq_screenshots: pictures of the program's windows for a person to look at. Each picture set drives
// a window as the tests do and saves PNG files in the folder named on the command line:
//
//   build/lq_screenshots <folder> [--gtest_filter=<sets>]
//
// It is a tool, not a test: nothing here checks what the pictures show. It runs on Qt's offscreen
// platform unless QT_QPA_PLATFORM names another (a display server shows the machine's own fonts and
// printers).

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>

#include "base/files/paths.h"
#include "core/font_services.h"
#include "core/state.h"
#include "pictures.h"
#include "platform/forms/modal.h"
#include "test_support.h"

namespace lqshots {
namespace {
QString folder;
}  // namespace

QString PictureFolder() {
    return folder;
}

QString PicturePath(const QString& name) {
    return QDir(folder).filePath(name);
}

}  // namespace lqshots

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: lq_screenshots <folder> [--gtest_filter=<picture sets>]\n");
        return 2;
    }
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QApplication app(argc, argv);
    lqshots::folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    if (!QDir().mkpath(lqshots::folder)) {
        std::fprintf(stderr, "lq_screenshots: cannot make the folder %s\n", argv[1]);
        return 1;
    }
    lqtest::FreshProgramFolder();
    lq::SetModalTestMode(true);
    lq::InitProgramState();
    lq::InitPrintTables();
    const int rc = RUN_ALL_TESTS();
    lq::RemovePrivateTempFolder();
    return rc;
}
