/*
 * Routes a file to its reader by the kind's route, runs the dialogs some routes need first, and
 * folds every reader outcome into kReadDone, kReadFailed or kReadCancelled. Single-spectrum
 * readers fill the caller's record; multi-spectrum readers fill MultiReadSpectra after
 * MultiReadCount is reset, and MultiReadEntries bounds that count for every later look at the
 * buffer. The remaining functions move a read into a slot, show the slot in the main window's list
 * and build status notes. The dialogs answer through MainForm().Tag.
 */
#include "loadsave/load_dispatch.h"

#include <QAction>
#include <QLabel>
#include <QRadioButton>
#include <algorithm>
#include <utility>

#include "base/text/number_text.h"
#include "core/path_utils.h"
#include "core/state.h"
#include "formats/instruments/jasco_readers.h"
#include "formats/reading/reader_contract.h"
#include "formats/reading/state.h"
#include "formats/text_tables/ascii_reader.h"
#include "formats/text_tables/transient_reader.h"
#include "loadsave/ascii_read_options.h"
#include "loadsave/page_chooser.h"
#include "platform/forms/modal.h"
#include "view/main_window.h"
#include "view/shown_range.h"

namespace lq {
namespace {

// The largest page number the page chooser can give (its up-down control's design maximum).
constexpr int32_t kMaxPage = 2000;

// A read that is over: its reader's result, or a failure when it gave no spectrum. A reader has
// reported its own failures; a success without a spectrum is refused as a file of another kind.
int16_t RecordResult(int16_t readerResult, const SpectrumRecord& record) {
    // A nonzero reader result has already been reported by the reader, so no second message is
    // shown here; a zero result with no usable point is rejected as a file of another kind.
    if (readerResult != 0) return kReadFailed;
    if (record.UsablePoints() >= 1) return kReadDone;
    RejectFile();
    return kReadFailed;
}

// The same rule applies to the buffer: success needs at least one entry counted by
// MultiReadEntries.
int16_t BufferResult(int16_t readerResult) {
    if (readerResult != 0) return kReadFailed;
    if (MultiReadEntries() >= 1) return kReadDone;
    RejectFile();
    return kReadFailed;
}

// A sniffed file: the reader of the model the sniffer found; nothing is read for a model no
// reader reads.
FileRead ReadModel(const QString& path, const FileKind& kind, SpectrumRecord& record) {
    QString model;
    // A sniff failure returns the default FileRead, which is kReadFailed with no buffer and both
    // axis modes left at -1.
    if (SniffModel(kind, path, model) != 0) return {};
    FileRead r;
    if (const ModelKind* m = ModelKindOf(kind.route, model); m && (m->record || m->buffer)) {
        if (m->record) {
            r.result = RecordResult(m->record(path, record), record);
        } else {
            r.toBuffer = true;
            // Reset before the buffer reader so that BufferResult counts only the entries of this
            // read.
            MultiReadCount = 0;
            r.result = BufferResult(m->buffer(path));
        }
    } else {
        // A model that no reader reads: the sniffer found none of the kinds it knows.
        RejectFile();
    }
    r.xAxisMode = kind.xAxisMode;
    r.yAxisMode = kind.yAxisMode;
    // The JASCO readers leave "IR" for a wavenumber file; it is taken before a chooser reuses the
    // text. A Raman file is shown on the wavenumber axis too, with its intensities as they are.
    if (kind.route == FileRoute::Jws && DialogString == QLatin1String("IR")) r.xAxisMode = r.yAxisMode = 1;
    if (kind.route == FileRoute::Jws && DialogString == kRamanShiftAnswer) r.xAxisMode = 1;
    return r;
}

FileRead ReadSingle(const QString& path, RecordReader reader, SpectrumRecord& record, int16_t xMode, int16_t yMode) {
    FileRead r;
    r.result = RecordResult(reader(path, record), record);
    r.xAxisMode = xMode;
    r.yAxisMode = yMode;
    return r;
}

FileRead ReadAscii(const QString& path) {
    FileRead r;
    Form100 options(&MainForm());
    ShowModal(options);
    // Any answer but "OK" from the options dialog cancels without touching the buffer or
    // MultiReadCount.
    if (MainForm().Tag != QLatin1String("OK")) {
        r.result = kReadCancelled;
        return r;
    }
    r.toBuffer = true;
    MultiReadCount = 0;
    r.result = BufferResult(ReadDataAsciiMulti(path));
    return r;
}

FileRead ReadTransient(const QString& path, const FileKind& kind, SpectrumRecord& record) {
    FileRead r;
    int32_t pages = 0;
    float firstDelay = 0;
    float delayIncrement = 0;
    // A file whose header is not recognised gives one page; the page reader then decides.
    ReadModeTrans(path, pages, firstDelay, delayIncrement);
    int32_t page = 1;
    // One page, or a header that is not recognised, skips the chooser and reads page 1.
    if (pages >= 2) {
        Form14 chooser(&MainForm());
        chooser.Prepare(pages);
        ShowModal(chooser);
        const double asked = Val(MainForm().Tag);
        // An answer outside 1 .. kMaxPage cancels, including the chooser's "0" for cancel or a
        // text Val reads as 0; a fraction is cut, so 3.7 gives page 3.
        page = asked >= 1 && asked <= kMaxPage ? static_cast<int32_t>(asked) : 0;
        if (page == 0) {
            r.result = kReadCancelled;
            return r;
        }
    }
    r.result = RecordResult(ReadDataTrans(path, record, page), record);
    r.xAxisMode = kind.xAxisMode;
    r.yAxisMode = kind.yAxisMode;
    return r;
}

}  // namespace

FileRead ReadSpectrumFile(const QString& path, const FileKind& kind, SpectrumRecord& record) {
    switch (kind.route) {
        case FileRoute::Spc:
        case FileRoute::Jws: return ReadModel(path, kind, record);
        case FileRoute::Ascii: return ReadAscii(path);
        case FileRoute::Transient: return ReadTransient(path, kind, record);
        case FileRoute::Single:
        case FileRoute::Unclaimed:
        case FileRoute::NoExtension: break;
    }
    // A kind with no reader of its own gives the default failed FileRead without any message.
    if (!kind.reader) return {};
    return ReadSingle(path, kind.reader, record, kind.xAxisMode, kind.yAxisMode);
}

// Starts from a default record and moves over only the reader's fields, so any display settings in
// `read` are dropped; MarkFreshlyLoaded then sets the load state.
SpectrumRecord LoadedSpectrum(SpectrumRecord read, const QString& path) {
    SpectrumRecord r;
    r.Points = std::move(read.Points);
    r.PointCount = read.PointCount;
    r.ScanMode = read.ScanMode;
    r.FixedWavelength = read.FixedWavelength;
    r.DataKind = read.DataKind;
    r.WavenumberSource = read.WavenumberSource;
    r.Comment = std::move(read.Comment);
    r.DateText = std::move(read.DateText);
    r.SlitOut = read.SlitOut;
    r.SlitIn = read.SlitIn;
    r.ScanSpeed = std::move(read.ScanSpeed);
    r.Sensitivity = std::move(read.Sensitivity);
    r.Response = std::move(read.Response);
    r.RangeLow = read.RangeLow;
    r.RangeHigh = read.RangeHigh;
    MarkFreshlyLoaded(r, path);
    return r;
}

void PutIntoSlot(int16_t slot, SpectrumRecord loaded) {
    SpectrumRecord& into = SpectrumSlots[slot];
    loaded.Color = into.Color;
    loaded.LineStyle = into.LineStyle;
    loaded.LineWidth = into.LineWidth;
    loaded.RefSlot = into.RefSlot;
    loaded.Operation = into.Operation;
    loaded.Derivative = into.Derivative;
    loaded.RawOffset = into.RawOffset;
    loaded.DisplayOffset = into.DisplayOffset;
    // Taking the slot's display rows hands their storage to the new record before the old record
    // is overwritten.
    loaded.DisplayData = std::move(into.DisplayData);
    into = std::move(loaded);
}

void PutEntryIntoSlot(int16_t slot, SpectrumRecord entry) {
    SpectrumRecord& into = SpectrumSlots[slot];
    entry.Color = into.Color;
    entry.DisplayData = std::move(into.DisplayData);
    into = std::move(entry);
}

int32_t MultiReadEntries() {
    return static_cast<int32_t>(
        std::clamp<int64_t>(MultiReadCount, 0, static_cast<int64_t>(MultiReadSpectra.size())));
}

bool EntryHasPoints(int32_t k) {
    return k >= 0 && k < MultiReadEntries() && MultiReadSpectra[static_cast<size_t>(k)].UsablePoints() >= 1;
}

void EmptyMultiReadBuffer() {
    MultiReadSpectra.clear();
    MultiReadSpectra.shrink_to_fit();
    MultiReadCount = 0;
}

void NoteOtherEntries(SlotPlan& plan, const std::vector<int32_t>& chosen) {
    plan.listed = MultiReadEntries();
    for (int32_t k = 0; k < plan.listed; ++k) {
        // Each usable entry lands in at most one list: those without points in empty, those with
        // points that are absent from chosen in unchosen; chosen entries with points go in
        // neither.
        if (!EntryHasPoints(k))
            plan.empty.push_back(k);
        else if (std::find(chosen.begin(), chosen.end(), k) == chosen.end())
            plan.unchosen.push_back(k);
    }
}

QString ModeMismatchNote(const std::vector<int16_t>& loaded) {
    bool fluorescence = false, absorption = false;
    for (const int16_t slot : loaded) {
        if (slot < 0 || slot >= kSlotCount) continue;
        const int16_t kind = SpectrumSlots[static_cast<size_t>(slot)].DataKind;
        fluorescence = fluorescence || kind == kKindFluorescence;
        absorption = absorption || kind == kKindAbsorption || kind == kKindInfrared || kind == kKindCD;
    }
    const QString command = QStringLiteral("（「吸収・蛍光スペクトルモードの変更」で切り替えられます）");
    if (SpectrumKind == kModeAbsorption && fluorescence)
        return QStringLiteral("蛍光スペクトルを吸収スペクトルのモードで表示しています") + command;
    if (SpectrumKind == kModeFluorescence && absorption)
        return QStringLiteral("吸収スペクトルを蛍光スペクトルのモードで表示しています") + command;
    return {};
}

void ShowLoadedRow(int16_t slot, const QString& path) {
    if (slot < 0 || slot >= kListRows) return;
    UV_Form1& form = MainForm();
    const SpectrumRecord& rec = SpectrumSlots[slot];
    QString extension, folder, name;
    SplitPath(path, extension, folder, name);
    form.Label[slot]->setText(SingleText(rec.Magnification) + QStringLiteral("×"));
    form.Label2[slot]->setText(name);
    form.Label2[slot]->setToolTip(path);
    form.SetFileCellColor(slot, rec.Color);
    form.ShowRowLoaded(slot);
    // Every per-slot menu gets its item for this slot checked, and the radio button's handler is
    // then run directly to select the row.
    for (SlotMenu* menu : form.SlotMenus()) (*menu)[slot]->setChecked(true);
    form.Option1[slot]->setChecked(true);
    form.Option1_Click(slot);
}

QString NotesAfterLoad(const QString& status, const std::vector<int16_t>& loaded) {
    // ShowSpectraOutOfSight runs first, so its note comes before the mode-mismatch note.
    const QString withRange = WithNote(status, ShowSpectraOutOfSight(loaded));
    return WithNote(withRange, ModeMismatchNote(loaded));
}

}  // namespace lq
