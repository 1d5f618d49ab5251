#include "formats/compound/compound_document.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <string_view>

#include "base/text/ascii_case.h"
#include "formats/reading/byte_decoders.h"

namespace lq {
namespace {

// The 128 bytes of the block at `offset`, zero where the block overhangs the buffer: read in place
// where the block lies wholly in the buffer, else from a copy with the zeros.
class BlockBytes {
public:
    BlockBytes(const QByteArray& buffer, int64_t offset) {
        const int64_t size = buffer.size();
        if (offset >= 0 && offset <= size - kCfbBlockSize) {
            bytes_ = reinterpret_cast<const uint8_t*>(buffer.constData()) + offset;
            return;
        }
        copy_.fill(0);
        bytes_ = copy_.data();
        if (offset < 0 || offset >= size) return;
        std::memcpy(copy_.data(), buffer.constData() + offset, static_cast<size_t>(size - offset));
    }
    BlockBytes(const BlockBytes&) = delete;
    BlockBytes& operator=(const BlockBytes&) = delete;

    uint8_t operator[](int at) const { return bytes_[at]; }
    const uint8_t* data() const { return bytes_; }

private:
    const uint8_t* bytes_;
    std::array<uint8_t, kCfbBlockSize> copy_;
};

int32_t Int32At(const BlockBytes& b, int at) {
    return ReadInt32LE(ByteView(b.data(), kCfbBlockSize), at);
}

// Whether a block is a directory entry (ClassifyCfbBlock's first rule) whose name, upper-cased, is
// `upperName` (ASCII): the name ClassifyCfbBlock gives, without making it. The name ends at the
// first unit whose low byte is 0; only the low bytes count, and no character beyond ASCII
// upper-cases into an ASCII letter, so comparing the low bytes with ASCII upper-casing is the same.
bool IsEntryNamed(const BlockBytes& b, std::string_view upperName) {
    if (!(b[0] >= 0x20 && b[1] == 0 && b[2] >= 0x20 && b[3] == 0)) return false;
    const int n = static_cast<int>(upperName.size());
    for (int k = 0; k < n; ++k) {
        if (AsciiUpper(static_cast<char>(b[2 * k])) != upperName[static_cast<size_t>(k)]) return false;
    }
    return 2 * n >= 64 || b[2 * n] == 0;
}

bool LooksLikeSectorNumber(int32_t v) { return (v >= 1 && v <= 8191) || (v >= -15 && v <= -1); }

constexpr int kEntryStartSector = 116;
constexpr int kEntryStreamSize = 120;

const std::array<const char*, 14> kJwsNames = {
    "ROOT ENTRY", "SAMPLEINFO", "USERINFO",  "BASEINFO", "DATAINFO",    "Y-DATA",   "MEASINFO",
    "MODULEINFO", "MEASPARAM",  "HISTORIES", "RESULTS",  "MICROIMAGES", "VIEWINFO", "HEADER",
};

// The UV-2500 names from code 3 on (code 1 is the root entry, code 2 is unused).
const std::array<const char*, 35> kUV2500Names = {
    "AREACALCREGIONS",
    "CLSID",
    "CONTENTS",
    "DATA",
    "DATAAREACALCSTORAGE",
    "DATAHEADER",
    "DATA HEADER.1",
    "DATAHISTORYSTORAGE",
    "DATAPEAKPICKSTORAGE",
    "DATAPOINTPICKSTORAGE",
    "DATASET1",
    "DATASETGROUPHEADERINFO",
    "DATASETHEADERINFO",
    "DATASETHISTORY",
    "DATASPECTRUMSTORAGE",
    "DATASTORAGE1",
    "DATASTORAGEGROUP",
    "DATASTORAGEHEADERINFO",
    "DATASTORAGENAME",
    "FILE FORMAT VERSION",
    "HEADER INFO",
    "HISTORYHEADER",
    "HISTORYVERSION",
    "METHODSTORAGE",
    "MODULE VERSION",
    "PAGETEXTS0",
    "PAGETEXTS1",
    "PAGETEXTS2",
    "PAGETEXTS3",
    "PEAKPICKAV",
    "POINTPICKCOLWIDTHS",
    "POINTPICKDATA",
    "VERSION",
    "X DATA.1",
    "Y DATA.1",
};

// The entry of a directory block with a known code. The root entry's sector and size are not
// taken from the file.
StreamEntry EntryOf(const BlockBytes& block, int32_t code, int32_t rootCode) {
    StreamEntry e;
    e.NameCode = code;
    if (code != rootCode) {
        e.StartSector = Int32At(block, kEntryStartSector);
        e.StreamSize = Int32At(block, kEntryStreamSize);
    }
    return e;
}

// A buffer of n bytes whose contents are left for the caller to write: the cutters write each byte
// once, what they copy and then the zero tail (ZeroTail), instead of clearing the whole buffer
// first and copying over it.
QByteArray UnfilledBuffer(int64_t n) {
    return QByteArray(static_cast<qsizetype>(std::max<int64_t>(n, 0)), Qt::Uninitialized);
}

// Zeros the buffer from `from` to its end.
void ZeroTail(QByteArray& buffer, int64_t from) {
    from = std::clamp<int64_t>(from, 0, buffer.size());
    if (from < buffer.size()) std::memset(buffer.data() + from, 0, static_cast<size_t>(buffer.size() - from));
}

// A scan with no entry yet and an image of the file's length, left unfilled: the scan appends each
// block it puts into the image and then zeros the rest (FinishImage), so each byte is written once.
CfbScan EmptyScan(int32_t fileLen) {
    CfbScan scan;
    const int32_t len = std::max<int32_t>(fileLen, 0);
    scan.Image = UnfilledBuffer(len);
    scan.Entries.reserve(static_cast<size_t>(len / kCfbBlockSize + 1));
    return scan;
}

// Appends the block at `offset` to the image. The image never holds more than the file, because
// each block of the file is appended at most once.
void AppendToImage(CfbScan& scan, const BlockBytes& block) {
    const int64_t room = static_cast<int64_t>(scan.Image.size()) - scan.ImageLength;
    const int64_t n = std::min<int64_t>(kCfbBlockSize, room);
    if (n <= 0) return;
    std::memcpy(scan.Image.data() + scan.ImageLength, block.data(), static_cast<size_t>(n));
    scan.ImageLength += static_cast<int32_t>(n);
}

// Ends a scan: the image reads as zeros past the blocks put into it.
void FinishImage(CfbScan& scan) {
    ZeroTail(scan.Image, scan.ImageLength);
}

// A run of whole sectors taken out of the file: from the stream's start sector on, its size
// rounded up to whole sectors and clamped to the file. No run when the start lies outside the
// file or the arithmetic does not fit in 32 bits.
struct Run {
    int64_t Start = -1;
    int64_t Length = 0;
};

std::optional<Run> RunOf(const BlockBytes& block, int32_t fileLen) {
    const int64_t sector = Int32At(block, kEntryStartSector);
    const int64_t size = Int32At(block, kEntryStreamSize);
    if (sector < 0 || size < kCfbLargeStreamSize) return std::nullopt;
    const int64_t start = (sector + 1) * kCfbSectorSize;
    const int64_t rounded = (size + kCfbSectorSize - 1) / kCfbSectorSize * kCfbSectorSize;
    if (start > INT32_MAX || rounded > INT32_MAX) return std::nullopt;
    if (start >= fileLen) return std::nullopt;
    return Run{start, std::min<int64_t>(rounded, fileLen - start)};
}

// Copies `n` bytes of `from` at `at` to `to` at `toAt`, with zeros where `from` ends early.
void CopyBytes(const QByteArray& from, int64_t at, QByteArray& to, int64_t toAt, int64_t n) {
    n = std::min<int64_t>(n, static_cast<int64_t>(to.size()) - toAt);
    if (n <= 0) return;
    const int64_t avail = std::clamp<int64_t>(static_cast<int64_t>(from.size()) - at, 0, n);
    if (avail > 0) std::memcpy(to.data() + toAt, from.constData() + at, static_cast<size_t>(avail));
    if (avail < n) std::memset(to.data() + toAt + avail, 0, static_cast<size_t>(n - avail));
}

int32_t BufferLength(int32_t fileLen) { return std::max<int32_t>(fileLen, 0); }

// A directory entry as the container writes it: a name length (bytes, with the terminator) that
// matches the name, and an object type of storage, stream or root. Stream data that merely starts
// with two printable UTF-16 characters fails these tests.
bool IsWellFormedEntry(const BlockBytes& b) {
    const int nameBytes = b[64] | (b[65] << 8);
    if (nameBytes < 2 || nameBytes > 64 || nameBytes % 2 != 0) return false;
    for (int i = 0; i < nameBytes - 2; i += 2)
        if (b[i] == 0 && b[i + 1] == 0) return false;
    if (b[nameBytes - 2] != 0 || b[nameBytes - 1] != 0) return false;
    const uint8_t type = b[66], colour = b[67];
    return (type == 1 || type == 2 || type == 5) && colour <= 1;
}

}  // namespace

namespace {

CfbBlock Classify(const BlockBytes& b) {
    CfbBlock result;
    if (b[0] >= 0x20 && b[1] == 0 && b[2] >= 0x20 && b[3] == 0) {
        result.Kind = kCfbDirectory;
        // The low bytes are Latin-1 characters, made into the text at once.
        char name[32];
        int n = 0;
        while (n < 32 && b[2 * n] != 0) {
            name[n] = static_cast<char>(b[2 * n]);
            ++n;
        }
        result.Name = QString::fromLatin1(name, n);
        return result;
    }
    if (b[0] == 0 && b[1] == 0 && b[2] == 0 && b[3] == 0) {
        bool freeEntry = true;
        for (int at = 4; at <= 64 && freeEntry; at += 4) freeEntry = Int32At(b, at) == 0;
        for (int at = 68; at < 80 && freeEntry; ++at) freeEntry = b[at] == 0xFF;
        if (freeEntry) {
            result.Kind = kCfbDirectory;
            result.Name = QStringLiteral("NULL");
        } else {
            result.Kind = kCfbZero;
        }
        return result;
    }
    if (b[3] != 0 && b[3] != 0xFF) {
        result.Kind = kCfbData;
        return result;
    }
    for (int at = 0; at < kCfbBlockSize; at += 4) {
        if (!LooksLikeSectorNumber(Int32At(b, at))) return result;
    }
    result.Kind = kCfbSectorTable;
    return result;
}

// A directory entry's name in capitals, as QString::toUpper gives it. An ASCII name, which every
// name the readers look for is, has only a to z raised, letter by letter, without the look-ups of
// the Unicode case tables that a first read of a run would wait for.
QString Capitals(const QString& name) {
    const auto ascii = [](QChar c) { return c.unicode() < 0x80; };
    if (!std::all_of(name.begin(), name.end(), ascii)) return name.toUpper();
    QString upper(name.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < name.size(); ++i) upper[i] = QChar(AsciiUpper(name[i].unicode()));
    return upper;
}

}  // namespace

CfbBlock ClassifyCfbBlock(const QByteArray& buffer, int64_t offset) {
    return Classify(BlockBytes(buffer, offset));
}

int32_t JwsNameCodeOf(const QString& name) {
    const QString upper = Capitals(name);
    for (size_t i = 0; i < kJwsNames.size(); ++i) {
        if (upper == QLatin1String(kJwsNames[i])) return static_cast<int32_t>(i) + 1;
    }
    if (upper == QLatin1String("X-DATA")) return kJwsXData;
    if (upper.startsWith(QLatin1String("NULL"))) return kJwsNull;
    if (upper.startsWith(QLatin1String("SPECTRUM-"))) {
        // The group number is written by the two characters after the hyphen; digits that are
        // missing count as none ("SPECTRUM-7" is group 7, "SPECTRUM-X" group 0).
        int32_t n = 0;
        for (int i = 9; i < 11 && i < upper.size() && upper[i].isDigit() && upper[i].unicode() < 0x80; ++i)
            n = n * 10 + (upper[i].unicode() - '0');
        return kJwsSpectrumGroup + n;
    }
    return 0;
}

int32_t UV2500NameCodeOf(const QString& name) {
    const QString upper = Capitals(name);
    if (upper == QLatin1String("ROOT ENTRY")) return kUV2500RootEntry;
    for (size_t i = 0; i < kUV2500Names.size(); ++i) {
        if (upper == QLatin1String(kUV2500Names[i])) return static_cast<int32_t>(i) + 3;
    }
    return 0;
}

CfbScan ScanJwsDirectory(const QByteArray& buffer, int32_t fileLen) {
    CfbScan scan = EmptyScan(fileLen);
    // First pass: the directory sector that follows the header in the files this format writes.
    for (int64_t p = 1024; p <= 1920; p += kCfbBlockSize) {
        const BlockBytes bytes(buffer, p);
        const CfbBlock block = Classify(bytes);
        if (block.Kind != kCfbDirectory) continue;
        const int32_t code = JwsNameCodeOf(block.Name);
        if (code != 0) scan.Entries.push_back(EntryOf(bytes, code, kJwsRootEntry));
    }
    // Second pass: the rest of the directory, with everything else making up the image.
    for (int64_t p = 2048; p <= static_cast<int64_t>(fileLen) - 1; p += kCfbBlockSize) {
        const BlockBytes bytes(buffer, p);
        const CfbBlock block = Classify(bytes);
        if (block.Kind == kCfbSectorTable) continue;
        if (block.Kind == kCfbDirectory) {
            const int32_t code = JwsNameCodeOf(block.Name);
            if (code != 0) {
                scan.Entries.push_back(EntryOf(bytes, code, kJwsRootEntry));
                continue;
            }
            // An entry of a stream the reader does not use ("MicroMeasInfo", "MicroImageShapes")
            // is no mini stream data either.
            if (IsWellFormedEntry(bytes)) continue;
        }
        AppendToImage(scan, bytes);
    }
    FinishImage(scan);
    return scan;
}

CfbScan ScanUV2500Directory(const QByteArray& buffer, int32_t fileLen) {
    CfbScan scan = EmptyScan(fileLen);
    const int64_t available = std::min<int64_t>(fileLen, buffer.size());
    int64_t p = 1024;
    while (p <= static_cast<int64_t>(fileLen) - 1) {
        if (p + kCfbBlockSize > available) break;  // a cut-off block ends the pass
        const BlockBytes bytes(buffer, p);
        const CfbBlock block = Classify(bytes);
        if (block.Kind == kCfbDirectory) {
            const int32_t code = UV2500NameCodeOf(block.Name);
            if (code != 0) scan.Entries.push_back(EntryOf(bytes, code, kUV2500RootEntry));
            p += kCfbBlockSize;
        } else if (block.Kind == kCfbSectorTable) {
            p += 2 * kCfbBlockSize;
        } else {
            if (p > 2560) AppendToImage(scan, bytes);
            p += kCfbBlockSize;
        }
    }
    FinishImage(scan);
    return scan;
}

JwsLargeStreams SplitJwsLargeStreams(const QByteArray& buffer, int32_t fileLen) {
    const int32_t len = BufferLength(fileLen);
    JwsLargeStreams out;
    out.Rest = UnfilledBuffer(len);
    out.Large = UnfilledBuffer(len);

    std::vector<Run> runs;
    for (int64_t p = 0; p <= static_cast<int64_t>(len) - 1; p += kCfbBlockSize) {
        const BlockBytes bytes(buffer, p);
        if (!IsEntryNamed(bytes, "Y-DATA")) continue;
        if (runs.size() >= static_cast<size_t>(kJwsMaxLargeRuns)) continue;
        if (const auto run = RunOf(bytes, len)) runs.push_back(*run);
    }

    // Runs are matched in the order they were recorded: one that starts before the current
    // offset is never met, and neither is any run after it.
    int64_t offset = 0, restLen = 0, largeLen = 0;
    size_t r = 0;
    while (offset < len) {
        if (r < runs.size() && offset == runs[r].Start) {
            CopyBytes(buffer, offset, out.Large, largeLen, runs[r].Length);
            largeLen += runs[r].Length;
            out.LargeLength = static_cast<int32_t>(largeLen);
            offset += runs[r].Length;
            ++r;
            continue;
        }
        const int64_t next = (r < runs.size() && runs[r].Start > offset) ? runs[r].Start : len;
        CopyBytes(buffer, offset, out.Rest, restLen, next - offset);
        restLen += next - offset;
        offset = next;
    }
    ZeroTail(out.Rest, restLen);
    ZeroTail(out.Large, largeLen);
    return out;
}

UV2500LargeStreams SplitUV2500LargeStreams(const QByteArray& buffer, int32_t fileLen) {
    const int32_t len = BufferLength(fileLen);
    UV2500LargeStreams out;
    out.Rest = UnfilledBuffer(len);
    out.X = UnfilledBuffer(len);
    out.Y = UnfilledBuffer(len);

    std::optional<Run> xRun, yRun;
    for (int64_t p = 0; p <= static_cast<int64_t>(len) - 1; p += kCfbBlockSize) {
        const BlockBytes bytes(buffer, p);
        const bool isX = IsEntryNamed(bytes, "X DATA.1");
        const bool isY = IsEntryNamed(bytes, "Y DATA.1");
        if (!isX && !isY) continue;
        // A later entry of the same name with a large stream replaces an earlier one.
        const auto run = RunOf(bytes, len);
        if (isX && run) xRun = run;
        if (isY && run) yRun = run;
    }

    int64_t offset = 0, restLen = 0;
    int copied = 0;
    bool xDone = false, yDone = false;
    while (offset < len) {
        if (copied < 2) {
            if (xRun && !xDone && offset == xRun->Start) {
                CopyBytes(buffer, offset, out.X, 0, xRun->Length);
                out.XLength = static_cast<int32_t>(xRun->Length);
                offset += xRun->Length;
                xDone = true;
                ++copied;
                continue;
            }
            if (yRun && !yDone && offset == yRun->Start) {
                CopyBytes(buffer, offset, out.Y, 0, yRun->Length);
                out.YLength = static_cast<int32_t>(yRun->Length);
                offset += yRun->Length;
                yDone = true;
                ++copied;
                continue;
            }
        }
        // Copy up to the next run start that can still be met.
        int64_t next = len;
        if (copied < 2) {
            if (xRun && !xDone && xRun->Start > offset) next = std::min(next, xRun->Start);
            if (yRun && !yDone && yRun->Start > offset) next = std::min(next, yRun->Start);
        }
        CopyBytes(buffer, offset, out.Rest, restLen, next - offset);
        restLen += next - offset;
        offset = next;
    }
    ZeroTail(out.Rest, restLen);
    ZeroTail(out.X, out.XLength);
    ZeroTail(out.Y, out.YLength);
    return out;
}

}  // namespace lq
