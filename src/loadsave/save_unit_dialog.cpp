/*
 * Builds the dialog that asks for the abscissa unit of a file about to be saved, and answers
 * through the main window's Tag. The constructor lays out a heading, a two-option unit group and
 * OK/Cancel buttons, then sizes the form to fit its texts. The constructor gives "CANCEL" to
 * AnswerDialog as the answer for a close. OK answers "OK" only once StoreChosenXUnit accepts the
 * choice.
 */
#include "loadsave/save_unit_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "loadsave/unit_options.h"
#include "platform/forms/control_builder.h"
#include "platform/forms/ui.h"
#include "view/main_window.h"

namespace lq {
namespace {

// Design sizes in twips; TwipsToPixels turns them into pixels.
constexpr int kFormWidth = 4725;
constexpr int kFormHeight = 1590;
constexpr int kButtonWidth = 1155;
constexpr int kButtonHeight = 330;

}  // namespace

Form101::Form101(QWidget* parent) : AnswerDialog(parent, MainForm().Tag, QStringLiteral("CANCEL")) {
    setObjectName(QStringLiteral("Form101"));
    setWindowTitle(QStringLiteral("ASCIIデータ(保存)の横軸（波長／波数）選択"));
    setFont(FormFont(9.75));

    Label1 = NewLabel(this, "Label1", QStringLiteral("データ横軸の単位を設定してOKをクリック"), {540, 120});
    const UnitOptions units = MakeUnitOptions(this, 735, 420);
    Frame1 = units.Frame;
    Option1 = units.Nm;
    Option2 = units.Wavenumber;

    Command1 = NewButton(this, "Command1", QStringLiteral("OK"), {765, 780, kButtonWidth, kButtonHeight});
    Command1->setDefault(true);
    Command2 =
        NewButton(this, "Command2", QStringLiteral("Cancel"), {2055, 780, kButtonWidth, kButtonHeight});
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });

    // The outer size counts the frame and the caption bar; the form grows where the installed face
    // draws the texts wider.
    const int right = std::max(Label1->x() + Label1->width(), Frame1->x() + Frame1->width());
    // The width is the larger of the design client width and the right edge of the wider of Label1
    // and Frame1 plus a 300-twip margin, so a wide face never clips the texts. The height stays
    // fixed.
    setFixedSize(std::max(TwipsToPixels(kFormWidth - kFormFrameTwips), right + TwipsToPixels(300)),
                 TwipsToPixels(kFormHeight - kFormFrameTwips - kFormCaptionTwips));
}

void Form101::Command1_Click() {
    // When StoreChosenXUnit returns false, no answer is given and the dialog stays open.
    if (!StoreChosenXUnit({Frame1, Option1, Option2})) return;
    Answer(QStringLiteral("OK"));
}

void Form101::Command2_Click() {
    Answer(QStringLiteral("CANCEL"));
}

}  // namespace lq
