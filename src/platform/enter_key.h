#pragma once
// Enter on a button that has the focus presses it, in every form, as on Windows; Enter elsewhere
// (a text box, a list) is left to the form. One event filter of the application holds the rule;
// ShowModal installs it, so every form shown modally keeps it.

namespace lq {

// Installs the rule once for the running application; later calls do nothing.
void InstallEnterPressesFocusedButton();

}  // namespace lq
