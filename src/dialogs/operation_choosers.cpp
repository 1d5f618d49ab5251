/*
 * Two small modal choosers that answer through AnswerDialog's Answer with text built from their
 * combos' current items. In Form11, Form_Load fills the reference list and selects item 0 in both
 * lists. OK answers the operation item alone for index 0, or the operation item, "; " and the
 * reference item for any other index. Cancel answers an empty string, and Reset returns both lists
 * to item 0 without answering. Form12 answers the style item, ";" and the width item. A change of
 * either combo's current index re-evaluates whether OK is enabled.
 */
#include "dialogs/operation_choosers.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "dialogs/spectrum_rules.h"
#include "platform/drawing/fonts.h"
#include "platform/forms/control_builder.h"
#include "platform/forms/ui.h"

namespace lq {
namespace {

// Client sizes in twips.
constexpr int kForm11Width = 3960;
constexpr int kForm11Height = 1650;
constexpr int kForm12Width = 3960;
constexpr int kForm12Height = 1650;

}  // namespace

Form11::Form11(QWidget* parent, QString& channel) : AnswerDialog(parent, channel, QString()) {
    setObjectName(QStringLiteral("Form11"));
    setWindowTitle(QStringLiteral("差スペクトル"));
    setFont(FontOfFace(kFormFace, 9));
    setFixedSize(TwipsToPixels(kForm11Width), TwipsToPixels(kForm11Height));

    Label1 = NewLabel(this, "Label1", QStringLiteral("演算"), {120, 120}, {kFormFace, 9});
    Label2 = NewLabel(this, "Label2", QStringLiteral("差スペクトルNo."), {1560, 120}, {kFormFace, 9});
    Combo1 = NewControl<QComboBox>(this, "Combo1", {120, 390, 1320, 315}, {kFixedFormFace, 9});
    Combo1->addItems(OperationItems());
    Combo2 = NewControl<QComboBox>(this, "Combo2", {1560, 390, 1080, 315}, {kFixedFormFace, 9});
    // Lets the reference list drop down 20 items at a time.
    Combo2->setMaxVisibleItems(20);
    Command1 = NewButton(this, "Command1", QStringLiteral("OK"), {2880, 105, 960, 360});
    Command1->setDefault(true);
    Command2 = NewButton(this, "Command2", QStringLiteral("キャンセル"), {2880, 555, 960, 360});
    Command3 = NewButton(this, "Command3", QStringLiteral("リセット"), {2880, 1125, 960, 360});
    Command3->setToolTip(QStringLiteral("オリジナルスペクトルに戻します"));

    connect(Combo1, &QComboBox::currentIndexChanged, this, [this] { EnableOk(); });
    connect(Combo2, &QComboBox::currentIndexChanged, this, [this] { EnableOk(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    // The connections are made before Form_Load, so selecting item 0 there already runs EnableOk.
    Form_Load();
}

void Form11::Form_Load() {
    // Clearing first keeps a repeated Form_Load from appending the references a second time.
    Combo2->clear();
    Combo2->addItems(ReferenceItems());
    Combo1->setCurrentIndex(0);
    Combo2->setCurrentIndex(0);
}

// An operation needs a reference; "Non" needs none.
void Form11::EnableOk() {
    // Index 0 always enables OK. A positive index also needs a selected reference, and an index of
    // -1 (no operation selected) disables OK. For example, operation 3 with reference -1 disables
    // it, while operation 0 with reference -1 enables it.
    Command1->setEnabled(Combo1->currentIndex() == 0 ||
                         (Combo1->currentIndex() > 0 && Combo2->currentIndex() >= 0));
}

void Form11::Command1_Click() {
    // The guard keeps any call while OK is disabled from answering with an incomplete choice.
    if (!Command1->isEnabled()) return;
    if (Combo1->currentIndex() > 0)
        Answer(Combo1->currentText() + QStringLiteral("; ") + Combo2->currentText());
    else
        Answer(Combo1->currentText());
}

// Callers treat the empty answer as "leave the cell unchanged".
void Form11::Command2_Click() {
    Answer(QString());
}

// Reset only moves the lists, and the dialog stays open; each change re-runs EnableOk through the
// connections.
void Form11::Command3_Click() {
    Combo1->setCurrentIndex(0);
    Combo2->setCurrentIndex(0);
}

Form12::Form12(QWidget* parent, QString& channel) : AnswerDialog(parent, channel, QString()) {
    setObjectName(QStringLiteral("Form12"));
    setWindowTitle(QStringLiteral("線の変更"));
    setFont(FontOfFace(kFormFace, 9));
    setFixedSize(TwipsToPixels(kForm12Width), TwipsToPixels(kForm12Height));

    Label1 = NewLabel(this, "Label1", QStringLiteral("線種"), {120, 120}, {kFormFace, 9});
    Label2 = NewLabel(this, "Label2", QStringLiteral("線の太さ(mm)"), {1680, 120}, {kFormFace, 9});
    Combo1 = NewControl<QComboBox>(this, "Combo1", {120, 390, 1440, 315}, {kFixedFormFace, 9});
    Combo1->addItems(LineStyleItems());
    Combo2 = NewControl<QComboBox>(this, "Combo2", {1680, 390, 960, 315}, {kFixedFormFace, 9});
    Combo2->addItems(LineWidthItems());
    Command1 = NewButton(this, "Command1", QStringLiteral("OK"), {2880, 105, 960, 360});
    Command1->setDefault(true);
    Command2 = NewButton(this, "Command2", QStringLiteral("キャンセル"), {2880, 555, 960, 360});

    connect(Combo1, &QComboBox::currentIndexChanged, this, [this] { EnableOk(); });
    connect(Combo2, &QComboBox::currentIndexChanged, this, [this] { EnableOk(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
}

// Both lists need a current item; unlike Form11, neither index has a special meaning here.
void Form12::EnableOk() {
    Command1->setEnabled(Combo1->currentIndex() >= 0 && Combo2->currentIndex() >= 0);
}

void Form12::Command1_Click() {
    if (!Command1->isEnabled()) return;
    // The separator is ';' with no space, unlike Form11's "; ".
    Answer(Combo1->currentText() + QLatin1Char(';') + Combo2->currentText());
}

void Form12::Command2_Click() {
    Answer(QString());
}

}  // namespace lq
