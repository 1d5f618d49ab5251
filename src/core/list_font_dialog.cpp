#include "core/list_font_dialog.h"

#include <QLabel>
#include <QPushButton>

#include "core/font_services.h"
#include "core/state.h"
#include "platform/forms/control_builder.h"
#include "platform/forms/label_clicks.h"
#include "platform/forms/ui.h"

namespace lq {
namespace {

constexpr int kFormWidth = 4680;
constexpr int kFormHeight = 2115;

}  // namespace

Form502::Form502(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("Form502"));
    setWindowTitle(QStringLiteral("List印刷時のFont"));
    setFont(FormFont());
    SetFixedOuterSize(this, kFormWidth, kFormHeight);

    const double lefts[] = {120, 2580, 3240};
    const double widths[] = {2415, 615, 1215};
    for (int i = 0; i < 3; ++i) {
        Label10[i] = NewLabel(this, "Label10", QString(), {lefts[i], 240, widths[i], 315});
        Label10[i]->setProperty("Index", i);
        Label10[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        ConnectLabelClicks(
            Label10[i], [this, i] { Label10_Click(i); }, [this, i] { Label10_DblClick(i); });
    }
    Command5 = NewButton(this, "Command5", QStringLiteral("変更"), {120, 720, 1215, 375});
    Command1 = NewButton(this, "Command1", QStringLiteral("OK"), {1935, 1200, 1215, 375});
    Command2 = NewButton(this, "Command2", QStringLiteral("Cancel"), {3240, 1200, 1215, 375});

    WorkingFont = PrinterDlgListFont;
    ShowFontInLabels(Label10[0], Label10[1], Label10[2], WorkingFont);

    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
}

void Form502::Command5_Click() {
    ChangeFontShownInLabels(this, WorkingFont, Label10[0], Label10[1], Label10[2]);
}

void Form502::Label10_Click(int /*Index*/) {
    Command5_Click();
}
void Form502::Label10_DblClick(int /*Index*/) {
    Command5_Click();
}

void Form502::Command1_Click() {
    PrinterDlgListFont = WorkingFont;
    accept();
}

void Form502::Command2_Click() {
    reject();
}

}  // namespace lq
