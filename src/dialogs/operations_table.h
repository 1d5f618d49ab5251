#pragma once
// Form4, "スペクトルの変更（線幅は印刷のためのもの）": the grid that edits the display and processing
// settings of every usable slot at once, one row per slot 0 .. MaxEditingSpectrum (the main
// window's "一括設定", m200). Rows show the records when the grid opens; OK checks every row,
// asks, and writes them all back, recomputes every slot and answers "1" in the main window's Tag;
// Cancel asks and answers "0", and so does Esc, which asks only when a row was changed. A comment
// edited and an operation file loaded from a row are stored at once and stay after Cancel.
//
// The grid previews its keys: the arrow keys move between rows in the column that has the focus
// (wrapping round at both ends); Tab and Enter move to the next column of the same row, also from
// a row's buttons, which Enter therefore does not press.

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

#include "platform/forms/answer_dialog.h"
#include "platform/forms/common_dialog.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace lq {

inline constexpr int kGridRows = 40;  // rows 0 .. 39 at most

class Form4 : public AnswerDialog {
    Q_OBJECT

public:
    Form4(QWidget* parent, QString& channel);

    // Row controls; only rows 0 .. RowCount() - 1 exist.
    std::array<QCheckBox*, kGridRows> Check{};       // shown flag, caption = slot number
    std::array<QLabel*, kGridRows> Label2{};         // file name in the slot's colour
    std::array<QLineEdit*, kGridRows> Text{};        // display magnification
    std::array<QLineEdit*, kGridRows> Text3{};       // smoothing window
    std::array<QLineEdit*, kGridRows> Text4{};       // display offset
    std::array<QPushButton*, kGridRows> Command5{};  // "ｺﾒﾝﾄ変更"
    std::array<QLabel*, kGridRows> Label17{};        // operation label
    std::array<QPushButton*, kGridRows> Command4{};  // "変更" of the operation
    std::array<QLabel*, kGridRows> Label{};          // reference file name; double-click loads one
    std::array<QLineEdit*, kGridRows> Text2{};       // factor applied to the reference
    std::array<QLabel*, kGridRows> Label16{};        // line label
    std::array<QPushButton*, kGridRows> Command3{};  // "変更" of the line

    QPushButton* Command1 = nullptr;  // "OK"
    QPushButton* Command2 = nullptr;  // "ｷｬﾝｾﾙ"
    QLabel* Label10 = nullptr;        // legend of the operation texts
    QLabel* Label21 = nullptr;        // legend of the references
    CommonDialog CMDialog1;           // the colour dialog of the file-name cells

    // Column (0 Check, 1 Text, 2 Text3, 3 Text4, 4 Command4, 5 Text2, 6 Command3) and row of the
    // control that has the focus.
    int16_t FocusColumn = 0;
    int16_t FocusRow = 0;
    bool ResizeBusy = false;

    int RowCount() const { return rows_; }

    void Form_Load();
    void FillSpectrumRows();
    void Form_Resize();
    // Returns true when the key was used (Tab, Enter, Up, Down).
    bool Form_KeyDown(int KeyCode);
    void Label2_Click(int16_t Index);
    void Command5_Click(int16_t Index);
    void Command4_Click(int16_t Index);
    void Label_DblClick(int16_t Index);
    void Command3_Click(int16_t Index);
    void Command1_Click();
    void Command2_Click();

    // Esc: closes as Cancel does; with no row changed since the grid opened it asks nothing,
    // since there is nothing to drop.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void MakeRow(int i);
    void MakeHeadings();
    void GotFocus(int column, int row);
    void LostFocus(int column, int row);
    QWidget* ColumnControl(int column, int row) const;
    // The twelve controls of row i, left to right.
    std::array<QWidget*, 12> RowControls(int i) const;
    // The first cell whose text OK cannot write: the message that says why, and the cell's
    // control; false when every cell reads.
    bool FindRefusedCell(QString& message, QWidget*& control) const;
    void WriteRows();
    // What OK would write from each row, as the row's controls show it.
    std::vector<QStringList> RowValues() const;

    int rows_ = 0;
    std::vector<QStringList> filled_;  // RowValues() as FillSpectrumRows left them
};

// ComputeDisplayData for every usable slot; a slot that fails is skipped.
void RecomputeAllSlots();

}  // namespace lq
