#pragma once
// The file dialogs tell a file's type and icon from its name alone. Qt's own rule reads the first
// bytes of a file whose name leaves its type open, on the thread that draws the windows, whenever a
// dialog lists a folder or completes a typed path: a file of /proc, a device or a FIFO can keep
// that read waiting for ever, and the program with it.

class QWidget;

namespace lq {

// Gives the file dialogs and the file lists of completers within `window` (itself included)
// types and icons by name.
void ListFilesByNameOnly(QWidget& window);

// Installs, once for the running application, the rule that every window gets
// ListFilesByNameOnly as it is shown: the file dialogs that Qt opens by itself (the print dialog's
// "..." button) keep it too. ShowModal installs it.
void InstallFilesListedByNameOnly();

}  // namespace lq
