/*
 * Wires the main window's load and save menu items, its file-name cell signals and its drop
 * signals to the UV_Form1 handlers. It reads the per-row action arrays by index, so those items
 * must already exist.
 */
#include "loadsave/load_save_commands.h"

#include <QAction>

#include "view/main_window.h"

namespace lq {

void ConnectLoadSaveCommands(UV_Form1& form) {
    for (int i = 0; i < kListRows; ++i) {
        // The row index is copied into each lambda, so every item calls its handler with its own
        // row; the form is captured by reference and is also the connection's context, so the
        // connection ends with it.
        const auto index = static_cast<int16_t>(i);
        QObject::connect(form.m110[i], &QAction::triggered, &form,
                         [&form, index] { form.m110_Click(index); });
        QObject::connect(form.m111[i], &QAction::triggered, &form,
                         [&form, index] { form.m111_Click(index); });
        QObject::connect(form.m113[i], &QAction::triggered, &form,
                         [&form, index] { form.m113_Click(index); });
        QObject::connect(form.m114[i], &QAction::triggered, &form,
                         [&form, index] { form.m114_Click(index); });
    }
    QObject::connect(form.m15, &QAction::triggered, &form, [&form] { form.m15_Click(); });
    QObject::connect(form.m16, &QAction::triggered, &form, [&form] { form.m16_Click(); });
    QObject::connect(form.m12, &QAction::triggered, &form, [&form] { form.m12_Click(); });
    QObject::connect(form.m13, &QAction::triggered, &form, [&form] { form.m13_Click(); });
    QObject::connect(&form, &UV_Form1::Label2DblClicked, &form, &UV_Form1::Label2_DblClick);
    QObject::connect(&form, &UV_Form1::Label2FilesDropped, &form, &UV_Form1::Label2_OLEDragDrop);
    QObject::connect(&form, &UV_Form1::Picture1FilesDropped, &form, &UV_Form1::Picture1_OLEDragDrop);
    QObject::connect(&form, &UV_Form1::RecentFileClicked, &form, &UV_Form1::RecentFile_Click);
}

}  // namespace lq
