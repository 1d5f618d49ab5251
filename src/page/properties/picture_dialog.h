#pragma once
// Form8_Picture, "Property of Image/Picture": the border of one picture of the page (drawn or not,
// line style, width, colour). The opener writes "1, " and the picture's slot into DialogString,
// sets the caption "イメージ等の変更" and shows the form modally. OK writes the four border
// fields and answers "OK"; Cancel, or a close by the window, answers "CANCEL". A slot that holds no
// picture opens a form that edits nothing.

#include <cstdint>

#include "platform/forms/answer_dialog.h"
#include "platform/forms/common_dialog.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace lq {

class FramedBox;
class SpinRepeat;

class Form8_Picture : public AnswerDialog {
    Q_OBJECT

public:
    explicit Form8_Picture(QWidget* parent = nullptr);

    int32_t Slot() const { return slot_; }  // 0 when the form edits nothing

    QCheckBox* Check2 = nullptr;  // "輪郭の描画"
    QLineEdit* Text2 = nullptr;   // border width, mm
    QToolButton* WidthUp = nullptr;
    QToolButton* WidthDown = nullptr;
    QComboBox* Combo2 = nullptr;    // border style (editable)
    FramedBox* Picture2 = nullptr;  // border colour
    QPushButton* Command3 = nullptr;
    QPushButton* Command1 = nullptr;  // "OK"
    QPushButton* Command2 = nullptr;  // "Cancel"
    SpinRepeat* Timer1 = nullptr;
    CommonDialog CMDialog1;

    void Picture2_Click();
    void Command1_Click();
    void Command2_Click();

private:
    int32_t slot_ = 0;
};

}  // namespace lq
