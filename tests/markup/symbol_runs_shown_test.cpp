// Text typed into a run of the "Symbol" face (the markup's Greek) shows in the box as it is stored
// and as the preview, the page and the print draw it: "X" typed after a Greek letter is "Ξ" in the
// box too, not a Latin "X" that the stored text draws as "Ξ" ("Wave" is "Ωαϖε" in the face's
// layout); kana, kanji and Hangul, which the face would draw as other characters, stay out of the
// Greek run. Typed through the focused box of the markup editor and the rich-text editor: at the
// caret after a Greek letter, over the whole text after Ctrl+A (as an axis name "ν/cm-1" is typed
// over), committed by an input method, pasted from another program, and Greek given to a selection.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <functional>

#include "core/settings_state.h"
#include "editor_test_support.h"
#include "markup/format_tool_bar.h"
#include "markup/markup_editor.h"
#include "markup/markup_renderer.h"
#include "markup/rich_text_editor.h"
#include "markup/rtf_renderer.h"
#include "platform/drawing/recording_surface.h"

using namespace lq;
using namespace lqtest;

namespace {

struct Case {
    const char* name;
    const char16_t* markup;
    std::function<void()> keys;  // typed into the focused box
    const char16_t* shown;       // what the box shows, the stored text draws and the preview draws
};

const Case kCases[] = {
    {"letters typed after a Greek letter", uR"(\< \g1 a\g0 \>)",
     [] {
         KeyToFocus(Qt::Key_Home);
         KeyToFocus(Qt::Key_Right);
         TypeToFocus(QStringLiteral("XY"));
     },
     u"αΞΨ"},
    {"an axis name typed over after Ctrl+A", uR"(\< \g1 n\g0 /cm\+1 -1\+0 \>)",
     [] {
         KeyToFocus(Qt::Key_A, Qt::ControlModifier);
         TypeToFocus(QStringLiteral("Wave"));
     },
     u"Ωαϖε"},
    {"digits and blanks keep their look", uR"(\< \g1 l\g0 \>)",
     [] {
         KeyToFocus(Qt::Key_End);
         TypeToFocus(QStringLiteral(" 12-3"));
     },
     u"λ 12−3"},
    {"a text from another program pasted after a Greek letter", uR"(\< \g1 m\g0 \>)",
     [] {
         KeyToFocus(Qt::Key_End);
         PasteToFocus(QStringLiteral("ab"));
     },
     u"μαβ"},
    // A character the Symbol face has no code for would show there as other characters: the text
    // it comes in with stays out of the Greek run, as it came.
    {"Japanese and Hangul committed after a Greek letter", uR"(\< \g1 a\g0 \>)",
     [] {
         KeyToFocus(Qt::Key_End);
         TypeToFocus(QStringLiteral("あ한"));
     },
     u"αあ한"},
    {"a key that types a kana after a Greek letter, then a letter", uR"(\< \g1 a\g0 \>)",
     [] {
         KeyToFocus(Qt::Key_End);
         QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QStringLiteral("ア"),
                             Qt::NoModifier);
         TypeToFocus(QStringLiteral("b"));
     },
     u"αアb"},
    {"a text with kanji from another program pasted after a Greek letter", uR"(\< \g1 m\g0 \>)",
     [] {
         KeyToFocus(Qt::Key_End);
         PasteToFocus(QStringLiteral("x 漢字"));
     },
     u"μx 漢字"},
    {"Greek given to a selection of Japanese and Latin text", uR"(\< あa\>)",
     [] {
         KeyToFocus(Qt::Key_A, Qt::ControlModifier);
         ClickOn(QApplication::activeWindow()->findChild<ToolBar*>()->Button(kButtonGreek));
     },
     u"あα"},
    // The α button at the caret, with nothing selected, starts a Greek run for what is typed next,
    // and a second click ends it; the blank before the run stays.
    {"α clicked at the caret, then letters", uR"(\< Sample\>)",
     [] {
         KeyToFocus(Qt::Key_End);
         TypeToFocus(QStringLiteral(" "));
         ClickOn(QApplication::activeWindow()->findChild<ToolBar*>()->Button(kButtonGreek));
         TypeToFocus(QStringLiteral("abgd"));
         ClickOn(QApplication::activeWindow()->findChild<ToolBar*>()->Button(kButtonGreek));
         TypeToFocus(QStringLiteral("x"));
     },
     u"Sample αβγδx"},
    {"letters typed after Latin text stay Latin", uR"(\< \g1 a\g0 b\>)",
     [] {
         KeyToFocus(Qt::Key_End);
         TypeToFocus(QStringLiteral("XY"));
     },
     u"αbXY"},
};

// The characters drawn on a surface, in order.
QString DrawnText(const RecordingSurface& dc) {
    QString text;
    for (const RecordingSurface::Call& c : dc.CallsOf(RecordingSurface::Kind::Text)) text += c.Text;
    return text;
}

class SymbolRunsShown : public ::testing::Test {
protected:
    void SetUp() override {
        ClearModalScripts();
        InitProgramState();
        InitPrintTables();
        InitDefaultSettings();
    }

    // Opens the editor on the case's markup, clicks into its box, types, and answers OK: what the
    // box showed, and the answer's text as the markup renderer and the RTF renderer draw it.
    template <typename Editor>
    void Expect(const Case& c) {
        QString boxShows;
        const QString markup =
            EditComment<Editor>(QString::fromUtf16(c.markup), ValidFont(QStringLiteral("ＭＳ ゴシック"), 12),
                                [&](Editor& form) {
                                    ClickOn(form.RichTextBox1->viewport());
                                    c.keys();
                                    boxShows = form.RichTextBox1->Text();
                                    ClickOn(form.Command1);
                                });
        const QString shown = QString::fromUtf16(c.shown);
        EXPECT_EQ(boxShows, shown) << "the box";
        RecordingSurface markupDc;
        QString text = markup;
        float width = 0, height = 0;
        FontRecord base = ScratchFont;
        DrawMarkupText(markupDc, 1, text, 0, 0, 0, 0, kMarkupAllLines, width, height, 0, base, 1, 400);
        EXPECT_EQ(DrawnText(markupDc), shown) << "the stored markup, drawn: " << markup.toStdString();
        RecordingSurface rtfDc;
        DrawRtfText(rtfDc, 1, 0, DialogString, 0, 0, 0, width, height, ScratchFont, 1);
        EXPECT_EQ(DrawnText(rtfDc), shown) << "the answer's RTF, drawn";
    }
};

TEST_F(SymbolRunsShown, TheBoxShowsWhatIsStoredAndDrawn) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        {
            SCOPED_TRACE("the markup editor");
            Expect<Form105>(c);
        }
        {
            SCOPED_TRACE("the rich-text editor");
            Expect<Form106RTF>(c);
        }
    }
}

}  // namespace
