#include <gtest/gtest.h>

#include <QImage>
#include <cmath>

#include "base/text/cp932.h"
#include "core/font_services.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "markup/markup_renderer.h"
#include "platform/drawing/painter_surface.h"
#include "platform/drawing/recording_surface.h"
#include "test_support.h"

using namespace lq;
using Kind = RecordingSurface::Kind;

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

class MarkupRenderer : public testing::Test {
protected:
    void SetUp() override {
        InitProgramState();
        InitPrintTables();
        InitDefaultSettings();  // super/subscript ratio 0.65
        font.Name = QStringLiteral("Arial");
        font.Size = 10;
        font.Charset = 0;
    }

    // Draws with dir 1 at the origin, angle 0, black, mode 0.
    std::vector<RecordingSurface::Call> Draw(const QString& markup, float scale, float* heightOut = nullptr,
                                             float* widthOut = nullptr) {
        RecordingSurface dc;
        QString text = markup;
        float width = 0, height = 0;
        DrawMarkupText(dc, 1, text, 0, 0, 0, 0, kMarkupAllLines, width, height, 0, font, scale, 400);
        if (heightOut) *heightOut = height;
        if (widthOut) *widthOut = width;
        return dc.CallsOf(Kind::Text);
    }

    FontRecord font;
};

struct Run {
    const char* text;
    int x, y, fontHeight;
};

void ExpectRuns(const std::vector<RecordingSurface::Call>& calls, std::initializer_list<Run> runs) {
    ASSERT_EQ(calls.size(), runs.size());
    size_t k = 0;
    for (const Run& r : runs) {
        const auto& c = calls[k++];
        EXPECT_EQ(c.Text, QString::fromUtf8(r.text));
        EXPECT_EQ(c.Points[0], QPoint(r.x, r.y)) << r.text;
        EXPECT_EQ(c.Font.Height, -r.fontHeight) << r.text;
    }
}

}  // namespace

TEST_F(MarkupRenderer, LinesScriptsAndTabs) {
    // Size 10 at scale 2: the line is 22 high; super- and subscripts are 6.5 points (13 units,
    // cells 14.3 high), the superscript from 0 to 14.3, the subscript from 7.7 to 22; tabs 76 apart.
    // Each character of the recording surface is half its height wide.
    const QString text = QStringLiteral("\\< A\\+1 B\\+0 \\-1 C\\-0 \\tb D\\>");
    float height = 0, width = 0;
    ExpectRuns(Draw(text, 2, &height, &width), {{"A", 0, 0, 20}, {"B", 10, 0, 13}, {"C", 16, 8, 13}, {"D", 76, 0, 20}});
    EXPECT_FLOAT_EQ(height, 22);
    EXPECT_FLOAT_EQ(width, 86);
    // Ten times the scale shows the fractions: C at x 165, its top at 77.
    ExpectRuns(Draw(text, 20, &height), {{"A", 0, 0, 200}, {"B", 100, 0, 130}, {"C", 165, 77, 130}, {"D", 760, 0, 200}});
    EXPECT_FLOAT_EQ(height, 220);
}

TEST_F(MarkupRenderer, ItalicAdvanceAndTabStops) {
    ExpectRuns(Draw(QStringLiteral("\\< A\\i1 B"), 20), {{"A", 0, 0, 200}, {"B", 111, 0, 200}});
    font.Italic = FontFlag(true);  // already italic: no advance
    ExpectRuns(Draw(QStringLiteral("\\< A\\i1 B"), 20), {{"A", 0, 0, 200}, {"B", 100, 0, 200}});
    font.Italic = 0;

    ExpectRuns(Draw(QStringLiteral("\\< \\tb A\\tb B"), 2), {{"A", 76, 0, 20}, {"B", 152, 0, 20}});
    // Stop 99 is the last: a further tab does not move.
    QString many = QStringLiteral("\\< ");
    for (int k = 0; k < 101; ++k) many += QStringLiteral("\\tb ");
    ExpectRuns(Draw(many + u'A', 2), {{"A", 99 * 76, 0, 20}});
}

TEST_F(MarkupRenderer, SizesAndLineHeights) {
    float height = 0;
    // A size on the first line does not change its height (the larger run reaches above the
    // origin); a size on a later line makes that line higher.
    ExpectRuns(Draw(QStringLiteral("\\< \\p:20: a\\cr b"), 2, &height), {{"a", 0, -22, 40}, {"b", 0, 0, 40}});
    EXPECT_FLOAT_EQ(height, 22 + 22);
    Draw(QStringLiteral("\\< a\\cr \\p:20: b\\cr c"), 2, &height);
    EXPECT_FLOAT_EQ(height, 22 + 44 + 22);
    // Sizes of 2 or less are not taken; absurd sizes are held to 500 points.
    ExpectRuns(Draw(QStringLiteral("\\< \\p:2: a\\p:99999: b\\p0 c"), 2),
               {{"a", 0, 0, 20}, {"b", 10, 22 - 1100, 1000}, {"c", 510, 0, 20}});

    EXPECT_FLOAT_EQ(MarkupLineHeight(QStringLiteral("\\< a\\cr \\p:20: b\\>"), 1, font, 2), 22);
    EXPECT_FLOAT_EQ(MarkupLineHeight(QStringLiteral("\\< a\\cr \\p:20: b\\>"), 9, font, 2), 44);
    EXPECT_FLOAT_EQ(MarkupLineHeight(QStringLiteral("\\< a\\p:1: b\\>"), 1, font, 2), 22);
    EXPECT_FLOAT_EQ(MarkupLineHeight(QStringLiteral("\\< a\\p:12: b\\>"), 1, font, 2), 12 * 2 * 1.1f);
    EXPECT_FLOAT_EQ(MarkupLineHeight(QStringLiteral("\\< a\\p:99999: b\\>"), 1, font, 2), 500 * 2 * 1.1f);
    // An escaped backslash before "cr" is text: the line goes on.
    EXPECT_FLOAT_EQ(MarkupLineHeight(QStringLiteral("\\< a\\\\cr \\p:20: b\\>"), 1, font, 2), 44);
    EXPECT_FLOAT_EQ(MarkupLineHeight(QStringLiteral("a\\p:20: b"), 1, font, 2), 22);
}

TEST_F(MarkupRenderer, FirstLineHandBack) {
    RecordingSurface dc;
    auto firstLine = [&](QString& text, float wrap) {
        float width = wrap, height = 0;
        return DrawMarkupText(dc, 0, text, 0, 0, 0, 0, kMarkupFirstLine, width, height, 0, font, 2, 400);
    };
    QString text = QStringLiteral("\\< ab\\cr cd");
    EXPECT_EQ(firstLine(text, 1000), QStringLiteral("\\< ab\\cr"));
    EXPECT_EQ(text, QStringLiteral("\\< cd\\>"));
    EXPECT_EQ(firstLine(text, 1000), QStringLiteral("\\< cd\\>\\>"));
    EXPECT_EQ(text, QString());

    text = QStringLiteral("\\< \\i1 ab\\cr cd");
    firstLine(text, 1000);
    EXPECT_EQ(text, QStringLiteral("\\< \\i1 cd\\>"));

    // Every state in force at the break is restored, in a fixed order.
    text = QStringLiteral("\\< \\p:14: \\+1 \\u1 \\b1 \\c:ff: \\f:Courier New: x\\cr y");
    firstLine(text, 1000);
    EXPECT_EQ(text, QStringLiteral("\\< \\f:Courier New: \\c:FF: \\b1 \\u1 \\+1 \\p:14: y\\>"));

    // Broken at the width: "ab" fits in 25 units, "c" does not.
    text = QStringLiteral("\\< abcd");
    float width = 25, height = 0;
    EXPECT_EQ(DrawMarkupText(dc, 0, text, 0, 0, 0, 0, kMarkupFirstLine, width, height, 0, font, 2, 400),
              QStringLiteral("\\< ab"));
    EXPECT_EQ(text, QStringLiteral("\\< cd\\>"));
    EXPECT_FLOAT_EQ(width, 25);
    EXPECT_FLOAT_EQ(height, 22);

    // Broken at the width where a line may end, the last such place before it: after a blank
    // (not inside "cd"), with the state of that place; after a separator; beside a wide character.
    const struct {
        const char16_t* text;
        const char16_t* first;
        const char16_t* rest;
    } breaks[] = {
        {u"\\< \\i1 ab cd", u"\\< \\i1 ab", u"\\< \\i1 cd\\>"},
        {u"\\< a/bcd", u"\\< a/", u"\\< bcd\\>"},
        {u"\\< ab測定", u"\\< ab測", u"\\< 定\\>"},
    };
    for (const auto& b : breaks) {
        text = QString::fromUtf16(b.text);
        EXPECT_EQ(firstLine(text, 45), QString::fromUtf16(b.first));
        EXPECT_EQ(text, QString::fromUtf16(b.rest));
    }

    // Narrower than the first character: an empty first line, the whole text back.
    text = QStringLiteral("\\< abc");
    EXPECT_EQ(firstLine(text, 5), QStringLiteral("\\<"));
    EXPECT_EQ(text, QStringLiteral("\\< abc\\>"));

    // Nothing visible after the break: no rest.
    text = QStringLiteral("\\< ab\\cr \\i1 \\b1 \\>");
    firstLine(text, 1000);
    EXPECT_EQ(text, QString());
    EXPECT_TRUE(dc.CallsOf(Kind::Text).empty());  // measuring draws nothing
}

TEST_F(MarkupRenderer, WrapsAtTheWidth) {
    RecordingSurface dc;
    QString text = QStringLiteral("\\< abcde");
    float width = 25, height = 0;
    EXPECT_EQ(DrawMarkupText(dc, 1, text, 0, 0, 0, 0, kMarkupWrap, width, height, 3, font, 2, 400), QString());
    EXPECT_EQ(text, QStringLiteral("\\< abcde"));
    const auto calls = dc.CallsOf(Kind::Text);
    ExpectRuns(calls, {{"ab", 0, 0, 20}, {"cd", 3, 22, 20}, {"e", 3, 44, 20}});
    EXPECT_FLOAT_EQ(width, 25);
    EXPECT_FLOAT_EQ(height, 66);

    // A long line breaks exactly where the next character would pass the width.
    dc.ClearCalls();
    text = QStringLiteral("\\< ") + QString(250, u'a');
    width = 1005;
    DrawMarkupText(dc, 1, text, 0, 0, 0, 0, kMarkupWrap, width, height, 0, font, 2, 400);
    const auto lines = dc.CallsOf(Kind::Text);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].Bytes.size(), 100);
    EXPECT_EQ(lines[1].Bytes.size(), 100);
    EXPECT_EQ(lines[2].Bytes.size(), 50);
    EXPECT_EQ(lines[2].Points[0], QPoint(0, 44));
}

TEST_F(MarkupRenderer, RotationDirectionAndColour) {
    RecordingSurface dc;
    float width = 0, height = 0;
    QString text = QStringLiteral("\\< A\\cr B");
    DrawMarkupText(dc, 1, text, 100, 100, 30, 0, kMarkupAllLines, width, height, 0, font, 2, 400);
    DrawMarkupText(dc, -1, text, 100, 100, 30, 0, kMarkupAllLines, width, height, 0, font, 2, 400);
    DrawMarkupText(dc, 1, text, 100, 100, 400, 0, kMarkupAllLines, width, height, 0, font, 2, 400);
    const auto calls = dc.CallsOf(Kind::Text);
    ASSERT_EQ(calls.size(), 6u);
    // B's cell corner is at (0, 22) in the text: turned by 30 degrees, and mirrored with dir -1.
    EXPECT_EQ(calls[1].Points[0], QPoint(111, 119));
    EXPECT_EQ(calls[1].Font.Escapement, 300);
    EXPECT_EQ(calls[3].Points[0], QPoint(111, 81));
    EXPECT_EQ(calls[3].Font.Escapement, -300);
    EXPECT_EQ(calls[5].Font.Escapement, 400);  // 400 degrees is 40
    EXPECT_EQ(calls[5].Points[0],
              QPoint(int(std::lround(100 + 22 * std::sin(40 * M_PI / 180))), int(std::lround(100 + 22 * std::cos(40 * M_PI / 180)))));

    dc.ClearCalls();
    text = QStringLiteral("\\< \\c:FF: a\\c0 b\\c:: c");
    DrawMarkupText(dc, 1, text, 0, 0, 0, 0x00FF00, kMarkupAllLines, width, height, 0, font, 2, 400);
    const auto colours = dc.CallsOf(Kind::Text);
    ASSERT_EQ(colours.size(), 3u);
    EXPECT_EQ(colours[0].State.TextColor, 0x0000FF);
    EXPECT_EQ(colours[1].State.TextColor, 0x00FF00);
    EXPECT_EQ(colours[2].State.TextColor, 0);
    EXPECT_EQ(colours[0].State.Background, BackgroundMode::Transparent);
    EXPECT_EQ(font.Color, 0x00FF00);  // the record takes the colour argument
}

TEST_F(MarkupRenderer, BracketPlainEmptyAndGreek) {
    const auto plain = Draw(QStringLiteral("abc"), 2);
    const auto markup = Draw(QStringLiteral("\\< abc\\>"), 2);
    ASSERT_EQ(plain.size(), 1u);
    ASSERT_EQ(markup.size(), 1u);
    EXPECT_EQ(plain[0].Text, markup[0].Text);
    EXPECT_EQ(plain[0].Font, markup[0].Font);
    const auto italic = Draw(QStringLiteral("\\i(x)"), 2);
    ASSERT_EQ(italic.size(), 1u);
    EXPECT_TRUE(italic[0].Font.Italic);

    RecordingSurface dc;
    QString empty;
    float width = 7, height = 8;
    EXPECT_EQ(DrawMarkupText(dc, 1, empty, 0, 0, 0, 0, kMarkupAllLines, width, height, 0, font, 2, 400), QString());
    EXPECT_TRUE(dc.Calls().empty());
    EXPECT_EQ(width, 7);
    EXPECT_EQ(height, 8);

    const auto greek = Draw(QStringLiteral("\\< \\g1 l\\g0 /nm"), 2);
    ASSERT_EQ(greek.size(), 2u);
    EXPECT_EQ(greek[0].Text, QStringLiteral("λ"));
    EXPECT_EQ(greek[0].Font.FaceName, GreekFontName);
    EXPECT_EQ(greek[0].Font.Charset, 2);
    EXPECT_EQ(greek[1].Text, QStringLiteral("/nm"));
    EXPECT_EQ(greek[1].Font.FaceName, QStringLiteral("Arial"));
    // Character codes: "\'b4:" under the Greek font is the multiplication sign.
    const auto times = Draw(QStringLiteral("\\< 2\\g1 \\'b4:\\g0 3"), 2);
    ASSERT_EQ(times.size(), 3u);
    EXPECT_EQ(times[1].Text, QStringLiteral("×"));
}

TEST_F(MarkupRenderer, MeasuredWidth) {
    RecordingSurface dc;
    const QString twoLines = QStringLiteral("\\< ab\\cr cd\\tb e");
    EXPECT_FLOAT_EQ(MarkupTextWidth(dc, twoLines, font, 2, 0, 400), 20);
    EXPECT_FLOAT_EQ(MarkupTextWidth(dc, twoLines, font, 2, 1, 400), 50);
    EXPECT_FLOAT_EQ(MarkupTextWidth(dc, QStringLiteral("\\< a\\+1 b\\-0 \\\\\\'41:"), font, 2, 0, 400), 10 + 6.5f + 20);
    // A size of 2 or less is not taken; absurd sizes are held to 500 points.
    EXPECT_FLOAT_EQ(MarkupTextWidth(dc, QStringLiteral("\\< \\p:0.5: a\\p:999999: b"), font, 2, 0, 400),
                    10 + 500);
    EXPECT_FLOAT_EQ(MarkupTextWidth(dc, QStringLiteral("a\\i(b)"), font, 2, 0, 400), 20);  // bracket text
    font.Italic = FontFlag(true);
    EXPECT_FLOAT_EQ(MarkupTextWidth(dc, QStringLiteral("\\< a"), font, 2, 0, 400), 10 + 1.1f);
    font.Italic = 0;
}

// A text is measured in the fonts and sizes it is drawn in: the measured width of one line without
// tabs or italic switches is the width the layout draws, and each character is measured in the face
// it is drawn in.
TEST_F(MarkupRenderer, MeasuredAsDrawn) {
    const char* const texts[] = {
        "\\< a\\b1 b\\g1 c\\+1 d",
        "\\< \\p:2: abc",  // sizes of 2 or less are not taken
        "\\< \\p:1.5: ab\\p0 c",
        "\\< \\p:12: a\\+1 b",      // a script of the size the text asks for
        "\\< \\+1 a\\p0 b",         // the base size, still at the script's ratio
        "\\< \\f:No Such Font: a",  // the font named, as the text is drawn in it
    };
    for (const char* t : texts) {
        const QString text = QString::fromUtf8(t);
        SCOPED_TRACE(text.toStdString());
        float drawnWidth = 0;
        const auto drawn = Draw(text, 2, nullptr, &drawnWidth);
        RecordingSurface dc;
        EXPECT_FLOAT_EQ(MarkupTextWidth(dc, text, font, 2, 0, 400), drawnWidth);
        std::vector<QString> drawnFaces, measuredFaces;
        for (const auto& c : drawn)
            for (qsizetype k = 0; k < c.Text.size(); ++k) drawnFaces.push_back(c.Font.FaceName);
        for (const LogicalFont& f : dc.MeasuredFonts()) measuredFaces.push_back(f.FaceName);
        EXPECT_EQ(measuredFaces, drawnFaces);
    }
}

TEST_F(MarkupRenderer, ScriptsAndGreekOnAnImage) {
    // One line with a superscript, a subscript and Greek letters, for the eye.
    font.Name = QStringLiteral("Times New Roman");
    font.Size = 20;
    {
        QImage sample(420, 90, QImage::Format_RGB32);
        sample.fill(Qt::white);
        PainterSurface dc(sample);
        QString text = QStringLiteral("\\< A\\+1 2\\+0 B\\-1 3\\-0 = \\g1 abl\\g0 /cm\\+1 -1\\+0 \\cr \\i1 \\c:FF: red\\c0 \\i0  x\\tb y");
        float width = 0, height = 0;
        DrawMarkupText(dc, 1, text, 10, 5, 0, 0, kMarkupAllLines, width, height, 0, font, 1.5f, 400);
        dc.End();
        sample.save(lqtest::KeptPicturePath(QStringLiteral("markup_sample.png")));
    }

    // The ink box of one text drawn alone at (10, 10).
    auto inkBox = [&](const QString& text) {
        QImage img(200, 120, QImage::Format_RGB32);
        img.fill(Qt::white);
        PainterSurface dc(img);
        QString t = text;
        float width = 0, height = 0;
        DrawMarkupText(dc, 1, t, 10, 10, 0, 0, kMarkupAllLines, width, height, 0, font, 2, 400);
        dc.End();
        QRect box;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (qGray(img.pixel(x, y)) < 128) box |= QRect(x, y, 1, 1);
        return std::make_pair(box, img);
    };
    const auto [normal, normalImg] = inkBox(QStringLiteral("\\< H"));
    const auto [super, superImg] = inkBox(QStringLiteral("\\< \\+1 H"));
    const auto [sub, subImg] = inkBox(QStringLiteral("\\< \\-1 H"));
    ASSERT_FALSE(normal.isEmpty());
    // Both scripts are smaller; the superscript stands higher, the subscript lower than the letter.
    EXPECT_LT(super.height(), normal.height());
    EXPECT_LT(sub.height(), normal.height());
    EXPECT_LT(super.bottom(), normal.bottom() - 5);
    EXPECT_GT(sub.bottom(), normal.bottom());
    EXPECT_GT(sub.top(), normal.top() + 5);
    EXPECT_LE(super.top(), normal.top() + 1);

    // Greek runs show the Greek letters.
    const QImage greek = inkBox(QStringLiteral("\\< \\g1 abg\\g0")).second;
    QImage letters(200, 120, QImage::Format_RGB32);
    letters.fill(Qt::white);
    {
        PainterSurface dc(letters);
        FontRecord greekFont = font;
        greekFont.Charset = 128;
        DrawRotatedText(dc, 10, 10, QStringLiteral("αβγ"), greekFont, 0, 2, 400);
        dc.End();
    }
    EXPECT_EQ(greek, letters);
}

// The characters other systems' Shift-JIS tables read where code page 932 reads a look-alike (the
// saves write them as that look-alike): each is drawn as a character, never "?", by the markup
// renderer on the screen as on the 600-dpi print, in a Japanese and in a Western face (as itself where
// a face has it, else as its look-alike: the wave dash, which no code page here holds, as "～").
TEST_F(MarkupRenderer, PairCharactersDrawAsTheirLookAlikesOnTheScreenAndThePrint) {
    const struct {
        QChar pair;
        QChar lookAlike;
    } pairs[] = {{u'\u301C', u'\uFF5E'}, {u'\u2016', u'\u2225'}, {u'\u2212', u'\uFF0D'},
                 {u'\u2014', u'\u2015'}, {u'\u203E', u'\uFFE3'}};
    static_assert(std::size(pairs) == std::size(cp932::kOtherSystemsForms));
    // The ink of a text drawn alone through the markup renderer at `dpi` (12 points).
    const auto ink = [&](const QString& text, int dpi) {
        QImage page(dpi * 2, dpi / 2, QImage::Format_RGB32);
        page.fill(Qt::white);
        PainterSurface dc(page, BitmapCaps(page.size(), dpi));
        QString t = QStringLiteral("\\< ") + text + QStringLiteral("\\>");
        float width = 0, height = 0;
        DrawMarkupText(dc, 1, t, 4, 4, 0, 0, kMarkupAllLines, width, height, 0, font, dpi / 72.0f * 12 / font.Size,
                       400);
        dc.End();
        return page;
    };
    for (const char* face : {"ＭＳ ゴシック", "Arial"}) {
        font.Name = QString::fromUtf8(face);
        ValidateFontRecord(font);
        const QImage question = ink(QStringLiteral("?"), 600);
        for (const auto& p : pairs) {
            SCOPED_TRACE(std::string(face) + " U+" + QString::number(p.pair.unicode(), 16).toStdString());
            // What the screen's and the print's surfaces are given: the same runs, without a "?".
            const std::vector<RecordingSurface::Call> screen = Draw(QStringLiteral("\\< ") + p.pair, 96 / 72.0f);
            const std::vector<RecordingSurface::Call> print = Draw(QStringLiteral("\\< ") + p.pair, 600 / 72.0f);
            ASSERT_EQ(screen.size(), print.size());
            for (size_t k = 0; k < screen.size(); ++k) {
                EXPECT_EQ(screen[k].Bytes, print[k].Bytes);
                EXPECT_EQ(screen[k].Font.Charset, print[k].Font.Charset);
                EXPECT_FALSE(screen[k].Text.contains(u'?')) << screen[k].Text.toStdString();
            }
            // The print shows a character that is not "?".
            const QImage printed = ink(p.pair, 600);
            EXPECT_NE(printed, question);
            bool inked = false;
            for (int y = 0; y < printed.height() && !inked; ++y)
                for (int x = 0; x < printed.width() && !inked; ++x) inked = qGray(printed.pixel(x, y)) < 128;
            EXPECT_TRUE(inked);
            if (p.pair == u'\u301C') {
                EXPECT_EQ(printed, ink(p.lookAlike, 600));
                EXPECT_EQ(ink(p.pair, 96), ink(p.lookAlike, 96));
            }
        }
    }
}
