#pragma once
// Form100, "ASCIIデータ(読込)の波長／波数変換": asks for the x unit and the kind of spectrum of an
// ASCII table before it is read. It opens on nm and UV absorption; OK writes FileXUnit and
// FileSpectrumKind and sets the main window's Tag to "OK", Cancel (or a close without an answer)
// sets "CANCEL" and changes nothing.

#include "platform/forms/answer_dialog.h"

class QLabel;
class QPushButton;
class QRadioButton;

namespace lq {

class Form100 : public AnswerDialog {
    Q_OBJECT

public:
    explicit Form100(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QWidget* Frame1 = nullptr;  // groups the two unit options
    QRadioButton* Option1 = nullptr;  // 波長(nm): FileXUnit 0
    QRadioButton* Option2 = nullptr;  // 波数(cm-1): FileXUnit 1
    QLabel* Label2 = nullptr;
    QRadioButton* Option4 = nullptr;  // UV absorption: FileSpectrumKind 1
    QRadioButton* Option3 = nullptr;  // emission: 2
    QRadioButton* Option5 = nullptr;  // IR absorbance: 3
    QRadioButton* Option6 = nullptr;  // IR transmittance in %: 4
    QPushButton* Command1 = nullptr;  // OK
    QPushButton* Command2 = nullptr;  // Cancel

    void Command1_Click();
    void Command2_Click();
};

}  // namespace lq
