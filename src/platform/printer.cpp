/*
 * Lists the system's printers followed by the PDF printer, and keeps one program-wide
 * PrinterObject whose current entry sets up a high-resolution QPrinter. The constructor and
 * SelectByName both go through Apply. Apply records the entry and switches the device between PDF
 * output and a named native queue. Device builds the device from the stored entry if it does not
 * exist yet.
 */
#include "platform/printer.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace lq {

std::vector<PrinterEntry> PrinterList() {
    std::vector<PrinterEntry> list;
    for (const QPrinterInfo& info : QPrinterInfo::availablePrinters()) {
        // A queue with an empty location reports its description as the port instead.
        const QString port = info.location().isEmpty() ? info.description() : info.location();
        list.push_back({info.printerName(), port});
    }
    // The PDF entry always comes last, after the system queues, with an empty port.
    list.push_back({kPdfPrinterName, QString()});
    return list;
}

PrinterObject::PrinterObject() {
    const QPrinterInfo system = QPrinterInfo::defaultPrinter();
    if (system.isNull())
        Apply({kPdfPrinterName, QString()});
    else
        Apply({system.printerName(), system.location().isEmpty() ? system.description() : system.location()});
}

PrinterObject::~PrinterObject() = default;

bool PrinterObject::SelectByName(const QString& deviceName) {
    for (const PrinterEntry& entry : PrinterList()) {
        if (entry.DeviceName != deviceName) continue;
        Apply(entry);
        return true;
    }
    return false;
}

QPrinter& PrinterObject::Device() {
    if (!device_) Apply(entry_);
    return *device_;
}

void PrinterObject::Apply(const PrinterEntry& entry) {
    entry_ = entry;
    // The device is made only once; later calls retarget the same QPrinter.
    if (!device_) device_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (entry.DeviceName == kPdfPrinterName) {
        device_->setOutputFormat(QPrinter::PdfFormat);
    } else {
        device_->setOutputFormat(QPrinter::NativeFormat);
        device_->setPrinterName(entry.DeviceName);
    }
}

PrinterObject& Printer() {
    // Built on the first call, then the same object is returned every time.
    static PrinterObject printer;
    return printer;
}

}  // namespace lq
