#pragma once
// The printer choice that opens a print run, on two roads: the system's print dialog (the
// caller's CommonDialog) when DefPrinterMode is 0, the program's own printer dialog (Form501)
// otherwise.

#include <QString>
#include <cstdint>

#include "core/font_record.h"

class QWidget;

namespace lq {

class CommonDialog;

// What the run prints with: goes in with the run's own values, comes back with the user's.
struct PrinterChoice {
    int32_t copies = 1;
    int16_t orientation = 1;  // 1 portrait, 2 landscape
    int16_t paperSize = 0;
    FontRecord listFont;
    // The document's name: the PDF printer proposes its file as this name, less the extension of
    // the file it names, + ".pdf".
    QString pdfName;
};

// Context of the file-error box for a failed write of the user's default print queue file.
inline constexpr const char* kWriteDefaultPrinterContext = "at Write Default Printer";

// Shows the system's print dialog (printDialog.ShowPrinter) and returns its result; then
// ReportDefaultQueueError. The printer chosen is current either way.
int32_t ShowSystemPrintDialog(QWidget* parent, CommonDialog& printDialog);

// When the print dialog's last showing could not make the chosen printer the user's default print
// queue (DefaultQueueError), the file-error box says so (kWriteDefaultPrinterContext).
void ReportDefaultQueueError(const CommonDialog& printDialog);

// With no printer on the machine: beeps, says "使用出来るプリンターがありません" and returns true.
bool NoPrinterAvailable();

// Asks for the printer of a print run. The system's print dialog gets `printFlags` and answers
// copies and orientation (paper size and list font stay as they came); Form501 shows `printerParts`
// (bits of PrinterDlgParts), its print button reads "印刷実行", and it answers all four. Returns
// false when the user cancelled; otherwise the printer object is on the chosen printer and
// UserPrinter holds its name. Before either dialog the PDF printer's file is proposed
// (ProposePdfFileFor `pdfName`); on the system road
// the file named in the dialog is the job's file (StartJob asks nothing more), on the Form501 road
// StartJob asks for it.
bool ChoosePrinter(QWidget* parent, CommonDialog& printDialog, int32_t printFlags, int32_t printerParts,
                   PrinterChoice& choice);

// Proposes the PDF printer's next file for a document named `documentName`: that name without
// the extension of the file it is named after ("work1.lqf" and "abc(PeakList).SPC" give
// "work1.pdf" and "abc(PeakList).pdf"), in the folder of the last PDF job, else in InitDirectory.
void ProposePdfFileFor(const QString& documentName);

}  // namespace lq
