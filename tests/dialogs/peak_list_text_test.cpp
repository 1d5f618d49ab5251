// The peak list's print preview lays its comment line out as the printed list does: a comment with
// blanks, "?" and characters the code page lacks before a raised or lowered run, held to the 600-dpi
// print of the same list, scaled: the run begins as far from the text before it, and the line is
// as long.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/font_services.h"
#include "dialogs/peak_list_pages.h"
#include "dialogs/peak_list_preview.h"
#include "peak_fixture.h"
#include "platform/forms/picture_box.h"
#include "script_run_ink.h"

using namespace lq;
using namespace lqtest;

namespace {

class PeakListText : public PeakTest {
protected:
    void SetUp() override { Start(0); }
};

TEST_F(PeakListText, PreviewsCommentLineIsThePrintScaled) {
    const std::vector<PeakListRow> rows = {{QStringLiteral("402.0"), QStringLiteral("0.5")}};
    ForEachScriptLine(ListFont, [&](const ScriptLine& line) {
        ListPreviewPaperSize = ListPaperSize;
        ListPreviewOrientation = ListOrientation;
        ListPreviewFont = ListFont;
        // The preview of the list with the comment without the run, and with it.
        SpectrumSlots[0].Comment = line.MarkupWithout();
        const auto without = std::make_unique<Form8List>(rows);
        SpectrumSlots[0].Comment = line.MarkupWith();
        const auto with = std::make_unique<Form8List>(rows);

        // The print: the list's first lines on the drawable area of a 600-dpi page as wide as A4.
        const PrintedLine print = [&](Surface& dc, const QString& comment, float) {
            SpectrumSlots[0].Comment = comment;
            FontRecord font = ListFont;
            DrawPeakListPages(dc, rows, font, 0, 0, 0, 0, 0, nullptr);
        };
        const ScriptRunInk printed =
            PrintedScriptRun(line.MarkupWithout(), line.MarkupWith(), print, QSize(4960, 1200));
        ExpectAsPrinted(InkOfScriptRun(without->Picture1[0]->Image(), with->Picture1[0]->Image()), printed,
                        with->PixelsPerCmAcross / (kPrintDotsPerInch / 2.54), ListFont.Size);
    });
}

}  // namespace
