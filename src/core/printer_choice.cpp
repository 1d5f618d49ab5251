/*
 * Opens a print run by choosing its printer: ChoosePrinter takes the system print dialog when
 * DefPrinterMode is 0 and Form501 otherwise, and carries PrinterChoice in and out of whichever it
 * uses. The Form501 road passes values through the PrinterDlg globals, which Form501 reads while
 * it is being built and writes back on "OK", and DialogString tells the caller whether the user
 * cancelled. Both roads work on the one shared Printer() object and end by recording its device
 * name in UserPrinter. ProposePdfFileFor strips the document's own extension before handing a file
 * name to the PDF printer.
 */
#include "core/printer_choice.h"

#include <QLatin1String>
#include <QPushButton>

#include "core/file_error.h"
#include "core/message_box.h"
#include "core/path_utils.h"
#include "core/printer_dialog.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "platform/forms/beep.h"
#include "platform/forms/common_dialog.h"
#include "platform/forms/modal.h"
#include "platform/printer/printer.h"

namespace lq {

bool ChoosePrinter(QWidget* parent, CommonDialog& printDialog, int32_t printFlags, int32_t printerParts,
                   PrinterChoice& choice) {
    PrinterObject& printer = Printer();
    printer.ForgetPdfFile();
    if (DefPrinterMode == 0) {
        printer.SetTrackDefault(true);
        printDialog.Flags = printFlags;
        printDialog.PrinterDefault = true;
        printDialog.CancelError = true;
        printDialog.Copies = 1;
        // Any orientation other than 1 goes to the system dialog as 2, so the dialog only ever
        // gets 1 or 2.
        printDialog.Orientation = choice.orientation == 1 ? int16_t{1} : int16_t{2};
        ProposePdfFileFor(choice.pdfName);
        // A nonzero result ends the choice as cancelled, and `choice` keeps the values it came
        // with.
        if (ShowSystemPrintDialog(parent, printDialog) != 0) return false;
        choice.copies = printDialog.Copies;
        choice.orientation = printDialog.Orientation;
    } else {
        printer.SetTrackDefault(false);
        // Form501 reads these globals in its constructor, so every one must be set before the
        // dialog object is made; copies always start at 1 and duplex at simplex.
        PrinterDlgDevice = printer.DeviceName();
        PrinterDlgPaperBin = printer.PaperBin();
        PrinterDlgPaperSize = choice.paperSize;
        PrinterDlgCopies = 1;
        PrinterDlgDuplex = kDuplexSimplex;
        PrinterDlgOrientation = choice.orientation;
        PrinterDlgListFont = choice.listFont;
        PrinterDlgParts = printerParts;
        Form501 dialog(parent);
        dialog.Command1->setText(QStringLiteral("印刷実行"));
        ShowModal(dialog);
        // Form501 sets DialogString to "CANCEL" on its cancel button, on Esc and on any close
        // without an answer.
        if (DialogString == QLatin1String("CANCEL")) return false;
        // On this road the PDF file is proposed only once the user has answered "OK".
        ProposePdfFileFor(choice.pdfName);
        choice.copies = PrinterDlgCopies;
        choice.orientation = static_cast<int16_t>(PrinterDlgOrientation);
        choice.paperSize = static_cast<int16_t>(PrinterDlgPaperSize);
        choice.listFont = PrinterDlgListFont;
    }
    // Both roads end here, so UserPrinter is the printer object's device name, replacing the
    // Combo1 text that Form501's "OK" stored.
    UserPrinter = printer.DeviceName();
    return true;
}

void ProposePdfFileFor(const QString& documentName) {
    QString extension, folder, fileName;
    const QString asWritten = SplitPath(documentName, extension, folder, fileName);
    QString stem = documentName;
    // For "work1.lqf", SplitPath returns ".lqf" as written and the chop leaves "work1". A name
    // with no extension gives an empty result and stays whole.
    if (!asWritten.isEmpty() && stem.endsWith(asWritten)) stem.chop(asWritten.size());
    Printer().ProposePdfFile(InitDirectory, stem);
}

int32_t ShowSystemPrintDialog(QWidget* parent, CommonDialog& printDialog) {
    const int32_t result = printDialog.ShowPrinter(parent);
    // The error is reported after every showing, cancelled ones included.
    ReportDefaultQueueError(printDialog);
    return result;
}

void ReportDefaultQueueError(const CommonDialog& printDialog) {
    if (printDialog.DefaultQueueError != 0)
        ShowFileError(printDialog.DefaultQueueError, QString::fromLatin1(kWriteDefaultPrinterContext));
}

bool NoPrinterAvailable() {
    // Returns false for any count other than zero, without beeping or showing a message.
    if (PrinterCount != 0) return false;
    Beep();
    ShowMessage(QStringLiteral("使用出来るプリンターがありません"), kStyleExclamation,
                QStringLiteral("プリンターエラー"));
    return true;
}

}  // namespace lq
