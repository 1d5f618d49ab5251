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

#include "core/font_services.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "markup/markup_renderer.h"
#include "markup/rtf_conversions.h"
#include "markup/rtf_renderer.h"
#include "platform/drawing/recording_surface.h"
#include "platform/richtext/rich_text_box.h"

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
    {"\\pard inside a group", HEAD_LCG u"{\\f1\\'cf\\pard\\'cf\\par\\'cf}\\'e9\\par }",
     u"[Cyr]ПП¶П[Lat]é"},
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
    {"dashes, bullet and single quotes",
     HEAD_LCG u"a\\emdash b\\endash c\\bullet d\\lquote e\\rquote\\par }", u"[Lat]a—b–c•d‘e’"},
    {"a special character in a group's font", HEAD_LCG u"{\\f1\\'cf\\emdash\\'cf}\\par }", u"[Cyr]П—П"},
    {"sections, pages, columns, lines and rows end the line",
     HEAD_LCG u"a\\sect b\\page c\\column d\\line e\\lbr1 f\\row g\\par }", u"[Lat]a¶b¶c¶d¶e¶f¶g"},
    {"breaks a layout only reports are no breaks", HEAD_LCG u"a\\softline b\\softpage c\\par }",
     u"[Lat]abc"},
    // What a "\\u" character's fallback holds: a control symbol or a special character is one.
    {"a control symbol as the fallback", HEAD_932 u"\\uc1\\u946\\~x\\par }", u"[Jp]βx"},
    {"a special character as the fallback", HEAD_LCG u"\\uc1\\u8212\\emdash x\\par }", u"[Lat]—x"},
    {"the Unicode group of \\upr", HEAD_932 u"{\\upr{abc}{\\*\\ud{\\u946?bc}}}\\par }", u"[Jp]βbc"},
    {"\\upr without its Unicode group", HEAD_932 u"{\\upr{abc}}\\par }", u"[Jp]abc"},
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

}  // namespace
