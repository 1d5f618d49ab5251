/*
 * Holds the constant tables of file kinds, instrument models and batch table files, and answers
 * lookups against them by linear search in table order. An extension picks a FileKind row; for Spc
 * and Jws rows a sniffer then names a model, and ModelKindOf maps that name to the reader and
 * start kind of a ModelKind row. The dialog filter strings are built by walking the rows in order,
 * so a row's position is also its 1-based filter index. Rows without a filter text are left out of
 * that count.
 */
#include "formats/kinds/file_kinds.h"

#include <iterator>

#include "core/state.h"
#include "formats/text_tables/ascii_reader.h"
#include "formats/instruments/jasco_readers.h"
#include "formats/jcamp/jcamp_reader.h"
#include "formats/reading/reader_contract.h"
#include "formats/instruments/shimadzu_readers.h"
#include "formats/instruments/spc_model.h"
#include "formats/text_tables/transient_reader.h"
#include "formats/instruments/uv2500_reader.h"
#include "formats/instruments/v550_ir_readers.h"

namespace lq {
namespace {

// clang-format off
constexpr FileKind kFileKinds[] = {
    // extensions        route                reader            x   y   start kind
    {{".SPC", nullptr},  FileRoute::Spc,       nullptr,          0,  0, kStartKindByModel,
     "UV-2400,RF-5300,その他(*.spc)", "*.spc*", "*.spc*", "UV-2400,RF-5300,V-500(*.spc)"},
    // A wavenumber file (the readers leave "IR" in DialogString) switches both axes to mode 1.
    {{".JWS", nullptr},  FileRoute::Jws,       nullptr,          0,  0, kStartKindByModel,
     "JASCO(*.jws)", "*.jws*", "*.jws*"},
    {{".IRS", nullptr},  FileRoute::Single,    ReadDataIRS,      1, -1, kModeAbsorption,
     "島津IR data(*.irs)", "*.irs*", "*.irs*"},
    {{".ASC", nullptr},  FileRoute::Ascii,     nullptr,         -1, -1, kModeUndecided,
     "ASCII(*.asc)", "*.asc*", "*.asc*"},
    {{".TXT", nullptr},  FileRoute::Ascii,     nullptr,         -1, -1, kModeUndecided,
     "ASCII(*.txt)", "*.txt*", "*.txt*"},
    {{".DAT", nullptr},  FileRoute::Ascii,     nullptr,         -1, -1, kModeUndecided,
     "ASCII(*.dat)", "*.dat*", "*.dat*"},
    {{".CSV", nullptr},  FileRoute::Ascii,     nullptr,         -1, -1, kModeUndecided,
     "ASCII(*.csv)", "*.csv", "*.csv"},
    {{".LFP", nullptr},  FileRoute::Transient, nullptr,          0,  0, kModeAbsorption,
     "過渡吸収スペクトル(*.lfp)", "*.lfp*", "*.lfp*"},
    {{".MDW", nullptr},  FileRoute::Single,    ReadDataMDW,      1, -1, kModeAbsorption,
     "堀場FT-IR(*.mdw)", "*.mdw*", "*.mdw*"},
    {{".DX", ".JDX"},    FileRoute::Single,    ReadDataJCAMP,   -1, -1, kModeUndecided,
     "JCAMP(*.dx;*jdx)", "*.dx*;*.jdx", "*.jdx;*.dx"},
    {{".SPA", nullptr},  FileRoute::Single,    ReadDataSPA,     -1, -1, kModeUndecided,
     "Varian FT-IR(*.spa)", "*.spa*", "*.spa", nullptr, "*.spa*"},
    // Any other file is read as a UV-2200 data file; the start does not open it.
    {{nullptr, nullptr}, FileRoute::Unclaimed, ReadDataUV2200,   0,  0, kModeNone,
     "全てのファイル", "*.*", "*.*"},
    {{nullptr, nullptr}, FileRoute::NoExtension, ReadDataUV2200, 0,  0, kModeNone,
     nullptr, nullptr, nullptr},
};

// Matched by sniffer route and exact model string. Each row fills either the record reader or the
// buffer reader and leaves the other null.
constexpr ModelKind kModelKinds[] = {
    {FileRoute::Spc, "UV2400",    ReadDataUV2400,   nullptr,         kModeAbsorption},
    {FileRoute::Spc, "V550",      ReadDataV550,     nullptr,         kModeAbsorption},
    {FileRoute::Spc, "UV2500",    ReadDataUV2500,   nullptr,         kModeAbsorption},
    {FileRoute::Spc, "RF5300",    ReadDataRF5300,   nullptr,         kModeFluorescence},
    {FileRoute::Spc, "RF551",     ReadDataRF551,    nullptr,         kModeFluorescence},
    {FileRoute::Spc, "IR8300",    ReadDataIR8300,   nullptr,         kModeAbsorption},
    {FileRoute::Spc, "VARIAN-IR", ReadDataVarianIR, nullptr,         kModeAbsorption},
    {FileRoute::Jws, "JWS NEW",   nullptr,          ReadDataJwsNew,  kModeAbsorption},
    {FileRoute::Jws, "JWS CD",    ReadDataJwsCD,    nullptr,         kModeAbsorption},
    {FileRoute::Jws, "JWS OLD",   ReadDataJwsOld,   nullptr,         kModeAbsorption},
    {FileRoute::Jws, "JWS OLD N", nullptr,          ReadDataJwsOldN, kModeAbsorption},
};
// The array order is the batch load's filter order. saveIndex gives a separate order for the batch
// save, where 0 keeps a row out of it.
constexpr TableFileKind kTableFileKinds[] = {
    // head     route             filter                pattern   save  extension
    {".ASC",  FileRoute::Ascii, "ASCII形式(*.asc)",  "*.asc*", 2, "asc"},
    {".TXT",  FileRoute::Ascii, "ASCII形式(*.txt)",  "*.txt*", 3, "txt"},
    {".DAT",  FileRoute::Ascii, "ASCII形式(*.dat)",  "*.dat*", 4, "dat"},
    {".CSV",  FileRoute::Ascii, "ASCII形式(*.csv)",  "*.csv*", 1, "csv"},
    {".JWSV", FileRoute::Jws,   "JASCO形式(*.jwsv)", "*.jwsv", 0, nullptr},
};
constexpr const char* kBatchLoadAllFiles = "すべてのファイル|*.*|";
constexpr const char* kBatchSaveAllFiles = "すべてのﾌｧｲﾙ|*.*|";
// clang-format on

QString FilterEntry(const TableFileKind& k) {
    return QString::fromUtf8(k.filter) + QLatin1Char('|') + QString::fromUtf8(k.pattern) + QLatin1Char('|');
}

// Returns the first row of the route. Row 0 is the fallback, though the Unclaimed and NoExtension
// routes asked for here both have rows.
const FileKind& KindOfRoute(FileRoute route) {
    for (const FileKind& k : kFileKinds)
        if (k.route == route) return k;
    return kFileKinds[0];
}

}  // namespace

std::span<const FileKind> FileKinds() {
    return kFileKinds;
}
std::span<const ModelKind> ModelKinds() {
    return kModelKinds;
}

const FileKind& FileKindOfExtension(const QString& extension) {
    if (extension.isEmpty()) return KindOfRoute(FileRoute::NoExtension);
    // Only four characters are compared, so ".jwsv" becomes ".JWS" and takes the Jws row, and
    // ".spc2" takes the SPC row.
    const QString head = extension.left(4).toUpper();
    for (const FileKind& k : kFileKinds)
        for (const char* e : k.extensions)
            if (e && head == QLatin1String(e)) return k;
    return KindOfRoute(FileRoute::Unclaimed);
}

const ModelKind* ModelKindOf(FileRoute sniffer, const QString& model) {
    for (const ModelKind& m : kModelKinds)
        if (m.sniffer == sniffer && model == QLatin1String(m.model)) return &m;
    return nullptr;
}

// Only the Spc and Jws routes have a sniffer. Any other kind returns 0 and leaves `model` empty.
int16_t SniffModel(const FileKind& kind, const QString& path, QString& model) {
    model.clear();
    if (kind.route == FileRoute::Spc) return ReadModeSPC(path, model);
    if (kind.route == FileRoute::Jws) return ReadModeJWS(path, model);
    return 0;
}

// Rows with a fixed startKind return it without opening the file. Otherwise the sniffer runs and
// its buffer is released whatever it returned. A failed sniff leaves `model` empty, which no
// ModelKind row names, so the result is kModeUndecided.
int16_t StartKindOfFile(const QString& path, const QString& extension) {
    const FileKind& kind = FileKindOfExtension(extension);
    if (kind.startKind != kStartKindByModel) return kind.startKind;
    QString model;
    SniffModel(kind, path, model);
    ReleaseFileBuffer();
    const ModelKind* m = ModelKindOf(kind.route, model);
    return m ? m->startKind : int16_t{kModeUndecided};
}

// Rows with a null filter, such as the NoExtension row, are skipped. A reference load uses the
// row's own reference text where it has one, as the SPC row does.
QString SpectrumOpenFilter(bool reference) {
    QString filter;
    for (const FileKind& k : kFileKinds) {
        if (!k.filter) continue;
        const char* text = reference && k.referenceFilter ? k.referenceFilter : k.filter;
        filter +=
            QString::fromUtf8(text) + QLatin1Char('|') + QString::fromUtf8(k.pattern) + QLatin1Char('|');
    }
    return filter;
}

QString DefaultSpectrumPattern(int16_t fileType, bool reference) {
    int16_t index = 0;
    for (const FileKind& k : kFileKinds) {
        if (!k.filter) continue;
        // `index` counts only rows with a filter, so fileType 1 is ".SPC" and 11 is ".SPA". For 11
        // a reference load offers "*.spa*" and any other load offers "*.spa". Type 12, the
        // all-files row, offers "*.*".
        if (++index != fileType) continue;
        return QString::fromUtf8(reference && k.referenceOffered ? k.referenceOffered : k.offered);
    }
    return QStringLiteral("*.*");
}

std::span<const TableFileKind> TableFileKinds() {
    return kTableFileKinds;
}

const TableFileKind* TableFileKindOf(const QString& extension) {
    const QString upper = extension.toUpper();
    for (const TableFileKind& k : kTableFileKinds) {
        const QLatin1String head(k.head);
        // The head is compared on its own length. ".jwsv" matches ".JWSV", but ".jws" is too short
        // for it and gets nullptr.
        if (upper.left(head.size()) == head) return &k;
    }
    return nullptr;
}

QString BatchLoadFilter() {
    QString filter;
    for (const TableFileKind& k : kTableFileKinds) filter += FilterEntry(k);
    return filter + QString::fromUtf8(kBatchLoadAllFiles);
}

// With five rows, types 1..5 give their patterns. Type 6 is the "all files" entry BatchLoadFilter
// appends last, and it falls through to "*.*" like any other type.
QString BatchLoadPattern(int16_t fileType) {
    if (fileType >= 1 && fileType <= static_cast<int>(std::size(kTableFileKinds)))
        return QString::fromUtf8(kTableFileKinds[fileType - 1].pattern);
    return QStringLiteral("*.*");
}

int16_t BatchLoadFileType(const QString& extension) {
    const TableFileKind* k = TableFileKindOf(extension);
    // One past the row count, which is the index of the trailing "all files" entry: 6 with five
    // rows.
    const auto all = static_cast<int16_t>(std::size(kTableFileKinds) + 1);
    return k ? static_cast<int16_t>(k - kTableFileKinds + 1) : all;
}

QString BatchSaveFilter() {
    QString filter;
    // The outer loop walks the save positions 1..5 and appends the row holding each one. That
    // gives CSV, ASC, TXT, DAT, while JWSV's 0 is never reached, so the filter has four entries
    // before "all files".
    for (int16_t index = 1; index <= static_cast<int16_t>(std::size(kTableFileKinds)); ++index)
        for (const TableFileKind& k : kTableFileKinds)
            if (k.saveIndex == index) filter += FilterEntry(k);
    return filter + QString::fromUtf8(kBatchSaveAllFiles);
}

QString BatchSaveExtension(int16_t fileType) {
    for (const TableFileKind& k : kTableFileKinds)
        if (k.saveIndex != 0 && k.saveIndex == fileType) return QString::fromUtf8(k.saveExtension);
    return QStringLiteral("csv");
}

}  // namespace lq
