#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <functional>
#include <memory>
#include <vector>

#include "core/message_box.h"
#include "modal_scripts.h"
#include "page/paint/arrow_kind_pictures.h"
#include "page/properties/arrow_dialog.h"
#include "page/properties/picture_dialog.h"
#include "page/properties/shape_dialog.h"
#include "platform/forms/framed_box.h"
#include "platform/forms/modal.h"
#include "platform/forms/spin_repeat.h"
#include "property_dialogs_fixture.h"

using namespace lq;

namespace {

class ShapeDialogs : public lqtest::PropertyDialogTest {};

ArrowRecord SomeArrow() {
    ArrowRecord a;
    a.X1 = 0.1f, a.X2 = 0.5f, a.Y1 = 0.2f, a.Y2 = 0.3f;
    a.LineColor = 0x112233, a.FillColor = 0x445566;
    a.HeadSize1 = 30, a.HeadSize2 = 50, a.LineWidth = 5, a.ArrowKind = 1, a.LineStyle = 2, a.OutlineWidth = 3;
    return a;
}

ShapeRecord SomeShape(float halfWidth, float halfHeight, int32_t lineWidth) {
    ShapeRecord s;
    s.CenterX = 0.4f, s.CenterY = 0.6f, s.Angle = 10;
    s.HalfWidth = halfWidth, s.HalfHeight = halfHeight, s.LineWidth = lineWidth;
    s.LineColor = 0x0000FF, s.FillColor = 0x00FF00, s.LineStyle = 3;
    return s;
}

bool SameArrow(const ArrowRecord& a, const ArrowRecord& b) {
    return a.X1 == b.X1 && a.X2 == b.X2 && a.Y1 == b.Y1 && a.Y2 == b.Y2 && a.LineColor == b.LineColor &&
           a.FillColor == b.FillColor && a.HeadSize1 == b.HeadSize1 && a.HeadSize2 == b.HeadSize2 &&
           a.LineWidth == b.LineWidth && a.ArrowKind == b.ArrowKind && a.LineStyle == b.LineStyle &&
           a.OutlineWidth == b.OutlineWidth;
}

// A spin button of one of the dialogs, its box, and the dialog's repeat.
struct SpinUnderTest {
    std::shared_ptr<QDialog> form;
    SpinRepeat* repeat = nullptr;
    QToolButton* button = nullptr;
    QLineEdit* box = nullptr;
};

SpinUnderTest ArrowSpin(QToolButton* Form8_Arrow::*button, QLineEdit* Form8_Arrow::*box) {
    auto f = std::make_shared<Form8_Arrow>();
    return {f, f->Timer1, (*f).*button, (*f).*box};
}
SpinUnderTest CircleSpin(QToolButton* Form8_Circle::*button, QLineEdit* Form8_Circle::*box) {
    auto f = std::make_shared<Form8_Circle>();
    return {f, f->Timer1, (*f).*button, (*f).*box};
}
SpinUnderTest PictureSpin(QToolButton* Form8_Picture::*button) {
    auto f = std::make_shared<Form8_Picture>();
    return {f, f->Timer1, (*f).*button, f->Text2};
}

TEST_F(ShapeDialogs, SpinButtonsStepAtThePressAfter500msThenEvery50msAndStopAtTheirStopValues) {
    struct Case {
        const char* name;
        std::function<SpinUnderTest()> make;
        const char* start;
        std::vector<const char*> shown;  // at the press, then at 500 ms, then every 50 ms
        bool stopped;                    // the repeat ended by itself after the last value
    };
    const Case cases[] = {
        {"DaenrituUp from 0.95 stops on 1",
         [] { return CircleSpin(&Form8_Circle::DaenrituUp, &Form8_Circle::Text1); },
         "0.95",
         {"1"},
         true},
        {"DaenrituUp from 1 goes on",
         [] { return CircleSpin(&Form8_Circle::DaenrituUp, &Form8_Circle::Text1); },
         "1",
         {"1.1", "1.21", "1.331"},
         false},
        {"DaenrituDown from 1.21 stops on 1",
         [] { return CircleSpin(&Form8_Circle::DaenrituDown, &Form8_Circle::Text1); },
         "1.21",
         {"1.1", "1"},
         true},
        {"DaenrituUp stops at 10000",
         [] { return CircleSpin(&Form8_Circle::DaenrituUp, &Form8_Circle::Text1); },
         "9500",
         {"10000"},
         true},
        {"DaenrituDown stops at 0.0001",
         [] { return CircleSpin(&Form8_Circle::DaenrituDown, &Form8_Circle::Text1); },
         "0.000105",
         {"0.0001"},
         true},
        {"circle WidthDown from 0.3",
         [] { return CircleSpin(&Form8_Circle::WidthDown, &Form8_Circle::Text2); },
         "0.3",
         {"0.2", "0.1"},
         true},
        {"circle WidthUp from 1.9",
         [] { return CircleSpin(&Form8_Circle::WidthUp, &Form8_Circle::Text2); },
         "1.9",
         {"2.0"},
         true},
        {"arrow WidthUp1 from 19.8",
         [] { return ArrowSpin(&Form8_Arrow::WidthUp1, &Form8_Arrow::Text2); },
         "19.8",
         {"19.9", "20.0"},
         true},
        {"arrow ArrowDown from 0.3",
         [] { return ArrowSpin(&Form8_Arrow::ArrowDown, &Form8_Arrow::Text3); },
         "0.3",
         {"0.2", "0.1"},
         true},
        {"arrow hemUp from 1.9",
         [] { return ArrowSpin(&Form8_Arrow::hemUp, &Form8_Arrow::Text1); },
         "1.9",
         {"2.0"},
         true},
        {"arrow hemDown has no stop",
         [] { return ArrowSpin(&Form8_Arrow::hemDown, &Form8_Arrow::Text1); },
         "0.2",
         {"0.1", " 0", " 0", " 0"},
         false},
        {"picture WidthDown from 0.2",
         [] { return PictureSpin(&Form8_Picture::WidthDown); },
         "0.2",
         {"0.1"},
         true},
        {"picture WidthUp from 1.8",
         [] { return PictureSpin(&Form8_Picture::WidthUp); },
         "1.8",
         {"1.9", "2.0"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpinUnderTest s = c.make();
        ManualRepeatClock clock;
        s.repeat->SetClock(&clock);
        s.box->setText(QString::fromUtf8(c.start));
        s.repeat->Press(s.button);
        for (size_t i = 0; i < c.shown.size(); ++i) {
            if (i == 1) clock.Advance(SpinRepeat::kFirstDelay);
            if (i > 1) clock.Advance(SpinRepeat::kNextDelay);
            EXPECT_EQ(s.box->text(), QString::fromUtf8(c.shown[i])) << "value " << i;
        }
        EXPECT_EQ(s.repeat->Active(), !c.stopped);
        s.repeat->Release();
        s.repeat->SetClock(nullptr);
    }
}

TEST_F(ShapeDialogs, RatioStopsOnOneAndANewPressGoesPastIt) {
    Form8_Circle form;
    ManualRepeatClock clock;
    form.Timer1->SetClock(&clock);
    form.Text1->setText(QStringLiteral("0.95"));
    form.Timer1->Press(form.DaenrituUp);
    EXPECT_EQ(form.Text1->text(), QStringLiteral("1"));
    EXPECT_FALSE(form.Timer1->Active());
    form.Timer1->Press(form.DaenrituUp);
    EXPECT_EQ(form.Text1->text(), QStringLiteral("1.1"));
    clock.Advance(SpinRepeat::kFirstDelay);
    EXPECT_EQ(form.Text1->text(), QStringLiteral("1.21"));
    form.Timer1->Release();
    // A click released within 500 ms moves the value by one step.
    form.Text2->setText(QStringLiteral("1.0"));
    form.Timer1->Press(form.WidthUp);
    clock.Advance(SpinRepeat::kFirstDelay - 1);
    form.Timer1->Release();
    clock.Advance(1000);
    EXPECT_EQ(form.Text2->text(), QStringLiteral("1.1"));
    form.Timer1->SetClock(nullptr);
}

TEST_F(ShapeDialogs, ArrowOpensShowsAndWritesBack) {
    struct Case {
        const char* name;
        std::function<void(ArrowRecord&)> stored;
        std::function<void(Form8_Arrow&)> check;  // on the opened form
        std::function<void(const ArrowRecord&)> saved;
    };
    const Case cases[] = {
        {"style 12 opens as the first style and is saved as 0", [](ArrowRecord& a) { a.LineStyle = 12; },
         [](Form8_Arrow& f) { EXPECT_EQ(f.Combo2->currentText(), QStringLiteral("実線")); },
         [](const ArrowRecord& a) { EXPECT_EQ(a.LineStyle, 0); }},
        {"outline 35 opens as 2.0 and is saved as 20", [](ArrowRecord& a) { a.OutlineWidth = 35; },
         [](Form8_Arrow& f) { EXPECT_EQ(f.Text1->text(), QStringLiteral("2.0")); },
         [](const ArrowRecord& a) { EXPECT_EQ(a.OutlineWidth, 20); }},
        {"outline 0 shows as blank zero", [](ArrowRecord& a) { a.OutlineWidth = 0; },
         [](Form8_Arrow& f) { EXPECT_EQ(f.Text1->text(), QStringLiteral(" 0")); },
         [](const ArrowRecord& a) { EXPECT_EQ(a.OutlineWidth, 0); }},
        {"both heads get the head length", [](ArrowRecord&) {},
         [](Form8_Arrow& f) {
             EXPECT_EQ(f.Text3->text(), QStringLiteral("3.0"));
             EXPECT_EQ(f.Text2->text(), QStringLiteral("0.5"));
             EXPECT_EQ(f.ImageCombo1->currentIndex(), 1);
         },
         [](const ArrowRecord& a) {
             EXPECT_EQ(a.HeadSize1, 30);
             EXPECT_EQ(a.HeadSize2, 30);
             EXPECT_EQ(a.LineWidth, 5);
             EXPECT_EQ(a.LineColor, 0x112233);
             EXPECT_EQ(a.FillColor, 0x445566);
         }},
        {"changed controls are written, the ends are not", [](ArrowRecord&) {},
         [](Form8_Arrow& f) {
             f.ImageCombo1->setCurrentIndex(9);
             f.Text2->setText(QStringLiteral("1.25"));
             f.Text3->setText(QStringLiteral("4"));
             f.Combo2->setCurrentIndex(5);
         },
         [](const ArrowRecord& a) {
             EXPECT_EQ(a.ArrowKind, 9);
             EXPECT_EQ(a.LineWidth, 12);  // halves to even
             EXPECT_EQ(a.HeadSize2, 40);
             EXPECT_EQ(a.LineStyle, 5);
             EXPECT_EQ(a.X1, 0.1f);
             EXPECT_EQ(a.Y2, 0.3f);
         }},
        {"values typed without leaving the box are held at OK", [](ArrowRecord&) {},
         [](Form8_Arrow& f) {
             f.Text2->setText(QStringLiteral("0"));
             f.Text3->setText(QStringLiteral("x"));
             f.Text1->setText(QStringLiteral("9"));
         },
         [](const ArrowRecord& a) {
             EXPECT_EQ(a.LineWidth, 1);
             EXPECT_EQ(a.HeadSize1, 30);  // no number: the value as opened
             EXPECT_EQ(a.HeadSize2, 30);
             EXPECT_EQ(a.OutlineWidth, 20);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ArrowCount = 2;
        ArrowObjects[1] = SomeArrow();
        c.stored(ArrowObjects[1]);
        DialogString = QStringLiteral("4, 1");
        Form8_Arrow form;
        ASSERT_TRUE(form.Editing());
        EXPECT_EQ(form.Select_Line, 1);
        c.check(form);
        form.Command1->click();
        EXPECT_EQ(DialogString, QStringLiteral("OK"));
        c.saved(ArrowObjects[1]);
    }
}

TEST_F(ShapeDialogs, ArrowKindEnablesItsControls) {
    Form8_Arrow form;
    struct Case {
        int entry;
        bool style, fill, outline;
    };
    for (const Case c : {Case{3, true, false, false}, Case{7, false, false, false},
                         Case{10, false, true, true}, Case{14, false, false, true}}) {
        SCOPED_TRACE(c.entry);
        form.ImageCombo1->setCurrentIndex(c.entry - 1);
        EXPECT_EQ(form.Combo2->isEnabled(), c.style);
        EXPECT_EQ(form.Picture1->isEnabled(), c.fill);
        EXPECT_EQ(form.Command4->isEnabled(), c.fill);
        for (QWidget* w : {static_cast<QWidget*>(form.Text1), static_cast<QWidget*>(form.hemUp),
                           static_cast<QWidget*>(form.hemDown)})
            EXPECT_EQ(w->isEnabled(), c.outline);
        EXPECT_TRUE(form.Text2->isEnabled());
        EXPECT_TRUE(form.Picture2->isEnabled());
    }
    ASSERT_EQ(form.ImageCombo1->count(), 16);
    EXPECT_EQ(form.ImageCombo1->itemText(9), QStringLiteral("10. 右矢印白抜き"));
    EXPECT_FALSE(form.ImageCombo1->itemIcon(9).isNull());
}

TEST_F(ShapeDialogs, ArrowTypedValuesAreHeldToTheirBounds) {
    Form8_Arrow form;
    struct Case {
        QLineEdit* box;
        std::function<void()> check;
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {
        {form.Text2, [&] { form.Text2_LostFocus(); }, "0", "0.1"},
        {form.Text2, [&] { form.Text2_LostFocus(); }, "25", "20.0"},
        {form.Text2, [&] { form.Text2_LostFocus(); }, "abc", "0.1"},
        {form.Text3, [&] { form.Text3_LostFocus(); }, "1e30", "20.0"},
        {form.Text1, [&] { form.Text1_LostFocus(); }, "3", "2.0"},
        {form.Text1, [&] { form.Text1_LostFocus(); }, "0", " 0"},
        {form.Text1, [&] { form.Text1_LostFocus(); }, "-4", " 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        c.box->setText(QString::fromUtf8(c.typed));
        c.check();
        EXPECT_EQ(c.box->text(), QString::fromUtf8(c.shown));
    }
}

// A DialogString that names no object of the store edits nothing.
TEST_F(ShapeDialogs, BadReferencesEditNothing) {
    ArrowCount = 1;
    ArrowObjects[0] = SomeArrow();
    ArrowObjects[1] = SomeArrow();
    CircleCount = RectangleCount = 1;
    CircleObjects[0] = CircleObjects[1] = SomeShape(0.1f, 0.05f, 4);
    RectangleObjects[0] = RectangleObjects[1] = SomeShape(0.1f, 0.05f, 4);
    ImageObjects[3].State = 1;
    ImageObjects[3].BorderWidth = 7;
    for (const char* text : {"4, 1", "4, -1", "4, 99999", "5, 0", "4 0", ", 0", "4, 3000000000"}) {
        SCOPED_TRACE(text);
        DialogString = QString::fromUtf8(text);
        Form8_Arrow form;
        EXPECT_FALSE(form.Editing());
        form.ImageCombo1->setCurrentIndex(12);
        form.Text2->setText(QStringLiteral("9"));
        form.Command1->click();
        EXPECT_EQ(DialogString, QStringLiteral("OK"));
        EXPECT_TRUE(SameArrow(ArrowObjects[0], SomeArrow()));
        EXPECT_TRUE(SameArrow(ArrowObjects[1], SomeArrow()));
    }
    for (const char* text : {"3, 1", "4, 1", "3, -2", "2, 0", "3"}) {
        SCOPED_TRACE(text);
        DialogString = QString::fromUtf8(text);
        Form8_Circle form;
        EXPECT_EQ(form.ShapeDialogKind, 0);
        form.Text2->setText(QStringLiteral("9"));
        form.Command1->click();
        EXPECT_EQ(DialogString, QStringLiteral("CANCEL"));
        EXPECT_EQ(CircleObjects[1].LineWidth, 4);
        EXPECT_EQ(RectangleObjects[1].LineWidth, 4);
    }
    for (const char* text : {"1, 2", "1, 0", "1, 51", "1, 52", "1, -1", "2, 3"}) {
        SCOPED_TRACE(text);
        DialogString = QString::fromUtf8(text);
        Form8_Picture form;
        EXPECT_EQ(form.Slot(), 0);
        form.Text2->setText(QStringLiteral("9"));
        form.Command1->click();
        EXPECT_EQ(ImageObjects[3].BorderWidth, 7);
    }
}

TEST_F(ShapeDialogs, CircleOpensAndAnswersByWhatChanged) {
    CircleCount = 1;
    CircleObjects[0] = SomeShape(0.1f, 0.1f, 2);
    DialogString = QStringLiteral("3, 0");
    {
        Form8_Circle form;
        form.SetShapeCaptions(Form8_Circle::kCircle);
        EXPECT_EQ(form.windowTitle(), QStringLiteral("円・楕円の変更"));
        EXPECT_EQ(form.Label2->text(), QStringLiteral("楕円率"));
        EXPECT_EQ(form.Text2->text(), QStringLiteral("0.2"));
        EXPECT_EQ(form.Text1->text(), QStringLiteral("1"));
        EXPECT_TRUE(form.Check1->isChecked());
        EXPECT_TRUE(form.Check2->isChecked());
        form.Command1->click();
        EXPECT_EQ(DialogString, QStringLiteral("CANCEL"));
    }
    EXPECT_EQ(CircleObjects[0].HalfHeight, 0.1f);

    // Each changed value alone answers "OK".
    struct Case {
        const char* name;
        std::function<void(Form8_Circle&)> change;
        std::function<void(const ShapeRecord&)> saved;
    };
    const Case cases[] = {
        {"ratio", [](Form8_Circle& f) { f.Text1->setText(QStringLiteral("0.5")); },
         [](const ShapeRecord& s) { EXPECT_FLOAT_EQ(s.HalfHeight, 0.05f); }},
        {"width", [](Form8_Circle& f) { f.Text2->setText(QStringLiteral("0.45")); },
         [](const ShapeRecord& s) { EXPECT_EQ(s.LineWidth, 4); }},
        {"a typed width of 25 mm is taken as typed",
         [](Form8_Circle& f) { f.Text2->setText(QStringLiteral("25")); },
         [](const ShapeRecord& s) { EXPECT_EQ(s.LineWidth, 250); }},
        {"a typed width of 500 mm is taken as typed",
         [](Form8_Circle& f) { f.Text2->setText(QStringLiteral("500")); },
         [](const ShapeRecord& s) { EXPECT_EQ(s.LineWidth, 5000); }},
        {"typed width 0 is held to 0.1 mm", [](Form8_Circle& f) { f.Text2->setText(QStringLiteral("0")); },
         [](const ShapeRecord& s) { EXPECT_EQ(s.LineWidth, 1); }},
        {"a typed ratio of 1e20 is taken as typed",
         [](Form8_Circle& f) { f.Text1->setText(QStringLiteral("1e20")); },
         [](const ShapeRecord& s) { EXPECT_FLOAT_EQ(s.HalfHeight, 1e19f); }},
        {"typed ratio is held to 0.0001", [](Form8_Circle& f) { f.Text1->setText(QStringLiteral("-3")); },
         [](const ShapeRecord& s) { EXPECT_FLOAT_EQ(s.HalfHeight, 0.00001f); }},
        {"no fill", [](Form8_Circle& f) { f.Check1->setChecked(false); },
         [](const ShapeRecord& s) {
             EXPECT_EQ(s.NoFill, 1);
             EXPECT_EQ(s.NoOutline, 0);
         }},
        {"style", [](Form8_Circle& f) { f.Combo2->setCurrentIndex(9); },
         [](const ShapeRecord& s) { EXPECT_EQ(s.LineStyle, 9); }},
        {"fill colour", [](Form8_Circle& f) { f.Picture1->SetBackColor(0x123456); },
         [](const ShapeRecord& s) { EXPECT_EQ(s.FillColor, 0x123456); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CircleObjects[0] = SomeShape(0.1f, 0.1f, 2);
        DialogString = QStringLiteral("3, 0");
        Form8_Circle form;
        c.change(form);
        form.Command1->click();
        EXPECT_EQ(DialogString, QStringLiteral("OK"));
        c.saved(CircleObjects[0]);
        EXPECT_EQ(CircleObjects[0].HalfWidth, 0.1f);
        EXPECT_EQ(CircleObjects[0].CenterX, 0.4f);
        EXPECT_EQ(CircleObjects[0].Angle, 10.0f);
    }

    // A typed width beyond what a page shows (and beyond what a Long holds) gets the range's
    // message, and nothing is written.
    CircleObjects[0] = SomeShape(0.1f, 0.1f, 2);
    DialogString = QStringLiteral("3, 0");
    Form8_Circle form;
    QString message;
    QueueModalScript([&message](QDialog& d) {
        auto& box = lqtest::As<FormMsg>(d);
        message = box.MsgText;
        box.Command1->click();
    });
    form.Text2->setText(QStringLiteral("1e12"));
    form.Command1->click();
    EXPECT_EQ(PendingModalScripts(), 0);
    EXPECT_EQ(message, QStringLiteral("「線幅」には 0.1 ～ 1028.9 mm の数値を入力してください。"));
    EXPECT_EQ(CircleObjects[0].LineWidth, 2);
}

TEST_F(ShapeDialogs, ShapeOfZeroWidthShowsRatioOneAndKeepsItsHeight) {
    RectangleCount = 1;
    RectangleObjects[0] = SomeShape(0, 0.2f, 3);
    DialogString = QStringLiteral("4, 0");
    Form8_Circle form;
    form.SetShapeCaptions(Form8_Circle::kRectangle);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("四角形の変更"));
    EXPECT_EQ(form.Label2->text(), QStringLiteral("縦/横比"));
    EXPECT_EQ(form.Text1->text(), QStringLiteral("1"));
    form.Text1->setText(QStringLiteral("3"));
    form.Command1->click();
    EXPECT_EQ(DialogString, QStringLiteral("CANCEL"));
    EXPECT_EQ(RectangleObjects[0].HalfHeight, 0.2f);
}

TEST_F(ShapeDialogs, FillAndOutlineCannotBothBeSwitchedOff) {
    CircleCount = 1;
    CircleObjects[0] = SomeShape(0.1f, 0.1f, 2);
    CircleObjects[0].NoFill = CircleObjects[0].NoOutline = 1;
    DialogString = QStringLiteral("3, 0");
    Form8_Circle form;
    // A record with both switches off opens with both boxes unchecked.
    EXPECT_FALSE(form.Check1->isChecked());
    EXPECT_FALSE(form.Check2->isChecked());
    form.Check1->setChecked(true);
    form.Check1->setChecked(false);
    EXPECT_TRUE(form.Check2->isChecked());
    form.Check2->setChecked(false);
    EXPECT_TRUE(form.Check1->isChecked());
}

TEST_F(ShapeDialogs, ColourSwatchTakesTheChoiceAndKeepsItsColourOnCancel) {
    CircleCount = 1;
    CircleObjects[0] = SomeShape(0.1f, 0.1f, 2);
    DialogString = QStringLiteral("3, 0");
    Form8_Circle form;
    int16_t borderWhileOpen = -1;
    QueueModalScript([&](QDialog& d) {
        borderWhileOpen = form.Picture2->BorderStyle();
        auto* c = qobject_cast<QColorDialog*>(&d);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->currentColor(), QColor(0xFF, 0, 0));  // the swatch's colour, red in the low byte
        d.reject();
    });
    form.Command3->click();
    EXPECT_EQ(borderWhileOpen, 0);
    EXPECT_EQ(form.Picture2->BorderStyle(), 1);
    EXPECT_EQ(form.Picture2->BackColor(), 0x0000FF);
    QueueModalScript([](QDialog& d) {
        auto* c = qobject_cast<QColorDialog*>(&d);
        ASSERT_NE(c, nullptr);
        c->setCurrentColor(QColor(0x10, 0x20, 0x30));
        c->accept();
    });
    form.Picture2_Click();
    EXPECT_EQ(form.Picture2->BackColor(), 0x302010);
    EXPECT_EQ(form.Picture2->BorderStyle(), 1);
}

TEST_F(ShapeDialogs, PictureBorderOpensAndWritesBack) {
    struct Case {
        const char* name;
        std::function<void(ImageRecord&)> stored;
        std::function<void(Form8_Picture&)> change;
        std::function<void(const ImageRecord&)> saved;
    };
    const Case cases[] = {
        {"unchanged", [](ImageRecord&) {},
         [](Form8_Picture& f) {
             EXPECT_EQ(f.Text2->text(), QStringLiteral("1.5"));
             EXPECT_TRUE(f.Check2->isChecked());
             EXPECT_EQ(f.Combo2->currentIndex(), 4);
         },
         [](const ImageRecord& r) {
             EXPECT_EQ(r.BorderWidth, 15);
             EXPECT_EQ(r.BorderShown, 1);
             EXPECT_EQ(r.BorderStyle, 4);
             EXPECT_EQ(r.BorderColor, 0x00AA00);
         }},
        {"typed 5 stores 50", [](ImageRecord&) {},
         [](Form8_Picture& f) { f.Text2->setText(QStringLiteral("5")); },
         [](const ImageRecord& r) { EXPECT_EQ(r.BorderWidth, 50); }},
        {"typed 0.25 stores 2", [](ImageRecord&) {},
         [](Form8_Picture& f) { f.Text2->setText(QStringLiteral("0.25")); },
         [](const ImageRecord& r) { EXPECT_EQ(r.BorderWidth, 2); }},
        {"typed 99 is taken as typed", [](ImageRecord&) {},
         [](Form8_Picture& f) { f.Text2->setText(QStringLiteral("99")); },
         [](const ImageRecord& r) { EXPECT_EQ(r.BorderWidth, 990); }},
        {"typed -3 is held to 0.1 mm", [](ImageRecord&) {},
         [](Form8_Picture& f) { f.Text2->setText(QStringLiteral("-3")); },
         [](const ImageRecord& r) { EXPECT_EQ(r.BorderWidth, 1); }},
        {"typed 0 is held to 0.1 mm", [](ImageRecord&) {},
         [](Form8_Picture& f) { f.Text2->setText(QStringLiteral("0")); },
         [](const ImageRecord& r) { EXPECT_EQ(r.BorderWidth, 1); }},
        {"no number keeps the width", [](ImageRecord&) {},
         [](Form8_Picture& f) { f.Text2->setText(QStringLiteral("x")); },
         [](const ImageRecord& r) { EXPECT_EQ(r.BorderWidth, 15); }},
        {"a typed style that names none keeps the style", [](ImageRecord&) {},
         [](Form8_Picture& f) { f.Combo2->setEditText(QStringLiteral("太線")); },
         [](const ImageRecord& r) { EXPECT_EQ(r.BorderStyle, 4); }},
        {"a typed style name chooses it", [](ImageRecord&) {},
         [](Form8_Picture& f) { f.Combo2->setEditText(QStringLiteral("点線(2)")); },
         [](const ImageRecord& r) { EXPECT_EQ(r.BorderStyle, 7); }},
        {"a stored style outside the list is saved as 0", [](ImageRecord& r) { r.BorderStyle = 12; },
         [](Form8_Picture& f) { EXPECT_EQ(f.Combo2->currentIndex(), -1); },
         [](const ImageRecord& r) { EXPECT_EQ(r.BorderStyle, 0); }},
        {"border off", [](ImageRecord&) {}, [](Form8_Picture& f) { f.Check2->setChecked(false); },
         [](const ImageRecord& r) { EXPECT_EQ(r.BorderShown, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImageRecord& image = ImageObjects[7];
        image = ImageRecord{};
        image.State = 1, image.X = 0.25f;
        image.BorderWidth = 15, image.BorderShown = 1, image.BorderStyle = 4, image.BorderColor = 0x00AA00;
        c.stored(image);
        DialogString = QStringLiteral("1, 7");
        Form8_Picture form;
        EXPECT_EQ(form.Slot(), 7);
        c.change(form);
        form.Command1->click();
        EXPECT_EQ(DialogString, QStringLiteral("OK"));
        c.saved(image);
        EXPECT_EQ(image.X, 0.25f);
    }
}

TEST_F(ShapeDialogs, ClosingThePictureDialogByTheWindowAnswersCancel) {
    ImageObjects[2].State = 1;
    ImageObjects[2].BorderWidth = 3;
    DialogString = QStringLiteral("1, 2");
    Form8_Picture form;
    QueueModalScript([](QDialog& d) {
        lqtest::As<Form8_Picture>(d).Text2->setText(QStringLiteral("1"));
        d.close();
    });
    ShowModal(form);
    EXPECT_EQ(DialogString, QStringLiteral("CANCEL"));
    EXPECT_EQ(ImageObjects[2].BorderWidth, 3);
}

// Every kind has its own picture, and none is blank.
TEST_F(ShapeDialogs, ArrowKindPicturesDifferFromEachOther) {
    const auto pictures = ArrowKindPictures();
    for (int k = 0; k < kArrowKindCount; ++k) {
        SCOPED_TRACE(k);
        const QImage& p = pictures[static_cast<size_t>(k)];
        ASSERT_EQ(p.size(), QSize(48, 16));
        QImage white(p.size(), p.format());
        white.fill(Qt::white);
        EXPECT_NE(p, white);
        for (int j = 0; j < k; ++j) EXPECT_NE(p, pictures[static_cast<size_t>(j)]) << "same as kind " << j;
    }
}

}  // namespace
