#include <gtest/gtest.h>

#include "core/font_services.h"
#include "core/state.h"
#include "markup/markup_conversions.h"

using namespace Qt::StringLiterals;

using namespace lq;

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

enum class Conv { BracketToMarkup, MarkupToBracket, MarkupToPlain, StripSize, StripSizeAndFont };

QString Convert(Conv c, const QString& in) {
    switch (c) {
        case Conv::BracketToMarkup: return BracketToMarkup(in);
        case Conv::MarkupToBracket: return MarkupToBracket(in);
        case Conv::MarkupToPlain: return MarkupToPlain(in);
        case Conv::StripSize: return StripSizeCodes(in);
        case Conv::StripSizeAndFont: return StripSizeAndFontCodes(in);
    }
    return {};
}

struct Case {
    Conv conv;
    const char16_t* in;
    const char16_t* out;
};

// Written with raw strings so that every backslash is one character.
const Case kCases[] = {
    // Bracket text to markup.
    {Conv::BracketToMarkup, u"", u""},
    {Conv::BracketToMarkup, u"abc", uR"(\< abc\>)"},
    {Conv::BracketToMarkup, uR"(\< already \i1 markup)", uR"(\< already \i1 markup)"},
    {Conv::BracketToMarkup, uR"(\i(x) y)", uR"(\< \i1 x\i0  y\>)"},
    {Conv::BracketToMarkup, uR"(\P12(a))", uR"(\< \p:12: a\p0\>)"},
    {Conv::BracketToMarkup, uR"(\p10.5(a))", uR"(\< \p:10.5: a\p0\>)"},
    {Conv::BracketToMarkup, uR"(\p 1x2(a))", uR"(\< \p:12: a\p0\>)"},
    {Conv::BracketToMarkup, uR"(\p1.2.3(a))", uR"(\< a)\>)"},
    {Conv::BracketToMarkup, uR"(\=(a,b))", uR"(\< \-1 a\+1 b\+0\>)"},
    {Conv::BracketToMarkup, uR"(\=(a)x)", uR"(\< \-1 a\-0 x\>)"},
    {Conv::BracketToMarkup, uR"(\=((a,b),c))", uR"(\< \-1 (a,b)\+1 c\+0\>)"},
    {Conv::BracketToMarkup, uR"(a,b)", uR"(\< a,b\>)"},
    {Conv::BracketToMarkup, uR"(a(b)c)", uR"(\< a(b)c\>)"},
    {Conv::BracketToMarkup, uR"(a)b)", uR"(\< a)b\>)"},
    {Conv::BracketToMarkup, uR"(x\(13)y)", uR"(\< x\cr y\>)"},
    {Conv::BracketToMarkup, uR"(\(65))", uR"(\< A\>)"},
    {Conv::BracketToMarkup, uR"(\(33440))", u"\\< \u3042\\>"},  // 82A0: hiragana a
    {Conv::BracketToMarkup, uR"(a\(7)b\(abc)c\(70000)d)", uR"(\< abcd\>)"},
    {Conv::BracketToMarkup, uR"(\(92)p)", uR"(\< \\p\>)"},
    {Conv::BracketToMarkup, u"a\r\n", uR"(\< a\>)"},
    {Conv::BracketToMarkup, u"a\r\n\r\nb", uR"(\< a\cr \cr b\>)"},
    {Conv::BracketToMarkup, u"a\n\rb\rc\nd", uR"(\< a\cr b\cr c\cr d\>)"},
    {Conv::BracketToMarkup, uR"(\p(x))", uR"(\< x)\>)"},
    {Conv::BracketToMarkup, uR"(a\cr b)", uR"(\< a\c:0: r b\>)"},
    {Conv::BracketToMarkup, uR"(\cff(red)\H0000ff(blue))", uR"(\< \c:FF: red\c0 \c:FF: blue\c0\>)"},
    {Conv::BracketToMarkup, uR"(\cFFFFFFFF(x))", uR"(\< x)\>)"},
    {Conv::BracketToMarkup, uR"(\f: Arial (x)y)", uR"(\< \f:Arial: x\f0 y\>)"},
    {Conv::BracketToMarkup, uR"(\f:(x))", uR"(\< x)\>)"},
    {Conv::BracketToMarkup, uR"(\G(l)/nm)", uR"(\< \g1 l\g0 /nm\>)"},
    {Conv::BracketToMarkup, uR"(\r(a)\u(b)\s(c)\b(d)\+(e)\-(f))",
     uR"(\< a\u1 b\u0 \s1 c\s0 \b1 d\b0 \+1 e\+0 \-1 f\-0\>)"},
    {Conv::BracketToMarkup, uR"(C:\\dir\xyz)", uR"(\< C:\\dirz\>)"},
    {Conv::BracketToMarkup, uR"(\i(open)", uR"(\< \i1 open\>)"},
    {Conv::BracketToMarkup, uR"(a\\cr)", uR"(\< a\\cr\>)"},  // a backslash and "cr", not a line break
    {Conv::BracketToMarkup, u"tab\there", u"\\< tab\there\\>"},

    // Markup to bracket text.
    {Conv::MarkupToBracket, u"ab", u"ab"},
    {Conv::MarkupToBracket, u"plain", u"plain"},
    {Conv::MarkupToBracket, uR"(\< \i1 x\i0 y\>)", uR"(\i(x)y)"},
    {Conv::MarkupToBracket, uR"(\< \p:12: a\>)", uR"(\p12(a))"},
    {Conv::MarkupToBracket, uR"(\< \p:0: a\p:x: b\>)", uR"(ab)"},
    {Conv::MarkupToBracket, uR"(\< \i0 abc\>)", uR"()abc)"},
    {Conv::MarkupToBracket, uR"(\< \i1 a\b1 b\i0 c\b0\>)", uR"(\i(a\b(b)c))"},
    {Conv::MarkupToBracket, uR"(\< \f: Arial : a\f:: b\>)", uR"(\f:Arial(ab))"},
    {Conv::MarkupToBracket, uR"(\< \c:ff: a\c0 \c:: b\>)", uR"(\cFF(a)\c0(b))"},
    {Conv::MarkupToBracket, uR"(\< a\\b\'5c:\'41:\cr c\tb d\> tail)", u"a\\\\b\\\\A\r\ncd"},
    {Conv::MarkupToBracket, uR"(\< \+1 -1\+0 \-1 2\-0 \g1 l\g0 \s1 \u1 x)", uR"(\+(-1)\-(2)\g(l)\s(\u(x)))"},

    // Markup to plain text.
    {Conv::MarkupToPlain, uR"(\< a\\b\'41:\cr c\>)", u"a\\bA\r\nc"},
    {Conv::MarkupToPlain, uR"(\< \f:Arial: x\p:12: y\c:FF: z\c0 \p0  w\> tail)", u"xyz w"},
    {Conv::MarkupToPlain, uR"(\< a\< b)", u"ab"},
    {Conv::MarkupToPlain, u"ab", u"ab"},

    // Size and font codes removed.
    {Conv::StripSize, uR"(\< \p:12: a\p0 b\> tail)", uR"(\< ab\>)"},
    {Conv::StripSize, uR"(\< \f:Arial: a\p:9)", uR"(\< \f:Arial: a)"},
    {Conv::StripSize, u"", u""},
    {Conv::StripSize, u"plain", u""},
    {Conv::StripSizeAndFont, uR"(\< \f:Arial: a\f0 b\>)", uR"(\< \f0 a\f0 b\>)"},
    {Conv::StripSizeAndFont, uR"(\< \p:12: \f:Arial: a\p0 b\>)", uR"(\< \f0 ab\>)"},
    // An escaped backslash before "p:" is text, not a size code, and "\\>" is not the end mark.
    {Conv::StripSize, uR"(\< C:\\p:1 a\\\> b)", uR"(\< C:\\p:1 a\\\>)"},
    {Conv::StripSizeAndFont, uR"(\< x\\f:y: \\p0 z\>)", uR"(\< x\\f:y: \\p0 z\>)"},
};

}  // namespace

TEST(MarkupConversions, Examples) {
    for (const Case& c : kCases) {
        const QString in = QString::fromUtf16(c.in);
        EXPECT_EQ(Convert(c.conv, in), QString::fromUtf16(c.out)) << "conversion " << int(c.conv) << " of "
                                                               << in.toStdString();
    }
}

TEST(MarkupConversions, DeepBracketGroupsAllClose) {
    // Far more open groups than any fixed stack would hold: every one is closed in order.
    QString bracket, expected = QStringLiteral("\\< ");
    for (int k = 0; k < 300; ++k) {
        bracket += QStringLiteral("\\i(");
        expected += QStringLiteral("\\i1 ");
    }
    bracket += u'x';
    expected += u'x';
    for (int k = 0; k < 300; ++k) {
        bracket += u')';
        expected += QStringLiteral("\\i0 ");
    }
    expected.chop(1);
    expected += QStringLiteral("\\>");
    EXPECT_EQ(BracketToMarkup(bracket), expected);
}

TEST(MarkupConversions, RoundTripThroughBracketKeepsTheMarkup) {
    // What the workspace file stores comes back as the same markup.
    const char16_t* texts[] = {
        uR"(\< \g1 l\g0 /nm\>)",
        uR"(\< Wavenumber(cm\+1 -1\+0 )\>)",
        uR"(\< \p:14: \b1 Title\b0 \p0 \cr \c:FF: red\c0  and C:\\dir\>)",
        uR"(\< \f:Arial: a, b\f0\>)",
    };
    for (const char16_t* t : texts) {
        const QString markup = QString::fromUtf16(t);
        EXPECT_EQ(BracketToMarkup(MarkupToBracket(markup)), markup) << markup.toStdString();
    }
}

TEST(MarkupConversions, PlainToMarkup) {
    InitPrintTables();
    ASSERT_FALSE(JapaneseFontName.isEmpty());
    const QString j = QStringLiteral("\\f:") + JapaneseFontName + QStringLiteral(": ");
    const struct {
        QString in;
        int16_t charset;
        QString out;
    } cases[] = {
        {u"C:\\dir"_s, 0, uR"(\< C:\\dir\>)"_s},
        {u"a\tb"_s, 0, u"\\< a    b\\>"_s},
        {u"a\r\nb\n\rc\x01"_s, 0, uR"(\< a\cr b\cr c\>)"_s},
        {u"a\u3042"_s, 0, u"\\< a"_s + j + u"\u3042\\>"_s},
        {u"a\u3042\u3044b\u3046"_s, 0, u"\\< a"_s + j + u"\u3042\u3044\\f0 b"_s + j + u"\u3046\\>"_s},
        {u"a\u3042"_s, 128, u"\\< a\u3042\\>"_s},
        // From "\<" on the text is markup already.
        {uR"(ab\< \i1 c)"_s, 0, uR"(\< ab\i1 c\>)"_s},
        // Markup: further start marks and control characters go; an escaped backslash stays.
        {u"\\< x\\< y\\<z\x02w\\\\<v"_s, 0, uR"(\< xyzw\\<v\>)"_s},
        {uR"(\< \f:Arial( x)"_s, 0, uR"(\< \f:Arial: x\>)"_s},
        {u"\\< \\f:\uFF2D\uFF33 \u30B4:x\u3042"_s, 0, u"\\< \\f:\uFF2D\uFF33 \u30B4:x"_s + j + u"\u3042\\>"_s},
    };
    for (const auto& c : cases) EXPECT_EQ(PlainToMarkup(c.in, c.charset), c.out) << c.in.toStdString();
}
