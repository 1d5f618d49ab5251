// Handlers of the main window whose work belongs to folders above it. Each does nothing until its
// own folder defines it (and removes it from here). The window calls none of them: the start
// connects them to their menu items and signals (startup/commands.cpp), and a folder that fills
// one in moves its connection into its own installer.

#include "view/main_window.h"

namespace lq {

// ---- Page editor and print settings ----
void UV_Form1::m23_Click() {}

}  // namespace lq
