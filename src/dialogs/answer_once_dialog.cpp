/*
 * answered_ latches on the first write to channel_. Answer, reject and done all close the dialog,
 * but only the first of them decides what the channel holds.
 */
#include "dialogs/answer_once_dialog.h"

#include <utility>

namespace lq {

AnswerOnceDialog::AnswerOnceDialog(QWidget* parent, QString& channel, QString unanswered)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      channel_(channel),
      unanswered_(std::move(unanswered)) {}

void AnswerOnceDialog::Answer(const QString& text) {
    if (!answered_) {
        answered_ = true;
        channel_ = text;
    }
    QDialog::done(QDialog::Accepted);
}

void AnswerOnceDialog::reject() {
    Answer(unanswered_);
}

void AnswerOnceDialog::done(int result) {
    if (!answered_) {
        answered_ = true;
        channel_ = unanswered_;
    }
    QDialog::done(result);
}

}  // namespace lq
