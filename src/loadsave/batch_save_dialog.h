#pragma once
// Form13, "一括ASCII保存": the slots to write into one ASCII table (a box per usable slot, in two
// columns) and the table's common x grid (low end, high end, interval in nm). The batch save fills
// the boxes and fields before it shows the form.
//
// "保存実行" answers "OK" in the main window's Tag when a box is ticked and stores the ticks and
// the grid in BatchSelection, BatchSaveStart, BatchSaveEnd and BatchSaveStep (a field that is not
// a number keeps its value). A grid that cannot be written (the low end not below the high end,
// an interval not above 0, more points than a table is read back with) is refused with a message,
// and the form stays open. With no box ticked the answer is "CANCEL", the values stored all the same.
// "キャンセル", or a close without an answer, answers "CANCEL" and stores nothing.

#include <QString>
#include <vector>

#include "platform/forms/answer_dialog.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace lq {

class Form13 : public AnswerDialog {
    Q_OBJECT

public:
    // Loads the form: a box for each slot 0 .. MaxEditingSpectrum, captioned with its number, and
    // lays it out.
    explicit Form13(QWidget* parent = nullptr);

    std::vector<QCheckBox*> Check1;   // box i: slot i
    QPushButton* Command1 = nullptr;  // "保存実行"
    QPushButton* Command2 = nullptr;  // "キャンセル"
    QWidget* Frame1 = nullptr;        // the range fields and the two hints, below the boxes
    QLabel* Label2 = nullptr;
    QLineEdit* Text1 = nullptr;  // low end of the range, nm
    QLabel* Label3 = nullptr;
    QLineEdit* Text2 = nullptr;  // high end of the range, nm
    QLabel* Label4 = nullptr;
    QLabel* Label6 = nullptr;
    QLineEdit* Text3 = nullptr;  // interval, nm
    QLabel* Label7 = nullptr;
    QLabel* Label1 = nullptr;  // red hint: tick the spectra
    QLabel* Label5 = nullptr;  // red hint: the range

    // Boxes 0 .. h in the first column and h + 1 .. MaxEditingSpectrum in the second
    // (h = MaxEditingSpectrum / 2), the frame below them, and the form's height to hold it all.
    void Form_Resize();

    void Command1_Click();
    void Command2_Click();

private:
    // The message that names what is wrong with the grid; empty when it can be written.
    QString GridProblem(float start, float end, float step) const;
};

}  // namespace lq
