/*
 * Builds a fixed-size dialog with a row of seven boxed cells, each showing a caption from kCells,
 * plus an insert and a cancel button. Clicking a cell stores its index in SelectedCell and
 * highlights only that cell. Insert answers with that cell's code from kCells, and cancel answers
 * with an empty string, both through Answer. The constructor ends by calling Form_Load, which
 * selects the first cell.
 */
#include "markup/character_picker.h"

#include <QLabel>
#include <QPushButton>

#include "platform/drawing/fonts.h"
#include "platform/forms/control_builder.h"
#include "platform/forms/control_geometry.h"
#include "platform/forms/label_clicks.h"
#include "platform/forms/ui.h"

namespace lq {
namespace {

constexpr int kFormWidth = 3270;
constexpr int kFormHeight = 1785;
constexpr int32_t kSelectedCellColor = 0xFFA000;  // red 0, green 160, blue 255

struct Cell {
    const char* caption;
    const char* answer;
};
// Cell i here backs Label1[i], and both the constructor loop and AnswerOf index this table, so it
// needs at least as many entries as Label1 has (7).
constexpr Cell kCells[] = {
    {" \u00B0 ", "DEG"},  {" \u00B1 ", "P/N"}, {" \u00B5 ", "MU"},  {" \u00B7 ", "DOT"},
    {"\u00B0C", "C-DEG"}, {" ~ ", "CA"},       {" \u00D7 ", "MUL"},
};

}  // namespace

Form105_X::Form105_X(QWidget* parent) : EditorDialog(parent, QString()) {
    setObjectName(QStringLiteral("Form105_X"));
    setWindowTitle(QStringLiteral("特殊文字"));
    SetBackColor(this, 0xFFFFFF);
    setFont(FontOfFace(kFormFace, 9.75));
    setFixedSize(TwipsToPixels(kFormWidth - kFormFrameTwips),
                 TwipsToPixels(kFormHeight - kFormCaptionTwips - kFormFrameTwips));

    Label2 =
        NewLabel(this, "Label2", QStringLiteral("一つを選択して「挿入」をクリック"), {120, 90, 3000, 255});
    for (size_t i = 0; i < Label1.size(); ++i) {
        auto* cell = new QLabel(QString::fromUtf8(kCells[i].caption), this);
        cell->setObjectName(QStringLiteral("Label1_%1").arg(i));
        cell->setFont(FontOfFace(QStringLiteral("Arial"), 9.75));
        cell->setAlignment(Qt::AlignCenter);
        cell->setFrameStyle(QFrame::Box | QFrame::Plain);
        // Cells step 420 twips apart from 165, so cell 6 spans 2685 to 2985 twips, inside the
        // 3270-twip form.
        SetTwipGeometry(cell, 165 + 420 * static_cast<double>(i), 420, 300, 300);
        SetBackColor(cell, 0xFFFFFF);
        const auto index = static_cast<int16_t>(i);
        ConnectLabelClicks(
            cell, [this, index] { Label1_Click(index); }, nullptr);
        Label1[i] = cell;
    }
    Command1 = NewButton(this, "Command1", QStringLiteral("挿入"), {300, 870, 1200, 360}, {kFormFace, 11.25});
    Command2 = NewButton(this, "Command2", QStringLiteral("キャンセル"), {1650, 870, 1200, 360});
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    // This must run after the cells exist, because selecting cell 0 paints its highlight;
    // SelectedCell alone already starts at 0.
    Form_Load();
}

void Form105_X::Form_Load() {
    Label1_Click(0);
}

void Form105_X::Label1_Click(int16_t Index) {
    // An out-of-range index does nothing, so the previous selection and highlight stay.
    if (Index < 0 || Index >= static_cast<int16_t>(Label1.size())) return;
    SelectedCell = Index;
    for (QLabel* cell : Label1) SetBackColor(cell, 0xFFFFFF);
    SetBackColor(Label1[static_cast<size_t>(Index)], kSelectedCellColor);
}

QString Form105_X::AnswerOf(int16_t cell) {
    // An index outside kCells gives an empty answer, the same one cancel gives.
    if (cell < 0 || cell >= static_cast<int16_t>(std::size(kCells))) return QString();
    return QString::fromLatin1(kCells[cell].answer);
}

void Form105_X::Command1_Click() {
    Answer(AnswerOf(SelectedCell));
}

void Form105_X::Command2_Click() {
    Answer(QString());
}

}  // namespace lq
