#include "loadsave/save_unit_dialog.h"

#include <QApplication>
#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "core/message_box.h"
#include "formats/state.h"
#include "platform/control_builder.h"
#include "platform/fonts.h"
#include "platform/ui.h"
#include "view/main_window.h"

namespace lq {
namespace {

constexpr int kFormWidth = 4725;
constexpr int kFormHeight = 1590;
constexpr int kButtonWidth = 1155;
constexpr int kButtonHeight = 330;

}  // namespace

Form101::Form101(QWidget* parent) : AnswerDialog(parent, MainForm().Tag, QStringLiteral("CANCEL")) {
    setObjectName(QStringLiteral("Form101"));
    setWindowTitle(QStringLiteral("ASCIIデータ(保存)の横軸（波長／波数）選択"));
    setFont(FontOfFace(QStringLiteral("ＭＳ Ｐゴシック"), 9.75));

    Label1 = NewLabel(this, "Label1", QStringLiteral("データ横軸の単位を設定してOKをクリック"), {540, 120});
    Frame1 = NewControl<QWidget>(this, "Frame1", {735, 420});
    Option1 = NewOption(Frame1, "Option1", QStringLiteral("波長(nm)"), {0, 0});
    Option2 = NewOption(Frame1, "Option2", QStringLiteral("波数(cm-1)"), {1665, 0});
    Frame1->resize(Option2->x() + Option2->width(), std::max(Option1->height(), Option2->height()));
    auto* units = new QButtonGroup(this);
    units->addButton(Option1);
    units->addButton(Option2);
    Option1->setChecked(true);

    Command1 = NewButton(this, "Command1", QStringLiteral("OK"), {765, 780, kButtonWidth, kButtonHeight});
    Command1->setDefault(true);
    Command2 =
        NewButton(this, "Command2", QStringLiteral("Cancel"), {2055, 780, kButtonWidth, kButtonHeight});
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });

    // The outer size counts the frame and the caption bar; the form grows where the installed face
    // draws the texts wider.
    const int right = std::max(Label1->x() + Label1->width(), Frame1->x() + Frame1->width());
    setFixedSize(std::max(TwipsToPixels(kFormWidth - kFormFrameTwips), right + TwipsToPixels(300)),
                 TwipsToPixels(kFormHeight - kFormFrameTwips - kFormCaptionTwips));
}

void Form101::Command1_Click() {
    if (Option1->isChecked()) {
        FileXUnit = 0;
    } else if (Option2->isChecked()) {
        FileXUnit = 1;
    } else {
        QApplication::beep();
        ShowMessage(QStringLiteral("波数か波長かを選択してください"), 0, QStringLiteral("選択エラー"));
        return;
    }
    Answer(QStringLiteral("OK"));
}

void Form101::Command2_Click() {
    Answer(QStringLiteral("CANCEL"));
}

}  // namespace lq
