// The Varian IR ".SPC" file: the little-endian layout of the Galactic SPC format (version byte
// 0x4B) holding one spectrum on an even x grid. Its 512-byte header gives the flags, the ordinate
// exponent, the point count, the x range, the number of sub-files, the x unit, the y type and, when
// the flags say so, the axis labels; the ordinates follow the one sub-file's 32-byte header.

#include <cmath>
#include <string>
#include <vector>

#include "formats/reading/axis_units.h"
#include "formats/reading/byte_decoders.h"
#include "formats/reading/reader_contract.h"
#include "formats/instruments/v550_ir_readers.h"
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
constexpr int64_t kAxisLabels = 218;           // x, y and z labels, NUL-separated, in 30 bytes
constexpr int64_t kAxisLabelBytes = 30;
constexpr int64_t kValues = 544;               // after the main header and the sub-file header
constexpr int kVersionByte = 0x4B;
constexpr int kFloatExponent = 0x80;
// Flags that change the layout.
constexpr int kFlagShortOrdinates = 0x01;  // 16-bit fixed-point ordinates
constexpr int kFlagSubfiles = 0x04;        // several sub-files
constexpr int kFlagXValues = 0x80;         // an x array of its own before the ordinates
// A flag that changes nothing of the layout: the axis labels are text.
constexpr int kFlagAxisLabels = 0x20;
// x types. Arbitrary units are what instruments write for cm-1 (read as cm-1), unless the x
// label names another unit. A Raman shift is a difference of wavenumbers in cm-1, read as one.
constexpr int kUnitArbitrary = 0;
constexpr int kUnitWavenumber = 1;
constexpr int kUnitMicrometre = 2;
constexpr int kUnitNanometre = 3;
constexpr int kUnitRamanShift = 13;
// y types: an interferogram is no spectrum.
constexpr int kYInterferogram = 1;

// A fixed-point ordinate: value x 2^(e - 32), e a signed byte.
double FixedPointValue(int32_t value, int exponent) {
    return std::ldexp(static_cast<double>(value), exponent - 32);
}

// The x label: the bytes of the label field up to its first NUL (or its end, or the file's end),
// blanks at both ends left out.
std::string XLabel(const ByteView& file) {
    std::string label;
    for (int64_t at = kAxisLabels; at < kAxisLabels + kAxisLabelBytes; ++at) {
        const int b = file.Peek(at, 0);
        if (b == 0) break;
        label.push_back(static_cast<char>(b));
    }
    const size_t first = label.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return label.substr(first, label.find_last_not_of(' ') + 1 - first);
}

// The unit the file's points are read in: a Raman shift as cm-1, arbitrary units as the x label
// says (when the flags give labels and the x label is not empty: `label` then holds it), else as
// cm-1. kOther for an x type of another quantity.
AxisUnit XUnitOf(const ByteView& file, std::string& label) {
    label.clear();
    switch (file.Byte(kXUnit)) {
        case kUnitWavenumber:
        case kUnitRamanShift:
            return AxisUnit::kWavenumber;
        case kUnitMicrometre:
            return AxisUnit::kMicrometre;
        case kUnitNanometre:
            return AxisUnit::kNanometre;
        case kUnitArbitrary:
            break;
        default:
            return AxisUnit::kOther;
    }
    if (!(file.Byte(kFlags) & kFlagAxisLabels)) return AxisUnit::kWavenumber;
    label = XLabel(file);
    // A label that names no unit ("X UNITS", "a.u.") is as none.
    const AxisUnit unit = label.empty() ? AxisUnit::kWavenumber : UnitOfAxisLabel(label);
    return unit == AxisUnit::kArbitrary ? AxisUnit::kWavenumber : unit;
}

// Whether the header describes a layout this reader reads: one sub-file of 32-bit ordinates, not
// an interferogram, on an even grid.
bool ReadableLayout(const ByteView& file) {
    const int flags = file.Byte(kFlags);
    const bool floats = file.Byte(kExponent) == kFloatExponent;
    const auto subfiles = static_cast<uint32_t>(ReadInt32LE(file, kSubfileCount));
    if (flags & (kFlagSubfiles | kFlagXValues)) return false;
    if ((flags & kFlagShortOrdinates) && !floats) return false;
    if (subfiles > 1) return false;
    return file.Byte(kYType) != kYInterferogram;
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
    // x in a wavenumber (a Raman shift too) or a wavelength; an x label not understood is named.
    std::string label;
    const AxisUnit unit = XUnitOf(file, label);
    if (!IsWavenumberUnit(unit) && !IsLengthUnit(unit)) {
        if (label.empty()) return RejectFile();
        return RejectFile(UnreadUnitText(label));
    }
    if (!ConfirmSpectrumKind(KindQuestion::Infrared)) return -1;

    const int32_t n = ReadInt32LE(file, kPointCount);
    if (n <= 0 || !file.HasArray(kValues, n, 4)) return ReaderErrorTail(kFileDataError, kContext);
    const double first = ReadDoubleLE(file, kFirstX);
    const double last = ReadDoubleLE(file, kLastX);
    const double step = n > 1 ? (first - last) / (n - 1) : 0.0;  // one point has no step
    const bool floats = file.Byte(kExponent) == kFloatExponent;
    const auto exponent = static_cast<int8_t>(file.Byte(kExponent));

    PointArray points;
    ResizeLargeArrayUnwritten(points, static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        const int64_t at = kValues + 4 * int64_t{i};
        const float y =
            floats ? ReadSingleLE(file, at) : static_cast<float>(FixedPointValue(ReadInt32LE(file, at), exponent));
        points[static_cast<size_t>(i)] = {NanometresOf(first - step * i, unit), y, y};
    }
    // A point whose x is no wavelength is left out, not given one, and said.
    const int64_t leftOut = LeaveOutPointsWithoutWavelength(points);
    if (points.empty()) return RejectFile();

    ClearReaderFields(rec);
    rec.PointCount = static_cast<int32_t>(points.size());
    rec.Points = std::move(points);
    rec.DataKind = kKindInfrared;
    rec.WavenumberSource = IsWavenumberUnit(unit) ? 1 : 0;
    // An even grid runs one way, in nm too once the points without a wavelength are left out.
    const int16_t result = FinishSpectrum(rec, {.path = &path, .oneWay = true});
    if (result == 0) ShowPointsWithoutWavelength(leftOut, UnitSymbol(unit));
    return result;
}

}  // namespace lq
