// Shimadzu UV-visible readers: the UV-2200 data file (big-endian) and the UV-2400 ".SPC" file.

#include <array>
#include <cmath>

#include "base/text/rounding.h"
#include "formats/reading/byte_decoders.h"
#include "formats/reading/date_text.h"
#include "formats/reading/reader_contract.h"
#include "formats/instruments/shimadzu_readers.h"
#include "formats/reading/state.h"
#include "platform/forms/ui.h"

namespace lq {
namespace {

// UV-2200 file: numbers big-endian; D is the data-block offset.
namespace uv2200 {
constexpr uint8_t kSignature[4] = {0xAB, 0xAD, 0xC0, 0xDE};
constexpr int64_t kFileLength = 4;
constexpr int64_t kDataOffset = 8;
constexpr int64_t kCommentStart = 24;
constexpr int64_t kCommentEnd = 32;
constexpr int64_t kHeaderSize = 36;
// From D:
constexpr int64_t kDataBytes = 0;
constexpr int64_t kFirstX100 = 8;
constexpr int64_t kLastX100 = 12;
constexpr int64_t kValues = 80;
}  // namespace uv2200

// UV-2400 ".SPC" file: numbers little-endian.
namespace uv2400 {
constexpr int64_t kOrdinateKind = 2;
constexpr int64_t kSpeedCode = 4;
constexpr int64_t kSlitCode = 6;
constexpr int64_t kFirstX = 10;
constexpr int64_t kLastX = 14;
constexpr int64_t kComment = 39;
constexpr int64_t kCommentBytes = 60;
constexpr int64_t kDate = 100;
constexpr int64_t kDateBytes = 5;
constexpr int64_t kTime = 109;
constexpr int64_t kTimeBytes = 8;
constexpr int64_t kPointCount = 118;
constexpr int64_t kValues = 120;

QString SpeedText(int code) {
    switch (code) {
        case 1:
            return QStringLiteral("高速");
        case 2:
            return QStringLiteral("中速");
        case 3:
            return QStringLiteral("低速");
        case 4:
            return QStringLiteral("超低速");
        default:
            return kUnknownText;
    }
}

float SlitOfCode(int code) {
    static constexpr std::array<float, 9> kSlits = {0.1f, 0.2f, 0.3f, 0.5f, 0.8f, 1.0f, 2.0f, 3.0f, 5.0f};
    return code >= 0 && code < static_cast<int>(kSlits.size()) ? kSlits[code] : 0.0f;
}
}  // namespace uv2400

}  // namespace

int16_t ReadDataUV2200(const QString& path, SpectrumRecord& rec) {
    using namespace uv2200;
    static const QString kContext = QStringLiteral("at Read Data UV2200");
    BusyCursorScope busy;
    if (const int err = LoadFileBuffer(path, true)) return ReaderErrorTail(err, kContext);
    const ByteView file = FileBufferView();
    // Every file of an extension no other reader claims comes here: one that is not a UV-2200
    // file is refused as every reader refuses a file of another kind.
    for (int i = 0; i < 4; ++i)
        if (file.Peek(i) != kSignature[i]) return RejectFile();
    if (!file.Has(kFileLength, 4) || ReadInt32BE(file, kFileLength) != file.Size())
        return RejectFile(QStringLiteral("ファイルの変換が違います"));
    if (!ConfirmSpectrumKind(KindQuestion::Absorption)) return -1;
    if (!file.Has(0, kHeaderSize)) return ReaderErrorTail(kFileDataError, kContext);

    ClearReaderFields(rec);
    const int32_t d = ReadInt32BE(file, kDataOffset);
    const int32_t commentStart = ReadInt32BE(file, kCommentStart);
    const int32_t commentEnd = ReadInt32BE(file, kCommentEnd);
    rec.Comment = ReadAnsiText(file, commentStart, int64_t{commentEnd} - commentStart);
    if (!file.Has(d, kValues)) return ReaderErrorTail(kFileDataError, kContext);

    int32_t n = 0;
    if (!ToInt32(ReadInt32BE(file, d + kDataBytes) / 4.0, n) || n <= 0) return RejectFile(QStringLiteral("データエラー"));
    if (!file.HasArray(d + kValues, n, 4) || file.Failed()) return ReaderErrorTail(kFileDataError, kContext);

    const float firstX = static_cast<float>(ReadInt32BE(file, d + kFirstX100) / 100.0);
    const float lastX = static_cast<float>(ReadInt32BE(file, d + kLastX100) / 100.0);
    // One point has no step; it keeps its first x.
    const float step = n > 1 ? static_cast<float>((static_cast<double>(firstX) - lastX) / (n - 1)) : 0.0f;
    rec.DateText = FileModifiedText(path);

    const uint8_t* values = file.Span(d + kValues, 4 * int64_t{n});  // inside the file: checked above
    ResizeLargeArrayUnwritten(rec.Points, static_cast<size_t>(n));
    SpectrumPoint* points = rec.Points.data();
    for (int32_t i = 0; i < n; ++i) {
        const float y = bytes::SingleOfBits(bytes::Big32(values + 4 * int64_t{i}));
        points[i] = {static_cast<float>(firstX - static_cast<double>(step) * i), y, y};
    }
    rec.PointCount = n;
    rec.DataKind = kKindAbsorption;
    rec.WavenumberSource = 0;
    return FinishSpectrum(rec, {.path = &path, .oneWay = true});  // an even grid runs one way
}

int16_t ReadDataUV2400(const QString& path, SpectrumRecord& rec) {
    using namespace uv2400;
    static const QString kContext = QStringLiteral("at Read Data UV2400");
    BusyCursorScope busy;
    if (const int err = LoadFileBuffer(path)) return ReaderErrorTail(err, kContext);
    const ByteView file = FileBufferView();
    if (file.Peek(0) != 0x01 || file.Peek(1) != 0x00) return RejectFile();
    const int ordinateKind = file.Peek(kOrdinateKind);
    if (ordinateKind != 1 && ordinateKind != 2 && ordinateKind != 4) return RejectFile();
    const bool transmittance = ordinateKind != 2;
    if (!ConfirmSpectrumKind(KindQuestion::Absorption)) return -1;
    if (!file.Has(0, kValues)) return ReaderErrorTail(kFileDataError, kContext);

    ClearReaderFields(rec);
    rec.ScanSpeed = SpeedText(file.Byte(kSpeedCode));
    rec.SlitIn = SlitOfCode(file.Byte(kSlitCode));
    rec.Sensitivity = kUnknownText;
    rec.Response = kUnknownText;

    const float firstX = ReadSingleLE(file, kFirstX);
    const float lastX = ReadSingleLE(file, kLastX);
    rec.Comment = ReadAnsiText(file, kComment, kCommentBytes);

    ParseDateTimeText(ReadAnsiText(file, kDate, kDateBytes) + QLatin1Char(' ') + ReadAnsiText(file, kTime, kTimeBytes),
                      ParsedDate, ParsedTime);
    rec.DateText = InstrumentDateText(ParsedDate, ParsedTime);

    const int16_t n = ReadInt16LE(file, kPointCount);
    if (n <= 0 || !file.HasArray(kValues, n, 4)) return ReaderErrorTail(kFileDataError, kContext);
    // The first and the last x are singles of the file's own: where either is no finite number
    // they make no grid (and no step), as broken a header as a count of no points.
    if (!std::isfinite(firstX) || !std::isfinite(lastX)) return ReaderErrorTail(kFileDataError, kContext);
    const float step = n > 1 ? static_cast<float>((static_cast<double>(lastX) - firstX) / (n - 1)) : 0.0f;

    ResizeLargeArrayUnwritten(rec.Points, static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        SpectrumPoint& p = rec.Points[i];
        p.Y = ReadSingleLE(file, kValues + 4 * int64_t{i});
        p.X = static_cast<float>(firstX + static_cast<double>(step) * i);
        if (transmittance) p.Y = AbsorbanceFromTransmittance(p.Y, 100.0, 5.0f);
        p.Z = p.Y;
    }
    if (file.Failed()) return ReaderErrorTail(kFileDataError, kContext);
    rec.PointCount = n;
    rec.DataKind = kKindAbsorption;
    rec.WavenumberSource = 0;
    // The scan speed comes from the file; an even grid between finite ends runs one way.
    return FinishSpectrum(rec, {.unknownTexts = false, .path = &path, .oneWay = true});
}

}  // namespace lq
