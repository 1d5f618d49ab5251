// The main window's display and analysis commands that open the dialogs of this folder: the
// display range (m21), the screen fonts (m24), the baseline point count (m32) and the spectrum
// information (m51, one item per slot), connected to their menu items by ConnectDialogCommands.

#include <QLabel>
#include <QLineEdit>
#include <QPointer>

#include "base/text/number_text.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "dialogs/baseline_points.h"
#include "dialogs/display_range.h"
#include "dialogs/screen_fonts.h"
#include "dialogs/spectrum_info.h"
#include "platform/forms/modal.h"
#include "view/main_window.h"

namespace lq {
namespace {

// The information window now open, if any.
QPointer<Form6> openInfo;

// A dialog command leaves the plot's baseline mode first.
void LeaveBaselineMode(UV_Form1& form) {
    form.SetCursor1Color(CursorColor1);
    form.Label15->setText(QString());
}

}  // namespace

void UV_Form1::m21_Click() {
    LeaveBaselineMode(*this);
    Form2 form(this, Tag);
    form.ShowSettings();
    form.setWindowIcon(windowIcon());
    ShowModal(form);
    if (Tag == QLatin1String("1")) RepaintPlot();
}

void UV_Form1::m24_Click() {
    LeaveBaselineMode(*this);
    Form3 form(this, Tag);
    form.setWindowIcon(windowIcon());
    ShowModal(form);
    if (Tag == QLatin1String("1")) RepaintPlot();
}

void UV_Form1::m32_Click() {
    Form9 form(this);
    form.Text1->setText(IntegerText(AveragingPoints));
    form.setWindowIcon(windowIcon());
    ShowModal(form);
}

void UV_Form1::m51_Click(int16_t Index) {
    if (Index < 0 || Index >= kSlotCount || SpectrumSlots[Index].Loaded != 1) return;
    if (openInfo) openInfo->CloseInfo();
    DialogString = IntegerText(Index);
    openInfo = new Form6(this);
    openInfo->setWindowIcon(windowIcon());
    openInfo->show();
    openInfo->raise();
    openInfo->activateWindow();
}

}  // namespace lq
