/*
 * Connects the main window's display menu items and label signals to the UV_Form1 handlers. The
 * per-row menus m51, m61 and m201 get one connection per row, each carrying its row number.
 */
#include "dialogs/dialog_commands.h"

#include <QAction>

#include "view/main_window.h"

namespace lq {

// The form is captured by reference; passing &form as the context object ends each connection when
// the form is destroyed.
void ConnectDialogCommands(UV_Form1& form) {
    QObject::connect(form.m21, &QAction::triggered, &form, [&form] { form.m21_Click(); });
    QObject::connect(form.m24, &QAction::triggered, &form, [&form] { form.m24_Click(); });
    QObject::connect(form.m32, &QAction::triggered, &form, [&form] { form.m32_Click(); });
    QObject::connect(form.m200, &QAction::triggered, &form, [&form] { form.m200_Click(); });
    QObject::connect(&form, &UV_Form1::LabelClicked, &form, &UV_Form1::Label_Click);
    QObject::connect(&form, &UV_Form1::LabelDblClicked, &form, &UV_Form1::Label_DblClick);
    for (int i = 0; i < kListRows; ++i) {
        // The index is copied into each lambda, so the item for row 3 calls its handler with 3,
        // not with the loop variable's last value.
        const auto index = static_cast<int16_t>(i);
        QObject::connect(form.m51[i], &QAction::triggered, &form, [&form, index] { form.m51_Click(index); });
        QObject::connect(form.m61[i], &QAction::triggered, &form, [&form, index] { form.m61_Click(index); });
        QObject::connect(form.m201[i], &QAction::triggered, &form,
                         [&form, index] { form.m201_Click(index); });
    }
}

}  // namespace lq
