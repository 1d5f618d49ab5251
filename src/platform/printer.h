#pragma once
// The printer object: the printers the program can print on and the one that print runs use.
//
// The list holds the installed printers in the system's order and always one more, "PDF", which
// writes each print job to a PDF file, so printing works on a machine without a printer.

#include <QString>
#include <memory>
#include <vector>

class QPrinter;

namespace lq {

// Device name of the printer that writes PDF files.
inline const QString kPdfPrinterName = QStringLiteral("PDF");

// One printer of the list.
struct PrinterEntry {
    QString DeviceName;
    QString Port;  // the queue's location or description; "" for the PDF printer
};

// The printers as the system reports them now, then the PDF printer.
std::vector<PrinterEntry> PrinterList();

class PrinterObject {
public:
    PrinterObject();
    ~PrinterObject();
    PrinterObject(const PrinterObject&) = delete;
    PrinterObject& operator=(const PrinterObject&) = delete;

    QString DeviceName() const { return entry_.DeviceName; }
    QString Port() const { return entry_.Port; }

    // Makes the printer of that device name (exact, first match in PrinterList()) the current
    // one. Returns false, and changes nothing, when the list has no printer of that name.
    bool SelectByName(const QString& deviceName);

    // The device print runs draw on, set up for the current printer.
    QPrinter& Device();

private:
    void Apply(const PrinterEntry& entry);

    PrinterEntry entry_;
    std::unique_ptr<QPrinter> device_;
};

// The program's printer object. It starts on the system's default printer, or on the PDF printer
// when no printer is installed.
PrinterObject& Printer();

}  // namespace lq
