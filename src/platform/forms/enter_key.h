#pragma once
// Enter on a button that has the focus presses it, in every form, as on Windows; Enter elsewhere
// (a text box, a list) is left to the form. One event filter of the application holds the rule;
// ShowModal installs it, so every form shown modally keeps it.
//
// A form that previews its keys (its own key handler sees every key before its controls, as an
// event filter on them) keeps Enter too: there the rule lets the key go to the form first and
// presses the focused button only when the key comes back unused.

class QWidget;

namespace lq {

// Installs the rule once for the running application; later calls do nothing.
void InstallEnterPressesFocusedButton();

// Key preview of a form (a window): on, its key handler comes before the Enter rule.
void SetKeyPreview(QWidget* form, bool on);
bool KeyPreview(const QWidget* form);

}  // namespace lq
