#include "view/plot_frame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/state.h"
#include "platform/drawing/surface.h"

using namespace lq;

namespace {

struct StepCase {
    float min, max;
    double step, first;
};

void PrintTo(const StepCase& c, std::ostream* os) {
    *os << c.min << " .. " << c.max;
}

class MajorSteps : public ::testing::TestWithParam<StepCase> {};
class CoarseSteps : public ::testing::TestWithParam<StepCase> {};

}  // namespace

TEST_P(MajorSteps, LadderAndFirstTick) {
    const StepCase c = GetParam();
    double first = -99, range = -99, step = -99;
    MajorTickStep(c.min, c.max, first, range, step);
    EXPECT_DOUBLE_EQ(range, static_cast<double>(c.max) - c.min);
    EXPECT_NEAR(step, c.step, std::fabs(c.step) * 1e-12);
    EXPECT_NEAR(first, c.first, std::fabs(c.step) * 1e-9);
}

// The ties sit where the constant a hair above 1/ln 10 puts them: a range of exactly 500, 250 or
// 200 takes the step of the row above, while 0.5 (below 1) stays in its own row.
INSTANTIATE_TEST_SUITE_P(Ranges, MajorSteps,
                         ::testing::Values(StepCase{200, 700, 200, 200},      // 200, 400, 600
                                           StepCase{200, 450, 100, 200},      //
                                           StepCase{200, 400, 50, 200},       //
                                           StepCase{200, 1000, 200, 200},     //
                                           StepCase{0, 1.0f, 0.2, 0},         // from min = 0: first 0
                                           StepCase{0, 1.6f, 0.4, 0},         //
                                           StepCase{0, 2.4f, 0.5, 0},         //
                                           StepCase{0, 3, 1, 0},              //
                                           StepCase{0, 6, 2, 0},              //
                                           StepCase{0, 0.5f, 0.1, 0},         //
                                           StepCase{0, 100, 20, 0},           //
                                           StepCase{-0.5f, 1.5f, 0.5, -0.5},  //
                                           StepCase{4000, 400, -1000, 4000},  // descending
                                           StepCase{0.2f, 1.1f, 0.2, 0.2},    // micrometres
                                           StepCase{15000, 33000, 4000, 16000},
                                           StepCase{2000, 400, -400, 2000}));

TEST_P(CoarseSteps, LadderAndFirstTick) {
    const StepCase c = GetParam();
    double first = -99, range = -99, step = -99;
    CoarseTickStep(c.min, c.max, first, range, step);
    EXPECT_NEAR(step, c.step, std::fabs(c.step) * 1e-12);
    EXPECT_NEAR(first, c.first, std::fabs(c.step) * 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Ranges, CoarseSteps,
                         ::testing::Values(StepCase{4000, 2000, -1000, 4000}, StepCase{200, 700, 500, 500},
                                           StepCase{0, 1.0f, 0.5, 0}, StepCase{0, 3, 2, 0},
                                           StepCase{0, 2.4f, 1, 0}, StepCase{0, 1.6f, 1, 0},
                                           StepCase{0, 6, 5, 0}));

TEST(TickSteps, EqualEndsGiveAZeroStepAndWriteNothingElse) {
    double first = 7, range = 8, step = 9;
    MajorTickStep(3, 3, first, range, step);
    EXPECT_EQ(step, 0);
    EXPECT_EQ(first, 7);
    EXPECT_EQ(range, 8);
    step = 9;
    CoarseTickStep(-1, -1, first, range, step);
    EXPECT_EQ(step, 0);
}

// A first tick that lies a ten-thousandth of a step short of min still counts as min.
TEST(TickSteps, FirstTickToleratesAHairBelowMin) {
    double first = 0, range = 0, step = 0;
    MajorTickStep(199.99999f, 700, first, range, step);
    EXPECT_NEAR(first, 200, 1e-9);
    MajorTickStep(200.5f, 800, first, range, step);
    EXPECT_NEAR(first, 400, 1e-9);
}

TEST(PlotFrame, ScreenFrameFromPictureSize) {
    const PlotPixelFrame f = ScreenPlotFrame(0, 0, 1200, 1300);
    EXPECT_EQ(f.Left, 150);
    EXPECT_EQ(f.Right, 1150);
    EXPECT_EQ(f.Width, 1000);
    EXPECT_EQ(f.Top, 54);  // 1300 * 50 / 1200 = 54.17
    EXPECT_EQ(f.Bottom, 1100);
    EXPECT_EQ(f.YOrigin, 1100);
    EXPECT_EQ(f.AxisY, 1100);
    EXPECT_EQ(f.SignedHeight, 54 - 1100);
    // Halves go to the even pixel: 20 * 150 / 1200 = 2.5 -> 2.
    EXPECT_EQ(ScreenPlotFrame(0, 0, 20, 100).Left, 2);
}

TEST(PlotFrame, FontScaleFollowsTheWindowWidth) {
    // A window as wide as the screen: 1600 px over 1600 px, 1200 px over 300 mm (96 dpi-ish).
    const float full = PlotFontScale(300, 1200, 1600, 1600);
    EXPECT_NEAR(full, 25.4 / 72 / 300 * 1200, 1e-6);
    EXPECT_NEAR(PlotFontScale(300, 1200, 1600, 800), full / 2, 1e-6);
    // Failed queries count as 150 mm and 1600 pixels.
    EXPECT_NEAR(PlotFontScale(0, 1200, 0, 1600), 25.4 / 72 / 150 * 1200, 1e-6);
    // From a surface's caps: a 1600 x 1200 screen at 96 dpi.
    const DeviceCaps caps = BitmapCaps(QSize(1600, 1200), 96);
    EXPECT_NEAR(PlotFontScale(caps, 800), 25.4 / 72 / caps.VertSize * 1200 * 800 / 1600, 1e-6);
}

namespace {

class PointRange : public ::testing::Test {
protected:
    void SetUp() override {
        InitProgramState();
        SpectrumRecord& r = SpectrumSlots[3];
        const std::vector<float> xs{200, 210, 220, 230, 240};
        r.PointCount = static_cast<int32_t>(xs.size());
        r.DisplayData.Reset(r.PointCount);
        for (const float x : xs) r.Points.push_back({x, 0, 0});  // row 0 shows the points' x
    }
    void TearDown() override { InitProgramState(); }
};

}  // namespace

TEST_F(PointRange, Cases) {
    struct Case {
        float a, b;
        int32_t first, last;
    } cases[] = {
        {205, 235, 1, 3},   // inside
        {235, 205, 1, 3},   // ends in either order
        {210, 230, 1, 3},   // ends on points are included
        {100, 1000, 0, 4},  // the whole spectrum
        {215, -1, 2, 4},    // negative upper end: open
        {300, 400, 4, 4},   // wholly right of the data
        {100, 150, 0, -1},  // wholly left: empty
        {211, 219, 2, 1},   // between two points: empty
        {200, 200, 0, 0},   // a single point
    };
    for (const Case& c : cases) {
        int32_t first = -7, last = -7;
        PointRangeInX(first, last, c.a, c.b, 3);
        EXPECT_EQ(first, c.first) << c.a << " .. " << c.b;
        EXPECT_EQ(last, c.last) << c.a << " .. " << c.b;
    }
}

TEST_F(PointRange, EmptySlotOrBadIndexGivesAnEmptyRange) {
    int32_t first = 5, last = 5;
    PointRangeInX(first, last, 0, 1000, 7);
    EXPECT_GT(first, last);
    EXPECT_GE(first, 0);
    PointRangeInX(first, last, 0, 1000, 41);
    EXPECT_GT(first, last);
    // A point count above the table held does not read beyond it.
    SpectrumSlots[3].PointCount = 50;
    PointRangeInX(first, last, 0, 1000, 3);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 4);
}
