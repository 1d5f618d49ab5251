// The JASCO V-550 record file: a big-endian header and pairs of doubles (x in nm, absorbance).

#include "base/text/rounding.h"
#include "core/state.h"
#include "formats/reading/byte_decoders.h"
#include "formats/reading/date_text.h"
#include "formats/reading/reader_contract.h"
#include "formats/instruments/v550_ir_readers.h"
#include "platform/forms/ui.h"

namespace lq {
namespace {

constexpr int64_t kRecordName = 2;
constexpr int64_t kRecordNameBytes = 26;
// Big-endian int32 giving the offset at which the point pairs start.
constexpr int64_t kDataOffset = 68;
constexpr int64_t kTitle = 226;
constexpr int64_t kTitleBytes = 80;
// The header runs through the title's end, 226 + 80 = 306 bytes.
constexpr int64_t kHeaderSize = kTitle + kTitleBytes;
// Each point is two big-endian doubles, x then y.
constexpr int64_t kPointBytes = 16;

}  // namespace

int16_t ReadDataV550(const QString& path, SpectrumRecord& rec) {
    static const QString kContext = QStringLiteral("at Read Data SPCV550");
    BusyCursorScope busy;
    if (const int err = LoadFileBuffer(path)) return ReaderErrorTail(err, kContext);
    const ByteView file = FileBufferView();
    if (file.Peek(0) != 0x23 || file.Peek(1) != 0x21 || !file.Has(kRecordName, kRecordNameBytes) ||
        ReadAnsiText(file, kRecordName, kRecordNameBytes) != QLatin1String("CAPTAIN-7 CLASS RECORD 1.0"))
        return RejectFile();
    // The kind question comes before the size check, so a signed but truncated file is asked about
    // and still fails.
    if (!ConfirmSpectrumKind(KindQuestion::Absorption)) return -1;
    if (!file.Has(0, kHeaderSize)) return ReaderErrorTail(kFileDataError, kContext);

    const int32_t a = ReadInt32BE(file, kDataOffset);
    // For example, a 1000-byte file with the data at 306 gives 694 / 16 = 43.375, rounded to 43
    // points. 43.5 would round half-even up to 44, and the last pair would fall past the end.
    const double counted = RoundHalfEven((static_cast<double>(file.Size()) - a) / kPointBytes);
    // A data offset outside the file leaves no points; a rounded-up count whose last pair is cut
    // short does not fit either.
    if (a < 0 || counted <= 0 || !file.HasArray(a, static_cast<int64_t>(counted), kPointBytes))
        return ReaderErrorTail(kFileDataError, kContext);
    const auto n = static_cast<int32_t>(counted);

    ClearReaderFields(rec);
    rec.Comment = ReadAnsiText(file, kTitle, kTitleBytes);
    if (SelectedSpectrum == 0) CommonComment = rec.Comment;
    rec.DateText = FileModifiedText(path);
    ResizeLargeArrayUnwritten(rec.Points, static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        SpectrumPoint& p = rec.Points[i];
        // The offset is computed in 64 bits, so a large count cannot overflow it.
        const int64_t at = a + kPointBytes * i;
        p.X = static_cast<float>(ReadDoubleBE(file, at));
        p.Y = static_cast<float>(ReadDoubleBE(file, at + 8));
        p.Z = p.Y;
    }
    rec.PointCount = n;
    rec.DataKind = kKindAbsorption;
    rec.WavenumberSource = 0;
    return FinishSpectrum(rec, {.path = &path});
}

}  // namespace lq
