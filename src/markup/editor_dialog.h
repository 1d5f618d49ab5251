#pragma once
// The base of the text editors' dialogs: a dialog without a close box that answers once. Its
// Cancel is the way out of every close that is not an answer: the window manager's close and a
// close from the modal hook run Cancel(); Esc does nothing.

#include <QDialog>
#include <QString>

namespace lq {

class EditorDialog : public QDialog {
    Q_OBJECT

public:
    explicit EditorDialog(QWidget* parent, Qt::WindowFlags extra = {});

    bool Answered() const { return answered_; }

protected:
    // Writes DialogString and closes the dialog; later answers are ignored.
    void Answer(const QString& text);
    // What a close without an answer does: the form's cancel answer.
    virtual void Cancel() = 0;

    void reject() override;
    void done(int result) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool answered_ = false;
};

}  // namespace lq
