// The Varian IR ".SPC" file: the little-endian layout of the Galactic SPC format (version byte
// 0x4B) holding one spectrum on an even x grid. Its 512-byte header gives the flags, the ordinate
// exponent, the point count, the x range, the number of sub-files, the x unit, the y type and, when
// the flags say so, the axis labels; the ordinates follow the one sub-file's 32-byte header.

#include <QStringDecoder>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "base/text/cp932.h"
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
constexpr int kUnitArbitrary = 0;
constexpr int kUnitWavenumber = 1;
constexpr int kUnitMicrometre = 2;
constexpr int kUnitNanometre = 3;
constexpr int kUnitRamanShift = 13;
// What an x label names besides the file's x units: no unit it names, a unit of another quantity
// (a time, an energy, a frequency, pixels), and angstroms, which no x type of the file gives.
constexpr int kUnitNone = -1;
constexpr int kUnitOther = -2;
constexpr int kUnitAngstrom = -3;
// y types: an interferogram is no spectrum.
constexpr int kYInterferogram = 1;

// A fixed-point ordinate: value x 2^(e - 32), e a signed byte.
double FixedPointValue(int32_t value, int exponent) {
    return std::ldexp(static_cast<double>(value), exponent - 32);
}

// The unit an x of `unit` is written in, for the status text.
QString UnitText(int unit) {
    switch (unit) {
        case kUnitWavenumber:
            return QStringLiteral("cm-1");
        case kUnitMicrometre:
            return QStringLiteral("µm");
        case kUnitAngstrom:
            return QStringLiteral("Å");
        default:
            return QStringLiteral("nm");
    }
}

// The wavelength in nm of x in the file's unit; NaN where x cannot be one (a wavenumber of 0 or
// below), and 0 or below for a length of 0 or below.
float WavelengthOf(double x, int unit) {
    if (unit == kUnitWavenumber) {
        const auto wavenumber = static_cast<float>(x);
        return wavenumber > 0 ? WavenumberToNm(wavenumber) : std::numeric_limits<float>::quiet_NaN();
    }
    return static_cast<float>(unit == kUnitMicrometre ? x * 1000.0 : unit == kUnitAngstrom ? x / 10.0 : x);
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

// The label as a text for the status line: UTF-8 where its bytes are that, else code page 932.
QString LabelText(const std::string& label) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(QByteArrayView(label.data(), static_cast<qsizetype>(label.size())));
    if (!utf8.hasError()) return text;
    return cp932::Decode(label.data(), static_cast<qsizetype>(label.size()));
}

struct LabelTerm {
    std::string_view text;  // ASCII letters in lower case
    int unit;
    bool word = false;  // a word, also in the plural ("s" after it)
};
// Units as x labels write them: by their symbols and their words, singular or plural, in either
// spelling; micrometres also with the micro sign (Latin-1, UTF-8) or the Greek mu (UTF-8, code
// page 932), angstroms with the A ring (Latin-1, UTF-8, code page 932) or the angstrom sign
// (UTF-8). Units of other quantities are listed too, so that a label that names one first (a
// time at a wavelength) is not read by the wavelength it also names.
constexpr LabelTerm kLabelUnits[] = {
    {"nm", kUnitNanometre},
    {"nanometer", kUnitNanometre, true},
    {"nanometre", kUnitNanometre, true},
    {"um", kUnitMicrometre},
    {"\xB5m", kUnitMicrometre},
    {"\xC2\xB5m", kUnitMicrometre},
    {"\xCE\xBCm", kUnitMicrometre},
    {"\x83\xCAm", kUnitMicrometre},
    {"micron", kUnitMicrometre, true},
    {"micrometer", kUnitMicrometre, true},
    {"micrometre", kUnitMicrometre, true},
    {"a", kUnitAngstrom},
    {"\xC5", kUnitAngstrom},
    {"\xC3\x85", kUnitAngstrom},
    {"\xE2\x84\xAB", kUnitAngstrom},
    {"\x81\xF0", kUnitAngstrom},
    {"angstrom", kUnitAngstrom, true},
    {"\xC5ngstr\xF6m", kUnitAngstrom, true},
    {"\xE5ngstr\xF6m", kUnitAngstrom, true},
    {"\xC3\x85ngstr\xC3\xB6m", kUnitAngstrom, true},
    {"\xC3\xA5ngstr\xC3\xB6m", kUnitAngstrom, true},
    {"cm-1", kUnitWavenumber},
    {"cm^-1", kUnitWavenumber},
    {"cm\xE2\x81\xBB\xC2\xB9", kUnitWavenumber},
    {"1/cm", kUnitWavenumber},
    // times
    {"s", kUnitOther},
    {"sec", kUnitOther, true},
    {"second", kUnitOther, true},
    {"ms", kUnitOther},
    {"msec", kUnitOther},
    {"us", kUnitOther},
    {"ns", kUnitOther},
    {"ps", kUnitOther},
    {"fs", kUnitOther},
    {"min", kUnitOther, true},
    {"minute", kUnitOther, true},
    {"hr", kUnitOther, true},
    {"hour", kUnitOther, true},
    // energies
    {"ev", kUnitOther},
    {"mev", kUnitOther},
    {"kev", kUnitOther},
    // frequencies
    {"hz", kUnitOther},
    {"khz", kUnitOther},
    {"mhz", kUnitOther},
    {"ghz", kUnitOther},
    {"thz", kUnitOther},
    // pixels, and lengths of another scale
    {"px", kUnitOther},
    {"pixel", kUnitOther, true},
    {"mm", kUnitOther},
};
// Quantities an x label names, where it names no unit.
constexpr LabelTerm kLabelQuantities[] = {
    {"wavelength", kUnitNanometre},
    {"wave length", kUnitNanometre},
    {"wavenumber", kUnitWavenumber},
    {"wave number", kUnitWavenumber},
    {"raman shift", kUnitWavenumber},
    // quantities of other units
    {"time", kUnitOther},
    {"energy", kUnitOther},
    {"frequency", kUnitOther},
    {"pixel", kUnitOther},
    {"channel", kUnitOther},
};

bool IsAsciiLetterOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}
bool IsAscii(char c) {
    return (static_cast<uint8_t>(c) & 0x80) == 0;
}

// Whether byte `b`, next to the edge byte `edge` of a term, makes the term part of a longer word:
// an ASCII letter or digit does. A byte of another character does where the edge is one too (the
// two may be one character), and next to a one-letter term (a double-byte character's byte that
// looks like that letter). A "." after a one-letter term makes it an abbreviation ("a.u.").
bool Joins(char b, char edge, bool oneLetter, bool after) {
    if (IsAsciiLetterOrDigit(b)) return true;
    if (!IsAscii(b)) return !IsAscii(edge) || oneLetter;
    return oneLetter && after && b == '.';
}

// The unit of the first term of `terms` that the lower-cased label holds (the one that starts
// first); a unit only where it stands as a whole word, when `whole`.
template <size_t N>
int FirstTermUnit(std::string_view label, const LabelTerm (&terms)[N], bool whole) {
    for (size_t at = 0; at < label.size(); ++at) {
        for (const LabelTerm& t : terms) {
            if (label.compare(at, t.text.size(), t.text) != 0) continue;
            if (!whole) return t.unit;
            const bool oneLetter = t.text.size() == 1 && IsAsciiLetterOrDigit(t.text[0]);
            size_t end = at + t.text.size();
            if (t.word && end < label.size() && label[end] == 's') ++end;  // the plural
            const bool joinedBefore = at > 0 && Joins(label[at - 1], t.text.front(), oneLetter, false);
            const bool joinedAfter = end < label.size() && Joins(label[end], label[end - 1], oneLetter, true);
            if (!joinedBefore && !joinedAfter) return t.unit;
        }
    }
    return kUnitNone;
}

// The label with each ASCII trail byte of a code page 932 character (the "i" of the full-width
// bracket 81 69) made a byte of no letter, so that it neither is nor joins a unit; empty for a
// label that is UTF-8, or no code page 932 text.
std::string WithoutAsciiTrailBytes(const std::string& label) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = utf8(QByteArrayView(label.data(), static_cast<qsizetype>(label.size())));
    if (!utf8.hasError()) return {};
    std::string out = label;
    bool changed = false;
    for (size_t i = 0; i < out.size(); ++i) {
        if (!cp932::IsLeadByte(static_cast<uint8_t>(out[i]))) continue;
        if (i + 1 == out.size() || !cp932::IsTrailByte(static_cast<uint8_t>(out[i + 1]))) return {};
        if (IsAscii(out[++i])) {
            out[i] = static_cast<char>(0x80);
            changed = true;
        }
    }
    return changed ? out : std::string();
}

// The unit an x label stands for: the unit it names first, else the unit of the quantity it names
// first; kUnitNone for a label that names neither, kUnitOther for one that names another unit or
// quantity. A label that names no unit as its bytes stand is looked at once more as code page 932
// text, where a unit may stand in full-width brackets.
int UnitOfXLabel(const std::string& label) {
    std::string lower = label;
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    int unit = FirstTermUnit(lower, kLabelUnits, true);
    if (unit == kUnitNone) {
        const std::string japanese = WithoutAsciiTrailBytes(lower);
        if (!japanese.empty()) unit = FirstTermUnit(japanese, kLabelUnits, true);
    }
    return unit != kUnitNone ? unit : FirstTermUnit(lower, kLabelQuantities, false);
}

// The unit the file's points are read in: a Raman shift as cm-1, arbitrary units as the x label
// says (when the flags give labels and the x label is not empty: `label` then holds it), else as
// cm-1.
int XUnitOf(const ByteView& file, std::string& label) {
    label.clear();
    const int unit = file.Byte(kXUnit);
    if (unit == kUnitRamanShift) return kUnitWavenumber;
    if (unit != kUnitArbitrary) return unit;
    if (!(file.Byte(kFlags) & kFlagAxisLabels)) return kUnitWavenumber;
    label = XLabel(file);
    return label.empty() ? kUnitWavenumber : UnitOfXLabel(label);
}

bool IsWavelengthUnit(int unit) {
    return unit == kUnitNanometre || unit == kUnitMicrometre || unit == kUnitAngstrom;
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
    const int unit = XUnitOf(file, label);
    if (unit != kUnitWavenumber && !IsWavelengthUnit(unit)) {
        if (label.empty()) return RejectFile();
        return RejectFile(
            QStringLiteral("ファイルが違います（横軸「%1」の単位が読めません）").arg(LabelText(label)));
    }
    if (!ConfirmSpectrumKind(KindQuestion::Infrared)) return -1;

    const int32_t n = ReadInt32LE(file, kPointCount);
    if (n <= 0 || !file.HasArray(kValues, n, 4)) return ReaderErrorTail(kFileDataError, kContext);
    const double first = ReadDoubleLE(file, kFirstX);
    const double last = ReadDoubleLE(file, kLastX);
    const double step = n > 1 ? (first - last) / (n - 1) : 0.0;  // one point has no step
    const bool floats = file.Byte(kExponent) == kFloatExponent;
    const auto exponent = static_cast<int8_t>(file.Byte(kExponent));

    std::vector<SpectrumPoint> points(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        const int64_t at = kValues + 4 * int64_t{i};
        const float y =
            floats ? ReadSingleLE(file, at) : static_cast<float>(FixedPointValue(ReadInt32LE(file, at), exponent));
        points[static_cast<size_t>(i)] = {WavelengthOf(first - step * i, unit), y, y};
    }
    // A point whose x is no wavelength is left out, not given one, and said.
    const int64_t leftOut = LeaveOutPointsWithoutWavelength(points);
    if (points.empty()) return RejectFile();

    ClearReaderFields(rec);
    rec.PointCount = static_cast<int32_t>(points.size());
    rec.Points = std::move(points);
    rec.DataKind = kKindInfrared;
    rec.WavenumberSource = unit == kUnitWavenumber ? 1 : 0;
    const int16_t result = FinishSpectrum(rec, {.path = &path});
    if (result == 0) ShowPointsWithoutWavelength(leftOut, UnitText(unit));
    return result;
}

}  // namespace lq
