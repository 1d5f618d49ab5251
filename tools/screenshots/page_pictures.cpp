// Pictures of the page editor window for a person to look at: a text being formatted in the
// in-place editor, and the page at 50 % and 400 % with some objects and the marks of a selected
// rectangle, with the page picture itself.

#include <gtest/gtest.h>

#include <QTest>
#include <cmath>
#include <memory>

#include "core/paper_sizes.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "markup/format_tool_bar.h"
#include "page/model/page_start.h"
#include "page/model/state.h"
#include "page/undo/undo_stack.h"
#include "page/window/page_editor_window.h"
#include "page_objects_fixture.h"
#include "pictures.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/tool_bar.h"
#include "platform/richtext/rich_text_box.h"
#include "spectrum_fixture.h"

using namespace lq;
using lqshots::PicturePath;

namespace {

// A new editor window as after start-up in absorption mode, on an A4 portrait page at 100 %,
// 900 by 700.
std::unique_ptr<Form8> NewEditor() {
    InitProgramState();
    InitDefaultSettings();
    InitPageStartValues();
    PaperSize = kPaperA4;
    PaperOrientation = kPortrait;
    PageZoom = 1;
    PageScrollX = PageScrollY = 0;
    ZoomWindowMode = 0;
    auto form = std::make_unique<Form8>();
    form->resize(900, 700);
    PageEditorResizeEnabled = 1;
    return form;
}

// Puts the page back as it was before the pictures.
void ClearPage() {
    ClearUndo();
    lqtest::ClearPage();
}

// A smooth band in slot `slot`: 400 .. 700 nm, one point a nanometre.
void Band(int16_t slot, int32_t colour) {
    lqtest::PutRamp(slot, 301, 400, 1, [slot](int i) {
        return 0.2 + 0.6 * std::exp(-std::pow((400.0 + i - 520 - 40 * slot) / 40.0, 2.0));
    });
    SpectrumSlots[slot].Color = colour;
    SpectrumSlots[slot].LineWidth = 5;
}

// "Absorbance of the sample" typed at 14 points, its first word made bold and italic.
TEST(PagePictures, TextEditor) {
    auto form = NewEditor();
    TextEditorFont = {QStringLiteral("Arial"), 14, 0, 0, 0, 0, 0, 0};
    TextEditorColor = 0;
    form->show();
    form->LayoutPageEditor();
    EditorTool = 1;
    EditorAction = 1;
    form->OpenTextEditor(300, 200);
    RichTextBox& box = *form->RichTextBox1;
    QTest::keyClicks(&box, QStringLiteral("Absorbance of the sample"));
    box.SetSelStart(0);
    box.SetSelLength(10);
    form->Toolbar2->ClickButton(kButtonBold);
    form->Toolbar2->ClickButton(kButtonItalic);
    form->Picture1_Paint();
    form->grab().save(PicturePath("text_editor.png"));
    form.reset();
    ClearPage();
}

// Two spectra, two rectangles (the first selected), a circle, a line and a text frame, at 50 % and
// at 400 %.
TEST(PagePictures, PageAtTwoZooms) {
    auto form = NewEditor();
    PaperSize = 9;
    XAxisMode = 0;
    XAxisLeftNm = 400;
    XAxisRightNm = 700;
    YAxisMode = 0;
    YRangeMin = 0;
    YRangeMax = 1;
    Band(0, 0x0000C0);
    Band(1, 0xC00000);
    lqtest::SomeObjects();
    PrintGlobalFile = PrintFileName = PrintNo = 1;
    EditorTool = 4;
    SelectedRectangle = 0;
    form->show();
    for (const float zoom : {0.5f, 4.0f}) {
        PageZoom = zoom;
        PageScrollX = zoom > 1 ? 0.17f : 0;  // at 400 % the selected rectangle in view
        PageScrollY = zoom > 1 ? 0.5f : 0;
        form->LayoutPageEditor();
        const QString tag = QString::number(int(zoom * 100));
        form->grab().save(PicturePath("page_editor_" + tag + ".png"));
        if (zoom < 1) form->Picture1->Image().save(PicturePath("page_" + tag + ".png"));
    }
    form.reset();
    ClearPage();
}

}  // namespace
