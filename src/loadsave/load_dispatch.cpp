#include "loadsave/load_dispatch.h"

#include <QAction>
#include <QLabel>
#include <QRadioButton>
#include <algorithm>

#include "core/path_utils.h"
#include "core/state.h"
#include "formats/ascii_reader.h"
#include "formats/jasco_readers.h"
#include "formats/jcamp_reader.h"
#include "formats/reader_contract.h"
#include "formats/shimadzu_readers.h"
#include "formats/spc_model.h"
#include "formats/state.h"
#include "formats/transient_reader.h"
#include "formats/uv2500_reader.h"
#include "formats/v550_ir_readers.h"
#include "loadsave/ascii_read_options.h"
#include "loadsave/page_chooser.h"
#include "platform/modal.h"
#include "platform/number_text.h"
#include "view/main_window.h"

namespace lq {
namespace {

using RecordReader = int16_t (*)(const QString&, SpectrumRecord&);
using BufferReader = int16_t (*)(const QString&);

// The reader a sniffed model names: one of the two, or neither for a model nobody reads.
struct ModelReader {
    RecordReader record = nullptr;
    BufferReader buffer = nullptr;
};

ModelReader SpcReaderOf(const QString& model) {
    static const struct {
        const char* model;
        RecordReader reader;
    } table[] = {
        {"UV2400", ReadDataUV2400}, {"V550", ReadDataV550},     {"UV2500", ReadDataUV2500},
        {"RF5300", ReadDataRF5300}, {"RF551", ReadDataRF551},   {"IR8300", ReadDataIR8300},
        {"VARIAN-IR", ReadDataVarianIR},
    };
    for (const auto& e : table)
        if (model == QLatin1String(e.model)) return {e.reader, nullptr};
    return {};
}

ModelReader JwsReaderOf(const QString& model) {
    if (model == QLatin1String("JWS NEW")) return {nullptr, ReadDataJwsNew};
    if (model == QLatin1String("JWS CD")) return {ReadDataJwsCD, nullptr};
    if (model == QLatin1String("JWS OLD")) return {ReadDataJwsOld, nullptr};
    if (model == QLatin1String("JWS OLD N")) return {nullptr, ReadDataJwsOldN};
    return {};
}

// The largest page number the page chooser can give (its up-down control's design maximum).
constexpr int32_t kMaxPage = 2000;

struct FilterEntry {
    const char* description;
    const char* pattern;
};
constexpr FilterEntry kFilters[] = {
    {"UV-2400,RF-5300,その他(*.spc)", "*.spc*"},
    {"JASCO(*.jws)", "*.jws*"},
    {"島津IR data(*.irs)", "*.irs*"},
    {"ASCII(*.asc)", "*.asc*"},
    {"ASCII(*.txt)", "*.txt*"},
    {"ASCII(*.dat)", "*.dat*"},
    {"ASCII(*.csv)", "*.csv"},
    {"過渡吸収スペクトル(*.lfp)", "*.lfp*"},
    {"堀場FT-IR(*.mdw)", "*.mdw*"},
    {"JCAMP(*.dx;*jdx)", "*.dx*;*.jdx"},
    {"Varian FT-IR(*.spa)", "*.spa*"},
    {"全てのファイル", "*.*"},
};

// A read that is over: its reader's result, or a failure when it gave no spectrum. A reader has
// reported its own failures; a success without a spectrum is refused as a file of another kind.
int16_t RecordResult(int16_t readerResult, const SpectrumRecord& record) {
    if (readerResult != 0) return kReadFailed;
    if (record.UsablePoints() >= 1) return kReadDone;
    RejectFile();
    return kReadFailed;
}

int16_t BufferResult(int16_t readerResult) {
    if (readerResult != 0) return kReadFailed;
    if (MultiReadEntries() >= 1) return kReadDone;
    RejectFile();
    return kReadFailed;
}

FileRead ReadWithModel(const QString& path, const ModelReader& reader, SpectrumRecord& record) {
    FileRead r;
    if (reader.record) {
        r.result = RecordResult(reader.record(path, record), record);
    } else if (reader.buffer) {
        r.toBuffer = true;
        MultiReadCount = 0;
        r.result = BufferResult(reader.buffer(path));
    } else {
        // A model that no reader reads: the sniffer found none of the kinds it knows.
        RejectFile();
    }
    return r;
}

FileRead ReadSpc(const QString& path, SpectrumRecord& record) {
    QString model;
    if (ReadModeSPC(path, model) != 0) return {};
    FileRead r = ReadWithModel(path, SpcReaderOf(model), record);
    r.xAxisMode = r.yAxisMode = 0;
    return r;
}

FileRead ReadJws(const QString& path, SpectrumRecord& record) {
    QString model;
    if (ReadModeJWS(path, model) != 0) return {};
    FileRead r = ReadWithModel(path, JwsReaderOf(model), record);
    // The readers leave "IR" for a wavenumber file; it is taken before a chooser reuses the text.
    // A Raman file is shown on the wavenumber axis too, with its intensities as they are.
    const bool infrared = DialogString == QLatin1String("IR");
    r.xAxisMode = infrared || DialogString == kRamanShiftAnswer ? 1 : 0;
    r.yAxisMode = infrared ? 1 : 0;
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
    if (MainForm().Tag != QLatin1String("OK")) {
        r.result = kReadCancelled;
        return r;
    }
    r.toBuffer = true;
    MultiReadCount = 0;
    r.result = BufferResult(ReadDataAsciiMulti(path));
    return r;
}

FileRead ReadTransient(const QString& path, SpectrumRecord& record) {
    FileRead r;
    int32_t pages = 0;
    float firstDelay = 0;
    float delayIncrement = 0;
    // A file whose header is not recognised gives one page; the page reader then decides.
    ReadModeTrans(path, pages, firstDelay, delayIncrement);
    int32_t page = 1;
    if (pages >= 2) {
        Form14 chooser(&MainForm());
        chooser.Prepare(pages);
        ShowModal(chooser);
        const double asked = Val(MainForm().Tag);
        page = asked >= 1 && asked <= kMaxPage ? static_cast<int32_t>(asked) : 0;
        if (page == 0) {
            r.result = kReadCancelled;
            return r;
        }
    }
    r.result = RecordResult(ReadDataTrans(path, record, page), record);
    r.xAxisMode = r.yAxisMode = 0;
    return r;
}

}  // namespace

QString SpectrumOpenFilter(bool reference) {
    QString filter;
    bool first = true;
    for (const FilterEntry& e : kFilters) {
        const QString description =
            first && reference ? QStringLiteral("UV-2400,RF-5300,V-500(*.spc)") : QString::fromUtf8(e.description);
        filter += description + QLatin1Char('|') + QString::fromUtf8(e.pattern) + QLatin1Char('|');
        first = false;
    }
    return filter;
}

QString DefaultSpectrumPattern(int16_t fileType, bool reference) {
    switch (fileType) {
        case 1: return QStringLiteral("*.spc*");
        case 2: return QStringLiteral("*.jws*");
        case 3: return QStringLiteral("*.irs*");
        case 4: return QStringLiteral("*.asc*");
        case 5: return QStringLiteral("*.txt*");
        case 6: return QStringLiteral("*.dat*");
        case 7: return QStringLiteral("*.csv");
        case 8: return QStringLiteral("*.lfp*");
        case 9: return QStringLiteral("*.mdw*");
        case 10: return QStringLiteral("*.jdx;*.dx");
        case 11: return reference ? QStringLiteral("*.spa*") : QStringLiteral("*.spa");
        default: return QStringLiteral("*.*");
    }
}

FileRoute RouteOfExtension(const QString& extension) {
    if (extension.isEmpty()) return FileRoute::NoExtension;
    const QString head = extension.left(4).toUpper();
    if (head == QLatin1String(".SPC")) return FileRoute::Spc;
    if (head == QLatin1String(".JWS")) return FileRoute::Jws;
    if (head == QLatin1String(".IRS")) return FileRoute::Irs;
    if (head == QLatin1String(".MDW")) return FileRoute::Mdw;
    if (head == QLatin1String(".CSV") || head == QLatin1String(".TXT") || head == QLatin1String(".ASC") ||
        head == QLatin1String(".DAT"))
        return FileRoute::Ascii;
    if (head == QLatin1String(".DX") || head == QLatin1String(".JDX")) return FileRoute::Jcamp;
    if (head == QLatin1String(".SPA")) return FileRoute::Spa;
    if (head == QLatin1String(".LFP")) return FileRoute::Transient;
    return FileRoute::Unclaimed;
}

FileRead ReadSpectrumFile(const QString& path, FileRoute route, SpectrumRecord& record) {
    switch (route) {
        case FileRoute::Spc: return ReadSpc(path, record);
        case FileRoute::Jws: return ReadJws(path, record);
        case FileRoute::Irs: return ReadSingle(path, ReadDataIRS, record, 1, -1);
        case FileRoute::Mdw: return ReadSingle(path, ReadDataMDW, record, 1, -1);
        case FileRoute::Ascii: return ReadAscii(path);
        case FileRoute::Jcamp: return ReadSingle(path, ReadDataJCAMP, record, -1, -1);
        case FileRoute::Spa: return ReadSingle(path, ReadDataSPA, record, -1, -1);
        case FileRoute::Transient: return ReadTransient(path, record);
        case FileRoute::Unclaimed:
        case FileRoute::NoExtension: break;
    }
    return ReadSingle(path, ReadDataUV2200, record, 0, 0);
}

SpectrumRecord LoadedSpectrum(const SpectrumRecord& read, const QString& path) {
    SpectrumRecord r;
    r.Points = read.Points;
    r.PointCount = read.PointCount;
    r.ScanMode = read.ScanMode;
    r.FixedWavelength = read.FixedWavelength;
    r.DataKind = read.DataKind;
    r.WavenumberSource = read.WavenumberSource;
    r.Comment = read.Comment;
    r.DateText = read.DateText;
    r.SlitOut = read.SlitOut;
    r.SlitIn = read.SlitIn;
    r.ScanSpeed = read.ScanSpeed;
    r.Sensitivity = read.Sensitivity;
    r.Response = read.Response;
    r.RangeLow = read.RangeLow;
    r.RangeHigh = read.RangeHigh;
    r.FilePath = path;
    r.Loaded = 1;
    r.Shown = 1;
    r.Magnification = 1.0f;
    r.RefFactor = 1.0f;
    r.SmoothPoints = 0;
    r.BaseOffset = 0;
    return r;
}

void KeepDisplaySettings(SpectrumRecord& into, const SpectrumRecord& slot) {
    into.Color = slot.Color;
    into.LineStyle = slot.LineStyle;
    into.LineWidth = slot.LineWidth;
    into.RefSlot = slot.RefSlot;
    into.Operation = slot.Operation;
    into.Derivative = slot.Derivative;
    into.RawOffset = slot.RawOffset;
    into.DisplayOffset = slot.DisplayOffset;
}

int32_t MultiReadEntries() {
    return static_cast<int32_t>(
        std::clamp<int64_t>(MultiReadCount, 0, static_cast<int64_t>(MultiReadSpectra.size())));
}

void EmptyMultiReadBuffer() {
    MultiReadSpectra.clear();
    MultiReadSpectra.shrink_to_fit();
    MultiReadCount = 0;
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
    for (SlotMenu* menu : form.SlotMenus()) (*menu)[slot]->setChecked(true);
    form.Option1[slot]->setChecked(true);
    form.Option1_Click(slot);
}

}  // namespace lq
