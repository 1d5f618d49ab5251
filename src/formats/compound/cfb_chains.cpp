#include "formats/compound/cfb_chains.h"

#include <algorithm>
#include <cstring>

#include "formats/reading/byte_decoders.h"

namespace lq {
namespace {

// Header fields.
constexpr int64_t kSectorShift = 30;
constexpr int64_t kMiniSectorShift = 32;
constexpr int64_t kFatSectorCount = 44;
constexpr int64_t kFirstDirectorySector = 48;
constexpr int64_t kMiniStreamCutoff = 56;
constexpr int64_t kFirstMiniFatSector = 60;
constexpr int64_t kMiniFatSectorCount = 64;
constexpr int64_t kFirstDifatSector = 68;
constexpr int64_t kDifatSectorCount = 72;
constexpr int64_t kHeaderDifat = 76;
constexpr int kHeaderDifatEntries = 109;
// Root entry fields.
constexpr int64_t kEntryStartSector = 116;
constexpr int64_t kEntryStreamSize = 120;
// Chain marks.
constexpr int32_t kEndOfChain = -2;
constexpr int64_t kMiniSector = 64;

}  // namespace

CfbChains::CfbChains(const QByteArray& file) : file_(file) {
    const ByteView v(file_);
    if (!v.Has(0, 512) || ReadInt32LE(v, 0) != static_cast<int32_t>(0xE011CFD0)) return;
    const int shift = ReadInt16LE(v, kSectorShift);
    if (shift != 9 && shift != 12) return;
    if (ReadInt16LE(v, kMiniSectorShift) != 6) return;
    sectorSize_ = int64_t{1} << shift;
    sectorCount_ = std::max<int64_t>(0, (v.Size() + sectorSize_ - 1) / sectorSize_ - 1);
    const int64_t perSector = sectorSize_ / 4;
    const int64_t cutoff = static_cast<uint32_t>(ReadInt32LE(v, kMiniStreamCutoff));
    if (cutoff <= 0 || cutoff > v.Size()) return;
    cutoff_ = cutoff;

    // Sector table: its sector numbers are in the header, then in a chain of extension sectors
    // whose last value links to the next one.
    const int64_t nFat = ReadInt32LE(v, kFatSectorCount);
    if (nFat <= 0 || nFat > sectorCount_) return;
    std::vector<int64_t> fatSectors;
    for (int k = 0; k < kHeaderDifatEntries && static_cast<int64_t>(fatSectors.size()) < nFat; ++k)
        fatSectors.push_back(ReadInt32LE(v, kHeaderDifat + 4 * k));
    int64_t difat = ReadInt32LE(v, kFirstDifatSector);
    int64_t difatLeft = ReadInt32LE(v, kDifatSectorCount);
    while (static_cast<int64_t>(fatSectors.size()) < nFat) {
        if (difatLeft-- <= 0 || difat < 0 || difat >= sectorCount_) return;
        const int64_t at = (difat + 1) * sectorSize_;
        if (!v.Has(at, sectorSize_)) return;
        for (int64_t k = 0; k < perSector - 1 && static_cast<int64_t>(fatSectors.size()) < nFat; ++k)
            fatSectors.push_back(ReadInt32LE(v, at + 4 * k));
        difat = ReadInt32LE(v, at + 4 * (perSector - 1));
    }
    fat_.reserve(static_cast<size_t>(nFat * perSector));
    for (const int64_t s : fatSectors) {
        const int64_t at = (s + 1) * sectorSize_;
        if (s < 0 || s >= sectorCount_ || !v.Has(at, sectorSize_)) return;
        for (int64_t k = 0; k < perSector; ++k) fat_.push_back(ReadInt32LE(v, at + 4 * k));
    }

    // Mini sector table.
    const int64_t firstMiniFat = ReadInt32LE(v, kFirstMiniFatSector);
    const int64_t nMiniFat = ReadInt32LE(v, kMiniFatSectorCount);
    if (nMiniFat > 0) {
        const auto sectors = Chain(fat_, firstMiniFat, std::min(nMiniFat, sectorCount_));
        if (!sectors) return;
        const auto bytes = Gather(*sectors, static_cast<int64_t>(sectors->size()) * sectorSize_);
        if (!bytes) return;
        const ByteView mv(*bytes);
        for (int64_t at = 0; at + 4 <= mv.Size(); at += 4) miniFat_.push_back(ReadInt32LE(mv, at));
    }

    // The root entry is the first entry of the directory; its chain holds the mini stream.
    const int64_t dir = ReadInt32LE(v, kFirstDirectorySector);
    const int64_t rootAt = (dir + 1) * sectorSize_;
    if (dir < 0 || dir >= sectorCount_ || !v.Has(rootAt, 128)) return;
    const int64_t rootStart = ReadInt32LE(v, rootAt + kEntryStartSector);
    const int64_t rootSize = static_cast<uint32_t>(ReadInt32LE(v, rootAt + kEntryStreamSize));
    if (rootSize > 0) {
        const auto sectors = Chain(fat_, rootStart, sectorCount_);
        if (!sectors) return;
        const auto bytes = Gather(*sectors, rootSize);
        if (!bytes) return;
        mini_ = *bytes;
    }
    ok_ = true;
}

std::optional<std::vector<int32_t>> CfbChains::Chain(const std::vector<int32_t>& table, int64_t start,
                                                     int64_t limit) {
    std::vector<int32_t> out;
    int64_t s = start;
    while (s != kEndOfChain) {
        if (s < 0 || s >= static_cast<int64_t>(table.size()) || static_cast<int64_t>(out.size()) >= limit)
            return std::nullopt;
        out.push_back(static_cast<int32_t>(s));
        s = table[static_cast<size_t>(s)];
    }
    return out;
}

std::optional<QByteArray> CfbChains::Gather(const std::vector<int32_t>& sectors, int64_t size) const {
    if (size < 0 || size > static_cast<int64_t>(sectors.size()) * sectorSize_) return std::nullopt;
    QByteArray out(static_cast<qsizetype>(size), '\0');
    int64_t done = 0;
    for (const int32_t s : sectors) {
        if (done >= size) break;
        if (s >= sectorCount_) return std::nullopt;
        const int64_t at = (int64_t{s} + 1) * sectorSize_;
        const int64_t n = std::min({sectorSize_, size - done, static_cast<int64_t>(file_.size()) - at});
        if (n < std::min(sectorSize_, size - done)) return std::nullopt;  // the file ends inside the stream
        std::memcpy(out.data() + done, file_.constData() + at, static_cast<size_t>(n));
        done += n;
    }
    return done == size ? std::optional<QByteArray>(out) : std::nullopt;
}

std::optional<QByteArray> CfbChains::Stream(int64_t startSector, int64_t size) const {
    if (!ok_ || size < 0 || size > file_.size()) return std::nullopt;
    if (size == 0) return QByteArray();
    if (size >= cutoff_) {
        const auto sectors = Chain(fat_, startSector, sectorCount_);
        if (!sectors) return std::nullopt;
        return Gather(*sectors, size);
    }
    const int64_t miniCount = mini_.size() / kMiniSector;
    const auto sectors = Chain(miniFat_, startSector, miniCount);
    if (!sectors || static_cast<int64_t>(sectors->size()) * kMiniSector < size) return std::nullopt;
    QByteArray out(static_cast<qsizetype>(size), '\0');
    int64_t done = 0;
    for (const int32_t m : *sectors) {
        if (done >= size) break;
        if (m >= miniCount) return std::nullopt;
        const int64_t n = std::min(kMiniSector, size - done);
        std::memcpy(out.data() + done, mini_.constData() + int64_t{m} * kMiniSector, static_cast<size_t>(n));
        done += n;
    }
    return out;
}

}  // namespace lq
