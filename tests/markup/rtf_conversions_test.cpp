/*
 * Tests converting the program's markup to RTF and back. Markup is written either as the assembled
 * form (AssembleMarkupRtf) or as the rich-text box's form (MarkupToRtf). RtfToMarkup reads it back
 * and also rewrites the caller's font record from the document's font table and first size.
 * Table-driven cases cover round trips, reading outside RTF, font-table handling and
 * ScaleRtfSizes. The fixture initialises program state and print tables before each test, and the
 * reading tests swap in a fake font table for their scope.
 */
#include "markup/rtf_conversions.h"

#include <gtest/gtest.h>

#include "core/font_services.h"
#include "core/state.h"
#include "test_support.h"

using namespace lq;

// Lets gtest print QString values in failure messages as quoted UTF-8 text.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace {

// The record goes through ValidateFontRecord, which fills in what the caller left out.
// WesternBaseFontKeepsJapaneseText relies on Arial coming out with character set 0.
FontRecord Font(const QString& name, float size) {
    FontRecord f;
    f.Name = name;
    f.Size = size;
    ValidateFontRecord(f);
    return f;
}

// A font record as a caller hands it in, not validated.
FontRecord RawFont(const QString& name, float size, int16_t charset) {
    FontRecord f;
    f.Name = name;
    f.Size = size;
    f.Charset = charset;
    return f;
}

// One markup string and what it becomes after going out to RTF and back. Most cases are unchanged
// or only normalised, for example trimmed font names, upper-case colours and a 10.26-point size
// snapped to 10.5.
struct RoundTrip {
    const char16_t* markup;
    const char16_t* back;     // after the assembled RTF (and after the box's, unless `boxBack` is given)
    const char16_t* boxBack;  // after the box's own RTF, where the box drops a code that changes nothing
    // The default colour, handed to the writer and to RtfToMarkup alike. With 0x8000, a "\c0"
    // comes back as an explicit "\c:8000:".
    int32_t colour;
};

// Written with raw strings so that every backslash is one character. "%1" is the font an unknown
// name becomes.
const RoundTrip kRoundTrips[] = {
    {uR"(\< abc\>)", uR"(\< abc\>)", nullptr, 0},
    {uR"(\< 吸光度 ｱｲｳ\>)", uR"(\< 吸光度 ｱｲｳ\>)", nullptr, 0},
    {uR"(\< a\i1 b\i0 c\b1 d\b0 e\u1 f\u0 g\s1 h\s0 i\>)",
     uR"(\< a\i1 b\i0 c\b1 d\b0 e\u1 f\u0 g\s1 h\s0 i\>)", nullptr, 0},
    {uR"(\< x\+1 2\+0 y\-1 3\-0 z\>)", uR"(\< x\+1 2\+0 y\-1 3\-0 z\>)", nullptr, 0},
    {uR"(\< \g1 l\g0 = 500 nm, \g1 Dn\f0 \>)", uR"(\< \g1 l\f0 = 500 nm, \g1 Dn\>)", nullptr, 0},
    {uR"(\< a\f:Arial: b\f0 c\>)", uR"(\< a\f:Arial: b\f0 c\>)", nullptr, 0},
    {uR"(\< a\f:  Arial  : b\>)", uR"(\< a\f:Arial: b\>)", nullptr, 0},
    {uR"(\< a\f:No Such Face: b\>)", uR"(\< a\f:%1: b\>)", nullptr, 0},
    {uR"(\< a\p:10.5: b\p:12: c\p0 d\p:10: e\>)", uR"(\< a\p:10.5: b\p:12: c\p0 de\>)", nullptr, 0},
    {uR"(\< a\p:10.26: b\p:abc: c\>)", uR"(\< a\p:10.5: bc\>)", nullptr, 0},
    {uR"(\< a\c:ff: b\c0 c\c:FF0000: d\>)", uR"(\< a\c:FF: b\c0 c\c:FF0000: d\>)", nullptr, 0},
    {uR"(\< a\c:0: b\>)", uR"(\< ab\>)", nullptr, 0},
    {uR"(\< \c0 a\c:FF: b\c0 c\>)", uR"(\< \c:8000: \c:8000: a\c:FF: b\c:8000: c\>)",
     uR"(\< \c:8000: a\c:FF: b\c:8000: c\>)", 0x8000},
    {uR"(\< a\c0 b\>)", uR"(\< \c:8000: a\c:8000: b\>)", uR"(\< \c:8000: ab\>)", 0x8000},
    {uR"(\< a\tb b\tb\tb c\>)", uR"(\< a\tb b\tb \tb c\>)", nullptr, 0},
    {uR"(\< a\cr b\cr\cr c\>)", uR"(\< a\cr b\cr \cr c\>)", nullptr, 0},
    {uR"(\< a\cr \>)", uR"(\< a\cr \>)", nullptr, 0},
    {uR"(\< \'82A0:\'41: \'5c:\>)", uR"(\< あA \\\>)", nullptr, 0},
    {uR"(\< {a} \\ b\\\\\>)", uR"(\< {a} \\ b\\\\\>)", nullptr, 0},
    {uR"(\< a\zz b\d1 c\>)", uR"(\< abc\>)", nullptr, 0},
    {uR"(\< trailing   \>)", uR"(\< trailing   \>)", nullptr, 0},
    {uR"(\i(x) \p12(y))", uR"(\< \i1 x\i0  \p:12: y\p0 \>)", uR"(\< \i1 x\i0  \p:12: y\>)", 0},
    {u"plain", uR"(\< plain\>)", nullptr, 0},
};

// Every test needs program state and the print tables set up before any conversion runs.
class RtfConversions : public testing::Test {
protected:
    void SetUp() override {
        InitProgramState();
        InitPrintTables();
    }
};

// Each markup makes two trips: through the assembled RTF, then through the box's RTF. Both must
// leave the font record with the base face, character set and 10 points.
TEST_F(RtfConversions, MarkupThroughRtfAndBack) {
    // The "\g1" cases expect Greek text to be written through a Symbol entry.
    ASSERT_EQ(GreekFontName, u"Symbol");
    const FontRecord base = Font(QStringLiteral("ＭＳ 明朝"), 10);
    FontRecord missing;
    missing.Name = QStringLiteral("No Such Face");
    // Validating a missing face replaces its name, and that replacement is what the "%1" cases
    // expect back.
    ValidateFontRecord(missing);
    for (const RoundTrip& c : kRoundTrips) {
        const QString markup = QString::fromUtf16(c.markup);
        SCOPED_TRACE(markup.toStdString());
        const QString back = QString::fromUtf16(c.back).replace(QStringLiteral("%1"), missing.Name);
        const QString boxBack = c.boxBack ? QString::fromUtf16(c.boxBack) : back;

        FontRecord font = base;
        // A 10-point base and no "\fs" override means the record's size stays 10 after reading.
        EXPECT_EQ(RtfToMarkup(AssembleMarkupRtf(markup, base, c.colour), font, c.colour), back);
        EXPECT_EQ(font.Name, base.Name);
        EXPECT_EQ(font.Charset, base.Charset);
        EXPECT_EQ(font.Size, 10);

        font = base;
        const QString rtf = MarkupToRtf(markup, base, c.colour);
        EXPECT_EQ(RtfToMarkup(rtf, font, c.colour), boxBack) << rtf.toStdString();
        EXPECT_EQ(font.Name, base.Name);
        EXPECT_EQ(font.Charset, base.Charset);
        EXPECT_EQ(font.Size, 10);
    }
}

// An Arial base font holds code page 1252, yet the kanji must still round-trip intact.
TEST_F(RtfConversions, WesternBaseFontKeepsJapaneseText) {
    // The box writes what code page 1252 cannot hold through the face's Japanese entry.
    const FontRecord base = Font(QStringLiteral("Arial"), 9);
    ASSERT_EQ(base.Charset, 0);
    const QString markup = QStringLiteral("\\< abc 吸光度 \\b1 é\\b0 x\\>");
    FontRecord font = base;
    const QString rtf = MarkupToRtf(markup, base, 0);
    EXPECT_TRUE(rtf.contains(QStringLiteral("\\fcharset128 Arial;"))) << rtf.toStdString();
    // "é" is a byte of the Western entry, read back in code page 1252.
    EXPECT_EQ(RtfToMarkup(rtf, font, 0), markup);
    EXPECT_EQ(font.Name, u"Arial");
    EXPECT_EQ(font.Size, 9);
}

// The exact text of the assembled form. Entry f0 is the base font and f1 is always the Symbol
// font, so "\f:" codes start at f2.
TEST_F(RtfConversions, AssembledForm) {
    const FontRecord arial = RawFont(QStringLiteral("Arial"), 10, 0);
    EXPECT_EQ(AssembleMarkupRtf(QStringLiteral("\\< a\\+1 2\\+0 \\>"), arial, 0),
              QStringLiteral("{\\rtf1{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}{\\f1\\fnil\\fcharset2 Symbol;}}"
                             "{\\colortbl ;\\red0\\green0\\blue0;}\\viewkind\\uc14\\pard\\cf1\\f0\\fs20 "
                             "a\\up6 2\\up0 \\par }"));
    // The same "\f:" code twice gives two entries; a colour of value 0 writes nothing.
    const QString twice = AssembleMarkupRtf(
        QStringLiteral("\\< \\f:Arial: a\\f:Arial: b\\c:0: c\\c:FF: d\\>"), arial, 0x123456);
    // Each "\f:" code gets its own table entry, with no sharing even when the face repeats.
    EXPECT_TRUE(
        twice.contains(QStringLiteral("{\\f2\\fnil\\fcharset0 Arial;}{\\f3\\fnil\\fcharset0 Arial;}")));
    // The int colour keeps red in its low byte: 0x123456 gives red 0x56 = 86, green 0x34 = 52,
    // blue 0x12 = 18. cf1 is the default colour and cf2 is "\c:FF:", pure red.
    EXPECT_TRUE(
        twice.contains(QStringLiteral("{\\colortbl ;\\red86\\green52\\blue18;\\red255\\green0\\blue0;}")));
    // "\c:0:" adds no colour entry and no "\cf", so "b" and "c" run together.
    EXPECT_TRUE(twice.endsWith(QStringLiteral("\\f2 a\\f3 bc\\cf2 d\\par }")));
    // Sizes: 10.5 points is 21 half-points, 11 points' offset is 6.6 -> 7; "\p0" the record's size.
    const FontRecord eleven = RawFont(QStringLiteral("Arial"), 11, 0);
    // The subscript offset is taken from the record's 11 points, giving 6.6 -> 7, although 10.5
    // points is in force; 10.5 would give 6.3. "\p0" returns to \fs22.
    EXPECT_TRUE(AssembleMarkupRtf(QStringLiteral("\\< \\p:10.5: a\\-1 b\\p0 c\\>"), eleven, 0)
                    .endsWith(QStringLiteral("\\fs22 \\fs21 a\\dn7 b\\fs22 c\\par }")));
    // Empty markup gives empty RTF from both writers, not an empty document.
    EXPECT_EQ(AssembleMarkupRtf(QString(), arial, 0), QString());
    EXPECT_EQ(MarkupToRtf(QString(), arial, 0), QString());
}

// One piece of RTF from outside the program and the markup it should read as.
struct ReadCase {
    const char* name;
    const char16_t* rtf;
    const char16_t* markup;
    // The record's size afterwards is the first "\fs" in half-points divided by two ("\fs24" ->
    // 12), or 10 when the text names none.
    float size;  // the font record's size afterwards
};

// Read with the caller's font "Fake Mincho" (charset 128), 9 points.
const ReadCase kReads[] = {
    {"no size gives 10", uR"({\rtf1{\fonttbl{\f0\fnil\fcharset128 Fake Mincho;}}\pard a\par })", uR"(\< a\>)",
     10},
    {"black before text",
     uR"({\rtf1{\fonttbl{\f0 Fake Mincho;}}{\colortbl ;\red0\green0\blue0;\red255\green0\blue0;}\pard\cf1\fs24 a\cf2 b\cf1 c\cf9 d\par })",
     uR"(\< a\c:FF: b\c0 cd\>)", 12},
    {"two paragraph ends give one", uR"({\rtf1{\fonttbl{\f0 X;}}\pard a\par\par })", uR"(\< a\cr \>)", 10},
    {"the base font is the default entry, not the caller's font",
     uR"({\rtf1\deff0{\fonttbl{\f0 Fake Sans;}{\f1 Fake Mincho;}}\pard\f1 a\f0 b{\f1 c}\par })",
     uR"(\< \f:Fake Mincho: a\f0 b\f:Fake Mincho: c\>)", 10},
    {"pard after text resets", uR"({\rtf1{\fonttbl{\f0 X;}}\pard\i a\pard b\par })",
     uR"(\< \i1 a\i0 \b0 \u0 \s0 \f0 \p0 \c0 \+0 b\>)", 10},
    {"escapes", uR"({\rtf1{\fonttbl{\f0 X;}}\pard \'82\'a0\'b1\'5c\'7b\'ec a\~b\_c\-d\{\}\\\par })",
     // An optional hyphen shows only where a line breaks: a markup line never breaks there.
     uR"(\< あｱ\\{ｵ a b-cd{}\\\>)", 10},
    {"each run in its entry's code page",
     uR"({\rtf1\deff0{\fonttbl{\f0\fnil\fcharset0 X;}{\f1\fnil\fcharset128 X;}})"
     uR"(\pard\f0 R\'e9\'b5 \f1\'8b\'7a\'b1{\f0\'c5}\'93\'fa\plain\'e9\par })",
     uR"(\< Réµ 吸ｱÅ日é\>)", 10},
    {"an entry without a character set: the document's code page, whatever face it names",
     uR"({\rtf1\ansi\ansicpg1251{\fonttbl{\f0 Fake Sans;}{\f1 Fake Gothic;}{\f2 X;}}\pard\f0\'cf\f1\'f0\f2\'e8\par })",
     uR"(\< П\f:Fake Gothic: р\f:X: и\>)", 10},
    {"a document in code page 1252", uR"({\rtf1\ansi\ansicpg1252{\fonttbl{\f0 X;}}\pard \'e9\par })",
     uR"(\< é\>)", 10},
    {"characters by their code",
     uR"({\rtf1{\fonttbl{\f0 X;}}\pard a\u233?b{\uc2\u8451\'81\'8e}c\u-10179?\u-8704 ?\par })",
     u"\\< aéb℃c\U0001F600\\>", 10},
    {"a character above ASCII ends a word", u"{\\rtf1{\\fonttbl{\\f0 X;}}\\pard\\bé\\par }", uR"(\< \b1 é\>)",
     10},
    {"size held to 500", uR"({\rtf1{\fonttbl{\f0 X;}}\pard\fs20 a\fs99999999999999999999 b\par })",
     uR"(\< a\p:500: b\>)", 10},
    // Any number the table defines has its entry (a word processor numbers its theme fonts from
    // 31500); a number without one changes nothing.
    {"huge font numbers", uR"({\rtf1{\fonttbl{\f0 X;}{\f2000000000 Y;}}\pard a\f2000000000 b\f1 c\par })",
     uR"(\< a\f:Y: bc\>)", 10},
    {"unread groups",
     uR"({\rtf1{\fonttbl{\f0 X;}}\pard a{\*\bkmkstart q}{\pict\wmetafile8 0102}{\object{\*\objdata 00}}{\field{\*\fldinst HYPERLINK "x"}{\fldrslt link}}\par })",
     uR"(\< alink\>)", 10},
    {"text after the last word", uR"({\rtf1{\fonttbl{\f0 X;}}\pard\b a b})", uR"(\< \b1 a b\>)", 10},
    {"cut short", uR"({\rtf1{\fonttbl{\f0 X;}}\pard\b a\fs)", uR"(\< \b1 a\>)", 10},
    {"up and dn",
     uR"({\rtf1{\fonttbl{\f0 X;}}\pard a\up3 b\up0 c\dn d\dn2 e\super f\nosupersub g\sub h\par })",
     uR"(\< a\+1 b\+0 c\-0 d\-1 e\+1 f\+0 g\-1 h\>)", 10},
};

// Every case starts from a fresh 9-point Fake Mincho record, so a size or face left by one case
// cannot leak into the next.
TEST_F(RtfConversions, RtfToMarkupReads) {
    lqtest::ScopedFontTable fonts(lqtest::FakeFontTable());
    for (const ReadCase& c : kReads) {
        SCOPED_TRACE(c.name);
        FontRecord font = RawFont(QStringLiteral("Fake Mincho"), 9, 128);
        EXPECT_EQ(RtfToMarkup(QString::fromUtf16(c.rtf), font, 0), QString::fromUtf16(c.markup));
        EXPECT_EQ(font.Size, c.size);
    }
}

// Checks how RtfToMarkup picks the caller's new font record from the document's font table.
TEST_F(RtfConversions, RtfToMarkupFontTable) {
    lqtest::ScopedFontTable fonts(lqtest::FakeFontTable());
    // Not RTF: unchanged, the record untouched.
    FontRecord font = RawFont(QStringLiteral("Fake Sans"), 9, 0);
    // Text that is not RTF comes back as it was.
    EXPECT_EQ(RtfToMarkup(QStringLiteral("\\< a\\>"), font, 0), QStringLiteral("\\< a\\>"));
    EXPECT_EQ(font, RawFont(QStringLiteral("Fake Sans"), 9, 0));

    // Only a symbol font: the whole text is Greek and the caller's font stays.
    EXPECT_EQ(RtfToMarkup(
                  QStringLiteral("{\\rtf1{\\fonttbl{\\f0\\fnil\\fcharset2 Symbol;}}\\pard\\fs20 abg\\par }"),
                  font, 0),
              QStringLiteral("\\< \\g1 abg\\g0 \\>"));
    // With only a Symbol entry there is no base face to take, so the caller's name and character
    // set remain.
    EXPECT_EQ(font.Name, u"Fake Sans");
    EXPECT_EQ(font.Charset, 0);

    // A symbol font first among others: the next entry is the base font, the symbol font's text Greek.
    font = RawFont(QStringLiteral("Fake Sans"), 9, 0);
    EXPECT_EQ(
        RtfToMarkup(QStringLiteral("{\\rtf1{\\fonttbl{\\f0\\fcharset2 Symbol;}{\\f1\\fcharset0 Fake Serif;}}"
                                   "\\pard\\f1 a\\f0 b\\f1 c\\par }"),
                    font, 0),
        QStringLiteral("\\< a\\g1 b\\f0 c\\>"));
    // With Symbol first, the next entry, f1, becomes the base font; its text carries no "\f" code,
    // while Symbol text becomes "\g1".
    EXPECT_EQ(font.Name, u"Fake Serif");

    // An entry that is not installed keeps the character set it names, 1 when it names none; an
    // installed one takes the installed set.
    const struct {
        const char16_t* entry;
        const char16_t* name;
        int16_t charset;
    } entries[] = {
        {uR"({\f0\fnil\fcharset128 Not Installed;})", u"Not Installed", 128},
        {uR"({\f0\fnil Not Installed;})", u"Not Installed", 1},
        {uR"({\f0\fnil\fcharset0 Fake Mincho;})", u"Fake Mincho", 128},
        {uR"({\f0\fnil\fcharset0 ;})", u"Fake Sans", 0},
        {uR"({\f0\fnil\fcharset128 \'82\'6c\'82\'72 \'96\'be\'92\'a9;})", u"ＭＳ 明朝", 128},
    };
    // Each entry stands alone as the whole font table, and its face becomes the record's. An empty
    // face name keeps the caller's face and set. The last entry's name is written as code-page 932
    // bytes.
    for (const auto& e : entries) {
        SCOPED_TRACE(QString::fromUtf16(e.entry).toStdString());
        font = RawFont(QStringLiteral("Fake Sans"), 9, 0);
        RtfToMarkup(QStringLiteral("{\\rtf1{\\fonttbl") + QString::fromUtf16(e.entry) +
                        QStringLiteral("}\\pard a\\par }"),
                    font, 0);
        EXPECT_EQ(font.Name, QString::fromUtf16(e.name));
        // Fake Mincho is installed with set 128 in the fake table, so its written "\fcharset0" is
        // overridden.
        EXPECT_EQ(font.Charset, e.charset);
    }
}

TEST_F(RtfConversions, ScaleRtfSizes) {
    const QString header = QStringLiteral(
        "{\\rtf1{\\fonttbl{\\f0\\fnil\\fcharset0 Arial\\fs30;}}{\\colortbl ;\\red0\\green0\\blue0;}"
        "{\\*\\generator Writer\\fs50 \\super;}\\viewkind4\\uc1");
    // The cases show the results. 20 half-points times 2 gives 40. 21 times 1.5 gives 31.5,
    // written as 32. 2 half-points is raised to 4, and a huge size is held to 1000. A bare "\fs"
    // is dropped, and an escaped "\\fs20" is text and left alone.
    const struct {
        const char16_t* body;
        float factor;
        const char16_t* scaled;
    } cases[] = {
        {uR"(\pard\fs20 a\super b\nosupersub c\par })", 2, uR"(\pard\fs40 a\up12 b\dn0\up0 c\par })"},
        {uR"(\pard\fs20 a\par })", 0.1f, uR"(\pard\fs4 a\par })"},
        {uR"(\pard\super x\sub y\par })", 0.1f, uR"(\pard\up6 x\dn6 y\par })"},
        {uR"(\pard\fs21 a\up0 b\up3 c\dn d\dn0 e\fs f\par })", 1.5f,
         uR"(\pard\fs32 a\up0 b\up10 c\dn10 d\dn0 e f\par })"},
        {uR"(\pard\fs99999999999999999 a\par })", 3, uR"(\pard\fs1000 a\par })"},
        {uR"(\pard a\\fs20 b\par })", 2, uR"(\pard a\\fs20 b\par })"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.body).toStdString());
        EXPECT_EQ(ScaleRtfSizes(header + QString::fromUtf16(c.body), c.factor),
                  header + QString::fromUtf16(c.scaled));
    }
    // A string that does not start as an RTF document is returned unchanged, even when it holds
    // "\fs".
    EXPECT_EQ(ScaleRtfSizes(QStringLiteral("\\fs20 a"), 2), QStringLiteral("\\fs20 a"));
}

}  // namespace
