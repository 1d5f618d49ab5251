// Shimadzu infrared readers: one layout, read from ".IRS" files and from the IR-8300's ".SPC"
// files. The abscissa is a wavelength or a wavenumber, the ordinate a fixed-point integer that may
// hold a transmittance (4.0 standing for 100 %).

#include <cmath>

#include "base/text/rounding.h"
#include "core/state.h"
#include "formats/reading/byte_decoders.h"
#include "formats/reading/reader_contract.h"
#include "formats/instruments/shimadzu_readers.h"
#include "formats/reading/state.h"
#include "platform/forms/ui.h"

namespace lq {
namespace {

// Little-endian.
constexpr int64_t kFirstX = 6;
constexpr int64_t kStep = 22;
constexpr int64_t kXUnit = 250;
constexpr int64_t kYUnit = 270;
constexpr int64_t kDataEnd = 322;  // also the start of the title
constexpr int64_t kTitleEnd = 330;
constexpr int64_t kHeaderSize = 334;
constexpr int64_t kValues = 512;
// Fixed-point scale of the ordinate (a single; close to, but not, 2^24).
constexpr float kOrdinateScale = 16777220.0f;
// Ordinate of 100 % transmittance.
constexpr double kFullTransmittance = 4.0;

struct IrOptions {
    const char* context;
    bool irsFile;  // ".IRS": display settings follow the file; else the IR-8300 ".SPC"
};

int16_t ReadIrFile(const QString& path, SpectrumRecord& rec, const IrOptions& opt) {
    const QString context = QString::fromLatin1(opt.context);
    BusyCursorScope busy;
    if (const int err = LoadFileBuffer(path)) return ReaderErrorTail(err, context);
    const ByteView file = FileBufferView();
    if (file.Peek(0) != 'W' || (file.Peek(1) != 'U' && file.Peek(1) != 'I')) return RejectFile();
    // The ".IRS" reader goes on with the normal pointer after a Yes.
    if (!ConfirmSpectrumKind(KindQuestion::Infrared, !opt.irsFile)) return -1;
    if (!file.Has(0, kHeaderSize)) return ReaderErrorTail(kFileDataError, context);

    ClearReaderFields(rec);
    const float firstX = static_cast<float>(ReadDoubleLE(file, kFirstX));
    const float step = static_cast<float>(ReadDoubleLE(file, kStep));
    const bool nanometres = file.Byte(kXUnit) == 'n' && file.Byte(kXUnit + 1) == 'm';
    const bool percentT = file.Byte(kYUnit) == '%' && file.Byte(kYUnit + 1) == 'T';
    const int32_t dataEnd = ReadInt32LE(file, kDataEnd);
    const int32_t titleEnd = ReadInt32LE(file, kTitleEnd);

    const double counted = RoundHalfEven((static_cast<double>(dataEnd) - kValues) / 4.0);
    if (counted <= 0) return ReaderErrorTail(kFileDataError, context);
    int32_t n = static_cast<int32_t>(counted);
    if (!opt.irsFile && n > 32767) n = 32767;
    if (!file.HasArray(kValues, n, 4)) return ReaderErrorTail(kFileDataError, context);

    ResizeLargeArrayUnwritten(rec.Points, static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        SpectrumPoint& p = rec.Points[i];
        p.Y = static_cast<float>(ReadInt32LE(file, kValues + 4 * int64_t{i})) / kOrdinateScale;
        const double x = static_cast<double>(firstX) + static_cast<double>(step) * i;
        p.X = nanometres ? static_cast<float>(x) : WavenumberToNm(x);
        // A grid point at 0 cm-1 (or an abscissa out of range) has no wavelength. The points are
        // given up with the file: those after this one were never written.
        if (!std::isfinite(p.X)) {
            rec.Points.clear();
            return ReaderErrorTail(kFileDataError, context);
        }
    }
    rec.WavenumberSource = nanometres ? 0 : 1;
    rec.Comment = ReadAnsiText(file, dataEnd, int64_t{titleEnd} - dataEnd);
    for (SpectrumPoint& p : rec.Points) {
        if (percentT) p.Y = AbsorbanceFromTransmittance(p.Y, kFullTransmittance, 5.0f);
        p.Z = p.Y;
    }
    if (file.Failed()) return ReaderErrorTail(kFileDataError, context);
    rec.PointCount = n;
    rec.DataKind = kKindInfrared;
    if (opt.irsFile) {
        YAxisMode = percentT ? 1 : 0;
        if (SelectedSpectrum == 0) CommonComment = rec.Comment;
    }
    return FinishSpectrum(rec);
}

}  // namespace

int16_t ReadDataIRS(const QString& path, SpectrumRecord& rec) {
    return ReadIrFile(path, rec, {"at Read Data IRS", true});
}

int16_t ReadDataIR8300(const QString& path, SpectrumRecord& rec) {
    return ReadIrFile(path, rec, {"at Read Data SPC IR8300", false});
}

}  // namespace lq
