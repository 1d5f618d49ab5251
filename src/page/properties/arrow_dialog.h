#pragma once
// Form8_Arrow, "矢印のプロパティ": the kind, line style, line width, head length, outline width and
// the two colours of one line or arrow. The opener writes "4, " and the arrow's index into
// DialogString and shows the form modally; OK writes the arrow (both heads get the head length)
// and answers "OK", Cancel answers "CANCEL" and leaves it alone. An index that names no arrow, a
// kind other than 4 or a text without a comma opens a form that edits nothing.

#include <cstdint>

#include "platform/forms/answer_dialog.h"
#include "platform/forms/common_dialog.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace lq {

class FramedBox;
class SpinRepeat;

class Form8_Arrow : public AnswerDialog {
    Q_OBJECT

public:
    explicit Form8_Arrow(QWidget* parent = nullptr);

    int32_t Select_Line = 0;  // the edited arrow's index in ArrowObjects
    // True when the form was opened on an arrow in use, so OK writes it.
    bool Editing() const { return editing_; }

    QComboBox* ImageCombo1 = nullptr;  // the 16 kinds with their pictures; kind = index
    QComboBox* Combo2 = nullptr;       // the line style
    QLineEdit* Text2 = nullptr;        // line width, mm
    QToolButton* WidthDown1 = nullptr;
    QToolButton* WidthUp1 = nullptr;
    QLineEdit* Text3 = nullptr;  // head length, mm
    QToolButton* ArrowDown = nullptr;
    QToolButton* ArrowUp = nullptr;
    QLineEdit* Text1 = nullptr;  // outline width, mm; 0 shows as " 0"
    QToolButton* hemDown = nullptr;
    QToolButton* hemUp = nullptr;
    FramedBox* Picture2 = nullptr;  // line colour
    QPushButton* Command3 = nullptr;
    FramedBox* Picture1 = nullptr;  // fill colour
    QPushButton* Command4 = nullptr;
    QPushButton* Command1 = nullptr;  // "OK"
    QPushButton* Command2 = nullptr;  // "Cancel"
    SpinRepeat* Timer1 = nullptr;
    CommonDialog CMDialog1;

    void ImageCombo1_Click();
    void Text2_LostFocus();
    void Text3_LostFocus();
    void Text1_LostFocus();
    void Picture1_Click();
    void Picture2_Click();
    void Command1_Click();
    void Command2_Click();

private:
    bool editing_ = false;
};

}  // namespace lq
