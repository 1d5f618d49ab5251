#pragma once
// Every modal dialog of the program is shown through ShowModal. Tests queue a script for the next
// modal dialog (fill its controls, click a button); the script runs once the dialog is up, and a
// dialog that the script leaves open is closed, so no test ever blocks.

#include <QDialog>
#include <QString>
#include <functional>

namespace lq {

using ModalScript = std::function<void(QDialog&)>;

// Shows the dialog modally, within the screen (platform/forms/window_placement.h), and returns
// QDialog::result() when it closes. The window that opened it
// (its parent's window) is then active again, with the focus on the control that had it, so its
// keys work at once.
int ShowModal(QDialog& dialog);

// Queues a script for the next modal dialog (first in, first out).
void QueueModalScript(ModalScript script);
void ClearModalScripts();
int PendingModalScripts();

// In test mode a modal dialog without a queued script is closed at once (and counted), instead of
// waiting for a user who is not there.
void SetModalTestMode(bool on);
bool ModalTestMode();
int UnscriptedModalCount();
void ResetUnscriptedModalCount();
// Window titles of the modal dialogs shown so far in test mode, oldest first.
const QStringList& ShownModalTitles();

}  // namespace lq
