#include "dialogs/peak_list_print.h"

#include <QAction>
#include <QMenu>
#include <QPrinter>

#include "core/message_box.h"
#include "core/paper_sizes.h"
#include "core/path_utils.h"
#include "core/printer_choice.h"
#include "core/printer_dialog.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "dialogs/peak_list_pages.h"
#include "dialogs/peak_list_preview.h"
#include "dialogs/peak_list_window.h"
#include "dialogs/state.h"
#include "platform/drawing/painter_surface.h"
#include "platform/forms/beep.h"
#include "platform/forms/modal.h"
#include "platform/forms/ui.h"
#include "platform/printer/printer.h"

namespace lq {
namespace {

// Print dialog flags: no selection, no page numbers, no warning, copies kept by the driver, no
// print-to-file box.
constexpr int32_t kListPrintDialogFlags = 0x14008C;
// Printer dialog parts: paper size, two-sided frame, orientation and the list-font button.
constexpr int32_t kListPrinterParts =
    kPrinterPartPaperSize | kPrinterPartDuplex | kPrinterPartOrientation | kPrinterPartListFont;

}  // namespace

QString PeakListJobName(const QString& path) {
    QString extension, folder, fileName;
    SplitPath(path.trimmed(), extension, folder, fileName, 0);
    // The name is cut where the extension first appears in the upper-cased file name.
    const qsizetype at = extension.isEmpty() ? -1 : fileName.toUpper().indexOf(extension);
    if (at < 1) return fileName + QStringLiteral("(PeakList)");
    return fileName.left(at) + QStringLiteral("(PeakList)") + extension;
}

void Form10::m2_Click() {
    if (NoPrinterAvailable()) return;
    PrinterObject& printer = Printer();
    int32_t copies = 1;
    const bool slot = PeakSpectrumIndex >= 0 && PeakSpectrumIndex < kSlotCount;
    const QString jobName = PeakListJobName(slot ? SpectrumSlots[PeakSpectrumIndex].FilePath : QString());
    // The printer dialog, then the preview; leaving the preview without printing goes back to the
    // printer dialog.
    for (;;) {
        PrinterChoice choice;
        choice.orientation = ListOrientation;
        choice.paperSize = ListPaperSize;
        choice.listFont = ListFont;
        choice.pdfName = jobName;
        if (!ChoosePrinter(this, CMDialog1, kListPrintDialogFlags, kListPrinterParts, choice)) return;
        // The list is printed with the list's paper and font: the printer dialog starts from them,
        // and its answer goes to the preview's working copies, which reach the list settings only
        // when the preview answers "OK".
        ListOrientation = choice.orientation;
        copies = choice.copies;

        ListPreviewPaperSize = choice.paperSize;
        ListPreviewOrientation = ListOrientation;
        ListPreviewFont = choice.listFont;
        Form8List preview(RowTexts(), this);
        preview.f2->menuAction()->setEnabled(true);
        ShowModal(preview);
        if (DialogString == QLatin1String("OK")) break;
    }

    ListOrientation = ListPreviewOrientation;
    ListPaperSize = ListPreviewPaperSize;
    ListFont = ListPreviewFont;

    printer.SetOrientation(ListOrientation);
    printer.SetPaperSize(ListPaperSize);
    printer.SetColorMode(kColorMonochrome);
    printer.SetCopies(copies);
    printer.SetDocumentName(jobName);
    // On "PDF" after the program's own printer dialog this asks where the file goes; a cancelled
    // choice prints nothing.
    if (!printer.StartJob(this)) return;

    // The pages as the printer's page, margins kept. A PDF file goes in place of the chosen one
    // only when the job wrote it whole; otherwise the chosen file is as it was.
    bool printed = false;
    {
        BusyCursorScope busy;
        if (std::unique_ptr<PainterSurface> job = printer.BeginJob(false)) {
            QPrinter& device = printer.Device();
            PainterSurface& surface = *job;
            DrawPeakListPages(
                surface, RowTexts(), ListFont, 0, 0, 0, 0, 0,
                [&device, &surface](int16_t) -> Surface* { return device.newPage() ? &surface : nullptr; });
            printed = printer.EndJob(*job) == 0;
        }
    }
    if (!printed)
        ShowMessage(QStringLiteral("印刷出来ません\rやり直してください"), kStyleStop,
                    QStringLiteral("印刷エラー"));
}

}  // namespace lq
