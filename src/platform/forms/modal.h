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
// In test mode a modal dialog that is shown another way than through ShowModal (a message box of
// Qt's own file or print dialog: a file that is not there, a file to overwrite) is closed once the
// events queued before it came have run, since no script waits for it, and said to this sink (its
// class, title and text); the test programs make it a failure of the running test. Test mode needs
// the application object for it.
void SetStrayModalSink(std::function<void(const QString&)> sink);
// A script that answers such a dialog itself, from a timer it started before the dialog came,
// claims it first; test mode then leaves the dialog to it.
void ClaimModal(QDialog& dialog);
bool ModalTestMode();
int UnscriptedModalCount();
void ResetUnscriptedModalCount();
// Window titles of the modal dialogs shown so far in test mode, oldest first.
const QStringList& ShownModalTitles();

}  // namespace lq
