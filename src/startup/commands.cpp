#include "startup/commands.h"

#include <QAction>

#include "loadsave/load_save_commands.h"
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
        {&UV_Form1::m12, &UV_Form1::m12_Click}, {&UV_Form1::m13, &UV_Form1::m13_Click},
        {&UV_Form1::m41, &UV_Form1::m41_Click}, {&UV_Form1::m200, &UV_Form1::m200_Click},
        {&UV_Form1::m23, &UV_Form1::m23_Click},
    };
    for (const Item& it : items)
        QObject::connect(form.*it.action, &QAction::triggered, &form,
                         [&form, h = it.handler] { (form.*h)(); });

    struct SlotItem {
        SlotMenu UV_Form1::*items;
        void (UV_Form1::*handler)(int16_t);
    };
    const SlotItem slotItems[] = {
        {&UV_Form1::m201, &UV_Form1::m201_Click},
    };
    for (const SlotItem& it : slotItems) {
        for (int i = 0; i < kListRows; ++i) {
            const auto index = static_cast<int16_t>(i);
            QObject::connect((form.*it.items)[i], &QAction::triggered, &form,
                             [&form, h = it.handler, index] { (form.*h)(index); });
        }
    }

    QObject::connect(&form, &UV_Form1::LabelClicked, &form, &UV_Form1::Label_Click);
    QObject::connect(&form, &UV_Form1::LabelDblClicked, &form, &UV_Form1::Label_DblClick);
    QObject::connect(&form, &UV_Form1::Label2FilesDropped, &form, &UV_Form1::Label2_OLEDragDrop);
    QObject::connect(&form, &UV_Form1::Picture1FilesDropped, &form, &UV_Form1::Picture1_OLEDragDrop);
    QObject::connect(&form, &UV_Form1::RecentFileClicked, &form, &UV_Form1::RecentFile_Click);
}

}  // namespace

void ConnectRunCommands(UV_Form1& form) {
    QObject::connect(form.m81, &QAction::triggered, &form, [&form] { form.m81_Click(); });
    QObject::connect(form.m71, &QAction::triggered, &form, [&form] { form.m71_Click(); });
}

void InstallCommands() {
    AddMainFormInstaller(&ConnectRunCommands);
    AddMainFormInstaller(&ConnectLoadSaveCommands);
    AddMainFormInstaller(&InstallEnvironmentCommands);
    AddMainFormInstaller(&ConnectWaitingCommands);
}

}  // namespace lq
