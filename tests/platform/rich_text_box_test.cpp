#include "platform/richtext/rich_text_box.h"

#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

using namespace lq;

inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace {

// One run of the box's text with what the RTF gave it.
struct Run {
    QString text;
    QString face;
    int charset = 0;
    double size = 0;
    bool bold = false, italic = false, underline = false, strike = false;
    QString colour;  // "" when the run has no colour of its own
    int vertical = 0;
};

std::vector<Run> Runs(const RichTextBox& box) {
    std::vector<Run> runs;
    for (QTextBlock b = box.document()->begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            Run r;
            r.text = it.fragment().text();
            r.face = f.property(kRtfFaceProperty).toString();
            r.charset = f.intProperty(kRtfCharsetProperty);
            r.size = f.fontPointSize();
            r.bold = f.fontWeight() >= QFont::DemiBold;
            r.italic = f.fontItalic();
            r.underline = f.fontUnderline();
            r.strike = f.fontStrikeOut();
            if (f.hasProperty(QTextFormat::ForegroundBrush)) r.colour = f.foreground().color().name();
            r.vertical = f.verticalAlignment() == QTextCharFormat::AlignSuperScript ? 1
                         : f.verticalAlignment() == QTextCharFormat::AlignSubScript ? -1
                                                                                    : 0;
            runs.push_back(r);
        }
    }
    return runs;
}

// The help text's way of writing: Japanese in a face of character set 128, a Symbol entry, a
// colour table with an automatic first entry.
const char16_t* const kSample =
    uR"({\rtf1\ansi\ansicpg932\deff0{\fonttbl{\f0\fnil\fcharset128 \'82\'6c\'82\'72 \'96\'be\'92\'a9;}{\f1\fnil\fcharset2 Symbol;}{\f2\fswiss\fcharset0 Arial;}}
{\colortbl ;\red255\green0\blue0;\red0\green0\blue128;}
{\*\generator Writer 1.0;}\viewkind4\uc1\pard\cf0\f0\fs20 \'82\'a0\b b\b0\i i\i0\ul u\ulnone\strike s\strike0\par
\cf1\fs24 x\up6 2\up0\dn6 3\dn0\cf0\fs20\tab\f1 abg\f0\'b1\par
{\f2 caf\'e9 \{\}\\}\u945?z{\pict\wmetafile8 0102}{\field{\*\fldinst HYPERLINK "q"}{\fldrslt link}}\par
})";

TEST(RichTextBox, ReadsRuns) {
    RichTextBox box;
    box.SetTextRTF(QString::fromUtf16(kSample));
    EXPECT_EQ(box.Text(), QStringLiteral("あbius\r\nx23\tαβγｱ\r\ncafé {}\\αzlink"));
    const auto runs = Runs(box);
    ASSERT_EQ(runs.size(), 13u);
    const QString mincho = QStringLiteral("ＭＳ 明朝");
    EXPECT_EQ(runs[0].text, u"あ");
    EXPECT_EQ(runs[0].face, mincho);
    EXPECT_EQ(runs[0].charset, 128);
    EXPECT_EQ(runs[0].size, 10);
    EXPECT_TRUE(runs[1].bold);
    EXPECT_TRUE(runs[2].italic);
    EXPECT_TRUE(runs[3].underline);
    EXPECT_TRUE(runs[4].strike);
    EXPECT_EQ(runs[5].text, u"x");
    EXPECT_EQ(runs[5].colour, u"#ff0000");
    EXPECT_EQ(runs[5].size, 12);
    EXPECT_EQ(runs[6].vertical, 1);
    EXPECT_EQ(runs[7].vertical, -1);
    EXPECT_EQ(runs[8].text, u"\t");
    EXPECT_EQ(runs[8].colour, QString());  // "\cf0": the automatic colour
    EXPECT_EQ(runs[9].text, u"αβγ");
    EXPECT_EQ(runs[9].face, u"Symbol");
    EXPECT_EQ(runs[9].charset, 2);
    EXPECT_EQ(runs[10].text, u"ｱ");
    EXPECT_EQ(runs[11].text, u"café {}\\");
    EXPECT_EQ(runs[11].face, u"Arial");
    EXPECT_EQ(runs[12].text, u"αzlink");  // "\u945" and the field's visible result
    EXPECT_EQ(runs[12].face, mincho);
}

TEST(RichTextBox, WritesItsOwnForm) {
    RichTextBox box;
    box.SetTextRTF(QString::fromUtf16(kSample));
    const QString rtf = box.TextRTF();
    const QString expected[] = {
        // The tables as read, the names as code page 932 bytes.
        QStringLiteral("{\\fonttbl{\\f0\\fnil\\fcharset128 \\'82\\'6c\\'82\\'72 \\'96\\'be\\'92\\'a9;}"
                       "{\\f1\\fnil\\fcharset2 Symbol;}{\\f2\\fnil\\fcharset0 Arial;}}"),
        QStringLiteral("{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue128;}"),
        // The body starts in the face, size and colour the RTF started with.
        QStringLiteral(
            "\\viewkind4\\uc1\\pard\\cf0\\f0\\fs20 \\'82\\'a0\\b b\\b0\\i i\\i0\\ul u\\ulnone\\strike s"
            "\\par\r\n"),
        QStringLiteral(
            "\\cf1\\fs24\\strike0 x\\up6 2\\dn6 3\\cf0\\fs20\\dn0 \\tab \\f1 abg\\f0 \\'b1\\par\r\n"),
        // A Greek run goes to the Symbol entry as Latin letters; western bytes by code page 1252;
        // the Greek letter read from "\u945" is a character of code page 932.
        QStringLiteral("\\f2 caf\\'e9 \\{\\}\\\\\\f0 \\'83\\'bfzlink\\par\r\n}"),
    };
    for (const QString& part : expected)
        EXPECT_TRUE(rtf.contains(part)) << part.toStdString() << "\n" << rtf.toStdString();

    // Its own form reads back to itself.
    RichTextBox again;
    again.SetTextRTF(rtf);
    EXPECT_EQ(again.TextRTF(), rtf);
    EXPECT_EQ(again.Text(), box.Text());
}

TEST(RichTextBox, CharactersItsCharacterSetCannotWrite) {
    RichTextBox box;
    box.SetTextRTF(
        QStringLiteral(
            "{\\rtf1{\\fonttbl{\\f0\\fcharset0 Arial;}{\\f1\\fcharset2 Symbol;}}\\pard\\f0\\fs20 ") +
        QStringLiteral("a吸b\\f1 c吸\\f0 \\u-10179?\\u56832?\\par }"));
    EXPECT_EQ(box.Text(), QStringLiteral("a吸bχ吸\U0001F600"));
    const QString rtf = box.TextRTF();
    // Japanese in a western face goes through the face's entry of character set 128; in the Symbol
    // face, and outside code page 932, it goes by its UTF-16 code, with "?" for other readers.
    EXPECT_TRUE(rtf.contains(QStringLiteral("{\\f2\\fnil\\fcharset128 Arial;}"))) << rtf.toStdString();
    EXPECT_TRUE(
        rtf.contains(QStringLiteral("a\\f2 \\'8b\\'7a\\f0 b\\f1 c\\u21560?\\f0 \\u-10179?\\u-8704?\\par")))
        << rtf.toStdString();
    RichTextBox again;
    again.SetTextRTF(rtf);
    EXPECT_EQ(again.Text(), box.Text());
}

// The characters a code page 932 file's bytes that are no character read as (a lead byte alone,
// the single bytes 80, A0, FD..FF) come back from the box's RTF as themselves, in a Japanese face
// and in a Western one (which writes them through its Japanese entry), before a blank, a letter or
// a lead byte, and at the end.
TEST(RichTextBox, CharactersOfBytesThatAreNoCharacterComeBackThroughItsRtf) {
    const char16_t kChars[] = {0xF781, 0xF782, 0xF79F, 0xF7E0, 0xF7FC, 0x0080, 0xF8F0, 0xF8F1, 0xF8F2, 0xF8F3};
    for (const char* face : {"ＭＳ Ｐゴシック", "Arial"}) {
        for (const char16_t u : kChars) {
            SCOPED_TRACE(QStringLiteral("%1 U+%2").arg(QString::fromUtf8(face)).arg(u, 4, 16).toStdString());
            const QString c(QChar{u});
            const QString text = QStringLiteral("a") + c + QStringLiteral(" b") + c + QStringLiteral("x") + c +
                                 QStringLiteral("あ") + c;
            RichTextBox box;
            box.SetFont(QFont(QString::fromUtf8(face), 9));
            box.SetText(text);
            ASSERT_EQ(box.Text(), text);
            const QString rtf = box.TextRTF();
            RichTextBox again;
            again.SetTextRTF(rtf);
            EXPECT_EQ(again.Text(), text) << rtf.toStdString();
        }
    }
}

TEST(RichTextBox, PlainTextAndTheBoxFont) {
    RichTextBox box;
    box.SetFont(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));
    box.SetText(QStringLiteral("一行目\r\n\tb\\{"));
    EXPECT_EQ(box.Text(), QStringLiteral("一行目\r\n\tb\\{"));
    const QString rtf = box.TextRTF();
    EXPECT_TRUE(rtf.startsWith(
        QStringLiteral("{\\rtf1\\ansi\\ansicpg932\\deff0{\\fonttbl{\\f0\\fnil\\fcharset128 "
                       "\\'82\\'6c\\'82\\'72 \\'82\\'6f\\'83\\'53\\'83\\'56\\'83\\'62\\'83\\'4e;}}")))
        << rtf.toStdString();
    EXPECT_TRUE(rtf.endsWith(QStringLiteral(
        "\\pard\\cf0\\f0\\fs18 \\'88\\'ea\\'8d\\'73\\'96\\'da\\par\r\n\\tab b\\\\\\{\\par\r\n}")))
        << rtf.toStdString();
    // Text that is not RTF is taken as plain text; an empty box writes one paragraph end.
    box.SetTextRTF(QStringLiteral("not {rtf}"));
    EXPECT_EQ(box.Text(), QStringLiteral("not {rtf}"));
    box.SetText(QString());
    EXPECT_TRUE(box.TextRTF().endsWith(QStringLiteral("\\fs18 \\par\r\n}")));
}

TEST(RichTextBox, ParagraphEnds) {
    const struct {
        const char16_t* body;
        const char16_t* text;
    } cases[] = {
        {uR"(a\par })", u"a"},       {uR"(a\par\par })", u"a\r\n"},
        {uR"(a\par b})", u"a\r\nb"}, {uR"(a\line b\par })", u"a\r\nb"},
        {uR"(\par })", u""},         {uR"(a)", u"a"},
        {uR"(a{\b b)", u"ab"},
    };
    RichTextBox box;
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.body).toStdString());
        box.SetTextRTF(QStringLiteral("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\pard ") + QString::fromUtf16(c.body));
        EXPECT_EQ(box.Text(), QString::fromUtf16(c.text));
    }
}

TEST(RichTextBox, HiddenBox) {
    auto* registered = new RichTextBox();
    SetHiddenRichTextBox(registered);
    EXPECT_EQ(&HiddenRichTextBox(), registered);
    delete registered;  // a deleted box drops out
    RichTextBox& own = HiddenRichTextBox();
    EXPECT_FALSE(own.isVisible());
    EXPECT_EQ(&HiddenRichTextBox(), &own);
}

}  // namespace
