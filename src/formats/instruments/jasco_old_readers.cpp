// The ".JWS" sniffer and the readers of the three older, flat JASCO layouts: one spectrum, several
// spectra on one abscissa, and a circular-dichroism spectrum. All start with 4C 7E 53; numbers are
// little-endian.

#include "base/text/number_text.h"
#include "core/state.h"
#include "formats/reading/byte_decoders.h"
#include "formats/instruments/jasco_readers.h"
#include "formats/reading/reader_contract.h"
#include "formats/reading/state.h"
#include "platform/forms/ui.h"

namespace lq {
namespace {

// Common header of the single and the multi-spectrum layout.
constexpr int64_t kKindByte = 7;      // 0x82 one spectrum, 0x83 several
constexpr int64_t kSpecman = 8;       // "SPECMAN"
constexpr int64_t kSpectrumCount = 130;
constexpr int64_t kPointCount = 132;
constexpr int64_t kFirstX = 136;
constexpr int64_t kStepX = 152;
constexpr int64_t kXUnit = 160;       // 3 nm, anything else cm-1
constexpr int64_t kOrdinateKind = 164;  // 0 percent transmittance
constexpr int kUnitNm = 3;
constexpr int kSingleKind = 0x82;
constexpr int kMultiKind = 0x83;
// One spectrum.
constexpr int64_t kOldComment1 = 312;
constexpr int64_t kOldComment2 = 376;
constexpr int64_t kOldValues = 1784;
// Several spectra.
constexpr int64_t kTitle = 384;
constexpr int64_t kSecondText = 448;
constexpr int64_t kSlitInText = 852;
constexpr int64_t kSlitOutText = 868;
constexpr int64_t kSensitivityText = 884;
constexpr int64_t kResponseText = 900;
constexpr int64_t kScanSpeedText = 916;
constexpr int64_t kFixedWavelengthText = 932;
constexpr int64_t kShortText = 16;
constexpr int64_t kMultiValues = 1856;
constexpr int64_t kCommentBytes = 64;
// Circular dichroism.
constexpr int64_t kCdName = 16;       // "9078 J-WIN"
constexpr int64_t kCdPointCount = 212;
constexpr int64_t kCdFirstX = 252;
constexpr int64_t kCdLastX = 260;
constexpr int64_t kCdValues = 640;

const QString kTwoBlanks = QStringLiteral("  ");

// Each older layout begins with these three bytes; Peek reads one byte at a time, so a short file
// is tested byte by byte.
bool HasOldSignature(const ByteView& file) {
    return file.Peek(0) == 0x4C && file.Peek(1) == 0x7E && file.Peek(2) == 0x53;
}

// The seven bytes are checked to lie in the file before they are read, so a file shorter than 15
// bytes is simply not a "SPECMAN" file.
bool HasSpecman(const ByteView& file) {
    return file.Has(kSpecman, 7) && ReadAnsiText(file, kSpecman, 7) == QLatin1String("SPECMAN");
}

// The name is compared after upper-casing, so a lower-case "j-win" also matches.
bool HasCdName(const ByteView& file) {
    return file.Has(kCdName, 10) && ReadAnsiText(file, kCdName, 10).toUpper() == QLatin1String("9078 J-WIN");
}

// The abscissa grid and ordinate conversion shared by the single and the multi-spectrum layout.
struct OldGrid {
    double firstX = 0;
    double step = 0;
    bool nanometres = true;
    bool transmittance = false;

    // Reads the header at fixed offsets up to 164 without checks of its own; both callers first
    // make sure the file reaches 1784 or 1856 bytes.
    explicit OldGrid(const ByteView& file)
        : firstX(ReadDoubleLE(file, kFirstX)),
          step(ReadDoubleLE(file, kStepX)),
          nanometres(file.Byte(kXUnit) == kUnitNm),
          transmittance(file.Byte(kOrdinateKind) == 0) {}

    // False when a wavenumber of 0 leaves the point without a wavelength; the record then holds no
    // points (those after it were never written).
    bool Fill(const ByteView& file, int64_t values, int32_t n, SpectrumRecord& rec) const {
        // The points are sized before they are written; on success each point gets X, Y and Z, and
        // PointCount is set only then.
        ResizeLargeArrayUnwritten(rec.Points, static_cast<size_t>(n));
        for (int32_t i = 0; i < n; ++i) {
            SpectrumPoint& p = rec.Points[i];
            const float v = ReadSingleLE(file, values + 4 * int64_t{i});
            p.Y = transmittance ? AbsorbanceFromTransmittance(v, 100.0, 0.0f) : v;
            p.Z = p.Y;
            // The abscissa is computed in double from the grid, e.g. first 4000, step -2, i 3
            // gives 3994 before conversion.
            const double x = firstX + i * step;
            // Only a wavenumber of exactly 0 stops the fill; a nanometre value of 0 is kept as it
            // stands.
            if (!nanometres && x == 0) {
                rec.Points.clear();
                return false;
            }
            p.X = nanometres ? static_cast<float>(x) : WavenumberToNm(x);
        }
        rec.PointCount = n;
        return true;
    }
};

// The number of a text such as "2.0 nm"; 0 when it has none.
float NumberOf(const QString& text) {
    // A text whose number part fails to parse, or has none, gives 0, so callers read 0 as "not
    // given".
    QString number, unit;
    SplitNumberUnit(text, number, unit);
    float v = 0;
    if (!number.isEmpty() && !ParseSingle(number, v)) v = 0;
    return v;
}

}  // namespace

// Leaves model empty for a file of neither signature, or for a "SPECMAN" file whose kind byte is
// neither 0x82 nor 0x83; a loaded file always returns 0.
int16_t ReadModeJWS(const QString& path, QString& model) {
    model.clear();
    BusyCursorScope busy;
    if (const int err = LoadFileBuffer(path)) return ReaderErrorTail(err, QStringLiteral("at Read Mode JWS"));
    const ByteView file = FileBufferView();
    if (HasOldSignature(file)) {
        if (HasSpecman(file)) {
            const int kind = file.Peek(kKindByte);
            if (kind == kSingleKind) model = QStringLiteral("JWS OLD");
            if (kind == kMultiKind) model = QStringLiteral("JWS OLD N");
        } else if (HasCdName(file)) {
            model = QStringLiteral("JWS CD");
        }
    } else if (file.Peek(0) == 0xD0 && file.Peek(1) == 0xCF && file.Peek(2) == 0x11 && file.Peek(3) == 0xE0) {
        model = QStringLiteral("JWS NEW");
    }
    return 0;
}

int16_t ReadDataJwsOld(const QString& path, SpectrumRecord& rec) {
    static const QString kContext = QStringLiteral("at Read Data JWS old 570");
    DialogString.clear();
    BusyCursorScope busy;
    if (const int err = LoadFileBuffer(path)) return ReaderErrorTail(err, kContext);
    const ByteView file = FileBufferView();
    if (!HasOldSignature(file) || !HasSpecman(file)) return RejectFile();
    // The question is asked before the kind byte is tested, and both a declined answer and a
    // multi-spectrum file return -1.
    if (!ConfirmSpectrumKind(KindQuestion::Absorption)) return -1;
    if (file.Peek(kKindByte) != kSingleKind) return -1;
    // Covering 1784 bytes also covers both comments, which end at 440.
    if (!file.Has(0, kOldValues)) return ReaderErrorTail(kFileDataError, kContext);

    const int32_t n = ReadInt32LE(file, kPointCount);
    if (n < 1 || !file.HasArray(kOldValues, n, 4)) return ReaderErrorTail(kFileDataError, kContext);
    const OldGrid grid(file);
    ClearReaderFields(rec);
    if (!grid.Fill(file, kOldValues, n, rec)) return ReaderErrorTail(kFileDataError, kContext);
    // The two 64-byte comments are joined with two blanks.
    rec.Comment = ReadAnsiText(file, kOldComment1, kCommentBytes) + kTwoBlanks + ReadAnsiText(file, kOldComment2, kCommentBytes);
    rec.DataKind = kKindAbsorption;
    // A wavenumber grid is flagged both on the record and by "IR" in DialogString for the caller.
    rec.WavenumberSource = grid.nanometres ? 0 : 1;
    if (!grid.nanometres) DialogString = QStringLiteral("IR");
    return FinishSpectrum(rec, {.path = &path});
}

int16_t ReadDataJwsOldN(const QString& path) {
    static const QString kContext = QStringLiteral("at Read Data JWS old N570");
    DialogString.clear();
    BusyCursorScope busy;
    // The shared results are cleared first, so every failure below leaves no spectra behind.
    MultiReadSpectra.clear();
    MultiReadCount = 0;
    if (const int err = LoadFileBuffer(path)) return ReaderErrorTail(err, kContext);
    const ByteView file = FileBufferView();
    if (!HasOldSignature(file) || !HasSpecman(file)) return RejectFile();
    if (file.Peek(kKindByte) != kMultiKind) return -1;
    if (!file.Has(0, kMultiValues)) return ReaderErrorTail(kFileDataError, kContext);

    // A count of spectra or points that leaves no points is a damaged file, as is one whose
    // values do not all lie in it.
    const int16_t m = ReadInt16LE(file, kSpectrumCount);
    const int32_t n = ReadInt32LE(file, kPointCount);
    if (m < 1 || n < 1 || !file.HasArray(kMultiValues, int64_t{m} * n, 4))
        return ReaderErrorTail(kFileDataError, kContext);
    const OldGrid grid(file);

    const QString title = ReadAnsiText(file, kTitle, kCommentBytes);
    const QString second = ReadAnsiText(file, kSecondText, kCommentBytes);
    SpectrumRecord common;
    ClearReaderFields(common);
    // Instrument texts are read only for a nanometre grid; a wavenumber grid gets the unknown text
    // and keeps the cleared slits.
    if (grid.nanometres) {
        common.ScanSpeed = ReadAnsiText(file, kScanSpeedText, kShortText);
        common.Sensitivity = ReadAnsiText(file, kSensitivityText, kShortText);
        common.Response = ReadAnsiText(file, kResponseText, kShortText);
        common.FixedWavelength = NumberOf(ReadAnsiText(file, kFixedWavelengthText, kShortText));
        // A fixed wavelength above 0 marks an emission scan, e.g. "350 nm" gives fluorescence and
        // scan mode 1.
        const bool fluorescence = common.FixedWavelength > 0;
        common.ScanMode = fluorescence ? 1 : -1;
        common.DataKind = fluorescence ? kKindFluorescence : kKindAbsorption;
        common.SlitIn = NumberOf(ReadAnsiText(file, kSlitInText, kShortText));
        common.SlitOut = NumberOf(ReadAnsiText(file, kSlitOutText, kShortText));
        common.WavenumberSource = 0;
    } else {
        common.ScanSpeed = kUnknownText;
        common.Sensitivity = kUnknownText;
        common.Response = kUnknownText;
        common.ScanMode = -1;
        common.DataKind = kKindAbsorption;
        common.WavenumberSource = 1;
    }
    // Marked on the template, so every copy made from it below carries the mark.
    MarkFreshlyLoaded(common, path);

    std::vector<SpectrumRecord> spectra(m, common);
    for (int k = 0; k < m; ++k) {
        SpectrumRecord& e = spectra[k];
        // Spectrum k starts after k blocks of n values: with n 500, k 2 starts at 1856 + 4000 =
        // 5856.
        if (!grid.Fill(file, kMultiValues + 4 * int64_t{n} * k, n, e)) return ReaderErrorTail(kFileDataError, kContext);
        // One spectrum whose x turns back rejects the whole file; MultiReadSpectra stays empty as
        // it is assigned only after the loop.
        if (!PostProcessPoints(e)) return RejectFile(kXTurnsBackText);
        // A lone spectrum gets no "(k)" prefix.
        e.Comment = (m == 1 ? QString() : QStringLiteral("(%1)").arg(k + 1)) + title + kTwoBlanks + second;
    }
    MultiReadSpectra = std::move(spectra);
    MultiReadCount = m;
    ResetCursor1();
    return 0;
}

int16_t ReadDataJwsCD(const QString& path, SpectrumRecord& rec) {
    static const QString kContext = QStringLiteral("at Read Data JWS CD");
    DialogString.clear();
    BusyCursorScope busy;
    if (const int err = LoadFileBuffer(path)) return ReaderErrorTail(err, kContext);
    const ByteView file = FileBufferView();
    if (!HasOldSignature(file) || !HasCdName(file)) return RejectFile();
    // 268 bytes cover the header through the last abscissa.
    if (!file.Has(0, kCdLastX + 8)) return ReaderErrorTail(kFileDataError, kContext);

    const int32_t n = ReadInt32LE(file, kCdPointCount);
    if (n < 1 || !file.HasArray(kCdValues, n, 4)) return ReaderErrorTail(kFileDataError, kContext);
    const double first = ReadDoubleLE(file, kCdFirstX);
    const double last = ReadDoubleLE(file, kCdLastX);
    // The step runs from first towards last: first 260, last 180, 81 points give 1.0, so x goes
    // 260, 259 down to 180; a last above first gives a negative step and rising x.
    const float step = n > 1 ? static_cast<float>((first - last) / (n - 1)) : 0.0f;  // one point: no step

    ClearReaderFields(rec);
    ResizeLargeArrayUnwritten(rec.Points, static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        SpectrumPoint& p = rec.Points[i];
        p.Y = ReadSingleLE(file, kCdValues + 4 * int64_t{i});
        p.Z = p.Y;
        // The step was rounded to float, so for long spectra the final x can differ slightly from
        // the stored last value.
        p.X = static_cast<float>(first - static_cast<double>(step) * i);
    }
    rec.PointCount = n;
    rec.DataKind = kKindCD;
    // CD spectra are always on a nanometre axis here, and unlike the single-spectrum reader no
    // path is passed to FinishSpectrum.
    rec.WavenumberSource = 0;
    return FinishSpectrum(rec);
}

}  // namespace lq
