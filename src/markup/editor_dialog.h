#pragma once
// The base of the text editors' dialogs: an answer-once dialog on DialogString without a close
// box. A close that is not an answer (Esc, the window manager's, the program's) gives the form's
// cancel answer.

#include <QString>
#include <optional>

#include "platform/forms/answer_dialog.h"

namespace lq {

class EditorDialog : public AnswerDialog {
    Q_OBJECT

protected:
    EditorDialog(QWidget* parent, std::optional<QString> unanswered);
};

}  // namespace lq
