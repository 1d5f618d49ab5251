#pragma once
// Form201, "スペクトルの選択": asks which spectra of a multi-spectrum file to load. It lists the
// entries of MultiReadSpectra, lets the user pick one from a combo box or tick several in a list
// (never more than there are usable slots), and answers through DialogString: "CANCEL" (also when
// closed without an answer), or the
// 0-based numbers of the chosen entries in ascending order, joined by "," ("1,4").
//
// The opener constructs the form (which fills it from the buffer), sets its labels, shows it
// through ShowModal and reads DialogString.

#include <QString>

#include "platform/forms/answer_dialog.h"

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace lq {

class SimpleCombo;

class Form201 : public AnswerDialog {
    Q_OBJECT

public:
    explicit Form201(QWidget* parent = nullptr);

    QLabel* Label2 = nullptr;        // heading
    QRadioButton* Option1 = nullptr;  // one entry, from the combo box
    QRadioButton* Option2 = nullptr;  // several entries, ticked in the list
    QLabel* Label4 = nullptr;        // destination text, set by the opener
    QPushButton* Command1 = nullptr;  // OK
    QPushButton* Command2 = nullptr;  // Cancel
    QGroupBox* Frame2 = nullptr;      // holds Combo1
    SimpleCombo* Combo1 = nullptr;
    QGroupBox* Frame1 = nullptr;      // holds List1
    QListWidget* List1 = nullptr;     // one check box per entry

    // The text of entry i in both lists: "1: " and the comment, or 18 asterisks for an entry
    // without points.
    static QString EntryText(int i);

    void Form_Load();
    void Option1_Click();
    void Option2_Click();
    void Combo1_Change();
    void Combo1_Click();
    // A tick changed in the list; the item whose tick changed is the current item.
    void List1_Click();
    void Command1_Click();
    void Command2_Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ShowFrameOfMode();
    int TickedCount() const;

    bool unticking_ = false;
};

}  // namespace lq
