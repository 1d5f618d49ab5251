#include "startup/commands.h"

#include <QAction>

#include "loadsave/load_save_commands.h"
#include "page/page_editor_open.h"
#include "startup/environment_dialog.h"
#include "view/main_window.h"

namespace lq {
namespace {

// Commands whose folders have not filled them in yet: the empty handlers of
// view/main_window_commands.cpp. A folder that fills one in defines it, connects it in its own
// installer and takes its line out of here.
void ConnectWaitingCommands(UV_Form1& form) {
    struct Item {
        QAction* UV_Form1::*action;
        void (UV_Form1::*handler)();
    };
    const Item items[] = {
        {&UV_Form1::m23, &UV_Form1::m23_Click},
    };
    for (const Item& it : items)
        QObject::connect(form.*it.action, &QAction::triggered, &form,
                         [&form, h = it.handler] { (form.*h)(); });
}

}  // namespace

void ConnectRunCommands(UV_Form1& form) {
    QObject::connect(form.m81, &QAction::triggered, &form, [&form] { form.m81_Click(); });
    QObject::connect(form.m71, &QAction::triggered, &form, [&form] { form.m71_Click(); });
}

void InstallCommands() {
    AddMainFormInstaller(&ConnectRunCommands);
    AddMainFormInstaller(&ConnectLoadSaveCommands);
    AddMainFormInstaller(&ConnectPageCommands);
    AddMainFormInstaller(&InstallEnvironmentCommands);
    AddMainFormInstaller(&ConnectWaitingCommands);
}

}  // namespace lq
