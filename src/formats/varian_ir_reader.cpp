// The Varian IR ".SPC" file: the little-endian layout of the Galactic SPC format (version byte
// 0x4B) holding one spectrum on an even x grid. Its 512-byte header gives the flags, the ordinate
// exponent, the point count, the x range, the number of sub-files, the x unit, the y type and, when
// the flags say so, the axis labels; the ordinates follow the one sub-file's 32-byte header.

#include <cmath>
#include <limits>
#include <string>
#include <string_view>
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
// x units. Arbitrary units are what instruments write for cm-1 (read as cm-1), unless the x label
// names another unit. A Raman shift is a difference of wavenumbers in cm-1, read as one.
constexpr int kUnitNone = -1;  // an x label that names no unit the reader reads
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

// The x label: the bytes of the label field up to its first NUL (or its end, or the file's end),
// ASCII letters in lower case, blanks at both ends left out.
std::string XLabel(const ByteView& file) {
    std::string label;
    for (int64_t at = kAxisLabels; at < kAxisLabels + kAxisLabelBytes; ++at) {
        const int b = file.Peek(at, 0);
        if (b == 0) break;
        label.push_back(static_cast<char>(b >= 'A' && b <= 'Z' ? b + ('a' - 'A') : b));
    }
    const size_t first = label.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return label.substr(first, label.find_last_not_of(' ') + 1 - first);
}

struct LabelTerm {
    std::string_view text;  // in lower case
    int unit;
};
// Units as x labels write them: micrometres also with the micro sign (Latin-1, UTF-8) or the Greek
// mu (UTF-8, code page 932).
constexpr LabelTerm kLabelUnits[] = {
    {"nm", kUnitNanometre},
    {"um", kUnitMicrometre},
    {"\xB5m", kUnitMicrometre},
    {"\xC2\xB5m", kUnitMicrometre},
    {"\xCE\xBCm", kUnitMicrometre},
    {"\x83\xCAm", kUnitMicrometre},
    {"microns", kUnitMicrometre},
    {"micron", kUnitMicrometre},
    {"cm-1", kUnitWavenumber},
    {"cm^-1", kUnitWavenumber},
    {"1/cm", kUnitWavenumber},
};
// Quantities an x label names, of a known unit.
constexpr LabelTerm kLabelQuantities[] = {
    {"wavelength", kUnitNanometre},
    {"wavenumber", kUnitWavenumber},
    {"raman shift", kUnitWavenumber},
};

bool IsAsciiLetterOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// The unit of the first term of `terms` that the label holds (the one that starts first; at one
// place the longer one, listed first); a unit only where no letter or digit touches it on either
// side, when `whole`. kUnitNone when the label holds none.
template <size_t N>
int FirstTermUnit(std::string_view label, const LabelTerm (&terms)[N], bool whole) {
    for (size_t at = 0; at < label.size(); ++at) {
        for (const LabelTerm& t : terms) {
            if (label.compare(at, t.text.size(), t.text) != 0) continue;
            const size_t end = at + t.text.size();
            if (whole && ((at > 0 && IsAsciiLetterOrDigit(label[at - 1])) ||
                          (end < label.size() && IsAsciiLetterOrDigit(label[end]))))
                continue;
            return t.unit;
        }
    }
    return kUnitNone;
}

// The unit an x label stands for: the unit it names first, else the unit of the quantity it names
// first; kUnitNone for a label that names neither.
int UnitOfXLabel(std::string_view label) {
    const int unit = FirstTermUnit(label, kLabelUnits, true);
    return unit != kUnitNone ? unit : FirstTermUnit(label, kLabelQuantities, false);
}

// The file's x unit as the one the points are read in: a Raman shift as cm-1, arbitrary units as
// the x label says (when the flags give labels and the x label is not empty), else as cm-1.
int XUnitOf(const ByteView& file) {
    const int unit = file.Byte(kXUnit);
    if (unit == kUnitRamanShift) return kUnitWavenumber;
    if (unit != kUnitArbitrary) return unit;
    if (!(file.Byte(kFlags) & kFlagAxisLabels)) return kUnitWavenumber;
    const std::string label = XLabel(file);
    return label.empty() ? kUnitWavenumber : UnitOfXLabel(label);
}

// Whether the header describes a layout this reader reads: one sub-file of 32-bit ordinates, not
// an interferogram, on an even grid whose x is a wavenumber (a Raman shift too) or a wavelength.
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
