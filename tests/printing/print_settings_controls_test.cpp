// The reactions of the print settings dialog's controls: the spin buttons on a test clock, the
// range check of the numeric boxes on leaving and on Enter, the colour boxes, the font rows with
// the previews they redraw, and the file-name rule.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <string>
#include <vector>

#include "core/font_services.h"
#include "platform/forms/font_dialog.h"
#include "platform/forms/framed_box.h"
#include "platform/forms/spin_repeat.h"
#include "platform/forms/ui.h"
#include "print_dialog_fixture.h"
#include "printing/tab_pages.h"

using namespace lq;
using lqtest::PrintSettingsDialog;

namespace {

// The press carries its button as held and the release carries none; both land on a fixed point
// inside the widget.
void Mouse(QWidget* w, QEvent::Type type, Qt::MouseButton button) {
    const QPointF at(3, 3);
    QMouseEvent e(type, at, w->mapToGlobal(at), button,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button),
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// A left click (press and release) on a widget.
void ClickOn(QWidget* w) {
    Mouse(w, QEvent::MouseButtonPress, Qt::LeftButton);
    Mouse(w, QEvent::MouseButtonRelease, Qt::LeftButton);
}

// ---- Spin buttons ----

struct Step {
    // The milliseconds since the press at which the step was seen, and the box's text right then.
    int64_t ms;
    QString text;
    bool operator==(const Step&) const = default;
};

// Lets gtest print a step as text@ms in failure messages.
std::ostream& operator<<(std::ostream& os, const Step& s) {
    return os << s.text.toStdString() << "@" << s.ms;
}

std::vector<Step> Steps(std::initializer_list<std::pair<int64_t, const char*>> steps) {
    std::vector<Step> out;
    for (const auto& [ms, text] : steps) out.push_back({ms, QString::fromLatin1(text)});
    return out;
}

// Each spin button holds its box between 0.1 and its own upper bound; a press steps at once, the
// hold steps again after 500 ms and then every 50 ms, and the repeat ends at the bound of its
// direction even while the button is still held, or when the button is released.
TEST_F(PrintSettingsDialog, SpinButtonsStepAtThePressThenAfter500AndEvery50Ms) {
    // A holdMs of 0 releases before any time passes, which gives a plain click. A holdMs past the
    // end of the repeat never releases inside the loop.
    struct Case {
        const char* name;
        QToolButton* (*button)(Form7_1&);
        QLineEdit* (*box)(Form7_1&);
        const char* start;
        int holdMs;            // the left button is released after this long (if the repeat still runs)
        Qt::MouseButton with;  // the mouse button pressed
        std::vector<Step> steps;
        const char* typedAt100 = nullptr;  // typed into the box 100 ms after the press
    };
    // These lambdas capture nothing, so they convert to the Case's function pointers.
    auto axisDown = [](Form7_1& f) { return f.AxisWidthDown; };
    auto text15 = [](Form7_1& f) { return f.Text15; };
    auto text3 = [](Form7_1& f) { return f.Text3; };
    auto text1 = [](Form7_1& f) { return f.Text1[3]; };
    auto text2 = [](Form7_1& f) { return f.Text2; };
    // A right press steps nothing. Typing 0.3 at 100 ms leaves the run unchanged, because it goes
    // on from the value read at the press. GridUp from 5 jumps to its bound 1.0 in one step, while
    // GridDown from 5 gives 4.9. "abc" counts as 0, so either direction gives the lower bound 0.1.
    const Case cases[] = {
        {"right button: nothing", axisDown, text15, "1.0", 2000, Qt::RightButton, {}},
        {"AxisWidthDown clicked once", axisDown, text15, "1.0", 0, Qt::LeftButton, Steps({{0, "0.9"}})},
        {"AxisWidthDown released after 520 ms", axisDown, text15, "1.0", 520, Qt::LeftButton,
         Steps({{0, "0.9"}, {500, "0.8"}})},
        {"AxisWidthDown held to its bound", axisDown, text15, "1.0", 5000, Qt::LeftButton,
         Steps({{0, "0.9"},
                {500, "0.8"},
                {550, "0.7"},
                {600, "0.6"},
                {650, "0.5"},
                {700, "0.4"},
                {750, "0.3"},
                {800, "0.2"},
                {850, "0.1"}})},
        {"the box is read once, at the press", axisDown, text15, "1.0", 560, Qt::LeftButton,
         Steps({{0, "0.9"}, {500, "0.8"}, {550, "0.7"}}), "0.3"},
        {"GridDown at 0.1 ends at once", [](Form7_1& f) { return f.GridDown; }, text3, "0.1", 5000,
         Qt::LeftButton, Steps({{0, "0.1"}})},
        {"GridUp at 5 gives 1.0 and ends", [](Form7_1& f) { return f.GridUp; }, text3, "5", 5000,
         Qt::LeftButton, Steps({{0, "1.0"}})},
        {"GridDown above the bound steps down", [](Form7_1& f) { return f.GridDown; }, text3, "5", 0,
         Qt::LeftButton, Steps({{0, "4.9"}})},
        {"SampleLengthUP held from 19.5 ends at 20.0", [](Form7_1& f) { return f.SampleLengthUP; },
         [](Form7_1& f) { return f.Text32; }, "19.5", 5000, Qt::LeftButton,
         Steps({{0, "19.6"}, {500, "19.7"}, {550, "19.8"}, {600, "19.9"}, {650, "20.0"}})},
        {"WidthUp1 from 1.9 ends at 2.0", [](Form7_1& f) { return f.WidthUp1; },
         [](Form7_1& f) { return f.Text27; }, "1.9", 5000, Qt::LeftButton, Steps({{0, "2.0"}})},
        {"LineUp(3) passes 1.1 to 1.9 and ends at 2.0", [](Form7_1& f) { return f.LineUp[3]; }, text1, "1.0",
         5000, Qt::LeftButton,
         Steps({{0, "1.1"},
                {500, "1.2"},
                {550, "1.3"},
                {600, "1.4"},
                {650, "1.5"},
                {700, "1.6"},
                {750, "1.7"},
                {800, "1.8"},
                {850, "1.9"},
                {900, "2.0"}})},
        {"LineDn(3) from 0.3", [](Form7_1& f) { return f.LineDn[3]; }, text1, "0.3", 5000, Qt::LeftButton,
         Steps({{0, "0.2"}, {500, "0.1"}})},
        {"no number counts as 0: up gives 0.1", [](Form7_1& f) { return f.LevelUp; }, text2, "abc", 0,
         Qt::LeftButton, Steps({{0, "0.1"}})},
        {"no number counts as 0: down gives 0.1", [](Form7_1& f) { return f.LevelDown; }, text2, "abc", 0,
         Qt::LeftButton, Steps({{0, "0.1"}})},
        {"GraduateWidth_Up to 1.0", [](Form7_1& f) { return f.GraduateWidth_Up; },
         [](Form7_1& f) { return f.Text4; }, "0.8", 5000, Qt::LeftButton, Steps({{0, "0.9"}, {500, "1.0"}})},
    };
    ManualRepeatClock clock;  // outlives the form, whose repeat disarms it when destroyed
    Form7_1 f;
    // The repeat runs on the test clock, so only Advance moves it.
    f.Timer1->SetClock(&clock);
    // One form serves all the cases, and each case sets its box text afresh.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        QToolButton* button = k.button(f);
        QLineEdit* box = k.box(f);
        box->setText(QString::fromLatin1(k.start));
        // Step times are counted from this point.
        const int64_t t0 = clock.Now();
        std::vector<Step> seen;
        int32_t counted = 0;
        // Records one entry for each increase of StepCount, together with the box text at that
        // moment.
        auto look = [&] {
            // Every step counts, also one that shows the text already there.
            for (; counted < f.Timer1->StepCount() && f.Timer1->StepCount() > 0; ++counted)
                seen.push_back({clock.Now() - t0, box->text()});
        };
        Mouse(button, QEvent::MouseButtonPress, k.with);
        // Steps already counted before a press with another button are not taken as steps of this
        // case.
        if (k.with != Qt::LeftButton) {
            counted = f.Timer1->StepCount();
        }
        look();
        bool released = false;
        // The loop moves in 10 ms ticks, since every step time in the cases is a multiple of 10.
        // It stops once the repeat ends or 6 s have passed.
        for (int ms = 0; ms < 6000 && f.Timer1->Active(); ms += 10) {
            // A holdMs of 0 releases before the first tick, so only the press step happens.
            if (ms == k.holdMs) {
                Mouse(button, QEvent::MouseButtonRelease, Qt::LeftButton);
                released = true;
                break;
            }
            // This text, typed while the repeat runs, must not enter the steps.
            if (ms == 100 && k.typedAt100) box->setText(QString::fromLatin1(k.typedAt100));
            clock.Advance(10);
            look();
        }
        EXPECT_EQ(seen, k.steps);
        EXPECT_FALSE(f.Timer1->Active());
        EXPECT_FALSE(clock.Armed()) << "the timer is off once the repeat ends";
        // With no steps, the box keeps its start text.
        if (k.steps.empty()) {
            EXPECT_EQ(box->text(), QString::fromLatin1(k.start));
        }
        // Not released, with a positive holdMs, means that the bound ended the repeat first.
        if (!released && k.holdMs > 0 && k.with == Qt::LeftButton) {
            // The bound ended the repeat while the button was still down; the release does nothing.
            Mouse(button, QEvent::MouseButtonRelease, Qt::LeftButton);
            EXPECT_EQ(seen, k.steps);
        }
        // A further second after the end changes nothing in the box.
        clock.Advance(1000);
        EXPECT_EQ(box->text(), k.steps.empty() ? QString::fromLatin1(k.start) : k.steps.back().text);
    }
}

// ---- Range checks ----

struct BoxCase {
    // Each case gives the tab that shows the box, the text typed into it and the text it must show
    // after the correction.
    const char* name;
    int tab;
    QLineEdit* (*box)(Form7_1&);
    const char* typed;
    const char* shown;
};

// Letters give 1 in Text17. Text2 falls back to 1 on both sides of its range, not to the nearer
// bound. Text1(3) shows one decimal, so 3 becomes 2.0 and 1 becomes 1.0. Text27 corrects 2.5 to 2
// without a decimal, and Text15 keeps 0.35 as typed.
const BoxCase kBoxCases[] = {
    {"Text17 letters", 3, [](Form7_1& f) { return f.Text17; }, "abc", "1"},
    {"Text19 above", 3, [](Form7_1& f) { return f.Text19; }, "500", "400"},
    {"Text16 inside", 3, [](Form7_1& f) { return f.Text16; }, "12.5", "12.5"},
    {"Text16 below its lower bound of 1", 3, [](Form7_1& f) { return f.Text16; }, "0", "1"},
    {"Text26 below", 3, [](Form7_1& f) { return f.Text26; }, "0.5", "1"},
    {"Text26 above", 3, [](Form7_1& f) { return f.Text26; }, "260", "250"},
    {"Text2 below falls back to 1", 2, [](Form7_1& f) { return f.Text2; }, "0.05", "1"},
    {"Text2 above", 2, [](Form7_1& f) { return f.Text2; }, "3", "1"},
    {"Text3 below", 2, [](Form7_1& f) { return f.Text3; }, "0.05", "0.1"},
    {"Text15 inside, general form", 2, [](Form7_1& f) { return f.Text15; }, "0.35", "0.35"},
    {"Text4 negative", 2, [](Form7_1& f) { return f.Text4; }, "-1", "0.1"},
    {"Text1(3) above, one decimal", 0, [](Form7_1& f) { return f.Text1[3]; }, "3", "2.0"},
    {"Text1(3) below", 0, [](Form7_1& f) { return f.Text1[3]; }, "0.05", "0.1"},
    {"Text1(3) whole", 0, [](Form7_1& f) { return f.Text1[3]; }, "1", "1.0"},
    {"Text27 above", 4, [](Form7_1& f) { return f.Text27; }, "2.5", "2"},
    {"Text32 above", 4, [](Form7_1& f) { return f.Text32; }, "25", "20"},
    {"Text32 below", 4, [](Form7_1& f) { return f.Text32; }, "0", "0.1"},
};

// Shows the box's tab, puts the focus in the box and types the case's text; returns the box.
QLineEdit* TypeInto(Form7_1& f, const BoxCase& k) {
    // The box's tab must be showing, or the box cannot take the focus.
    f.SSTab1->SetTab(k.tab);
    QLineEdit* box = k.box(f);
    box->setFocus();
    DoEvents();
    // Confirms the focus is really in the box, so the next focus change is a real leave.
    EXPECT_EQ(f.focusWidget(), box);
    box->setText(QString::fromLatin1(k.typed));
    return box;
}

TEST_F(PrintSettingsDialog, LeavingANumericBoxHoldsItToItsRange) {
    Run([](Form7_1& f) {
        f.activateWindow();
        DoEvents();
        for (const BoxCase& k : kBoxCases) {
            SCOPED_TRACE(k.name);
            QLineEdit* box = TypeInto(f, k);
            // Moving the focus to Command2 is the leave that runs the check.
            f.Command2->setFocus();
            DoEvents();
            EXPECT_EQ(box->text(), QString::fromLatin1(k.shown));
        }
        f.Command2->click();
    });
}

TEST_F(PrintSettingsDialog, EnterInANumericBoxCorrectsItAtOnceAndKeepsTheFocus) {
    Run([](Form7_1& f) {
        f.activateWindow();
        DoEvents();
        for (const BoxCase& k : kBoxCases) {
            SCOPED_TRACE(k.name);
            QLineEdit* box = TypeInto(f, k);
            // Both keys must correct the box. The second press meets a text already corrected and
            // leaves it as it is.
            for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
                QKeyEvent enter(QEvent::KeyPress, key, Qt::NoModifier);
                QApplication::sendEvent(box, &enter);
                DoEvents();
                EXPECT_EQ(box->text(), QString::fromLatin1(k.shown));
                // The focus stays in the box after Enter.
                EXPECT_EQ(f.focusWidget(), box);
                EXPECT_TRUE(f.isVisible()) << "Enter does not press OK";
            }
        }
        EXPECT_EQ(MainForm().Tag, QStringLiteral("unset"));
        f.Command2->click();
    });
}

// ---- Colour boxes ----

TEST_F(PrintSettingsDialog, ColourBoxesTakeTheChosenColourAndAreFlatWhileTheDialogIsOpen) {
    // Only the spectrum boxes switch their text colour with the brightness of the chosen colour.
    struct Case {
        const char* name;
        FramedBox* (*box)(Form7_1&);
        bool followsBrightness;
    };
    const Case cases[] = {
        {"Picture1(2)", [](Form7_1& f) { return f.Picture1[2]; }, true},
        {"Picture1(39)", [](Form7_1& f) { return f.Picture1[39]; }, true},
        {"Picture5", [](Form7_1& f) { return f.Picture5; }, false},
        {"Picture6", [](Form7_1& f) { return f.Picture6; }, false},
        {"Picture3", [](Form7_1& f) { return f.Picture3; }, false},
        {"Picture2", [](Form7_1& f) { return f.Picture2; }, false},
    };
    const int32_t k384 = 0x808080;  // 128 * 3: white text
    const int32_t k385 = 0x808081;  // black text
    Form7_1 f;
    f.show();
    f.SSTab1->SetTab(2);
    DoEvents();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        FramedBox* box = k.box(f);
        // Known start colours: the back colour for the first dialog, and the text colour that the
        // other boxes must keep.
        box->SetBackColor(0x123456);
        box->SetForeColor(0x00FF00);
        // The two rounds run in turn, so the second dialog starts on the colour the first one
        // chose.
        for (const int32_t chosen : {k384, k385}) {
            SCOPED_TRACE(chosen);
            QColor start;
            int16_t border = -1;
            // The script records the dialog's start colour and the box's border while the dialog
            // is open.
            QueueModalScript([&](QDialog& d) {
                auto* cd = qobject_cast<QColorDialog*>(&d);
                ASSERT_NE(cd, nullptr);
                start = cd->currentColor();
                border = box->BorderStyle();
                cd->setCurrentColor(ColorOfRgb(chosen));
                cd->accept();
            });
            ClickOn(box);
            EXPECT_EQ(PendingModalScripts(), 0);
            // The first round opens on 0x123456, and the second on k384 from the first round.
            EXPECT_EQ(start, ColorOfRgb(chosen == k384 ? 0x123456 : k384));
            EXPECT_EQ(border, 0);
            EXPECT_EQ(box->BorderStyle(), 1);
            EXPECT_EQ(box->BackColor(), chosen);
            // k384 and k385 differ by one in blue, so their channel sums of 384 and 385 sit on
            // either side of the switch between white and black text.
            EXPECT_EQ(box->ForeColor(), !k.followsBrightness ? 0x00FF00
                                        : chosen == k384     ? 0xFFFFFF
                                                             : 0x000000);
        }
        // Cancelled: the colour stays, the border comes back.
        int16_t border = -1;
        // A rejected dialog; the script only records the border.
        QueueModalScript([&](QDialog& d) {
            border = box->BorderStyle();
            d.reject();
        });
        ClickOn(box);
        EXPECT_EQ(border, 0);
        EXPECT_EQ(box->BorderStyle(), 1);
        // k385, left by the second round, stays.
        EXPECT_EQ(box->BackColor(), k385);
    }
    // A gathered colour box gives the copy its colour.
    f.GatherPrintDialog();
    EXPECT_EQ(PrintSettingsCopy.SpectrumColors[39], k385);
    EXPECT_EQ(PrintSettingsCopy.GridLineColor, k385);
}

// ---- Font rows ----

void NextFont(const QString& face, const QString& size) {
    // Picks the face by its exact name in the family list, types the size and presses OK. The
    // script fails if the face is not listed.
    QueueModalScript([face, size](QDialog& d) {
        auto* f = qobject_cast<FontDialog*>(&d);
        ASSERT_NE(f, nullptr);
        const auto items = f->FamilyList->findItems(face, Qt::MatchExactly);
        ASSERT_FALSE(items.isEmpty());
        f->FamilyList->setCurrentItem(items.first());
        f->SizeEdit->setText(size);
        f->OkButton->click();
    });
}

// Preview indices 0 .. 3 show the four y titles, and 20 .. 22 show the three x titles.
constexpr int kPreviews[] = {0, 1, 2, 3, 20, 21, 22};
constexpr int32_t kUntouched = 0x00FF00;

// Marks every preview so that a redraw shows.
void MarkPreviews(Form7_1& f) {
    // Fills each preview with kUntouched so that any redraw replaces that colour.
    for (int i : kPreviews) f.Picture4[i]->Dc().FillRect(f.Picture4[i]->rect(), kUntouched);
}

// Only the top-left pixel is examined, without its alpha byte.
bool Untouched(const FramedBox* box) {
    return (box->Image().pixel(0, 0) & 0xFFFFFF) == 0x00FF00u;
}

// A preview as DrawAxisNamePreview draws `name` in `font`, on a box of the preview's size.
QImage Expected(const FramedBox* preview, const QString& name, const FontRecord& font) {
    FramedBox box;
    box.resize(preview->size());
    DrawAxisNamePreview(&box, name, font);
    return box.Image().copy();
}

TEST_F(PrintSettingsDialog, AFontChosenForARowRedrawsOnlyTheNamePreviewsOfItsAxisAtTenPoints) {
    struct Case {
        int16_t row;
        std::vector<int> redrawn;
        bool byLabel;  // opened by a click on the row's size label instead of its button
    };
    // Rows 0, 1 and 4 redraw no preview. Row 2 (PrintFontYLabel) redraws the y title previews, and
    // row 3 (PrintFontXLabel) redraws the x ones.
    const Case cases[] = {
        {0, {}, false}, {1, {}, true}, {2, {0, 1, 2, 3}, false}, {3, {20, 21, 22}, true}, {4, {}, false},
    };
    const QString face = QStringLiteral("Times New Roman");
    Form7_1 f;
    f.show();
    f.SSTab1->SetTab(1);
    DoEvents();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.row);
        // The test works on the shared copy that the dialog edits.
        PrintSettingsWorkingCopy& c = PrintSettingsCopy;
        FontRecord* fonts[] = {&c.PrintFontYNumber, &c.PrintFontXNumber, &c.PrintFontYLabel,
                               &c.PrintFontXLabel, &c.CommentFont};
        // The chosen face must differ from the row's current one, or a change would not show.
        ASSERT_NE(fonts[k.row]->Name, face);
        const PrintSettingsWorkingCopy before = c;
        MarkPreviews(f);

        // Cancelled: nothing changes.
        QueueModalScript([](QDialog& d) { d.reject(); });
        // The cancelled dialog is opened by a mouse press on either the size label or the button.
        ClickOn(k.byLabel ? static_cast<QWidget*>(f.Label51[k.row]) : f.Command3[k.row]);
        EXPECT_TRUE(c == before);
        for (int i : kPreviews) EXPECT_TRUE(Untouched(f.Picture4[i])) << i;

        NextFont(face, QStringLiteral("36"));
        if (k.byLabel) {
            ClickOn(f.Label51[k.row]);
        } else {
            // With OK, the button is opened via click(), while the label still needs a mouse
            // press.
            f.Command3[k.row]->click();
        }
        EXPECT_EQ(PendingModalScripts(), 0);
        EXPECT_EQ(fonts[k.row]->Name, face);
        EXPECT_EQ(fonts[k.row]->Size, 36);
        // Label50 shows the face behind one blank, and Label51 shows the size.
        EXPECT_EQ(f.Label50[k.row]->text(), QStringLiteral(" ") + face);
        EXPECT_EQ(f.Label51[k.row]->text(), QStringLiteral("36"));
        const FontRecord* beforeFonts[] = {&before.PrintFontYNumber, &before.PrintFontXNumber,
                                           &before.PrintFontYLabel, &before.PrintFontXLabel,
                                           &before.CommentFont};
        // The fonts of every other row stay as they were.
        for (int r = 0; r < 5; ++r) {
            if (r != k.row) {
                EXPECT_EQ(*fonts[r], *beforeFonts[r]) << r;
            }
        }
        EXPECT_TRUE(c.YLabelA == before.YLabelA && c.XLabelM == before.XLabelM);

        // Only the preview indices are filled; the others stay null and are never read.
        const QString* names[23] = {};
        names[0] = &c.YLabelA, names[1] = &c.YLabelT, names[2] = &c.YLabelF, names[3] = &c.YLabelLF;
        names[20] = &c.XLabelL, names[21] = &c.XLabelN, names[22] = &c.XLabelM;
        for (int i : kPreviews) {
            SCOPED_TRACE(i);
            const bool redrawn = std::find(k.redrawn.begin(), k.redrawn.end(), i) != k.redrawn.end();
            EXPECT_EQ(Untouched(f.Picture4[i]), !redrawn);
            if (!redrawn) continue;
            // The previews ignore the chosen 36 and draw at 10 points.
            FontRecord tenPoints = *fonts[k.row];
            tenPoints.Size = 10;
            EXPECT_EQ(f.Picture4[i]->Image(), Expected(f.Picture4[i], *names[i], tenPoints));
            FontRecord oldFace = tenPoints;
            // Only rows 2 and 3 reach this point, so the old face is that row's own. The image
            // must differ from one drawn with it.
            oldFace.Name = k.row == 2 ? before.PrintFontYLabel.Name : before.PrintFontXLabel.Name;
            EXPECT_NE(f.Picture4[i]->Image(), Expected(f.Picture4[i], *names[i], oldFace));
        }
    }
}

// ---- File-name rule ----

TEST_F(PrintSettingsDialog, UntickingTheFileNameDisablesTheDiffFileNameAndKeepsItsTick) {
    // The globals are set before Run, so the dialog opens with both boxes ticked.
    PrintFileName = 1;
    PrintDiffFile = 1;
    Run([](Form7_1& f) {
        f.SSTab1->SetTab(4);
        EXPECT_TRUE(f.Check3->isEnabled());
        // Check1 carries the file-name tick and Check3 the diff-file tick, as the values written
        // back below show.
        f.Check1->click();
        EXPECT_FALSE(f.Check3->isEnabled());
        EXPECT_TRUE(f.Check3->isChecked());
        f.Check1->click();
        EXPECT_TRUE(f.Check3->isEnabled());
        // The third click leaves Check1 unticked for OK.
        f.Check1->click();
        // Command1 ends the dialog and writes the ticks back to the globals.
        f.Command1->click();
    });
    EXPECT_EQ(PrintFileName, 0);
    // The diff-file tick stays 1 although its box was disabled.
    EXPECT_EQ(PrintDiffFile, 1);
}

}  // namespace
