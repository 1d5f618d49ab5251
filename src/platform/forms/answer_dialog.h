#pragma once
// The protocol of the program's dialogs: a dialog answers once. An answer writes the dialog's
// answer channel (DialogString, or the main window's Tag) and closes it; a dialog closed without an
// answer (by the program, or by Esc, unless the dialog ignores it) gives its cancel answer.
//
// A derived form passes its channel and its cancel answer, and calls Answer from its buttons. A
// form without a cancel answer (the message box) leaves its channel as it was when it closes
// unanswered. A form on which Esc means nothing overrides reject() with an empty body.

#include <QDialog>
#include <QString>
#include <optional>

namespace lq {

class AnswerDialog : public QDialog {
    Q_OBJECT

public:
    // True once the dialog has answered (or been closed without an answer).
    bool Answered() const { return answered_; }

public slots:
    // Closes the dialog; a close without an answer writes the cancel answer.
    void done(int result) override;

protected:
    // `channel` must outlive the dialog; `unanswered` is the cancel answer (none: the channel
    // keeps what it holds).
    AnswerDialog(QWidget* parent, QString& channel, std::optional<QString> unanswered);

    // Writes the channel and closes the dialog; an answer after the first is ignored.
    void Answer(const QString& text);
    // Marks the dialog answered with `text` in its channel, leaving it open (for a form whose
    // answer ends the run, which then closes every dialog).
    void AnswerAndStay(const QString& text);

private:
    QString* channel_;
    std::optional<QString> unanswered_;
    bool answered_ = false;
};

}  // namespace lq
