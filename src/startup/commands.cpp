/*
 * Registers each folder's main-window installer and connects the run's mode action (m81) and exit
 * action (m71) to their handlers on the given window.
 */
#include "startup/commands.h"

#include <QAction>

#include "loadsave/load_save_commands.h"
#include "page/window/page_editor_open.h"
#include "printing/print_commands.h"
#include "startup/environment_dialog.h"
#include "view/main_window.h"

namespace lq {

void ConnectRunCommands(UV_Form1& form) {
    QObject::connect(form.m81, &QAction::triggered, &form, [&form] { form.m81_Click(); });
    QObject::connect(form.m71, &QAction::triggered, &form, [&form] { form.m71_Click(); });
}

void InstallCommands() {
    AddMainFormInstaller(&ConnectRunCommands);
    AddMainFormInstaller(&ConnectLoadSaveCommands);
    AddMainFormInstaller(&ConnectPageCommands);
    AddMainFormInstaller(&ConnectPrintCommands);
    AddMainFormInstaller(&InstallEnvironmentCommands);
}

}  // namespace lq
