// Pictures kept as their file bytes: raster formats decode from memory, metafiles stay bytes, and
// a file that does not decode (or asks for too much memory) gives an empty picture.

#include "platform/metafile/picture.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImageWriter>

#include "byte_image.h"

using lq::StdPicture;

namespace {

// Seven by five pixels of one colour with one red pixel at (3, 2), so a decode that drops, moves
// or shifts a pixel fails the image and size checks.
QImage Sample() {
    QImage img(7, 5, QImage::Format_RGB32);
    img.fill(qRgb(10, 200, 30));
    img.setPixel(3, 2, qRgb(255, 0, 0));
    return img;
}

// Encodes into memory. A failed write is reported with its format and the writer's error text, and
// the empty bytes are still returned to the caller.
QByteArray Encoded(const QImage& img, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    EXPECT_TRUE(writer.write(img)) << format << ": " << writer.errorString().toStdString();
    return bytes;
}

// CRC-32 of PNG chunks.
uint32_t Crc32(const QByteArray& bytes) {
    uint32_t c = 0xFFFFFFFFu;
    for (char ch : bytes) {
        c ^= static_cast<uint8_t>(ch);
        // 0u - (c & 1u) is all ones when the low bit is set and zero otherwise, so the reflected
        // polynomial is folded in without a branch. The register starts at all ones and is
        // inverted at the end, as PNG's CRC requires.
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return c ^ 0xFFFFFFFFu;
}

// The first 44 bytes of an enhanced metafile: the header record (type 1) with " EMF" at 40.
QByteArray EmfHead() {
    lqtest::ByteImage img(88);
    // The size written at 4 is 88, the length of the whole buffer, so the header record claims
    // exactly the bytes given.
    img.PutI32(0, 1).PutI32(4, 88).PutAscii(40, " EMF");
    return img.Bytes();
}

TEST(StdPicture, RasterFilesDecodeAndKeepTheirBytes) {
    const struct {
        const char* format;
        StdPicture::Format kind;
    } cases[] = {
        {"png", StdPicture::Format::Png},   {"bmp", StdPicture::Format::Bmp},
        {"jpeg", StdPicture::Format::Jpeg}, {"ico", StdPicture::Format::Ico},
        {"gif", StdPicture::Format::Gif},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        // Writers Qt lacks fall back to a GIF written out by hand; the assertion makes sure only
        // GIF takes this road.
        if (!QImageWriter::supportedImageFormats().contains(c.format)) {
            // GIF is read only; make one by hand.
            ASSERT_STREQ(c.format, "gif");
            const QByteArray gif =
                QByteArray::fromBase64("R0lGODlhAQABAIAAAP///wAAACH5BAEAAAAALAAAAAABAAEAAAICRAEAOw==");
            const StdPicture p = StdPicture::FromFileBytes(gif);
            EXPECT_EQ(p.Kind(), c.kind);
            EXPECT_EQ(p.Size(), QSize(1, 1));
            EXPECT_EQ(p.FileBytes(), gif);
            continue;
        }
        const QByteArray bytes = Encoded(Sample(), c.format);
        const StdPicture p = StdPicture::FromFileBytes(bytes);
        EXPECT_EQ(p.Kind(), c.kind);
        EXPECT_EQ(p.Size(), QSize(7, 5));
        EXPECT_EQ(p.FileBytes(), bytes);
        EXPECT_FALSE(p.IsMetafile());
    }
}

TEST(StdPicture, MetafilesStayBytes) {
    const QByteArray emf = EmfHead();
    const StdPicture e = StdPicture::FromFileBytes(emf);
    EXPECT_EQ(e.Kind(), StdPicture::Format::Emf);
    EXPECT_TRUE(e.IsMetafile());
    EXPECT_EQ(e.FileBytes(), emf);
    EXPECT_TRUE(e.Image().isNull());

    lqtest::ByteImage wmf(40);
    // Only the first four bytes are set and the rest stay zero: the key alone picks the WMF kind
    // here.
    wmf.PutI32(0, static_cast<int32_t>(0x9AC6CDD7u));
    EXPECT_EQ(StdPicture::FromFileBytes(wmf.Bytes()).Kind(), StdPicture::Format::Wmf);
}

TEST(StdPicture, UndecodableFilesGiveAnEmptyPicture) {
    QByteArray cutPng = Encoded(Sample(), "png");
    // Cut to 30 bytes: the 8-byte signature and the IHDR chunk need 33, so the cut falls inside
    // IHDR's CRC.
    cutPng.truncate(30);
    // A PNG header that asks for 60000 x 60000 pixels: past the allocation limit.
    QByteArray hugePng = Encoded(Sample(), "png");
    lqtest::ByteImage huge(hugePng.size());
    huge.PutRaw(0, hugePng).PutI32(16, 60000, lqtest::BE).PutI32(20, 60000, lqtest::BE);
    // The CRC covers the chunk type and its 13 data bytes (offsets 12 to 28) and is stored at 29.
    // The header stays valid, so only the size can make this picture empty.
    huge.PutI32(29, static_cast<int32_t>(Crc32(huge.Bytes().mid(12, 17))), lqtest::BE);
    const QByteArray cases[] = {QByteArray(), QByteArray("not a picture"), cutPng, huge.Bytes(),
                                QByteArray("BM") + QByteArray(60, '\xFF')};
    for (const QByteArray& bytes : cases) {
        const StdPicture p = StdPicture::FromFileBytes(bytes);
        EXPECT_TRUE(p.IsEmpty());
        // An empty picture keeps no file bytes either.
        EXPECT_TRUE(p.FileBytes().isEmpty());
    }
}

TEST(StdPicture, MadeFromAnImageIsKeptAsBmp) {
    const StdPicture p = StdPicture::FromImage(Sample());
    EXPECT_EQ(p.Kind(), StdPicture::Format::Bmp);
    ASSERT_TRUE(p.FileBytes().startsWith("BM"));
    const StdPicture back = StdPicture::FromFileBytes(p.FileBytes());
    // Converted so the pixels are compared, not the format the BMP decodes to.
    EXPECT_EQ(back.Image().convertToFormat(QImage::Format_RGB32), Sample());
    EXPECT_TRUE(StdPicture::FromImage(QImage()).IsEmpty());
}

}  // namespace
