// Text the main window shows, laid out as the print lays it out: the two comment rows under the plot,
// as the comment editors leave them and as a redraw (a row selection, a workspace load) draws them,
// and the plot's axis title. Blanks, "?" and characters the code page lacks stand before a raised
// or lowered run; each line is held to the print's layout of the same text, scaled: the run begins
// as far from the text before it, and the line is as long.

#include <gtest/gtest.h>

#include <QPushButton>

#include "core/font_services.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "markup/markup_conversions.h"
#include "markup/markup_editor.h"
#include "markup/rich_text_editor.h"
#include "modal_scripts.h"
#include "platform/forms/modal.h"
#include "platform/forms/picture_box.h"
#include "platform/richtext/rich_text_box.h"
#include "plot_window_fixture.h"
#include "script_run_ink.h"
#include "view/plot_frame.h"

using namespace lq;
using namespace lqtest;

namespace {

class ScreenText : public PlotWindow {
protected:
    void SetUp() override {
        PlotWindow::SetUp();
        ClearModalScripts();
        SpectrumSlots[0].Loaded = 1;
        SpectrumSlots[0].FilePath = QStringLiteral("/data/a.spc");
        ShowActive();
    }

    static double Ratio(PictureBox* box) { return PreviewRatio(box->Dc()); }

    // Edits a comment with `button` ("変更") in the editor it opens: a click into its box, `keys`,
    // then OK.
    template <typename Editor>
    void EditWith(QPushButton* button, const std::function<void(Editor&)>& keys) {
        NextModal<Editor>([keys](Editor& editor) {
            ClickOn(editor.RichTextBox1->viewport());
            keys(editor);
            ClickOn(editor.Command1);
        });
        ClickOn(button);
        ASSERT_EQ(PendingModalScripts(), 0);
    }

    // The road of a typed line through the editor of a comment row, from a comment "x": the text
    // typed over it, OK; then the editor again, the run typed at the end, selected and raised or
    // lowered, OK. The row as each OK left it, against the print of the comment (`comment`) each
    // left.
    template <typename Editor>
    void ExpectTypedRowsAsPrinted(QPushButton* button, PictureBox* row, QString& comment) {
        ForEachScriptLine(CommentFont, [&](const ScriptLine& line) {
            comment = QStringLiteral("\\< x\\>");
            EditWith<Editor>(button, [&](Editor&) {
                KeyToFocus(Qt::Key_A, Qt::ControlModifier);
                TypeToFocus(line.Text);
            });
            const QImage without = row->Image().copy();
            const QString printedWithout = comment;
            EditWith<Editor>(button, [&](Editor& editor) {
                KeyToFocus(Qt::Key_End, Qt::ControlModifier);
                TypeScriptRun(*editor.Toolbar2, line);
            });
            ExpectAsPrinted(InkOfScriptRun(without, row->Image()),
                            PrintedScriptRun(printedWithout, comment, MarkupPrint(CommentFont, 10)), Ratio(row),
                            10);
        });
    }
};

TEST_F(ScreenText, SlotCommentRowAfterTheMarkupEditorIsThePrintScaled) {
    ExpectTypedRowsAsPrinted<Form105>(form->Command2, form->Picture3, SpectrumSlots[0].Comment);
}

TEST_F(ScreenText, CommonCommentRowAfterTheRichTextEditorIsThePrintScaled) {
    ExpectTypedRowsAsPrinted<Form106RTF>(form->Command3, form->Picture5, CommonComment);
}

// Stored comments as the redraw button ("描画") draws them, as a row selection or a workspace load
// does.
TEST_F(ScreenText, CommentRowsOfStoredCommentsAreThePrintScaled) {
    ForEachScriptLine(CommentFont, [&](const ScriptLine& line) {
        SpectrumSlots[0].Comment = CommonComment = line.MarkupWithout();
        ClickOn(form->Command1);
        const QImage slotWithout = form->Picture3->Image().copy();
        const QImage commonWithout = form->Picture5->Image().copy();
        SpectrumSlots[0].Comment = CommonComment = line.MarkupWith();
        ClickOn(form->Command1);
        const ScriptRunInk printed =
            PrintedScriptRun(line.MarkupWithout(), line.MarkupWith(), MarkupPrint(CommentFont, 10));
        ExpectAsPrinted(InkOfScriptRun(slotWithout, form->Picture3->Image()), printed, Ratio(form->Picture3), 10);
        ExpectAsPrinted(InkOfScriptRun(commonWithout, form->Picture5->Image()), printed, Ratio(form->Picture5),
                        10);
    });
}

// The plot's wavelength title, in a face small enough for the longest line (as the screen fonts
// dialog sets it). The run is first drawn in white, so that the centred title keeps its place; the
// print draws it at the plot's size.
TEST_F(ScreenText, PlotTitleIsThePrintScaled) {
    DispFontXLabel.Size = 12;
    XAxisMode = 0;
    for (const ScriptLine& line : kScriptLines) {
        SCOPED_TRACE(line.Name);
        const QString white = line.MarkupWith(QStringLiteral("\\c:FFFFFF: "));
        XLabelL = white;
        ClickOn(form->Command1);
        const QImage without = Plot().copy();
        XLabelL = line.MarkupWith();
        ClickOn(form->Command1);
        const float pointScale = PlotFontScale(form->Picture1->Dc().Caps(), form->width());
        const auto plain = [](const QString& text) { return PlainToMarkup(text, DispFontXLabel.Charset); };
        ExpectAsPrinted(InkOfScriptRun(without, Plot()),
                        PrintedScriptRun(white, line.MarkupWith(),
                                         MarkupPrint(DispFontXLabel, DispFontXLabel.Size, plain)),
                        pointScale / (kPrintDotsPerInch / 72.0), DispFontXLabel.Size);
    }
}

}  // namespace
