#pragma once
// Form3, "Font等": the four fonts of the plot's axis numbers and axis titles on the screen, and the
// screen widths of the spectrum curves and of the frame. A screen font shares everything but its
// size with the print font of the same role: loading the form gives each screen font the name and
// style of its print font at once (also when the form is then cancelled), and OK hands the chosen
// names and styles back to the print fonts. The opener shows the form through ShowModal and
// reads the main window's Tag: "1" after OK, "0" after Cancel or any other close.
//
// The width boxes hold 1 .. 20 pixels; their spin buttons repeat while held (SpinRepeat).

#include <QString>
#include <array>
#include <cstdint>

#include "core/font_record.h"
#include "platform/forms/answer_dialog.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace lq {

class SpinRepeat;

class Form3 : public AnswerDialog {
    Q_OBJECT

public:
    static constexpr int kRows = 4;  // 0 y-axis numbers, 1 x-axis numbers, 2 y-axis title, 3 x-axis title

    // Runs the load steps: the screen fonts take their print fonts' names and styles, the rows
    // and the width boxes show the settings. `tag`: the answer channel (the main window's Tag).
    Form3(QWidget* parent, QString& tag);

    QGroupBox* Frame1 = nullptr;                 // "フォント(サイズ以外は印刷と共通です)"
    std::array<QLabel*, kRows> RowCaption{};     // "縦軸数字 フォント", ...
    std::array<QLabel*, kRows> Label50{};        // font name (tool tip: the name)
    std::array<QLabel*, kRows> Label51{};        // font size
    std::array<QLabel*, kRows> Label52{};        // font style
    std::array<QPushButton*, kRows> Command3{};  // "変更"
    QLineEdit* Text14 = nullptr;                 // DispLineWidthSpec, "線幅(ｽﾍﾟｸﾄﾙ)"
    QToolButton* LineWidthUp = nullptr;
    QToolButton* LineWidthDown = nullptr;
    QLineEdit* Text15 = nullptr;  // DispLineWidthAxis, "線幅（枠）"
    QToolButton* AxisWidthUp = nullptr;
    QToolButton* AxisWidthDown = nullptr;
    SpinRepeat* Timer1 = nullptr;     // the repeat of the four spin buttons
    QPushButton* Command1 = nullptr;  // "OK"
    QPushButton* Command2 = nullptr;  // "ｷｬﾝｾﾙ"

    // The working fonts of the rows, written back at OK.
    std::array<FontRecord, kRows> WorkingFonts;

    // The font dialog for row r (the button or any of the row's three labels).
    void Command3_Click(int r);
    void Command1_Click();
    void Command2_Click();
    // The check of a width box: the text as a whole number (0 when it is none) held to 1 .. 20
    // and shown back; run when the box loses the focus and on Enter.
    void Width_LostFocus(QLineEdit* box);

    // The screen and print fonts of the rows, in row order.
    static std::array<FontRecord*, kRows> ScreenFonts();
    static std::array<FontRecord*, kRows> PrintFonts();

private:
    void AttachSpin(QToolButton* button, QLineEdit* box, int direction);
};

}  // namespace lq
