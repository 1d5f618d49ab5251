// A picture draws itself into a rectangle on any surface (a metafile through the player, a
// bitmap stretched smoothly), tells its size in hundredths of a millimetre and saves its own file.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <limits>

#include "metafile_fixtures.h"
#include "platform/drawing/painter_surface.h"
#include "platform/drawing/recording_surface.h"
#include "platform/metafile/picture.h"

using namespace lq;
using lqtest::MakeMetafileFixture;
using lqtest::MetafileFixture;

namespace {

QByteArray Png(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Two pixels side by side, black and white; the top row red, the bottom row blue when tall.
QImage TwoByTwo() {
    QImage image(2, 2, QImage::Format_RGB32);
    image.setPixel(0, 0, qRgb(255, 0, 0));
    image.setPixel(1, 0, qRgb(255, 0, 0));
    image.setPixel(0, 1, qRgb(0, 0, 255));
    image.setPixel(1, 1, qRgb(0, 0, 255));
    return image;
}

TEST(StdPictureDraw, MetafilesThroughThePlayerBitmapsStretched) {
    const StdPicture emf = StdPicture::FromFileBytes(MakeMetafileFixture(MetafileFixture::Emf));
    ASSERT_TRUE(emf.IsMetafile());
    QImage image(200, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        PainterSurface dc(image);
        EXPECT_TRUE(emf.Draw(dc, {0, 0, 100, 100}));
        EXPECT_TRUE(StdPicture::FromFileBytes(Png(TwoByTwo())).Draw(dc, {100, 100, 200, 200}));
    }
    EXPECT_EQ(image.pixel(25, 25), qRgb(255, 0, 0));  // the fixture's red square, 10 .. 40
    // The bitmap stretched smoothly: red at the top, blue at the bottom, a blend between.
    EXPECT_EQ(image.pixel(150, 102), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(150, 198), qRgb(0, 0, 255));
    const QRgb middle = image.pixel(150, 150);
    EXPECT_GT(qRed(middle), 40);
    EXPECT_GT(qBlue(middle), 40);
}

TEST(StdPictureDraw, UpsideDownRectangleKeepsThePictureUpright) {
    // On a surface whose y grows upward the caller passes Top above Bottom in its numbers: the
    // picture's top row must go to Top.
    const StdPicture bitmap = StdPicture::FromImage(TwoByTwo());
    RecordingSurface dc;
    EXPECT_TRUE(bitmap.Draw(dc, {10, 50, 30, 20}));
    const auto images = dc.CallsOf(RecordingSurface::Kind::Image);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].Box, QRect(10, 20, 20, 30));

    QImage image(40, 60, QImage::Format_RGB32);
    {
        PainterSurface painter(image);
        bitmap.Draw(painter, {10, 50, 30, 20});
    }
    EXPECT_EQ(image.pixel(20, 48), qRgb(255, 0, 0));  // the red top row at the greater y
    EXPECT_EQ(image.pixel(20, 21), qRgb(0, 0, 255));
}

TEST(StdPictureDraw, EmptyPictureAndUnreadableMetafileDrawNothing) {
    RecordingSurface dc;
    EXPECT_FALSE(StdPicture().Draw(dc, {0, 0, 10, 10}));
    // A placeable key before an old-style header of type 0: kept as a metafile, not played.
    QByteArray broken = MakeMetafileFixture(MetafileFixture::PlaceableWmf);
    broken[22] = 0;
    const StdPicture wmf = StdPicture::FromFileBytes(broken);
    ASSERT_TRUE(wmf.IsMetafile());
    EXPECT_FALSE(wmf.Draw(dc, {0, 0, 10, 10}));
    EXPECT_TRUE(dc.Calls().empty());
}

TEST(StdPictureDraw, SizeInHundredthsOfAMillimetre) {
    QImage dpi200 = TwoByTwo().scaled(400, 200);
    dpi200.setDotsPerMeterX(7874);  // 200 per inch
    dpi200.setDotsPerMeterY(7874);
    // 21,475 pixels at one dot a metre are 21.475 km: more hundredths of a millimetre than an int
    // holds, so the width stops at the largest; the height of one pixel is one metre.
    QImage sparse(21475, 1, QImage::Format_RGB32);
    sparse.fill(Qt::white);
    sparse.setDotsPerMeterX(1);
    sparse.setDotsPerMeterY(1);
    const struct {
        const char* name;
        QByteArray bytes;
        QSize size;
    } cases[] = {
        {"EMF: its frame", MakeMetafileFixture(MetafileFixture::Emf), QSize(10000, 10000)},
        {"placeable WMF: its box at its units an inch", MakeMetafileFixture(MetafileFixture::PlaceableWmf),
         QSize(1763, 1763)},
        {"WMF: its window at 96 an inch", MakeMetafileFixture(MetafileFixture::Wmf), QSize(26458, 26458)},
        {"PNG at 200 an inch", Png(dpi200), QSize(5080, 2540)},
        {"PNG at one dot a metre, 21,475 wide", Png(sparse), QSize(std::numeric_limits<int>::max(), 100000)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StdPicture::FromFileBytes(c.bytes).HimetricSize(), c.size);
    }
    EXPECT_TRUE(StdPicture().HimetricSize().isEmpty());
}

TEST(StdPictureDraw, SavesItsOwnFormat) {
    QTemporaryDir dir;
    for (const QByteArray& bytes : {MakeMetafileFixture(MetafileFixture::Emf),
                                    MakeMetafileFixture(MetafileFixture::Wmf), Png(TwoByTwo())}) {
        const StdPicture picture = StdPicture::FromFileBytes(bytes);
        const QString path = dir.filePath(QStringLiteral("saved"));
        ASSERT_EQ(picture.SaveToFile(path), 0);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), bytes);
    }
    // A pasted bitmap is kept, and saved, as a BMP file.
    const StdPicture pasted = StdPicture::FromImage(TwoByTwo());
    const QString path = dir.filePath(QStringLiteral("pasted"));
    ASSERT_EQ(pasted.SaveToFile(path), 0);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("BM"));
    EXPECT_NE(StdPicture::FromImage(TwoByTwo()).SaveToFile(dir.filePath(QStringLiteral("no/such/folder/x"))),
              0);
}

}  // namespace
