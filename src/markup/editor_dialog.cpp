#include "markup/editor_dialog.h"

#include <QKeyEvent>

#include "core/state.h"

namespace lq {

EditorDialog::EditorDialog(QWidget* parent, Qt::WindowFlags extra)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | extra) {}

void EditorDialog::Answer(const QString& text) {
    if (answered_) return;
    answered_ = true;
    DialogString = text;
    hide();
    QDialog::done(QDialog::Accepted);
}

// The window manager's close.
void EditorDialog::reject() {
    if (!answered_) Cancel();
}

void EditorDialog::done(int result) {
    if (!answered_) {
        Cancel();
        return;
    }
    QDialog::done(result);
}

void EditorDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace lq
