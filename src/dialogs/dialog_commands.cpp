#include "dialogs/dialog_commands.h"

#include <QAction>

#include "view/main_window.h"

namespace lq {

void ConnectDialogCommands(UV_Form1& form) {
    for (int i = 0; i < kListRows; ++i) {
        const auto index = static_cast<int16_t>(i);
        QObject::connect(form.m61[i], &QAction::triggered, &form, [&form, index] { form.m61_Click(index); });
    }
}

}  // namespace lq
