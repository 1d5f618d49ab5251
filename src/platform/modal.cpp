/*
 * Shows dialogs modally, with a hook for driving them without a user. Scripts queued by
 * QueueModalScript are used one per ShowModal call, oldest first; each runs from a zero-delay
 * timer, so it acts on the dialog once exec has started its event loop. In test mode, a dialog
 * with no script waiting is rejected the same way and counted, and every title shown is recorded.
 * All of this state is one process-wide static that lasts until it is cleared or reset.
 */
#include "platform/modal.h"

#include <QPointer>
#include <QTimer>
#include <deque>

#include "platform/enter_key.h"

namespace lq {
namespace {

struct ModalState {
    std::deque<ModalScript> scripts;
    bool testMode = false;
    int unscripted = 0;
    QStringList titles;
};

ModalState& S() {
    static ModalState s;
    return s;
}

}  // namespace

int ShowModal(QDialog& dialog) {
    InstallEnterPressesFocusedButton();
    ModalState& s = S();
    // Titles are kept only in test mode, and only ResetUnscriptedModalCount clears them.
    if (s.testMode) s.titles.append(dialog.windowTitle());
    if (!s.scripts.empty()) {
        ModalScript script = std::move(s.scripts.front());
        s.scripts.pop_front();
        QPointer<QDialog> guard(&dialog);
        // The dialog is the timer's context, so the call is dropped if the dialog goes first; the
        // QPointer also covers a script that deletes the dialog itself.
        QTimer::singleShot(0, &dialog, [guard, script = std::move(script)]() {
            if (!guard) return;
            script(*guard);
            // A script that did not answer leaves the dialog open: close it so the caller goes on.
            if (guard && guard->isVisible()) guard->done(QDialog::Rejected);
        });
    } else if (s.testMode) {
        ++s.unscripted;
        QPointer<QDialog> guard(&dialog);
        QTimer::singleShot(0, &dialog, [guard]() {
            if (guard && guard->isVisible()) guard->done(QDialog::Rejected);
        });
    }
    dialog.setModal(true);
    return dialog.exec();
}

void QueueModalScript(ModalScript script) { S().scripts.push_back(std::move(script)); }
void ClearModalScripts() { S().scripts.clear(); }
int PendingModalScripts() { return static_cast<int>(S().scripts.size()); }
void SetModalTestMode(bool on) { S().testMode = on; }
bool ModalTestMode() { return S().testMode; }
int UnscriptedModalCount() { return S().unscripted; }
void ResetUnscriptedModalCount() {
    S().unscripted = 0;
    S().titles.clear();
}
const QStringList& ShownModalTitles() { return S().titles; }

}  // namespace lq
