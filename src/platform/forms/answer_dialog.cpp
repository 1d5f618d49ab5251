/*
 * A dialog writes its answer channel at most once: the first answer, or the first close without
 * one, sets answered_, and every later write is skipped.
 */
#include "platform/forms/answer_dialog.h"

#include <utility>

namespace lq {

AnswerDialog::AnswerDialog(QWidget* parent, QString& channel, std::optional<QString> unanswered)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      channel_(&channel),
      unanswered_(std::move(unanswered)) {}

void AnswerDialog::AnswerAndStay(const QString& text) {
    if (answered_) return;
    answered_ = true;
    *channel_ = text;
}

void AnswerDialog::Answer(const QString& text) {
    if (answered_) return;
    AnswerAndStay(text);
    QDialog::done(QDialog::Accepted);
}

void AnswerDialog::done(int result) {
    if (!answered_) {
        answered_ = true;
        // Without a cancel answer the channel keeps its value.
        if (unanswered_) *channel_ = *unanswered_;
    }
    QDialog::done(result);
}

}  // namespace lq
