// Pictures on the system clipboard: what counts as holding one, the order in which they are
// taken, and what a put leaves there for this program and for others.

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include "metafile_fixtures.h"
#include "platform/forms/clipboard.h"
#include "platform/metafile/picture.h"

using namespace lq;
using lqtest::MakeMetafileFixture;
using lqtest::MetafileFixture;

namespace {

// Builds a solid RGB32 image of the given size, so a bitmap taken back from the clipboard can be
// recognised by its exact size and colour.
QImage Filled(int w, int h, QRgb colour) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

class ClipboardPictures : public testing::Test {
protected:
    // Clearing the clipboard after each test keeps one test's put from leaving a picture or text
    // for the next.
    void TearDown() override { Clipboard::Clear(); }
    // Qt's clipboard takes ownership of the mime data, which is why the loop below allocates a
    // fresh QMimeData for every case.
    static void Put(QMimeData* data) { QGuiApplication::clipboard()->setMimeData(data); }
};

TEST_F(ClipboardPictures, TakenInTheOrderEmfWmfBitmap) {
    const QByteArray emf = MakeMetafileFixture(MetafileFixture::Emf);
    const QByteArray wmf = MakeMetafileFixture(MetafileFixture::PlaceableWmf);
    struct Case {
        const char* name;
        bool withEmf, withWmf, withImage;
        QByteArray emfBytes;  // what travels as EMF
        StdPicture::Format expected;
    };
    // In the broken case the EMF entry holds four bytes that are no metafile, so GetPicture passes
    // over it and falls back to the WMF beside it.
    const Case cases[] = {
        {"all three", true, true, true, emf, StdPicture::Format::Emf},
        {"wmf and image", false, true, true, emf, StdPicture::Format::Wmf},
        {"image alone", false, false, true, emf, StdPicture::Format::Bmp},
        {"a broken emf gives way to the wmf", true, true, true, QByteArray("EMF?"), StdPicture::Format::Wmf},
        {"nothing", false, false, false, emf, StdPicture::Format::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* data = new QMimeData;
        // Text is put beside every picture, so text alone never decides whether a picture is held
        // or which kind is taken.
        data->setText(QStringLiteral("text beside"));
        if (c.withEmf) data->setData(Clipboard::EmfType(), c.emfBytes);
        if (c.withWmf) data->setData(Clipboard::WmfType(), wmf);
        if (c.withImage) data->setImageData(Filled(7, 5, qRgb(0, 0, 255)));
        Put(data);
        EXPECT_EQ(Clipboard::HoldsPicture(), c.withEmf || c.withWmf || c.withImage);
        const StdPicture picture = Clipboard::GetPicture();
        EXPECT_EQ(picture.Kind(), c.expected);
        // Only the bitmap case checks size, the 7 by 5 given to Filled above.
        if (c.expected == StdPicture::Format::Bmp) {
            EXPECT_EQ(picture.Size(), QSize(7, 5));
        }
    }
}

TEST_F(ClipboardPictures, TextAloneHoldsNoPicture) {
    Clipboard::SetText(QStringLiteral("plain"));
    EXPECT_FALSE(Clipboard::HoldsPicture());
    EXPECT_TRUE(Clipboard::GetPicture().IsEmpty());
}

TEST_F(ClipboardPictures, AMetafileGoesAsItsBytesWithAnImage) {
    for (const auto kind : {MetafileFixture::Emf, MetafileFixture::Wmf}) {
        SCOPED_TRACE(static_cast<int>(kind));
        // The fixture bytes are read as a file would be and must come out as a metafile before the
        // put itself is tested.
        const StdPicture picture = StdPicture::FromFileBytes(MakeMetafileFixture(kind));
        ASSERT_TRUE(picture.IsMetafile());
        // Old text goes on first, so the hasText check below shows that the put replaces the whole
        // clipboard content.
        Clipboard::SetText(QStringLiteral("old"));
        ASSERT_TRUE(Clipboard::SetPicture(picture));
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        ASSERT_NE(data, nullptr);
        EXPECT_FALSE(data->hasText());
        const QString own = kind == MetafileFixture::Emf ? Clipboard::EmfType() : Clipboard::WmfType();
        EXPECT_EQ(data->data(own), picture.FileBytes());
        // Programs that know no metafile get the drawing: the red square of the fixture.
        const QImage image = qvariant_cast<QImage>(data->imageData());
        ASSERT_FALSE(image.isNull());
        // Samples the pixel a quarter of the way in on both axes, for example (25, 25) on a 100 by
        // 100 image; the loose bounds of red above 200 and green below 60 allow for smoothing in
        // the drawn image.
        const QColor inside = image.pixelColor(image.width() * 25 / 100, image.height() * 25 / 100);
        EXPECT_GT(inside.red(), 200);
        EXPECT_LT(inside.green(), 60);
        // And this program takes the metafile back unchanged.
        EXPECT_EQ(Clipboard::GetPicture().FileBytes(), picture.FileBytes());
    }
}

TEST_F(ClipboardPictures, ARasterPictureGoesAsAnImage) {
    const StdPicture picture = StdPicture::FromImage(Filled(9, 4, qRgb(10, 200, 30)));
    ASSERT_TRUE(Clipboard::SetPicture(picture));
    const QImage back = Clipboard::GetImage();
    EXPECT_EQ(back.size(), QSize(9, 4));
    // An exact match at (3, 2), inside the 9 by 4 image, shows the raster comes back with its
    // colour unchanged.
    EXPECT_EQ(back.pixel(3, 2), qRgb(10, 200, 30));
}

TEST_F(ClipboardPictures, AnEmptyPictureLeavesTheClipboardEmpty) {
    Clipboard::SetText(QStringLiteral("old"));
    // The empty picture makes SetPicture fail, yet the earlier text is gone too: even a failed put
    // leaves the clipboard empty.
    EXPECT_FALSE(Clipboard::SetPicture(StdPicture{}));
    EXPECT_FALSE(Clipboard::HoldsPicture());
    EXPECT_TRUE(Clipboard::GetText().isEmpty());
}

}  // namespace
