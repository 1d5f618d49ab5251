#pragma once
// Form8L1, "用紙の向き・Fontの設定": the orientation and the font of the peak list, opened from the
// list's print preview. It reads the preview's working copies (ListPreviewOrientation,
// ListPreviewFont, ListPreviewPaperSize) when it opens and writes all three back on "OK"; "Cancel"
// and the close box change nothing. The paper list only shows the paper: it is not to be changed
// here.

#include <QDialog>
#include <array>

#include "core/font_record.h"

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace lq {

class Form8L1 : public QDialog {
    Q_OBJECT

public:
    explicit Form8L1(QWidget* parent = nullptr);

    QRadioButton* Option1 = nullptr;   // "縦置き"
    QRadioButton* Option2 = nullptr;   // "横置き"
    QComboBox* Combo1 = nullptr;       // "A3", "A4", "A5", "B4", "B5"; shown, not changed
    std::array<QLabel*, 3> Label10{};  // the font's name, size and style; a click changes the font
    QPushButton* Command1 = nullptr;   // "変更"
    QPushButton* Command2 = nullptr;   // "OK"
    QPushButton* Command3 = nullptr;   // "Cancel"

    FontRecord WorkingFont;  // the font shown, written back by "OK"

    void Form_Load();
    // The font dialog on a copy of the working font; a chosen font is validated and shown.
    void Command1_Click();
    void Label10_Click(int Index);
    void Label10_DblClick(int Index);
    void Command2_Click();
    void Command3_Click();
};

}  // namespace lq
