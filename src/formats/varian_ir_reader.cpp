// The Varian IR ".SPC" file: the little-endian layout of the Galactic SPC format (version byte
// 0x4B) holding one spectrum on an even x grid. Its 512-byte header gives the flags, the ordinate
// exponent, the point count, the x range, the number of sub-files, the x unit and the y type; the
// ordinates follow the one sub-file's 32-byte header.

#include <cmath>
#include <limits>
#include <vector>

#include "formats/byte_decoders.h"
#include "formats/reader_contract.h"
#include "formats/v550_ir_readers.h"
#include "platform/forms/ui.h"

namespace lq {
namespace {

constexpr int64_t kFlags = 0;
constexpr int64_t kVersion = 1;
constexpr int64_t kExponent = 3;      // 0x80: float32 ordinates; else the scale of int32 ordinates
constexpr int64_t kPointCount = 4;
constexpr int64_t kFirstX = 8;
constexpr int64_t kLastX = 16;
constexpr int64_t kSubfileCount = 24;
constexpr int64_t kXUnit = 28;
constexpr int64_t kYType = 29;
constexpr int64_t kHeaderFields = kYType + 1;  // the fields read above lie in the file
constexpr int64_t kValues = 544;               // after the main header and the sub-file header
constexpr int kVersionByte = 0x4B;
constexpr int kFloatExponent = 0x80;
// Flags that change the layout.
constexpr int kFlagShortOrdinates = 0x01;  // 16-bit fixed-point ordinates
constexpr int kFlagSubfiles = 0x04;        // several sub-files
constexpr int kFlagXValues = 0x80;         // an x array of its own before the ordinates
// x units. Arbitrary units are what instruments write for cm-1: read as cm-1.
constexpr int kUnitArbitrary = 0;
constexpr int kUnitWavenumber = 1;
constexpr int kUnitMicrometre = 2;
constexpr int kUnitNanometre = 3;
// y types: an interferogram is no spectrum.
constexpr int kYInterferogram = 1;

// A fixed-point ordinate: value x 2^(e - 32), e a signed byte.
double FixedPointValue(int32_t value, int exponent) {
    return std::ldexp(static_cast<double>(value), exponent - 32);
}

// The wavelength in nm of x in the file's unit; NaN where x cannot be one (0 cm-1 and below, a
// length of 0 or below, a value that does not stay finite).
float WavelengthOf(double x, int unit) {
    constexpr float kNone = std::numeric_limits<float>::quiet_NaN();
    float nm = kNone;
    if (unit == kUnitWavenumber) {
        const auto wavenumber = static_cast<float>(x);
        if (wavenumber > 0) nm = WavenumberToNm(wavenumber);
    } else {
        nm = static_cast<float>(unit == kUnitMicrometre ? x * 1000.0 : x);
    }
    return nm > 0 && std::isfinite(nm) ? nm : kNone;
}

// The file's x unit as the one the points are read in: arbitrary units as cm-1.
int XUnitOf(const ByteView& file) {
    const int unit = file.Byte(kXUnit);
    return unit == kUnitArbitrary ? kUnitWavenumber : unit;
}

// Whether the header describes a layout this reader reads: one sub-file of 32-bit ordinates, not
// an interferogram, on an even grid whose x is a wavenumber or a wavelength.
bool ReadableLayout(const ByteView& file) {
    const int flags = file.Byte(kFlags);
    const bool floats = file.Byte(kExponent) == kFloatExponent;
    const auto subfiles = static_cast<uint32_t>(ReadInt32LE(file, kSubfileCount));
    const int unit = XUnitOf(file);
    if (flags & (kFlagSubfiles | kFlagXValues)) return false;
    if ((flags & kFlagShortOrdinates) && !floats) return false;
    if (subfiles > 1) return false;
    if (file.Byte(kYType) == kYInterferogram) return false;
    return unit == kUnitWavenumber || unit == kUnitMicrometre || unit == kUnitNanometre;
}

}  // namespace

int16_t ReadDataVarianIR(const QString& path, SpectrumRecord& rec) {
    static const QString kContext = QStringLiteral("at Read Data SPC VARIAN IR");
    BusyCursorScope busy;
    if (const int err = LoadFileBuffer(path)) return ReaderErrorTail(err, kContext);
    const ByteView file = FileBufferView();
    if (file.Peek(kVersion) != kVersionByte) return RejectFile();
    if (!file.Has(0, kHeaderFields)) return ReaderErrorTail(kFileDataError, kContext);
    if (!ReadableLayout(file)) return RejectFile();
    if (!ConfirmSpectrumKind(KindQuestion::Infrared)) return -1;

    const int32_t n = ReadInt32LE(file, kPointCount);
    if (n <= 0 || !file.HasArray(kValues, n, 4)) return ReaderErrorTail(kFileDataError, kContext);
    const double first = ReadDoubleLE(file, kFirstX);
    const double last = ReadDoubleLE(file, kLastX);
    const double step = n > 1 ? (first - last) / (n - 1) : 0.0;  // one point has no step
    const bool floats = file.Byte(kExponent) == kFloatExponent;
    const auto exponent = static_cast<int8_t>(file.Byte(kExponent));
    const int unit = XUnitOf(file);

    // A point whose x is no wavelength is left out, not given one.
    std::vector<SpectrumPoint> points;
    points.reserve(n);
    for (int32_t i = 0; i < n; ++i) {
        const float x = WavelengthOf(first - step * i, unit);
        if (std::isnan(x)) continue;
        const int64_t at = kValues + 4 * int64_t{i};
        const float y =
            floats ? ReadSingleLE(file, at) : static_cast<float>(FixedPointValue(ReadInt32LE(file, at), exponent));
        points.push_back({x, y, y});
    }
    if (points.empty()) return RejectFile();

    ClearReaderFields(rec);
    rec.PointCount = static_cast<int32_t>(points.size());
    rec.Points = std::move(points);
    rec.DataKind = kKindInfrared;
    rec.WavenumberSource = unit == kUnitWavenumber ? 1 : 0;
    return FinishSpectrum(rec, {.path = &path});
}

}  // namespace lq
