#pragma once
// Form101, "ASCIIデータ(保存)の横軸（波長／波数）選択": asks whether the abscissa of a file about to be
// written is in nm or in cm-1. It opens on nm every time. OK writes FileXUnit and answers "OK" in the
// main window's Tag; Cancel, or a close without an answer, answers "CANCEL" and leaves FileXUnit
// alone.

#include "platform/forms/answer_dialog.h"

class QLabel;
class QPushButton;
class QRadioButton;

namespace lq {

class Form101 : public AnswerDialog {
    Q_OBJECT

public:
    explicit Form101(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QWidget* Frame1 = nullptr;        // borderless, holds the two options
    QRadioButton* Option1 = nullptr;  // 波長(nm): FileXUnit 0
    QRadioButton* Option2 = nullptr;  // 波数(cm-1): FileXUnit 1
    QPushButton* Command1 = nullptr;  // OK
    QPushButton* Command2 = nullptr;  // Cancel

    void Command1_Click();
    void Command2_Click();
};

}  // namespace lq
