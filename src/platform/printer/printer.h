#pragma once
// The printer object: the printers the program can print on and the one that print runs use.
//
// The list holds the installed printers in the system's order and always one more, "PDF", which
// writes each print job to a PDF file, so printing works on a machine without a printer.
//
// The current printer carries the settings of the next print job: paper size, paper bin,
// orientation, copies, two-sided printing, colour mode and document name. A value the printer
// cannot take is refused (the setter returns false and the old value stays), as a printer driver
// refuses it; the printer dialog finds what a printer offers by trying. A queue offers what Qt
// reports for it (its paper sizes among A3, A4, A5, B4 and B5, two-sided printing when it can);
// Qt reports no paper bins for queues. "PDF" takes the five sizes and has neither bins nor
// two-sided printing, and draws at 600 dpi.
//
// A print job draws in device pixels on the whole paper of the current orientation, its origin
// at the paper's top-left corner; ScaleWidth, ScaleHeight, ScaleX and ScaleY measure that page.

#include <QSizeF>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPrinter;
class QWidget;

namespace lq {

class FileReplacement;
class PainterSurface;

// Device name of the printer that writes PDF files.
inline const QString kPdfPrinterName = QStringLiteral("PDF");

// Two-sided printing: 1 one-sided, 2 bound at the long edge ("左"), 3 bound at the short edge ("上").
enum : int16_t { kDuplexSimplex = 1, kDuplexLongEdge = 2, kDuplexShortEdge = 3 };
// Colour modes.
enum : int16_t { kColorMonochrome = 1, kColorColor = 2 };

// Units of ScaleX and ScaleY.
enum : int16_t {
    kUnitTwip = 1,
    kUnitPoint = 2,
    kUnitPixel = 3,
    kUnitInch = 5,
    kUnitMillimetre = 6,
    kUnitCentimetre = 7,
};

// Resolution of the PDF printer, in dots per inch.
inline constexpr int kPdfPrinterDpi = 600;

// One paper bin of a printer: the driver's code and its name.
struct PaperBinEntry {
    int32_t Code = 0;
    QString Name;
};

// One printer of the list, with what it offers.
struct PrinterEntry {
    QString DeviceName;
    QString Port;                     // the queue's location or description; "" for the PDF printer
    std::vector<int16_t> PaperCodes;  // accepted paper codes: 8 A3, 9 A4, 11 A5, 12 B4, 13 B5
    std::vector<PaperBinEntry> Bins;  // in the driver's order; may be empty
    bool TwoSided = false;            // takes duplex 2 and 3
    bool Color = true;                // takes colour mode 2
    // The unprintable margin on each side of the paper, in mm. Unset: as the driver reports it.
    std::optional<double> MarginMm;
};

// The printers as the system reports them now (or the table set for tests), then the PDF printer.
std::vector<PrinterEntry> PrinterList();

// Replaces the system's printers by a fixed table (tests); std::nullopt asks the system again.
// The PDF printer is always added after them.
void SetPrinterTable(std::optional<std::vector<PrinterEntry>> table);

class PrinterObject {
public:
    PrinterObject();
    ~PrinterObject();
    PrinterObject(const PrinterObject&) = delete;
    PrinterObject& operator=(const PrinterObject&) = delete;

    QString DeviceName() const { return entry_.DeviceName; }
    QString Port() const { return entry_.Port; }
    // What the current printer offers.
    const PrinterEntry& Capabilities() const { return entry_; }

    // Makes the printer of that device name (exact, first match in PrinterList()) the current
    // one. Returns false, and changes nothing, when the list has no printer of that name. The
    // settings the new printer cannot take go to its own: A4 (or its first size), its first bin,
    // one-sided, monochrome.
    bool SelectByName(const QString& deviceName);

    int16_t PaperSize() const { return paperSize_; }
    bool SetPaperSize(int16_t code);
    // The current bin's code; 0 for a printer without bins.
    int32_t PaperBin() const { return paperBin_; }
    bool SetPaperBin(int32_t code);
    int16_t Orientation() const { return orientation_; }  // 1 portrait, 2 landscape
    bool SetOrientation(int16_t orientation);
    int32_t Copies() const { return copies_; }  // 1 .. 9999
    bool SetCopies(int32_t copies);
    int16_t Duplex() const { return duplex_; }
    bool SetDuplex(int16_t duplex);
    int16_t ColorMode() const { return colorMode_; }
    bool SetColorMode(int16_t mode);
    // Width of the printable area across the paper in the current orientation, in mm; 0 when the
    // printer reports none.
    double PrintableWidthMm();
    QString DocumentName() const { return documentName_; }
    void SetDocumentName(const QString& name) { documentName_ = name; }

    // Whether the object follows the system's default printer. Openers of the program's own
    // printer dialog turn it off; the system print dialog's road turns it on, which makes the
    // system's default printer (when there is one) the current printer.
    bool TrackDefault() const { return trackDefault_; }
    void SetTrackDefault(bool on);

    // Takes back what a print dialog set on Device(): the printer (Qt's PDF output is "PDF"), the
    // paper when it is one of the known sizes, orientation, copies and two-sided printing, and for
    // "PDF" the output file named in the dialog, which the next StartJob takes without asking.
    void TakeFromDevice();

    // The PDF printer's file. ProposePdfFile names the file a print dialog proposes next: `name`
    // (the document's name, "Lumaquill" when empty) with ".pdf", in the folder of the last PDF
    // written (PdfFolder), or else in `folder`, or else in the home folder; on "PDF" it is put in
    // the print dialog's file box. ForgetPdfFile drops a file chosen in a print dialog, so that the
    // next StartJob asks. SetPdfFile chooses the file of the next jobs directly (tests).
    void ProposePdfFile(const QString& folder, const QString& name);
    // The folder of the last PDF file written: that of the run's last PDF job, else the one the
    // start gave (the settings keep it from run to run). Each PDF job written whole tells its folder
    // to the hook, so the settings can keep it.
    QString PdfFolder() const { return pdfFolder_; }
    void SetPdfFolder(const QString& folder) { pdfFolder_ = folder; }
    void SetPdfWrittenHook(std::function<void(const QString& folder)> hook) { pdfWritten_ = std::move(hook); }
    QString ProposedPdfFile() const { return pdfProposal_; }
    void ForgetPdfFile() { pdfFileChosen_ = false; }
    void SetPdfFile(const QString& path) { pdfFile_ = path; }
    QString PdfFile() const { return pdfFile_; }

    // Prepares the next print job. For "PDF": the file chosen in the print dialog just shown, or,
    // when none was (the program's own printer dialog has no file box), the save dialog asks for it,
    // proposing ProposedPdfFile(); a cancelled dialog returns false and nothing is to be printed.
    // `owner` is the dialog's parent.
    bool StartJob(QWidget* owner = nullptr);

    // The device print runs draw on, set up for the current printer and its settings (while a job
    // runs, as the job began).
    QPrinter& Device();

    // A paper of the page's own (no paper code of the printer's), `widthMm` x `heightMm` upright,
    // for the next jobs; a paper code set afterwards takes its place again. Sizes of at least
    // 1 mm are taken.
    bool SetCustomPaper(double widthMm, double heightMm);
    bool HasCustomPaper() const { return customPaper_.has_value(); }

    // The whole paper in device pixels, across and down in the current orientation.
    int32_t ScaleWidth();
    int32_t ScaleHeight();
    // `value` in unit `from` as a length in unit `to`, across (X) or down (Y) the paper; 0 for
    // a unit not among the kUnit... values.
    double ScaleX(double value, int16_t from, int16_t to);
    double ScaleY(double value, int16_t from, int16_t to);

    // Begins a job on Device() with the current settings: a surface in device pixels, over the
    // whole paper with `fullPage` (further pages through Device().newPage()). Null when the job
    // cannot begin (a PDF file that cannot be reserved, a queue that refuses it). For "PDF" the job
    // writes a new file beside PdfFile() on a new device, so that nothing of an earlier failed job
    // is left in it. EndJob sends the pages out; for "PDF" it puts the new file in place of
    // PdfFile() only when the job's file is whole and written to disk, and otherwise removes it and
    // leaves PdfFile() as it was. EndJob returns 0, or an error number (files.h) for a failed job.
    std::unique_ptr<PainterSurface> BeginJob(bool fullPage = true);
    int EndJob(PainterSurface& job);

private:
    void Apply(const PrinterEntry& entry);
    void ApplySettings();

    PrinterEntry entry_;
    int16_t paperSize_ = 9;
    int32_t paperBin_ = 0;
    int16_t orientation_ = 1;
    int32_t copies_ = 1;
    int16_t duplex_ = kDuplexSimplex;
    int16_t colorMode_ = kColorMonochrome;
    QString documentName_;
    std::optional<QSizeF> customPaper_;  // mm, upright
    bool trackDefault_ = true;
    std::unique_ptr<QPrinter> device_;
    QString pdfFile_;                          // the file PDF jobs go to
    bool pdfFileChosen_ = false;               // chosen in the print dialog just shown: StartJob asks nothing
    QString pdfProposal_;                      // the file the next print dialog proposes
    QString pdfFolder_;                        // the folder of the last PDF written
    std::function<void(const QString&)> pdfWritten_;
    std::unique_ptr<FileReplacement> pdfOut_;  // the new file of the running PDF job
};

// The program's printer object. It starts on the system's default printer, or on the PDF printer
// when no printer is installed.
PrinterObject& Printer();

// Makes a queue the user's default print queue of the print system: the "Default" line of the
// user's print options file (~/.cups/lpoptions), the file the system's print tools and Qt read.
// The other lines of the file are kept byte for byte (whatever their encoding); the queue's own
// options move with it. "PDF", an empty name and names a queue cannot have (blanks, control
// characters, "/", "#") are refused and write nothing. Returns 0, or the error number of a failed
// read or write of the file (which then is as it was). The file is replaced as every file the
// program writes (WriteWholeFile): a symbolic link at its name stays a link.
int SetUserDefaultPrintQueue(const QString& queue);
// The same on a given options file (tests).
int WriteDefaultQueue(const QString& optionsPath, const QString& queue);

}  // namespace lq
