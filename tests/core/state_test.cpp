/*
 * Tests that InitProgramState resets the per-slot runtime fields, spectrum kind, axis limits and
 * cursors while leaving settings such as slot colours alone. They also check that
 * SetYRangesForKind writes all four Y limits for each kind.
 */
#include <gtest/gtest.h>

#include "core/state.h"

using namespace lq;

TEST(ProgramState, StartValues) {
    // Slot 3 and the kind are dirtied first, so the checks show that init overwrites them, except
    // the colour, which it keeps.
    SpectrumSlots[3].Loaded = 1;
    SpectrumSlots[3].Color = 0x123456;
    SubtractSpectra[3].ScanMode = 5;
    SpectrumKind = 2;
    InitProgramState();
    for (int i = 0; i < kSlotCount; ++i) {
        EXPECT_EQ(SpectrumSlots[i].ScanMode, -1);
        EXPECT_EQ(SpectrumSlots[i].Loaded, 0);
        EXPECT_EQ(SpectrumSlots[i].RefFactor, 1.0f);
        EXPECT_EQ(SubtractSpectra[i].ScanMode, 0);  // not initialised like the slots
        EXPECT_EQ(SubtractSpectra[i].RefFactor, 0.0f);
    }
    EXPECT_EQ(SpectrumSlots[3].Color, 0x123456);  // a setting, kept
    EXPECT_EQ(SpectrumKind, kModeNone);
    EXPECT_EQ(XAxisLeftNm, 200.0f);
    EXPECT_EQ(XAxisRightNm, 700.0f);
    EXPECT_EQ(XAxisLeftWavenumber, 15000.0f);
    EXPECT_EQ(XAxisRightWavenumber, 33000.0f);
    EXPECT_EQ(AxisBreakWavenumber, 2000.0f);
    EXPECT_EQ(Cursor1X, 200.0f);
    EXPECT_EQ(Cursor2X, 200.0f);
}

TEST(ProgramState, YRangesFollowTheMode) {
    const struct { int16_t kind; float lo, hi, lo1, hi1; } cases[] = {
        {kModeFluorescence, 0, 200, -1, 3},
        {kModeAbsorption, 0, 1, 0, 100},
    };
    for (const auto& c : cases) {
        // Distinct junk values mean each of the four limits must prove it was written.
        YRangeMin = 55, YRangeMax = 66, YRangeMinMode1 = 77, YRangeMaxMode1 = 88;
        SetYRangesForKind(c.kind);
        EXPECT_EQ(YRangeMin, c.lo);
        EXPECT_EQ(YRangeMax, c.hi);
        EXPECT_EQ(YRangeMinMode1, c.lo1);
        EXPECT_EQ(YRangeMaxMode1, c.hi1);
    }
}
