// The rich-text editor Form106RTF: the font list, the text colour and its swatch (kept in
// TextSelectColor on every way out), the reset of an empty box, and the preview that sizes itself
// and the window.

#include "markup/rich_text_editor.h"

#include <gtest/gtest.h>

#include <QColorDialog>
#include <QComboBox>
#include <QLabel>
#include <QCoreApplication>
#include <QPushButton>
#include <QTemporaryDir>

#include "base/files/files.h"
#include "base/text/cp932.h"
#include "core/font_services.h"
#include "core/settings_file.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "editor_test_support.h"
#include "markup/rtf_conversions.h"
#include "modal_scripts.h"
#include "platform/drawing/fonts.h"
#include "platform/forms/control_geometry.h"
#include "platform/forms/modal.h"
#include "typing.h"

using namespace lq;
using lqtest::ValidFont;

namespace {

// Fills the editor as the common-comment editor does.
void Fill(Form106RTF& form, const QString& markup, const FontRecord& font) {
    ScratchFont = font;
    form.RichTextBox1->SetFont(FontOfFace(font.Name, 12));
    form.RichTextBox1->SetTextRTF(MarkupToRtf(markup, ScratchFont, 0));
    form.Combo3->setCurrentText(font.Name);
}

// The next colour dialog chooses `rgb` (or is cancelled for -1).
void NextColour(int32_t rgb) {
    QueueModalScript([rgb](QDialog& d) {
        auto& dialog = lqtest::As<QColorDialog>(d);
        if (rgb < 0) return dialog.reject();
        dialog.setCurrentColor(QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF));
        dialog.accept();
    });
}

class RichTextEditor : public ::testing::Test {
protected:
    void SetUp() override {
        ClearModalScripts();
        TextSelectColor = 0x000000;
    }
    void TearDown() override {
        ClearModalScripts();
        TextSelectColor = 0;
    }
};

TEST_F(RichTextEditor, ColourWithNothingSelectedRecoloursOnlyTheSwatch) {
    TextSelectColor = 0x00FF00;
    Form106RTF form;
    EXPECT_EQ(form.Picture4->BackColor(), 0x00FF00);
    Fill(form, QStringLiteral("\\< abc\\>"), ValidFont("Arial", 12));
    const QString before = form.RichTextBox1->TextRTF();
    form.RichTextBox1->SetSelStart(1);

    // The dialog starts from the swatch's colour.
    QColor start;
    QueueModalScript([&start](QDialog& d) {
        auto& dialog = lqtest::As<QColorDialog>(d);
        start = dialog.currentColor();
        dialog.setCurrentColor(QColor(0, 0, 255));
        dialog.accept();
    });
    form.Command15->click();
    EXPECT_EQ(start, QColor(0, 255, 0));
    EXPECT_EQ(form.Picture4->BackColor(), 0xFF0000);
    EXPECT_EQ(form.RichTextBox1->TextRTF(), before);

    // A cancelled dialog changes nothing.
    NextColour(-1);
    form.Command15->click();
    EXPECT_EQ(form.Picture4->BackColor(), 0xFF0000);

    // The swatch and the "  A  " label apply its colour to a selection.
    form.RichTextBox1->SetSelStart(0);
    form.RichTextBox1->SetSelLength(1);
    form.Picture4->Click();
    EXPECT_EQ(form.RichTextBox1->SelColor(), 0xFF0000);
    form.RichTextBox1->SetSelStart(2);
    form.RichTextBox1->SetSelLength(1);
    NextColour(0x0080FF);
    form.Command15->click();
    EXPECT_EQ(form.RichTextBox1->SelColor(), 0x0080FF);
    form.RichTextBox1->SetSelStart(1);
    form.RichTextBox1->SetSelLength(1);
    lqtest::ClickOn(form.Label50);
    EXPECT_EQ(form.RichTextBox1->SelColor(), 0x0080FF);
    EXPECT_EQ(PendingModalScripts(), 0);
}

TEST_F(RichTextEditor, EveryWayOutKeepsTheChosenColour) {
    struct Case {
        const char* name;
        std::function<void(Form106RTF&)> leave;
        const char* answer;
    };
    const Case cases[] = {
        {"OK", [](Form106RTF& f) { f.Command1->click(); }, "RTF"},
        {"Cancel", [](Form106RTF& f) { f.Command2->click(); }, "CANCEL"},
        {"closed by the window manager", [](Form106RTF& f) { f.close(); }, "CANCEL"},
        {"Esc",
         [](Form106RTF& f) {
             lqtest::ActivateWindowOf(&f);
             lqtest::KeyToFocus(Qt::Key_Escape);
             EXPECT_TRUE(f.Answered());
         },
         "CANCEL"},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextSelectColor = 0;
        Form106RTF form;
        Fill(form, QStringLiteral("\\< abc\\>"), ValidFont("Arial", 12));
        QueueModalScript([&c](QDialog& d) {
            auto& f = lqtest::As<Form106RTF>(d);
            NextColour(0x123456);
            f.Command15->click();
            c.leave(f);
        });
        ShowModal(form);
        EXPECT_EQ(DialogString.startsWith("{\\rtf") ? QStringLiteral("RTF") : DialogString, c.answer);
        EXPECT_EQ(TextSelectColor, 0x123456);

        // The settings file keeps it for the next run.
        const QString path = dir.filePath(QStringLiteral("u.ini"));
        ASSERT_EQ(WriteSettings(path), 0);
        QByteArray bytes;
        ASSERT_EQ(ReadWholeFile(path, bytes), 0);
        const QString text = cp932::Decode(bytes);
        const qsizetype at = text.indexOf(QStringLiteral("TEXT SELECT COLOR"));
        ASSERT_GE(at, 0);
        const QString line = text.mid(at, text.indexOf(u'\r', at) - at);
        EXPECT_EQ(line.section(u';', 1).trimmed(), QString::number(0x123456)) << line.toStdString();
    }
}

TEST_F(RichTextEditor, FontListShowsAndSetsTheSelectionsFont) {
    Form106RTF form;
    EXPECT_EQ(form.Combo3->currentText(), DefaultTextFont.Name);
    EXPECT_EQ(form.Combo3->count(), InstalledFontCount);
    Fill(form, QStringLiteral("\\< ab\\f:Times New Roman: cd\\>"), ValidFont("Arial", 12));
    // The caret in text of another font shows that font.
    form.RichTextBox1->SetSelStart(3);
    form.RichTextBox1->SetSelLength(1);
    EXPECT_EQ(form.Combo3->currentText(), "Times New Roman");
    // A selection in two fonts leaves the list as it was.
    QTextCursor both = form.RichTextBox1->textCursor();
    both.setPosition(0);
    both.setPosition(4, QTextCursor::KeepAnchor);
    form.RichTextBox1->setTextCursor(both);
    EXPECT_EQ(form.RichTextBox1->SelFontName(), "");
    EXPECT_EQ(form.Combo3->currentText(), "Times New Roman");
    // Choosing a font changes the selection's font.
    const int courier = form.Combo3->findText("Courier New");
    ASSERT_GE(courier, 0);
    form.Combo3->setCurrentIndex(courier);
    emit form.Combo3->activated(courier);
    EXPECT_EQ(form.RichTextBox1->SelFontName(), "Courier New");
    // With nothing selected the list only shows the choice.
    form.RichTextBox1->SetSelStart(1);
    const QString before = form.RichTextBox1->TextRTF();
    const int arial = form.Combo3->findText("Arial");
    form.Combo3->setCurrentIndex(arial);
    emit form.Combo3->activated(arial);
    EXPECT_EQ(form.RichTextBox1->TextRTF(), before);
    EXPECT_EQ(form.Combo3->currentText(), "Arial");
}

TEST_F(RichTextEditor, EmptiedBoxStartsAgainInTheListedFont) {
    Form106RTF form;
    Fill(form, QStringLiteral("\\< abc\\>"), ValidFont("Arial", 12));
    form.RichTextBox1->SetFont(FontOfFace(QStringLiteral("ＭＳ ゴシック"), 12));
    int changes = 0;
    QObject::connect(form.RichTextBox1, &RichTextBox::Change, [&changes] { ++changes; });
    form.RichTextBox1->selectAll();
    EXPECT_EQ(form.Combo3->currentText(), "Arial");
    form.RichTextBox1->textCursor().removeSelectedText();
    EXPECT_TRUE(form.RichTextBox1->Text().isEmpty());
    // Deleting all text makes the listed font the box's own font; the reset runs once, so the
    // deletion and the reset's own emptying are the only changes.
    EXPECT_EQ(form.RichTextBox1->Font().family(), "Arial");
    EXPECT_EQ(changes, 2);

    // A font chosen in the list of an empty box takes effect at the next selection change, and
    // text typed then is in it.
    const int times = form.Combo3->findText("Times New Roman");
    form.Combo3->setCurrentIndex(times);
    emit form.Combo3->activated(times);
    form.RichTextBox1_SelChange();
    EXPECT_EQ(form.RichTextBox1->Font().family(), "Times New Roman");
    form.RichTextBox1->SetSelText(QStringLiteral("new"));
    form.RichTextBox1->selectAll();
    EXPECT_EQ(form.RichTextBox1->SelFontName(), "Times New Roman");
    EXPECT_TRUE(form.RichTextBox1->TextRTF().contains("Times New Roman"))
        << form.RichTextBox1->TextRTF().toStdString();
}

TEST_F(RichTextEditor, PreviewAndWindowFollowTheText) {
    // The base size shows at 12 points whatever it is: one line is as high at 24 as at 8 points.
    std::vector<double> lineHeights;
    for (const float size : {24.0f, 8.0f}) {
        SCOPED_TRACE(size);
        Form106RTF form;
        Fill(form, QStringLiteral("\\< Abc\\>"), ValidFont("Arial", size));
        lineHeights.push_back(TwipHeight(form.Picture1));
    }
    EXPECT_EQ(lineHeights[0], lineHeights[1]);

    Form106RTF form;
    Fill(form, QStringLiteral("\\< Abc\\>"), ValidFont("Arial", 12));
    const double width = form.width();
    const double oneLineHeight = TwipHeight(form.Picture1);
    const int32_t oneLineWindow = form.WindowHeightTwips();
    const double oneLineWidth = TwipWidth(form.Picture1);
    EXPECT_EQ(oneLineWindow, static_cast<int32_t>(TwipTop(form.Picture1) + oneLineHeight + 650));

    form.RichTextBox1->SetSelStart(3);
    form.RichTextBox1->SetSelText(QStringLiteral(" and a longer line\r\nand a second one"));
    EXPECT_GT(TwipWidth(form.Picture1), oneLineWidth);
    EXPECT_GT(TwipHeight(form.Picture1), oneLineHeight * 1.5);
    EXPECT_GT(form.WindowHeightTwips(), oneLineWindow);
    EXPECT_EQ(form.width(), width);

    form.RichTextBox1->selectAll();
    form.RichTextBox1->SetSelText(QStringLiteral("Abc"));
    EXPECT_EQ(TwipHeight(form.Picture1), oneLineHeight);
    EXPECT_EQ(form.WindowHeightTwips(), oneLineWindow);
    EXPECT_EQ(form.width(), width);
}

}  // namespace
