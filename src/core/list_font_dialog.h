#pragma once
// Form502, "List印刷時のFont": the font of printed lists, opened by the printer dialog's button
// "ListのFont". It works on a copy of PrinterDlgListFont and writes it back only on "OK"; it sets
// no reply text.

#include <QDialog>
#include <array>

#include "core/font_record.h"

class QLabel;
class QPushButton;

namespace lq {

class Form502 : public QDialog {
    Q_OBJECT

public:
    explicit Form502(QWidget* parent = nullptr);

    std::array<QLabel*, 3> Label10{};  // the font's name, size and style; a click changes the font
    QPushButton* Command5 = nullptr;   // "変更"
    QPushButton* Command1 = nullptr;   // "OK"
    QPushButton* Command2 = nullptr;   // "Cancel"

    FontRecord WorkingFont;  // the font shown, written back by "OK"

    // The font dialog on the working font; a chosen font is validated and shown.
    void Command5_Click();
    void Label10_Click(int Index);
    void Label10_DblClick(int Index);
    void Command1_Click();
    void Command2_Click();
};

}  // namespace lq
