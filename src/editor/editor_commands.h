#pragma once
// Installs the page editor's shell: every page editor window loaded from now on gets its
// EditorShell. The program adds it to the main form's installers.

namespace lq {

class UV_Form1;

void ConnectEditorCommands(UV_Form1& form);

}  // namespace lq
