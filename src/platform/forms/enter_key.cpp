#include "platform/forms/enter_key.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>

namespace lq {
namespace {

const char* const kKeyPreviewProperty = "lqKeyPreview";

// The button the window's focus is on (the window need not be the active one), if it can be pressed.
QPushButton* FocusedButton(const QWidget* w) {
    auto* button = qobject_cast<QPushButton*>(w->window()->focusWidget());
    if (!button || !button->isVisible() || !button->isEnabled()) return nullptr;
    return button;
}

class EnterPressesFocusedButton : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
        if (key->modifiers() & ~Qt::KeypadModifier) return false;
        auto* w = static_cast<QWidget*>(watched);
        QPushButton* button = FocusedButton(w);
        if (!button) return false;
        if (KeyPreview(w->window())) {
            // The key goes to the button and the form's handler on it first; one that nobody used
            // comes back to the button's parents, and there the rule presses the button.
            if (w == button || !w->isAncestorOf(button)) return false;
        } else if (w != button) {
            return false;
        }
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

void SetKeyPreview(QWidget* form, bool on) {
    if (form) form->setProperty(kKeyPreviewProperty, on);
}

bool KeyPreview(const QWidget* form) {
    return form && form->property(kKeyPreviewProperty).toBool();
}

}  // namespace lq
