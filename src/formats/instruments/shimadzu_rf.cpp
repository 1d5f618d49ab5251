// Shimadzu fluorescence readers: the ".SPC" files of the RF-5300 and the RF-551. The two layouts
// agree up to the comment and differ only in where the date, the time, the count and the data lie.

#include "formats/reading/byte_decoders.h"
#include "formats/reading/date_text.h"
#include "formats/reading/reader_contract.h"
#include "formats/instruments/shimadzu_readers.h"
#include "formats/reading/state.h"
#include "platform/forms/ui.h"

namespace lq {
namespace {

// Fields both layouts share (little-endian).
constexpr int64_t kModelName = 2;
constexpr int64_t kModelNameBytes = 6;
constexpr int64_t kScanKind = 29;
constexpr int64_t kScanSpeed = 40;
constexpr int64_t kScanSpeedBytes = 6;
constexpr int64_t kSlitIn = 51;
constexpr int64_t kSlitOut = 55;
constexpr int64_t kStep = 59;
constexpr int64_t kEmissionFixed = 63;
constexpr int64_t kExcitationFirstX = 67;
constexpr int64_t kExcitationFixed = 75;
constexpr int64_t kEmissionFirstX = 79;
constexpr int64_t kSensitivity = 95;
constexpr int64_t kResponse = 130;
constexpr int64_t kShortTextBytes = 4;
constexpr int64_t kComment = 154;
constexpr int64_t kCommentBytes = 60;
constexpr int64_t kDateBytes = 5;
constexpr int64_t kTimeBytes = 8;

// The offsets that differ between the two layouts. matchesStart tests the first two bytes, and
// modelName must equal the six bytes of text at offset 2.
struct RfLayout {
    bool (*matchesStart)(int b0, int b1);
    const char* modelName;
    const char* context;
    int64_t date;
    int64_t time;
    int64_t pointCount;
    int64_t values;
};

// The data starts two bytes after the point count, since the count is an int16. The RF-5300
// accepts 00 or 01 as its first byte.
const RfLayout kRF5300 = {[](int b0, int b1) { return (b0 == 0x00 || b0 == 0x01) && b1 == 0xE0; },
                          "RF-530", "at Read Data RF5300", 215, 224, 233, 235};
const RfLayout kRF551 = {[](int b0, int b1) { return b0 == 0x01 && b1 == 0xF0; },
                         "RF-551", "at Read Data SPCRF551", 191, 205, 209, 211};

int16_t ReadRfFile(const QString& path, SpectrumRecord& rec, const RfLayout& layout) {
    const QString context = QString::fromLatin1(layout.context);
    BusyCursorScope busy;
    if (const int err = LoadFileBuffer(path)) return ReaderErrorTail(err, context);
    const ByteView file = FileBufferView();
    if (!layout.matchesStart(file.Peek(0), file.Peek(1))) return RejectFile();
    if (ReadAnsiText(file, kModelName, kModelNameBytes) != QLatin1String(layout.modelName))
        return RejectFile(kWrongModelText);
    if (!ConfirmSpectrumKind(KindQuestion::Fluorescence)) return -1;
    // This covers the header up to the point count's two bytes. Reads past it are caught by the
    // Failed() check after the loop.
    if (!file.Has(0, layout.pointCount + 2)) return ReaderErrorTail(kFileDataError, context);

    ClearReaderFields(rec);
    // Only "EX" at offset 29 marks an excitation scan; any other text is read as emission. The two
    // modes store the first x and the fixed wavelength in swapped slots.
    const bool excitation = file.Byte(kScanKind) == 'E' && file.Byte(kScanKind + 1) == 'X';
    rec.ScanMode = excitation ? 1 : 0;
    rec.ScanSpeed = ReadAnsiText(file, kScanSpeed, kScanSpeedBytes);
    rec.SlitIn = ReadSingleLE(file, kSlitIn);
    rec.SlitOut = ReadSingleLE(file, kSlitOut);
    const float step = ReadSingleLE(file, kStep);
    float firstX;
    if (excitation) {
        firstX = ReadSingleLE(file, kExcitationFirstX);
        rec.FixedWavelength = ReadSingleLE(file, kExcitationFixed);
    } else {
        rec.FixedWavelength = ReadSingleLE(file, kEmissionFixed);
        firstX = ReadSingleLE(file, kEmissionFirstX);
    }
    rec.Sensitivity = ReadAnsiText(file, kSensitivity, kShortTextBytes);
    rec.Response = ReadAnsiText(file, kResponse, kShortTextBytes);
    rec.Comment = ReadAnsiText(file, kComment, kCommentBytes);

    // The date and time texts are joined with a blank before parsing, and the result goes through
    // the shared ParsedDate and ParsedTime.
    ParseDateTimeText(ReadAnsiText(file, layout.date, kDateBytes) + QLatin1Char(' ') +
                          ReadAnsiText(file, layout.time, kTimeBytes),
                      ParsedDate, ParsedTime);
    rec.DateText = InstrumentDateText(ParsedDate, ParsedTime);

    // The count is an int16, so a file holds at most 32767 points. A zero or negative count is
    // refused before any array is sized.
    const int16_t n = ReadInt16LE(file, layout.pointCount);
    if (n <= 0 || !file.HasArray(layout.values, n, 4)) return ReaderErrorTail(kFileDataError, context);
    ResizeLargeArrayUnwritten(rec.Points, static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        SpectrumPoint& p = rec.Points[i];
        p.Y = ReadSingleLE(file, layout.values + 4 * int64_t{i});
        // The grid is computed in double from the first x. For example, first x 220 and step 0.5
        // put point 10 at 225 nm.
        p.X = static_cast<float>(static_cast<double>(step) * i + firstX);
        // For example, x = 500 and y = 2 give z = 250000 × 2 × 1e-7 = 0.05.
        p.Z = static_cast<float>(static_cast<double>(p.X) * p.X * p.Y * 1e-7);
    }
    // This catches any read that ran past the end of the buffer, including the texts.
    if (file.Failed()) return ReaderErrorTail(kFileDataError, context);
    rec.PointCount = n;
    rec.DataKind = kKindFluorescence;
    rec.WavenumberSource = 0;
    // The file carries its own instrument texts and scan mode.
    return FinishSpectrum(rec, {.unknownTexts = false, .noScanMode = false, .path = &path});
}

}  // namespace

int16_t ReadDataRF5300(const QString& path, SpectrumRecord& rec) { return ReadRfFile(path, rec, kRF5300); }

int16_t ReadDataRF551(const QString& path, SpectrumRecord& rec) { return ReadRfFile(path, rec, kRF551); }

}  // namespace lq
