// Lumaquill: view, compare, annotate and print optical spectra.

#include <QApplication>

#include "dialogs/dialog_commands.h"
#include "editor/editor_commands.h"
#include "startup/startup.h"
#include "view/main_window.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lumaquill"));
    // CommandLine is set from the arguments before the installers are added and before lq::Main is
    // called. The result of RunProgramLoop becomes the process exit code.
    lq::CommandLine = lq::CommandLineOf(QCoreApplication::arguments());
    lq::AddMainFormInstaller(&lq::ConnectDialogCommands);
    lq::AddMainFormInstaller(&lq::ConnectEditorCommands);
    lq::Main();
    return lq::RunProgramLoop();
}
