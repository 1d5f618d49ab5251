/*
 * Maps a file's extension to a route, a reader and a start kind, and maps a sniffed instrument
 * model to its reader. FileKindOfExtension picks a row of kFileKinds. For the .SPC and .JWS rows,
 * StartKindOfFile has SniffModel read the model from the file and looks it up in kModelKinds by
 * route and model. The same kFileKinds rows, in table order, also build the open dialog's filter
 * string and give the default pattern by its 1-based filter index, so reordering rows changes
 * both.
 */
#include "formats/file_kinds.h"

#include "core/state.h"
#include "formats/ascii_reader.h"
#include "formats/jasco_readers.h"
#include "formats/jcamp_reader.h"
#include "formats/reader_contract.h"
#include "formats/shimadzu_readers.h"
#include "formats/spc_model.h"
#include "formats/transient_reader.h"
#include "formats/uv2500_reader.h"
#include "formats/v550_ir_readers.h"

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

// Each row fills exactly one of its two reader columns and leaves the other null.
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
// clang-format on

const FileKind& KindOfRoute(FileRoute route) {
    // The first row with the route wins. The fallback to the .SPC row is only reached for a route
    // that has no row.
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

// Empty text gets the NoExtension row rather than being matched against the table, which would
// give Unclaimed.
const FileKind& FileKindOfExtension(const QString& extension) {
    if (extension.isEmpty()) return KindOfRoute(FileRoute::NoExtension);
    // Only the first four characters count, upper-cased: ".jdx" matches ".JDX", and ".spc2" still
    // matches ".SPC". Any extension no row claims goes to the Unclaimed row.
    const QString head = extension.left(4).toUpper();
    for (const FileKind& k : kFileKinds)
        for (const char* e : k.extensions)
            if (e && head == QLatin1String(e)) return k;
    return KindOfRoute(FileRoute::Unclaimed);
}

// The model must match exactly, case included, and under the same route. No match gives null.
const ModelKind* ModelKindOf(FileRoute sniffer, const QString& model) {
    for (const ModelKind& m : kModelKinds)
        if (m.sniffer == sniffer && model == QLatin1String(m.model)) return &m;
    return nullptr;
}

int16_t SniffModel(const FileKind& kind, const QString& path, QString& model) {
    // Clearing first means every route other than Spc and Jws leaves the model empty and returns
    // 0.
    model.clear();
    if (kind.route == FileRoute::Spc) return ReadModeSPC(path, model);
    if (kind.route == FileRoute::Jws) return ReadModeJWS(path, model);
    return 0;
}

int16_t StartKindOfFile(const QString& path, const QString& extension) {
    const FileKind& kind = FileKindOfExtension(extension);
    // A fixed start kind is returned without opening the file, e.g. ".IRS" gives kModeAbsorption.
    if (kind.startKind != kStartKindByModel) return kind.startKind;
    QString model;
    SniffModel(kind, path, model);
    // Called after the sniff, whatever it returned, and before the model is looked up.
    ReleaseFileBuffer();
    const ModelKind* m = ModelKindOf(kind.route, model);
    // A model missing from kModelKinds, or an empty one, gives kModeUndecided.
    return m ? m->startKind : int16_t{kModeUndecided};
}

QString SpectrumOpenFilter(bool reference) {
    QString filter;
    for (const FileKind& k : kFileKinds) {
        // Rows without filter text, here only the NoExtension row, add nothing. Each other row
        // adds "text|pattern|", so the string ends with '|'.
        if (!k.filter) continue;
        // For a reference, the row's reference text is used where it has one.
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
        // fileType counts only rows with filter text, starting at 1: 1 is the .SPC row and 3 the
        // .IRS row. Zero, negative or too large values fall through to "*.*".
        if (++index != fileType) continue;
        return QString::fromUtf8(reference && k.referenceOffered ? k.referenceOffered : k.offered);
    }
    return QStringLiteral("*.*");
}

}  // namespace lq
