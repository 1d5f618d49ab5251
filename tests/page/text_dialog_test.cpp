#include "page/properties/text_dialog.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextDocument>

#include "markup/markup_source_editor.h"
#include "markup/rich_text_editor.h"
#include "markup/rtf_conversions.h"
#include "platform/forms/modal.h"
#include "platform/richtext/rich_text_box.h"
#include "property_dialogs_fixture.h"

using namespace lq;

namespace {

class TextDialog : public lqtest::PropertyDialogTest {
protected:
    // A text of base size `points` in slot `index`, bold, with a smaller second run.
    static TextRecord& StoreText(int index, float points) {
        TextCount = index + 1;
        TextRecord& t = TextObjects[static_cast<size_t>(index)];
        t.X = 0.3f, t.Y = 0.7f, t.Angle = 30, t.Color = 0x0000FF, t.Formula = 1;
        t.Font = FontRecord{QStringLiteral("Times New Roman"), points, -1, 0, -1, 0, 0x00FF00, 0};
        t.Markup = QStringLiteral("\\<Abs\\>");
        FontRecord plain = t.Font;
        plain.Bold = plain.Underline = 0;
        t.Rtf = MarkupToRtf(t.Markup, plain, 0);
        return t;
    }

    // The "\fs" sizes of the body of an RTF text, in half-points.
    static QList<int> Sizes(const QString& rtf) {
        QList<int> sizes;
        auto it = QRegularExpression(QStringLiteral("\\\\fs(\\d+)")).globalMatch(rtf);
        while (it.hasNext()) sizes << it.next().captured(1).toInt();
        return sizes;
    }
};

TEST_F(TextDialog, OpensOnTheTextsFontAndPreviewsItAtSixteenPoints) {
    StoreText(0, 24);
    DialogString = QStringLiteral("5, 0");
    Form8_Text form;
    ASSERT_TRUE(form.Editing());
    EXPECT_EQ(form.Label10->text().trimmed(), QStringLiteral("Times New Roman"));
    EXPECT_EQ(form.Label11->text().trimmed(), QStringLiteral("24"));
    EXPECT_EQ(form.Label12->text(), QStringLiteral(" Bold"));
    EXPECT_FALSE(form.Label10->isEnabled());

    // Texts of 8 and of 40 points show at one size.
    float heights[2] = {};
    for (int i = 0; i < 2; ++i) {
        StoreText(0, i == 0 ? 8 : 40);
        Form8_Text f;
        heights[i] = f.PreviewHeight;
        EXPECT_GT(f.PreviewWidth, 0);
    }
    EXPECT_GT(heights[0], 0);
    EXPECT_NEAR(heights[0], heights[1], 1.0);
}

TEST_F(TextDialog, EditorWorksAtBaseTwelveAndTheTextComesBackAtItsOwnSize) {
    TextRecord& text = StoreText(2, 24);
    ASSERT_EQ(Sizes(text.Rtf), QList<int>{48});
    DialogString = QStringLiteral("5, 2");
    Form8_Text form;
    QList<int> inEditor;
    QString caption;
    QueueModalScript([&](QDialog& d) {
        auto* e = qobject_cast<Form106RTF*>(&d);
        ASSERT_NE(e, nullptr);
        caption = e->windowTitle();
        inEditor = Sizes(e->RichTextBox1->TextRTF());
        e->RichTextBox1->SetSelStart(3);
        e->RichTextBox1->SetSelText(QStringLiteral("X"));
        e->Command1->click();
    });
    form.Command4->click();
    EXPECT_EQ(caption, QStringLiteral("文字列の修正"));
    ASSERT_FALSE(inEditor.isEmpty());
    EXPECT_EQ(inEditor.first(), 24);
    ASSERT_FALSE(Sizes(form.TextDialogRtf).isEmpty());
    EXPECT_EQ(Sizes(form.TextDialogRtf).first(), 48);
    EXPECT_TRUE(form.TextDialogMarkup.contains(QStringLiteral("AbsX")));
    form.Command1->click();
    EXPECT_EQ(DialogString, QStringLiteral("OK"));
    EXPECT_EQ(text.Rtf, form.TextDialogRtf);
    EXPECT_TRUE(text.Markup.contains(QStringLiteral("AbsX")));
    EXPECT_EQ(text.Font.Size, 24.0f);
}

TEST_F(TextDialog, AnUneditedOrCancelledEditorLeavesTheRtfAsItWas) {
    // A large text with a small run: the way to base 12 and back would raise the small run to
    // the 4-point floor of the scaled sizes.
    TextRecord& text = StoreText(0, 72);
    text.Rtf = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Times New Roman;}}\\f0\\fs144 Abs\\fs4 x\\par}");
    const QString before = text.Rtf;
    struct Case {
        const char* name;
        bool ok;
    };
    for (const Case c : {Case{"unedited OK", true}, Case{"cancel", false}}) {
        SCOPED_TRACE(c.name);
        DialogString = QStringLiteral("5, 0");
        Form8_Text form;
        const float previewHeight = form.PreviewHeight;
        QueueModalScript([ok = c.ok](QDialog& d) {
            auto* e = qobject_cast<Form106RTF*>(&d);
            ASSERT_NE(e, nullptr);
            (ok ? e->Command1 : e->Command2)->click();
        });
        form.Command4->click();
        EXPECT_EQ(form.TextDialogRtf, before);
        EXPECT_EQ(form.PreviewHeight, previewHeight);
        form.Command1->click();
        EXPECT_EQ(text.Rtf, before);
    }
}

// "文字列の編集(制御コード)", beside "文字列の編集(通常)", opens the markup source editor on the
// text's markup in the text's font. An answer becomes the dialog's markup and, in that font, its
// RTF, and the preview shows it; "CANCEL" changes nothing. OK stores what the editor gave.
TEST_F(TextDialog, MarkupSourceEditorEditsTheTextsMarkup) {
    const QString typed = QStringLiteral("\\<Abs \\i1 x\\i0  y\\>");
    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        TextRecord& text = StoreText(1, 24);
        const TextRecord before = text;
        DialogString = QStringLiteral("5, 1");
        Form8_Text form;
        EXPECT_EQ(form.Command3->text(), QStringLiteral("文字列の編集(制御コード)"));
        EXPECT_EQ(form.Command3->y(), form.Command4->y());
        EXPECT_GT(form.Command3->x(), form.Command4->geometry().right());
        const QImage preview = form.Picture1->Image().copy();
        QString caption, shown;
        FontRecord base;
        QueueModalScript([&](QDialog& d) {
            auto* e = qobject_cast<Form105Ext*>(&d);
            ASSERT_NE(e, nullptr);
            caption = e->windowTitle();
            shown = e->Text1->toPlainText();
            base = MarkupEditorFont;
            e->Text1->setPlainText(typed);
            (ok ? e->Command1 : e->Command2)->click();
        });
        form.Command3->click();
        EXPECT_EQ(PendingModalScripts(), 0);
        EXPECT_EQ(caption, QStringLiteral("文字列の修正"));
        FontRecord font = before.Font;
        EXPECT_EQ(shown, RtfToMarkup(before.Rtf, font, 0));
        EXPECT_TRUE(shown.contains(QStringLiteral("Abs")));
        EXPECT_EQ(base.Name, QStringLiteral("Times New Roman"));
        EXPECT_EQ(base.Size, 24.0f);
        if (ok) {
            EXPECT_EQ(form.TextDialogMarkup, typed);
            EXPECT_EQ(form.TextDialogRtf, MarkupToRtf(typed, font, 0));
            EXPECT_EQ(Sizes(form.TextDialogRtf).value(0), 48);
            EXPECT_NE(form.Picture1->Image(), preview);
        } else {
            EXPECT_EQ(form.TextDialogMarkup, before.Markup);
            EXPECT_EQ(form.TextDialogRtf, before.Rtf);
            EXPECT_EQ(form.Picture1->Image(), preview);
        }
        form.Command1->click();
        EXPECT_EQ(text.Rtf, ok ? MarkupToRtf(typed, font, 0) : before.Rtf);
        EXPECT_EQ(text.Markup.contains(QStringLiteral("\\i1")), ok);
    }
}

TEST_F(TextDialog, OkMakesThePlainFontOfTheRtfAndKeepsPlaceAngleColourAndFormula) {
    TextRecord& text = StoreText(0, 18);
    text.Markup = QStringLiteral("old");
    DialogString = QStringLiteral("5, 0");
    Form8_Text form;
    form.Command1->click();
    EXPECT_EQ(DialogString, QStringLiteral("OK"));
    EXPECT_EQ(text.Font.Bold, 0);
    EXPECT_EQ(text.Font.Underline, 0);
    EXPECT_EQ(text.Font.Color, 0);
    EXPECT_EQ(text.Font.Size, 18.0f);
    EXPECT_EQ(text.Font.Name, QStringLiteral("Times New Roman"));
    EXPECT_TRUE(text.Markup.contains(QStringLiteral("Abs")));
    EXPECT_EQ(text.X, 0.3f);
    EXPECT_EQ(text.Y, 0.7f);
    EXPECT_EQ(text.Angle, 30.0f);
    EXPECT_EQ(text.Color, 0x0000FF);
    EXPECT_EQ(text.Formula, 1);
}

TEST_F(TextDialog, CancelAfterEditingLeavesTheText) {
    TextRecord& text = StoreText(0, 12);
    const TextRecord before = text;
    DialogString = QStringLiteral("5, 0");
    Form8_Text form;
    QueueModalScript([](QDialog& d) {
        auto* e = qobject_cast<Form106RTF*>(&d);
        ASSERT_NE(e, nullptr);
        e->RichTextBox1->SetSelStart(0);
        e->RichTextBox1->SetSelText(QStringLiteral("new "));
        e->Command1->click();
    });
    form.Command4->click();
    EXPECT_NE(form.TextDialogRtf, before.Rtf);
    form.Command2->click();
    EXPECT_EQ(DialogString, QStringLiteral("CANCEL"));
    EXPECT_EQ(text.Rtf, before.Rtf);
    EXPECT_EQ(text.Markup, before.Markup);
    EXPECT_EQ(text.Font, before.Font);
}

TEST_F(TextDialog, ATextThatIsNotThereIsNotEdited) {
    StoreText(0, 12);
    const TextRecord before = TextObjects[0];
    for (const char* ref : {"5, 1", "5, -1", "1, 0", "5"}) {
        SCOPED_TRACE(ref);
        DialogString = QString::fromUtf8(ref);
        Form8_Text form;
        EXPECT_FALSE(form.Editing());
        const int modals = UnscriptedModalCount();
        form.Command4->click();  // no editor opens
        form.Command3->click();
        EXPECT_EQ(UnscriptedModalCount(), modals);
        form.Command1->click();
        EXPECT_EQ(TextObjects[0].Font, before.Font);
        EXPECT_EQ(TextObjects[1].Rtf, QString());
    }
}

}  // namespace
