/*
 * Form100 is a modal form that asks for the x unit and spectrum kind of an ASCII table. Controls
 * are placed at design positions in twips and converted to pixels. The form is then widened if the
 * installed font draws texts wider than the design allows, and the buttons shift by half that
 * widening. OK stores the unit through StoreChosenXUnit and maps the checked kind option to
 * FileSpectrumKind before answering "OK"; Cancel answers "CANCEL".
 */
#include "loadsave/ascii_read_options.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "core/message_box.h"
#include "formats/reading/state.h"
#include "loadsave/unit_options.h"
#include "platform/forms/beep.h"
#include "platform/forms/control_builder.h"
#include "platform/forms/ui.h"
#include "view/main_window.h"

namespace lq {
namespace {

constexpr int kFormWidth = 4350;
constexpr int kFormHeight = 3285;
const QString kSelectionErrorCaption = QStringLiteral("選択エラー");

constexpr int kButtonWidth = 1155;
constexpr int kButtonHeight = 330;

}  // namespace

Form100::Form100(QWidget* parent) : AnswerDialog(parent, MainForm().Tag, QStringLiteral("CANCEL")) {
    setObjectName(QStringLiteral("Form100"));
    setWindowTitle(QStringLiteral("ASCIIデータ(読込)の波長／波数変換"));
    setFont(FormFont(9.75));
    // The design size is set first, so the measurement below starts from the design width.
    setFixedSize(TwipsToPixels(kFormWidth), TwipsToPixels(kFormHeight));

    Label1 = NewLabel(this, "Label1", QStringLiteral("データ横軸の単位を設定してOKをクリック"), {540, 165});

    const UnitOptions units = MakeUnitOptions(this, 735, 450);
    Frame1 = units.Frame;
    Option1 = units.Nm;
    Option2 = units.Wavenumber;

    Label2 = NewLabel(this, "Label2", QStringLiteral("スペクトルの種類を選択"), {570, 915});
    Option4 = NewOption(this, "Option4", QStringLiteral("吸収(UV等)スペクトル"), {840, 1230});
    Option3 = NewOption(this, "Option3", QStringLiteral("発光(蛍光等)スペクトル"), {840, 1530});
    Option5 = NewOption(this, "Option5", QStringLiteral("吸収(IR等)スペクトル(Absorbance)"), {840, 1830});
    Option6 = NewOption(this, "Option6", QStringLiteral("吸収(IR等)スペクトル(Transmittance;%)"), {840, 2130});
    auto* kinds = new QButtonGroup(this);
    for (QRadioButton* o : {Option4, Option3, Option5, Option6}) kinds->addButton(o);
    Option4->setChecked(true);

    // The form is as designed, or wider where the installed face draws an option's text wider.
    int right = 0;
    // The right edges of these four widgets decide the width: the widest right edge plus a
    // 300-twip margin, but never less than the design width.
    for (QWidget* w : {static_cast<QWidget*>(Label1), static_cast<QWidget*>(Frame1), static_cast<QWidget*>(Option6),
                       static_cast<QWidget*>(Option5)})
        right = std::max(right, w->x() + w->width());
    setFixedSize(std::max(TwipsToPixels(kFormWidth), right + TwipsToPixels(300)), TwipsToPixels(kFormHeight));

    Command1 = NewButton(this, "Command1", QStringLiteral("OK"), {765, 2700, kButtonWidth, kButtonHeight});
    Command1->setDefault(true);
    Command2 = NewButton(this, "Command2", QStringLiteral("Cancel"), {2055, 2700, kButtonWidth, kButtonHeight});
    // A form widened for its texts keeps its buttons where the design has them from its middle.
    const int widened = width() - TwipsToPixels(kFormWidth);
    for (QPushButton* b : {Command1, Command2}) b->move(b->x() + widened / 2, b->y());
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
}

void Form100::Command1_Click() {
    // If StoreChosenXUnit refuses the unit choice, no answer is given and FileSpectrumKind is left
    // unchanged.
    if (!StoreChosenXUnit({Frame1, Option1, Option2})) return;
    // The four kind options share one QButtonGroup and Option4 starts checked. The final else
    // branch runs only when no option in the group is checked.
    if (Option4->isChecked()) {
        FileSpectrumKind = 1;
    } else if (Option3->isChecked()) {
        FileSpectrumKind = 2;
    } else if (Option5->isChecked()) {
        FileSpectrumKind = 3;
    } else if (Option6->isChecked()) {
        FileSpectrumKind = 4;
    } else {
        Beep();
        ShowMessage(QStringLiteral("スペクトルの種類を選択してください"), kStyleOk, kSelectionErrorCaption);
        return;
    }
    Answer(QStringLiteral("OK"));
}

void Form100::Command2_Click() { Answer(QStringLiteral("CANCEL")); }

}  // namespace lq
