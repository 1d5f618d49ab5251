#include <QLabel>
#include <QRadioButton>

#include "platform/drawing/input_codes.h"
#include "plot_window_fixture.h"
#include "view/integral.h"

using namespace lq;
using lqtest::PutLinearSlot;

namespace {

class BaselineMode : public lqtest::PlotWindow {
protected:
    void SetUp() override {
        PlotWindow::SetUp();
        // Slot 2: x = 300 .. 700, raw y = (x - 300) / 1000, shown twice as large.
        PutLinearSlot(2, 2);
        form->SetCursor1(350, CurrentCursorColor);
    }
    // A click outside the frame: it arms the release without moving cursor 1.
    void Click(int16_t button) {
        form->Picture1_MouseDown(button, 0, 1, 1);
        form->Picture1_MouseUp(button, 0, 1, 1);
    }
};

}  // namespace

TEST_F(BaselineMode, MenuItemEntersTheModeForALoadedSlot) {
    form->m31_Click(2);
    EXPECT_EQ(form->Label15->text(), QStringLiteral("No.(3)Base補正(ﾏｳｽ 左:ｾｯﾄ 右:解除)"));
    EXPECT_EQ(CurrentCursorColor, CursorBaseLineColor);
    EXPECT_EQ(SelectedSpectrum, 2);
    EXPECT_TRUE(form->Option1[2]->isChecked());
    EXPECT_EQ(PlotPixel(static_cast<int>(Cursor1Pixel), MidY()), OnWhite(CursorBaseLineColor));
    EXPECT_EQ(form->Label4[2]->text(), QStringLiteral("Abs.=0.1"));  // the read-outs of slot 2

    // An empty slot: nothing happens.
    form->Form_KeyDown(kKeyEscape, 0);
    form->m31_Click(5);
    EXPECT_EQ(CurrentCursorColor, CursorColor1);
    EXPECT_EQ(SelectedSpectrum, 2);
    EXPECT_TRUE(form->Label15->text().isEmpty());
}

TEST_F(BaselineMode, LeftReleaseSetsTheBaselineAtCursor1) {
    // Ten points around 350 nm: 345 .. 354, raw mean 0.0495, shown 0.099.
    form->m31_Click(2);
    Click(kLeftButton);
    const SpectrumRecord& r = SpectrumSlots[2];
    EXPECT_NEAR(r.RawOffset, 0.0495, 1e-6);
    EXPECT_NEAR(r.BaseOffset, 0.099, 1e-6);
    EXPECT_NEAR(Y_data(350, 2), 2 * (0.05 - 0.0495), 1e-6);
    EXPECT_EQ(CurrentCursorColor, CursorColor1);
    EXPECT_TRUE(form->Label15->text().isEmpty());
    EXPECT_EQ(form->PlotMouseDown, 0);

    // A second correction starts from the uncorrected values again.
    form->m31_Click(2);
    Click(kLeftButton);
    EXPECT_NEAR(r.RawOffset, 0.0495, 1e-6);

    // With one averaging point the value at the cursor itself, left of the data none at all.
    AveragingPoints = 1;
    form->SetCursor1(350.5f, CurrentCursorColor);
    form->m31_Click(2);
    Click(kLeftButton);
    EXPECT_NEAR(r.RawOffset, 0.0505, 1e-6);
    EXPECT_NEAR(Y_data(350.5f, 2), 0, 1e-6);
    form->SetCursor1(250, CurrentCursorColor);
    form->m31_Click(2);
    Click(kLeftButton);
    EXPECT_EQ(r.RawOffset, 0);
    EXPECT_EQ(r.BaseOffset, 0);
}

TEST_F(BaselineMode, RightReleaseRemovesTheCorrection) {
    form->m31_Click(2);
    // A right press in baseline mode does not move cursor 2.
    form->Picture1_MouseDown(kRightButton, 0, Cursor1Pixel, static_cast<float>(MidY()));
    EXPECT_EQ(Cursor2X, 200);
    form->Picture1_MouseUp(kRightButton, 0, 0, 0);  // wherever the release happens
    EXPECT_EQ(CurrentCursorColor, CursorColor1);

    SpectrumSlots[2].RawOffset = 0.25f;
    SpectrumSlots[2].BaseOffset = 0.5f;
    ComputeDisplayData(2);
    form->m31_Click(2);
    Click(kRightButton);
    EXPECT_EQ(SpectrumSlots[2].RawOffset, 0);
    EXPECT_EQ(SpectrumSlots[2].BaseOffset, 0);
    EXPECT_NEAR(Y_data(350, 2), 0.1, 1e-6);
    EXPECT_TRUE(form->Label15->text().isEmpty());
}

TEST_F(BaselineMode, ReleasesThatDoNothing) {
    // Without baseline mode.
    Click(kLeftButton);
    EXPECT_EQ(SpectrumSlots[2].RawOffset, 0);
    // In baseline mode, but without a press or move on the plot first.
    form->m31_Click(2);
    form->PlotMouseDown = 0;
    form->Picture1_MouseUp(kLeftButton, 0, Cursor1Pixel, static_cast<float>(MidY()));
    EXPECT_EQ(SpectrumSlots[2].RawOffset, 0);
    EXPECT_EQ(CurrentCursorColor, CursorBaseLineColor);
    // A press outside the frame still arms the release.
    Click(kLeftButton);
    EXPECT_NEAR(SpectrumSlots[2].RawOffset, 0.0495, 1e-6);
}
