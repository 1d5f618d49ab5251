/*
 * Checks two cursor helpers against slots filled by PutSpectrum. ReadOutValue reads a slot's y at
 * a wavelength: it interpolates inside the point range, returns nothing outside it, and can be
 * asked as the other cursor. ArrowKeyTarget gives the next 0.1 nm cursor position inside the range
 * the plot shows, or nothing at an end. Both read global state, so each test resets it.
 */
#include <gtest/gtest.h>

#include "core/state.h"
#include "spectrum_fixture.h"
#include "view/read_out_cursors.h"

using namespace lq;
using lqtest::PutSpectrum;

namespace {

class ReadOutValues : public ::testing::Test {
protected:
    void SetUp() override {
        InitProgramState();
        SpectrumKind = kModeAbsorption;
    }
    // Resetting again keeps these slots and axis settings from leaking into later tests.
    void TearDown() override { InitProgramState(); }
};

}  // namespace

TEST_F(ReadOutValues, InterpolatedExceptInTheLastInterval) {
    PutSpectrum(0, {400, 410, 410, 420, 430}, {1, 2, 5, 6, 10});
    const SpectrumRecord& r = SpectrumSlots[0];
    // Worked case at 405: it lies between (400, 1) and (410, 2), so it reads 1 + 0.5 × (2 − 1) =
    // 1.5. At 415 the interval runs from the second 410 point (y 5) to 420 (y 6), giving 5.5.
    struct Case {
        float x;
        std::optional<float> own, other;  // as the cursor being set, as the other cursor
    } cases[] = {
        {399, std::nullopt, std::nullopt},
        {400, 1, std::nullopt},  // on the first point: read by its own cursor, not as the other one
        {405, 1.5f, 1.5f},
        {410, 2, 2},  // the first point at or above 410 ends the interval 400 .. 410
        {415, 5.5f, 5.5f},
        {421, 10, 10},  // last interval: the last point, not interpolated
        {430, 10, 10},
        {430.5f, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(ReadOutValue(r, c.x), c.own);
        EXPECT_EQ(ReadOutValue(r, c.x, true), c.other);
    }
}

TEST_F(ReadOutValues, ZeroWidthIntervalReadsZero) {
    PutSpectrum(0, {400, 400, 410, 420}, {1, 2, 3, 4});
    EXPECT_EQ(ReadOutValue(SpectrumSlots[0], 400), 0.0f);
}

TEST_F(ReadOutValues, TwoPointsReadTheSecondEverywhere) {
    PutSpectrum(0, {400, 500}, {1, 2});
    for (float x : {400.0f, 450.0f, 500.0f}) EXPECT_EQ(ReadOutValue(SpectrumSlots[0], x), 2.0f) << x;
}

TEST_F(ReadOutValues, NothingForAnEmptySlotOrOneWithoutPoints) {
    PutSpectrum(0, {400, 450, 500}, {1, 1, 1});
    // The points stay in place; only the loaded flag is cleared, so the flag alone must suppress
    // the read.
    SpectrumSlots[0].Loaded = 0;
    EXPECT_FALSE(ReadOutValue(SpectrumSlots[0], 450));
    PutSpectrum(1, {}, {});
    EXPECT_FALSE(ReadOutValue(SpectrumSlots[1], 450));
    // A single point gives no interval to read.
    PutSpectrum(2, {450}, {1});
    EXPECT_FALSE(ReadOutValue(SpectrumSlots[2], 450));
}

TEST_F(ReadOutValues, ArrowKeysStepATenthOfANmInsideTheShownRange) {
    struct Case {
        const char* name;
        int16_t mode;
        float left, right;  // nm range
        float x;
        bool rightKey;
        std::optional<float> target;
    } cases[] = {
        {"right", 0, 200, 700, 500, true, 500.1f},
        {"left", 0, 200, 700, 500, false, 499.9f},
        {"onto the 0.1 nm grid", 0, 200, 700, 500.04f, true, 500.1f},
        {"the left end holds", 0, 200, 700, 200, false, std::nullopt},
        {"the right end holds", 0, 200, 700, 700, true, std::nullopt},
        {"descending range: Right lowers the wavelength", 0, 700, 200, 500, true, 499.9f},
        {"never below 10 nm", 0, 0, 700, 10, false, 10},
        {"above 3276.7 nm", 0, 2000, 25000, 3276.7f, true, 3276.8f},
        {"far in the infrared", 0, 2000, 25000, 20000, false, 19999.9f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case sets the mode and both ends, so no case depends on the one before it.
        XAxisMode = c.mode;
        XAxisLeftNm = c.left;
        XAxisRightNm = c.right;
        const std::optional<float> t = ArrowKeyTarget(c.x, c.rightKey);
        // This is an ASSERT so that an unexpected empty result stops the case before *t is
        // dereferenced.
        ASSERT_EQ(t.has_value(), c.target.has_value());
        if (t) {
            // Values such as 500.1 have no exact float form, hence the tolerance.
            EXPECT_NEAR(*t, *c.target, 1e-3);
        }
    }
}

TEST_F(ReadOutValues, ArrowKeysInWavenumberModeHoldAtTheWavenumberEnds) {
    XAxisMode = 1;
    XAxisLeftNm = 200;
    XAxisRightNm = 700;
    XAxisLeftWavenumber = 4000;  // 2500 nm
    XAxisRightWavenumber = 400;  // 25000 nm
    EXPECT_NEAR(*ArrowKeyTarget(5000, true), 5000.1f, 1e-3);
    EXPECT_NEAR(*ArrowKeyTarget(5000, false), 4999.9f, 1e-3);
    // At 2500 nm (4000 cm-1), Left would step above 4000 cm-1.
    EXPECT_FALSE(ArrowKeyTarget(2500, false));
    // 25000 nm is the 400 cm⁻¹ end, so Right has nowhere to go.
    EXPECT_FALSE(ArrowKeyTarget(25000, true));
}
