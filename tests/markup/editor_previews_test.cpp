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
    t.Ratio = form.Picture1->Dc().Caps().LogPixelsY / double(kPrintDotsPerInch);
    ClickOn(form.Command1);
    return t;
}

// Opens an editor on a text "x" in `face` at 12 points, as the comment editors open a comment, and
// types `line` over it.
template <typename Editor>
Typed TypeInto(const char* face, const ScriptLine& line) {
    Typed typed;
    EditComment<Editor>(QStringLiteral("\\< x\\>"), ValidFont(QString::fromUtf8(face), 12),
                        [&](Editor& form) { typed = TypeLine(form, line); });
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

// The markup editor; the print draws the markup it answers with, the base size at 10 points as the
// preview shows it.
TEST_F(EditorPreviews, MarkupEditorsPreviewIsThePrintScaled) {
    for (const char* face : kScriptFaces)
        for (const ScriptLine& line : kScriptLines) {
            SCOPED_TRACE(std::string(face) + ", " + line.Name);
            const Typed typed = TypeInto<Form105>(face, line);
            const FontRecord font = ScratchFont;
            const auto markup = [&](const QString& rtf) {
                FontRecord record = font;
                return StripSizeAndFontCodes(RtfToMarkup(rtf, record, 0));
            };
            ExpectAsPrinted(
                InkOfScriptRun(typed.Without, typed.With),
                PrintedScriptRun(markup(typed.RtfWithout), markup(typed.RtfWith), MarkupPrint(font, 10)),
                typed.Ratio, 10);
        }
}

// The rich-text editor; the print draws its RTF as a page text is printed, the base size at 12
// points as the preview shows it.
TEST_F(EditorPreviews, RichTextEditorsPreviewIsThePrintScaled) {
    for (const char* face : kScriptFaces)
        for (const ScriptLine& line : kScriptLines) {
            SCOPED_TRACE(std::string(face) + ", " + line.Name);
            const Typed typed = TypeInto<Form106RTF>(face, line);
            const FontRecord font = ScratchFont;
            const PrintedLine print = [&](Surface& dc, const QString& rtf, float unitsPerPoint) {
                FontRecord f = font;
                float w = 0, h = 0;
                DrawRtfText(dc, 1, 0, rtf, 40, 0, 0, w, h, f, unitsPerPoint);
            };
            ExpectAsPrinted(InkOfScriptRun(typed.Without, typed.With),
                            PrintedScriptRun(typed.RtfWithout, typed.RtfWith, print), typed.Ratio, 12);
        }
}

}  // namespace
