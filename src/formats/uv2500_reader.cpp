#include "formats/uv2500_reader.h"

#include <algorithm>

#include "formats/byte_decoders.h"
#include "formats/compound_document.h"
#include "formats/date_text.h"
#include "formats/reader_contract.h"
#include "formats/state.h"
#include "platform/ui.h"

namespace lq {
namespace {

constexpr int32_t kExtractFailed = 1;
constexpr int32_t kExtractDataFault = -1;

// Offsets in the header and in the streams.
constexpr int64_t kSectorShift = 30;          // low byte of the header's sector shift
constexpr int kLargeSectorShift = 12;         // 4096-byte sectors: not read
constexpr int64_t kDataSetName = 1;           // "DataSetHeaderInfo": name, at most 12 bytes
constexpr int64_t kDataSetNameBytes = 12;
constexpr int64_t kDataSetDate = 12;          // acquisition date as a day serial
constexpr int32_t kLargePointCount = 512;     // 512 doubles fill 4096 bytes: the cutter's limit

bool HasCompoundSignature(const ByteView& file) {
    return file.Peek(0) == 0xD0 && file.Peek(1) == 0xCF && file.Peek(2) == 0x11 && file.Peek(3) == 0xE0;
}

ByteView ViewOf(const QByteArray& bytes, int32_t length) {
    return ByteView(reinterpret_cast<const uint8_t*>(bytes.constData()), std::min<int64_t>(length, bytes.size()));
}

}  // namespace

int32_t ExtractUV2500Spectrum(const QString& path, int32_t fileLen, const QByteArray& buffer, SpectrumRecord& rec) {
    if (ByteView(buffer).Peek(kSectorShift) == kLargeSectorShift) return kExtractFailed;

    const UV2500LargeStreams cut = SplitUV2500LargeStreams(buffer, fileLen);
    FileBuffer = cut.Rest;
    const CfbScan scan = ScanUV2500Directory(FileBuffer, fileLen);
    const ByteView image = ViewOf(scan.Image, scan.ImageLength);

    // The last entry of each kind wins. A stream that lies outside the image is passed over.
    int32_t n = 0;
    double date = 0;
    int64_t xAt = 0, yAt = 0;
    for (const StreamEntry& e : scan.Entries) {
        const int64_t at = int64_t{e.StartSector} * kCfbMiniSectorSize;
        switch (e.NameCode) {
            case kUV2500DataHeader1:
                if (!image.Has(at, 4)) break;
                n = ReadInt32LE(image, at);
                if (n == 0) return kExtractFailed;
                break;
            case kUV2500DataSetHeaderInfo:
                if (image.Has(at, kDataSetDate + 8) &&
                    ReadAnsiText(image, at + kDataSetName, kDataSetNameBytes).toUpper() == QLatin1String("RAWDATA"))
                    date = ReadDoubleLE(image, at + kDataSetDate);
                break;
            case kUV2500XData1:
                xAt = at;
                break;
            case kUV2500YData1:
                yAt = at;
                break;
            default:
                break;
        }
    }
    if (n <= 0) return kExtractDataFault;  // no point count, or a negative one

    // Large arrays come from the cutter's buffers, small ones from the image.
    const bool large = n >= kLargePointCount;
    const ByteView xs = large ? ViewOf(cut.X, cut.XLength) : image;
    const ByteView ys = large ? ViewOf(cut.Y, cut.YLength) : image;
    if (large) xAt = yAt = 0;
    if (!xs.HasArray(xAt, n, 8) || !ys.HasArray(yAt, n, 8)) return kExtractDataFault;

    ClearReaderFields(rec);
    rec.Points.resize(n);
    for (int32_t i = 0; i < n; ++i) {
        SpectrumPoint& p = rec.Points[i];
        p.Y = static_cast<float>(ReadDoubleLE(ys, yAt + 8 * int64_t{i}));
        p.X = static_cast<float>(ReadDoubleLE(xs, xAt + 8 * int64_t{i}));
        p.Z = p.Y;
    }
    rec.PointCount = n;
    PostProcessPoints(rec);
    rec.Comment.clear();
    rec.FilePath = path;
    rec.SmoothPoints = 0;
    rec.Magnification = 1.0f;
    rec.BaseOffset = 0.0f;
    rec.DateText = FormatDateSerial(date, QStringLiteral("yyyy/mm/dd  hh:nn:ss"));
    rec.Loaded = 1;
    rec.Shown = 1;
    // The file holds absorbances in nm.
    rec.DataKind = kKindAbsorption;
    rec.WavenumberSource = 0;
    return 0;
}

int16_t ReadDataUV2500(const QString& path, SpectrumRecord& rec) {
    static const QString kContext = QStringLiteral("at Read Data SPC UV2500");
    BusyCursorScope busy;
    if (const int err = LoadFileBuffer(path)) return ReaderErrorTail(err, kContext);
    if (!HasCompoundSignature(FileBufferView())) return RejectFile();
    if (!ConfirmSpectrumKind(KindQuestion::Absorption)) return -1;

    const QByteArray whole = FileBuffer;
    const int32_t result = ExtractUV2500Spectrum(path, static_cast<int32_t>(whole.size()), whole, rec);
    if (result == kExtractDataFault) return ReaderErrorTail(kFileDataError, kContext);
    if (result != 0) return static_cast<int16_t>(result);  // nothing read: the record is untouched
    return FinishSpectrum(rec, {.resetCursor = false});
}

}  // namespace lq
