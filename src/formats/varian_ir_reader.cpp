// The Varian IR ".SPC" file: the little-endian layout of the Galactic SPC format (version byte
// 0x4B), of which the point count, the wavenumber range and the ordinates are used.

#include <cmath>

#include "formats/byte_decoders.h"
#include "formats/reader_contract.h"
#include "formats/v550_ir_readers.h"
#include "platform/ui.h"

namespace lq {
namespace {

constexpr int64_t kOrdinateKind = 2;  // 4: float ordinates; else fixed-point
constexpr int64_t kExponent = 3;      // scale exponent of fixed-point ordinates
constexpr int64_t kPointCount = 4;
constexpr int64_t kFirstX = 8;
constexpr int64_t kLastX = 16;
constexpr int64_t kValues = 544;
constexpr int kFloatOrdinates = 4;

// A fixed-point ordinate: value x 2^e / 2^32, or value / 2^32 for exponents of 30 and more.
double FixedPointValue(int32_t value, int exponent) {
    const double v = static_cast<double>(value) / 4294967296.0;
    return exponent < 30 ? std::ldexp(v, exponent) : v;
}

}  // namespace

int16_t ReadDataVarianIR(const QString& path, SpectrumRecord& rec) {
    static const QString kContext = QStringLiteral("at Read Data SPC VARIAN IR");
    BusyCursorScope busy;
    if (const int err = LoadFileBuffer(path)) return ReaderErrorTail(err, kContext);
    const ByteView file = FileBufferView();
    if (file.Peek(0) != 0x00 || file.Peek(1) != 0x4B) return RejectFile();
    if (!ConfirmSpectrumKind(KindQuestion::Infrared)) return -1;
    if (!file.Has(0, kLastX + 8)) return ReaderErrorTail(kFileDataError, kContext);

    const int32_t n = ReadInt32LE(file, kPointCount);
    if (n <= 0 || !file.HasArray(kValues, n, 4)) return ReaderErrorTail(kFileDataError, kContext);
    const double first = ReadDoubleLE(file, kFirstX);
    const double last = ReadDoubleLE(file, kLastX);
    const double step = n > 1 ? (first - last) / (n - 1) : 0.0;  // one point has no step
    const bool floats = file.Byte(kOrdinateKind) == kFloatOrdinates;
    const int exponent = file.Byte(kExponent);

    ClearReaderFields(rec);
    rec.Points.resize(n);
    for (int32_t i = 0; i < n; ++i) {
        SpectrumPoint& p = rec.Points[i];
        const int64_t at = kValues + 4 * int64_t{i};
        p.Y = floats ? ReadSingleLE(file, at) : static_cast<float>(FixedPointValue(ReadInt32LE(file, at), exponent));
        p.Z = p.Y;
        p.X = static_cast<float>(first - step * i);  // cm-1; 0 and below are kept as they are
        if (p.X > 0) p.X = WavenumberToNm(p.X);
    }
    rec.PointCount = n;
    rec.DataKind = kKindInfrared;
    rec.WavenumberSource = 1;
    return FinishSpectrum(rec, {.path = &path});
}

}  // namespace lq
