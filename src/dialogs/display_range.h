#pragma once
// Form2, "表示範囲": the plot's x range in nm and in cm-1, the y ranges of both vertical modes, the
// x unit and the vertical mode, the compression of the wavenumber axis above 2000 cm-1, the grid
// and the frame's top and right sides. The opener (m21_Click) fills the controls with
// ShowSettings and shows the form through ShowModal; the answer is the main window's Tag: "1"
// after OK (the settings are stored), "0" after Cancel or any other close (nothing is stored).
//
// Each number box checks itself when it loses the focus; OK first checks that every box holds a
// number and names the first one that does not, storing nothing.

#include <QString>
#include <cstdint>

#include "platform/forms/answer_dialog.h"
#include "platform/forms/common_dialog.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace lq {

class PictureBox;

class Form2 : public AnswerDialog {
    Q_OBJECT

public:
    // `tag`: the answer channel (the main window's Tag).
    Form2(QWidget* parent, QString& tag);

    QGroupBox* Frame1 = nullptr;      // "横軸"
    QRadioButton* Option3 = nullptr;  // "波長(nm)"
    QLineEdit* Text1 = nullptr;       // XAxisLeftNm
    QLineEdit* Text2 = nullptr;       // XAxisRightNm
    QLabel* Label8 = nullptr;         // "nm"
    QRadioButton* Option4 = nullptr;  // "波数(cm-1)"
    QLineEdit* Text16 = nullptr;      // XAxisLeftWavenumber
    QLineEdit* Text17 = nullptr;      // XAxisRightWavenumber
    QLabel* Label29 = nullptr;        // "cm-1"

    QGroupBox* Frame2 = nullptr;      // "縦軸"
    QRadioButton* Option1 = nullptr;  // vertical mode 0: "吸光度" / "Intensity"
    QLineEdit* Text3 = nullptr;       // YRangeMin
    QLineEdit* Text4 = nullptr;       // YRangeMax
    QLabel* Label5 = nullptr;         // unit of mode 0: "Abs." / "Au."
    QRadioButton* Option2 = nullptr;  // vertical mode 1: "透過率" / "Log(Int.)"
    QLineEdit* Text5 = nullptr;       // YRangeMinMode1
    QLineEdit* Text6 = nullptr;       // YRangeMaxMode1
    QLabel* Label7 = nullptr;         // unit of mode 1: "%" / "Log"

    QGroupBox* Frame3 = nullptr;  // "IR表示用 横幅の比率"
    QLabel* Label35 = nullptr;    // "Span(2000 cm-1以上)", over
    QLabel* Label36 = nullptr;    // "Span(2000 cm-1以下)"
    QLineEdit* Text19 = nullptr;  // DepressionRatio

    QGroupBox* Frame4 = nullptr;  // "枠の表示印刷"
    QCheckBox* Check2 = nullptr;  // "枠上辺": FrameUpper
    QCheckBox* Check3 = nullptr;  // "右枠": FrameRight

    QGroupBox* Frame5 = nullptr;     // "グリッド"
    QCheckBox* Check1 = nullptr;     // "グリッド表示する": GridDisplayOn
    QLabel* Label22 = nullptr;       // "縦線本数"
    QComboBox* Combo1 = nullptr;     // GridStepX: " 0", " 1", " 2", " 4", " 5", "10"
    QLabel* Label23 = nullptr;       // "横線本数"
    QComboBox* Combo2 = nullptr;     // GridStepY
    QLabel* Label24 = nullptr;       // "ｸﾞﾘｯﾄﾞの色"
    PictureBox* Picture1 = nullptr;  // its back colour is the grid colour

    QPushButton* Command1 = nullptr;  // "OK"
    QPushButton* Command2 = nullptr;  // "ｷｬﾝｾﾙ"
    CommonDialog CMDialog1;           // the colour dialog of Picture1

    // Fills every control from the settings, with the captions of the program mode.
    void ShowSettings();

    void Option1_Click();
    void Option2_Click();
    void Option3_Click();
    void Option4_Click();
    void Check1_Click();
    void Picture1_Click();
    void Command1_Click();
    void Command2_Click();
    // The check of a number box as it loses the focus (any of the nine boxes).
    void Text_LostFocus(QLineEdit* box);

    // The item of a grid combo for a grid step: 1, 2, 4, 5 and 10 have their own, anything else
    // shows item 0.
    static int GridStepItem(int16_t step);

private:
    // The name a message gives a number box.
    QString BoxName(const QLineEdit* box) const;
};

}  // namespace lq
