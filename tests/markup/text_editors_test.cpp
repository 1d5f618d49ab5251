// The markup editor with its format tool bar and the special-character picker, driven through the
// modal hook as the comment editors open them.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

#include "core/font_services.h"
#include "core/state.h"
#include "editor_test_support.h"
#include "markup/character_picker.h"
#include "markup/markup_conversions.h"
#include "markup/markup_editor.h"
#include "markup/rtf_conversions.h"
#include "modal_scripts.h"
#include "platform/drawing/fonts.h"
#include "platform/forms/control_geometry.h"
#include "platform/forms/modal.h"
#include "typing.h"

using namespace lq;
using lqtest::EditComment;
using lqtest::ValidFont;

namespace {

// The pressed buttons among 3 .. 9 as a text of their indexes ("38").
QString PressedButtons(const ToolBar& bar) {
    // Builds the text in ascending order of index, so the case that clicks 4, 5 and 7 expects
    // "457", and a bar with none of 3 to 9 pressed gives an empty text.
    QString pressed;
    for (int16_t i = 3; i <= 9; ++i)
        if (bar.Pressed(i)) pressed += QString::number(i);
    return pressed;
}

// Each case opens the markup editor on `markup` in `font` at size 9, selects `length` characters
// from `start`, clicks `clicks` in order on the format tool bar, and then answers OK. It expects
// the answer to be `result` and the pressed buttons to read as `pressed`.
struct ToolBarCase {
    const char* name;
    const char16_t* markup;
    const char* font;
    // A length of 0 leaves only a caret at `start`; the cases with an empty selection expect the
    // text to stay as it came.
    int start, length;
    std::vector<int16_t> clicks;
    int pickerCell;  // the cell chosen when button 11 opens the picker; -1 to cancel it
    const char16_t* result;
    const char* pressed;  // buttons pressed after the clicks
};

// Markup holds code page 932 text: a western font's byte B0h ("°" in that font) comes back as the
// character of B0h in code page 932, and a western font draws it as "°" again.
const ToolBarCase kToolBarCases[] = {
    {"partly italic becomes all italic",
     uR"(\< ab\i1 cd\i0 \>)",
     "Arial",
     0,
     4,
     {3},
     -1,
     uR"(\< \i1 abcd\>)",
     "3"},
    {"a second click makes it upright",
     uR"(\< ab\i1 cd\i0 \>)",
     "Arial",
     0,
     4,
     {3, 3},
     -1,
     uR"(\< abcd\>)",
     ""},
    {"bold, underline and strikethrough",
     uR"(\< abcd\>)",
     "Arial",
     1,
     2,
     {4, 5, 7},
     -1,
     uR"(\< a\b1 \u1 \s1 bc\b0 \u0 \s0 d\>)",
     "457"},
    {"superscript on a subscript gives the baseline",
     uR"(\< a\-1 bc\-0 \>)",
     "Arial",
     1,
     2,
     {8},
     -1,
     uR"(\< abc\>)",
     ""},
    {"subscript on plain text lowers it", uR"(\< abc\>)", "Arial", 1, 2, {9}, -1, uR"(\< a\-1 bc\>)", "9"},
    {"raised and normal text shows subscript pressed",
     uR"(\< a\+1 b\+0 \>)",
     "Arial",
     0,
     2,
     {},
     -1,
     uR"(\< a\+1 b\>)",
     "9"},
    {"Greek on", uR"(\< abc\>)", "Arial", 0, 2, {6}, -1, uR"(\< \g1 ab\f0 c\>)", "6"},
    {"Greek on then off gives the font back",
     uR"(\< abc\>)",
     "Times New Roman",
     0,
     2,
     {6, 6},
     -1,
     uR"(\< abc\>)",
     ""},
    {"Greek off with no remembered font gives the box's",
     uR"(\< \g1 ab\>)",
     "Arial",
     0,
     2,
     {6},
     -1,
     uR"(\< ab\>)",
     ""},
    {"a backslash blocks Greek", uR"(\< a\\b\>)", "Arial", 0, 3, {6}, -1, uR"(\< a\\b\>)", ""},
    {"an empty selection changes nothing",
     uR"(\< ab\i1 cd\>)",
     "Arial",
     1,
     0,
     {3, 4, 5, 7, 8, 9},
     -1,
     uR"(\< ab\i1 cd\>)",
     ""},
    // Greek at the caret is for what is typed next: no text changes, and the button shows it.
    {"Greek at the caret", uR"(\< abc\>)", "Arial", 1, 0, {6}, -1, uR"(\< abc\>)", "6"},
    {"Greek at the caret on and off again", uR"(\< abc\>)", "Arial", 1, 0, {6, 6}, -1, uR"(\< abc\>)", ""},
    {"C-DEG in a western font", uR"(\< 25\>)", "Arial", 2, 0, {11}, 4, uR"(\< 25°C\>)", ""},
    {"C-DEG in a Japanese font", uR"(\< 25\>)", "ＭＳ ゴシック", 2, 0, {11}, 4, uR"(\< 25℃\>)", ""},
    {"MU in a western font is the micro sign", uR"(\< 5 g\>)", "Arial", 2, 0, {11}, 2, uR"(\< 5 µg\>)", ""},
    {"MU in a Japanese font is Greek mu",
     uR"(\< 5 g\>)",
     "ＭＳ ゴシック",
     2,
     0,
     {11},
     2,
     uR"(\< 5 μg\>)",
     ""},
    {"a special character replaces the selection",
     uR"(\< 1x2\>)",
     "Arial",
     1,
     1,
     {11},
     6,
     uR"(\< 1×2\>)",
     ""},
    {"a cancelled picker inserts nothing", uR"(\< 1x2\>)", "Arial", 1, 1, {11}, -1, uR"(\< 1x2\>)", ""},
};

// The cases run one after another in a single process, so each case has to leave no modal script
// behind for the next one.
TEST(MarkupEditor, ToolBarButtonsOnTheSelection) {
    for (const ToolBarCase& c : kToolBarCases) {
        SCOPED_TRACE(c.name);
        // Clears any leftover script so that it cannot answer this case's picker.
        ClearModalScripts();
        QString pressed;
        // Starts as "-", not as empty, so that a picker answer that was never read can be told
        // apart from one that was read as empty.
        QString pickerAnswer = QStringLiteral("-");
        // EditComment opens the form on the markup, runs the lambda on it, and returns the
        // editor's answer text.
        const QString result = EditComment<Form105>(QString::fromUtf16(c.markup),
                                             ValidFont(QString::fromUtf8(c.font), 9), [&](Form105& f) {
                                                 f.RichTextBox1->SetSelStart(c.start);
                                                 f.RichTextBox1->SetSelLength(c.length);
                                                 for (const int16_t b : c.clicks) {
                                                     if (b == kButtonSpecial) {
                                                         // The script is queued before the click because the
                                                         // click opens the picker as a modal dialog, and the
                                                         // hook gives that dialog the next queued script.
                                                         QueueModalScript([cell = c.pickerCell](QDialog& d) {
                                                             auto& picker = lqtest::As<Form105_X>(d);
                                                             // A negative cell presses the picker's Command2,
                                                             // which cancels it; any other cell is chosen and
                                                             // then confirmed with Command1.
                                                             if (cell < 0) return picker.Command2->click();
                                                             picker.Label1_Click(static_cast<int16_t>(cell));
                                                             picker.Command1->click();
                                                         });
                                                     }
                                                     f.Toolbar2->ClickButton(b);
                                                     // Read right after the click, while DialogString
                                                     // still holds what the picker answered.
                                                     if (b == kButtonSpecial) pickerAnswer = DialogString;
                                                 }
                                                 // Read before OK, while the form and its tool bar
                                                 // are still open.
                                                 pressed = PressedButtons(*f.Toolbar2);
                                                 f.Command1->click();
                                             });
        EXPECT_EQ(result, QString::fromUtf16(c.result));
        EXPECT_EQ(pressed, QString::fromUtf8(c.pressed));
        if (c.pickerCell < 0) {
            EXPECT_TRUE(pickerAnswer == "-" || pickerAnswer.isEmpty());
        }
        // Each queued script was used by a picker that opened, so every click on button 11 showed
        // exactly one picker.
        EXPECT_EQ(PendingModalScripts(), 0);
    }
}

// The text is made italic before the form is left, so a "CANCEL" answer shows that none of these
// four exits hands back the changed markup.
TEST(MarkupEditor, CancelAndEscAnswerCancel) {
    struct Case {
        const char* name;
        std::function<void(Form105&)> leave;
    };
    const Case cases[] = {
        {"Cancel", [](Form105& f) { f.Command2->click(); }},
        {"Esc",
         [](Form105& f) {
             // Esc reaches the form only while its window is active, so the window is activated
             // first.
             lqtest::ActivateWindowOf(&f);
             lqtest::KeyToFocus(Qt::Key_Escape);
         }},
        {"closed by the window manager", [](Form105& f) { f.close(); }},
        {"left open by the script", [](Form105&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString result =
            EditComment<Form105>(QStringLiteral("\\< abc\\>"), ValidFont("Arial", 9), [&](Form105& f) {
                f.RichTextBox1->selectAll();
                f.Toolbar2->ClickButton(kButtonItalic);
                c.leave(f);
            });
        EXPECT_EQ(result, "CANCEL");
    }
}

// SwallowAlignmentKeys swallows a key by setting its code to 0; any key it lets through keeps its
// code.
TEST(MarkupEditor, AlignmentKeysAreSwallowed) {
    struct Case {
        int key;
        Qt::KeyboardModifiers mods;
        bool swallowed;
    };
    const Case cases[] = {
        {Qt::Key_E, Qt::ControlModifier, true}, {Qt::Key_L, Qt::ControlModifier, true},
        {Qt::Key_R, Qt::ControlModifier, true}, {Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier, false},
        {Qt::Key_E, Qt::NoModifier, false},     {Qt::Key_A, Qt::ControlModifier, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        int16_t code = static_cast<int16_t>(c.key);
        int16_t shift = 0;
        // Shift is bit 1 and Control is bit 2, so Ctrl+E gives shift 2 and is swallowed, while
        // Ctrl+Shift+E gives 3 and is not.
        if (c.mods & Qt::ShiftModifier) shift |= 1;
        if (c.mods & Qt::ControlModifier) shift |= 2;
        FormatActions::SwallowAlignmentKeys(code, shift);
        EXPECT_EQ(code == 0, c.swallowed);
    }
}

TEST(MarkupEditor, PreviewDrawsTheBaseSizeAtTenPoints) {
    // The same text at base sizes 24 and 8 fills the same height of the preview.
    std::vector<int> heights;
    for (const float size : {24.0f, 8.0f}) {
        Form105 form;
        ScratchFont = ValidFont("Arial", size);
        form.RichTextBox1->SetTextRTF(MarkupToRtf(QStringLiteral("\\< ||||\\>"), ScratchFont, 0));
        const QImage image = form.Picture1->Image();
        // Top starts past the last row and bottom at -1, so an image with no dark pixel leaves
        // bottom below top and the ASSERT fails.
        int top = image.height();
        int bottom = -1;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 128) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        ASSERT_GE(bottom, top);
        // The difference of the two rows, one less than the number of rows the ink covers.
        heights.push_back(bottom - top);
    }
    EXPECT_NEAR(heights[0], heights[1], 1);
    // 10 points at 96 pixels an inch: a bar about 13 pixels high.
    EXPECT_NEAR(heights[0], 12, 3);
}

TEST(SpecialCharacterPicker, StartsOnTheFirstCellAndAnswersItsCode) {
    struct Case {
        int cell;  // -1 cancels
        const char* answer;
    };
    // Cell -2 clicks no label before OK, so it answers "DEG", the cell the picker starts on. Cell
    // -1 cancels.
    const Case cases[] = {{-2, "DEG"},  {0, "DEG"}, {1, "P/N"}, {2, "MU"}, {3, "DOT"},
                          {4, "C-DEG"}, {5, "CA"},  {6, "MUL"}, {-1, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        Form105_X picker;
        EXPECT_EQ(picker.windowTitle(), "特殊文字");
        EXPECT_EQ(BackColorOf(picker.Label1[0]), 0xFFA000);
        // Set to "old" so that the cancelled case shows the picker clearing the answer to an empty
        // text rather than leaving it as it was.
        DialogString = QStringLiteral("old");
        QueueModalScript([cell = c.cell](QDialog& d) {
            auto& p = lqtest::As<Form105_X>(d);
            if (cell == -1) return p.Command2->click();
            // After the click only cell max(cell, 0) has the highlight colour 0xFFA000 and every
            // other cell is white; for cell -2 that highlighted cell is cell 0.
            if (cell >= 0) lqtest::ClickOn(p.Label1[static_cast<size_t>(cell)]);
            for (size_t i = 0; i < p.Label1.size(); ++i)
                EXPECT_EQ(BackColorOf(p.Label1[i]),
                          static_cast<int>(i) == std::max(cell, 0) ? 0xFFA000 : 0xFFFFFF);
            p.Command1->click();
        });
        // ShowModal hands the queued script to the picker, and the script closes it through OK or
        // Cancel.
        ShowModal(picker);
        EXPECT_EQ(DialogString, QString::fromLatin1(c.answer));
    }
}

TEST(SpecialCharacterPicker, TextOfEachAnswerByCharacterSet) {
    struct Case {
        const char* answer;
        const char16_t* western;
        const char16_t* japanese;
    };
    const Case cases[] = {
        {"DEG", u"°", u"°"},    {"P/N", u"±", u"±"}, {"MU", u"µ", u"μ"},  {"DOT", u"·", u"・"},
        {"C-DEG", u"°C", u"℃"}, {"CA", u"~", u"～"}, {"MUL", u"×", u"×"}, {"XX", u"", u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // Character set 0 with Arial gives the western text and 128 with the Japanese face gives
        // the other. An unknown answer such as "XX" gives an empty text for both.
        EXPECT_EQ(SpecialCharacterText(QString::fromLatin1(c.answer), 0, QStringLiteral("Arial")),
                  QString::fromUtf16(c.western));
        EXPECT_EQ(SpecialCharacterText(QString::fromLatin1(c.answer), 128, QStringLiteral("ＭＳ ゴシック")),
                  QString::fromUtf16(c.japanese));
    }
}

}  // namespace
