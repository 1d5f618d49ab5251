#include "dialogs/display_range.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <functional>

#include "display_dialogs_fixture.h"
#include "platform/forms/beep.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/ui.h"

using namespace lq;

namespace {

class DisplayRange : public lqtest::DisplayDialogTest {
protected:
    // Runs the menu command with a script for its dialog.
    void Run(std::function<void(Form2&)> script) {
        Next<Form2>(script);
        form->m21_Click();
    }
};

TEST_F(DisplayRange, OkStoresTheRangesByTheirRules) {
    struct Case {
        const char* name;
        QLineEdit* Form2::*from;
        QLineEdit* Form2::*to;
        const char* typedFrom;
        const char* typedTo;
        float* storedFrom;
        float* storedTo;
        float wantFrom;
        float wantTo;
    };
    const Case cases[] = {
        {"x start and end both 5 nm", &Form2::Text1, &Form2::Text2, "5", "5", &XAxisLeftNm, &XAxisRightNm, 10,
         11},
        {"700 and 200 stored as typed", &Form2::Text1, &Form2::Text2, "700", "200", &XAxisLeftNm,
         &XAxisRightNm, 700, 200},
        {"five million is held to one million at OK", &Form2::Text1, &Form2::Text2, "300", "5000000",
         &XAxisLeftNm, &XAxisRightNm, 300, 1000000},
        {"wavenumbers both 5", &Form2::Text16, &Form2::Text17, "5", "5", &XAxisLeftWavenumber,
         &XAxisRightWavenumber, 10, 11},
        {"wavenumbers reversed", &Form2::Text16, &Form2::Text17, "4000", "400", &XAxisLeftWavenumber,
         &XAxisRightWavenumber, 4000, 400},
        {"y minimum and maximum both 1", &Form2::Text3, &Form2::Text4, "1", "1", &YRangeMin, &YRangeMax, 1,
         1.00001f},
        {"y reversed stays reversed", &Form2::Text3, &Form2::Text4, "2", "-1", &YRangeMin, &YRangeMax, 2, -1},
        {"second vertical mode both 50", &Form2::Text5, &Form2::Text6, "50", "50", &YRangeMinMode1,
         &YRangeMaxMode1, 50, 50.00001f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InitDefaultSettings();
        form->Tag = QStringLiteral("?");
        Run([&c](Form2& d) {
            (d.*c.from)->setText(QString::fromLatin1(c.typedFrom));
            (d.*c.to)->setText(QString::fromLatin1(c.typedTo));
            d.Command1->click();
        });
        EXPECT_EQ(form->Tag, "1");
        EXPECT_FLOAT_EQ(*c.storedFrom, c.wantFrom);
        EXPECT_FLOAT_EQ(*c.storedTo, c.wantTo);
    }
}

TEST_F(DisplayRange, OkStoresModesGridAndFrameAndCancelStoresNothing) {
    GridDisplayOn = 1;
    GridStepX = 2;
    GridStepY = 5;
    GridLineColor = 0x00FF00;
    Run([](Form2& d) {
        EXPECT_TRUE(d.Check1->isChecked());
        EXPECT_EQ(d.Combo1->currentText(), " 2");
        EXPECT_EQ(d.Combo2->currentText(), " 5");
        EXPECT_EQ(d.Picture1->BackColor(), 0x00FF00);
        d.Option4->setChecked(true);
        d.Option2->setChecked(true);
        d.Combo1->setCurrentIndex(5);
        d.Combo2->setCurrentIndex(3);
        d.Check2->setChecked(false);
        d.Text19->setText(QStringLiteral("4.5"));
        d.Command1->click();
    });
    EXPECT_EQ(XAxisMode, 1);
    EXPECT_EQ(YAxisMode, 1);
    EXPECT_EQ(GridStepX, 10);
    EXPECT_EQ(GridStepY, 4);
    EXPECT_EQ(FrameUpper, 0);
    EXPECT_EQ(FrameRight, 1);
    EXPECT_FLOAT_EQ(DepressionRatio, 4.5f);

    // Cancel: everything typed and chosen is dropped.
    Run([](Form2& d) {
        d.Option3->setChecked(true);
        d.Text1->setText(QStringLiteral("450"));
        d.Check1->setChecked(false);
        d.Command2->click();
    });
    EXPECT_EQ(form->Tag, "0");
    EXPECT_EQ(XAxisMode, 1);
    EXPECT_EQ(GridDisplayOn, 1);
    EXPECT_FLOAT_EQ(XAxisLeftNm, 200);

    // Closed without an answer (Esc): as Cancel.
    Run([](Form2& d) {
        d.Text1->setText(QStringLiteral("450"));
        d.reject();
    });
    EXPECT_EQ(form->Tag, "0");
    EXPECT_FLOAT_EQ(XAxisLeftNm, 200);
}

TEST_F(DisplayRange, GridUncheckedAtOkKeepsStepsAndColour) {
    GridDisplayOn = 1;
    GridStepX = 4;
    GridStepY = 1;
    GridLineColor = 0x123456;
    Run([](Form2& d) {
        // A new colour from the colour dialog, which starts from the stored colour.
        QColor start;
        QueueModalScript([&start](QDialog& dlg) {
            auto& cd = static_cast<QColorDialog&>(dlg);
            start = cd.currentColor();
            cd.setCurrentColor(QColor(0xFF, 0, 0));
            cd.accept();
        });
        d.Picture1_Click();
        EXPECT_EQ(start, QColor(0x56, 0x34, 0x12));
        EXPECT_EQ(d.Picture1->BackColor(), 0x0000FF);
        d.Combo1->setCurrentIndex(5);
        d.Combo2->setCurrentIndex(5);
        d.Check1->setChecked(false);
        EXPECT_FALSE(d.Combo1->isEnabled());
        EXPECT_FALSE(d.Picture1->isEnabled());
        d.Command1->click();
    });
    EXPECT_EQ(GridDisplayOn, 0);
    EXPECT_EQ(GridStepX, 4);
    EXPECT_EQ(GridStepY, 1);
    EXPECT_EQ(GridLineColor, 0x123456);

    // A cancelled colour dialog leaves the box's colour.
    Run([](Form2& d) {
        QueueModalScript([](QDialog& dlg) { dlg.reject(); });
        d.Picture1_Click();
        EXPECT_EQ(d.Picture1->BackColor(), 0x123456);
        d.Command2->click();
    });
}

TEST_F(DisplayRange, CaptionsAndEnablingFollowModeAndSettings) {
    struct Case {
        int16_t kind, xMode, yMode, grid;
        const char *unit0, *unit1, *option1, *option2;
    };
    const Case cases[] = {
        {kModeAbsorption, 0, 0, 0, "Abs.", "%", "吸光度", "透過率"},
        {kModeFluorescence, 1, 1, 1, "Au.", "Log", "Intensity", "Log(Int.)"},
        {kModeUndecided, 1, 0, 0, "Au.", "Log", "Intensity", "Log(Int.)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind * 100 + c.xMode * 10 + c.yMode);
        SpectrumKind = c.kind;
        XAxisMode = c.xMode;
        YAxisMode = c.yMode;
        GridDisplayOn = c.grid;
        Run([&c](Form2& d) {
            EXPECT_EQ(d.Label5->text(), QString::fromUtf8(c.unit0));
            EXPECT_EQ(d.Label7->text(), QString::fromUtf8(c.unit1));
            EXPECT_EQ(d.Option1->text(), QString::fromUtf8(c.option1));
            EXPECT_EQ(d.Option2->text(), QString::fromUtf8(c.option2));
            const bool wn = c.xMode != 0;
            EXPECT_EQ(d.Option4->isChecked(), wn);
            EXPECT_EQ(d.Text1->isEnabled(), !wn);
            EXPECT_EQ(d.Text16->isEnabled(), wn);
            EXPECT_EQ(d.Text19->isEnabled(), wn);
            EXPECT_EQ(d.Label35->isEnabled(), wn);
            EXPECT_EQ(d.Option2->isChecked(), c.yMode != 0);
            EXPECT_EQ(d.Text3->isEnabled(), c.yMode == 0);
            EXPECT_EQ(d.Text6->isEnabled(), c.yMode != 0);
            EXPECT_EQ(d.Combo2->isEnabled(), c.grid != 0);
            EXPECT_EQ(d.Label24->isEnabled(), c.grid != 0);
            // The option buttons switch the boxes over.
            d.Option3->setChecked(true);
            EXPECT_TRUE(d.Text2->isEnabled());
            EXPECT_FALSE(d.Text17->isEnabled());
            EXPECT_FALSE(d.Label36->isEnabled());
            d.Option2->setChecked(true);
            EXPECT_FALSE(d.Text4->isEnabled());
            EXPECT_TRUE(d.Text5->isEnabled());
            d.Command2->click();
        });
    }
    for (const auto& [step, item] : std::vector<std::pair<int16_t, int>>{
             {0, 0}, {1, 1}, {2, 2}, {3, 0}, {4, 3}, {5, 4}, {10, 5}, {-1, 0}, {20, 0}}) {
        SCOPED_TRACE(step);
        EXPECT_EQ(Form2::GridStepItem(step), item);
    }
}

TEST_F(DisplayRange, LeavingABoxChecksIt) {
    YRangeMin = 0.25f;
    YRangeMax = 0.75f;
    YRangeMinMode1 = 5;
    YRangeMaxMode1 = 95;
    struct Case {
        QLineEdit* Form2::*box;
        QLineEdit* Form2::*other;  // the other end, when it matters
        const char* otherText;
        const char* typed;
        const char* shown;
        bool beep;
    };
    const Case cases[] = {
        {&Form2::Text1, nullptr, "", "20000000", "1000000", true},
        {&Form2::Text2, nullptr, "", "5000000", "5000000", false},
        {&Form2::Text16, nullptr, "", "3", "10", true},
        {&Form2::Text17, nullptr, "", "abc", "10", true},
        {&Form2::Text19, nullptr, "", "0.5", "1", true},
        {&Form2::Text19, nullptr, "", "12", "10", true},
        {&Form2::Text19, nullptr, "", "2.5", "2.5", false},
        {&Form2::Text4, &Form2::Text3, "0.5", "0.5", "0.75", true},
        {&Form2::Text3, &Form2::Text4, "0.5", "0.5", "0.25", true},
        {&Form2::Text3, &Form2::Text4, "0.5", "0.1", "0.1", false},
        {&Form2::Text6, &Form2::Text5, "7", "7", "95", true},
        {&Form2::Text5, &Form2::Text6, "7", "abc", "5", true},
        {&Form2::Text4, &Form2::Text3, "abc", "2", "2", false},
    };
    Run([&cases](Form2& d) {
        d.activateWindow();
        DoEvents();
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string((d.*c.box)->objectName().toStdString()) + " " + c.typed);
            if (c.other) (d.*c.other)->setText(QString::fromLatin1(c.otherText));
            QLineEdit* box = d.*c.box;
            box->setEnabled(true);
            box->setFocus();
            DoEvents();
            box->setText(QString::fromLatin1(c.typed));
            const int32_t beeps = BeepCount();
            d.Command2->setFocus();  // the focus moves on: the box checks itself
            DoEvents();
            EXPECT_EQ(box->text(), QString::fromLatin1(c.shown));
            EXPECT_EQ(BeepCount() - beeps, c.beep ? 1 : 0);
        }
        d.Command2->click();
    });
}

TEST_F(DisplayRange, OkWithABoxWithoutANumberNamesItAndStoresNothing) {
    XAxisMode = 0;
    bool stayedOpen = false;
    bool focused = false;
    Run([&](Form2& d) {
        d.Text19->setText(QStringLiteral("3.5"));
        d.Text1->setText(QStringLiteral("250"));
        d.Text4->setText(QStringLiteral("1e"));
        d.Check1->setChecked(true);
        NextBox();
        d.Command1->click();
        stayedOpen = d.isVisible();
        focused = d.focusWidget() == d.Text4;
        d.Command2->click();
    });
    EXPECT_TRUE(stayedOpen);
    EXPECT_TRUE(focused);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0], "「縦軸 吸光度 の上限」に数値を入力してください。");
    EXPECT_EQ(form->Tag, "0");
    EXPECT_FLOAT_EQ(DepressionRatio, 3);
    EXPECT_FLOAT_EQ(XAxisLeftNm, 200);
    EXPECT_EQ(GridDisplayOn, 0);
}

TEST_F(DisplayRange, TheMenuCommandLeavesBaselineModeAndRepaintsOnlyAfterOk) {
    SpectrumSlots[0].Loaded = 1;
    form->RepaintPlot();
    form->m31_Click(0);  // baseline mode on slot 0
    ASSERT_EQ(CurrentCursorColor, CursorBaseLineColor);
    ASSERT_FALSE(form->Label15->text().isEmpty());

    // A mark on the plot survives a cancelled dialog and is painted over after OK.
    const QPoint mark(form->PlotFrame.Left + 3, form->PlotFrame.Top + 3);
    form->Picture1->Dc().SetPixel(mark.x(), mark.y(), 0x0000FF);
    const auto marked = [&] { return form->Picture1->Image().pixelColor(mark) == QColor(0xFF, 0, 0); };
    ASSERT_TRUE(marked());
    Run([](Form2& d) { d.Command2->click(); });
    EXPECT_EQ(CurrentCursorColor, CursorColor1);
    EXPECT_TRUE(form->Label15->text().isEmpty());
    EXPECT_TRUE(marked());
    Run([](Form2& d) { d.Command1->click(); });
    EXPECT_FALSE(marked());
}

}  // namespace
