// The previews of the markup editor and the rich-text editor lay a line out as the print does: text
// typed with blanks, "?" and characters the code page lacks before a run raised or lowered with the
// tool bar's buttons. Each preview is held to the print's layout of the same text, scaled: the run
// begins as far from the text before it, and the line is as long.

#include <gtest/gtest.h>

#include <QPushButton>
#include <functional>

#include "core/font_services.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "editor_test_support.h"
#include "markup/markup_conversions.h"
#include "markup/markup_editor.h"
#include "markup/rich_text_editor.h"
#include "markup/rtf_conversions.h"
#include "markup/rtf_renderer.h"
#include "platform/drawing/fonts.h"
#include "platform/forms/modal.h"
#include "platform/forms/picture_box.h"
#include "platform/richtext/rich_text_box.h"
#include "script_run_ink.h"

using namespace lq;
using namespace lqtest;

namespace {

// What an editor showed and held before the run was raised or lowered and after.
struct Typed {
    QImage Without, With;
    QString RtfWithout, RtfWith;
    double Ratio = 0;  // the preview's pixels per printed dot
};

// Types `line` over the whole text of an editor's box: a click into it, Ctrl+A, the text, then the
// run, selected with Shift+Left and raised or lowered with the tool bar's button; then OK.
template <typename Editor>
Typed TypeLine(Editor& form, const ScriptLine& line) {
    Typed t;
    ClickOn(form.RichTextBox1->viewport());
    KeyToFocus(Qt::Key_A, Qt::ControlModifier);
    TypeToFocus(line.Text);
    t.Without = form.Picture1->Image().copy();
    t.RtfWithout = form.RichTextBox1->TextRTF();
    TypeScriptRun(*form.Toolbar2, line);
    t.With = form.Picture1->Image().copy();
    t.RtfWith = form.RichTextBox1->TextRTF();
    t.Ratio = PreviewRatio(form.Picture1->Dc());
    ClickOn(form.Command1);
    return t;
}

// Opens an editor on a text "x" in `font`, as the comment editors open a comment, and types `line`
// over it.
template <typename Editor>
Typed TypeInto(const FontRecord& font, const ScriptLine& line) {
    Typed typed;
    EditComment<Editor>(QStringLiteral("\\< x\\>"), font, [&](Editor& form) { typed = TypeLine(form, line); });
    return typed;
}

class EditorPreviews : public ::testing::Test {
protected:
    void SetUp() override {
        ClearModalScripts();
        InitDefaultSettings();  // the super- and subscripts' size ratio
    }
    void TearDown() override {
        InitProgramState();
        InitDefaultSettings();
    }
};

// Each editor against the print of what it answers with, in the comment's font: the markup editor's
// markup as a comment is printed, its base size at 10 points as the preview shows it; the rich-text
// editor's RTF as a page text is printed, at 12 points.
TEST_F(EditorPreviews, PreviewIsThePrintScaled) {
    const struct {
        const char* name;
        Typed (*type)(const FontRecord&, const ScriptLine&);
        std::function<PrintedLine(const FontRecord&)> print;  // given the font, draws an editor's RTF
        float points;
    } cases[] = {
        {"the markup editor", TypeInto<Form105>,
         [](const FontRecord& font) {
             return MarkupPrint(font, 10, [font](const QString& rtf) {
                 FontRecord record = font;
                 return StripSizeAndFontCodes(RtfToMarkup(rtf, record, 0));
             });
         },
         10},
        {"the rich-text editor", TypeInto<Form106RTF>,
         [](const FontRecord& font) -> PrintedLine {
             return [font](Surface& dc, const QString& rtf, float unitsPerPoint) {
                 FontRecord f = font;
                 float w = 0, h = 0;
                 DrawRtfText(dc, 1, 0, rtf, 40, 0, 0, w, h, f, unitsPerPoint);
             };
         },
         12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FontRecord font;
        font.Size = 12;
        ForEachScriptLine(font, [&](const ScriptLine& line) {
            const Typed typed = c.type(font, line);
            ExpectAsPrinted(InkOfScriptRun(typed.Without, typed.With),
                            PrintedScriptRun(typed.RtfWithout, typed.RtfWith, c.print(font)), typed.Ratio,
                            c.points);
        });
    }
}

}  // namespace
