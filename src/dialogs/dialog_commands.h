#pragma once
// Connects the display and analysis commands that this folder fills in to the main window's menus.
// The program adds it as a main-window installer before the start; tests of a command add it too.

namespace lq {

class UV_Form1;

void ConnectDialogCommands(UV_Form1& form);

}  // namespace lq
