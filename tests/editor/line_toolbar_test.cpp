// The line tool bar: the spin buttons on the manual clock, the boxes committed with Enter, the
// two lists, the colour button, and when a change becomes an undo step of the selected arrow.
// Also the text tool bar's font, size and colour controls on the in-place editor's selection.

#include "editor/line_toolbar.h"

#include <QColorDialog>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <functional>

#include "editor/text_toolbar.h"
#include "page/model/undo_record.h"
#include "page_scene.h"
#include "platform/forms/modal.h"
#include "platform/forms/spin_repeat.h"
#include "platform/forms/tool_bar.h"
#include "platform/richtext/rich_text_box.h"

using namespace lq;
using lq::testing_page_mouse::At;
using lq::testing_page_mouse::PageScene;

namespace {

class LineBar : public PageScene {
protected:
    void SetUp() override {
        PageScene::SetUp();
        ClearModalScripts();
        SetModalTestMode(true);
        Bar().SetSpinClock(&clock);
    }
    void TearDown() override {
        Bar().SetSpinClock(nullptr);
        ClearModalScripts();
        PageScene::TearDown();
    }
    LineToolbar& Bar() { return *LineToolbarOf(*form); }
    // The arrow chosen for editing by a press on its body, as the user does it.
    void EditArrow() {
        Press(At::ArrowBody);
        Release(float(Point(At::ArrowBody).x()), float(Point(At::ArrowBody).y()));
        ASSERT_TRUE(Bar().EditingSelectedArrow());
    }
    const ArrowRecord& Arrow() { return ArrowObjects[0]; }
    // A colour dialog that answers with `rgb` (red in the low byte), or is cancelled (-1);
    // `shown` receives the colour it opened with.
    static void AnswerColour(int32_t rgb, int32_t* shown = nullptr) {
        QueueModalScript([rgb, shown](QDialog& d) {
            auto* c = qobject_cast<QColorDialog*>(&d);
            ASSERT_NE(c, nullptr);
            const QColor start = c->currentColor();
            if (shown) *shown = start.red() | start.green() << 8 | start.blue() << 16;
            if (rgb < 0) return d.reject();
            c->setCurrentColor(QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF));
            c->accept();
        });
    }
    ManualRepeatClock clock;
};

TEST_F(LineBar, ShortSpinClickChangesTheArrowOnceWithOneStep) {
    EditArrow();
    form->Text3->setText(QStringLiteral("2.0"));
    const int16_t steps = UndoCount;
    int16_t updatingMeanwhile = 0;
    QObject::connect(form->Text3, &QLineEdit::textChanged,
                     [&] { updatingMeanwhile = View().ToolbarUpdating; });
    QTest::mousePress(Bar().ArrowDown, Qt::LeftButton);
    EXPECT_EQ(form->Text3->text(), QStringLiteral("1.9"));
    EXPECT_EQ(updatingMeanwhile, 1);
    EXPECT_EQ(Arrow().HeadSize1, 25);  // nothing applied before the release
    EXPECT_EQ(UndoCount, steps);
    QTest::mouseRelease(Bar().ArrowDown, Qt::LeftButton);
    EXPECT_EQ(Arrow().HeadSize1, 19);
    EXPECT_EQ(Arrow().HeadSize2, 19);
    EXPECT_EQ(LineArrowWidth, 19);
    EXPECT_EQ(UndoCount, steps + 1);
    EXPECT_EQ(NewestUndo().Kind, kUndoLineStyleChanged);
    EXPECT_EQ(NewestUndo().Lng[3], 25);
    EXPECT_EQ(NewestUndo().Lng[4], 35);
    EXPECT_EQ(form->f33->text(), QStringLiteral("取消(線種の変更)"));
    EXPECT_EQ(View().ToolbarUpdating, 0);

    // Taking the step back gives the arrow its heads and the bar its head length again.
    form->UndoLastStep();
    EXPECT_EQ(Arrow().HeadSize1, 25);
    EXPECT_EQ(Arrow().HeadSize2, 35);
    EXPECT_EQ(form->Text3->text(), QStringLiteral("2.5"));
}

TEST_F(LineBar, HeldSpinStepsOnTheClockAndStopsAtTheBound) {
    EditArrow();
    form->Text2->setText(QStringLiteral("19.8"));
    const int16_t steps = UndoCount;
    Bar().Timer1->Press(Bar().WidthUp1);
    EXPECT_EQ(form->Text2->text(), QStringLiteral("19.9"));
    clock.Advance(499);
    EXPECT_EQ(form->Text2->text(), QStringLiteral("19.9"));
    EXPECT_EQ(Arrow().LineWidth, 5);
    clock.Advance(1);
    EXPECT_EQ(form->Text2->text(), QStringLiteral("20.0"));
    // Stopped at the bound with the button still down: applied once.
    EXPECT_FALSE(Bar().Timer1->Active());
    EXPECT_EQ(Arrow().LineWidth, 200);
    EXPECT_EQ(LineRootWidth, 200);
    EXPECT_EQ(UndoCount, steps + 1);
    clock.Advance(500);
    Bar().Timer1->Release();
    EXPECT_EQ(form->Text2->text(), QStringLiteral("20.0"));
    EXPECT_EQ(UndoCount, steps + 1);
}

TEST_F(LineBar, SpinRecordsAStepAtItsEndWhileAnArrowIsSelected) {
    struct Case {
        const char* name;
        bool editArrow;
        QToolButton* LineToolbar::*button;
        QLineEdit* Form8::*box;
        const char* start;
        const char* shown;
        int16_t ArrowRecord::*field;
        int16_t fieldBefore;
        int16_t fieldAfter;
        int16_t* setting;
        int16_t settingAfter;  // -1: as before
        int addedSteps;
    };
    const Case cases[] = {
        // At the bound with the arrow already there: the default follows, and the end of the
        // spin records its step all the same.
        {"width up at 20.0", true, &LineToolbar::WidthUp1, &Form8::Text2, "20.0", "20.0",
         &ArrowRecord::LineWidth, 200, 200, &LineRootWidth, 200, 1},
        {"head down at 0.1", true, &LineToolbar::ArrowDown, &Form8::Text3, "0.1", "0.1",
         &ArrowRecord::HeadSize1, 1, 1, &LineArrowWidth, 1, 1},
        // Out of range and not a number in the box: the step starts from the held value.
        {"width down from 35", true, &LineToolbar::WidthDown1, &Form8::Text2, "35", "20.0",
         &ArrowRecord::LineWidth, 5, 200, &LineRootWidth, 200, 1},
        {"head up from text", true, &LineToolbar::ArrowUP, &Form8::Text3, "abc", "0.1",
         &ArrowRecord::HeadSize2, 35, 1, &LineArrowWidth, 1, 1},
        // No arrow selected: only the box.
        {"no arrow", false, &LineToolbar::ArrowUP, &Form8::Text3, "1.0", "1.1", &ArrowRecord::HeadSize1, 25,
         25, &LineArrowWidth, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenScene();
        Bar().SetSpinClock(&clock);
        if (c.editArrow) EditArrow();
        ArrowObjects[0].*c.field = c.fieldBefore;
        if (c.field == &ArrowRecord::HeadSize1) ArrowObjects[0].HeadSize2 = c.fieldBefore;
        const int16_t settingBefore = *c.setting;
        (form.get()->*c.box)->setText(QString::fromUtf8(c.start));
        const int16_t steps = UndoCount;
        QToolButton* button = Bar().*c.button;
        QTest::mousePress(button, Qt::LeftButton);
        QTest::mouseRelease(button, Qt::LeftButton);
        EXPECT_EQ((form.get()->*c.box)->text(), QString::fromUtf8(c.shown));
        EXPECT_EQ(Arrow().*c.field, c.fieldAfter);
        EXPECT_EQ(*c.setting, c.settingAfter < 0 ? settingBefore : c.settingAfter);
        EXPECT_EQ(UndoCount, steps + c.addedSteps);
        EXPECT_EQ(View().ToolbarUpdating, 0);
    }
    // Only the left button starts a spin.
    OpenScene();
    form->Text3->setText(QStringLiteral("1.0"));
    QTest::mousePress(Bar().ArrowUP, Qt::RightButton);
    QTest::mouseRelease(Bar().ArrowUP, Qt::RightButton);
    EXPECT_EQ(form->Text3->text(), QStringLiteral("1.0"));
}

TEST_F(LineBar, TypedValuesCommitOnEnterWhileTheArrowIsEdited) {
    struct Case {
        const char* name;
        bool edit;
        int16_t updating;
        QLineEdit* Form8::*box;
        const char* typed;
        const char* shown;
        int16_t width, head1, head2;
        int addedSteps;
    };
    const Case cases[] = {
        {"zero", true, 0, &Form8::Text2, "0", "0.1", 1, 25, 35, 1},
        {"too wide", true, 0, &Form8::Text2, "35", "20.0", 200, 25, 35, 1},
        {"not a number", true, 0, &Form8::Text2, "x", "0.1", 1, 25, 35, 1},
        {"own width again", true, 0, &Form8::Text2, "0.50", "0.5", 5, 25, 35, 0},
        {"head sets both ends", true, 0, &Form8::Text3, " 3 ", "3.0", 5, 30, 30, 1},
        // The start head is compared: equal, so the other end stays as it is.
        {"own start head", true, 0, &Form8::Text3, "2.5", "2.5", 5, 25, 35, 0},
        {"rounded half to even", true, 0, &Form8::Text3, "0.25", "0.2", 5, 2, 2, 1},
        {"not editing", false, 0, &Form8::Text2, "0", "0", 5, 25, 35, 0},
        {"bar being written", true, -1, &Form8::Text2, "0", "0", 5, 25, 35, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenScene();
        if (c.edit) EditArrow();
        const int16_t steps = UndoCount;
        const int16_t rootWidth = LineRootWidth;
        QLineEdit* box = form.get()->*c.box;
        box->setText(QString::fromUtf8(c.typed));
        View().ToolbarUpdating = c.updating;
        QTest::keyClick(box, Qt::Key_Return);
        View().ToolbarUpdating = 0;
        EXPECT_EQ(box->text(), QString::fromUtf8(c.shown));
        EXPECT_EQ(Arrow().LineWidth, c.width);
        EXPECT_EQ(Arrow().HeadSize1, c.head1);
        EXPECT_EQ(Arrow().HeadSize2, c.head2);
        EXPECT_EQ(UndoCount, steps + c.addedSteps);
        if (c.addedSteps && c.box == &Form8::Text2) {
            EXPECT_EQ(LineRootWidth, c.width);
        }
        if (c.addedSteps && c.box == &Form8::Text3) {
            EXPECT_EQ(LineArrowWidth, c.head1);
        }
        if (!c.addedSteps && c.box == &Form8::Text2) {
            EXPECT_EQ(LineRootWidth, rootWidth);
        }
    }
}

TEST_F(LineBar, ListsSetTheDefaultsAndEditTheArrowOnAChoice) {
    // Not editing: the default follows the list, the arrow stays.
    form->Combo2->setCurrentIndex(4);
    emit form->Combo2->activated(4);
    form->ImageCombo1->setCurrentIndex(9);
    emit form->ImageCombo1->activated(9);
    EXPECT_EQ(LineRootStyle, 4);
    EXPECT_EQ(LineArrowStyle, 9);
    EXPECT_EQ(Arrow().LineStyle, 2);
    EXPECT_EQ(Arrow().ArrowKind, 3);
    EXPECT_EQ(UndoCount, 0);

    EditArrow();
    form->Combo2->setCurrentIndex(7);
    emit form->Combo2->activated(7);
    EXPECT_EQ(Arrow().LineStyle, 7);
    EXPECT_EQ(LineRootStyle, 7);
    EXPECT_EQ(UndoCount, 1);
    EXPECT_EQ(NewestUndo().Lng[7], 2);

    // A kind takes the bar's head length for both ends.
    form->Text3->setText(QStringLiteral("4.0"));
    form->ImageCombo1->setCurrentIndex(1);
    emit form->ImageCombo1->activated(1);
    EXPECT_EQ(Arrow().ArrowKind, 1);
    EXPECT_EQ(Arrow().HeadSize1, 40);
    EXPECT_EQ(Arrow().HeadSize2, 40);
    EXPECT_EQ(LineArrowStyle, 1);
    EXPECT_EQ(UndoCount, 2);
    EXPECT_EQ(NewestUndo().Lng[10], 3);

    // Choosing what the arrow already has records a step all the same, the arrow as it was.
    emit form->ImageCombo1->activated(1);
    EXPECT_EQ(UndoCount, 3);
    EXPECT_EQ(NewestUndo().Kind, kUndoLineStyleChanged);
    EXPECT_EQ(NewestUndo().Lng[10], 1);
    emit form->Combo2->activated(7);
    EXPECT_EQ(UndoCount, 4);
    EXPECT_EQ(NewestUndo().Lng[7], 7);
    EXPECT_EQ(Arrow().LineStyle, 7);
    EXPECT_EQ(Arrow().ArrowKind, 1);
}

TEST_F(LineBar, LineColourChangesTheSwatchAndTheEditedArrow) {
    form->Picture2->SetBackColor(0x123456);
    const int32_t defaultColour = LineArrowColor;
    int32_t shown = -1;
    // No arrow selected: only the swatch.
    AnswerColour(0x0000FF, &shown);
    Bar().Command2->click();
    EXPECT_EQ(shown, 0x123456);
    EXPECT_EQ(form->Picture2->BackColor(), 0x0000FF);
    EXPECT_EQ(LineArrowColor, defaultColour);
    EXPECT_EQ(Arrow().LineColor, 0x00A000);
    EXPECT_EQ(UndoCount, 0);

    EditArrow();
    // A cancel changes nothing.
    AnswerColour(-1);
    emit form->Picture2->Click();
    EXPECT_EQ(form->Picture2->BackColor(), 0x00A000);
    EXPECT_EQ(UndoCount, 0);
    // The swatch's double-click opens the same dialog.
    AnswerColour(0xFF00FF);
    emit form->Picture2->DblClick();
    EXPECT_EQ(form->Picture2->BackColor(), 0xFF00FF);
    EXPECT_EQ(Arrow().LineColor, 0xFF00FF);
    EXPECT_EQ(LineArrowColor, 0xFF00FF);
    EXPECT_EQ(UndoCount, 1);
    EXPECT_EQ(NewestUndo().Lng[6], 0x00A000);
    // The arrow's own colour chosen again records a step all the same.
    AnswerColour(0xFF00FF);
    Bar().Command2->click();
    EXPECT_EQ(Arrow().LineColor, 0xFF00FF);
    EXPECT_EQ(UndoCount, 2);
    EXPECT_EQ(NewestUndo().Lng[6], 0xFF00FF);
    EXPECT_EQ(PendingModalScripts(), 0);

    // A move over the colour button brings the default pointer back.
    SetAppPointer(kPointerMove);
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(Bar().Command2, &move);
    EXPECT_EQ(AppPointer(), kPointerDefault);
}

// The text tool bar on the in-place editor, with a text being typed.
class TextBar : public LineBar {
protected:
    void SetUp() override {
        LineBar::SetUp();
        form->Toolbar1->ClickButton(1);
        const QPointF at = Point(At::FrameInside);
        PageMouseTest::Press(float(at.x()), float(at.y()));
        PageMouseTest::Release(float(at.x()), float(at.y()));
        Box().SetText(QStringLiteral("Spectrum"));
    }
    RichTextBox& Box() { return *form->RichTextBox1; }
    void Select(int32_t start, int32_t length) {
        Box().SetSelStart(start);
        Box().SetSelLength(length);
    }
    TextToolbar& Bar2() { return *TextToolbarOf(*form); }
};

TEST_F(TextBar, SizeFontAndColourActOnTheSelectionOnly) {
    ASSERT_TRUE(Box().isVisible());
    // Size: above 500 it is 500; nothing selected, nothing changes.
    Select(0, 4);
    form->Combo4->setCurrentText(QStringLiteral("600"));
    QTest::keyClick(form->Combo4->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(form->Combo4->currentText(), QStringLiteral("500"));
    EXPECT_EQ(Box().SelFontSize(), 500.0f);
    Select(5, 0);
    const std::optional<float> caretSize = Box().SelFontSize();
    form->Combo4->setCurrentText(QStringLiteral("30"));
    Bar2().Combo4_Click();
    EXPECT_EQ(Box().SelFontSize(), caretSize);
    Select(4, 2);
    form->Combo4->setCurrentText(QStringLiteral("abc"));
    Bar2().Combo4_Click();
    EXPECT_EQ(Box().SelFontSize(), caretSize);
    EXPECT_EQ(form->Combo4->findText(QStringLiteral("96")), 25);
    EXPECT_EQ(form->Combo4->itemText(0), QStringLiteral("7"));

    // Font: no selection, nothing; with one, the chosen name.
    const QString before = Box().TextRTF();
    Select(2, 0);
    form->Combo3->setCurrentText(QStringLiteral("Courier New"));
    Bar2().Combo3_Click();
    EXPECT_EQ(Box().TextRTF(), before);
    Select(0, 3);  // the selection shows its own font in the box
    form->Combo3->setCurrentText(QStringLiteral("Courier New"));
    Bar2().Combo3_Click();
    EXPECT_EQ(Box().SelFontName(), QStringLiteral("Courier New"));

    // Colour: the swatch and the selection; a cancel keeps both.
    form->Picture4->SetBackColor(0x000000);
    int32_t shown = -1;
    AnswerColour(0x0000C0, &shown);
    form->Command15->click();
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(form->Picture4->BackColor(), 0x0000C0);
    EXPECT_EQ(Box().SelColor(), 0x0000C0);
    AnswerColour(-1);
    form->Command15->click();
    EXPECT_EQ(form->Picture4->BackColor(), 0x0000C0);
    Select(6, 2);
    EXPECT_EQ(Box().SelColor(), 0);
}

}  // namespace
