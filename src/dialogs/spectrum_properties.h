#pragma once
// Form4_1, "Spectrum #n のプロパティ": every setting of one slot in one window (the per-slot
// "m201" items and the magnification cells of the main window's list). It reads the slot index
// from DialogString when it is made and answers "1" after OK, "0" after Cancel, in DialogString.
// Inside the dialog the record changes only through an operation file loaded with "変更" of the
// reference; everything else is written at OK. The opener backs the slot up first and restores it
// unless the answer is "1" (TakePropertiesBackup, RestorePropertiesBackup), and then makes the
// display rows that the change reaches, and no others.

#include <QString>
#include <cstdint>
#include <vector>

#include "core/font_record.h"
#include "platform/forms/answer_dialog.h"
#include "platform/forms/common_dialog.h"
#include "view/display_rows.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace lq {

class PictureBox;

class Form4_1 : public AnswerDialog {
    Q_OBJECT

public:
    explicit Form4_1(QWidget* parent = nullptr);

    int16_t EditedSlot = 0;  // the slot edited, from DialogString

    QLabel* Label3 = nullptr;         // slot number
    QPushButton* Command1 = nullptr;  // "OK"
    QPushButton* Command2 = nullptr;  // "ｷｬﾝｾﾙ"
    QCheckBox* Check = nullptr;       // "表示する"
    QLabel* Label2 = nullptr;         // file name in the slot's colour
    QPushButton* Command7 = nullptr;  // "色変更"
    QComboBox* Combo1 = nullptr;      // kind: "UVスペクトル" .. "その他" = 1 .. 4
    QLineEdit* Text1 = nullptr;       // shown range start, in the axis unit
    QLineEdit* Text5 = nullptr;       // shown range end
    QLabel* Label18 = nullptr;        // "nm" or "cm-1"
    QLabel* Label20 = nullptr;        // the data range
    QLineEdit* Text6 = nullptr;       // display magnification
    QLineEdit* Text3 = nullptr;       // smoothing window
    QLineEdit* Text4 = nullptr;       // display offset
    QComboBox* Combo1_1 = nullptr;    // operation items, derivative order x 5 + operation code
    QComboBox* Combo2 = nullptr;      // "File", "1" .. "40": the reference slot
    QLabel* Label = nullptr;          // the reference entry's file name
    QPushButton* Command6 = nullptr;  // "変更": loads an operation file
    QLineEdit* Text2 = nullptr;       // factor applied to the reference
    QLabel* Label21 = nullptr;        // note on the magnification
    QLabel* Label23 = nullptr;        // note on what is shown
    QLabel* Label16 = nullptr;        // line label
    QPushButton* Command3 = nullptr;  // "変更" of the line
    PictureBox* Picture1 = nullptr;   // comment preview
    QPushButton* Command5 = nullptr;  // "コメント変更"
    QLabel* Label8 = nullptr;         // hidden: the comment being edited
    CommonDialog CMDialog1;           // the colour dialog
    // After OK: the rows that what OK wrote reaches (the opener makes them).
    RowsToMake RowsChanged;

    void Form_Load();
    void Command7_Click();
    void Command5_Click();
    void Command6_Click();
    void Command3_Click();
    void Command1_Click();
    void Command2_Click();

private:
    void DrawPreview(const FontRecord& font);
    void FitDataRange();

    std::vector<QWidget*> belowDataRange_;  // what moves down when the data range takes two lines
};

// Copies slot `index` and its reference entry into PropertiesBackup.
void TakePropertiesBackup(int16_t index);
// Writes PropertiesBackup back into its slot and reference entry (the derivative order and the
// display rows stay) and empties it. Returns the rows that the values taken back reach, which the
// caller makes: none when the slot and its entry were as the backup holds them.
RowsToMake RestorePropertiesBackup();

}  // namespace lq
