#pragma once
// Hooks through which folders above the page folder add their controls and commands to a newly
// built page editor window. Each is set by its folder's installer and called once per window,
// after the window's own controls exist.

namespace lq {

class Form8;

// Set by the printing folder: adds the print commands' buttons to the command column.
inline void (*PageEditorPrintHook)(Form8&) = nullptr;

}  // namespace lq
