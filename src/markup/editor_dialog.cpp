/*
 * Passes the parent and cancel answer to AnswerDialog, with DialogString as the answer target.
 */
#include "markup/editor_dialog.h"

#include <utility>

#include "core/state.h"

namespace lq {

EditorDialog::EditorDialog(QWidget* parent, std::optional<QString> unanswered)
    : AnswerDialog(parent, DialogString, std::move(unanswered)) {}

}  // namespace lq
