/*
 * Builds the 環境設定 dialog. It offers two choices: whether the system printer settings are used
 * (DefPrinterMode), and a list of maximum spectrum counts from 20 to 40, stored as the highest
 * slot index 19 .. 39 in MaxEditingSpectrum. Form_Load shows the current values. OK writes both
 * back, moves the selected spectrum into the new range and re-lays the main window; キャンセル writes
 * nothing. m42 opens the dialog with the count frame hidden, m93 with it shown.
 */
#include "startup/environment_dialog.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "base/text/number_text.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "platform/forms/control_builder.h"
#include "platform/forms/control_geometry.h"
#include "platform/forms/modal.h"
#include "platform/forms/ui.h"
#include "view/main_window.h"

namespace lq {
namespace {

constexpr int kFormWidth = 7335;
constexpr int kFormHeight = 4875;
// The list shows counts, one more than the slot index: 19 is listed as "20", 39 as "40".
constexpr int32_t kLowestSlotIndex = 19;
constexpr int32_t kHighestSlotIndex = 39;

QLabel* WrappedLabel(QWidget* parent, const char* name, const QString& text, double left, double top,
                     double width, double height) {
    QLabel* l = NewLabel(parent, name, text, {left, top, width, height});
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

// Opens the dialog; `withSlotCount` false hides the slot-count frame.
void ShowEnvironmentDialog(UV_Form1& window, bool withSlotCount) {
    Form_PRT form(&window);
    // Hiding the frame leaves the form at its fixed size.
    if (!withSlotCount) form.Frame1->hide();
    ShowModal(form);
}

}  // namespace

Form_PRT::Form_PRT(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("Form_PRT"));
    setWindowTitle(QStringLiteral("環境設定"));
    setFont(FormFont());
    SetBackColor(this, 0xEFEFEF);
    SetFixedOuterSize(this, kFormWidth, kFormHeight);

    Frame19 = NewFrame(this, "Frame19", QStringLiteral("プリンター設定環境"), {120, 120, 6975, 2475});
    Label1 = WrappedLabel(Frame19, "Label1", QStringLiteral("印刷時にプリンターおよび設定を選択した場合"),
                          240, 300, 6600, 255);
    Option2 = NewOption(Frame19, "Option2", QStringLiteral("システムのプリンター設定を使用する"),
                        {360, 630, 6000, 255});
    Option2->setToolTip(
        QStringLiteral("作業中のプリンターの設定(プリンター名など)"
                       "変更は、システムの通常使うプリンター設定を変更して行います"));
    Label2 = WrappedLabel(Frame19, "Label2",
                          QStringLiteral("この場合、設定を変更するとシステムのプリンター設定も変わります。"),
                          720, 930, 6120, 255);
    Option1 = NewOption(Frame19, "Option1", QStringLiteral("システムのプリンター設定を使用しない"),
                        {360, 1350, 6000, 255});
    Option1->setToolTip(QStringLiteral(
        "作業中にプリンターの設定(プリンター名など)を変更しても、システムのプリンター設定は変わりません"));
    Label3 = WrappedLabel(
        Frame19, "Label3",
        QStringLiteral("この場合、印刷時に設定を変更してもアプリケーション終了後、このプログラムでの"
                       "設定は保存されますが、システムのプリンター設定は元にもどります。"),
        720, 1650, 6120, 1035);

    Frame1 = NewFrame(this, "Frame1", QStringLiteral("編集・表示の最大ｽﾍﾟｸﾄﾙ数"), {120, 2715, 6975, 1095});
    Combo1 = NewControl<QComboBox>(Frame1, "Combo1", {240, 360, 975, 300});
    // Adds 21 entries, "20" through "40".
    for (int n = kLowestSlotIndex + 1; n <= kHighestSlotIndex + 1; ++n) Combo1->addItem(QString::number(n));
    Label4 = WrappedLabel(
        Frame1, "Label4",
        QStringLiteral("表示できるｽﾍﾟｸﾄﾙの最大数を設定します。20～40までの数値を選んでください。"), 1380, 300,
        5400, 615);

    Command1 = NewButton(this, "Command1", QStringLiteral("OK"), {3960, 3960, 1455, 375});
    Command1->setDefault(true);
    Command2 = NewButton(this, "Command2", QStringLiteral("キャンセル"), {5640, 3960, 1455, 375});

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });

    Form_Load();
}

void Form_PRT::Form_Load() {
    (DefPrinterMode == 1 ? Option1 : Option2)->setChecked(true);
    // A count that is not listed makes findText return -1, which leaves the list with no
    // selection.
    Combo1->setCurrentIndex(Combo1->findText(QString::number(MaxEditingSpectrum + 1)));
}

void Form_PRT::Command1_Click() {
    DefPrinterMode = Option1->isChecked() ? 1 : 0;
    // A list without a selection keeps the slot count.
    double shown = 0;
    // "25" gives slot index 24; the clamp keeps the result within 19 .. 39.
    if (ParseNumber(Combo1->currentText(), shown)) {
        MaxEditingSpectrum =
            static_cast<int32_t>(std::clamp<double>(shown - 1, kLowestSlotIndex, kHighestSlotIndex));
    }
    // Without a loaded main window only the two settings change.
    if (UV_Form1* window = MainFormIfLoaded()) {
        // A selected row that is no longer listed gives way to the last listed one before the
        // repaint, so the read-outs follow a slot that can be seen.
        if (SelectedSpectrum > MaxEditingSpectrum) {
            // For example, a selected spectrum of 35 with a new maximum of 24 becomes 24, and
            // option 24 of the window is checked.
            SelectedSpectrum = static_cast<int16_t>(MaxEditingSpectrum);
            window->Option1[SelectedSpectrum]->setChecked(true);
        }
        // The window is re-laid after the count changes so that it matches the new number of
        // slots.
        window->Form_Resize();
    }
    accept();
}

void Form_PRT::Command2_Click() {
    reject();
}

// ---- The main-window commands that open the form ----

void UV_Form1::m42_Click() {
    ShowEnvironmentDialog(*this, false);
}

void UV_Form1::m93_Click() {
    ShowEnvironmentDialog(*this, true);
}

void InstallEnvironmentCommands(UV_Form1& window) {
    // The property marks the window as done, so a second call connects nothing and each action
    // runs its handler once.
    if (window.property("environmentCommands").toBool()) return;
    window.setProperty("environmentCommands", true);
    QObject::connect(window.m42, &QAction::triggered, &window, [&window] { window.m42_Click(); });
    QObject::connect(window.m93, &QAction::triggered, &window, [&window] { window.m93_Click(); });
}

}  // namespace lq
