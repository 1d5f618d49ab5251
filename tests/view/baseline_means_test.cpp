#include <gtest/gtest.h>

#include "core/state.h"
#include "spectrum_fixture.h"
#include "view/baseline.h"

using namespace lq;
using lqtest::PutRamp;
using lqtest::PutSpectrum;

namespace {

class BaselineMeansTest : public ::testing::Test {
protected:
    void SetUp() override {
        InitProgramState();
        SpectrumKind = kModeAbsorption;
    }
    void TearDown() override { InitProgramState(); }
};

// Mean of i over i = s .. e.
float MeanIndex(int s, int e) {
    return (s + e) / 2.0f;
}

}  // namespace

// 100 points at x = 300, 301, ... with raw y = i and magnification 2, so the display row is 2 i:
// each case's raw mean is half its display mean.
TEST_F(BaselineMeansTest, WindowAroundTheCursorStaysInsideTheData) {
    PutRamp(
        0, 100, 300, 1, [](int i) { return i; }, 2);
    struct Case {
        const char* name;
        float x;
        int32_t ap;
        float rawMean;
    } cases[] = {
        {"first point, ten points averaged", 300, 10, MeanIndex(0, 9)},
        {"first point, one point", 300, 1, 0},
        {"window around i = 50: 45 .. 54", 350, 10, MeanIndex(45, 54)},
        {"between points the window centres on the next one", 349.5f, 10, MeanIndex(45, 54)},
        {"three points, odd i: i - 1 .. i + 1", 305, 3, MeanIndex(4, 6)},
        {"three points, even i: i - 2 .. i", 304, 3, MeanIndex(2, 4)},
        {"near the end: the last ten", 398, 10, MeanIndex(90, 99)},
        {"near the start: the first ten", 302, 10, MeanIndex(0, 9)},
        {"one point, interpolated", 350.25f, 1, 50.25f},
        {"one point, last interval reads the last point", 398.5f, 1, 99},
        {"an averaging count below 1 counts as 1", 350.25f, 0, 50.25f},
        {"left of the data: no correction", 299.9f, 10, 0},
        {"right of the data: no correction", 399.1f, 10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BaselineMeans m = BaselineMeansAt(SpectrumSlots[0], c.x, c.ap);
        EXPECT_NEAR(m.Raw, c.rawMean, 1e-4);
        EXPECT_NEAR(m.Display, 2 * c.rawMean, 2e-4);
    }
}

TEST_F(BaselineMeansTest, ShortSpectrumAveragesWhatItHas) {
    PutSpectrum(0, {300, 301, 302, 303}, {1, 2, 3, 6});
    // Ten points asked, four there: every window is the whole spectrum, divided by four.
    for (float x : {300.0f, 301.5f, 303.0f}) {
        SCOPED_TRACE(x);
        const BaselineMeans m = BaselineMeansAt(SpectrumSlots[0], x, 10);
        EXPECT_FLOAT_EQ(m.Raw, 3);
        EXPECT_FLOAT_EQ(m.Display, 3);
    }
}

TEST_F(BaselineMeansTest, NoPointsNoCorrection) {
    PutSpectrum(0, {}, {});
    const BaselineMeans m = BaselineMeansAt(SpectrumSlots[0], 300, 10);
    EXPECT_EQ(m.Raw, 0);
    EXPECT_EQ(m.Display, 0);
}
