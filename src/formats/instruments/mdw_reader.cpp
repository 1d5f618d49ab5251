// The Horiba FT-IR ".MDW" file: no signature; a title, a resolution code that sets the grid, the
// plot's wavenumber range, and transmittances in % from offset 448.

#include <cmath>

#include "base/text/cp932.h"
#include "core/state.h"
#include "formats/reading/byte_decoders.h"
#include "formats/reading/reader_contract.h"
#include "formats/instruments/v550_ir_readers.h"
#include "platform/forms/ui.h"

namespace lq {
namespace {

constexpr int64_t kTitleBytes = 40;
constexpr int64_t kResolution = 130;
constexpr int64_t kRightWavenumber = 134;
constexpr int64_t kLeftWavenumber = 138;
constexpr int64_t kHeaderSize = 142;
constexpr int64_t kValues = 448;
constexpr int kFinestPoints = 8192;
// Wavenumber step of resolution code 0; code k has 2^k times that.
constexpr double kStepDivisor = 1.03677952;
// The grid starts here rather than at 0 cm-1.
constexpr float kGridStart = 0.0001f;

// The title: ends at NUL, LF or CR; its bytes kept as code page 932 text keeps them
// (cp932::Decode); not trimmed. The header holds it whole (checked before).
QString MdwTitle(const ByteView& file) {
    int64_t end = 0;
    for (int b = file.Peek(0, 0); end < kTitleBytes && b != 0x00 && b != 0x0A && b != 0x0D;
         b = file.Peek(end, 0))
        ++end;
    const uint8_t* bytes = end > 0 ? file.Span(0, end) : nullptr;
    return bytes ? cp932::Decode(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(end))
                 : QString();
}

}  // namespace

int16_t ReadDataMDW(const QString& path, SpectrumRecord& rec) {
    static const QString kContext = QStringLiteral("at Read Data MDW");
    BusyCursorScope busy;
    if (const int err = LoadFileBuffer(path)) return ReaderErrorTail(err, kContext);
    const ByteView file = FileBufferView();
    if (!ConfirmSpectrumKind(KindQuestion::Infrared)) return -1;
    if (!file.Has(0, kHeaderSize)) return ReaderErrorTail(kFileDataError, kContext);

    const int16_t code = ReadInt16LE(file, kResolution);
    if (code < 0 || code > 5) return ReaderErrorTail(kFileDataError, kContext);  // no points
    const int32_t n = kFinestPoints >> code;
    const double step = std::ldexp(1.0, code) / kStepDivisor;
    if (!file.HasArray(kValues, n, 4)) return ReaderErrorTail(kFileDataError, kContext);

    ClearReaderFields(rec);
    rec.Comment = MdwTitle(file);
    if (SelectedSpectrum == 0) CommonComment = rec.Comment;
    XAxisRightWavenumber = ReadSingleLE(file, kRightWavenumber);
    XAxisLeftWavenumber = ReadSingleLE(file, kLeftWavenumber);
    ResizeLargeArrayUnwritten(rec.Points, static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        SpectrumPoint& p = rec.Points[i];
        p.Y = ReadSingleLE(file, kValues + 4 * int64_t{i});
        p.X = WavenumberToNm(step * i + kGridStart);
    }
    rec.WavenumberSource = 1;
    YAxisMode = 1;
    for (SpectrumPoint& p : rec.Points) {
        p.Y = AbsorbanceFromTransmittance(p.Y, 100.0, 5.0f);
        p.Z = p.Y;
    }
    rec.PointCount = n;
    rec.DataKind = kKindInfrared;
    return FinishSpectrum(rec, {.oneWay = true});  // an even grid of wavenumbers above 0 runs one way
}

}  // namespace lq
