// The openers' flow around the property dialogs: record the step, show the dialog, run the change
// test, keep the step or withdraw it.

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

#include "markup/rtf_conversions.h"
#include "modal_scripts.h"
#include "page/properties/arrow_dialog.h"
#include "page/properties/picture_dialog.h"
#include "page/properties/shape_dialog.h"
#include "page/properties/text_dialog.h"
#include "page/undo/undo_snapshots.h"
#include "page/undo/undo_stack.h"
#include "platform/forms/modal.h"
#include "property_dialogs_fixture.h"

using namespace lq;

namespace {

class PropertyDialogUndo : public lqtest::PropertyDialogTest {
protected:
    void SetUp() override {
        PropertyDialogTest::SetUp();
        ClearUndo();
        ArrowCount = 1;
        ArrowObjects[0] = ArrowRecord{0.1f, 0.9f, 0.2f, 0.2f, 0x0000FF, 0xFFFFFF, 30, 30, 5, 1, 0, 0};
        CircleCount = RectangleCount = 1;
        CircleObjects[0] = ShapeRecord{0.5f, 0.5f, 0.1f, 0.1f, 0, 0, 0, 0, 0xFFFFFF, 2, 0};
        RectangleObjects[0] = ShapeRecord{0.2f, 0.2f, 0.3f, 0.1f, 5, 0, 0, 1, 0xFFFFFF, 4, 1};
        ImageObjects[4].State = 1;
        ImageObjects[4].BorderWidth = 5;
        TextCount = 1;
        TextRecord& t = TextObjects[0];
        t.Font = FontRecord{QStringLiteral("Times New Roman"), 20, 0, 0, 0, 0, 0, 0};
        t.Markup = QStringLiteral("\\<Abs\\>");
        t.Rtf = MarkupToRtf(t.Markup, t.Font, 0);
        t.Markup = RtfToMarkup(t.Rtf, t.Font, 0);  // the form the editor leaves
    }

    // The opener of one dialog: the step it records, what it writes into DialogString, its change
    // test, and the form.
    template <class Form>
    static bool StepStays(int16_t kind, const std::function<void(UndoRecord&)>& fill, const char* reference,
                          const std::function<int16_t()>& changed, std::function<void(Form&)> script) {
        fill(BeginUndoStep(kind));
        const int16_t recorded = UndoCount;
        DialogString = QString::fromUtf8(reference);
        {
            Form form;
            QueueModalScript([script](QDialog& d) { script(lqtest::As<Form>(d)); });
            ShowModal(form);
        }
        const bool stays = changed() != 0;
        if (!stays) PopUndo();
        EXPECT_EQ(UndoCount, stays ? recorded : recorded - 1);
        return stays;
    }
};

TEST_F(PropertyDialogUndo, EachOpenerKeepsItsStepOnlyWhenTheObjectChanged) {
    SelectedArrow = 0, SelectedCircle = 0, SelectedRectangle = 0, SelectedImage = 4;
    auto arrow = [](std::function<void(Form8_Arrow&)> script) {
        return StepStays<Form8_Arrow>(
            12, [](UndoRecord& r) { FillLineSnapshot(r, 0, ArrowObjects[0]); }, "4, 0", ArrowChangedSinceUndo,
            script);
    };
    auto circle = [](std::function<void(Form8_Circle&)> script) {
        return StepStays<Form8_Circle>(
            16, [](UndoRecord& r) { FillShapeSnapshot(r, 0, CircleObjects[0]); }, "3, 0",
            CircleChangedSinceUndo, script);
    };
    auto rectangle = [](std::function<void(Form8_Circle&)> script) {
        return StepStays<Form8_Circle>(
            19, [](UndoRecord& r) { FillShapeSnapshot(r, 0, RectangleObjects[0]); }, "4, 0",
            RectangleChangedSinceUndo, script);
    };
    auto picture = [](std::function<void(Form8_Picture&)> script) {
        return StepStays<Form8_Picture>(
            24, [](UndoRecord& r) { FillBorderSnapshot(r, 4, ImageObjects[4]); }, "1, 4",
            ImageChangedSinceUndo, script);
    };
    auto text = [](std::function<void(Form8_Text&)> script) {
        return StepStays<Form8_Text>(
            1, [](UndoRecord& r) { FillTextSnapshot(r, 0, TextObjects[0]); }, "5, 0", TextChangedSinceUndo,
            script);
    };

    struct Case {
        const char* name;
        std::function<bool()> run;
        bool stays;
        const char* answer;
    };
    const Case cases[] = {
        {"arrow OK unchanged", [&] { return arrow([](Form8_Arrow& f) { f.Command1->click(); }); }, false,
         "OK"},
        {"arrow cancel after a change",
         [&] {
             return arrow([](Form8_Arrow& f) {
                 f.Text2->setText(QStringLiteral("3"));
                 f.Command2->click();
             });
         },
         false, "CANCEL"},
        {"arrow new width",
         [&] {
             return arrow([](Form8_Arrow& f) {
                 f.Text2->setText(QStringLiteral("3"));
                 f.Command1->click();
             });
         },
         true, "OK"},
        {"circle OK unchanged", [&] { return circle([](Form8_Circle& f) { f.Command1->click(); }); }, false,
         "CANCEL"},
        {"circle ratio",
         [&] {
             return circle([](Form8_Circle& f) {
                 f.Text1->setText(QStringLiteral("2"));
                 f.Command1->click();
             });
         },
         true, "OK"},
        {"rectangle OK unchanged", [&] { return rectangle([](Form8_Circle& f) { f.Command1->click(); }); },
         false, "CANCEL"},
        {"rectangle outline off",
         [&] {
             return rectangle([](Form8_Circle& f) {
                 f.Check2->setChecked(false);
                 f.Command1->click();
             });
         },
         true, "OK"},
        {"picture OK unchanged", [&] { return picture([](Form8_Picture& f) { f.Command1->click(); }); },
         false, "OK"},
        {"picture border shown",
         [&] {
             return picture([](Form8_Picture& f) {
                 f.Check2->setChecked(true);
                 f.Command1->click();
             });
         },
         true, "OK"},
        {"plain text OK unedited", [&] { return text([](Form8_Text& f) { f.Command1->click(); }); }, false,
         "OK"},
        {"text cancel", [&] { return text([](Form8_Text& f) { f.Command2->click(); }); }, false, "CANCEL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.run(), c.stays);
        EXPECT_EQ(DialogString, QString::fromUtf8(c.answer));
    }
}

// OK without editing on a bold text clears the flag, so the opener keeps its step.
TEST_F(PropertyDialogUndo, BoldTextLosesItsFlagAndTheStepStays) {
    TextObjects[0].Font.Bold = -1;
    const bool stays = StepStays<Form8_Text>(
        1, [](UndoRecord& r) { FillTextSnapshot(r, 0, TextObjects[0]); }, "5, 0", TextChangedSinceUndo,
        [](Form8_Text& f) { f.Command1->click(); });
    EXPECT_TRUE(stays);
    EXPECT_EQ(TextObjects[0].Font.Bold, 0);
}

// An arrow whose heads differ gets the first head's size at both ends.
TEST_F(PropertyDialogUndo, ArrowHeadsMadeEqualKeepTheStep) {
    SelectedArrow = 0;
    ArrowObjects[0].HeadSize2 = 50;
    const bool stays = StepStays<Form8_Arrow>(
        12, [](UndoRecord& r) { FillLineSnapshot(r, 0, ArrowObjects[0]); }, "4, 0", ArrowChangedSinceUndo,
        [](Form8_Arrow& f) { f.Command1->click(); });
    EXPECT_TRUE(stays);
    EXPECT_EQ(ArrowObjects[0].HeadSize2, 30);
}

}  // namespace
