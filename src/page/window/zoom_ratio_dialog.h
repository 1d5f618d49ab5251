#pragma once
// The zoom ratio dialog Form81 ("拡大率"): asks for a free zoom in percent. Its opener sets Text1
// to the current ratio and the maximum of UpDown1; the answer in DialogString is the ratio as a
// plain decimal number (percent / 100), held to UpDown1's range, or "0" for cancel.

#include "platform/forms/answer_dialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace lq {

class UpDown;

class Form81 : public AnswerDialog {
    Q_OBJECT

public:
    explicit Form81(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;         // "倍率(%)"
    QLineEdit* Text1 = nullptr;       // the ratio in percent
    UpDown* UpDown1 = nullptr;        // steps Text1; its Min is 50, its Max set by the opener
    QPushButton* Command1 = nullptr;  // OK
    QPushButton* Command2 = nullptr;  // "ｷｬﾝｾﾙ"

    // OK: Text1 as a whole number (0 when it is not a 16-bit number), held to UpDown1's range,
    // answered / 100.
    void Command1_Click();
    // Cancel: "0".
    void Command2_Click();
};

}  // namespace lq
