// The axis-title editor opened from the print settings dialog, and the dialog's preview of the name,
// lay a line out as the print does: blanks, "?" and characters the code page lacks before a run
// raised or lowered with the editor's buttons. Each is held to the print's layout of the same name,
// scaled: the run begins as far from the text before it, and the line is as long.

#include <gtest/gtest.h>

#include <QPushButton>
#include <vector>

#include "markup/markup_editor.h"
#include "modal_scripts.h"
#include "platform/forms/framed_box.h"
#include "platform/richtext/rich_text_box.h"
#include "print_dialog_fixture.h"
#include "printing/tab_pages.h"
#include "script_run_ink.h"

using namespace lq;
using namespace lqtest;

namespace {

constexpr int16_t kNanometreName = 20;  // the x axis's name in nm

// What one line typed through the dialog left on the screen, and the names it stored.
struct Shown {
    QImage EditorWithout, EditorWith;  // the editor's preview before and after the run was raised
    QImage NameWithout, NameWith;      // the dialog's preview of the name after each edit
    QString Without, With;             // the name after each edit
    double Ratio = 0;                  // the previews' pixels per printed dot
};

// In the print settings dialog, the nm name edited twice with its "変更": the text typed over the
// old name, OK; then the run typed at the end, selected and raised or lowered, OK.
Shown TypeName(const ScriptLine& line) {
    Shown shown;
    Form7_1 settings;
    settings.SSTab1->SetTab(1);  // "印刷　座標軸名・Font等"
    NextModal<Form7_1>([&](Form7_1&) {
        NextModal<Form105>([&](Form105& editor) {
            ClickOn(editor.RichTextBox1->viewport());
            KeyToFocus(Qt::Key_A, Qt::ControlModifier);
            TypeToFocus(line.Text);
            ClickOn(editor.Command1);
        });
        ClickOn(settings.Command17[kNanometreName]);
        shown.NameWithout = settings.Picture4[kNanometreName]->Image().copy();
        shown.Without = PrintSettingsCopy.XLabelL;
        NextModal<Form105>([&](Form105& editor) {
            shown.EditorWithout = editor.Picture1->Image().copy();
            ClickOn(editor.RichTextBox1->viewport());
            KeyToFocus(Qt::Key_End, Qt::ControlModifier);
            TypeScriptRun(*editor.Toolbar2, line);
            shown.EditorWith = editor.Picture1->Image().copy();
            shown.Ratio = PreviewRatio(editor.Picture1->Dc());
            ClickOn(editor.Command1);
        });
        ClickOn(settings.Command17[kNanometreName]);
        shown.NameWith = settings.Picture4[kNanometreName]->Image().copy();
        shown.With = PrintSettingsCopy.XLabelL;
        ClickOn(settings.Command2);
    });
    ShowModal(settings);
    return shown;
}

// The editor's preview with every line; the dialog's preview of the name (124 pixels wide) with the
// lines it shows whole.
TEST_F(PrintSettingsDialog, AxisTitleEditorsPreviewAndTheNamePreviewAreThePrintScaled) {
    struct Case {
        ScriptLine line;
        bool namePreview;  // the name preview shows it whole
    };
    std::vector<Case> cases;
    for (const ScriptLine& line : kScriptLines) cases.push_back({line, false});
    cases.push_back({{"a title with blanks before a raised unit", QStringLiteral("Wave length a b c d / nm"),
                      QStringLiteral("2"), true},
                     false});
    cases.push_back({{"a short name with blanks before a raised unit", QStringLiteral("a b c d e f g nm"),
                      QStringLiteral("2"), true},
                     true});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.Name);
        const Shown shown = TypeName(c.line);
        const ScriptRunInk printed =
            PrintedScriptRun(shown.Without, shown.With, MarkupPrint(PrintFontXLabel, 10));
        ExpectAsPrinted(InkOfScriptRun(shown.EditorWithout, shown.EditorWith), printed, shown.Ratio, 10);
        if (c.namePreview)
            ExpectAsPrinted(InkOfScriptRun(shown.NameWithout, shown.NameWith), printed, shown.Ratio, 10);
    }
}

}  // namespace
