/*
 * Tests Integral and Y_data against spectra that PutSpectrum writes into numbered slots. Integral
 * reads the cursor positions Cursor1X and Cursor2X, widens them outward to the slot's data points,
 * and returns the snapped limits and the trapezoid area through its first three arguments.
 * Absorption and infrared areas are taken over wavenumber (1e7 / nm), fluorescence areas over
 * nanometres. Y_data interpolates a slot's y at a given x. The fixture resets the shared program
 * state before and after each test, so cursors and slots never carry over.
 */
#include "view/integral.h"

#include <gtest/gtest.h>

#include "core/state.h"
#include "spectrum_fixture.h"

using namespace lq;
using lqtest::PutSpectrum;

namespace {

class IntegralTest : public ::testing::Test {
protected:
    void SetUp() override {
        InitProgramState();
        SpectrumKind = kModeAbsorption;
    }
    void TearDown() override { InitProgramState(); }
};

// One row per case: the two cursor positions, the kind the slot is filled with, and the expected
// area and snapped limits.
struct IntegralCase {
    const char* name;
    float cursor1, cursor2;
    int16_t kind;
    float area, x1, x2;
};

}  // namespace

// x 400, 450, 500 nm at 1.0: over wavenumber the whole span is 1e7 / 400 - 1e7 / 500 = 5000 cm-1.
TEST_F(IntegralTest, AreaBetweenTheCursorsMovedOutwardToDataPoints) {
    // In "limits move outward", 420 and 460 fall inside 400 .. 450 and 450 .. 500, so the limits
    // widen to 400 and 500 and the area is the whole 5000 cm-1.
    const IntegralCase cases[] = {
        {"whole span", 400, 500, kKindAbsorption, 5000, 400, 500},
        {"cursors in either order", 500, 400, kKindAbsorption, 5000, 400, 500},
        {"cursors beyond the data", 300, 800, kKindAbsorption, 5000, 400, 500},
        {"limits move outward", 420, 460, kKindAbsorption, 5000, 400, 500},
        {"both cursors in one interval: one trapezoid", 410, 420, kKindAbsorption, 1e7f / 400 - 1e7f / 450,
         400, 450},
        {"upper cursor on a point", 400, 450, kKindAbsorption, 1e7f / 400 - 1e7f / 450, 400, 450},
        {"both left of the data", 100, 300, kKindAbsorption, 0, 400, 400},
        {"both right of the data", 600, 700, kKindAbsorption, 0, 500, 500},
        {"fluorescence over nm", 400, 500, kKindFluorescence, 100, 400, 500},
        {"infrared over wavenumber", 400, 500, kKindInfrared, 5000, 400, 500},
    };
    for (const IntegralCase& c : cases) {
        SCOPED_TRACE(c.name);
        PutSpectrum(2, {400, 450, 500}, {1, 1, 1}, c.kind);
        Cursor1X = c.cursor1;
        Cursor2X = c.cursor2;
        // The -1 starting values make sure the checked limits and area are ones that Integral
        // wrote.
        float x1 = -1, x2 = -1, a = -1;
        Integral(x1, x2, a, 2);
        EXPECT_NEAR(a, c.area, 0.01);
        EXPECT_EQ(x1, c.x1);
        EXPECT_EQ(x2, c.x2);
    }
}

TEST_F(IntegralTest, TrapezoidsFollowTheValues) {
    // (0 + 2) / 2 * 10 nm + (2 + 4) / 2 * 10 nm over wavelength.
    PutSpectrum(0, {300, 310, 320}, {0, 2, 4}, kKindFluorescence);
    Cursor1X = 300;
    Cursor2X = 320;
    float x1 = 0, x2 = 0, a = 0;
    Integral(x1, x2, a, 0);
    EXPECT_NEAR(a, 40, 1e-4);
}

// The pair 0 .. 400 is left out, so only 400 .. 500 adds its 5000; the lower limit still snaps to
// the point at 0.
TEST_F(IntegralTest, PairsWithANonPositiveXAreLeftOutOverWavenumber) {
    PutSpectrum(0, {0, 400, 500}, {1, 1, 1});
    Cursor1X = -10;
    Cursor2X = 500;
    float x1 = 0, x2 = 0, a = 0;
    Integral(x1, x2, a, 0);
    EXPECT_NEAR(a, 5000, 0.01);
    EXPECT_EQ(x1, 0);
}

TEST_F(IntegralTest, EmptySlotOrSlotWithoutPointsGivesZeroAndKeepsTheLimits) {
    Cursor1X = 400;
    Cursor2X = 500;
    float x1 = 7, x2 = 8, a = 9;
    Integral(x1, x2, a, 5);  // never loaded
    EXPECT_EQ(a, 0);
    EXPECT_EQ(x1, 7);
    EXPECT_EQ(x2, 8);

    PutSpectrum(5, {}, {});  // loaded, but no points
    a = 9;
    Integral(x1, x2, a, 5);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(x1, 7);
    EXPECT_EQ(x2, 8);

    a = 9;
    Integral(x1, x2, a, 40);  // no such slot
    EXPECT_EQ(a, 0);
}

// At 415 the interval begins at the second point at 410 (y 5) and ends at 420 (y 6), which gives
// 5.5.
TEST_F(IntegralTest, YDataInterpolatesEveryIntervalAndIsZeroOutside) {
    PutSpectrum(3, {400, 410, 410, 420, 430}, {1, 2, 5, 6, 10});
    struct Case {
        float x, y;
    } cases[] = {
        {400, 1},               // the first x reads its point
        {405, 1.5f},            // interpolated
        {410, 2},               // the first point at or above 410 ends the interval 400 .. 410
        {415, 5.5f}, {425, 8},  // the last interval is interpolated too
        {430, 10},              // the last x reads its point
        {399.9f, 0}, {430.1f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_NEAR(Y_data(c.x, 3), c.y, 1e-5);
    }
    // Two points at the first x: an interval of zero width.
    PutSpectrum(3, {400, 400, 410}, {1, 2, 3});
    EXPECT_EQ(Y_data(400, 3), 0);
}

TEST_F(IntegralTest, YDataReadsEvenAnUnloadedSlotButNothingWithoutPoints) {
    PutSpectrum(1, {500}, {0.25f});
    EXPECT_EQ(Y_data(500, 1), 0.25f);
    EXPECT_EQ(Y_data(501, 1), 0);
    SpectrumSlots[1].Loaded = 0;  // the caller chooses the slots
    EXPECT_EQ(Y_data(500, 1), 0.25f);

    PutSpectrum(2, {}, {});
    EXPECT_EQ(Y_data(500, 2), 0);
    EXPECT_EQ(Y_data(500, 4), 0);   // never filled
    EXPECT_EQ(Y_data(500, -1), 0);  // no such slot
}
