/*
 * An application-wide event filter makes Return or Enter, with no modifier but the keypad's, click
 * a visible, enabled push button that holds its window's focus, and swallows the key. Any other
 * key or target passes on untouched. The filter is made once, parented to the application.
 */
#include "platform/enter_key.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>

namespace lq {
namespace {

class EnterPressesFocusedButton : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
        // Keypad Enter carries the keypad modifier, so only that bit is allowed; Shift, Ctrl or
        // Alt with Enter passes on.
        if (key->modifiers() & ~Qt::KeypadModifier) return false;
        auto* button = qobject_cast<QPushButton*>(watched);
        // The button the window's focus is on (the window need not be the active one).
        if (!button || button->window()->focusWidget() != button || !button->isVisible() ||
            !button->isEnabled())
            return false;
        button->click();
        return true;
    }
};

}  // namespace

void InstallEnterPressesFocusedButton() {
    static QPointer<QObject> installed;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || installed) return;
    installed = new EnterPressesFocusedButton(app);
    app->installEventFilter(installed);
}

}  // namespace lq
