// The ".SPA" "Spectral Data File": a key directory at 288 gives the offsets of the spectrum header,
// of the ordinates and of the title. The spectrum header names the unit of its x grid; a spectrum
// over an even wavenumber grid is read, anything else (an interferogram over data points, a
// wavelength or Raman shift grid) is refused.

#include <cmath>
#include <optional>

#include "formats/reading/byte_decoders.h"
#include "formats/reading/reader_contract.h"
#include "formats/reading/state.h"
#include "formats/instruments/v550_ir_readers.h"
#include "platform/forms/ui.h"

namespace lq {
namespace {

constexpr int64_t kHeaderTextBytes = 18;
constexpr int64_t kDirectory = 288;
constexpr int kDirectoryEntries = 14;
constexpr int64_t kEntryBytes = 16;
// Keys of the directory.
constexpr int16_t kKeyHeader = 2;
constexpr int16_t kKeyData = 3;
constexpr int16_t kKeyTitle = 27;
// In the spectrum header.
constexpr int64_t kPointCount = 4;
constexpr int64_t kXUnit = 8;  // 1 cm-1; 2 data points (an interferogram), 3 nm, 4 um, 0x20 Raman shift
constexpr int64_t kFirstX = 16;
constexpr int64_t kLastX = 20;
constexpr int kXUnitWavenumber = 1;

}  // namespace

int16_t ReadDataSPA(const QString& path, SpectrumRecord& rec) {
    static const QString kContext = QStringLiteral("at Read Data SPA");
    BusyCursorScope busy;
    if (const int err = LoadFileBuffer(path)) return ReaderErrorTail(err, kContext);
    const ByteView file = FileBufferView();
    if (!file.Has(0, kHeaderTextBytes) ||
        ReadAnsiText(file, 0, kHeaderTextBytes).toUpper() != QLatin1String("SPECTRAL DATA FILE"))
        return RejectFile();
    if (!file.Has(kDirectory, kDirectoryEntries * kEntryBytes)) return ReaderErrorTail(kFileDataError, kContext);

    // A later entry of a key wins; a missing key leaves its offset 0.
    int64_t header = 0, data = 0, title = 0, titleBytes = 0;
    for (int k = 0; k < kDirectoryEntries; ++k) {
        const int64_t at = kDirectory + kEntryBytes * k;
        const int16_t key = ReadInt16LE(file, at);
        const int32_t a = ReadInt32LE(file, at + 2);
        const int32_t b = ReadInt32LE(file, at + 6);
        if (key == kKeyHeader) header = a;
        if (key == kKeyData) data = a;
        if (key == kKeyTitle) {
            title = a;
            titleBytes = b;
        }
    }
    if (titleBytes > 0 && !file.Has(title, titleBytes)) return ReaderErrorTail(kFileDataError, kContext);
    if (!file.Has(header, kLastX + 4)) return ReaderErrorTail(kFileDataError, kContext);
    if (file.Byte(header + kXUnit) != kXUnitWavenumber) return RejectFile();
    const int32_t n = ReadInt32LE(file, header + kPointCount);
    if (n <= 0) return RejectFile();
    if (!file.HasArray(data, n, 4)) return ReaderErrorTail(kFileDataError, kContext);
    const double first = ReadSingleLE(file, header + kFirstX);
    const double last = ReadSingleLE(file, header + kLastX);
    const double step = n > 1 ? (last - first) / (n - 1) : 0.0;  // one point has no step

    ClearReaderFields(rec);
    rec.Comment = titleBytes > 0 ? ReadAnsiText(file, title, titleBytes) : QString();
    FileXUnit = 1;
    FileSpectrumKind = 1;
    // Wavenumbers to nm; a point at 0 cm-1 or below takes the wavelength of the point before it.
    // The grid is monotonic, so with finite ends above 0 no point lies at 0 or below.
    auto wavenumber = [&](int32_t i) { return static_cast<float>(first + step * i); };
    const bool allAboveZero =
        std::isfinite(first) && std::isfinite(step) && wavenumber(0) > 0 && wavenumber(n - 1) > 0;
    const uint8_t* values = file.Span(data, 4 * int64_t{n});  // inside the file: checked above
    ResizeLargeArrayUnwritten(rec.Points, static_cast<size_t>(n));
    SpectrumPoint* points = rec.Points.data();
    for (int32_t i = 0; i < n; ++i) {
        const float y = bytes::SingleOfBits(bytes::Little32(values + 4 * int64_t{i}));
        const float x = wavenumber(i);
        points[i] = {x > 0 ? WavenumberToNm(x) : x, y, y};
    }
    for (int32_t i = 1; !allAboveZero && i < n; ++i)
        if (!(points[i].X > 0)) points[i].X = points[i - 1].X;
    rec.PointCount = n;
    rec.DataKind = kKindInfrared;
    rec.WavenumberSource = 1;
    // A grid of wavenumbers above 0 runs one way in nm too.
    return FinishSpectrum(rec, {.oneWay = allAboveZero ? std::optional(true) : std::nullopt});
}

}  // namespace lq
