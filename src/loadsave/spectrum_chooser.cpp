/*
 * Builds and runs the spectrum chooser over the entries of the multi-read buffer. Two modes share
 * one spot: a combo box in Frame2 for a single entry and a checkable list in Frame1 for several.
 * Form_Load fills both with the same entry texts, and only the frame matching the checked option
 * is visible. List ticks are capped at MaxEditingSpectrum + 1. OK turns the combo choice or the
 * ticks into the answer, skipping entries without points. The AnswerDialog base delivers the
 * answer into DialogString, with "CANCEL" for Cancel or a close.
 */
#include "loadsave/spectrum_chooser.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "base/text/number_text.h"
#include "core/message_box.h"
#include "core/state.h"
#include "formats/reading/state.h"
#include "loadsave/load_dispatch.h"
#include "platform/forms/beep.h"
#include "platform/forms/control_builder.h"
#include "platform/forms/control_geometry.h"
#include "platform/forms/simple_combo.h"
#include "platform/forms/ui.h"

namespace lq {
namespace {

const QString kSelectionErrorCaption = QStringLiteral("選択エラー");
// Shown in place of the comment for an entry without points.
const QString kEmptyEntryText = QStringLiteral("******************");

// Outer size of the form and the common place of the two frames, in twips.
constexpr int kFormWidth = 8640;
constexpr int kFormHeight = 5565;
constexpr int kFrameLeft = 3480;
constexpr int kFrameTop = 75;

// Entry i is shown as i + 1 through the "###: " pattern.
QString EntryNumber(int i) { return FormatNumber(i + 1, QStringLiteral("###: ")); }

}  // namespace

QString Form201::EntryText(int i) {
    if (!EntryHasPoints(i)) return EntryNumber(i) + kEmptyEntryText;
    return EntryNumber(i) + MultiReadSpectra[static_cast<size_t>(i)].Comment;
}

Form201::Form201(QWidget* parent) : AnswerDialog(parent, DialogString, QStringLiteral("CANCEL")) {
    setObjectName(QStringLiteral("Form201"));
    setWindowTitle(QStringLiteral("スペクトルの選択"));
    setFont(FormFont(9.75));
    // The design size counts the caption and the border: the client area is the rest, so no empty
    // band shows below the frames.
    SetFixedOuterSize(this, kFormWidth, kFormHeight);

    Label2 = NewLabel(this, "Label2", QStringLiteral("複数個のスペクトルがあります。"), {255, 135}, {kFormFace, 11.25});
    Option1 = NewOption(this, "Option1", QStringLiteral("１個のスペクトルを選択して入力"), {195, 525, 3240, 270},
                        {kFormFace, 9.75});
    Option2 = NewOption(this, "Option2", QStringLiteral("複数のスペクトルを選択して入力"), {195, 930, 3240, 270},
                        {kFormFace, 9.75});
    Label4 = NewLabel(this, "Label4", QStringLiteral("Label4"), {240, 1380}, {kFormFace, 9.75});

    Command1 = NewButton(this, "Command1", QStringLiteral("OK"), {240, 1815, 1335, 360}, {kFormFace, 11.25});
    Command2 = NewButton(this, "Command2", QStringLiteral("Cancel"), {1695, 1815, 1335, 360}, {kFormFace, 11.25});

    // Both frames are built at the origin. Form_Load moves them to the same kFrameLeft/kFrameTop
    // spot, where ShowFrameOfMode keeps only one of them visible.
    Frame2 = NewControl<QGroupBox>(this, "Frame2", {0, 0, 4740, 4875});
    Frame2->setTitle(QStringLiteral("スペクトルの選択"));
    Combo1 = NewControl<SimpleCombo>(Frame2, "Combo1", {90, 255, 4560, 4470}, {kFixedFormFace, 9.75});

    Frame1 = NewControl<QGroupBox>(this, "Frame1", {0, 0, 4740, 4860});
    Frame1->setTitle(QStringLiteral("スペクトルの選択"));
    List1 = NewControl<QListWidget>(Frame1, "List1", {120, 210, 4560, 4335}, {kFixedFormFace, 9.75});

    connect(Option1, &QRadioButton::clicked, this, [this] { Option1_Click(); });
    connect(Option2, &QRadioButton::clicked, this, [this] { Option2_Click(); });
    connect(Combo1, &SimpleCombo::Change, this, [this] { Combo1_Change(); });
    connect(Combo1, &SimpleCombo::Click, this, [this] { Combo1_Click(); });
    // itemChanged fires for any item change. Making the item current tells List1_Click which tick
    // changed. The guard drops the change List1_Click makes itself when it takes a tick back.
    connect(List1, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (unticking_) return;
        List1->setCurrentItem(item);
        List1_Click();
    });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });

    Form_Load();
}

void Form201::Form_Load() {
    Option1->setChecked(true);
    ShowFrameOfMode();

    Combo1->Clear();
    {
        // Signals are blocked while items are added and ticked, so filling the list triggers no
        // List1_Click.
        const QSignalBlocker block(List1);
        List1->clear();
        const int count = MultiReadEntries();
        for (int i = 0; i < count; ++i) {
            const QString text = EntryText(i);
            Combo1->AddItem(text);
            auto* item = new QListWidgetItem(text, List1);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            // The first MaxEditingSpectrum + 1 entries start ticked, exactly the cap List1_Click
            // enforces. Entries without points may start ticked too; OK skips them.
            item->setCheckState(i <= MaxEditingSpectrum ? Qt::Checked : Qt::Unchecked);
        }
    }
    // The edit line shows entry 0 with its comment, even when that entry has no points.
    const QString first =
        MultiReadEntries() > 0 ? EntryNumber(0) + MultiReadSpectra.front().Comment : QString();
    Combo1->SetText(first);
    Combo1->setToolTip(first);

    SetTwipLeft(Frame1, kFrameLeft);
    SetTwipTop(Frame1, kFrameTop);
    SetTwipLeft(Frame2, kFrameLeft);
    SetTwipTop(Frame2, kFrameTop);
}

void Form201::ShowFrameOfMode() {
    // Option1 shows the combo frame; otherwise the list frame shows.
    Frame2->setVisible(Option1->isChecked());
    Frame1->setVisible(!Option1->isChecked());
}

void Form201::Option1_Click() { ShowFrameOfMode(); }
void Form201::Option2_Click() { ShowFrameOfMode(); }

void Form201::Combo1_Change() { Combo1->setToolTip(Combo1->Text()); }
void Form201::Combo1_Click() { Combo1->setToolTip(Combo1->Text()); }

int Form201::TickedCount() const {
    int n = 0;
    for (int i = 0; i < List1->count(); ++i)
        if (List1->item(i)->checkState() == Qt::Checked) ++n;
    return n;
}

void Form201::List1_Click() {
    // Example: MaxEditingSpectrum 9 allows 10 ticks. An 11th tick beeps, warns and is taken back.
    const int limit = MaxEditingSpectrum + 1;
    if (TickedCount() <= limit) return;
    Beep();
    ShowMessage(QStringLiteral("選択数は") + IntegerText(limit) + QStringLiteral("までです"), kStyleExclamation,
                kSelectionErrorCaption);
    QListWidgetItem* current = List1->currentItem();
    // Only the current item is unticked, and only while it is ticked. unticking_ keeps the
    // resulting itemChanged from calling List1_Click again.
    if (current && current->checkState() == Qt::Checked) {
        unticking_ = true;
        current->setCheckState(Qt::Unchecked);
        unticking_ = false;
    }
}

void Form201::Command1_Click() {
    QString answer;
    if (Option1->isChecked()) {
        int k = Combo1->ListIndex();
        // No selection counts as entry 0, the entry the edit line shows at first.
        if (k < 0) k = 0;
        // In single mode, an entry without points leaves the answer empty, so the warning below
        // shows.
        if (EntryHasPoints(k)) answer = FormatNumber(k, QStringLiteral("##0"));
    } else {
        for (int i = 0; i < List1->count(); ++i) {
            // Ticks are read in list order, so the 0-based numbers come out ascending. Ticks on
            // entries 1 and 4 give "1,4".
            if (List1->item(i)->checkState() != Qt::Checked || !EntryHasPoints(i)) continue;
            if (!answer.isEmpty()) answer += QLatin1Char(',');
            answer += FormatNumber(i, QStringLiteral("##0"));
        }
    }
    if (answer.isEmpty()) {
        // DialogString is cleared and no answer is given, so the dialog stays open for another
        // choice.
        DialogString.clear();
        Beep();
        ShowMessage(QStringLiteral("1つ以上のスペクトルを選択して下さい！"), kStyleExclamation, kSelectionErrorCaption);
        return;
    }
    Answer(answer);
}

void Form201::Command2_Click() { Answer(QStringLiteral("CANCEL")); }

// The opener sets the two labels' texts; they are as wide as those texts when the form shows.
void Form201::showEvent(QShowEvent* event) {
    // Fitted at show time because the opener sets these texts after construction.
    FitLabelToText(Label2);
    FitLabelToText(Label4);
    QDialog::showEvent(event);
}

}  // namespace lq
