#pragma once
// The two small choosers of the spectrum operations table and the spectrum properties dialog.
// Form11 picks an operation with its derivative order and a reference; Form12 a line style and a
// line width. The caller sets the caption and both list indices, shows the chooser modally and
// reads the answer in the channel it passed (the main window's Tag): "" after Cancel, else
// Form11's operation item, "; " and reference item (the operation item alone for "Non"), or
// Form12's style item, ";" and width item. OK is enabled only while the answer is complete.

#include <QString>

#include "platform/forms/answer_dialog.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace lq {

class Form11 : public AnswerDialog {
    Q_OBJECT

public:
    Form11(QWidget* parent, QString& channel);

    QLabel* Label1 = nullptr;         // "演算"
    QLabel* Label2 = nullptr;         // "差スペクトルNo."
    QComboBox* Combo1 = nullptr;      // operation items, index = derivative order x 5 + operation
    QComboBox* Combo2 = nullptr;      // "File", "1" .. "40", index = reference slot
    QPushButton* Command1 = nullptr;  // "OK"
    QPushButton* Command2 = nullptr;  // "キャンセル"
    QPushButton* Command3 = nullptr;  // "リセット": back to "Non" and "File"

    void Form_Load();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

private:
    void EnableOk();
};

class Form12 : public AnswerDialog {
    Q_OBJECT

public:
    Form12(QWidget* parent, QString& channel);

    QLabel* Label1 = nullptr;         // "線種"
    QLabel* Label2 = nullptr;         // "線の太さ(mm)"
    QComboBox* Combo1 = nullptr;      // style names, index = line style
    QComboBox* Combo2 = nullptr;      // widths "0.1" .. "1.0", index = line width - 1
    QPushButton* Command1 = nullptr;  // "OK"
    QPushButton* Command2 = nullptr;  // "キャンセル"

    void Command1_Click();
    void Command2_Click();

private:
    void EnableOk();
};

}  // namespace lq
