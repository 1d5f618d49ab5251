// The main window's peak search command (menu array m61, one item per slot): opens the peak list
// window on a loaded slot. Defined here, with the window it opens, and connected to its menu items
// by ConnectDialogCommands.

#include "base/text/number_text.h"
#include "core/state.h"
#include "dialogs/peak_list_window.h"
#include "dialogs/state.h"
#include "platform/forms/modal.h"
#include "view/main_window.h"

namespace lq {

void UV_Form1::m61_Click(int16_t Index) {
    if (Index < 0 || Index >= kSlotCount) return;
    if (SpectrumSlots[Index].Loaded != 1) return;
    PeakSpectrumIndex = Index;
    Form10 form(this);
    form.setWindowTitle(QStringLiteral("No.") + IntegerText(Index + 1) + QStringLiteral("  File: ") +
                        SpectrumSlots[Index].FilePath);
    form.setWindowIcon(windowIcon());
    ShowModal(form);
}

}  // namespace lq
