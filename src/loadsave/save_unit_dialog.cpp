#include "loadsave/save_unit_dialog.h"

#include <QApplication>
#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "core/message_box.h"
#include "formats/state.h"
#include "platform/control_geometry.h"
#include "platform/fonts.h"
#include "platform/ui.h"
#include "view/main_window.h"

namespace lq {
namespace {

constexpr int kFormWidth = 4725;
constexpr int kFormHeight = 1590;
const QString kCancelAnswer = QStringLiteral("CANCEL");

}  // namespace

Form101::Form101(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("Form101"));
    setWindowTitle(QStringLiteral("ASCIIデータ(保存)の横軸（波長／波数）選択"));
    setFont(FontOfFace(QStringLiteral("ＭＳ Ｐゴシック"), 9.75));

    Label1 = new QLabel(QStringLiteral("データ横軸の単位を設定してOKをクリック"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    SetTwipLeft(Label1, 540);
    SetTwipTop(Label1, 120);
    FitLabelToText(Label1);

    Frame1 = new QWidget(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Option1 = new QRadioButton(QStringLiteral("波長(nm)"), Frame1);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option1->adjustSize();
    Option2 = new QRadioButton(QStringLiteral("波数(cm-1)"), Frame1);
    Option2->setObjectName(QStringLiteral("Option2"));
    Option2->move(TwipsToPixels(1665), 0);
    Option2->adjustSize();
    Frame1->move(TwipsToPixels(735), TwipsToPixels(420));
    Frame1->resize(Option2->x() + Option2->width(), std::max(Option1->height(), Option2->height()));
    auto* units = new QButtonGroup(this);
    units->addButton(Option1);
    units->addButton(Option2);
    Option1->setChecked(true);

    Command1 = new QPushButton(QStringLiteral("OK"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    SetTwipGeometry(Command1, 765, 780, 1155, 330);
    Command1->setDefault(true);
    Command2 = new QPushButton(QStringLiteral("Cancel"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    SetTwipGeometry(Command2, 2055, 780, 1155, 330);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });

    // The outer size counts the frame and the caption bar; the form grows where the installed face
    // draws the texts wider.
    const int width = TwipsToPixels(kFormWidth - kFormFrameTwips);
    const int right = std::max(Label1->x() + Label1->width(), Frame1->x() + Frame1->width());
    setFixedSize(std::max(width, right + TwipsToPixels(300)),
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
    Answer(kCancelAnswer);
}

void Form101::Answer(const QString& text) {
    if (answered_) return;
    answered_ = true;
    MainForm().Tag = text;
    QDialog::done(QDialog::Accepted);
}

void Form101::reject() {
    Answer(kCancelAnswer);
}

// Closed without an answer: as Cancel.
void Form101::done(int result) {
    if (!answered_) {
        answered_ = true;
        MainForm().Tag = kCancelAnswer;
    }
    QDialog::done(result);
}

}  // namespace lq
