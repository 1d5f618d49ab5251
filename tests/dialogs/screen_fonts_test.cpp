/*
 * Tests the screen-fonts dialog (Form3), opened from the main window's handler while the print and
 * screen font records are global state. Run queues a script for the next Form3 and only then opens
 * it, because the dialog is modal; the script reads or edits the dialog and must close it with
 * Command1 (OK) or Command2 (Cancel). The main form's Tag then reads "1" or "0". NextFont queues
 * the answer for a font dialog opened from inside that script. The width boxes are checked on
 * Enter and on losing focus, and the spin buttons are driven by a manual clock.
 */
#include "dialogs/screen_fonts.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QToolButton>
#include <functional>

#include "core/font_services.h"
#include "display_dialogs_fixture.h"
#include "platform/forms/font_dialog.h"
#include "platform/forms/spin_repeat.h"
#include "platform/forms/ui.h"

using namespace lq;

namespace {

class ScreenFonts : public lqtest::DisplayDialogTest {
protected:
    // SetUp runs before each test, so every test starts from these four print fonts, and their
    // names and styles differ from the screen fonts'.
    void SetUp() override {
        DisplayDialogTest::SetUp();
        // Print fonts whose names and styles differ from the screen fonts'.
        PrintFontYNumber = {QStringLiteral("Arial"), 11, -1, 0, 0, 0, 0x0000FF, 0};
        PrintFontXNumber = {QStringLiteral("ＭＳ 明朝"), 12, 0, -1, 0, 0, 0x00FF00, 128};
        PrintFontYLabel = {QStringLiteral("Times New Roman"), 13, -1, -1, 0, 0, 0xFF0000, 0};
        PrintFontXLabel = {QStringLiteral("ＭＳ ゴシック"), 14, 0, 0, 0, 0, 0x808080, 128};
    }

    // Next must queue the script before m24_Click, because the click blocks until the dialog
    // closes; a script that never clicks OK or Cancel leaves it open.
    void Run(std::function<void(Form3&)> script) {
        Next<Form3>(script);
        form->m24_Click();
    }

    // The next font dialog picks `face` at `size` points.
    static void NextFont(const QString& face, const QString& size) {
        // The script runs when the next modal dialog opens; a failing ASSERT inside the lambda
        // only returns from the lambda, so the dialog stays open and the queue is left unused.
        QueueModalScript([face, size](QDialog& d) {
            auto* f = qobject_cast<FontDialog*>(&d);
            ASSERT_NE(f, nullptr);
            const auto items = f->FamilyList->findItems(face, Qt::MatchExactly);
            ASSERT_FALSE(items.isEmpty());
            f->FamilyList->setCurrentItem(items.first());
            f->StyleList->setCurrentRow(2);  // bold
            f->SizeEdit->setText(size);
            f->OkButton->click();
        });
    }
};

// A left click (press and release) on a widget.
void ClickOn(QWidget* w) {
    // The release event carries NoButton as its button state, because no button is held once the
    // press ends.
    const QPointF at(3, 3);
    for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(t, at, w->mapToGlobal(at), Qt::LeftButton,
                      t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
}

TEST_F(ScreenFonts, OpeningGivesTheScreenFontsThePrintNamesAndStylesEvenWhenCancelled) {
    const auto screen = Form3::ScreenFonts();
    const auto print = Form3::PrintFonts();
    // The sizes are read before opening, since opening must keep each screen size while it copies
    // the print name and style.
    std::array<float, Form3::kRows> sizes{};
    for (int r = 0; r < Form3::kRows; ++r) sizes[r] = screen[r]->Size;
    std::array<QString, Form3::kRows> shownNames, shownSizes, shownStyles;
    Run([&](Form3& d) {
        for (int r = 0; r < Form3::kRows; ++r) {
            shownNames[r] = d.Label50[r]->text();
            shownSizes[r] = d.Label51[r]->text();
            shownStyles[r] = d.Label52[r]->text();
        }
        d.Command2->click();
    });
    // The dialog was cancelled, yet the checks below expect the screen records to hold the print
    // names and styles, so opening alone stores them.
    EXPECT_EQ(form->Tag, "0");
    // The style labels expected for rows 0 to 3 follow the four print fonts set in SetUp, in the
    // same order.
    const char* styles[] = {" Bold", " Italic", " Bold Italic", " Regular"};
    for (int r = 0; r < Form3::kRows; ++r) {
        SCOPED_TRACE(r);
        FontRecord want = *print[r];
        want.Size = sizes[r];
        EXPECT_EQ(*screen[r], want);
        EXPECT_EQ(shownNames[r], QLatin1Char(' ') + print[r]->Name);
        EXPECT_EQ(shownSizes[r], QString::number(sizes[r]));
        EXPECT_EQ(shownStyles[r], QString::fromLatin1(styles[r]));
    }
}

// A size chosen in the font dialog goes only to the screen font, while the name, bold style and
// charset reach the print font too; the print size stays as it was. None of this is stored before
// OK.
TEST_F(ScreenFonts, AChosenSizeReachesOnlyTheScreenFontANameBothAtOk) {
    const float printSize = PrintFontXLabel.Size;
    Run([this](Form3& d) {
        // The size label of row 3 opens the font dialog of the x-axis title.
        NextFont(QStringLiteral("Arial"), QStringLiteral("30"));
        ClickOn(d.Label51[3]);
        EXPECT_EQ(d.Label50[3]->text(), " Arial");
        EXPECT_EQ(d.Label51[3]->text(), "30");
        EXPECT_EQ(d.Label52[3]->text(), " Bold");
        EXPECT_EQ(DispFontXLabel.Name, "ＭＳ ゴシック");  // nothing stored before OK
        // A cancelled font dialog leaves the row.
        QueueModalScript([](QDialog& f) { f.reject(); });
        d.Command3[0]->click();
        EXPECT_EQ(d.Label50[0]->text(), " Arial");
        d.Command1->click();
    });
    EXPECT_EQ(form->Tag, "1");
    EXPECT_EQ(DispFontXLabel.Name, "Arial");
    EXPECT_FLOAT_EQ(DispFontXLabel.Size, 30);
    EXPECT_NE(DispFontXLabel.Bold, 0);
    EXPECT_EQ(PrintFontXLabel.Name, "Arial");
    EXPECT_NE(PrintFontXLabel.Bold, 0);
    EXPECT_EQ(PrintFontXLabel.Charset, DispFontXLabel.Charset);
    EXPECT_FLOAT_EQ(PrintFontXLabel.Size, printSize);
    EXPECT_EQ(DispFontYNumber.Name, "Arial");
}

// Each typed value is pulled into 1..20: "0" and "-3" give 1, "25" gives 20, "4.6" rounds to 5,
// and "abc" or an empty box gives 1. Both Enter in Text14 and Text15 losing focus apply this rule.
TEST_F(ScreenFonts, WidthBoxesHoldOneToTwentyOnEnterAndOnLeaving) {
    const std::pair<const char*, const char*> cases[] = {
        {"0", "1"}, {"-3", "1"}, {"25", "20"}, {"abc", "1"}, {"7", "7"}, {"4.6", "5"}, {"", "1"},
    };
    Run([&cases](Form3& d) {
        d.activateWindow();
        DoEvents();
        for (const auto& [typed, shown] : cases) {
            SCOPED_TRACE(typed);
            d.Text14->setText(QString::fromLatin1(typed));
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(d.Text14, &enter);
            EXPECT_EQ(d.Text14->text(), QString::fromLatin1(shown));
            EXPECT_TRUE(d.isVisible());  // Enter does not close the dialog

            // Text15 is checked on leaving, so focus goes to it first and then moves to Text14;
            // DoEvents lets each focus change take effect.
            d.Text15->setFocus();
            DoEvents();
            d.Text15->setText(QString::fromLatin1(typed));
            d.Text14->setFocus();
            DoEvents();
            EXPECT_EQ(d.Text15->text(), QString::fromLatin1(shown));
        }
        d.Text14->setText(QStringLiteral("12"));
        d.Text15->setText(QStringLiteral("3"));
        d.Command1->click();
    });
    EXPECT_EQ(DispLineWidthSpec, 12);
    EXPECT_EQ(DispLineWidthAxis, 3);
}

// OK with "x" in the frame width box shows one message box and keeps the dialog open with focus in
// that box. The following Cancel then stores nothing: not the width, not the font picked through
// Command3[1], and the print font stays as it was.
TEST_F(ScreenFonts, OkWithAWidthBoxWithoutANumberNamesItAndStoresNothing) {
    const FontRecord before = PrintFontYNumber;
    Run([this](Form3& d) {
        NextFont(QStringLiteral("Arial"), QStringLiteral("40"));
        d.Command3[1]->click();
        d.Text15->setText(QStringLiteral("x"));
        NextBox();
        d.Command1->click();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.focusWidget(), d.Text15);
        d.Command2->click();
    });
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0], "「線幅（枠）」に数値を入力してください。");
    EXPECT_EQ(DispLineWidthAxis, 1);
    EXPECT_EQ(DispFontXNumber.Name, "ＭＳ 明朝");
    EXPECT_EQ(PrintFontYNumber, before);
}

// One press steps the value at once, then at 500 ms, then every 50 ms after that. A box holding
// "abc" shows 1 after the first up step. Held for five seconds, the value stops at its bound (1 or
// 20) and the timer stops too.
TEST_F(ScreenFonts, HeldSpinButtonsStepAt0_500_550MsAndStopAtTheirBound) {
    struct Case {
        QToolButton* Form3::*button;
        QLineEdit* Form3::*box;
        const char* start;
        std::vector<const char*> at0_500_550_600;
        const char* heldOn;  // still held five seconds later
    };
    const Case cases[] = {
        {&Form3::LineWidthDown, &Form3::Text14, "5", {"4", "3", "2", "1"}, "1"},
        {&Form3::AxisWidthUp, &Form3::Text15, "17", {"18", "19", "20", "20"}, "20"},
        {&Form3::AxisWidthDown, &Form3::Text15, "2", {"1", "1", "1", "1"}, "1"},
        {&Form3::LineWidthUp, &Form3::Text14, "abc", {"1", "2", "3", "4"}, "20"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        Run([&c](Form3& d) {
            // The manual clock replaces real time, so each Advance fires exactly the steps that
            // are due. It is detached with SetClock(nullptr) before the dialog closes, because the
            // clock is a local of this lambda.
            ManualRepeatClock clock;
            d.Timer1->SetClock(&clock);
            QLineEdit* box = d.*c.box;
            box->setText(QString::fromLatin1(c.start));
            QToolButton* b = d.*c.button;
            const QPointF at(2, 2);
            QMouseEvent press(QEvent::MouseButtonPress, at, b->mapToGlobal(at), Qt::LeftButton,
                              Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(b, &press);
            EXPECT_EQ(box->text(), c.at0_500_550_600[0]);
            clock.Advance(499);
            EXPECT_EQ(box->text(), c.at0_500_550_600[0]);
            clock.Advance(1);
            EXPECT_EQ(box->text(), c.at0_500_550_600[1]);
            clock.Advance(50);
            EXPECT_EQ(box->text(), c.at0_500_550_600[2]);
            clock.Advance(50);
            EXPECT_EQ(box->text(), c.at0_500_550_600[3]);
            clock.Advance(5000);  // held on: never past the bound
            EXPECT_EQ(box->text(), c.heldOn);
            EXPECT_EQ(d.Timer1->Active(), false);
            d.Timer1->Release();
            d.Timer1->SetClock(nullptr);
            d.Command2->click();
        });
    }
}

}  // namespace
