#include "platform/forms/modal.h"

#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <deque>
#include <vector>

#include "platform/forms/drop_down_lists.h"
#include "platform/forms/enter_key.h"
#include "platform/forms/file_types.h"
#include "platform/forms/window_placement.h"

namespace lq {
namespace {

struct ModalState {
    std::deque<ModalScript> scripts;
    bool testMode = false;
    int unscripted = 0;
    QStringList titles;
    std::vector<QPointer<QDialog>> showing;  // the dialogs ShowModal has up, the innermost last
    std::function<void(const QString&)> straySink;
};

ModalState& S() {
    static ModalState s;
    return s;
}

bool ShownByShowModal(const QDialog* dialog) {
    for (const QPointer<QDialog>& d : S().showing)
        if (d == dialog) return true;
    return false;
}

// Closes, in test mode, a modal dialog that ShowModal does not show and no script claimed, once
// the events queued before it came have run: nothing will ever answer it.
void CloseStrayModal(QDialog* dialog) {
    ModalState& s = S();
    if (!s.testMode || !dialog->isVisible() || ShownByShowModal(dialog) || dialog->property("lqClaimed").toBool())
        return;
    QString what = QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(dialog->metaObject()->className()),
                                                    dialog->windowTitle());
    if (auto* box = qobject_cast<QMessageBox*>(dialog)) what += QStringLiteral(": ") + box->text();
    if (s.straySink) s.straySink(what);
    dialog->done(QDialog::Rejected);
}

// Watches for modal dialogs as they are shown.
class StrayModalWatcher : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show || !S().testMode) return false;
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (!dialog || !dialog->isModal() || ShownByShowModal(dialog)) return false;
        QPointer<QDialog> guard(dialog);
        QTimer::singleShot(0, dialog, [guard]() {
            if (guard) CloseStrayModal(guard);
        });
        return false;
    }
};

// A closed dialog leaves the keys with the window that opened it, on the control that had them
// (or the window itself), whatever window the system activates next.
void GiveFocusBack(QWidget* opener, QWidget* focus) {
    if (!opener || !opener->isVisible()) return;
    opener->activateWindow();
    if (focus && focus->window() == opener && focus->isVisible() && focus->isEnabled())
        focus->setFocus(Qt::OtherFocusReason);
    else if (!opener->focusWidget())
        opener->setFocus(Qt::OtherFocusReason);
}

}  // namespace

int ShowModal(QDialog& dialog) {
    InstallEnterPressesFocusedButton();
    InstallFilesListedByNameOnly();
    InstallWindowsKeptOnScreen();
    InstallDropDownListsFitTheirItems();
    // The window that opened the dialog, and the control that had its focus.
    QPointer<QWidget> opener = dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
    QPointer<QWidget> focus = opener ? opener->focusWidget() : nullptr;
    ModalState& s = S();
    if (s.testMode) s.titles.append(dialog.windowTitle());
    if (!s.scripts.empty()) {
        ModalScript script = std::move(s.scripts.front());
        s.scripts.pop_front();
        QPointer<QDialog> guard(&dialog);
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
    s.showing.emplace_back(&dialog);
    const int result = dialog.exec();
    std::erase_if(s.showing, [&dialog](const QPointer<QDialog>& d) { return !d || d == &dialog; });
    GiveFocusBack(opener, focus);
    return result;
}

void QueueModalScript(ModalScript script) { S().scripts.push_back(std::move(script)); }
void ClearModalScripts() { S().scripts.clear(); }
int PendingModalScripts() { return static_cast<int>(S().scripts.size()); }
void SetModalTestMode(bool on) {
    S().testMode = on;
    static bool watching = false;
    if (on && !watching && qApp) {
        watching = true;
        qApp->installEventFilter(new StrayModalWatcher(qApp));
    }
}
void SetStrayModalSink(std::function<void(const QString&)> sink) { S().straySink = std::move(sink); }
void ClaimModal(QDialog& dialog) { dialog.setProperty("lqClaimed", true); }
bool ModalTestMode() { return S().testMode; }
int UnscriptedModalCount() { return S().unscripted; }
void ResetUnscriptedModalCount() {
    S().unscripted = 0;
    S().titles.clear();
}
const QStringList& ShownModalTitles() { return S().titles; }

}  // namespace lq
