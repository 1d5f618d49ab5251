// One picture of the page-object painters for a look by eye, in colour on the left and in the
// black print mode on the right: the 16 arrow kinds at three widths, a clipped ellipse, a turned
// rectangle, a turned RTF text, and an EMF and a photo with borders. Saved as lq_page_objects.png under the
// temporary folder.

#include <gtest/gtest.h>

#include <QImage>
#include <cmath>

#include "base/text/cp932.h"
#include "metafile_fixtures.h"
#include "page/paint/arrow_painter.h"
#include "page/paint/object_painters.h"
#include "platform/drawing/painter_surface.h"
#include "platform/metafile/picture.h"
#include "test_support.h"

using namespace lq;

namespace {

constexpr int kPanel = 800;
constexpr float kScale = 0.4f;  // pixels per tenth of a millimetre

ArrowDeviceBox Box(float x1, float y1, float x2, float y2) {
    ArrowDeviceBox b{x1, y1, x2, y2, std::hypot(x2 - x1, y2 - y1), 0, 0, 0};
    b.DirY = (y1 - y2) / b.Length;
    b.DirX = (x1 - x2) / b.Length;
    return b;
}

CornerDeviceBox Turned(float x, float y, float w, float h, float degrees) {
    const float s = std::sin(degrees * 3.14159265f / 180), c = std::cos(degrees * 3.14159265f / 180);
    CornerDeviceBox b;
    b.Corner1X = x, b.Corner1Y = y;
    b.Corner2X = x + h * s, b.Corner2Y = y + h * c;
    b.Corner4X = x + w * c, b.Corner4Y = y - w * s;
    b.Corner3X = b.Corner2X + w * c, b.Corner3Y = b.Corner2Y - w * s;
    b.Sin = s, b.Cos = c;
    return b;
}

// RTF of `text` in a Japanese face, the part after `red` in red.
QString JapaneseRtf(const QString& text, const QString& red) {
    QString body;
    for (const QString& part : {text, red}) {
        if (part == red) body += QStringLiteral("\\cf1 ");
        for (QChar c : part) {
            const QByteArray bytes = cp932::Encode(QString(c));
            for (char ch : bytes) {
                const auto b = static_cast<uint8_t>(ch);
                body += bytes.size() == 1 && b < 0x80
                            ? QString(QChar(b))
                            : QStringLiteral("\\'%1").arg(b, 2, 16, QLatin1Char('0'));
            }
        }
    }
    return QStringLiteral(
               "{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil\\fcharset128 IPAGothic;}}"
               "{\\colortbl ;\\red220\\green0\\blue0;}\\pard\\f0\\fs28 ") +
           body + QStringLiteral("\\par }");
}

// A made-up photo: a sky, a sun and a hill, 160 x 120 pixels.
QImage Photo() {
    QImage image(160, 120, QImage::Format_RGB32);
    for (int y = 0; y < 120; ++y) {
        for (int x = 0; x < 160; ++x) {
            QRgb c = qRgb(90 + y, 150 + y / 2, 255);
            if ((x - 120) * (x - 120) + (y - 30) * (y - 30) < 300) c = qRgb(255, 220, 60);
            if (y > 80 + 15 * std::sin(x / 20.0)) c = qRgb(40, 130 + (x % 7) * 5, 50);
            image.setPixel(x, y, c);
        }
    }
    return image;
}

void DrawPanel(Surface& dc, int left, int16_t mono) {
    const ClipRect clip{0, 1000, static_cast<float>(left), static_cast<float>(left + kPanel)};
    for (int16_t kind = 0; kind < 16; ++kind) {
        const float x = left + 10 + (kind % 4) * 195.0f;
        const float y = 20 + (kind / 4) * 105.0f;
        const int16_t widths[3] = {5, 15, 35};
        for (int i = 0; i < 3; ++i) {
            ArrowRecord a;
            a.ArrowKind = kind;
            a.LineColor = 0x993300;
            a.FillColor = 0x33CCFF;
            a.LineWidth = widths[i];
            a.HeadSize1 = a.HeadSize2 = static_cast<int16_t>(40 + widths[i]);
            a.LineStyle = static_cast<int16_t>(i == 1 ? 1 : 0);
            DrawArrowObject(dc, 1, a, Box(x + 15, y + 15 + i * 32.0f, x + 175, y + 5 + i * 32.0f), clip,
                            kScale, mono);
        }
    }

    ShapeRecord ellipse;
    ellipse.LineColor = 0x008000;
    ellipse.FillColor = 0xC0FFC0;
    ellipse.LineWidth = 10;
    ellipse.Angle = 20;
    EllipseDeviceBox e;
    e.CenterX = left + 40.0f, e.CenterY = 560, e.SemiAxis = 110, e.Ratio = 0.6f;
    DrawCircleObject(dc, 1, ellipse, e, clip, kScale, mono, 0);

    ShapeRecord rect;
    rect.LineColor = 0x0000C0;
    rect.FillColor = 0xFFE0C0;
    rect.LineWidth = 10;
    rect.LineStyle = 2;
    DrawRectangleObject(dc, 1, rect, Turned(left + 220.0f, 520, 200, 110, 25), clip, kScale, mono, 0);

    TextRecord text;
    text.Angle = 15;
    text.Font.Name = QStringLiteral("IPAGothic");
    text.Font.Size = 14;
    text.Font.Charset = 128;
    text.Rtf = JapaneseRtf(QString::fromUtf8("吸光度 Absorbance "), QString::fromUtf8("λ=500 nm"));
    CornerDeviceBox textBox = Turned(left + 430.0f, 640, 300, 40, 15);
    DrawTextObject(dc, 1, text, textBox, clip, 2.0f, mono, 0, 0);

    // An EMF with a dashed border and a photo with a solid one.
    static const StdPicture emf =
        StdPicture::FromFileBytes(lqtest::MakeMetafileFixture(lqtest::MetafileFixture::Emf));
    static const StdPicture photo = StdPicture::FromImage(Photo());
    ImageRecord picture;
    picture.State = 1;
    picture.BorderShown = 1;
    picture.BorderColor = 0x800080;
    picture.BorderWidth = 8;
    picture.BorderStyle = 1;
    ImageDeviceBox box{720, 960, left + 40.0f, left + 280.0f, 240, 240};
    DrawImageObjectOnDevice(dc, 1, picture, emf, box, clip, kScale, mono, 0);
    picture.BorderStyle = 0;
    picture.BorderColor = 0x006000;
    box = ImageDeviceBox{720, 960, left + 340.0f, left + 660.0f, 320, 240};
    DrawImageObject(dc, 1, picture, photo, box, clip, kScale, mono, 0);
}

TEST(PageObjectsRender, ArrowsShapesAndTextInColourAndInBlack) {
    QImage image(2 * kPanel, 1000, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        PainterSurface dc(image);
        DrawPanel(dc, 0, 0);
        DrawPanel(dc, kPanel, 1);
    }
    image.save(lqtest::KeptPicturePath(QStringLiteral("page_objects.png")));
    // The black panel has no colour in its arrow lines: the first arrow's line is black.
    const QRgb line = image.pixel(kPanel + 10 + 100, 20 + 10);
    EXPECT_EQ(qRed(line), qGreen(line));
    // The ellipse is cut at each panel's left edge, filled up to it.
    EXPECT_EQ(image.pixel(kPanel + 1, 560), qRgb(0xC0, 0xFF, 0xC0));
}

}  // namespace
