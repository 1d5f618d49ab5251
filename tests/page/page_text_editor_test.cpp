// The page editor's in-place text editor, typed offscreen: the format bar's raised and lowered
// text, bold, the size box, special characters, the typing undo against the page's undo, ending
// an edit; and the undo command of the window (line tool bar, print settings, a repaint under
// way).

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "base/text/line_ends.h"
#include "core/paper_sizes.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "markup/character_picker.h"
#include "markup/format_tool_bar.h"
#include "modal_scripts.h"
#include "page/model/page_start.h"
#include "page/model/state.h"
#include "page/undo/undo_snapshots.h"
#include "page/undo/undo_stack.h"
#include "page/window/page_editor_window.h"
#include "platform/forms/modal.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/tool_bar.h"
#include "platform/richtext/rich_text_box.h"
#include "test_support.h"

using namespace lq;

namespace {

class TextEditor : public testing::Test {
protected:
    void SetUp() override {
        InitDefaultSettings();
        InitPageStartValues();
        PaperSize = kPaperA4;
        PaperOrientation = kPortrait;
        PageZoom = 1;
        TextEditorFont = {QStringLiteral("Arial"), 12, 0, 0, 0, 0, 0, 0};
        TextEditorColor = 0;
        form = std::make_unique<Form8>();
        form->resize(900, 700);
        PageEditorResizeEnabled = 1;
        form->show();
        form->LayoutPageEditor();
        EditorTool = 1;
        EditorAction = 1;
    }
    void TearDown() override {
        form.reset();
        ClearUndo();
        TextCount = ArrowCount = CircleCount = RectangleCount = 0;
        EditorTool = EditorAction = 0;
        SelectedText = SelectedArrow = SelectedCircle = SelectedRectangle = SelectedImage = -1;
        PageEditorResizeEnabled = 0;
        InitDefaultSettings();
        InitPageStartValues();
    }
    RichTextBox& Box() { return *form->RichTextBox1; }
    // A new text at a place with nothing on it, typed.
    void NewText(const QString& typed) {
        form->OpenTextEditor(300, 200);
        ASSERT_FALSE(Box().isHidden());
        QTest::keyClicks(&Box(), typed);
    }
    // Ends the text without keeping it.
    void Discard() {
        EditorTool = 0;
        form->CommitTextEdit();
        EditorTool = 1;
        TextCount = 0;
        ClearUndo();
        InitPageStartValues();
    }
    void SelectAll() {
        Box().SetSelStart(0);
        Box().SetSelLength(static_cast<int32_t>(Box().Text().size()));
    }

    std::unique_ptr<Form8> form;
};

TEST_F(TextEditor, SuperscriptRaisesBySixTwipsAPointAndAtLeastTen) {
    struct Case {
        float points;
        int32_t offset;  // what the button sets
        int32_t stored;  // what the box reads back: the same twips
    };
    for (const Case& c : {Case{12, 72, 72}, Case{1, 10, 10}}) {
        SCOPED_TRACE(c.points);
        TextEditorFont.Size = c.points;
        NewText(QStringLiteral("abc"));
        SelectAll();
        form->Toolbar2->ClickButton(kButtonSuperscript);
        EXPECT_EQ(form->LastRaiseOffset, c.offset);
        EXPECT_EQ(Box().SelCharOffset(), c.stored);
        EXPECT_TRUE(form->Toolbar2->Pressed(kButtonSuperscript));
        EXPECT_FALSE(form->Toolbar2->Pressed(kButtonSubscript));
        // Either button brings raised text back to the line.
        form->Toolbar2->ClickButton(kButtonSubscript);
        EXPECT_EQ(Box().SelCharOffset(), 0);
        form->Toolbar2->ClickButton(kButtonSubscript);
        EXPECT_EQ(Box().SelCharOffset(), -c.stored);
        EXPECT_TRUE(form->Toolbar2->Pressed(kButtonSubscript));
        Discard();
    }
}

TEST_F(TextEditor, SizeBoxShowsWholeSizesWithoutAPoint) {
    EXPECT_EQ(SizeBoxText(12), "12");
    EXPECT_EQ(SizeBoxText(10.5f), "10.5");
    for (float points : {12.0f, 10.5f}) {
        SCOPED_TRACE(points);
        TextEditorFont.Size = points;
        NewText(QStringLiteral("ab"));
        form->Combo4->setCurrentText(QStringLiteral("99"));
        SelectAll();
        EXPECT_EQ(form->Combo4->currentText(), SizeBoxText(points));
        EXPECT_EQ(form->Combo3->currentText(), QStringLiteral("Arial"));
        Discard();
    }
}

TEST_F(TextEditor, DegreesCelsiusIsTwoCharactersInAWesternFontAndOneInAJapaneseOne) {
    lqtest::ScopedFontTable fonts(lqtest::FakeFontTable());
    int16_t cell = -1;
    for (int16_t i = 0; i < 7; ++i)
        if (Form105_X::AnswerOf(i) == QLatin1String("C-DEG")) cell = i;
    ASSERT_GE(cell, 0);
    struct Case {
        const char* face;
        QString inserted;
    };
    for (const Case& c :
         {Case{"Fake Serif", QStringLiteral("x°C")}, Case{"Fake Mincho", QStringLiteral("x℃")}}) {
        SCOPED_TRACE(c.face);
        TextEditorFont.Name = QString::fromUtf8(c.face);
        NewText(QStringLiteral("x"));
        QueueModalScript([cell](QDialog& d) {
            auto& picker = lqtest::As<Form105_X>(d);
            picker.Label1_Click(cell);
            picker.Command1_Click();
        });
        form->Toolbar2->ClickButton(kButtonSpecial);
        EXPECT_EQ(PendingModalScripts(), 0);
        EXPECT_EQ(Box().Text(), c.inserted);
        Discard();
    }
}

TEST_F(TextEditor, BoldOnAHalfBoldSelectionMakesItAllBoldThenAllPlain) {
    NewText(QStringLiteral("abcd"));
    Box().SetSelStart(0);
    Box().SetSelLength(2);
    form->Toolbar2->ClickButton(kButtonBold);
    ASSERT_EQ(Box().SelBold(), SelState::On);
    SelectAll();
    EXPECT_EQ(Box().SelBold(), SelState::Mixed);
    EXPECT_FALSE(form->Toolbar2->Pressed(kButtonBold));
    form->Toolbar2->ClickButton(kButtonBold);
    EXPECT_EQ(Box().SelBold(), SelState::On);
    EXPECT_TRUE(form->Toolbar2->Pressed(kButtonBold));
    form->Toolbar2->ClickButton(kButtonBold);
    EXPECT_EQ(Box().SelBold(), SelState::Off);
    EXPECT_FALSE(form->Toolbar2->Pressed(kButtonBold));
}

TEST_F(TextEditor, CtrlZTakesBackTypingOnlyWhileTheEditorIsOpen) {
    FillFrameSnapshot(BeginUndoStep(kUndoFrameChanged));
    form->UpdateUndoMenu();
    EXPECT_EQ(form->f33->text(), QStringLiteral("取消(枠の大きさ)"));
    NewText(QStringLiteral("ab"));
    EXPECT_EQ(form->TextEditUndo.Count(), 2);
    EXPECT_EQ(form->f33->text(), QStringLiteral("取消(Text変更)"));
    EXPECT_TRUE(form->f33->isEnabled());
    QTest::keyClick(&Box(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Box().Text(), QStringLiteral("a"));
    QTest::keyClick(&Box(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Box().Text(), QString());
    EXPECT_EQ(form->f33->text(), QStringLiteral("取消"));
    EXPECT_FALSE(form->f33->isEnabled());
    QTest::keyClick(&Box(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(form->TextEditUndo.Count(), 0);
    EXPECT_EQ(UndoCount, 1);
    EXPECT_EQ(NewestUndo().Kind, kUndoFrameChanged);
}

TEST_F(TextEditor, ANewTextEndedEmptyChangesNothingAndATypedOneIsAddedWithAStep) {
    const int32_t orderCount = DrawOrderCount;
    form->OpenTextEditor(300, 200);
    EXPECT_EQ(SelectedText, 0);
    EditorTool = 0;
    form->CommitTextEdit();
    EXPECT_EQ(TextCount, 0);
    EXPECT_EQ(DrawOrderCount, orderCount);
    EXPECT_EQ(UndoCount, 0);
    EXPECT_TRUE(Box().isHidden());
    EXPECT_TRUE(form->Toolbar2->isHidden());

    EditorTool = 1;
    NewText(QStringLiteral("Abs"));
    QTest::keyClick(&Box(), Qt::Key_Return, Qt::ShiftModifier);  // ends the text and hides the box
    EXPECT_TRUE(Box().isHidden());
    EXPECT_EQ(TextCount, 1);
    EXPECT_EQ(DrawOrderCount, orderCount + 1);
    EXPECT_EQ(DrawOrder[orderCount].Kind, kDrawText);
    EXPECT_EQ(NewestUndo().Kind, kUndoTextAdded);
    EXPECT_TRUE(TextObjects[0].Markup.contains(QStringLiteral("Abs")));
    EXPECT_EQ(form->f33->text(), QStringLiteral("取消(文字の追加)"));
    EXPECT_EQ(SelectedText, -1);

    // Opened again and emptied: deleted with a step that knows its place in the order.
    ASSERT_GE(form->View.TextScreenBoxes.size(), 1u);
    const CornerDeviceBox& b = form->View.TextScreenBoxes[0];
    form->OpenTextEditor((b.Corner1X + b.Corner3X) / 2, (b.Corner1Y + b.Corner3Y) / 2);
    ASSERT_EQ(SelectedText, 0);
    SelectAll();
    QTest::keyClick(&Box(), Qt::Key_Delete);
    EditorTool = 0;
    form->CommitTextEdit();
    EXPECT_EQ(TextCount, 0);
    EXPECT_EQ(NewestUndo().Kind, kUndoTextDeleted);
    EXPECT_EQ(NewestUndo().Lng[8], orderCount);
    form->UndoLastStep();
    EXPECT_EQ(TextCount, 1);
    EXPECT_EQ(DrawOrder[orderCount].Kind, kDrawText);
    form->UndoLastStep();
    EXPECT_EQ(TextCount, 0);
    EXPECT_EQ(DrawOrderCount, orderCount);
    EXPECT_FALSE(form->f33->isEnabled());
}

TEST_F(TextEditor, UndoingALineStyleSetsTheLineToolBar) {
    ArrowCount = 1;
    ArrowObjects[0].HeadSize1 = 30, ArrowObjects[0].LineWidth = 5, ArrowObjects[0].LineColor = 0x00FF00;
    ArrowObjects[0].ArrowKind = 6, ArrowObjects[0].LineStyle = 2;
    FillLineSnapshot(BeginUndoStep(kUndoLineStyleChanged), 0, ArrowObjects[0]);
    ArrowObjects[0].HeadSize1 = 80, ArrowObjects[0].LineStyle = 4, ArrowObjects[0].ArrowKind = 1;
    form->UndoLastStep();
    EXPECT_EQ(ArrowObjects[0].HeadSize1, 30);
    EXPECT_EQ(form->Text3->text(), QStringLiteral("3.0"));
    EXPECT_EQ(form->Text2->text(), QStringLiteral("0.5"));
    EXPECT_EQ(LineArrowWidth, 30);
    EXPECT_EQ(LineRootWidth, 5);
    EXPECT_EQ(form->Picture2->BackColor(), 0x00FF00);
    EXPECT_EQ(form->ImageCombo1->currentIndex(), 6);
    EXPECT_EQ(form->Combo2->currentIndex(), 2);
    EXPECT_EQ(form->View.ToolbarUpdating, 0);
}

TEST_F(TextEditor, UndoingPrintSettingsLaysTheWindowOutForTheRestoredPaper) {
    FillPrintSnapshot(BeginUndoStep(kUndoPrintSettings));
    PaperOrientation = kLandscape;
    PaperSize = kPaperB5;
    form->UndoLastStep();
    EXPECT_EQ(PaperOrientation, kPortrait);
    EXPECT_EQ(PaperSize, kPaperA4);
    EXPECT_GT(form->height(), form->width());
    EXPECT_TRUE(form->Label16->text().contains(WithLineFeeds(PaperCaption(kPaperA4, kPortrait, 1, 0))));
    EXPECT_EQ(UndoCount, 0);
}

TEST_F(TextEditor, NoUndoWhileARepaintIsUnderWay) {
    FillFrameSnapshot(BeginUndoStep(kUndoFrameChanged));
    ShiftXAxis += 5;
    form->View.PaintBusy = 1;
    form->UndoLastStep();
    EXPECT_EQ(UndoCount, 1);
    form->View.PaintBusy = 0;
    form->UndoLastStep();
    EXPECT_EQ(UndoCount, 0);
}

}  // namespace

namespace {

TEST(TextEditUndo, HundredStepsAreKeptAndAnEmptyStackStaysEmpty) {
    TextEditUndoStack stack;
    EXPECT_EQ(stack.Count(), 0);
    EXPECT_EQ(stack.Top().Kind, -1);
    for (int n = 1; n <= 101; ++n) {
        stack.Push();
        EXPECT_EQ(stack.Top().Kind, 0);
        stack.Top().Kind = 1;
        stack.Top().PreviousRtf = QString::number(n);
    }
    EXPECT_EQ(stack.Count(), 100);
    EXPECT_EQ(stack.Top().PreviousRtf, "101");
    for (int n = 101; n >= 2; --n) {
        ASSERT_EQ(stack.Top().PreviousRtf, QString::number(n));
        stack.Pop();
    }
    EXPECT_EQ(stack.Count(), 0);
    EXPECT_EQ(stack.Top().Kind, -1);
    stack.Pop();
    EXPECT_EQ(stack.Count(), 0);
}

TEST_F(TextEditor, AnUnchangedTextGetsNoStepButIsStoredAgain) {
    NewText(QStringLiteral("Abs"));
    EditorTool = 0;
    form->CommitTextEdit();
    ClearUndo();
    TextObjects[0].Color = 0x00FF00;
    TextEditorColor = 0x00FF00;
    form->Picture1_Paint();
    EditorTool = 1;
    const CornerDeviceBox& b = form->View.TextScreenBoxes[0];
    form->OpenTextEditor((b.Corner1X + b.Corner3X) / 2, (b.Corner1Y + b.Corner3Y) / 2);
    ASSERT_EQ(SelectedText, 0);
    EXPECT_EQ(TextEditorColor, 0x00FF00);
    EditorTool = 0;
    form->CommitTextEdit();
    EXPECT_EQ(UndoCount, 0);
    EXPECT_EQ(TextObjects[0].Color, 0);
    EXPECT_EQ(TextCount, 1);
}

TEST_F(TextEditor, TheTwoHundredthTextCanBeMadeButNoEditorOpensAtTwoHundred) {
    TextCount = 199;
    form->OpenTextEditor(300, 200);
    EXPECT_EQ(SelectedText, 199);
    EXPECT_FALSE(Box().isHidden());
    EditorTool = 0;
    form->CommitTextEdit();
    EditorTool = 1;
    TextCount = 200;
    form->OpenTextEditor(300, 200);
    EXPECT_EQ(SelectedText, -1);
    EXPECT_TRUE(Box().isHidden());
}

}  // namespace

namespace {

TEST_F(TextEditor, AnEmptiedBoxStartsAgainInTheFontAndSizeTheBoxesShow) {
    NewText(QStringLiteral("abc"));
    SelectAll();  // the boxes show the selection's font and size
    form->Combo3->setCurrentText(QStringLiteral("Courier New"));
    form->Combo4->setCurrentText(QStringLiteral("20"));
    QTest::keyClick(&Box(), Qt::Key_Delete);
    EXPECT_DOUBLE_EQ(Box().Font().pointSizeF(), 20);
    QTest::keyClicks(&Box(), QStringLiteral("x"));
    SelectAll();
    EXPECT_EQ(Box().SelFontSize(), 20.0f);
    EXPECT_EQ(Box().SelColor(), 0);
}

}  // namespace
