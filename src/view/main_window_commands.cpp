// Handlers of the main window whose work belongs to folders above it. Each does nothing until its
// own folder defines it (and removes it from here). The window calls none of them: the start
// connects them to their menu items and signals (startup/commands.cpp), and a folder that fills
// one in moves its connection into its own installer.

#include "view/main_window.h"

namespace lq {

// ---- Loading and saving ----
void UV_Form1::m12_Click() {}
void UV_Form1::m13_Click() {}
void UV_Form1::RecentFile_Click(int16_t /*Index*/) {}
void UV_Form1::Label2_OLEDragDrop(int16_t /*Index*/, const QStringList& /*Files*/) {}
void UV_Form1::Picture1_OLEDragDrop(const QStringList& /*Files*/) {}

// ---- Display and analysis dialogs ----
void UV_Form1::m200_Click() {}
void UV_Form1::m201_Click(int16_t /*Index*/) {}
// A magnification cell opens the spectrum's properties.
void UV_Form1::Label_Click(int16_t Index) {
    if (Index >= 0 && Index < kListRows) m201_Click(Index);
}
void UV_Form1::Label_DblClick(int16_t Index) {
    if (Index >= 0 && Index < kListRows) m201_Click(Index);
}

// ---- Page editor and print settings ----
void UV_Form1::m41_Click() {}
void UV_Form1::m23_Click() {}

}  // namespace lq
