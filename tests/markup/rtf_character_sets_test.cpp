// Text of every Windows character set in RTF, through every reader of RTF: the markup read from
// it, the characters the renderer draws and the text of a rich-text box, and the box's own RTF
// read back. Each run's "\'xx" bytes are its font entry's code page (double-byte characters join
// their lead and trail escapes by that code page's lead bytes); an entry that writes no character
// set takes the document's code page. Escaped braces and backslashes stand among the bytes: they
// are text and leave the run in its font.

#include <gtest/gtest.h>

#include <QRegularExpression>

#include "core/font_services.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "markup/markup_conversions.h"
#include "markup/rtf_conversions.h"
#include "markup/rtf_renderer.h"
#include "platform/drawing/recording_surface.h"
#include "platform/richtext/rich_text_box.h"

using namespace lq;

namespace {

struct CharsetCase {
    const char* name;
    const char* header;   // after "{\rtf1": the document's character set
    const char* entry;    // the run's font entry after "{\f1\fnil"; its face follows
    const char* bytes;    // the text as the run's "\'xx" escapes
    const char16_t* text;
};

// The bytes are written out by hand from the code pages' tables.
const CharsetCase kCharsets[] = {
    {"0 Western", R"(\ansi\ansicpg932)", R"(\fcharset0)", R"(\'e9\'80)", u"é€"},
    {"128 Japanese", R"(\ansi\ansicpg1252)", R"(\fcharset128)", R"(\'8b\'7a\'8c\'f5)", u"吸光"},
    {"129 Korean, a trail byte in ASCII", R"(\ansi\ansicpg1252)", R"(\fcharset129)",
     R"(\'c7\'d1\'b1\'db\'81\'41)", u"한글갂"},
    {"130 Johab: Hangul by its jamo, a Hanja by its row", R"(\ansi\ansicpg1252)", R"(\fcharset130)",
     R"(\'d0\'65\'8b\'69\'e0\'31)", u"한글伽"},
    {"134 Simplified Chinese", R"(\ansi\ansicpg1252)", R"(\fcharset134)", R"(\'d6\'d0\'ce\'c4\'d3\'ef)",
     u"中文语"},
    {"136 Traditional Chinese", R"(\ansi\ansicpg1252)", R"(\fcharset136)", R"(\'a4\'a4\'a4\'e5\'bb\'79)",
     u"中文語"},
    {"161 Greek", R"(\ansi\ansicpg1252)", R"(\fcharset161)", R"(\'e1\'e2\'e3\'a2)", u"αβγΆ"},
    {"162 Turkish", R"(\ansi\ansicpg1252)", R"(\fcharset162)", R"(\'f0\'fd\'fe)", u"ğış"},
    {"163 Vietnamese", R"(\ansi\ansicpg1252)", R"(\fcharset163)", R"(\'f0\'f5\'fe)", u"đơ₫"},
    {"177 Hebrew", R"(\ansi\ansicpg1252)", R"(\fcharset177)", R"(\'f9\'ec\'e5\'ed)", u"שלום"},
    {"178 Arabic", R"(\ansi\ansicpg1252)", R"(\fcharset178)", R"(\'d3\'e1\'c7\'e3)", u"سلام"},
    {"186 Baltic", R"(\ansi\ansicpg1252)", R"(\fcharset186)", R"(\'e0\'e8\'eb)", u"ąčė"},
    {"204 Cyrillic", R"(\ansi\ansicpg1252)", R"(\fcharset204)", R"(\'cf\'f0\'e8\'e2\'e5\'f2)", u"Привет"},
    {"222 Thai", R"(\ansi\ansicpg1252)", R"(\fcharset222)", R"(\'e4\'b7\'c2)", u"ไทย"},
    {"238 Central European", R"(\ansi\ansicpg1252)", R"(\fcharset238)", R"(\'9a\'e8\'f8)", u"ščř"},
    {"255 OEM", R"(\ansi\ansicpg1252)", R"(\fcharset255)", R"(\'82\'c9\'b0)", u"é╔░"},
    {"77 Macintosh", R"(\ansi\ansicpg1252)", R"(\fcharset77)", R"(\'80\'a5)", u"Ä•"},
    // An entry without a character set: the document's code page.
    {"no set, a Cyrillic document", R"(\ansi\ansicpg1251)", "", R"(\'cf\'f0\'e8\'e2\'e5\'f2)", u"Привет"},
    {"no set, a Korean document", R"(\ansi\ansicpg949)", "", R"(\'c7\'d1\'b1\'db)", u"한글"},
    {"no set, \\ansi alone", R"(\ansi)", "", R"(\'e9\'e8)", u"éè"},
    {"no set, no document set: the system's", "", "", R"(\'8b\'7a\'b1)", u"吸ｱ"},
    // The code page an entry names for itself.
    {"\\cpg of the entry", R"(\ansi\ansicpg1252)", R"(\fcharset1\cpg1253)", R"(\'e1\'e2)", u"αβ"},
};

class RtfCharacterSets : public testing::Test {
protected:
    void SetUp() override {
        InitProgramState();
        InitPrintTables();
        InitDefaultSettings();
    }
};

// The characters the renderer draws for an RTF, in the order drawn.
QString Drawn(const QString& rtf, const FontRecord& font) {
    RecordingSurface dc;
    float width = 0, height = 0;
    DrawRtfText(dc, 1, 0, rtf, 0, 0, 0, width, height, font, 1);
    QString drawn;
    for (const RecordingSurface::Call& c : dc.CallsOf(RecordingSurface::Kind::Text)) drawn += c.Text;
    return drawn;
}

TEST_F(RtfCharacterSets, EachRunReadsInItsOwnCodePage) {
    for (const CharsetCase& c : kCharsets) {
        SCOPED_TRACE(c.name);
        const QString text = QString::fromUtf16(c.text);
        const QString bytes = QString::fromLatin1(c.bytes);
        // The default font is of another set, Japanese for all but the Japanese run: a run that
        // fell back to it would read as that set.
        const bool japanese = QByteArray(c.entry) == R"(\fcharset128)";
        const QString defaultEntry = japanese ? QStringLiteral(R"(\fcharset0 Arial)")
                                              : QStringLiteral(R"(\fcharset128 \'82\'6c\'82\'72 \'83\'53\'83\'56\'83\'62\'83\'4e)");
        const QString rtf = QStringLiteral("{\\rtf1") + QString::fromLatin1(c.header) +
                            QStringLiteral("\\deff0{\\fonttbl{\\f0\\fnil") + defaultEntry +
                            QStringLiteral(";}{\\f1\\fnil") + QString::fromLatin1(c.entry) +
                            QStringLiteral(" Face Of The Run;}}\r\n{\\colortbl ;\\red0\\green0\\blue0;}\r\n"
                                           "\\viewkind4\\uc1\\pard\\f1\\fs20 ") +
                            bytes + QStringLiteral("\\}") + bytes + QStringLiteral("\\{\\\\") + bytes +
                            QStringLiteral("\\f0\\par\r\n}");
        const QString typed = text + u'}' + text + QStringLiteral("{\\") + text;
        SCOPED_TRACE(rtf.toStdString());

        FontRecord font;
        font.Name = QStringLiteral("Arial");
        font.Size = 10;
        font.Charset = kAnsiCharset;
        FontRecord read = font;
        EXPECT_EQ(MarkupToPlain(RtfToMarkup(rtf, read, 0)).toStdString(), typed.toStdString());
        EXPECT_EQ(Drawn(rtf, font).toStdString(), typed.toStdString());

        RichTextBox box;
        box.SetTextRTF(rtf);
        EXPECT_EQ(box.Text().toStdString(), typed.toStdString());
        // The box writes the run in its entry's set again, its characters as that set's bytes, and
        // every reader reads that back.
        const QString written = box.TextRTF();
        const QString entry = QString::fromLatin1(c.entry);
        if (entry.startsWith(QStringLiteral("\\fcharset")) && !entry.contains(QStringLiteral("cpg"))) {
            EXPECT_TRUE(written.contains(entry + QStringLiteral(" Face Of The Run;"))) << written.toStdString();
            EXPECT_FALSE(written.contains(QRegularExpression(QStringLiteral(R"(\\u-?[0-9])"))))
                << written.toStdString();
        }
        read = font;
        EXPECT_EQ(MarkupToPlain(RtfToMarkup(written, read, 0)).toStdString(), typed.toStdString())
            << written.toStdString();
        EXPECT_EQ(Drawn(written, font).toStdString(), typed.toStdString()) << written.toStdString();
        RichTextBox again;
        again.SetTextRTF(written);
        EXPECT_EQ(again.Text().toStdString(), typed.toStdString()) << written.toStdString();
    }
}

}  // namespace
