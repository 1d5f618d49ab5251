// The small dialogs of the load commands: the spectrum chooser, the data-page chooser and the
// ASCII read options.

#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "load_test_support.h"
#include "loadsave/ascii_read_options.h"
#include "loadsave/page_chooser.h"
#include "loadsave/spectrum_chooser.h"
#include "platform/forms/beep.h"
#include "platform/forms/simple_combo.h"
#include "platform/forms/up_down.h"

using namespace lq;
using lqtest::FillMultiRead;

namespace {

// Fixture for the spectrum chooser (Form201), which builds its rows from the multi-read buffer
// that FillMultiRead fills.
class SpectrumChooser : public lqtest::LoadTest {
protected:
    // Shows the chooser; `script` acts on it while it is up and may raise `boxes` message boxes.
    template <typename F>
    void Show(F script, int boxes = 0) {
        // The form is built before the scripts are queued, and ShowModal runs them in queue order:
        // the chooser's script comes first, then each NextBox answers one box that the script
        // raises.
        Form201 f(form);
        Next<Form201>(script);
        for (int i = 0; i < boxes; ++i) NextBox();
        ShowModal(f);
    }
    // Gives the zero-based indices of the list rows whose check box is ticked, in row order.
    static std::vector<int> Ticked(const Form201& f) {
        std::vector<int> out;
        for (int i = 0; i < f.List1->count(); ++i)
            if (f.List1->item(i)->checkState() == Qt::Checked) out.push_back(i);
        return out;
    }
};

TEST_F(SpectrumChooser, ListsEveryEntryWithItsNumberAndComment) {
    // Twelve entries, and entry 2 has no points; its row still shows, with a run of asterisks in
    // place of its comment.
    FillMultiRead(12, {2});
    Form201 f(form);
    ASSERT_EQ(f.List1->count(), 12);
    ASSERT_EQ(f.Combo1->ListCount(), 12);
    // Each row's text is the one-based number, a colon and the entry's comment, so row 0 reads "1:
    // entry 0".
    EXPECT_EQ(f.List1->item(0)->text(), "1: entry 0");
    EXPECT_EQ(f.List1->item(2)->text(), "3: ******************");
    EXPECT_EQ(f.List1->item(11)->text(), "12: entry 11");
    EXPECT_EQ(f.Combo1->List(2), "3: ******************");
    // One-entry mode first: the combo box's frame shows, the list's does not; both at one place.
    EXPECT_TRUE(f.Option1->isChecked());
    EXPECT_FALSE(f.Frame2->isHidden());
    EXPECT_TRUE(f.Frame1->isHidden());
    EXPECT_EQ(f.Frame1->pos(), f.Frame2->pos());
    EXPECT_EQ(f.Combo1->Text(), "1: entry 0");
    EXPECT_EQ(f.Combo1->toolTip(), "1: entry 0");
    // Choosing the several-entries option swaps which of the two frames is hidden.
    f.Option2->click();
    EXPECT_TRUE(f.Frame2->isHidden());
    EXPECT_FALSE(f.Frame1->isHidden());
}

TEST_F(SpectrumChooser, NeverTakesMoreTicksThanUsableSlots) {
    // 30 entries against the fixture's MaxEditingSpectrum of 24, so slots 0 to 24 give 25 usable
    // places.
    FillMultiRead(30);
    std::vector<int> opened, after;
    const int32_t beeps = BeepCount();
    Show([&](Form201& f) {
        opened = Ticked(f);
        f.Option2->click();
        // This is a 26th tick. The chooser must refuse it with one box and one beep and undo it,
        // so the ticks read afterwards equal those on opening.
        f.List1->item(27)->setCheckState(Qt::Checked);
        after = Ticked(f);
        f.Command2->click();
    }, 1);
    // Opening ticks the first 25 rows, 0 through 24.
    ASSERT_EQ(opened.size(), 25u);
    EXPECT_EQ(opened.front(), 0);
    EXPECT_EQ(opened.back(), 24);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].caption, "選択エラー");
    EXPECT_EQ(Boxes()[0].text, "選択数は25までです");
    EXPECT_EQ(BeepCount(), beeps + 1);
    EXPECT_EQ(after, opened);
    // The refused tick leaves the form up, and Cancel then answers "CANCEL".
    EXPECT_EQ(DialogString, "CANCEL");
}

TEST_F(SpectrumChooser, SeveralEntriesAnswerTheirNumbersInOrder) {
    FillMultiRead(30, {7});
    Show([](Form201& f) {
        f.Option2->click();
        // Clears the ticks set on opening, so only the three below count.
        for (int i = 0; i < f.List1->count(); ++i) f.List1->item(i)->setCheckState(Qt::Unchecked);
        // Ticked out of order; the empty entry 7 is left out of the answer.
        for (int i : {4, 7, 1}) f.List1->item(i)->setCheckState(Qt::Checked);
        f.Command1->click();
    });
    // The answer lists zero-based indices in ascending order, joined by commas. Ticks on 4, 7 and
    // 1 give "1,4", because empty entry 7 is dropped.
    EXPECT_EQ(DialogString, "1,4");
}

TEST_F(SpectrumChooser, OneEntryAnswersTheChosenNumber) {
    FillMultiRead(12);
    Show([](Form201& f) {
        // Chooses row 10 of the combo box; both its text and its tooltip follow the chosen row.
        f.Combo1->SetListIndex(10);
        EXPECT_EQ(f.Combo1->Text(), "11: entry 10");
        EXPECT_EQ(f.Combo1->toolTip(), "11: entry 10");
        f.Command1->click();
    });
    // The answer is the zero-based index "10", not the shown number 11.
    EXPECT_EQ(DialogString, "10");
    // Nothing chosen in the list: the first entry.
    Show([](Form201& f) {
        // Typed text matches no row, so the index falls back to 0.
        f.Combo1->SetText(QStringLiteral("something typed"));
        f.Command1->click();
    });
    EXPECT_EQ(DialogString, "0");
}

TEST_F(SpectrumChooser, AnEmptyChoiceIsRefusedAndTheFormStays) {
    // Entries 0 and 3 are empty, so either mode can be given nothing but empty choices.
    FillMultiRead(5, {0, 3});
    bool stayed = false;
    const int32_t beeps = BeepCount();
    Show([&](Form201& f) {
        f.Combo1->SetListIndex(3);
        f.Command1->click();  // entry 3 has no points
        // Several-entries mode with only empty entries ticked.
        f.Option2->click();
        for (int i = 0; i < f.List1->count(); ++i)
            f.List1->item(i)->setCheckState(i == 0 || i == 3 ? Qt::Checked : Qt::Unchecked);
        f.Command1->click();
        // This is read while the script still runs: the second refusal must have left the dialog
        // visible.
        stayed = f.isVisible();
        f.Command2->click();
    }, 2);
    EXPECT_TRUE(stayed);
    ASSERT_EQ(Boxes().size(), 2u);
    for (const auto& box : Boxes()) {
        EXPECT_EQ(box.caption, "選択エラー");
        EXPECT_EQ(box.text, "1つ以上のスペクトルを選択して下さい！");
    }
    // One beep per refusal, counted from the value taken before the dialog was shown.
    EXPECT_EQ(BeepCount(), beeps + 2);
    EXPECT_EQ(DialogString, "CANCEL");
}

TEST_F(SpectrumChooser, ClosedWithoutAnAnswerCountsAsCancel) {
    FillMultiRead(3);
    // A stale answer is planted, so the test proves that closing overwrites it.
    DialogString = QStringLiteral("2");
    Form201 f(form);
    ShowModal(f);  // no script: the test hook closes it
    EXPECT_EQ(DialogString, "CANCEL");
}

TEST(FormatOfEntries, NumbersHaveNoLeadingBlanks) {
    // A plain TEST without the fixture, so it sets up the program state itself and empties the
    // multi-read buffer by hand at its end.
    InitProgramState();
    FillMultiRead(120);
    EXPECT_EQ(Form201::EntryText(0), "1: entry 0");
    // Three-digit numbers show in full, and no padding is put before shorter ones.
    EXPECT_EQ(Form201::EntryText(99), "100: entry 99");
    EXPECT_EQ(Form201::EntryText(119), "120: entry 119");
    MultiReadSpectra.clear();
    MultiReadCount = 0;
}

class PageChooser : public lqtest::LoadTest {
protected:
    // Pages 1 to 12 get delays 12.5, 62.5, 112.5 and so on, adding 50 per page. Every index is
    // zeroed first, so later pages read 0.
    void SetUp() override {
        LoadTest::SetUp();
        for (size_t i = 0; i < TransientDelays.size(); ++i) TransientDelays[i] = 0;
        for (int p = 0; p < 12; ++p) TransientDelays[static_cast<size_t>(p)] = 50.0f * static_cast<float>(p) + 12.5f;
    }
    void TearDown() override {
        // Zeroed again, so no later test sees these delays.
        for (float& d : TransientDelays) d = 0;
        LoadTest::TearDown();
    }
    // Shows the chooser for 12 pages, types `text` and clicks OK (or Cancel); returns the Tag.
    QString Answer(const QString& text, bool ok = true) {
        // Each call builds a new Form14 and returns the global form's Tag, which the dialog writes
        // when it closes.
        Form14 f(form);
        f.Prepare(12);
        Next<Form14>([text, ok](Form14& d) {
            // The script captures text and ok by value, since it runs later, inside ShowModal.
            d.Text1->setText(text);
            (ok ? d.Command1 : d.Command2)->click();
        });
        ShowModal(f);
        return form->Tag;
    }
};

TEST_F(PageChooser, PreparedForTwelvePages) {
    Form14 f(form);
    f.Prepare(12);
    EXPECT_EQ(f.Label1->text(), "データ番号(1-12)");
    // The number box starts at page 1, shown with a leading blank.
    EXPECT_EQ(f.Text1->text(), " 1");
    // Label3 shows the delay of the page in the box. Page 1 is index 0, giving 12.5; page 3 is
    // index 2, giving 112.5; text that is not a number shows 0.
    EXPECT_EQ(f.Label3->text(), "12.5");
    EXPECT_EQ(f.UpDown1->Max, 12);
    f.Text1->setText(QStringLiteral("3"));
    EXPECT_EQ(f.Label3->text(), "112.5");
    f.Text1->setText(QStringLiteral("page"));
    EXPECT_EQ(f.Label3->text(), "0");
    // The arrows step the number in the box, within the pages.
    f.Text1->setText(QStringLiteral("11"));
    f.UpDown1->Step(1);
    EXPECT_EQ(f.Text1->text(), "12");
    f.UpDown1->Step(1);
    // A second step up from 12 stays at 12, the maximum set by Prepare. Label3 then shows page
    // 12's delay: 50 * 11 + 12.5 = 562.5.
    EXPECT_EQ(f.Text1->text(), "12");
    EXPECT_EQ(f.Label3->text(), "562.5");
}

TEST_F(PageChooser, AnswersAPageWithinTheFile) {
    const struct {
        const char* typed;
        const char* tag;
    } cases[] = {
        {" 1", "1"}, {"7", "7"}, {"20", "12"}, {"0", "1"}, {"-3", "1"}, {"word", "1"}, {"2.5", "2"}, {"3.5", "4"},
    };
    // Pages outside 1..12 clamp, and non-numbers fall back to 1. Fractions go to the nearest page,
    // with halves going to the even one: 2.5 gives 2 and 3.5 gives 4.
    for (const auto& c : cases) EXPECT_EQ(Answer(QString::fromUtf8(c.typed)), c.tag) << c.typed;
    // Cancel answers "0", whatever was typed.
    EXPECT_EQ(Answer(QStringLiteral("5"), false), "0");
}

TEST_F(PageChooser, ClosedWithoutAnAnswerCountsAsCancel) {
    // A stale Tag of "5" must be replaced by "0" when the dialog closes with no script.
    form->Tag = QStringLiteral("5");
    Form14 f(form);
    f.Prepare(12);
    ShowModal(f);
    EXPECT_EQ(form->Tag, "0");
}

class AsciiReadOptions : public lqtest::LoadTest {};

TEST_F(AsciiReadOptions, OkAsDesignedIsNanometresAndUvAbsorption) {
    // Both globals are set away from the defaults, so the test shows that OK writes the designed
    // choices (unit 0, kind 1) rather than keeping what was set.
    FileXUnit = 1;
    FileSpectrumKind = 3;
    Form100 f(form);
    Next<Form100>([](Form100& d) { d.Command1->click(); });
    ShowModal(f);
    EXPECT_EQ(form->Tag, "OK");
    EXPECT_EQ(FileXUnit, 0);
    EXPECT_EQ(FileSpectrumKind, 1);
}

TEST_F(AsciiReadOptions, EachOptionSetsItsValue) {
    const struct {
        int unitOption;  // 1 or 2
        const char* kindOption;
        int16_t unit;
        int16_t kind;
    } cases[] = {
        {1, "Option4", 0, 1}, {2, "Option3", 1, 2}, {1, "Option5", 0, 3}, {2, "Option6", 1, 4},
    };
    // Option1 and Option2 set the unit to 0 and 1. Option4, Option3, Option5 and Option6 set the
    // kind to 1, 2, 3 and 4.
    for (const auto& c : cases) {
        Form100 f(form);
        Next<Form100>([c](Form100& d) {
            (c.unitOption == 1 ? d.Option1 : d.Option2)->setChecked(true);
            // The kind options are looked up by object name, since the case table holds their
            // names as strings.
            d.findChild<QRadioButton*>(QString::fromLatin1(c.kindOption))->setChecked(true);
            d.Command1->click();
        });
        ShowModal(f);
        EXPECT_EQ(form->Tag, "OK");
        EXPECT_EQ(FileXUnit, c.unit) << c.kindOption;
        EXPECT_EQ(FileSpectrumKind, c.kind) << c.kindOption;
    }
}

TEST_F(AsciiReadOptions, EveryOptionFitsInTheForm) {
    Form100 f(form);
    // Maps the right edge of each option's preferred size into form coordinates; it must not pass
    // the form's width.
    for (QRadioButton* o : f.findChildren<QRadioButton*>())
        EXPECT_LE(o->mapTo(&f, QPoint(o->sizeHint().width(), 0)).x(), f.width()) << o->text().toStdString();
}

TEST_F(AsciiReadOptions, CancelChangesNothing) {
    // The Option1 and Option3 choices below would change these values, so an unchanged pair proves
    // Cancel wrote nothing.
    FileXUnit = 1;
    FileSpectrumKind = 4;
    Form100 f(form);
    Next<Form100>([](Form100& d) {
        d.Option1->setChecked(true);
        d.Option3->setChecked(true);
        d.Command2->click();
    });
    ShowModal(f);
    EXPECT_EQ(form->Tag, "CANCEL");
    EXPECT_EQ(FileXUnit, 1);
    EXPECT_EQ(FileSpectrumKind, 4);
}

TEST_F(AsciiReadOptions, AGroupWithNothingSetIsRefused) {
    FileXUnit = 1;
    Form100 f(form);
    bool stayed = false;
    const int32_t beeps = BeepCount();
    Next<Form100>([&stayed](Form100& d) {
        // An exclusive button group won't let its checked button be unchecked, so exclusivity is
        // turned off to leave the unit group empty.
        d.Option1->group()->setExclusive(false);
        d.Option1->setChecked(false);
        d.Command1->click();
        // The unit is restored, so the second OK passes the unit check and fails on the kind group
        // instead.
        d.Option1->setChecked(true);
        d.Option4->group()->setExclusive(false);
        d.Option4->setChecked(false);
        d.Command1->click();
        stayed = d.isVisible();
        d.Command2->click();
    });
    // Two boxes are queued after the form's script, one per refused OK, in the order they are
    // raised.
    NextBox();
    NextBox();
    ShowModal(f);
    EXPECT_TRUE(stayed);
    ASSERT_EQ(Boxes().size(), 2u);
    EXPECT_EQ(Boxes()[0].text, "波数か波長かを選択してください");
    EXPECT_EQ(Boxes()[1].text, "スペクトルの種類を選択してください");
    EXPECT_EQ(BeepCount(), beeps + 2);
    EXPECT_EQ(Boxes()[1].caption, "選択エラー");
    // The unit was written before the kind was refused; Cancel then leaves it so.
    EXPECT_EQ(FileXUnit, 0);
    EXPECT_EQ(form->Tag, "CANCEL");
}

}  // namespace

namespace {

// Focuses `button` of the dialog that is up and presses Enter; true when that clicked it.
bool EnterClicks(QPushButton* button) {
    // Set by a connection made for this call. The key events are sent directly, so any click has
    // already happened before the return.
    bool clicked = false;
    QObject::connect(button, &QPushButton::clicked, [&clicked] { clicked = true; });
    button->setFocus();
    // Both a press and a release are sent, as a real key stroke would deliver them.
    for (const auto type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent key(type, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(button, &key);
    }
    return clicked;
}

class LoadForms : public lqtest::LoadTest {};

}  // namespace

// A form widened for a long text keeps its buttons centred as designed, and no form shows an empty
// band below its frames.
TEST_F(LoadForms, ButtonsStayCentredAndFramesReachTheBottom) {
    Form100 options(form);
    // The design: 4350 twips wide (290 pixels), the buttons from 765 to 2055 + 1155 twips.
    const int designOffset = (51 + 214) / 2 - 290 / 2;  // buttons' middle from the form's middle
    // The middle of the span from Command1's left edge to Command2's right edge.
    const int buttonsMiddle = (options.Command1->x() + options.Command2->x() + options.Command2->width()) / 2;
    // One pixel of slack allows for integer halving.
    EXPECT_NEAR(buttonsMiddle - options.width() / 2, designOffset, 1) << "form width " << options.width();
    EXPECT_EQ(options.Command1->y(), options.Command2->y());

    FillMultiRead(3);
    Form201 chooser(form);
    for (QGroupBox* frame : {chooser.Frame1, chooser.Frame2}) {
        // 75 twips above the frames, about 200 below them: nothing but a margin.
        EXPECT_EQ(frame->y(), 5);
        EXPECT_LE(chooser.height() - (frame->y() + frame->height()), 14);
    }
    // The form must be wide enough to hold the list's frame.
    EXPECT_GE(chooser.width(), chooser.Frame1->x() + chooser.Frame1->width());
}

// Enter presses the button that has the focus, also when another one is the form's default.
TEST_F(LoadForms, EnterPressesTheFocusedButton) {
    FillMultiRead(3);
    // Each dialog is tried once with OK focused and once with Cancel focused.
    for (int button : {1, 2}) {
        SCOPED_TRACE(button);
        bool options = false, page = false, chooser = false;
        // Each script is queued just before its form is shown, so each ShowModal takes its own
        // script.
        Next<Form100>([&](Form100& f) { options = EnterClicks(button == 1 ? f.Command1 : f.Command2); });
        Form100 f100(form);
        ShowModal(f100);
        Next<Form14>([&](Form14& f) { page = EnterClicks(button == 1 ? f.Command1 : f.Command2); });
        Form14 f14(form);
        f14.Prepare(3);
        ShowModal(f14);
        Next<Form201>([&](Form201& f) {
            // With OK, row 0 is ticked first, so the list holds a choice when OK is pressed.
            if (button == 1) f.List1->item(0)->setCheckState(Qt::Checked);
            chooser = EnterClicks(button == 1 ? f.Command1 : f.Command2);
        });
        Form201 f201(form);
        ShowModal(f201);
        EXPECT_TRUE(options);
        EXPECT_TRUE(page);
        EXPECT_TRUE(chooser);
        // Every queued script was used, so each dialog came up and no script was left for a later
        // one.
        EXPECT_EQ(PendingModalScripts(), 0);
    }
}
