#pragma once
// The program's own message box. Every question, warning and notice goes through ShowMessage,
// which opens a fresh FormMsg and answers with the number of the pressed button.
//
// Style codes follow the usual message-box convention: the button set in the low four bits, the
// icon in the next four, the default button in the multiples of 256; a style is the sum of one of
// each (kStyleYesNo | kStyleQuestion). Answers: 1 OK, 2 Cancel, 3 Abort, 4 Retry, 5 Ignore,
// 6 Yes, 7 No, 0 none.

#include <QString>
#include <array>
#include <cstdint>

#include "platform/forms/answer_dialog.h"

class QLabel;
class QPushButton;
class QWidget;

namespace lq {

// Style codes: one button set, at most one icon, at most one default button.
enum : int32_t {
    kStyleOk = 0,
    kStyleOkCancel = 1,
    kStyleAbortRetryIgnore = 2,
    kStyleYesNoCancel = 3,
    kStyleYesNo = 4,
    kStyleRetryCancel = 5,
    kStyleStop = 16,
    kStyleQuestion = 32,
    kStyleExclamation = 48,
    kStyleInformation = 64,
    kStyleDefaultButton2 = 256,
    kStyleDefaultButton3 = 512,
};

// Answer numbers.
enum : int16_t {
    kAnswerNone = 0,
    kAnswerOk = 1,
    kAnswerCancel = 2,
    kAnswerAbort = 3,
    kAnswerRetry = 4,
    kAnswerIgnore = 5,
    kAnswerYes = 6,
    kAnswerNo = 7,
};

// Shows `text` (line breaks by carriage return) under `caption` with the buttons and icon of
// `style`, and returns the answer. An empty text shows DialogString instead: "code<TAB>text", or
// the whole of it with style 0 when it holds no tab (or starts with one).
int16_t ShowMessage(const QString& text, int32_t style, const QString& caption);

class FormMsg : public AnswerDialog {
    Q_OBJECT

public:
    explicit FormMsg(QWidget* parent = nullptr);

    // Set by the opener before the form is shown.
    QString MsgText;
    int32_t MsgCode = 0;
    QString MsgCaption;

    QLabel* Label1 = nullptr;
    std::array<QLabel*, 5> Image1{};  // 1 stop, 2 question, 3 exclamation, 4 information
    QWidget* Frame1 = nullptr;        // the button strip
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;

    // Lays the form out around MsgText; runs each time the form is shown.
    void Form_Activate();

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

    // The outer size the layout gave the form (frame and caption included), in twips.
    int WidthTwips() const { return widthTwips_; }
    int HeightTwips() const { return heightTwips_; }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
    // Esc answers as the box's "キャンセル" (or "Cancel"), else its "いいえ(N)", else its one
    // button "OK" (and "中止(A)" of Abort, Retry, Ignore); an unknown button set keeps the box open.
    void reject() override;

private:
    // Writes the answer into DialogString, clears MsgText and closes the form. A box closed without
    // an answer leaves DialogString as it was.
    void Answer(int16_t answer);
    // Answers a letter key of the current button set; false when the key means nothing here.
    bool HandleKey(int key);

    int widthTwips_ = 0;
    int heightTwips_ = 0;
};

}  // namespace lq
