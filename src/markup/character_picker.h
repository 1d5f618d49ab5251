#pragma once
// Form105_X, "特殊文字": the picker of seven characters that are hard to type. It answers in
// DialogString with the chosen cell's code ("DEG", "P/N", "MU", "DOT", "C-DEG", "CA", "MUL"), or
// "" when cancelled (also by the window manager's close).

#include <QString>
#include <array>
#include <cstdint>

#include "markup/editor_dialog.h"

class QPushButton;
class QLabel;

namespace lq {

class Form105_X : public EditorDialog {
    Q_OBJECT

public:
    explicit Form105_X(QWidget* parent = nullptr);

    QLabel* Label2 = nullptr;         // "一つを選択して「挿入」をクリック"
    std::array<QLabel*, 7> Label1{};  // the cells
    QPushButton* Command1 = nullptr;  // "挿入"
    QPushButton* Command2 = nullptr;  // "キャンセル"

    int16_t SelectedCell = 0;

    void Form_Load();
    void Label1_Click(int16_t Index);
    void Command1_Click();
    void Command2_Click();

    // The answer of each cell.
    static QString AnswerOf(int16_t cell);
};

}  // namespace lq
