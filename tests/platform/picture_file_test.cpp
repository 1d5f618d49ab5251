// Picture files read from disk: a file is read only when its own structure shows it whole, so a
// file cut short gives no picture even where the decoder would make a partial one of it.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>

#include "byte_image.h"
#include "metafile_fixtures.h"
#include "platform/metafile/metafile_player.h"
#include "platform/metafile/picture.h"

using lq::StdPicture;

namespace {

QImage Sample(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.setPixel(x, y, qRgb(x * 20, y * 30, (x * y) % 256));
    return img;
}

QByteArray Encoded(const QImage& img, const char* format, bool progressive = false) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setProgressiveScanWrite(progressive);
    EXPECT_TRUE(writer.write(img)) << format;
    return bytes;
}

// A JPEG with an APP1 segment right after its start marker that holds the bytes of a whole
// small JPEG (as a thumbnail does), start and end markers included.
QByteArray JpegWithThumbnail() {
    const QByteArray thumb = Encoded(Sample(4, 4), "jpeg");
    const QByteArray main = Encoded(Sample(12, 9), "jpeg");
    QByteArray app1("\xFF\xE1", 2);
    const int length = static_cast<int>(thumb.size()) + 2;
    app1.append(static_cast<char>(length >> 8)).append(static_cast<char>(length & 0xFF)).append(thumb);
    return main.left(2) + app1 + main.mid(2);
}

struct Whole {
    const char* name;
    QByteArray bytes;
};

std::vector<Whole> WholeFiles() {
    QImage topDown = Sample(9, 5);
    return {
        {"bmp", Encoded(Sample(9, 5), "bmp")},
        {"png", Encoded(Sample(9, 5), "png")},
        {"jpeg", Encoded(Sample(9, 5), "jpeg")},
        {"progressive jpeg", Encoded(Sample(30, 20), "jpeg", true)},
        {"jpeg with a thumbnail", JpegWithThumbnail()},
        {"ico", Encoded(Sample(16, 16), "ico")},
        {"gif", QByteArray::fromBase64("R0lGODlhAQABAIAAAP///wAAACH5BAEAAAAALAAAAAABAAEAAAICRAEAOw==")},
        {"emf", lqtest::MakeMetafileFixture(lqtest::MetafileFixture::Emf)},
        {"wmf", lqtest::MakeMetafileFixture(lqtest::MetafileFixture::Wmf)},
        {"placeable wmf", lqtest::MakeMetafileFixture(lqtest::MetafileFixture::PlaceableWmf)},
    };
}

// Each whole file passes, also with bytes after its end; every shorter part of it fails.
TEST(PictureFile, WholeFilesPassAndEveryCutFails) {
    for (const Whole& w : WholeFiles()) {
        SCOPED_TRACE(w.name);
        ASSERT_FALSE(w.bytes.isEmpty());
        EXPECT_TRUE(StdPicture::IsWholeFile(w.bytes));
        EXPECT_FALSE(StdPicture::FromFileBytes(w.bytes).IsEmpty());
        for (qsizetype n = 0; n < w.bytes.size(); ++n)
            ASSERT_FALSE(StdPicture::IsWholeFile(w.bytes.left(n)))
                << "cut at " << n << " of " << w.bytes.size();
    }
    EXPECT_TRUE(StdPicture::IsWholeFile(Encoded(Sample(9, 5), "png") + QByteArray(7, '\0')));
    EXPECT_TRUE(StdPicture::IsWholeFile(Encoded(Sample(9, 5), "jpeg") + QByteArray("junk")));
}

// Structures that point past the file's end, or hold no picture at all.
TEST(PictureFile, BrokenStructuresFail) {
    const QByteArray bmp = Encoded(Sample(9, 5), "bmp");
    const QByteArray ico = Encoded(Sample(16, 16), "ico");
    const QByteArray emf = lqtest::MakeMetafileFixture(lqtest::MetafileFixture::Emf);
    const QByteArray wmf = lqtest::MakeMetafileFixture(lqtest::MetafileFixture::Wmf);
    lqtest::ByteImage topDown(bmp.size());
    topDown.PutRaw(0, bmp).PutI32(22, -5);  // rows stored from the top: as many bytes
    const struct {
        const char* name;
        QByteArray bytes;
        bool whole;
    } cases[] = {
        {"bmp stored top-down", topDown.Bytes(), true},
        {"bmp taller than its rows", lqtest::ByteImage(bmp.size()).PutRaw(0, bmp).PutI32(22, 6).Bytes(),
         false},
        {"bmp of negative width", lqtest::ByteImage(bmp.size()).PutRaw(0, bmp).PutI32(18, -9).Bytes(), false},
        {"bmp as wide as 2^31 - 1",
         lqtest::ByteImage(bmp.size()).PutRaw(0, bmp).PutI32(18, 0x7FFFFFFF).PutI16(28, 32).Bytes(), false},
        {"bmp pixels before the headers", lqtest::ByteImage(bmp.size()).PutRaw(0, bmp).PutI32(10, 20).Bytes(),
         false},
        {"bmp of 0 bits a pixel", lqtest::ByteImage(bmp.size()).PutRaw(0, bmp).PutI16(28, 0).Bytes(), false},
        {"icon image past the end",
         lqtest::ByteImage(ico.size()).PutRaw(0, ico).PutI32(6 + 12, 0x7FFFFFF0).Bytes(), false},
        {"gif without an image", QByteArray("GIF89a\x01\x00\x01\x00\x00\x00\x00;", 14), false},
        {"gif with an unknown block", QByteArray("GIF89a\x01\x00\x01\x00\x00\x00\x00!\xF9\x00\x7F;", 18),
         false},
        {"png without its end chunk", QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(12, '\0'), false},
        {"jpeg ending before a scan", QByteArray("\xFF\xD8\xFF\xD9", 4), false},
        {"emf end record too long",
         lqtest::ByteImage(emf.size()).PutRaw(0, emf).PutI32(emf.size() - 16, 24).Bytes(), false},
        {"wmf record of no size", lqtest::ByteImage(wmf.size()).PutRaw(0, wmf).PutI32(18, 0).Bytes(), false},
        {"text", QByteArray("not a picture at all"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StdPicture::IsWholeFile(c.bytes), c.whole);
    }
    EXPECT_FALSE(lq::MetafileIsWhole(bmp));
    EXPECT_TRUE(lq::MetafileIsWhole(emf));
}

// The loader reads a whole file; a cut one gives no picture although the decoder alone would make
// one of it; a file above the decode limit is not read at all.
TEST(PictureFile, FromFileReadsWholeFilesOnly) {
    QTemporaryDir dir;
    const auto write = [&dir](const char* name, const QByteArray& bytes) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    };
    const QByteArray bmp = Encoded(Sample(40, 30), "bmp");
    const StdPicture whole = StdPicture::FromFile(write("whole.bmp", bmp));
    EXPECT_EQ(whole.Kind(), StdPicture::Format::Bmp);
    EXPECT_EQ(whole.Size(), QSize(40, 30));
    EXPECT_EQ(whole.FileBytes(), bmp);

    const QByteArray cut = bmp.left(bmp.size() / 2);
    ASSERT_FALSE(StdPicture::FromFileBytes(cut).IsEmpty());  // the decoder fills in the rest
    EXPECT_TRUE(StdPicture::FromFile(write("cut.bmp", cut)).IsEmpty());

    // A sparse file just over the limit: refused by its size, so the test costs no memory.
    QFile big(dir.filePath(QStringLiteral("big.bmp")));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    big.write(bmp.left(54));
    ASSERT_TRUE(big.resize(qint64{StdPicture::kDecodeLimitMb} * 1024 * 1024 + 1));
    big.close();
    EXPECT_TRUE(StdPicture::FromFile(big.fileName()).IsEmpty());

    EXPECT_TRUE(StdPicture::FromFile(dir.filePath(QStringLiteral("missing.bmp"))).IsEmpty());
    EXPECT_TRUE(StdPicture::FromFile(dir.path()).IsEmpty());
    EXPECT_TRUE(StdPicture::FromFile(QString()).IsEmpty());
}

}  // namespace
