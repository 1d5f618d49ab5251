#include "platform/metafile/picture.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <cstring>
#include <limits>

#include "base/files/files.h"
#include "base/text/rounding.h"
#include "platform/drawing/surface.h"

namespace lq {
namespace {

bool StartsWith(const QByteArray& bytes, const char* mark, qsizetype size) {
    return bytes.size() >= size && std::memcmp(bytes.constData(), mark, static_cast<size_t>(size)) == 0;
}

uint32_t U32At(const QByteArray& bytes, qsizetype at) {
    if (at < 0 || bytes.size() < at + 4) return 0;
    const auto* p = reinterpret_cast<const uint8_t*>(bytes.constData()) + at;
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

uint16_t U16At(const QByteArray& bytes, qsizetype at) {
    if (at < 0 || bytes.size() < at + 2) return 0;
    const auto* p = reinterpret_cast<const uint8_t*>(bytes.constData()) + at;
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

const char* ReaderFormatOf(StdPicture::Format f) {
    switch (f) {
        case StdPicture::Format::Bmp:
            return "bmp";
        case StdPicture::Format::Ico:
            return "ico";
        case StdPicture::Format::Jpeg:
            return "jpeg";
        case StdPicture::Format::Gif:
            return "gif";
        case StdPicture::Format::Png:
            return "png";
        default:
            return nullptr;
    }
}

}  // namespace

StdPicture::Format StdPicture::SniffFormat(const QByteArray& bytes) {
    if (StartsWith(bytes, "BM", 2)) return Format::Bmp;
    if (StartsWith(bytes, "\x89PNG\r\n\x1a\n", 8)) return Format::Png;
    if (StartsWith(bytes, "\xFF\xD8\xFF", 3)) return Format::Jpeg;
    if (StartsWith(bytes, "GIF87a", 6) || StartsWith(bytes, "GIF89a", 6)) return Format::Gif;
    // An icon directory: reserved 0, type 1, at least one entry.
    if (U16At(bytes, 0) == 0 && U16At(bytes, 2) == 1 && U16At(bytes, 4) > 0 && bytes.size() >= 22)
        return Format::Ico;
    // An enhanced metafile begins with its header record (type 1) carrying " EMF" at 40.
    if (U32At(bytes, 0) == 1 && U32At(bytes, 40) == 0x464D4520u) return Format::Emf;
    // A placeable old-style metafile, or a bare one (memory or disk type, a 9-word header).
    if (U32At(bytes, 0) == 0x9AC6CDD7u) return Format::Wmf;
    if ((U16At(bytes, 0) == 1 || U16At(bytes, 0) == 2) && U16At(bytes, 2) == 9 && bytes.size() >= 18)
        return Format::Wmf;
    return Format::None;
}

StdPicture StdPicture::FromFileBytes(const QByteArray& bytes) {
    StdPicture p;
    const Format f = SniffFormat(bytes);
    if (f == Format::None) return p;
    if (f == Format::Emf || f == Format::Wmf) {
        p.format_ = f;
        p.bytes_ = bytes;
        return p;
    }
    QByteArray copy = bytes;  // shared, not copied: the buffer reads from it
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, ReaderFormatOf(f));
    reader.setAllocationLimit(kDecodeLimitMb);
    QImage image;
    if (!reader.read(&image) || image.isNull()) return p;
    p.format_ = f;
    p.bytes_ = bytes;
    p.image_ = std::move(image);
    return p;
}

StdPicture StdPicture::FromImage(const QImage& image) {
    StdPicture p;
    if (image.isNull()) return p;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "bmp");
    if (!writer.write(image)) return p;
    buffer.close();
    p.format_ = Format::Bmp;
    p.bytes_ = std::move(bytes);
    p.image_ = image;
    return p;
}

QSize StdPicture::HimetricSize() const {
    if (IsMetafile()) return MetafileSizeHimetric(bytes_);
    if (image_.isNull()) return {};
    const auto himetric = [](int pixels, int dotsPerMetre) {
        // Dots per metre to hundredths of a millimetre: 100000 / dots per metre a pixel. A header
        // may claim so few dots a metre that the size passes the integers: it stops at the largest.
        const double perPixel = dotsPerMetre > 0 ? 100000.0 / dotsPerMetre : 2540.0 / 96;
        const double size = RoundHalfEven(pixels * perPixel);
        return size < std::numeric_limits<int>::max() ? static_cast<int>(size)
                                                      : std::numeric_limits<int>::max();
    };
    return QSize(himetric(image_.width(), image_.dotsPerMeterX()),
                 himetric(image_.height(), image_.dotsPerMeterY()));
}

bool StdPicture::Draw(Surface& surface, const MetafileRect& rect) const {
    if (IsMetafile()) return PlayMetafileFile(bytes_, surface, rect) == 0;
    if (image_.isNull()) return false;
    const bool mirrorX = rect.Right < rect.Left;
    const bool mirrorY = rect.Bottom < rect.Top;
    const QRect dest(QPoint(std::min(rect.Left, rect.Right), std::min(rect.Top, rect.Bottom)),
                     QPoint(std::max(rect.Left, rect.Right) - 1, std::max(rect.Top, rect.Bottom) - 1));
    if (dest.isEmpty()) return true;
    surface.StretchImage(dest, mirrorX || mirrorY ? image_.mirrored(mirrorX, mirrorY) : image_);
    return true;
}

int StdPicture::SaveToFile(const QString& path) const {
    return WriteWholeFile(path, bytes_);
}

}  // namespace lq
