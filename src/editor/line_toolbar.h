#pragma once
// The page editor's line tool bar on Toolbar1: line width (Text2 with its spin buttons), line
// style (Combo2), arrow kind (ImageCombo1), head length (Text3 with its spin buttons) and line
// colour (the swatch Picture2 with Command2). The bar holds the defaults a new arrow takes; while
// the selected arrow is being edited, a change in it is also applied to that arrow as one undo
// step of kind 12. A change that leaves the arrow as it was records no step. The boxes, the swatch
// and the lists belong to the window; this object adds the buttons and labels, lays the bar out
// and connects the handlers. One per window, owned by the window.

#include <QObject>
#include <cstdint>

#include "platform/forms/common_dialog.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace lq {

class Form8;
class RepeatClock;
class SpinRepeat;

class LineToolbar : public QObject {
    Q_OBJECT

public:
    explicit LineToolbar(Form8& form);

    QLabel* WidthLabel = nullptr;  // "線幅"
    QToolButton* WidthUp1 = nullptr;
    QToolButton* WidthDown1 = nullptr;
    QLabel* StyleLabel = nullptr;  // "線種"
    QLabel* KindLabel = nullptr;   // "矢印"
    QLabel* HeadLabel = nullptr;   // "矢長"
    QToolButton* ArrowUP = nullptr;
    QToolButton* ArrowDown = nullptr;
    QLabel* ColorLabel = nullptr;     // "Line Color"
    QPushButton* Command2 = nullptr;  // "変更": the line colour
    // The repeat of the four spin buttons (its clock stands in for the form's timer Timer1).
    SpinRepeat* Timer1 = nullptr;
    CommonDialog CMDialog1;  // the colour dialog

    // True while the selected arrow is being edited: the line tool on an arrow chosen by a press,
    // the program not writing the bar itself, and an arrow selected.
    bool EditingSelectedArrow() const;

    // Text2 / Text3 left, or Enter in them.
    void Text2_LostFocus();
    void Text3_LostFocus();
    void Combo2_Change();
    void Combo2_Click();
    void ImageCombo1_Change();
    void ImageCombo1_Click();
    // Also Picture2's click and double-click.
    void Command2_Click();

    // The spin buttons' time base for tests (nullptr: the timer).
    void SetSpinClock(RepeatClock* clock);

private:
    void LayOut();
    void CommitBox(bool widthBox);
    // The end of a spin of the width box (widthBox) or the head box at `value` millimetres.
    void SpinFinished(bool widthBox, double value);
    void RepaintObjects();
    Form8& f_;
};

// The line tool bar of a loaded window (null before the installer ran).
LineToolbar* LineToolbarOf(Form8& form);

}  // namespace lq
