// The spectrum operations table (Form4, "一括設定"): its rows, the keys that move between them, the
// boxes that tidy their numbers, OK with its check, question and write-back, Cancel, and the
// operation and line choosers of a row.

#include "dialogs/operations_table.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cstring>

#include "core/settings_state.h"
#include "core/state.h"
#include "dialogs/operation_choosers.h"
#include "markup/markup_editor.h"
#include "platform/forms/control_geometry.h"
#include "platform/forms/ui.h"
#include "platform/richtext/rich_text_box.h"
#include "spectrum_dialogs_fixture.h"
#include "test_support.h"
#include "typing.h"

using namespace lq;

namespace {

class OperationsTable : public lqtest::SpectrumDialogTest {
protected:
    // Opens the grid through its command, runs `script` on it and leaves it (closed unanswered
    // when the script does not answer).
    template <typename F>
    void WithGrid(F script) {
        Next<Form4>(script);
        form->m200_Click();
    }
    static void LoseFocus(QWidget* w) {
        QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
        QCoreApplication::sendEvent(w, &out);
    }
};

TEST_F(OperationsTable, FortyRowsAndTheArrowKeysWrapRound) {
    MaxEditingSpectrum = 39;
    bool ran = false;
    WithGrid([&](Form4& g) {
        ran = true;
        ASSERT_EQ(g.RowCount(), 40);
        EXPECT_EQ(g.Check[39]->text(), QStringLiteral("40"));
        EXPECT_GT(TwipTop(g.Command1), TwipTop(g.Check[39]));

        g.Text3[39]->setFocus();
        g.FocusRow = 39;
        g.FocusColumn = 2;
        EXPECT_TRUE(g.Form_KeyDown(Qt::Key_Down));
        EXPECT_EQ(g.FocusRow, 0);
        EXPECT_EQ(g.focusWidget(), g.Text3[0]);
        EXPECT_TRUE(g.Form_KeyDown(Qt::Key_Up));
        EXPECT_EQ(g.FocusRow, 39);
        EXPECT_EQ(g.focusWidget(), g.Text3[39]);

        // Tab and Enter go along the row, from the last column back to the check box.
        g.FocusColumn = 5;
        EXPECT_TRUE(g.Form_KeyDown(Qt::Key_Tab));
        EXPECT_EQ(g.FocusColumn, 6);
        EXPECT_EQ(g.focusWidget(), g.Command3[39]);
        EXPECT_TRUE(g.Form_KeyDown(Qt::Key_Return));
        EXPECT_EQ(g.FocusColumn, 0);
        EXPECT_EQ(g.focusWidget(), g.Check[39]);
        EXPECT_EQ(g.FocusRow, 39);
        EXPECT_FALSE(g.Form_KeyDown(Qt::Key_A));
    });
    EXPECT_TRUE(ran);
    EXPECT_EQ(form->Tag, QStringLiteral("0"));  // closed without an answer
}

// Typed on a row's "変更" buttons, Enter moves to the next column as Tab does: the grid's own key
// handler comes first, so no chooser opens.
TEST_F(OperationsTable, EnterOnARowButtonMovesToTheNextColumn) {
    const struct {
        const char* what;
        int column;  // 4 the operation's button, 6 the line's
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int next;  // column that takes the focus
    } cases[] = {
        {"Return on the operation's button", 4, Qt::Key_Return, Qt::NoModifier, 5},
        {"Enter of the keypad on the operation's button", 4, Qt::Key_Enter, Qt::KeypadModifier, 5},
        {"Tab on the operation's button", 4, Qt::Key_Tab, Qt::NoModifier, 5},
        {"Return on the line's button", 6, Qt::Key_Return, Qt::NoModifier, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ResetUnscriptedModalCount();
        bool ran = false;
        WithGrid([&](Form4& g) {
            ran = true;
            g.activateWindow();
            DoEvents();
            QPushButton* button = c.column == 4 ? g.Command4[3] : g.Command3[3];
            g.FocusRow = 3;
            g.FocusColumn = static_cast<int16_t>(c.column);
            button->setFocus(Qt::TabFocusReason);
            DoEvents();
            QKeyEvent key(QEvent::KeyPress, c.key, c.modifiers);
            QCoreApplication::sendEvent(button, &key);
            QWidget* expected = c.next == 5 ? static_cast<QWidget*>(g.Text2[3]) : g.Check[3];
            EXPECT_EQ(g.focusWidget(), expected);
            EXPECT_EQ(g.FocusColumn, c.next);
            EXPECT_EQ(g.FocusRow, 3);
        });
        EXPECT_TRUE(ran);
        // No chooser came up (an unscripted one would have been counted and closed).
        EXPECT_EQ(UnscriptedModalCount(), 0);
        EXPECT_EQ(SpectrumSlots[3].Operation, kOpNone);
    }

    // A button the grid's handler leaves alone is pressed by Enter: Cancel asks its question.
    bool ran = false;
    Next<Form4>([&](Form4& g) {
        ran = true;
        g.activateWindow();
        g.Command2->setFocus(Qt::TabFocusReason);
        DoEvents();
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(g.Command2, &key);
    });
    NextAnswer(2);  // No: the grid stays, and is closed unanswered
    form->m200_Click();
    EXPECT_TRUE(ran);
    ASSERT_EQ(Answered().size(), 1u);
    EXPECT_EQ(Answered().back(), QStringLiteral("変更を破棄しますか"));
}

// Under the last row, 400 twips down, stand the two buttons and both legends side by side; the
// window ends 500 twips under the legends.
TEST_F(OperationsTable, ButtonsAndLegendsStandUnderTheLastRow) {
    for (const int32_t last : {24, 39}) {
        SCOPED_TRACE(last);
        MaxEditingSpectrum = last;
        WithGrid([&](Form4& g) {
            const double top = TwipTop(g.Check[last]) + 400;
            for (QWidget* w : std::initializer_list<QWidget*>{g.Command1, g.Command2, g.Label10, g.Label21})
                EXPECT_NEAR(TwipTop(w), top, 15) << w->objectName().toStdString();
            EXPECT_FALSE(g.Label10->geometry().intersects(g.Label21->geometry()));
            EXPECT_LE(g.Label21->geometry().right(), g.Command1->geometry().left());
            EXPECT_NEAR(g.height(), g.Label21->geometry().bottom() + 1 + TwipsToPixels(500 - kFormCaptionTwips - kFormFrameTwips), 1);
        });
    }
}

TEST_F(OperationsTable, DefaultGridHasTwentyFiveRows) {
    WithGrid([](Form4& g) {
        EXPECT_EQ(g.RowCount(), 25);
        EXPECT_EQ(g.Check[25], nullptr);
    });
}

TEST_F(OperationsTable, BoxesShowTheirNumberWhenLeft) {
    struct Case {
        const char* box;
        const char16_t* typed;
        const char16_t* shown;
    };
    const Case cases[] = {
        {"Text3", u"2.5", u"2"},        {"Text3", u"3.5", u"4"},     {"Text3", u" 7 ", u"7"},
        {"Text3", u"abc", u"abc"},      {"Text", u" 1.50 ", u"1.5"}, {"Text2", u"2e1", u"20"},
        {"Text4", u"-0.250", u"-0.25"}, {"Text", u"x1", u"x1"},      {"Text3", u"99999.6", u"100000"},
        {"Text", u"1e39", u"1e39"},
    };
    WithGrid([&](Form4& g) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.box) + " " + QString::fromUtf16(c.typed).toStdString());
            const std::string name = c.box;
            QLineEdit* box = name == "Text3"   ? g.Text3[2]
                             : name == "Text"  ? g.Text[2]
                             : name == "Text2" ? g.Text2[2]
                                               : g.Text4[2];
            box->setText(QString::fromUtf16(c.typed));
            LoseFocus(box);
            EXPECT_EQ(box->text(), QString::fromUtf16(c.shown));
            if (QString::fromUtf16(c.shown) != QString::fromUtf16(c.typed)) {
                EXPECT_EQ(box->toolTip(), box->text());  // a converted text is its tool tip too
            }
        }
    });
}

// A box holding letters at OK changes no slot: a message names the slot and the column, the
// focus goes there, and the grid stays open.
TEST_F(OperationsTable, OkWithATextThatIsNoNumberChangesNothing) {
    LoadSlot(0);
    LoadSlot(3);
    const SpectrumRecord before0 = SpectrumSlots[0];
    bool ran = false;
    WithGrid([&](Form4& g) {
        ran = true;
        g.Text[0]->setText(QStringLiteral("5"));
        g.Check[0]->setChecked(false);
        g.Text3[3]->setText(QStringLiteral("eleven"));
        NextAnswer(1);
        g.Command1->click();
        ASSERT_EQ(Answered().size(), 1u);
        EXPECT_TRUE(Answered()[0].contains(QStringLiteral("Spectrum 4")));
        EXPECT_TRUE(Answered()[0].contains(QStringLiteral("ｽﾑｰｼﾞﾝｸﾞ点数")));
        EXPECT_EQ(g.focusWidget(), g.Text3[3]);
        EXPECT_FALSE(g.Answered());
    });
    EXPECT_TRUE(ran);
    EXPECT_EQ(form->Tag, QStringLiteral("0"));
    EXPECT_EQ(SpectrumSlots[0].Magnification, before0.Magnification);
    EXPECT_EQ(SpectrumSlots[0].Shown, 1);
    EXPECT_EQ(SpectrumSlots[3].SmoothPoints, 1);
}

// A number beyond the range of a cell's single-precision value is a number all the same: the
// message names the range, not a text that cannot be read; the focus goes to the cell and the grid
// stays open with no slot changed.
TEST_F(OperationsTable, ANumberBeyondACellsRangeGetsTheRangesMessage) {
    LoadSlot(2);
    const SpectrumRecord before = SpectrumSlots[2];
    const struct {
        const char* typed;
        int column;  // 0 Text, 1 Text2, 2 Text4
        const char16_t* named;
    } cases[] = {{"1e39", 0, u"倍率"}, {"-3.5e38", 1, u"演算ﾃﾞｰﾀ倍率"}, {"1e400", 2, u"Base Line Offset"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const size_t seen = Answered().size();
        bool ran = false;
        WithGrid([&](Form4& g) {
            ran = true;
            QLineEdit* box = c.column == 0 ? g.Text[2] : c.column == 1 ? g.Text2[2] : g.Text4[2];
            lqtest::ClickThroughWindow(box);
            ASSERT_EQ(QApplication::focusWidget(), box);
            lqtest::KeyToFocus(Qt::Key_A, Qt::ControlModifier);
            lqtest::TypeToFocus(QString::fromLatin1(c.typed));
            NextAnswer(1);
            lqtest::ClickOn(g.Command1);
            ASSERT_EQ(Answered().size(), seen + 1);
            EXPECT_EQ(Answered().back(), QStringLiteral("Spectrum 3 の「") + QString::fromUtf16(c.named) +
                                             QStringLiteral("」は -3.402823E+38 ～ 3.402823E+38 の範囲で"
                                                            "入力してください。"));
            EXPECT_EQ(QApplication::focusWidget(), box);
            EXPECT_FALSE(g.Answered());
        });
        EXPECT_TRUE(ran);
        EXPECT_EQ(form->Tag, QStringLiteral("0"));
        EXPECT_EQ(SpectrumSlots[2].Magnification, before.Magnification);
        EXPECT_EQ(SpectrumSlots[2].RefFactor, before.RefFactor);
        EXPECT_EQ(SpectrumSlots[2].DisplayOffset, before.DisplayOffset);
    }
}

TEST_F(OperationsTable, UnreadableLabelsAreRefusedToo) {
    LoadSlot(1);
    struct Case {
        int column;  // 0 operation label, 1 line label
        const char16_t* text;
        const char16_t* named;
    };
    const Case cases[] = {{0, u"-   ;x", u"演算;差File#"}, {1, u"実線      ;thick", u"線種(白黒);線幅(mm)"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        const size_t seen = Answered().size();
        WithGrid([&](Form4& g) {
            (c.column == 0 ? g.Label17[1] : g.Label16[1])->setText(QString::fromUtf16(c.text));
            NextAnswer(1);
            g.Command1->click();
            ASSERT_EQ(Answered().size(), seen + 1);
            EXPECT_TRUE(Answered().back().contains(QString::fromUtf16(c.named)));
            EXPECT_EQ(g.focusWidget(), c.column == 0 ? g.Command4[1] : g.Command3[1]);
        });
        EXPECT_EQ(form->Tag, QStringLiteral("0"));
    }
}

// OK, Yes: every row is written back, every slot recomputed, and the list shows it.
TEST_F(OperationsTable, OkWritesEveryRow) {
    SpectrumRecord& a = LoadSlot(0);
    a.Operation = 0;
    a.RefSlot = 3;  // shows "Non" and stores reference 0
    a.LineWidth = 0;
    SpectrumRecord& b = LoadSlot(1);
    b.LineWidth = 20;
    b.LineStyle = 6;
    SpectrumSlots[2].Shown = 1;  // not loaded: shown becomes 0
    WithGrid([&](Form4& g) {
        EXPECT_EQ(g.Label17[0]->text(), QStringLiteral("Non"));
        EXPECT_EQ(g.Label16[0]->text(), QStringLiteral("実線      ; 0.1"));
        EXPECT_EQ(g.Label16[1]->text(), QStringLiteral("二点鎖線-1;2.0"));
        g.Text[1]->setText(QStringLiteral("2"));
        g.Text3[1]->setText(QStringLiteral("11"));
        g.Text4[1]->setText(QStringLiteral("0.5"));
        g.Text2[1]->setText(QStringLiteral("0.75"));
        g.Label17[1]->setText(QStringLiteral("D / ; 3"));
        SetBackColor(g.Label2[1], 0x00FF00);
        NextAnswer(1);
        g.Command1->click();
    });
    EXPECT_EQ(form->Tag, QStringLiteral("1"));
    EXPECT_EQ(SpectrumSlots[0].RefSlot, 0);
    EXPECT_EQ(SpectrumSlots[0].LineWidth, 1);
    EXPECT_EQ(SpectrumSlots[1].LineWidth, 10);
    EXPECT_EQ(SpectrumSlots[1].LineStyle, 6);
    EXPECT_EQ(SpectrumSlots[1].Magnification, 2.0f);
    EXPECT_EQ(SpectrumSlots[1].SmoothPoints, 11);
    EXPECT_EQ(SpectrumSlots[1].DisplayOffset, 0.5f);
    EXPECT_EQ(SpectrumSlots[1].RefFactor, 0.75f);
    EXPECT_EQ(SpectrumSlots[1].RefSlot, 3);
    EXPECT_EQ(SpectrumSlots[1].Derivative, 1);
    EXPECT_EQ(SpectrumSlots[1].Operation, 3);
    EXPECT_EQ(SpectrumSlots[1].Color, 0x00FF00);
    EXPECT_EQ(SpectrumSlots[2].Shown, 0);
    EXPECT_EQ(BackColorOf(form->Label2[1]), 0x00FF00);
    EXPECT_EQ(form->Label[1]->text(), QStringLiteral("2×"));
    EXPECT_EQ(form->Label[2]->text(), QString());
    // The display rows were computed from the new settings.
    SpectrumRecord copy = SpectrumSlots[1];
    ComputeDisplayData(1);
    ASSERT_EQ(copy.DisplayData.Count, SpectrumSlots[1].DisplayData.Count);
    for (int32_t k = 0; k < copy.DisplayData.Count; ++k)
        EXPECT_EQ(DisplayRow(copy, 0)[k].Y, DisplayRow(SpectrumSlots[1], 0)[k].Y);
}

// A smoothing window typed into a loaded row is kept within 1 .. 100 points, the range of the
// spectrum's own dialog, or 0 (no smoothing, as a load leaves it), and the row's spectrum is shown
// with it.
TEST_F(OperationsTable, TypedSmoothingWindowIsHeldToTheDialogsRange) {
    const struct {
        const char* typed;
        int16_t derivative;
        int16_t held;
        // From "32768" on, numbers beyond the 16-bit range: windows too wide or too narrow, not
        // texts that are no number.
    } cases[] = {{"-5000", 0, 1},   {"-32768", 1, 1},  {"0", 0, 0},        {"12", 0, 12},
                 {"12", 2, 12},     {"101", 0, 100},   {"250", 0, 100},    {"32767", 1, 100},
                 {"32768", 0, 100}, {"99999", 1, 100}, {"-32769", 0, 1},   {"1e9", 0, 100},
                 {"-4e12", 2, 1},   {"1e400", 0, 100}, {"32767.5", 0, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        SpectrumRecord& r = LoadSlot(3, 40);
        r.Derivative = c.derivative;
        bool ran = false;
        WithGrid([&](Form4& g) {
            ran = true;
            lqtest::ClickThroughWindow(g.Text3[3]);
            ASSERT_EQ(QApplication::focusWidget(), g.Text3[3]);
            lqtest::KeyToFocus(Qt::Key_A, Qt::ControlModifier);
            lqtest::TypeToFocus(QString::fromLatin1(c.typed));
            NextAnswer(1);
            lqtest::ClickOn(g.Command1);
        });
        EXPECT_TRUE(ran);
        EXPECT_EQ(form->Tag, QStringLiteral("1"));
        EXPECT_EQ(r.SmoothPoints, c.held);
        const SpectrumRecord shown = r;
        ComputeDisplayData(3);
        EXPECT_EQ(lqtest::DisplayRowBytes(shown), lqtest::DisplayRowBytes(r));
    }
}

TEST_F(OperationsTable, NoToTheQuestionsKeepsTheGridOpen) {
    LoadSlot(0);
    WithGrid([&](Form4& g) {
        g.Text[0]->setText(QStringLiteral("3"));
        NextAnswer(2);
        g.Command1->click();
        EXPECT_FALSE(g.Answered());
        NextAnswer(2);
        g.Command2->click();
        EXPECT_FALSE(g.Answered());
        NextAnswer(1);
        g.Command2->click();
        EXPECT_TRUE(g.Answered());
    });
    EXPECT_EQ(form->Tag, QStringLiteral("0"));
    EXPECT_EQ(SpectrumSlots[0].Magnification, 1.0f);
    EXPECT_EQ(Answered(), (std::vector<QString>{QStringLiteral("変更を確定しますか"),
                                                QStringLiteral("変更を破棄しますか"),
                                                QStringLiteral("変更を破棄しますか")}));
}

// Esc closes the grid as Cancel does. With no row changed since it opened there is nothing to drop
// and it asks nothing; a box typed in asks "変更を破棄しますか" (No keeps the grid and the text),
// and a box typed back to what it showed counts as unchanged.
TEST_F(OperationsTable, EscAsksOnlyWhenARowWasChanged) {
    LoadSlot(0);
    LoadSlot(2);
    const struct {
        const char* what;
        const char* typed;  // into the magnification of row 1; nullptr: nothing typed
        bool asks;
    } cases[] = {
        {"nothing changed", nullptr, false},
        {"a magnification typed", "3", true},
        {"typed back to what it showed", "1", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ResetUnscriptedModalCount();
        const size_t asked = Answered().size();
        bool stayed = false;
        WithGrid([&](Form4& g) {
            lqtest::ActivateWindowOf(&g);
            lqtest::ClickThroughWindow(g.Text[0]);
            if (c.typed) lqtest::TypeOver(g.Text[0], QString::fromLatin1(c.typed));
            if (c.asks) {
                NextAnswer(2);
                lqtest::KeyToFocus(Qt::Key_Escape);
                stayed = !g.Answered() && g.isVisible();
                EXPECT_EQ(g.Text[0]->text(), QString::fromLatin1(c.typed));
                NextAnswer(1);
                lqtest::ActivateWindowOf(&g);  // back from the box, as the window system does
            }
            lqtest::KeyToFocus(Qt::Key_Escape);
            EXPECT_TRUE(g.Answered());
        });
        EXPECT_EQ(form->Tag, QStringLiteral("0"));
        EXPECT_EQ(SpectrumSlots[0].Magnification, 1.0f);
        EXPECT_EQ(stayed, c.asks);
        EXPECT_EQ(Answered().size() - asked, c.asks ? 2u : 0u);
        if (c.asks) EXPECT_EQ(Answered().back(), QStringLiteral("変更を破棄しますか"));
        EXPECT_EQ(UnscriptedModalCount(), 0);
    }
}

// The operation chooser opens on the row's label and its answer becomes the label; "D Non" with
// reference 3 stores derivative 1, operation 0, reference 3, and the next grid shows "D Non".
TEST_F(OperationsTable, OperationChooserOfARow) {
    LoadSlot(0);
    SpectrumSlots[0].Derivative = 2;
    SpectrumSlots[0].Operation = 3;
    SpectrumSlots[0].RefSlot = 5;
    WithGrid([&](Form4& g) {
        EXPECT_EQ(g.Label17[0]->text(), QStringLiteral("DD /;5"));
        Next<Form11>([](Form11& c) {
            EXPECT_EQ(c.windowTitle(), QStringLiteral("演算の設定(Spectrum:1)"));
            EXPECT_EQ(c.Combo1->currentIndex(), 13);
            EXPECT_EQ(c.Combo2->currentIndex(), 5);
            c.Combo1->setCurrentIndex(5);
            c.Combo2->setCurrentIndex(3);
            c.Command1->click();
        });
        g.Command4_Click(0);
        EXPECT_EQ(g.Label17[0]->text(), QStringLiteral("D Non; 3"));
        EXPECT_EQ(BackColorOf(g.Label17[0]), 0xFFFFFF);
        NextAnswer(1);
        g.Command1->click();
    });
    EXPECT_EQ(SpectrumSlots[0].Derivative, 1);
    EXPECT_EQ(SpectrumSlots[0].Operation, 0);
    EXPECT_EQ(SpectrumSlots[0].RefSlot, 3);
    WithGrid([](Form4& g) { EXPECT_EQ(g.Label17[0]->text(), QStringLiteral("D Non")); });
}

TEST_F(OperationsTable, LineChooserOfARow) {
    LoadSlot(0).LineWidth = 20;
    WithGrid([&](Form4& g) {
        Next<Form12>([](Form12& c) {
            EXPECT_EQ(c.Combo2->currentIndex(), -1);  // a width above 1.0 mm is no item
            EXPECT_FALSE(c.Command1->isEnabled());
            c.Combo1->setCurrentIndex(2);
            c.Combo2->setCurrentIndex(7);
            c.Command1->click();
        });
        g.Command3_Click(0);
        EXPECT_EQ(g.Label16[0]->text(), QStringLiteral("鎖線-1    ;0.8 "));
        Next<Form12>([](Form12& c) { c.Command2->click(); });
        g.Command3_Click(0);
        EXPECT_EQ(g.Label16[0]->text(), QStringLiteral("鎖線-1    ;0.8 "));  // cancel keeps the label
        NextAnswer(1);
        g.Command1->click();
    });
    EXPECT_EQ(SpectrumSlots[0].LineWidth, 8);
    EXPECT_EQ(SpectrumSlots[0].LineStyle, 2);
}

TEST_F(OperationsTable, ColourCellStartsFromTheStoredColour) {
    LoadSlot(0).Color = 0x0000FF;
    WithGrid([&](Form4& g) {
        EXPECT_EQ(ForeColorOf(g.Label2[0]), 0xFFFFFF);
        QueueModalScript([](QDialog& d) { d.reject(); });  // colour dialog cancelled
        g.Label2_Click(0);
        EXPECT_EQ(BackColorOf(g.Label2[0]), 0x0000FF);
    });
}

// Stored at once, kept after Cancel: a comment edited from a row and an operation file loaded by a
// double-click on a row's reference cell.
TEST_F(OperationsTable, CommentAndOperationFileStayAfterCancel) {
    LQ_SKIP_WITHOUT_TESTDATA();
    LoadSlot(0).Comment = QStringLiteral("\\<old\\>");
    LoadSlot(1).Derivative = 1;
    const QString file = lqtest::TestDataPath(QStringLiteral("jasco-jws/uvvis_abs.jws"));
    WithGrid([&](Form4& g) {
        Next<Form105>([](Form105& e) {
            EXPECT_EQ(e.windowTitle(), QStringLiteral("1:  /data/a.txt　　コメント変更"));
            e.RichTextBox1->SetText(QStringLiteral("new"));
            e.Command1->click();
        });
        g.Command5_Click(0);
        NextOpen(file);
        g.Label_DblClick(1);
        EXPECT_EQ(g.Label[1]->text(), QStringLiteral("uvvis_abs.jws"));
        EXPECT_EQ(g.Label17[1]->text(), QStringLiteral("D - ; File"));
        EXPECT_EQ(g.Text2[1]->text(), QStringLiteral("1"));
        NextAnswer(1);
        g.Command2->click();
    });
    EXPECT_EQ(form->Tag, QStringLiteral("0"));
    EXPECT_TRUE(SpectrumSlots[0].Comment.contains(QStringLiteral("new")));
    EXPECT_EQ(SubtractSpectra[1].FilePath, file);
    EXPECT_EQ(SpectrumSlots[1].Operation, kOpDifference);
    EXPECT_EQ(UnscriptedModalCount(), 0);
}

}  // namespace
