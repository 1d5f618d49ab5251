#pragma once
// Form14, "データの選択": asks which data page of a transient-absorption file to load and shows
// the delay of the page typed in. The opener sets UpDown1's maximum to the page count, Label1 to
// the range text and Text1 to " 1", shows the form through ShowModal and reads the main window's
// Tag: the page number (always within 1 .. the maximum), or "0" after Cancel or a close without an
// answer.

#include <cstdint>

#include "platform/forms/answer_dialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace lq {

class UpDown;

class Form14 : public AnswerDialog {
    Q_OBJECT

public:
    explicit Form14(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;  // "データ番号(1-n)"
    QLineEdit* Text1 = nullptr;  // the page number, from 1
    UpDown* UpDown1 = nullptr;
    QPushButton* Command1 = nullptr;  // OK
    QPushButton* Command2 = nullptr;  // Cancel
    QLabel* Label4 = nullptr;  // "Delay(ns)="
    QLabel* Label3 = nullptr;  // the delay of the page in Text1

    // Prepares the form for a file of `pages` pages, as the load commands show it.
    void Prepare(int32_t pages);

    void Text1_Change();
    void Command1_Click();
    void Command2_Click();

private:
    void FitToPages(int32_t pages);
};

}  // namespace lq
