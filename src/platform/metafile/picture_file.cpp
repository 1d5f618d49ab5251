// Picture files read from disk by the page's picture loader, and the structural check that tells
// a whole image file from one cut short. Every length and offset a file gives is checked against
// its bytes before it is followed.

#include <QFileInfo>
#include <cstdint>

#include "base/files/files.h"
#include "platform/metafile/metafile_player.h"
#include "platform/metafile/picture.h"

namespace lq {
namespace {

// Bounds-checked reads: a read outside the bytes gives 0, and Has tells beforehand.
class View {
public:
    explicit View(const QByteArray& bytes)
        : data_(reinterpret_cast<const uint8_t*>(bytes.constData())),
          size_(static_cast<uint64_t>(bytes.size())) {}
    uint64_t Size() const { return size_; }
    bool Has(uint64_t at, uint64_t length) const { return at <= size_ && length <= size_ - at; }
    uint8_t U8(uint64_t at) const { return Has(at, 1) ? data_[at] : 0; }
    uint32_t U16(uint64_t at) const {
        return Has(at, 2) ? uint32_t(data_[at]) | uint32_t(data_[at + 1]) << 8 : 0;
    }
    uint32_t U32(uint64_t at) const { return Has(at, 4) ? U16(at) | U16(at + 2) << 16 : 0; }
    uint32_t U16Be(uint64_t at) const { return Has(at, 2) ? uint32_t(data_[at]) << 8 | data_[at + 1] : 0; }
    uint32_t U32Be(uint64_t at) const { return Has(at, 4) ? U16Be(at) << 16 | U16Be(at + 2) : 0; }

private:
    const uint8_t* data_;
    uint64_t size_;
};

constexpr uint64_t kBmpFileHeader = 14;

// The pixel rows (or the compressed pixels) lie within the file.
bool BmpWhole(const View& f) {
    const uint64_t offBits = f.U32(10);
    const uint64_t infoSize = f.U32(14);
    uint64_t width = 0, height = 0, bits = 0, compression = 0, imageSize = 0;
    if (infoSize == 12) {
        width = f.U16(18);
        height = f.U16(20);
        bits = f.U16(24);
    } else if (infoSize >= 40) {
        const int32_t w = static_cast<int32_t>(f.U32(18));
        const int32_t h = static_cast<int32_t>(f.U32(22));
        if (w <= 0) return false;
        width = uint64_t(w);
        height = h < 0 ? uint64_t(-int64_t{h}) : uint64_t(h);
        bits = f.U16(28);
        compression = f.U32(30);
        imageSize = f.U32(34);
    } else {
        return false;
    }
    if (!f.Has(0, kBmpFileHeader + infoSize) || offBits < kBmpFileHeader + infoSize || offBits > f.Size())
        return false;
    const uint64_t room = f.Size() - offBits;
    switch (compression) {
        case 0:  // plain rows
        case 3:  // rows with colour masks
        case 6: {
            if (bits == 0 || bits > 32) return false;
            const uint64_t stride = (width * bits + 31) / 32 * 4;
            return stride == 0 || height <= room / stride;
        }
        default:  // run-length, or an embedded JPEG or PNG: the size the header gives
            return imageSize > 0 ? imageSize <= room : room > 0;
    }
}

// Chunks, each within the file, up to IEND.
bool PngWhole(const View& f) {
    uint64_t at = 8;
    while (f.Has(at, 12)) {
        const uint64_t length = f.U32Be(at);
        if (!f.Has(at + 12, length)) return false;
        if (f.U32Be(at + 4) == 0x49454E44u) return true;  // "IEND"
        at += 12 + length;
    }
    return false;
}

// Segments and scans up to the end marker.
bool JpegWhole(const View& f) {
    uint64_t at = 2;
    bool scan = false;
    while (at < f.Size()) {
        if (f.U8(at) != 0xFF) return false;
        while (f.U8(at) == 0xFF && at < f.Size()) ++at;  // fill bytes
        if (at >= f.Size()) return false;
        const uint8_t marker = f.U8(at++);
        if (marker == 0xD9) return scan;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;
        const uint64_t length = f.U16Be(at);
        if (length < 2 || !f.Has(at, length)) return false;
        at += length;
        if (marker != 0xDA) continue;
        scan = true;
        // The coded data runs to the next marker: FF with neither a stuffed 00 nor a restart after it.
        for (;;) {
            if (!f.Has(at, 2)) return false;
            if (f.U8(at) == 0xFF) {
                const uint8_t next = f.U8(at + 1);
                if (next != 0 && next != 0xFF && !(next >= 0xD0 && next <= 0xD7)) break;
            }
            ++at;
        }
    }
    return false;
}

// Sub-blocks from `at` to their empty block; the position after it, or 0 when the file ends first.
uint64_t SkipGifSubBlocks(const View& f, uint64_t at) {
    for (;;) {
        if (!f.Has(at, 1)) return 0;
        const uint64_t size = f.U8(at);
        ++at;
        if (size == 0) return at;
        if (!f.Has(at, size)) return 0;
        at += size;
    }
}

uint64_t GifColourTable(uint8_t flags) {
    return (flags & 0x80) != 0 ? 3ull << ((flags & 7) + 1) : 0;
}

// Blocks up to the trailer, with at least one image.
bool GifWhole(const View& f) {
    uint64_t at = 13 + GifColourTable(f.U8(10));
    bool image = false;
    while (f.Has(at, 1)) {
        const uint8_t block = f.U8(at);
        if (block == 0x3B) return image;
        if (block == 0x21) {
            if (!f.Has(at, 2)) return false;
            at = SkipGifSubBlocks(f, at + 2);
        } else if (block == 0x2C) {
            if (!f.Has(at, 10)) return false;
            at += 10 + GifColourTable(f.U8(at + 9));
            if (!f.Has(at, 1)) return false;
            at = SkipGifSubBlocks(f, at + 1);
            image = true;
        } else {
            return false;
        }
        if (at == 0) return false;
    }
    return false;
}

// Every image the directory names lies within the file.
bool IcoWhole(const View& f) {
    const uint64_t count = f.U16(4);
    if (count == 0 || !f.Has(6, 16 * count)) return false;
    for (uint64_t i = 0; i < count; ++i) {
        const uint64_t entry = 6 + 16 * i;
        const uint64_t size = f.U32(entry + 8);
        const uint64_t offset = f.U32(entry + 12);
        if (size == 0 || !f.Has(offset, size)) return false;
    }
    return true;
}

}  // namespace

bool StdPicture::IsWholeFile(const QByteArray& bytes) {
    const View f(bytes);
    switch (SniffFormat(bytes)) {
        case Format::Bmp:
            return BmpWhole(f);
        case Format::Png:
            return PngWhole(f);
        case Format::Jpeg:
            return JpegWhole(f);
        case Format::Gif:
            return GifWhole(f);
        case Format::Ico:
            return IcoWhole(f);
        case Format::Emf:
        case Format::Wmf:
            return MetafileIsWhole(bytes);
        case Format::None:
            break;
    }
    return false;
}

StdPicture StdPicture::FromFile(const QString& path) {
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > qint64{kDecodeLimitMb} * 1024 * 1024) return {};
    QByteArray bytes;
    if (ReadWholeFile(path, bytes) != fileerr::kNone || !IsWholeFile(bytes)) return {};
    return FromFileBytes(bytes);
}

}  // namespace lq
