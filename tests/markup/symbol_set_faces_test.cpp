// Faces of the symbol character set (2) other than "Symbol" (a TeX face, an icon face, a text face
// whose font file has a symbol character map) draw their own glyphs for the codes typed, on every
// road a text takes: the rich-text box when the face is chosen, its RTF read back, RtfToMarkup and
// the markup renderer and measurer, and the RTF renderer that the previews, the page and the print
// draw through. Only the "Symbol" face, in which the program draws Greek, shows Greek for them.
// The faces' character sets come from a font table of the test's own, not from the machine.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>

#include "core/font_services.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "editor_test_support.h"
#include "markup/markup_renderer.h"
#include "markup/rich_text_editor.h"
#include "markup/rtf_conversions.h"
#include "markup/rtf_renderer.h"
#include "platform/drawing/recording_surface.h"
#include "platform/richtext/rich_text_box.h"
#include "test_support.h"
#include "typing.h"

using namespace lq;

namespace {

std::vector<ScreenFont> FontsWithSymbol() {
    std::vector<ScreenFont> fonts = lqtest::FakeFontTable();  // "Fake Math" and "Fake Symbols" are of set 2
    fonts.push_back({QStringLiteral("Symbol"), kSymbolCharset});
    return fonts;
}

// The characters a surface was given to draw, in order.
QString DrawnText(const RecordingSurface& dc) {
    QString drawn;
    for (const RecordingSurface::Call& c : dc.CallsOf(RecordingSurface::Kind::Text)) drawn += c.Text;
    return drawn;
}

// The characters a surface measured, as the fonts it measured them in show them.
QString MeasuredText(const RecordingSurface& dc) {
    QString measured;
    for (size_t k = 0; k < dc.Measured().size(); ++k)
        measured += TextOfBytes(dc.Measured()[k], dc.MeasuredFonts()[k].Charset, dc.MeasuredFonts()[k].FaceName);
    return measured;
}

class SymbolSetFaces : public testing::Test {
protected:
    void SetUp() override {
        InitProgramState();
        InitDefaultSettings();
    }

    lqtest::ScopedFontTable fonts_{FontsWithSymbol()};
};

FontRecord Record(const char* name, int16_t charset) {
    FontRecord f;
    f.Name = QString::fromLatin1(name);
    f.Size = 12;
    f.Charset = charset;
    return f;
}

TEST_F(SymbolSetFaces, DrawTheCodesTypedOnEveryRoad) {
    const struct {
        const char* face;
        const char16_t* shown;  // "Sizeµ" typed, then the face chosen for it
    } cases[] = {
        {"Fake Math", u"Sizeµ"},
        {"Fake Symbols", u"Sizeµ"},
        {"Symbol", u"Σιζε∝"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.face);
        const QString shown = QString::fromUtf16(c.shown);
        const QString face = QString::fromLatin1(c.face);
        RichTextBox box;
        box.SetFont(FontOfFace(QStringLiteral("Fake Sans"), 12));
        box.SetText(QStringLiteral("Sizeµ"));
        box.SetSelStart(0);
        box.SetSelLength(5);
        box.SetSelFontName(face);
        EXPECT_EQ(box.SelFontName(), face);
        EXPECT_EQ(box.Text(), shown);

        // Its RTF, read back by the box, the conversions and the renderer.
        const QString rtf = box.TextRTF();
        SCOPED_TRACE(rtf.toStdString());
        RichTextBox again;
        again.SetTextRTF(rtf);
        EXPECT_EQ(again.Text(), shown);

        FontRecord base = Record("Fake Sans", kAnsiCharset);
        QString markup = RtfToMarkup(rtf, base, 0);
        RecordingSurface markupDc;
        float width = 0, height = 0;
        FontRecord drawnBase = base;
        DrawMarkupText(markupDc, 1, markup, 0, 0, 0, 0, kMarkupAllLines, width, height, 0, drawnBase, 1, 400);
        EXPECT_EQ(DrawnText(markupDc), shown) << markup.toStdString();
        RecordingSurface widthDc;
        MarkupTextWidth(widthDc, markup, base, 1, 1, 400);
        EXPECT_EQ(MeasuredText(widthDc), shown) << markup.toStdString();

        RecordingSurface rtfDc;
        DrawRtfText(rtfDc, 1, 0, rtf, 0, 0, 0, width, height, base, 1);
        EXPECT_EQ(DrawnText(rtfDc), shown);
    }
}

TEST_F(SymbolSetFaces, ATableOfOneSuchFaceIsNoGreekText) {
    const struct {
        const char* entry;
        const char16_t* markup;
        const char* base;  // the font RtfToMarkup reports
    } cases[] = {
        {R"({\f0\fnil\fcharset2 Fake Math;})", uR"(\< Size\>)", "Fake Math"},
        {R"({\f0\fnil\fcharset0 Fake Symbols;})", uR"(\< Size\>)", "Fake Symbols"},
        // The Symbol face alone: the whole text is Greek in the caller's font.
        {R"({\f0\fnil\fcharset2 Symbol;})", uR"(\< \g1 Size\g0 \>)", "Fake Sans"},
        {R"({\f0\fnil\fcharset0 Symbol;})", uR"(\< \g1 Size\g0 \>)", "Fake Sans"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        const QString rtf = QStringLiteral("{\\rtf1{\\fonttbl") + QString::fromLatin1(c.entry) +
                            QStringLiteral("}\\pard Size\\par }");
        FontRecord font = Record("Fake Sans", kAnsiCharset);
        EXPECT_EQ(RtfToMarkup(rtf, font, 0), QString::fromUtf16(c.markup));
        EXPECT_EQ(font.Name, QString::fromLatin1(c.base));
    }
}

TEST_F(SymbolSetFaces, TheMeasurerAndTheDrawingCallsKeepTheCodes) {
    for (const char* face : {"Fake Math", "Fake Symbols"}) {
        SCOPED_TRACE(face);
        const FontRecord f = Record(face, kSymbolCharset);
        RecordingSurface dc;
        DrawRotatedText(dc, 0, 0, QStringLiteral("Size±"), f, 0, 1, 400);
        EXPECT_EQ(DrawnText(dc), QStringLiteral("Size±"));
        EXPECT_EQ(MeasuredText(dc), QStringLiteral("Size±"));
        for (const RecordingSurface::Call& call : dc.CallsOf(RecordingSurface::Kind::Text))
            EXPECT_EQ(call.Font.FaceName, f.Name);
    }
    // The Symbol face's minus in a Western face is drawn in the Symbol face.
    RecordingSurface dc;
    DrawRotatedText(dc, 0, 0, QStringLiteral("a−b"), Record("Fake Sans", kAnsiCharset), 0, 1, 400);
    EXPECT_EQ(DrawnText(dc), QStringLiteral("a−b"));
    for (const RecordingSurface::Call& run : dc.CallsOf(RecordingSurface::Kind::Text))
        EXPECT_EQ(run.Font.FaceName, run.Text == u"−" ? QStringLiteral("Symbol") : QStringLiteral("Fake Sans"));
}

// In the rich-text editor, as a person uses it: the text selected, a face typed into the font list.
// A symbol-set face shows the letters typed, in the box and in the preview, which draws them as a
// Western face draws them where the face is not installed; the Symbol face shows them as Greek.
TEST_F(SymbolSetFaces, ChosenInTheRichTextEditor) {
    Form106RTF form;
    lqtest::FillWithComment(form, QStringLiteral("\\< Size\\>"), Record("Fake Sans", kAnsiCharset));
    form.Combo3->setCurrentText(ScratchFont.Name);
    form.show();
    lqtest::ActivateWindowOf(&form);
    const QImage western = form.Picture1->Image().copy();

    const auto choose = [&form](const QString& face) {
        lqtest::ClickThroughWindow(form.RichTextBox1);
        lqtest::KeyToFocus(Qt::Key_A, Qt::ControlModifier);
        lqtest::ClickOn(form.Combo3);
        ASSERT_EQ(QApplication::focusWidget(), form.Combo3) << lqtest::WidgetName(QApplication::focusWidget()).toStdString();
        lqtest::KeyToFocus(Qt::Key_A, Qt::ControlModifier);
        lqtest::TypeToFocus(face);
        lqtest::KeyToFocus(Qt::Key_Return);
    };
    for (const char* face : {"Fake Math", "Fake Symbols"}) {
        SCOPED_TRACE(face);
        choose(QString::fromLatin1(face));
        form.RichTextBox1->selectAll();
        EXPECT_EQ(form.RichTextBox1->SelFontName(), QString::fromLatin1(face));
        EXPECT_EQ(form.RichTextBox1->Text(), QStringLiteral("Size"));
        EXPECT_EQ(form.Picture1->Image(), western);
    }
    choose(QStringLiteral("Symbol"));
    form.RichTextBox1->selectAll();
    EXPECT_EQ(form.RichTextBox1->SelFontName(), QStringLiteral("Symbol"));
    EXPECT_EQ(form.RichTextBox1->Text(), QStringLiteral("Σιζε"));
    EXPECT_NE(form.Picture1->Image(), western);
    form.Command2_Click();
}

}  // namespace
