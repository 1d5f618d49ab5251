#include "markup/rtf_renderer.h"

#include <gtest/gtest.h>

#include "core/font_services.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "platform/drawing/recording_surface.h"

using namespace lq;
using Kind = RecordingSurface::Kind;

inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace {

// The recording surface draws each character half its height wide; the base font is 10 points.
class RtfRenderer : public testing::Test {
protected:
    void SetUp() override {
        InitProgramState();
        InitPrintTables();
        InitDefaultSettings();  // super/subscript ratio 0.65
        font.Name = QStringLiteral("Arial");
        font.Size = 10;
        font.Charset = 0;
    }

    struct Result {
        std::vector<RecordingSurface::Call> runs;
        float width = -1, height = -1;
    };

    Result Draw(const QString& rtf, float scale, int16_t dir = 1, float angle = 0) {
        RecordingSurface dc;
        Result r;
        DrawRtfText(dc, dir, 0, rtf, 0, 0, angle, r.width, r.height, font, scale);
        r.runs = dc.CallsOf(Kind::Text);
        return r;
    }

    FontRecord font;
};

// An RTF string with an Arial entry, a Symbol entry and a red colour entry around `body`.
QString Rtf(const QString& body) {
    return QStringLiteral(
               "{\\rtf1{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}{\\f1\\fnil\\fcharset2 Symbol;}}"
               "{\\colortbl ;\\red255\\green0\\blue0;}\\viewkind4\\uc1\\pard") +
           body;
}
QString Rtf(const char16_t* body) {
    return Rtf(QString::fromUtf16(body));
}

struct Run {
    const char* text;
    int x, y, fontHeight;
};

struct LayoutCase {
    const char* name;
    const char16_t* body;
    float scale;
    std::vector<Run> runs;
    float width, height;
};

// At scale 20 a 10-point line is 220 high, a character 100 wide, a tab stop 760 wide; super- and
// subscripts are 6.5 points (font height 130, cell 143).
const LayoutCase kLayouts[] = {
    {"body without text", uR"( \par })", 20, {}, 0, 220},
    {"one line at the record's size", uR"( AB\par })", 20, {{"AB", 0, 0, 200}}, 200, 220},
    {"a larger second line", uR"( a\par\fs40 b\par })", 20, {{"a", 0, 0, 200}, {"b", 0, 220, 400}}, 200, 660},
    {"paragraph ends after the text", uR"( a\par\par\par })", 20, {{"a", 0, 0, 200}}, 100, 220},
    {"tab at x 0", uR"(\tab a\par })", 20, {{"a", 760, 0, 200}}, 860, 220},
    {"super, then back",
     uR"( a\super b\nosupersub c\par })",
     20,
     {{"a", 0, 0, 200}, {"b", 100, 0, 130}, {"c", 165, 0, 200}},
     265,
     220},
    {"sub",
     uR"( a\sub b\nosupersub c\par })",
     20,
     {{"a", 0, 0, 200}, {"b", 100, 77, 130}, {"c", 165, 0, 200}},
     265,
     220},
    {"up after a size",
     uR"(\fs40 a\up6 b\up0 c\par })",
     20,
     {{"a", 0, 0, 400}, {"b", 200, 0, 260}, {"c", 330, 0, 400}},
     530,
     440},
    // A non-breaking hyphen is a hyphen; an optional one shows only where a line breaks.
    {"escapes", uR"( a\~b\_c\-d\{\}\\\par })", 20, {{"a b-cd{}\\", 0, 0, 200}}, 900, 220},
    {"text after the last control word", uR"( ab})", 20, {{"ab", 0, 0, 200}}, 200, 220},
    {"broken at a million units",
     uR"( abcd\par })",
     60000,
     {{"abc", 0, 0, 600000}, {"d", 0, 660000, 600000}},
     1000000,
     1320000},
    // Each character wider than the limit: every one begins a line, as tall as the largest size
    // from there to its paragraph's end.
    {"broken at every character",
     uR"( ab\fs30 c\fs40 d\par e\par })",
     250000,
     {{"a", 0, 8250000, 2500000},
      {"b", 0, 13750000, 2500000},
      {"c", 0, 17875000, 3750000},
      {"d", 0, 19250000, 5000000},
      {"e", 0, 24750000, 5000000}},
     2500000,
     30250000},
    {"unread groups",
     uR"( a{\*\bkmkstart x}{\pict\fs90 00}{\field{\*\fldinst HYPERLINK}{\fldrslt b}}\par })",
     20,
     {{"a", 0, 0, 200}, {"b", 100, 0, 200}},
     200,
     220},
    {"huge size held to 500 points", uR"(\fs99999999999 a\par })", 1, {{"a", 0, 0, 500}}, 250, 550},
};

TEST_F(RtfRenderer, Layout) {
    for (const LayoutCase& c : kLayouts) {
        SCOPED_TRACE(c.name);
        const Result r = Draw(Rtf(c.body), c.scale);
        ASSERT_EQ(r.runs.size(), c.runs.size());
        for (size_t k = 0; k < c.runs.size(); ++k) {
            EXPECT_EQ(r.runs[k].Text, QString::fromUtf8(c.runs[k].text));
            EXPECT_EQ(r.runs[k].Points[0], QPoint(c.runs[k].x, c.runs[k].y)) << c.runs[k].text;
            EXPECT_EQ(r.runs[k].Font.Height, -c.runs[k].fontHeight) << c.runs[k].text;
        }
        EXPECT_FLOAT_EQ(r.width, c.width);
        EXPECT_FLOAT_EQ(r.height, c.height);
        // Measuring alone gives the same extent and draws nothing.
        const Result m = Draw(Rtf(c.body), c.scale, 0);
        EXPECT_TRUE(m.runs.empty());
        EXPECT_FLOAT_EQ(m.width, c.width);
        EXPECT_FLOAT_EQ(m.height, c.height);
    }
}

TEST_F(RtfRenderer, NothingWithoutRtfOrFontTable) {
    for (const QString& text : {QStringLiteral("plain text"), QStringLiteral("\\< a\\>"),
                                QStringLiteral("{\\rtf1\\pard a\\par }"), QString()}) {
        SCOPED_TRACE(text.toStdString());
        RecordingSurface dc;
        float width = 7, height = 9;
        DrawRtfText(dc, 1, 0, text, 0, 0, 0, width, height, font, 20);
        EXPECT_TRUE(dc.Calls().empty());
        EXPECT_EQ(width, 7);
        EXPECT_EQ(height, 9);
    }
}

TEST_F(RtfRenderer, TabStopsEndAtStop99) {
    QString body = QStringLiteral(" ");
    for (int k = 0; k < 100; ++k) body += QStringLiteral("\\tab ");
    const Result r = Draw(Rtf(body + QStringLiteral("a\\par }")), 20);
    ASSERT_EQ(r.runs.size(), 1u);
    EXPECT_EQ(r.runs[0].Points[0], QPoint(99 * 760, 0));
}

TEST_F(RtfRenderer, FontsStylesAndColours) {
    RecordingSurface dc;
    float width = 0, height = 0;
    DrawRtfText(dc, 1, 0, Rtf(uR"(\cf1 a\f1\b b\f0\b0\i\cf7 c\cf0\fs30 d\cf1\ul e\pard f\'ec\par })"), 0, 0,
                0, width, height, font, 20);
    const auto runs = dc.CallsOf(Kind::Text);
    ASSERT_EQ(runs.size(), 6u);
    const int32_t red = 0x0000FF;
    EXPECT_EQ(runs[0].State.TextColor, red);
    EXPECT_EQ(runs[1].Font.FaceName, u"Symbol");  // the Symbol entry draws "b" as beta
    EXPECT_EQ(runs[1].Font.Charset, 2);
    EXPECT_EQ(runs[1].Font.Weight, 700);
    EXPECT_EQ(runs[2].Font.FaceName, u"Arial");
    EXPECT_TRUE(runs[2].Font.Italic);
    EXPECT_EQ(runs[2].State.TextColor, red);  // "\cf7" is beyond the table
    EXPECT_EQ(runs[3].State.TextColor, 0);    // "\cf0": black
    EXPECT_EQ(runs[3].Font.Height, -300);
    EXPECT_TRUE(runs[4].Font.Underline);
    EXPECT_EQ(runs[4].State.TextColor, red);
    // "\pard": the record's font, black, no styles; "\'ec" in the Western entry is the code page
    // 1252 character.
    EXPECT_EQ(runs[5].Bytes, QByteArray("f\xEC"));
    EXPECT_EQ(runs[5].Text, u"fì");
    EXPECT_EQ(runs[5].State.TextColor, 0);
    EXPECT_FALSE(runs[5].Font.Underline || runs[5].Font.Italic);
    EXPECT_EQ(runs[5].Font.Height, -200);
    EXPECT_EQ(dc.State().Background, BackgroundMode::Transparent);
}

TEST_F(RtfRenderer, Rotation) {
    // The second line's run has its top at 220: at 330 degrees it goes to (sin * 220, cos * 220).
    const QString rtf = Rtf(uR"( a\par b\par })");
    for (const int16_t dir : {1, -1}) {
        SCOPED_TRACE(dir);
        const Result r = Draw(rtf, 20, dir, -30);
        ASSERT_EQ(r.runs.size(), 2u);
        EXPECT_EQ(r.runs[1].Points[0], QPoint(-110, 191 * dir));
        EXPECT_EQ(r.runs[1].Font.Escapement, 3300 * dir);
    }
}

}  // namespace
