#include "formats/instruments/uv2500_reader.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "formats/reading/byte_decoders.h"
#include "formats/compound/cfb_chains.h"
#include "formats/compound/compound_document.h"
#include "formats/reading/date_text.h"
#include "formats/reading/reader_contract.h"
#include "formats/reading/state.h"
#include "platform/forms/ui.h"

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

// Where a stream's bytes are read: a view and the stream's offset in it.
struct StreamPlace {
    ByteView view;
    int64_t at = 0;
};

// The streams the extractor reads, each taken by the document's own sector chains, in the order
// of the entries (nothing for the entries it does not read). Empty when the chains cannot be
// followed for every one of them: the streams then come from the block scan.
std::vector<std::optional<QByteArray>> StreamsByChains(const QByteArray& buffer, int32_t fileLen,
                                                       const std::vector<StreamEntry>& entries) {
    const CfbChains doc(fileLen >= buffer.size() ? buffer : buffer.left(std::max<int32_t>(fileLen, 0)));
    if (!doc.Ok()) return {};
    std::vector<std::optional<QByteArray>> out(entries.size());
    for (size_t k = 0; k < entries.size(); ++k) {
        const int32_t code = entries[k].NameCode;
        if (code != kUV2500DataHeader1 && code != kUV2500DataSetHeaderInfo && code != kUV2500XData1 &&
            code != kUV2500YData1)
            continue;
        out[k] = doc.Stream(entries[k].StartSector, entries[k].StreamSize);
        if (!out[k]) return {};
    }
    return out;
}

}  // namespace

int32_t ExtractUV2500Spectrum(const QString& path, int32_t fileLen, const QByteArray& buffer, SpectrumRecord& rec) {
    if (ByteView(buffer).Peek(kSectorShift) == kLargeSectorShift) return kExtractFailed;

    const UV2500LargeStreams cut = SplitUV2500LargeStreams(buffer, fileLen);
    FileBuffer = cut.Rest;
    const CfbScan scan = ScanUV2500Directory(FileBuffer, fileLen);
    const ByteView image = ViewOf(scan.Image, scan.ImageLength);
    const std::vector<std::optional<QByteArray>> chained = StreamsByChains(buffer, fileLen, scan.Entries);

    // Where the stream of entry k lies: its own bytes when the chains were followed, else the
    // small-stream image at its start sector.
    auto smallStream = [&](size_t k) -> StreamPlace {
        if (!chained.empty()) return {ByteView(*chained[k]), 0};
        return {image, int64_t{scan.Entries[k].StartSector} * kCfbMiniSectorSize};
    };

    // The last entry of each kind wins. A stream that lies outside the image is passed over.
    int32_t n = 0;
    double date = 0;
    std::optional<size_t> xEntry, yEntry;
    for (size_t k = 0; k < scan.Entries.size(); ++k) {
        switch (scan.Entries[k].NameCode) {
            case kUV2500DataHeader1: {
                const StreamPlace s = smallStream(k);
                if (!s.view.Has(s.at, 4)) break;
                n = ReadInt32LE(s.view, s.at);
                if (n == 0) return kExtractFailed;
                break;
            }
            case kUV2500DataSetHeaderInfo: {
                const StreamPlace s = smallStream(k);
                if (s.view.Has(s.at, kDataSetDate + 8) &&
                    ReadAnsiText(s.view, s.at + kDataSetName, kDataSetNameBytes).toUpper() ==
                        QLatin1String("RAWDATA"))
                    date = ReadDoubleLE(s.view, s.at + kDataSetDate);
                break;
            }
            case kUV2500XData1:
                xEntry = k;
                break;
            case kUV2500YData1:
                yEntry = k;
                break;
            default:
                break;
        }
    }
    if (n <= 0) return kExtractDataFault;  // no point count, or a negative one

    // Without chains, large arrays come from the cutter's buffers and small ones from the image.
    const bool large = n >= kLargePointCount;
    auto arrayPlace = [&](const std::optional<size_t>& k, const QByteArray& cutBuffer, int32_t cutLength) {
        if (!chained.empty()) return k ? StreamPlace{ByteView(*chained[*k]), 0} : StreamPlace{};
        if (large) return StreamPlace{ViewOf(cutBuffer, cutLength), 0};
        return k ? smallStream(*k) : StreamPlace{image, 0};
    };
    const StreamPlace xs = arrayPlace(xEntry, cut.X, cut.XLength);
    const StreamPlace ys = arrayPlace(yEntry, cut.Y, cut.YLength);
    if (!xs.view.HasArray(xs.at, n, 8) || !ys.view.HasArray(ys.at, n, 8)) return kExtractDataFault;

    ClearReaderFields(rec);
    ResizeLargeArrayUnwritten(rec.Points, static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        SpectrumPoint& p = rec.Points[i];
        p.Y = static_cast<float>(ReadDoubleLE(ys.view, ys.at + 8 * int64_t{i}));
        p.X = static_cast<float>(ReadDoubleLE(xs.view, xs.at + 8 * int64_t{i}));
        p.Z = p.Y;
    }
    rec.PointCount = n;
    rec.Comment.clear();
    MarkFreshlyLoaded(rec, path);
    rec.DateText = FormatDateSerial(date, QStringLiteral("yyyy/mm/dd  hh:nn:ss"));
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
