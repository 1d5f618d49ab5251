#pragma once
// Installs the commands of the main window: each folder above the window connects the handlers
// it fills in (the run's mode and exit commands here, the load commands in loadsave/), and the
// commands still waiting for their folders are connected to their empty handlers. Folders above
// the start (dialogs/, editor/) add their own installers in app/main.cpp before Main.

namespace lq {

class UV_Form1;

// Adds every folder's main-window installer (AddMainFormInstaller); Main calls it first.
void InstallCommands();

// The run's commands: the mode command (m81) and the exit command (m71), which the window's
// close box also runs.
void ConnectRunCommands(UV_Form1& form);

}  // namespace lq
