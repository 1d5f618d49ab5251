/*
 * Keeps the program's printer object: the current printer entry, the paper, bin, copies, duplex
 * and colour chosen for it, and a QPrinter built on first use. Device re-applies those settings
 * each time it is asked for, unless a job is running. Apply switches printers and moves any
 * setting the new printer cannot take to one it can; ApplySettings copies the settings onto the
 * device. For the PDF printer, StartJob picks the file, BeginJob writes through a FileReplacement
 * on a fresh device, and EndJob checks the file's trailer before committing it. WriteDefaultQueue
 * rewrites a CUPS lpoptions file so that a chosen queue becomes the user's default.
 */
#include "platform/printer/printer.h"

#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "base/files/file_replace.h"
#include "base/files/files.h"
#include "platform/drawing/painter_surface.h"
#include "platform/forms/common_dialog.h"

namespace lq {
namespace {

// A paper code with the page it stands for: its size in mm (portrait) and the Qt sizes a queue
// may report for it.
struct PrinterPaper {
    int16_t code;
    const char* name;
    double width;
    double height;
    // There are two ids because a queue may report either the ISO or the JIS size for B4 and B5;
    // the A sizes repeat one id.
    QPageSize::PageSizeId ids[2];
};

// TakeFromDevice applies every row that matches, in table order, so a later matching row would
// win.
constexpr PrinterPaper kPapers[] = {
    {8, "A3", 297, 420, {QPageSize::A3, QPageSize::A3}},
    {9, "A4", 210, 297, {QPageSize::A4, QPageSize::A4}},
    {11, "A5", 148, 210, {QPageSize::A5, QPageSize::A5}},
    {12, "B4", 250, 354, {QPageSize::B4, QPageSize::JisB4}},
    {13, "B5", 182, 257, {QPageSize::JisB5, QPageSize::B5}},
};

// Returns null for a code outside the table; callers treat that as no known page.
const PrinterPaper* PaperOf(int16_t code) {
    for (const PrinterPaper& p : kPapers)
        if (p.code == code) return &p;
    return nullptr;
}

// When set, PrinterList returns this table instead of asking the system; SetPrinterTable sets or
// clears it.
std::optional<std::vector<PrinterEntry>>& TestTable() {
    static std::optional<std::vector<PrinterEntry>> table;
    return table;
}

// The PDF printer offers every paper in kPapers and sets no other field.
PrinterEntry PdfEntry() {
    PrinterEntry pdf;
    pdf.DeviceName = kPdfPrinterName;
    for (const PrinterPaper& p : kPapers) pdf.PaperCodes.push_back(p.code);
    return pdf;
}

PrinterEntry EntryOf(const QPrinterInfo& info) {
    PrinterEntry e;
    e.DeviceName = info.printerName();
    e.Port = info.location().isEmpty() ? info.description() : info.location();
    const QList<QPageSize> sizes = info.supportedPageSizes();
    for (const PrinterPaper& p : kPapers) {
        // A paper counts as offered when any reported size has either of its ids; for example, a
        // queue reporting only JisB4 still offers code 12.
        const bool offered = std::any_of(sizes.begin(), sizes.end(), [&p](const QPageSize& s) {
            return s.id() == p.ids[0] || s.id() == p.ids[1];
        });
        if (offered) e.PaperCodes.push_back(p.code);
    }
    const QList<QPrinter::DuplexMode> duplex = info.supportedDuplexModes();
    // Either duplex edge is enough to mark the printer two-sided; SetDuplex checks this flag.
    e.TwoSided = duplex.contains(QPrinter::DuplexLongSide) || duplex.contains(QPrinter::DuplexShortSide);
    e.Color = info.supportedColorModes().contains(QPrinter::Color);
    return e;
}

// The Qt page of a paper code on a printer: the size a queue reported for it, or the paper's own
// size for the PDF printer.
QPageSize PageOf(const PrinterEntry& entry, const PrinterPaper& paper) {
    // Looks the queue up again by name, so the returned size is the queue's own QPageSize for that
    // paper as it reports it now.
    if (entry.DeviceName != kPdfPrinterName) {
        const QPrinterInfo info = QPrinterInfo::printerInfo(entry.DeviceName);
        for (const QPageSize& s : info.supportedPageSizes())
            if (s.id() == paper.ids[0] || s.id() == paper.ids[1]) return s;
    }
    // Falls back to an exact millimetre size named after the paper, both for the PDF printer and
    // when the queue no longer reports the paper.
    return QPageSize(QSizeF(paper.width, paper.height), QPageSize::Millimeter,
                     QString::fromLatin1(paper.name), QPageSize::ExactMatch);
}

bool Contains(const std::vector<int16_t>& codes, int16_t code) {
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

}  // namespace

std::vector<PrinterEntry> PrinterList() {
    std::vector<PrinterEntry> list;
    if (TestTable()) {
        list = *TestTable();
    } else {
        for (const QPrinterInfo& info : QPrinterInfo::availablePrinters()) list.push_back(EntryOf(info));
    }
    // The PDF entry is appended even to the test table, so the list is never empty.
    list.push_back(PdfEntry());
    return list;
}

void SetPrinterTable(std::optional<std::vector<PrinterEntry>> table) {
    TestTable() = std::move(table);
}

PrinterObject::PrinterObject() {
    const QPrinterInfo system = QPrinterInfo::defaultPrinter();
    Apply(system.isNull() ? PdfEntry() : EntryOf(system));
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

bool PrinterObject::SetPaperSize(int16_t code) {
    // Only codes the current printer offers are accepted. Choosing one drops any custom size, so
    // ApplySettings uses the code again.
    if (!Contains(entry_.PaperCodes, code)) return false;
    paperSize_ = code;
    customPaper_.reset();
    return true;
}

bool PrinterObject::SetCustomPaper(double widthMm, double heightMm) {
    // Written as a negated test so that NaN fails as well; for example, 0.5 mm or NaN returns
    // false and keeps the previous size.
    if (!(widthMm >= 1 && heightMm >= 1)) return false;
    customPaper_ = QSizeF(widthMm, heightMm);
    return true;
}

int32_t PrinterObject::ScaleWidth() {
    QPrinter& device = Device();
    // Returns the whole sheet, margins included, in device pixels at the device's resolution.
    // Device() has just applied the current paper and orientation.
    return device.pageLayout().fullRectPixels(device.resolution()).width();
}

int32_t PrinterObject::ScaleHeight() {
    QPrinter& device = Device();
    return device.pageLayout().fullRectPixels(device.resolution()).height();
}

namespace {

// Inches per unit at `dpi` dots per inch; 0 for an unknown unit.
double InchesPerUnit(int16_t unit, int dpi) {
    switch (unit) {
        case kUnitTwip:
            return 1.0 / 1440;
        case kUnitPoint:
            return 1.0 / 72;
        case kUnitPixel:
            // A non-positive dpi gives 0, which makes ScaleX return 0.
            return dpi > 0 ? 1.0 / dpi : 0;
        case kUnitInch:
            return 1;
        case kUnitMillimetre:
            return 1 / 25.4;
        case kUnitCentimetre:
            return 1 / 2.54;
        default:
            return 0;
    }
}

}  // namespace

// Converts through inches: value × inches per `from` unit ÷ inches per `to` unit. For example,
// 1440 twips to points is 1440 × (1/1440) ÷ (1/72) = 72. An unknown unit on either side gives 0.
double PrinterObject::ScaleX(double value, int16_t from, int16_t to) {
    const int dpi = Device().resolution();
    const double out = InchesPerUnit(to, dpi);
    return out > 0 ? value * InchesPerUnit(from, dpi) / out : 0;
}

double PrinterObject::ScaleY(double value, int16_t from, int16_t to) {
    // A printer has one resolution for both directions.
    return ScaleX(value, from, to);
}

std::unique_ptr<PainterSurface> PrinterObject::BeginJob(bool fullPage) {
    if (entry_.DeviceName == kPdfPrinterName) {
        // A new file beside the chosen one, written by a new device: the engine of a device whose
        // file failed keeps failing.
        pdfOut_ = std::make_unique<FileReplacement>(pdfFile_);
        // An empty file name or a failed reservation ends the job before the device is touched.
        // pdfOut_ is cleared so that EndJob sees no pending file.
        if (pdfFile_.isEmpty() || pdfOut_->Reserve() != 0) {
            pdfOut_.reset();
            return nullptr;
        }
        // Dropping the device makes Device() rebuild it through Apply and ApplySettings, and the
        // new path is then set on that fresh device.
        device_.reset();
        Device().setOutputFileName(pdfOut_->NewPath());
    }
    QPrinter& device = Device();
    device.setFullPage(fullPage);
    auto job = std::make_unique<PainterSurface>(device);
    // If the painter could not start on the device, the full-page flag is reset, the reserved file
    // is dropped and the caller gets null.
    if (job->IsActive()) return job;
    job.reset();
    device.setFullPage(false);
    pdfOut_.reset();
    return nullptr;
}

namespace {

// Whether a PDF file the print engine wrote is whole: it ends with the trailer's "startxref",
// the cross-reference table's offset and "%%EOF", and the table stands at that offset. A file
// whose writing failed part-way misses its end, or, when only a piece in the middle was lost,
// has its table elsewhere.
bool PdfIsWhole(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const qint64 size = file.size();
    // Files under 64 bytes are rejected; the trailer is looked for only in the last 64 bytes.
    if (size < 64 || !file.seek(size - 64)) return false;
    const QByteArray tail = file.read(64);
    // Anchored at the end of the data, with trailing whitespace allowed; the captured digits are
    // the offset of the xref table.
    static const QRegularExpression kTrailer(QStringLiteral("startxref\\s+(\\d+)\\s+%%EOF\\s*$"));
    const QRegularExpressionMatch m = kTrailer.match(QString::fromLatin1(tail));
    if (!m.hasMatch()) return false;
    bool ok = false;
    const qint64 table = m.captured(1).toLongLong(&ok);
    // For example, a 5000-byte file whose tail ends "startxref 1234 %%EOF" passes only if the four
    // bytes at offset 1234 read "xref".
    return ok && table >= 0 && table < size && file.seek(table) && file.read(4) == "xref";
}

}  // namespace

int PrinterObject::EndJob(PainterSurface& job) {
    // The painter is ended first, so the engine has finished writing before the file is checked.
    job.End();
    if (device_) device_->setFullPage(false);
    // Native queues have no file to commit.
    if (!pdfOut_) return fileerr::kNone;
    // Ownership moves to a local so that pdfOut_ is empty on every return below.
    std::unique_ptr<FileReplacement> out = std::move(pdfOut_);
    // The device is done with the new file; the next job gets a device of its own.
    device_.reset();
    // Written is told whether the file passed PdfIsWhole. A nonzero result from it or from Commit
    // is returned, and the folder is not remembered.
    int err = out->Written(PdfIsWhole(out->NewPath()));
    if (err == 0) err = out->Commit();
    if (err == 0) {
        // The committed file's folder becomes the first choice in ProposePdfFile, and the
        // pdfWritten_ callback, when set, is given it.
        pdfFolder_ = QFileInfo(pdfFile_).absolutePath();
        if (pdfWritten_) pdfWritten_(pdfFolder_);
    }
    return err;
}

bool PrinterObject::SetPaperBin(int32_t code) {
    const auto& bins = entry_.Bins;
    // Only a bin code listed by the current printer is accepted, so a printer with no bins accepts
    // none.
    if (std::none_of(bins.begin(), bins.end(), [code](const PaperBinEntry& b) { return b.Code == code; }))
        return false;
    paperBin_ = code;
    return true;
}

bool PrinterObject::SetOrientation(int16_t orientation) {
    if (orientation != 1 && orientation != 2) return false;
    orientation_ = orientation;
    return true;
}

bool PrinterObject::SetCopies(int32_t copies) {
    // The accepted range is 1 to 9999 inclusive; anything else keeps the current count.
    if (copies < 1 || copies > 9999) return false;
    copies_ = copies;
    return true;
}

bool PrinterObject::SetDuplex(int16_t duplex) {
    // Simplex is always allowed; either two-sided mode is allowed only on a printer marked
    // TwoSided.
    if (duplex != kDuplexSimplex &&
        !((duplex == kDuplexLongEdge || duplex == kDuplexShortEdge) && entry_.TwoSided))
        return false;
    duplex_ = duplex;
    return true;
}

bool PrinterObject::SetColorMode(int16_t mode) {
    // Monochrome is always allowed; colour only when the printer reports a colour mode.
    if (mode != kColorMonochrome && !(mode == kColorColor && entry_.Color)) return false;
    colorMode_ = mode;
    return true;
}

double PrinterObject::PrintableWidthMm() {
    // With a fixed margin on the entry, the width comes from the paper table. For example, A4 with
    // a 5 mm margin gives 210 − 10 = 200 mm in portrait and 297 − 10 = 287 mm in landscape,
    // clamped at 0.
    if (entry_.MarginMm) {
        const PrinterPaper* paper = PaperOf(paperSize_);
        // An unknown paper code gives 0.
        if (!paper) return 0;
        const double across = orientation_ == 2 ? paper->height : paper->width;
        return std::max(0.0, across - 2 * *entry_.MarginMm);
    }
    // Otherwise the device's printable rectangle in millimetres is used, after Device() has
    // applied the current settings.
    const QRectF area = Device().pageLayout().paintRect(QPageLayout::Millimeter);
    return area.isValid() ? area.width() : 0;
}

void PrinterObject::SetTrackDefault(bool on) {
    trackDefault_ = on;
    // Turning tracking on switches at once to the system default if one exists. A default that is
    // not in PrinterList leaves the current printer unchanged.
    if (!on) return;
    const QPrinterInfo system = QPrinterInfo::defaultPrinter();
    if (!system.isNull()) SelectByName(system.printerName());
}

void PrinterObject::TakeFromDevice() {
    // There is nothing to read before the device exists.
    if (!device_) return;
    // Every value is read from the device first, because SelectByName below runs Apply, which may
    // retarget the device.
    const QString name =
        device_->outputFormat() == QPrinter::PdfFormat ? kPdfPrinterName : device_->printerName();
    const QPageSize page = device_->pageLayout().pageSize();
    const int16_t orientation = device_->pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
    const int32_t copies = device_->copyCount();
    const QPrinter::DuplexMode duplex = device_->duplex();
    const QString file = device_->outputFileName();
    if (name != entry_.DeviceName) SelectByName(name);
    for (const PrinterPaper& p : kPapers) {
        const QSizeF mm = page.size(QPageSize::Millimeter);
        // Matches by either Qt id or by size within 1 mm on each side, so 209.6 × 297.2 mm still
        // maps to A4 (code 9). SetPaperSize ignores codes the printer does not offer.
        const bool same = page.id() == p.ids[0] || page.id() == p.ids[1] ||
                          (std::abs(mm.width() - p.width) < 1 && std::abs(mm.height() - p.height) < 1);
        if (same) SetPaperSize(p.code);
    }
    // These setters validate their input; a value they reject leaves the current setting in place.
    SetOrientation(orientation);
    SetCopies(copies);
    SetDuplex(duplex == QPrinter::DuplexLongSide    ? kDuplexLongEdge
              : duplex == QPrinter::DuplexShortSide ? kDuplexShortEdge
                                                    : kDuplexSimplex);
    // For PDF, the dialog's file becomes the job's file and is marked chosen, so StartJob does not
    // ask again. An empty name keeps the previous pdfFile_.
    if (entry_.DeviceName == kPdfPrinterName) {
        device_->setOutputFileName(file);
        pdfFileChosen_ = !file.isEmpty();
        if (pdfFileChosen_) pdfFile_ = file;
    }
}

void PrinterObject::ProposePdfFile(const QString& folder, const QString& name) {
    // The document name may be a path (of either system) or carry characters a file name cannot
    // hold.
    QString base = name.section(QRegularExpression(QStringLiteral("[/\\\\]")), -1);
    base.replace(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|\\x00-\\x1f]")), QStringLiteral("_"));
    // A name that is blank after trimming falls back to a fixed base name.
    if (base.trimmed().isEmpty()) base = QStringLiteral("Lumaquill");
    const auto usable = [](const QString& f) { return !f.isEmpty() && QFileInfo(f).isDir(); };
    // The folder is chosen in this order: the last folder a PDF was written to, then the caller's
    // folder, then the home directory. Each candidate must be an existing directory.
    const QString where = usable(pdfFolder_) ? pdfFolder_ : usable(folder) ? folder : QDir::homePath();
    pdfProposal_ = QDir(where).filePath(base + QStringLiteral(".pdf"));
    // The PDF device shows the proposal as its file name, for example in the print dialog.
    if (entry_.DeviceName == kPdfPrinterName) Device().setOutputFileName(pdfProposal_);
}

bool PrinterObject::StartJob(QWidget* owner) {
    // Native printers need nothing before a job.
    if (entry_.DeviceName != kPdfPrinterName) return true;
    // The file chosen in the print dialog: asked once.
    if (pdfFileChosen_ && !pdfFile_.isEmpty()) {
        // The flag is cleared so that the next job asks again.
        pdfFileChosen_ = false;
        return true;
    }
    if (pdfProposal_.isEmpty()) ProposePdfFile(QString(), documentName_);
    CommonDialog save;
    save.Filter = QStringLiteral("PDF(*.pdf)|*.pdf|");
    save.DefaultExt = QStringLiteral("pdf");
    save.Flags = CommonDialog::kOverwritePrompt | CommonDialog::kPathMustExist;
    save.CancelError = true;
    save.FileName = pdfProposal_;
    save.InitDir = QFileInfo(pdfProposal_).absolutePath();
    // Each proposal is used once; the next job proposes again from documentName_ unless
    // ProposePdfFile is called first.
    pdfProposal_.clear();
    // A cancel, which CancelError turns into a nonzero result, or an empty name means no job.
    if (save.ShowSave(owner) != 0 || save.FileName.isEmpty()) return false;
    pdfFile_ = QDir::fromNativeSeparators(save.FileName);
    return true;
}

QPrinter& PrinterObject::Device() {
    if (!device_) Apply(entry_);
    // A running job keeps the settings it began with.
    if (device_->printerState() != QPrinter::Active) ApplySettings();
    return *device_;
}

void PrinterObject::Apply(const PrinterEntry& entry) {
    entry_ = entry;
    if (!device_) device_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (entry.DeviceName == kPdfPrinterName) {
        device_->setOutputFormat(QPrinter::PdfFormat);
        device_->setResolution(kPdfPrinterDpi);
    } else {
        device_->setOutputFormat(QPrinter::NativeFormat);
        device_->setPrinterName(entry.DeviceName);
        // The queue's finest resolution, as a high-resolution printer starts on.
        const QList<int> dpis = device_->supportedResolutions();
        // Uses the largest resolution the queue lists; with none listed, the device keeps its
        // current one.
        if (!dpis.isEmpty()) device_->setResolution(*std::max_element(dpis.begin(), dpis.end()));
    }
    // What the new printer cannot take goes to its own settings.
    if (!Contains(entry_.PaperCodes, paperSize_))
        paperSize_ =
            Contains(entry_.PaperCodes, 9) || entry_.PaperCodes.empty() ? 9 : entry_.PaperCodes.front();
    // The setters check against the new entry_, so they must run after it is assigned. Rejected
    // values fall back to the first bin (0 when there are none), simplex and monochrome.
    if (!SetPaperBin(paperBin_)) paperBin_ = entry_.Bins.empty() ? 0 : entry_.Bins.front().Code;
    if (!SetDuplex(duplex_)) duplex_ = kDuplexSimplex;
    if (!SetColorMode(colorMode_)) colorMode_ = kColorMonochrome;
}

void PrinterObject::ApplySettings() {
    // A custom size takes precedence over the paper code; an unknown code leaves the device's page
    // as it is.
    if (customPaper_)
        device_->setPageSize(
            QPageSize(*customPaper_, QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
    else if (const PrinterPaper* paper = PaperOf(paperSize_))
        device_->setPageSize(PageOf(entry_, *paper));
    device_->setPageOrientation(orientation_ == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
    device_->setCopyCount(copies_);
    device_->setDuplex(duplex_ == kDuplexLongEdge    ? QPrinter::DuplexLongSide
                       : duplex_ == kDuplexShortEdge ? QPrinter::DuplexShortSide
                                                     : QPrinter::DuplexNone);
    device_->setColorMode(colorMode_ == kColorColor ? QPrinter::Color : QPrinter::GrayScale);
    device_->setDocName(documentName_);
}

PrinterObject& Printer() {
    static PrinterObject printer;
    return printer;
}

// ---- The user's default print queue ----

int WriteDefaultQueue(const QString& optionsPath, const QString& queue) {
    static const QRegularExpression kBadName(QStringLiteral("[\\s\\x00-\\x1f\\x7f/#]"));
    // Empty names, the PDF printer and names with whitespace, control characters, DEL, '/' or '#'
    // are refused, and all of these return success without writing.
    if (queue.isEmpty() || queue == kPdfPrinterName || queue.contains(kBadName)) return fileerr::kNone;

    QByteArray old;
    // A missing file counts as empty; a read error is returned as it is.
    if (QFileInfo::exists(optionsPath))
        if (const int err = ReadWholeFile(optionsPath, old)) return err;
    // Each line is "Default|Dest name[/instance] [options]"; only the plain queue entries change,
    // and every other byte of the file stays as it is, whatever its encoding.
    const QByteArray name = queue.toUtf8();
    QByteArrayList lines = old.split('\n');
    // Drops the empty piece left after a final newline, so it does not become a blank line.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    QByteArray queueOptions;
    QByteArrayList kept;
    for (const QByteArray& line : lines) {
        // The line's first two words, and the rest from its first non-blank on.
        QByteArray words[2];
        qsizetype at = 0;
        for (QByteArray& word : words) {
            while (at < line.size() && line[at] == ' ') ++at;
            const qsizetype start = at;
            while (at < line.size() && line[at] != ' ') ++at;
            word = line.mid(start, at - start);
        }
        while (at < line.size() && line[at] == ' ') ++at;
        const QByteArray rest = line.mid(at);
        const QByteArray kind = words[0].toLower();
        // A Default or Dest line for the chosen queue is removed, but its options move to the new
        // first line. For example, "Dest Office duplex=on" becomes "Default Office duplex=on".
        if ((kind == "default" || kind == "dest") && !words[1].isEmpty()) {
            if (words[1] == name) {
                queueOptions = rest;
                continue;
            }
            // Any other Default line is removed; with options it stays as "Dest name options", and
            // without them it disappears.
            if (kind == "default") {
                // The old default keeps its options as an ordinary entry.
                if (!rest.isEmpty()) kept << "Dest " + words[1] + ' ' + rest;
                continue;
            }
        }
        // All other lines pass through unchanged, including Dest lines for other queues and for
        // instances of this one.
        kept << line;
    }
    QByteArray first = "Default " + name;
    if (!queueOptions.isEmpty()) first += ' ' + queueOptions;
    // The new default always goes first.
    kept.prepend(first);

    // Creates the folder so that the file can be written even when none existed before.
    QDir().mkpath(QFileInfo(optionsPath).absolutePath());
    return WriteWholeFile(optionsPath, kept.join('\n') + '\n');
}

int SetUserDefaultPrintQueue(const QString& queue) {
    return WriteDefaultQueue(QDir::homePath() + QStringLiteral("/.cups/lpoptions"), queue);
}

}  // namespace lq
