// CommonDialog::ShowPrinter: the common dialog's print dialog, kept with the printer object it
// shows (the rest of the common dialog is in platform/forms/common_dialog.cpp).
#include "platform/forms/common_dialog.h"

#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

#include "platform/forms/modal.h"
#include "platform/printer/printer.h"

namespace lq {

int32_t CommonDialog::ShowPrinter(QWidget* parent) {
    DefaultQueueError = 0;
    PrinterObject& printer = Printer();
    printer.SetCopies(Copies);
    printer.SetOrientation(Orientation == 2 ? 2 : 1);
    QPrintDialog dialog(&printer.Device(), parent);
    dialog.setObjectName(QStringLiteral("CMDialog1"));
    dialog.setOption(QAbstractPrintDialog::PrintSelection, (Flags & kPrintNoSelection) == 0);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, (Flags & kPrintNoPageNums) == 0);
    // The printer setup prints nothing: its button says that it chooses the printer and paper.
    if ((Flags & kPrintSetup) != 0) {
        dialog.setWindowTitle(QStringLiteral("プリンタの設定"));
        if (auto* buttons = dialog.findChild<QDialogButtonBox*>())
            if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok)) ok->setText(QStringLiteral("OK"));
    }
    if (ShowModal(dialog) != QDialog::Accepted) return CancelError ? kCancelled : 0;
    printer.TakeFromDevice();
    Copies = printer.Copies();
    Orientation = printer.Orientation();
    // "PDF" is the program's own printer; it never becomes the system's default.
    if (PrinterDefault && printer.DeviceName() != kPdfPrinterName)
        DefaultQueueError = SetUserDefaultPrintQueue(printer.DeviceName());
    return 0;
}

}  // namespace lq
