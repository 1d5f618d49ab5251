#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <cmath>

#include "base/text/cp932.h"
#include "core/font_services.h"
#include "core/message_box.h"
#include "core/state.h"
#include "modal_scripts.h"
#include "platform/drawing/painter_surface.h"
#include "platform/drawing/recording_surface.h"
#include "platform/forms/font_dialog.h"
#include "platform/forms/modal.h"
#include "test_support.h"

using namespace lq;

namespace {

FontRecord Record(const QString& name, float size, int16_t charset = 0) {
    FontRecord f;
    f.Name = name;
    f.Size = size;
    f.Charset = charset;
    return f;
}

}  // namespace

TEST(InitPrintTables, RealFontTable) {
    InitPrintTables();
    ASSERT_EQ(InstalledFontCount, static_cast<int32_t>(InstalledFonts.size()));
    EXPECT_GT(InstalledFontCount, 8);
    EXPECT_EQ(SymbolFontInstalled, 1);
    EXPECT_EQ(GreekFontName, "Symbol");
    EXPECT_EQ(WesternDefaultFont, (FontRecord{"Arial", 10, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(JapaneseDefaultFont, (FontRecord{"ＭＳ ゴシック", 10, 0, 0, 0, 0, 0, 128}));
    EXPECT_EQ(JapaneseFontName, "ＭＳ ゴシック");
    EXPECT_EQ(DefaultTextFont, JapaneseDefaultFont);
    for (const FontRecord& f : InstalledFonts) {
        EXPECT_EQ(f.Size, 0);  // only the name and the charset are filled
        EXPECT_EQ(f.Bold, 0);
    }
    EXPECT_TRUE(ArrowStyleNames[0].isEmpty());
    EXPECT_EQ(ArrowStyleNames[1], "1. 矢印無し線");
    EXPECT_EQ(ArrowStyleNames[10], "10. 右矢印白抜き");
    EXPECT_EQ(ArrowStyleNames[16], "16. 両矢印中抜き");
    EXPECT_EQ(LineStyleNames[0], "実線");
    EXPECT_EQ(LineStyleNames[7], "点線(2)");
    EXPECT_EQ(LineStyleNames[9], "二点鎖線(2)");
}

TEST(InitPrintTables, FakeTablesReachTheFallbacks) {
    {
        lqtest::ScopedFontTable fake(lqtest::FakeFontTable());
        EXPECT_EQ(InstalledFontCount, 6);
        EXPECT_EQ(SymbolFontInstalled, 0);
        EXPECT_EQ(WesternDefaultFont.Name, "Fake Serif");   // the last charset-0 font
        EXPECT_EQ(GreekFontName, "Fake Serif");
        EXPECT_EQ(JapaneseDefaultFont.Name, "Fake Mincho"); // the last charset-128 font
        EXPECT_EQ(JapaneseDefaultFont.Charset, 128);
        EXPECT_EQ(DefaultTextFont.Name, "Fake Mincho");
    }
    {
        // No Japanese font at all: "Arial" with charset 0, even though Arial is not installed.
        lqtest::ScopedFontTable fake({{"Only Western", 0}, {"Symbol", 2}});
        EXPECT_EQ(JapaneseDefaultFont.Name, "Arial");
        EXPECT_EQ(JapaneseDefaultFont.Charset, 0);
        EXPECT_EQ(WesternDefaultFont.Name, "Only Western");
        EXPECT_EQ(SymbolFontInstalled, 1);
        EXPECT_EQ(GreekFontName, "Symbol");
    }
    {
        // "ＭＳ ゴシック" is taken with charset 128 whatever its own entry says; names compare exactly.
        lqtest::ScopedFontTable fake({{"ＭＳ ゴシック", 0}, {"arial", 0}, {"Other", 0}});
        EXPECT_EQ(JapaneseDefaultFont.Name, "ＭＳ ゴシック");
        EXPECT_EQ(JapaneseDefaultFont.Charset, 128);
        EXPECT_EQ(WesternDefaultFont.Name, "Other");
    }
    {
        lqtest::ScopedFontTable empty({});
        EXPECT_EQ(WesternDefaultFont.Name, "");
        EXPECT_EQ(GreekFontName, "");
        EXPECT_EQ(JapaneseDefaultFont.Name, "Arial");
    }
    EXPECT_EQ(GreekFontName, "Symbol");  // the real table is back
}

TEST(ValidateFontRecord, OnTheRealTable) {
    InitPrintTables();
    struct Case {
        FontRecord in;
        FontRecord out;
    };
    FontRecord styled = Record("arial", 12, 128);
    styled.Bold = -1;
    styled.Italic = -1;
    styled.Underline = -1;
    styled.Strikethrough = -1;
    styled.Color = 0x123456;
    FontRecord styledOut = styled;
    styledOut.Charset = 0;  // Arial's own; the spelling stays
    styledOut.Underline = styledOut.Strikethrough = 0;
    FontRecord unknownJp = Record("ＭＳ 創英角ゴシック", 9, 128);
    unknownJp.Underline = -1;
    const Case cases[] = {
        {Record("Arial", 1.5f), Record("Arial", 2)},
        {Record("Arial", 600), Record("Arial", 500)},
        {Record("Arial", 2), Record("Arial", 2)},
        {Record("Arial", 500), Record("Arial", 500)},
        {Record("Arial", std::nanf("")), Record("Arial", 2)},
        {Record("Arial", -INFINITY), Record("Arial", 2)},
        {Record("Arial", INFINITY), Record("Arial", 500)},
        {styled, styledOut},
        {Record("ｍｓ ゴシック", 10, 0), Record("ｍｓ ゴシック", 10, 128)},
        {Record("symbol", 10, 0), Record("symbol", 10, 2)},
        {unknownJp, Record("ＭＳ ゴシック", 9, 128)},
        {Record("Helvetica Neue", 11, 0), Record("Arial", 11, 0)},
        {Record("Helvetica Neue", 11, 2), Record("Arial", 11, 0)},
        {Record("IPAPMincho", 10, 0), Record("IPAPMincho", 10, 128)},
        // A face named in another of its languages: the Japanese names the IPA faces carry
        // beside their English ones, as the font lists of a Japanese locale show them.
        {Record("IPA P明朝", 10, 0), Record("IPA P明朝", 10, 128)},
        {Record("ipaゴシック", 12, 128), Record("ipaゴシック", 12, 128)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in.Name.toStdString());
        FontRecord f = c.in;
        ValidateFontRecord(f);
        EXPECT_EQ(f, c.out) << f.Name.toStdString() << " " << f.Size << " " << f.Charset;
    }
    // An empty name takes the default text font whole, size and colour included.
    FontRecord empty = Record("", 33, 0);
    empty.Color = 0xFF;
    empty.Bold = -1;
    ValidateFontRecord(empty);
    EXPECT_EQ(empty, DefaultTextFont);
}

TEST(ValidateFontRecord, OnAFakeTableWithoutTheUsualFonts) {
    lqtest::ScopedFontTable fake(lqtest::FakeFontTable());
    struct Case {
        FontRecord in;
        FontRecord out;
    };
    const Case cases[] = {
        {Record("Arial", 10, 0), Record("Fake Serif", 10, 0)},
        {Record("ＭＳ ゴシック", 10, 128), Record("Fake Mincho", 10, 128)},
        {Record("Symbol", 10, 2), Record("Fake Serif", 10, 0)},
        {Record("fake gothic", 1, 0), Record("fake gothic", 2, 128)},
        {Record("", 20, 0), Record("Fake Mincho", 10, 128)},
    };
    for (const Case& c : cases) {
        FontRecord f = c.in;
        ValidateFontRecord(f);
        EXPECT_EQ(f, c.out) << c.in.Name.toStdString();
    }
    EXPECT_EQ(FontCharsetOf("Arial"), -1);
    EXPECT_EQ(FontCharsetOf("FAKE MATH"), 2);
}

TEST(FontCharsetOf, RealTable) {
    EXPECT_EQ(FontCharsetOf(""), -1);
    EXPECT_EQ(FontCharsetOf("No Such Font"), -1);
    EXPECT_EQ(FontCharsetOf("arial"), 0);
    EXPECT_EQ(FontCharsetOf("ＭＳ Ｐ明朝"), 128);
    EXPECT_EQ(FontCharsetOf("IPAMincho"), 128);
    EXPECT_EQ(FontCharsetOf("IPA明朝"), 128);
    EXPECT_EQ(FontCharsetOf("Symbol"), 2);
}

TEST(FontServices, MeasuringAndDrawingFonts) {
    RecordingSurface dc;
    FontRecord f = Record("Times New Roman", 10.5f, 0);
    f.Bold = -1;
    f.Italic = 256;  // the description keeps the low byte only: not italic
    f.Underline = -1;
    EXPECT_EQ(MeasureTextExtent(dc, "abcd", f, 2, 400), 42.0f);  // 4 bytes x 210 / 2, in tenths
    EXPECT_FLOAT_EQ(TextExtentHeight, 21.0f);
    const LogicalFont measured = dc.MeasuredFonts().back();
    EXPECT_EQ(measured.Height, -210);
    EXPECT_EQ(measured.Weight, 700);
    EXPECT_FALSE(measured.Italic);
    EXPECT_FALSE(measured.Underline);  // no part in the extent
    EXPECT_EQ(measured.Escapement, 0);
    EXPECT_EQ(measured.FaceName, "Times New Roman");

    // Japanese text counts two bytes a character.
    EXPECT_EQ(MeasureTextExtent(dc, "吸光度", Record("ＭＳ 明朝", 10, 128), 1, 400), 30.0f);
    EXPECT_EQ(dc.Measured().back(), cp932::Encode("吸光度"));

    // Empty text: zero extents, nothing measured.
    const size_t measuredBefore = dc.Measured().size();
    TextExtentWidth = TextExtentHeight = 5;
    EXPECT_EQ(MeasureTextExtent(dc, "", f, 2, 400), 0.0f);
    EXPECT_EQ(TextExtentWidth, 0.0f);
    EXPECT_EQ(TextExtentHeight, 0.0f);
    EXPECT_EQ(dc.Measured().size(), measuredBefore);

    struct Angle {
        float degrees;
        int32_t escapement;
    };
    for (const Angle a : {Angle{0, 1}, Angle{90, 900}, Angle{30, 300}, Angle{-45, -450}, Angle{0.04f, 1}, Angle{12.35f, 124}}) {
        dc.ClearCalls();
        DrawRotatedText(dc, 10, 20, "Ab", f, a.degrees, 2, 400);
        const auto text = dc.CallsOf(RecordingSurface::Kind::Text);
        ASSERT_EQ(text.size(), 1u);
        EXPECT_EQ(text[0].Font.Escapement, a.escapement) << a.degrees;
        EXPECT_EQ(text[0].Font.Orientation, a.escapement);
        EXPECT_EQ(text[0].Font.Height, -21);
        EXPECT_EQ(text[0].Font.MeasuredHeight, 0);  // whole units unless the surface asks otherwise
        EXPECT_TRUE(text[0].Font.Underline);
        EXPECT_EQ(text[0].Points[0], QPoint(10, 20));
        EXPECT_FLOAT_EQ(TextExtentWidth, 21.0f);
    }
    // The normal weight applies to text that is not bold.
    f.Bold = 0;
    EXPECT_EQ(DrawingFontOf(f, 0, 1, 300).Weight, 300);
    EXPECT_EQ(MeasuringFontOf(f, 1, 550).Weight, 550);
    // A face name keeps at most 31 bytes.
    EXPECT_EQ(MeasuringFontOf(Record(QString(20, QChar(u'字')), 10), 1, 400).FaceName, QString(15, QChar(u'字')));
}

namespace {

// Ink pixels of an image (anything not white), in coordinates along and across the text line
// turned by `degrees` counter-clockwise around `anchor`.
struct InkSpan {
    double alongMin = 1e9, alongMax = -1e9, acrossMin = 1e9, acrossMax = -1e9;
    int count = 0;
};

InkSpan InkAlongText(const QImage& img, QPoint anchor, double degrees) {
    const double a = degrees * M_PI / 180;
    const double c = std::cos(a), s = std::sin(a);
    InkSpan span;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            if ((img.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF) continue;
            // Pixel centres relative to the anchor; screen y grows downward.
            const double dx = x + 0.5 - anchor.x(), dy = y + 0.5 - anchor.y();
            const double along = dx * c - dy * s;
            const double across = dx * s + dy * c;
            span.alongMin = std::min(span.alongMin, along);
            span.alongMax = std::max(span.alongMax, along);
            span.acrossMin = std::min(span.acrossMin, across);
            span.acrossMax = std::max(span.acrossMax, across);
            ++span.count;
        }
    return span;
}

}  // namespace

TEST(DrawRotatedText, LandsInItsCellTurnedCounterClockwise) {
    struct Case {
        QString what;
        QString text;
        FontRecord font;
    };
    const Case cases[] = {
        {"japanese", "吸光度スペクトル", Record("ＭＳ 明朝", 12, 128)},
        {"greek", "abgDW", Record("Symbol", 12, 2)},  // αβγΔΩ through the Symbol codes
        {"japanese and accents in a western face", "吸光度 Résolution µ", Record("Arial", 12, 0)},
    };
    const QPoint anchor(250, 250);
    for (const Case& c : cases) {
        for (float angle : {0.0f, 90.0f, 30.0f}) {
            SCOPED_TRACE(testing::Message() << c.what.toStdString() << " " << angle);
            QImage img(500, 500, QImage::Format_RGB32);
            img.fill(Qt::white);
            {
                PainterSurface dc(img);
                dc.SetBackgroundMode(BackgroundMode::Transparent);
                DrawRotatedText(dc, anchor.x(), anchor.y(), c.text, c.font, angle, 2, 400);
            }
            const double w = TextExtentWidth, h = TextExtentHeight;
            EXPECT_GT(w, c.text.size() * 12);
            EXPECT_NEAR(h, 24 * 1.2, 24 * 0.3);
            const InkSpan ink = InkAlongText(img, anchor, angle);
            ASSERT_GT(ink.count, 100);
            // Inside the cell that starts at the anchor and runs along the turned baseline ...
            EXPECT_GE(ink.alongMin, -1.5);
            EXPECT_LE(ink.alongMax, w + 1.5);
            EXPECT_GE(ink.acrossMin, -1.5);
            EXPECT_LE(ink.acrossMax, h + 1.5);
            // ... and filling most of it.
            EXPECT_LT(ink.alongMin, w * 0.15);
            EXPECT_GT(ink.alongMax, w * 0.85);
            EXPECT_LT(ink.acrossMin, h * 0.4);
            EXPECT_GT(ink.acrossMax, h * 0.6);
        }
    }
}

TEST(DrawRotatedText, EveryCharacterAsItselfInAnyFace) {
    struct Case {
        const char* what;
        QString text;
        FontRecord font;
        std::vector<int16_t> charsets;  // of the runs drawn, in order
        QString shown;                  // when the font shows other characters than the text's
    };
    const Case cases[] = {
        {"Japanese in a Western face", "吸光度", Record("Arial", 12, 0), {128}, {}},
        {"accents in a Japanese face", "Résolution", Record("ＭＳ 明朝", 12, 128), {0}, {}},
        {"ASCII in a Western face", "Abs 1.5", Record("Courier New", 12, 0), {0}, {}},
        {"℃ in a Western face", "25℃", Record("Times New Roman", 12, 0), {128}, {}},
        {"µ and Å in a Japanese face", "µ Å", Record("ＭＳ Ｐゴシック", 12, 128), {0}, {}},
        {"half-width katakana in a Western face", "ｱｲ", Record("Arial", 12, 0), {128}, {}},
        {"a mix no code page holds", "Ré吸µ x", Record("Arial", 12, 0), {0, 128, 0}, {}},
        {"the Symbol font's codes", "abg", Record("Symbol", 12, 2), {2}, "αβγ"},
        {"the wave dash in a Japanese face", "1〜2", Record("ＭＳ ゴシック", 12, 128), {128}, "1～2"},
        {"the wave dash in a Western face", "1〜2", Record("Arial", 12, 0), {0, 128, 0}, "1～2"},
        {"an emoji written as a surrogate pair", "a\U0001F600b", Record("Arial", 12, 0), {0}, "a?b"},
        {"an em space, which no code page holds", "a\u2003b", Record("Arial", 12, 0), {0}, "a b"},
    };
    for (const Case& c : cases) {
        for (const float angle : {0.0f, 90.0f}) {
            SCOPED_TRACE(testing::Message() << c.what << " " << angle);
            RecordingSurface dc;
            DrawRotatedText(dc, 10, 500, c.text, c.font, angle, 2, 400);
            const auto runs = dc.CallsOf(RecordingSurface::Kind::Text);
            QString shown;
            std::vector<int16_t> charsets;
            int bytes = 0;
            for (const RecordingSurface::Call& run : runs) {
                // Each run starts where the ones before it end: 24-pixel text is 12 pixels a byte.
                const QPoint at = angle == 0 ? QPoint(10 + 12 * bytes, 500) : QPoint(10, 500 - 12 * bytes);
                EXPECT_EQ(run.Points[0], at);
                EXPECT_EQ(run.Font.FaceName, c.font.Name);
                bytes += static_cast<int>(run.Bytes.size());
                shown += run.Text;
                charsets.push_back(run.Font.Charset);
            }
            EXPECT_EQ(shown, c.shown.isEmpty() ? c.text : c.shown);
            EXPECT_EQ(charsets, c.charsets);
            EXPECT_FLOAT_EQ(TextExtentWidth, 12.0f * bytes);
        }
    }
}

TEST(DrawRotatedText, GreekCodesDrawAsGreekLetters) {
    auto render = [](const QString& text, const FontRecord& font) {
        QImage img(200, 60, QImage::Format_RGB32);
        img.fill(Qt::white);
        PainterSurface dc(img);
        DrawRotatedText(dc, 5, 5, text, font, 0, 2, 400);
        dc.End();
        return img;
    };
    // "a" in the Symbol font is α; the same letters in a Latin font are not.
    const QImage symbol = render("abg", Record("Symbol", 14, 2));
    const QImage latin = render("abg", Record("Times New Roman", 14, 0));
    const QImage greek = render("αβγ", Record("Times New Roman", 14, 128));
    EXPECT_NE(symbol, latin);
    EXPECT_EQ(symbol, greek);
}

TEST(ShowFontInLabels, NameSizeAndStyle) {
    QLabel name, size, style;
    struct Case {
        int16_t bold, italic;
        float sz;
        QString style, size;
    };
    const Case cases[] = {{0, 0, 10, " Regular", "10"}, {-1, 0, 10.5f, " Bold", "10.5"},
                          {0, -1, 9, " Italic", "9"}, {-1, -1, 12.25f, " Bold Italic", "12.25"}};
    for (const Case& c : cases) {
        FontRecord f = Record("ＭＳ 明朝", c.sz, 128);
        f.Bold = c.bold;
        f.Italic = c.italic;
        ShowFontInLabels(&name, &size, &style, f);
        EXPECT_EQ(style.text(), c.style);
        EXPECT_EQ(size.text(), c.size);
        EXPECT_EQ(name.text(), " ＭＳ 明朝");
        EXPECT_EQ(name.toolTip(), "ＭＳ 明朝");
    }
}

TEST(FontRecordFromControl, FontAndForeColour) {
    QLabel label;
    QFont font = FontOfFace("ＭＳ Ｐゴシック", 11);
    font.setBold(true);
    font.setUnderline(true);
    label.setFont(font);
    QPalette pal = label.palette();
    pal.setColor(label.foregroundRole(), QColor(255, 0, 0));
    label.setPalette(pal);
    FontRecord f;
    FontRecordFromControl(f, &label);
    EXPECT_EQ(f.Name, "ＭＳ Ｐゴシック");
    EXPECT_EQ(f.Size, 11.0f);
    EXPECT_EQ(f.Bold, -1);
    EXPECT_EQ(f.Italic, 0);
    EXPECT_EQ(f.Underline, -1);
    EXPECT_EQ(f.Strikethrough, 0);
    EXPECT_EQ(f.Charset, 128);
    EXPECT_EQ(f.Color, 0x0000FF);

    label.setFont(FontOfFace("Arial", 8));
    FontRecordFromControl(f, &label);
    EXPECT_EQ(f.Name, "Arial");
    EXPECT_EQ(f.Charset, 0);
    EXPECT_EQ(f.Bold, 0);
}

TEST(CopyFontRecord, WithAndWithoutSize) {
    FontRecord src{"Arial", 14, -1, 0, -1, -1, 0xABCDEF, 0};
    FontRecord dst{"ＭＳ 明朝", 9, 0, -1, 0, 0, 0, 128};
    CopyFontRecord(src, dst, 0);
    EXPECT_EQ(dst, (FontRecord{"Arial", 9, -1, 0, -1, -1, 0xABCDEF, 0}));
    CopyFontRecord(src, dst, -1);
    EXPECT_EQ(dst, src);
    CopyFontRecord(dst, dst, 0);  // a record onto itself
    EXPECT_EQ(dst, src);
}

namespace {

FontDialog& AsFontDialog(QDialog& d) {
    auto* f = qobject_cast<FontDialog*>(&d);
    EXPECT_NE(f, nullptr);
    return *f;
}

void PickFace(FontDialog& dlg, const QString& face) {
    const auto items = dlg.FamilyList->findItems(face, Qt::MatchExactly);
    ASSERT_FALSE(items.isEmpty()) << face.toStdString();
    dlg.FamilyList->setCurrentItem(items.first());
}

}  // namespace

TEST(ChooseFontRecord, ChosenFontKeepsUnderlineStrikeAndColour) {
    FontRecord f{"ＭＳ ゴシック", 10.5f, 0, 0, -1, -1, 0x00FF00, 128};
    QString shownFace, shownSize, title;
    int shownStyle = -1, faceCount = 0;
    QueueModalScript([&](QDialog& d) {
        FontDialog& dlg = AsFontDialog(d);
        title = dlg.windowTitle();
        shownFace = dlg.FamilyList->currentItem() ? dlg.FamilyList->currentItem()->text() : QString();
        shownSize = dlg.SizeEdit->text();
        shownStyle = dlg.StyleList->currentRow();
        faceCount = dlg.FamilyList->count();
        PickFace(dlg, "ＭＳ Ｐ明朝");
        dlg.StyleList->setCurrentRow(3);  // bold italic, offered for every face
        dlg.SizeEdit->setText("14");
        dlg.OkButton->click();
    });
    EXPECT_EQ(ChooseFontRecord(nullptr, f, f), 0);
    EXPECT_EQ(title, "フォント");
    EXPECT_EQ(shownFace, "ＭＳ ゴシック");  // the table's own names are offered
    EXPECT_EQ(shownSize, "10.5");
    EXPECT_EQ(shownStyle, 0);
    EXPECT_EQ(faceCount, InstalledFontCount);
    EXPECT_EQ(f, (FontRecord{"ＭＳ Ｐ明朝", 14, -1, -1, -1, -1, 0x00FF00, 128}));
}

TEST(ChooseFontRecord, SizesInTenthsWithinTwoToFiveHundred) {
    FontRecord f{"Arial", 12, -1, 0, 0, 0, 0xFF, 0};
    int refusals = 0;
    QueueModalScript([&](QDialog& d) {
        FontDialog& dlg = AsFontDialog(d);
        dlg.StyleList->setCurrentRow(0);
        for (const char* bad : {"1.5", "600", "abc", ""}) {
            dlg.SizeEdit->setText(bad);
            QueueModalScript([&](QDialog& box) {
                ++refusals;
                EXPECT_TRUE(lqtest::As<FormMsg>(box).Label1->text().contains("2 から 500"));
                lqtest::As<FormMsg>(box).Command1->click();
            });
            dlg.OkButton->click();
            EXPECT_TRUE(dlg.isVisible());
        }
        dlg.SizeEdit->setText("9.25");
        dlg.OkButton->click();
    });
    EXPECT_EQ(ChooseFontRecord(nullptr, f, f), 0);
    EXPECT_EQ(refusals, 4);
    EXPECT_EQ(f, (FontRecord{"Arial", 9.2f, 0, 0, 0, 0, 0xFF, 0}));  // 9.25 kept in tenths, half to even
    QueueModalScript([](QDialog& d) {
        FontDialog& dlg = AsFontDialog(d);
        dlg.SizeEdit->setText("500");
        PickFace(dlg, "Symbol");
        dlg.OkButton->click();
    });
    EXPECT_EQ(ChooseFontRecord(nullptr, f, f), 0);
    EXPECT_EQ(f.Size, 500.0f);
    EXPECT_EQ(f.Name, "Symbol");
    EXPECT_EQ(f.Charset, 2);
}

TEST(ChooseFontRecord, CancelChangesNothing) {
    FontRecord f{"Arial", 12, -1, 0, 0, 0, 0xFF, 0};
    const FontRecord before = f;
    QueueModalScript([](QDialog& d) {
        FontDialog& dlg = AsFontDialog(d);
        PickFace(dlg, "ＭＳ 明朝");
        dlg.SizeEdit->setText("30");
        dlg.CancelButton->click();
    });
    EXPECT_EQ(ChooseFontRecord(nullptr, f, f), 1);
    EXPECT_EQ(f, before);
}
