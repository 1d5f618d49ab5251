#pragma once
// Form9, "BaseLine補正": how many points the baseline correction of the main window averages
// around cursor 1 (AveragingPoints, 1 .. 100). The opener puts the stored count into Text1 and
// shows the form through ShowModal. The box reads as a 16-bit integer. OK stores a count of
// 1 .. 100 and closes; another integer closes without a change; a text that is no integer (letters,
// a number outside -32768 .. 32767) keeps the form open.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace lq {

class UpDown;

class Form9 : public QDialog {
    Q_OBJECT

public:
    explicit Form9(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;         // "Baseline補正のpoint数 1～100"
    QLineEdit* Text1 = nullptr;       // the count
    UpDown* UpDown1 = nullptr;        // steps Text1 within 1 .. 100
    QPushButton* Command1 = nullptr;  // "ＯＫ"
    QPushButton* Command2 = nullptr;  // "ｷｬﾝｾﾙ"

    // Leaving Text1: a count outside 1 .. 100 (a text that is no number counts as 0) gives the
    // stored count back.
    void Text1_LostFocus();
    void Command1_Click();
    void Command2_Click();
};

}  // namespace lq
