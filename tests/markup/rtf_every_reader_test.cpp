// One table of RTF texts through every reader of RTF: the rich-text box, RtfToMarkup (its markup
// drawn by the markup renderer), the RTF renderer, and each of them again on the RTF that
// ScaleRtfSizes gives. Every reader reads each text as the RTF standard does: the same
// characters, each in the face of its font.
//
// The classes: line ends inside every escape form (they are no text, and count for no "\uc"
// skip); a lead byte whose trail byte comes in another form than "\'xx" (a plain character, an
// escaped backslash or brace, after line ends or across a group's brace) in each double-byte
// set; code pages of characters of other lengths, whose bytes are read as one run; font
// tables listed out of order; text before any "\f", with and without "\deff".

#include <gtest/gtest.h>

#include <vector>

#include "base/text/cp932.h"
#include "core/font_services.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "markup/markup_renderer.h"
#include "markup/rtf_conversions.h"
#include "markup/rtf_renderer.h"
#include "platform/drawing/recording_surface.h"
#include "platform/richtext/rich_text_box.h"
#include "typing.h"

using namespace lq;

namespace {

struct ReaderCase {
    const char* name;
    const char16_t* rtf;
    // "[face]text" for each run of characters in one face.
    const char16_t* reading;
};

// The heads the cases share: a Japanese entry 0, and entries of other sets, none installed.
#define HEAD_932 uR"({\rtf1\ansi\ansicpg932\deff0{\fonttbl{\f0\fnil\fcharset128 Jp;}}\pard )"
#define HEAD_LCG                                                                                \
    uR"({\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fnil\fcharset0 Lat;}{\f1\fnil\fcharset204 Cyr;})" \
    uR"({\f2\fnil\fcharset161 Grk;}}\pard )"
#define HEAD_SETS                                                                             \
    uR"({\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fnil\fcharset0 Lat;}{\f1\fnil\fcharset129 Kr;})" \
    uR"({\f2\fnil\fcharset134 Sc;}{\f3\fnil\fcharset136 Tc;}{\f4\fnil\fcharset130 Jh;}}\pard )"

// As a Japanese word processor writes it: code page 932, a Western font 0, a Japanese font 3, and
// theme fonts of high numbers, each with its alternative names and its panose number.
#define HEAD_WP                                                                                                \
    uR"({\rtf1\adeflang1025\ansi\ansicpg932\uc2\adeff31507\deff0\stshfdbch31505\stshfloch31506\deflangfe1041)" \
    uR"({\fonttbl{\f0\froman\fcharset0\fprq2{\*\panose 02020603050405020304}Lat;}{\f1\fnil\fcharset204 Cyr;})" \
    uR"({\f3\fmodern\fcharset128\fprq1{\*\panose 02020609040205080304}Jp{\*\falt MS Mincho};})"                \
    uR"({\fdbmajor\f31501\fbidi \froman\fcharset128\fprq1 Jp;}{\f31505\fbidi \froman\fcharset128\fprq1 Jp;})"  \
    uR"({\f31506\fbidi \froman\fcharset204\fprq2 Cyr;}}{\colortbl;\red0\green0\blue0;})"                       \
    uR"({\*\generator Word;}{\info{\author A}}\viewkind4\uc2)"

const ReaderCase kCases[] = {
    // Line ends are no text: not between "\uN" and what stands for it elsewhere, nor in an escape.
    {"a line end before the fallback", HEAD_932 u"\\u946\r\n?x\\par }", u"[Jp]βx"},
    {"line feeds and returns alone", HEAD_932 u"\\u946\n?\\u947\r?x\\par }", u"[Jp]βγx"},
    {"a two-byte fallback across line ends", HEAD_932 u"{\\uc2\\u8451\r\n\\'81\n\\'8e}x\\par }", u"[Jp]℃x"},
    {"the blank that ends the word, then a line end", HEAD_932 u"\\u946 \r\n?x\\par }", u"[Jp]βx"},
    {"a line end among an escape's digits", HEAD_932 u"\\'8\r\n2\\'a0\\'\r\nb1\\par }", u"[Jp]あｱ"},
    {"a line end between lead and trail escapes", HEAD_932 u"\\'82\r\n\\'a0z\\par }", u"[Jp]あz"},
    {"a line end between a lead and a plain trail", HEAD_932 u"\\'83\nA\\par }", u"[Jp]ア"},
    {"a line end between a lead and an escaped backslash", HEAD_932 u"\\'95\r\n\\\\\\'8e\\'a6\\par }",
     u"[Jp]表示"},

    // A lead byte takes the byte after it in whatever form it comes.
    {"932: plain trails", HEAD_932 u"\\'83A\\'83C\\par }", u"[Jp]アイ"},
    {"932: a plain trail between plain letters", HEAD_932 u"a\\'82b\\par }", u"[Jp]aＣ"},
    {"932: escaped backslash and braces as trails", HEAD_932 u"\\'95\\\\\\'8e\\'a6\\'81\\{\\'81\\}\\par }",
     u"[Jp]表示＋±"},
    {"932: a trail inside the next group", HEAD_932 u"\\'82{\\'a0}z\\par }", u"[Jp]あz"},
    {"932: a trail after the group ends", HEAD_932 u"{\\'82}\\'a0z\\par }", u"[Jp]あz"},
    {"932: a lead byte before a word loses its character", HEAD_932 u"a\\'82\\b b\\'82\\par }", u"[Jp]ab"},
    // A single byte that is no character of code page 932 is dropped, as a lone lead byte is.
    {"932: bytes that are no character", HEAD_932 u"a\\'a0b\\'80c\\'fd\\'fe\\'ffd\\par }", u"[Jp]abcd"},
    {"932: a lead byte before one of them", HEAD_932 u"a\\'82\\'fdb\\'e0\\'ffc\\par }", u"[Jp]abc"},
    {"932: a fallback longer than \\uc says", HEAD_932 u"\\uc1\\u12354\\'82\\'a0x\\par }", u"[Jp]あx"},
    {"129: a plain trail", HEAD_SETS u"\\f1\\'81A\\'c7\n\\'d1\\'b1\\'db\\par }", u"[Kr]갂한글"},
    {"134: a plain trail", HEAD_SETS u"\\f2\\'81@\\'d6\\'d0\\par }", u"[Sc]丂中"},
    {"136: a plain trail", HEAD_SETS u"\\f3\\'a4@\\'a4\\'a4\\par }", u"[Tc]一中"},
    {"130: a plain trail", HEAD_SETS u"\\f4\\'88a\\par }", u"[Jh]가"},

    // Code pages whose characters take more than two bytes: their bytes are one run.
    {"the document in code page 65001",
     uR"({\rtf1\ansi\ansicpg65001\deff0{\fonttbl{\f0\fnil Uni;}}\pard \'e3\'81\'82A\'c3\'a9\'e2)"
     u"\r\n"
     uR"(\'82{\'ac}\par })",
     u"[Uni]あAé€"},
    {"an entry in code page 65001",
     uR"({\rtf1\ansi\ansicpg932\deff0{\fonttbl{\f0\fnil\fcharset128 Jp;}{\f1\fnil\fcharset0\cpg65001 Uni;}})"
     uR"(\pard\f1\'e4\'b8\'ad\'c3\'bc\f0\'82\'a0\par })",
     u"[Uni]中ü[Jp]あ"},
    {"the document in code page 54936",
     uR"({\rtf1\ansi\ansicpg54936\deff0{\fonttbl{\f0\fnil Gb;}}\pard \'81\'30\'89\'38\'d6\'d0\'81\'30\'87\'32\par })",
     u"[Gb]ß中Ä"},
    {"the document in code page 51949",
     uR"({\rtf1\ansi\ansicpg51949\deff0{\fonttbl{\f0\fnil Kr;}}\pard \'c7\'d1\'b1\'db\par })", u"[Kr]한글"},
    // A page in which ASCII is no text (UTF-16) is not taken: the entry's character set is.
    {"an entry in code page 1200",
     uR"({\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fnil\fcharset0 Lat;}{\f1\fnil\fcharset128\cpg1200 Jp;}})"
     uR"(\pard\f1\'82\'a0\f0\'e9\par })",
     u"[Jp]あ[Lat]é"},

    // Fonts listed out of order, and font numbers without an entry.
    {"fonts out of order",
     uR"({\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fnil\fcharset0 Lat;}{\f2\fnil\fcharset204 Cyr;}{\f1\fnil\fcharset161 Grk;}})"
     uR"(\pard\f2\'cf\f1\'e1\f0\'e9\par })",
     u"[Cyr]П[Grk]α[Lat]é"},
    {"a number without an entry changes nothing",
     uR"({\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fnil\fcharset0 Lat;}{\f2\fnil\fcharset204 Cyr;}})"
     uR"(\pard\f2\'cf\f1\'f0\f9\'e8\par })",
     u"[Cyr]При"},

    // Text before any "\f": in the "\deff" font, in font 0 without one.
    {"no \\deff: font 0",
     uR"({\rtf1\ansi\ansicpg1252{\fonttbl{\f0\fnil\fcharset204 Cyr;}{\f1\fnil\fcharset161 Grk;}}\pard \'cf\f1\'e1\par })",
     u"[Cyr]П[Grk]α"},
    {"no \\deff, fonts out of order: font 0",
     uR"({\rtf1\ansi\ansicpg1252{\fonttbl{\f1\fnil\fcharset161 Grk;}{\f0\fnil\fcharset204 Cyr;}}\pard \'cf\f1\'e1\par })",
     u"[Cyr]П[Grk]α"},
    {"\\deff1",
     uR"({\rtf1\ansi\ansicpg1252\deff1{\fonttbl{\f0\fnil\fcharset204 Cyr;}{\f1\fnil\fcharset161 Grk;}}\pard \'e1\f0\'cf\par })",
     u"[Grk]α[Cyr]П"},

    // The font of text is the one its group is in: a group's "\f" ends with the group, "\plain"
    // goes back to the default font, "\pard" changes no font.
    {"a switch inside a group, then text after it", HEAD_LCG u"{\\f1\\'cf}\\'e9\\f1\\'cf\\plain\\'e9\\par }",
     u"[Cyr]П[Lat]é[Cyr]П[Lat]é"},
    {"\\plain after a switch, inside a group", HEAD_LCG u"\\f1\\'cf{\\plain\\'e9}\\'cf\\par }",
     u"[Cyr]П[Lat]é[Cyr]П"},
    {"nested groups", HEAD_LCG u"\\f1\\'cf{\\f2\\'e1{\\f0\\'e9}\\'e1}\\'cf\\par }",
     u"[Cyr]П[Grk]α[Lat]é[Grk]α[Cyr]П"},
    {"\\pard inside a group", HEAD_LCG u"{\\f1\\'cf\\pard\\'cf\\par\\'cf}\\'e9\\par }", u"[Cyr]ПП¶П[Lat]é"},
    {"a symbol in a group's font", HEAD_LCG u"{\\f1\\'cf\\~\\'cf}\\'e9\\par }", u"[Cyr]П П[Lat]é"},
    // A character begun goes on after its group's brace only in a run of its own code page.
    {"a character begun in a group's font is dropped in a font of another code page",
     uR"({\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fnil\fcharset0 Lat;}{\f1\fnil\fcharset128 Jp;}})"
     uR"(\pard{\f1\'82}abc{\f1\'82}\'e9\par })",
     u"[Lat]abcé"},
    {"a character begun in a group's font goes on in another font of its code page",
     uR"({\rtf1\ansi\ansicpg932\deff0{\fonttbl{\f0\fnil\fcharset128 Jp;}{\f1\fnil\fcharset128 Jp2;}})"
     uR"(\pard{\f1\'82}\'a0z\par })",
     u"[Jp2]あ[Jp]z"},
    {"an entry named as the caller's font",
     uR"({\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fnil\fcharset0 Lat;}{\f1\fnil\fcharset0 Caller;}})"
     uR"(\pard\f1 a\f0 b{\f1 c}d\par })",
     u"[Caller]a[Lat]b[Caller]c[Lat]d"},

    // The standard's special characters, as word processors, the clipboard and mail write them.
    {"quotes of a word processor",
     uR"({\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fnil\fcharset0 Calibri;}})"
     uR"(\viewkind4\uc1 \pard\f0\fs22 Don\rquote t say \ldblquote caf\'e9\rdblquote\par})",
     u"[Calibri]Don’t say “café”"},
    {"dashes, bullet and single quotes", HEAD_LCG u"a\\emdash b\\endash c\\bullet d\\lquote e\\rquote\\par }",
     u"[Lat]a—b–c•d‘e’"},
    // Marks that join, part or order characters show nothing: no reader keeps them.
    {"marks that show nothing",
     HEAD_LCG u"a\\zwj b\\zwnj c\\ltrmark d\\rtlmark e\\zwbo f\\zwnbo g{\\f1\\zwj}\\par }", u"[Lat]abcdefg"},
    {"a mark as a character's fallback", HEAD_932 u"\\uc1\\u946\\zwnj x\\uc2\\u947\\zwj\\ltrmark y\\par }",
     u"[Jp]βxγy"},
    {"a special character in a group's font", HEAD_LCG u"{\\f1\\'cf\\emdash\\'cf}\\par }", u"[Cyr]П—П"},
    {"sections, pages, columns, lines and rows end the line",
     HEAD_LCG u"a\\sect b\\page c\\column d\\line e\\lbr1 f\\row g\\par }", u"[Lat]a¶b¶c¶d¶e¶f¶g"},
    {"breaks a layout only reports are no breaks", HEAD_LCG u"a\\softline b\\softpage c\\par }", u"[Lat]abc"},
    // What a "\\u" character's fallback holds: a control symbol or a special character is one.
    {"a control symbol as the fallback", HEAD_932 u"\\uc1\\u946\\~x\\par }", u"[Jp]βx"},
    {"a special character as the fallback", HEAD_LCG u"\\uc1\\u8212\\emdash x\\par }", u"[Lat]—x"},
    {"the Unicode group of \\upr", HEAD_932 u"{\\upr{abc}{\\*\\ud{\\u946?bc}}}\\par }", u"[Jp]βbc"},
    {"\\upr without its Unicode group", HEAD_932 u"{\\upr{abc}}\\par }", u"[Jp]abc"},
    // A Japanese word processor names a font for each range of characters: "\dbch" text is in the
    // double-byte font, "\loch" and "\hich" text in the low or high font by its bytes; its theme
    // fonts are numbered from 31500. Its "\rtlch\af" is the font of right-to-left text.
    {"a word processor's double-byte run",
     HEAD_WP u"\\pard\\plain \\rtlch\\fcs1 \\af0 \\ltrch\\fcs0 \\loch\\f0\\hich\\af0\\dbch\\af3 \\'82\\'a0"
             u"\\'8a\\'bf\\loch\\f0 ab\\par }",
     u"[Jp]あ漢[Lat]ab"},
    {"high and low ranges in one run",
     HEAD_WP u"\\pard\\loch\\af0\\hich\\af1\\dbch\\af3\\loch ab\\'e9c\\par }", u"[Lat]ab[Cyr]й[Lat]c"},
    {"a double-byte character in the high range's font",
     HEAD_WP u"\\pard\\hich\\af3\\dbch\\af3\\loch\\f0 a\\hich\\af3 \\'83\\'40\\loch\\f0 b\\par }",
     u"[Lat]a[Jp]ァ[Lat]b"},
    {"theme fonts numbered above 4095",
     HEAD_WP u"\\pard{\\f31506\\'cf\\'f0\\'e8}\\hich\\af31506\\dbch\\af31505\\loch\\f31506 "
             u"\\'cf{\\dbch\\af31505 \\'82\\'a0}"
             u"\\par }",
     u"[Cyr]ПриП[Jp]あ"},
    {"a Unicode character and its fallback in a double-byte run",
     HEAD_WP u"\\pard\\loch\\f0 a\\dbch\\af3 \\u12354\\'82\\'a0\\u12356\\'82\\'a2\\loch\\f0 b\\par }",
     u"[Lat]a[Jp]あい[Lat]b"},
    {"ranges end with their group and at plain",
     HEAD_WP u"\\pard{\\dbch\\af3 \\'82\\'a0}\\'e9\\dbch\\af3 \\'82\\'a0\\plain \\'e9\\par }",
     u"[Jp]あ[Lat]é[Jp]あ[Lat]é"},
    {"the right-to-left font names no range's font",
     HEAD_WP u"\\pard\\dbch\\af3\\rtlch\\fcs1 \\af0 \\ltrch\\fcs0 \\'82\\'a0\\loch\\f0\\rtlch\\af1\\ltrch "
             u"b\\par }",
     u"[Jp]あ[Lat]b"},
    {"an associated font without an entry changes nothing",
     HEAD_WP u"\\pard\\dbch\\af3\\dbch\\af77 \\'82\\'a0\\par }", u"[Jp]あ"},

    // Hyphens and hidden text: an optional hyphen shows only where a line breaks (no reader breaks
    // a line there), a non-breaking one is a hyphen; hidden text ("\v" up to "\v0", "\plain" or its
    // group's end) is not shown.
    {"an optional hyphen", HEAD_LCG u"co\\-operate{\\f1\\-}\\par }", u"[Lat]cooperate"},
    {"a non-breaking hyphen and space", HEAD_LCG u"a\\_b\\~c{\\f1\\_}\\par }", u"[Lat]a-b c[Cyr]-"},
    {"hidden text", HEAD_LCG u"a{\\v hid\\'cf\\_\\~den}b\\v c\\v0 d{\\v e\\plain f}g\\v1 h\\par }",
     u"[Lat]abdfg"},
    {"hidden text alone", HEAD_LCG u"{\\v hidden}\\par }", u""},
    // The Unicode group of "\upr" is in the font of the other group until it names its own.
    {"the Unicode group of \\upr in the other group's font",
     HEAD_WP u"\\pard a{\\upr{\\f3 \\'82\\'a0}{\\*\\ud{\\u12354\\'82\\'a0}}}b"
             u"{\\upr{\\dbch\\af3 \\'82\\'a2}{\\*\\ud{\\u12356\\'82\\'a2}}}"
             u"{\\upr{\\f3 x}{\\*\\ud{\\f1\\u1055\\'cf\\'cf}}}c\\par }",
     u"[Lat]a[Jp]あ[Lat]b[Jp]い[Cyr]П[Lat]c"},

    // Text before a font table that comes late.
    {"text before the font table",
     uR"({\rtf1\ansi\ansicpg1252 ab{\fonttbl{\f0\fnil\fcharset0 Lat;}}\f0 cd\par })", u"[Lat]abcd"},
};

// A reading: the characters read, each run of one face as "[face]text", a line break as "¶".
class Reading {
public:
    void Add(const QString& face, const QString& text) {
        if (text.isEmpty()) return;
        if (face != face_) out_ += u'[' + face + u']';
        face_ = face;
        out_ += text;
    }
    void Break() { out_ += u'¶'; }
    const QString& Text() const { return out_; }

private:
    QString face_ = QStringLiteral("\x01");
    QString out_;
};

// The texts a surface was given, in their faces; a text drawn further down begins a new line.
QString Drawn(const RecordingSurface& dc) {
    Reading r;
    int y = 0;
    bool first = true;
    for (const RecordingSurface::Call& c : dc.CallsOf(RecordingSurface::Kind::Text)) {
        const int top = c.Points.empty() ? y : c.Points.front().y();
        if (!first && top > y + 2) r.Break();
        first = false;
        y = top;
        r.Add(c.Font.FaceName, c.Text);
    }
    return r.Text();
}

class RtfEveryReader : public testing::Test {
protected:
    void SetUp() override {
        InitProgramState();
        InitPrintTables();
        InitDefaultSettings();
        caller.Name = QStringLiteral("Caller");
        caller.Size = 10;
        caller.Charset = kShiftJisCharset;
    }

    // The box's text as its selection shows it, character by character.
    static QString BoxReading(const QString& rtf) {
        RichTextBox box;
        box.SetTextRTF(rtf);
        Reading r;
        const qsizetype n = box.document()->characterCount() - 1;
        for (qsizetype k = 0; k < n; ++k) {
            box.SetSelStart(static_cast<int32_t>(k));
            box.SetSelLength(1);
            const QString c = box.SelText();
            if (c == QStringLiteral("\r\n"))
                r.Break();
            else
                r.Add(box.SelFontName(), c);
        }
        return r.Text();
    }

    // The markup RtfToMarkup gives, as the markup renderer draws it in the font it reports.
    QString MarkupReading(const QString& rtf, FontRecord& font) const {
        font = caller;
        QString markup = RtfToMarkup(rtf, font, 0);
        RecordingSurface dc;
        float width = 0, height = 0;
        FontRecord base = font;
        DrawMarkupText(dc, 1, markup, 0, 0, 0, 0, kMarkupAllLines, width, height, 0, base, 1, 400);
        return Drawn(dc);
    }

    // What the RTF renderer draws with the font RtfToMarkup reports, as the editors draw.
    static QString RendererReading(const QString& rtf, const FontRecord& font) {
        RecordingSurface dc;
        float width = 0, height = 0;
        DrawRtfText(dc, 1, 0, rtf, 0, 0, 0, width, height, font, 1);
        return Drawn(dc);
    }

    FontRecord caller;
};

TEST_F(RtfEveryReader, EveryReaderReadsAsTheStandard) {
    for (const ReaderCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const QString expected = QString::fromUtf16(c.reading);
        for (const QString& rtf : {QString::fromUtf16(c.rtf), ScaleRtfSizes(QString::fromUtf16(c.rtf), 2)}) {
            SCOPED_TRACE(rtf.toStdString());
            EXPECT_EQ(BoxReading(rtf).toStdString(), expected.toStdString()) << "the box";
            FontRecord font;
            EXPECT_EQ(MarkupReading(rtf, font).toStdString(), expected.toStdString()) << "the markup";
            EXPECT_EQ(RendererReading(rtf, font).toStdString(), expected.toStdString()) << "the renderer";
        }
    }
}

// The box keeps hidden text where it stands, through its own RTF and through edits around it,
// and never shows it.
TEST_F(RtfEveryReader, TheBoxKeepsHiddenTextOnSave) {
    RichTextBox box;
    box.show();
    box.SetTextRTF(QString::fromUtf16(HEAD_LCG u"ab{\\v x\\{y\\'cf}c{\\f1\\v z}\\par d\\par }"));
    EXPECT_EQ(box.Text(), QStringLiteral("abc\r\nd"));
    const QString saved = box.TextRTF();
    EXPECT_EQ(saved.count(QStringLiteral("{\\v x\\{y\\u207?}c")), 1) << saved.toStdString();
    EXPECT_EQ(saved.count(QStringLiteral("{\\v z}\\par")), 1) << saved.toStdString();

    // Its own RTF reads back the same, and every other reader leaves the hidden text out.
    RichTextBox again;
    again.show();
    again.SetTextRTF(saved);
    EXPECT_EQ(again.Text(), box.Text());
    EXPECT_EQ(again.TextRTF(), saved);
    FontRecord font;
    EXPECT_EQ(MarkupReading(saved, font).toStdString(), "[Lat]abc¶d");
    EXPECT_EQ(RendererReading(saved, font).toStdString(), "[Lat]abc¶d");

    // Text typed where it stands comes after it; deleting the text around it keeps it.
    lqtest::ClickThroughWindow(&again);
    again.SetSelStart(2);
    again.SetSelLength(0);
    lqtest::TypeToFocus(QStringLiteral("Q"));
    EXPECT_EQ(again.Text(), QStringLiteral("abQc\r\nd"));
    const QString edited = again.TextRTF();
    EXPECT_EQ(edited.count(QStringLiteral("{\\v x\\{y\\u207?}")), 1) << edited.toStdString();
    EXPECT_LT(edited.indexOf(QStringLiteral("{\\v x")), edited.indexOf(u'Q')) << edited.toStdString();
    again.SetSelStart(0);
    again.SetSelLength(4);
    lqtest::KeyToFocus(Qt::Key_Delete);
    // Both hidden texts now stand at the start of the emptied paragraph, in their order.
    EXPECT_EQ(again.TextRTF().count(QStringLiteral("{\\v x\\{y\\u207?z}\\par")), 1)
        << again.TextRTF().toStdString();

    // A plain text set in its place has none.
    again.SetText(QStringLiteral("plain"));
    EXPECT_FALSE(again.TextRTF().contains(QStringLiteral("\\v ")));
}

// What the box keeps of the standard's spaces and marks goes into a code page 932 file without a
// loss: a space as a blank, a mark as nothing, so no save warns of a character the box never showed.
TEST_F(RtfEveryReader, SpacesAndMarksSaveAsBlanksAndNothing) {
    const struct {
        const char* word;
        const char* written;
    } kWords[] = {{"emspace", "a b"}, {"enspace", "a b"}, {"qmspace", "a b"}, {"zwj", "ab"},  {"zwnj", "ab"},
                  {"ltrmark", "ab"},  {"rtlmark", "ab"},  {"zwbo", "ab"},     {"zwnbo", "ab"}};
    for (const auto& w : kWords) {
        SCOPED_TRACE(w.word);
        RichTextBox box;
        box.SetTextRTF(QString::fromUtf16(HEAD_LCG) +
                       QStringLiteral("a\\%1 b\\par }").arg(QLatin1String(w.word)));
        EXPECT_TRUE(cp932::Unwritable(box.Text()).isEmpty());
        // The markup and the renderer draw in code page 932, the spaces as blanks.
        const QString rtf = box.TextRTF();
        FontRecord font;
        const std::string drawn = "[Lat]" + std::string(w.written);
        EXPECT_EQ(MarkupReading(rtf, font).toStdString(), drawn);
        EXPECT_EQ(RendererReading(rtf, font).toStdString(), drawn);
        EXPECT_EQ(cp932::Encode(box.Text()), QByteArray(w.written));
        RichTextBox again;
        again.SetTextRTF(box.TextRTF());
        EXPECT_EQ(cp932::Encode(again.Text()), QByteArray(w.written));

        // Each is one of the characters a "\u" character's fallback holds, as a word of the
        // standard's table: with "?" it makes the two "\uc2" passes over (a word the table does not
        // hold ends the fallback, and the "?" would show).
        RichTextBox fallback;
        fallback.SetTextRTF(QString::fromUtf16(HEAD_LCG) +
                            QStringLiteral("\\uc2\\u946\\%1\\'3fx\\par }").arg(QLatin1String(w.word)));
        EXPECT_EQ(fallback.Text(), QStringLiteral("βx"));
    }
}

}  // namespace
