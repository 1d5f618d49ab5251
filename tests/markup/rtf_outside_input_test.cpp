// RTF from outside (the help file, page texts of workspace files, pasted text): the program's own
// help text drawn into a picture, and damaged, cut and random RTF through every reader.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <random>

#include "base/text/cp932.h"
#include "core/font_services.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "markup/rtf_conversions.h"
#include "markup/rtf_renderer.h"
#include "platform/drawing/painter_surface.h"
#include "platform/drawing/recording_surface.h"
#include "platform/richtext/rich_text_box.h"
#include "test_support.h"

using namespace lq;

namespace {

QString HelpText() {
    // The help text the program ships in its data folder, beside tests/.
    QFile file(QDir::cleanPath(QStringLiteral(LQ_FIXTURES_DIR "/../../data/Textformat.rtf")));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return cp932::Decode(file.readAll());
}

class RtfOutsideInput : public testing::Test {
protected:
    void SetUp() override {
        InitProgramState();
        InitPrintTables();
        InitDefaultSettings();
        font.Name = JapaneseFontName;
        font.Size = 10;
        font.Charset = kShiftJisCharset;
    }

    // Every reader on one input; each output stays within a fixed multiple of the input's size.
    void ReadAll(const QString& rtf) {
        const qsizetype n = rtf.size();
        FontRecord f = font;
        EXPECT_LE(RtfToMarkup(rtf, f, 0).size(), 24 * n + 64);
        EXPECT_LE(ScaleRtfSizes(rtf, 2.5f).size(), 4 * n + 64);
        RecordingSurface dc;
        float width = 0, height = 0;
        DrawRtfText(dc, 0, 0, rtf, 0, 0, 0, width, height, font, 1.5f);
        DrawRtfText(dc, 1, 0, rtf, 10, 10, 45, width, height, font, 1.5f);
        EXPECT_GE(width, 0);
        EXPECT_GE(height, 0);
        RichTextBox& box = HiddenRichTextBox();
        box.SetTextRTF(rtf);
        EXPECT_LE(box.TextRTF().size(), 64 * n + 4096);
    }

    FontRecord font;
};

TEST_F(RtfOutsideInput, HelpTextDrawn) {
    const QString help = HelpText();
    ASSERT_TRUE(help.startsWith(QStringLiteral("{\\rtf")));
    const float scale = 96.0f / 72.0f;
    QImage probe(10, 10, QImage::Format_RGB32);
    PainterSurface measure(probe);
    float width = 0, height = 0;
    DrawRtfText(measure, 0, 0, help, 0, 0, 0, width, height, font, scale);
    ASSERT_GT(width, 300);
    ASSERT_GT(height, 300);

    QImage image(static_cast<int>(width) + 20, static_cast<int>(height) + 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    PainterSurface dc(image);
    float w2 = 0, h2 = 0;
    DrawRtfText(dc, 1, 0, help, 10, 10, 0, w2, h2, font, scale);
    EXPECT_EQ(w2, width);
    EXPECT_EQ(h2, height);
    image.save(lqtest::KeptPicturePath(QStringLiteral("textformat.png")));

    // The heading is navy (0, 0, 128) and bold; the body text is black.
    int navy = 0, black = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qRed(p) < 40 && qGreen(p) < 40 && qBlue(p) > 90 && qBlue(p) < 160) ++navy;
            if (qRed(p) < 40 && qGreen(p) < 40 && qBlue(p) < 40) ++black;
        }
    }
    EXPECT_GT(navy, 50);
    EXPECT_GT(black, 500);

    // The box reads the help text too, and the markup conversion finds its Japanese heading.
    FontRecord f = font;
    EXPECT_TRUE(RtfToMarkup(help, f, 0).contains(QStringLiteral("テキスト書式コードの説明")));
    RichTextBox& box = HiddenRichTextBox();
    box.SetTextRTF(help);
    EXPECT_TRUE(box.Text().startsWith(QStringLiteral("テキスト書式コードの説明\r\n")));
}

TEST_F(RtfOutsideInput, HugeNumbersAndDeepGroups) {
    const QString head =
        QStringLiteral("{\\rtf1{\\fonttbl{\\f0\\fnil\\fcharset128 A;}{\\f2000000000 B;}{\\f4096 C;}}");
    const QString cases[] = {
        head + QStringLiteral("\\pard\\f2000000000 a\\f99999999999999999999999 b\\par }"),
        head + QStringLiteral("\\pard\\fs2000000000 a\\fs99999999999999999999999 b\\up99999999999 c\\par }"),
        head +
            QStringLiteral(
                "{\\colortbl ;\\red999999999999\\green-5\\blue99999999999;}\\pard\\cf1 a\\cf99999999999 b}"),
        head + QStringLiteral("\\pard\\uc99999999999\\u99999999999 a\\u-99999999999 b}"),
        head + QStringLiteral("\\pard ") + QString(20000, u'{') + QStringLiteral("deep"),
        head + QStringLiteral("\\pard ") + QString(20000, u'}') + QStringLiteral("shallow"),
        QStringLiteral("{\\rtf1{\\fonttbl") + QString(5000, u'{') + QStringLiteral("\\f1 x;"),
        QStringLiteral("{\\rtf1{\\fonttbl{\\f0 ") + QString(100000, u'n') +
            QStringLiteral(";}}\\pard\\f0 a\\f1 b\\f0 c\\par }"),
        QStringLiteral("{\\rtf"),
        QStringLiteral("{\\rtf1\\'"),
        QStringLiteral("{\\rtf1\\'8"),
        QStringLiteral("{\\rtf1{\\fonttbl{\\f0 A;}}\\pard\\'82\\'"),
    };
    for (const QString& rtf : cases) {
        SCOPED_TRACE(rtf.left(120).toStdString());
        ReadAll(rtf);
    }
}

TEST_F(RtfOutsideInput, CutAndRandomRtf) {
    std::mt19937 random(20261214);
    FontRecord arial;
    arial.Name = QStringLiteral("Arial");
    arial.Size = 10.5f;
    const QString samples[] = {
        HelpText(),
        MarkupToRtf(
            QStringLiteral(
                "\\< a\\i1 b\\+1 2\\+0 \\g1 l\\g0 \\f:Arial: 吸光度\\p:14: x\\c:FF: y\\tb z\\cr w\\>"),
            arial, 0x123456),
    };
    // Every cut of the samples.
    for (const QString& sample : samples) {
        ASSERT_FALSE(sample.isEmpty());
        for (qsizetype cut = 0; cut < sample.size(); cut += 1 + cut / 40) ReadAll(sample.left(cut));
    }
    // Random damage: characters that matter to RTF put at random places.
    const QString alphabet = QStringLiteral("{}\\\\\\';0123456789abcdefpsurtbilnx-*? \r\n");
    for (int round = 0; round < 300; ++round) {
        QString rtf = samples[round % 2];
        const int edits = 1 + static_cast<int>(random() % 40);
        for (int k = 0; k < edits; ++k) {
            const auto at = static_cast<qsizetype>(random() % static_cast<uint32_t>(rtf.size()));
            const QChar c =
                alphabet[static_cast<qsizetype>(random() % static_cast<uint32_t>(alphabet.size()))];
            if (random() % 3 == 0)
                rtf.insert(at, c);
            else
                rtf[at] = c;
        }
        SCOPED_TRACE(round);
        ReadAll(rtf);
    }
    // Random bytes in a font of every character set, and in one of a set no table has: lead bytes
    // without their trail, trails of other code pages, a lead byte at the very end.
    for (const int charset : {0, 2, 77, 128, 129, 130, 134, 136, 161, 162, 163, 177, 178, 186, 204, 222,
                              238, 255, 3}) {
        for (int round = 0; round < 20; ++round) {
            QString rtf = QStringLiteral("{\\rtf1\\ansi\\ansicpg%1{\\fonttbl{\\f0\\fcharset%2 F;}}\\pard\\f0 ")
                              .arg(round % 2 ? 1252 : 949)
                              .arg(charset);
            const int length = static_cast<int>(random() % 200);
            for (int k = 0; k < length; ++k) {
                if (random() % 4 == 0)
                    rtf.append(alphabet[static_cast<qsizetype>(random() % static_cast<uint32_t>(alphabet.size()))]);
                else
                    rtf += QStringLiteral("\\'%1").arg(random() % 256, 2, 16, QLatin1Char('0'));
            }
            SCOPED_TRACE(QStringLiteral("%1 / %2").arg(charset).arg(round).toStdString());
            ReadAll(rtf);
        }
    }
    // Random text after an RTF header.
    for (int round = 0; round < 200; ++round) {
        QString rtf = QStringLiteral("{\\rtf1");
        const int length = static_cast<int>(random() % 400);
        for (int k = 0; k < length; ++k)
            rtf.append(alphabet[static_cast<qsizetype>(random() % static_cast<uint32_t>(alphabet.size()))]);
        SCOPED_TRACE(round);
        ReadAll(rtf);
    }
}

}  // namespace
