#include "markup/editor_dialog.h"

#include <QKeyEvent>
#include <utility>

#include "core/state.h"

namespace lq {

EditorDialog::EditorDialog(QWidget* parent, std::optional<QString> unanswered)
    : AnswerDialog(parent, DialogString, std::move(unanswered)) {}

void EditorDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    AnswerDialog::keyPressEvent(event);
}

}  // namespace lq
