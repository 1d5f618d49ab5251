// Form7_1's axis-name rows: editing one name, the preset buttons of each axis, and the buttons
// that open the user-standard dialogs.

#include <QPushButton>

#include "core/message_box.h"
#include "platform/forms/beep.h"
#include "platform/forms/modal.h"
#include "printing/axis_name_editing.h"
#include "printing/print_settings_dialog.h"
#include "printing/user_axis_names.h"

namespace lq {
namespace {

// The working copy's name of row `index`; nullptr for an index without a row.
QString* NameOfRow(PrintSettingsWorkingCopy& c, int index) {
    // Rows 0..3 hold the four vertical-axis names and rows 20..22 the three horizontal ones; any
    // other index, such as 4, gives nullptr.
    switch (index) {
        case 0:
            return &c.YLabelA;
        case 1:
            return &c.YLabelT;
        case 2:
            return &c.YLabelF;
        case 3:
            return &c.YLabelLF;
        case 20:
            return &c.XLabelL;
        case 21:
            return &c.XLabelN;
        case 22:
            return &c.XLabelM;
        default:
            return nullptr;
    }
}

}  // namespace

void Form7_1::ConnectAxisNames() {
    // For each of the seven rows, the button and the preview picture (single or double click) all
    // open the same editor.
    for (int16_t i : {0, 1, 2, 3, 20, 21, 22}) {
        connect(Command17[i], &QPushButton::clicked, this, [this, i] { Command17_Click(i); });
        connect(Picture4[i], &PictureBox::Click, this, [this, i] { Command17_Click(i); });
        connect(Picture4[i], &PictureBox::DblClick, this, [this, i] { Command17_Click(i); });
    }
    // Each preset button pairs an axis with a name set; the same set values serve both axes, told
    // apart by yAxis.
    const struct {
        QPushButton* button;
        bool yAxis;
        AxisNameSet set;
    } presets[] = {
        {Command7, true, AxisNameSet::StandardLong},   {Command18, true, AxisNameSet::StandardShort},
        {Command9, true, AxisNameSet::User1},          {Command21, true, AxisNameSet::User2},
        {Command13, false, AxisNameSet::StandardLong}, {Command19, false, AxisNameSet::StandardShort},
        {Command8, false, AxisNameSet::User1},         {Command20, false, AxisNameSet::User2},
    };
    // The lambda copies yAxis and set because presets is a local array that is gone once this
    // method returns.
    for (const auto& p : presets) {
        connect(p.button, &QPushButton::clicked, this,
                [this, yAxis = p.yAxis, set = p.set] { ApplyNameSet(yAxis, set); });
    }
    connect(Command11, &QPushButton::clicked, this, [this] { Command11_Click(); });
    connect(Command12, &QPushButton::clicked, this, [this] { Command12_Click(); });
}

void Form7_1::Command17_Click(int16_t Index) {
    PrintSettingsWorkingCopy& c = PrintSettingsCopy;
    QString* name = NameOfRow(c, Index);
    if (!name) return;
    // Rows below 20 are vertical-axis rows and take that axis's label font; Index 21, for example,
    // takes PrintFontXLabel and Picture4[21].
    const FontRecord& font = Index < 20 ? c.PrintFontYLabel : c.PrintFontXLabel;
    EditAxisName(this, *name, AxisNameEditorCaption(Index), font, Picture4[Index]);
}

void Form7_1::ApplyNameSet(bool yAxis, AxisNameSet set) {
    // User1 and User2 ask about the User standard; both standard sets share the other wording.
    const bool user = set == AxisNameSet::User1 || set == AxisNameSet::User2;
    const QString question =
        QString::fromUtf8(yAxis ? "縦軸" : "横軸") +
        QString::fromUtf8(user ? "表記をUser標準に設定します" : "表記を標準に設定します");
    // The beep and a Yes/No question come before any change; any answer but Yes returns with every
    // name as it was.
    Beep();
    if (ShowMessage(question, kStyleYesNo | kStyleExclamation, QStringLiteral("確認")) != kAnswerYes) return;
    PrintSettingsWorkingCopy& c = PrintSettingsCopy;
    // Only the chosen axis's names are replaced, in row order, and only that axis's previews are
    // redrawn.
    if (yAxis) {
        const std::array<QString, 4> names = YNamesOf(set);
        c.YLabelA = names[0];
        c.YLabelT = names[1];
        c.YLabelF = names[2];
        c.YLabelLF = names[3];
        DrawYNamePreviews();
    } else {
        const std::array<QString, 3> names = XNamesOf(set);
        c.XLabelL = names[0];
        c.XLabelN = names[1];
        c.XLabelM = names[2];
        DrawXNamePreviews();
    }
}

void Form7_1::Command11_Click() {
    // The dialog is a local of this method, shown modally with this form's icon and destroyed when
    // the method returns.
    Form31 form(this);
    form.setWindowIcon(windowIcon());
    ShowModal(form);
}

void Form7_1::Command12_Click() {
    // Works as Command11_Click does, with Form32.
    Form32 form(this);
    form.setWindowIcon(windowIcon());
    ShowModal(form);
}

}  // namespace lq
