#pragma once
// A modal dialog that answers its opener once, through a text channel (the main window's Tag or
// DialogString). Closing it in any other way (Esc, the window closed by the program) gives its
// cancel answer.

#include <QDialog>
#include <QString>

namespace lq {

class AnswerOnceDialog : public QDialog {
    Q_OBJECT

public:
    bool Answered() const { return answered_; }

public slots:
    void reject() override;

protected:
    // `channel` must outlive the dialog.
    AnswerOnceDialog(QWidget* parent, QString& channel, QString unanswered);
    // Writes the answer into the channel and closes the dialog; later answers change nothing.
    void Answer(const QString& text);
    void done(int result) override;

private:
    QString& channel_;
    QString unanswered_;
    bool answered_ = false;
};

}  // namespace lq
