// Display rows of a spectrum with a reference in fluorescence mode, where the secondary row is the
// log intensity and not the transmittance the reference step could fill. Spectra of more than one
// stretch of points take the vector path stretch after stretch; the sanitizer build runs this file
// too, so any arithmetic on the row that is not there shows.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "core/state.h"
#include "spectrum_fixture.h"
#include "view/display_rows.h"

using namespace lq;

namespace {

// Slot `slot` with n points from x0 on, `step` apart, on a slow wave.
void PutWave(int16_t slot, int32_t n, float x0, float step, float phase) {
    lqtest::PutRamp(slot, n, x0, step,
                    [phase](int i) { return 50 + 40 * std::sin(0.001f * static_cast<float>(i) + phase); });
}

bool SameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace

TEST(DisplayRowsFluorescence, ReferenceOperationsOverManyStretches) {
    struct Case {
        const char* name;
        int16_t op;
        int16_t refSlot;
        int32_t points;
    };
    const Case cases[] = {
        {"difference against the slot's own reference, 11,098 points", kOpDifference, 0, 11098},
        {"sum against another slot, 4,097 points", kOpSum, 2, 4097},
        {"ratio, 9,000 points", kOpRatio, 0, 9000},
        {"product, 8,192 points", kOpProduct, 2, 8192},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InitProgramState();
        MaxEditingSpectrum = 24;
        // The references on grids of their own, so points fall between their points.
        PutWave(2, c.points / 2, 199.7f, 0.27f, 1);
        SubtractSpectra[0] = SpectrumSlots[2];
        PutWave(1, c.points + 100, 200.1f, 0.13f, 2);
        PutWave(0, c.points, 200, 0.1f, 0);
        SpectrumSlots[0].Operation = c.op;
        SpectrumSlots[0].RefSlot = c.refSlot;
        SpectrumSlots[0].RefFactor = 0.5;

        // Row 0 does not depend on the mode: absorption mode gives the values to compare with.
        SpectrumKind = kModeAbsorption;
        ComputeDisplayData(0);
        const DisplayRowView primary = DisplayRow(SpectrumSlots[0], DisplayTable::kPrimaryRow);
        PointArray absorption;
        for (int32_t i = 0; i < DisplayRowPoints(SpectrumSlots[0]); ++i) absorption.push_back(primary[i]);

        SpectrumKind = kModeFluorescence;
        ComputeDisplayData(0);
        const DisplayRowsView d = DisplayRowsOf(SpectrumSlots[0]);
        ASSERT_EQ(d.Count, c.points);
        int32_t differ = 0;
        for (int32_t i = 0; i < d.Count; ++i) {
            const SpectrumPoint p = d.At(i, 0), q = absorption[static_cast<size_t>(i)];
            if (!SameBits(p.X, q.X) || !SameBits(p.Y, q.Y) || !SameBits(p.Z, q.Z)) ++differ;
            // Row 1 is the log intensity of row 0, -10 where the intensity is not above 0.
            const SpectrumPoint l = d.At(i, 1);
            const float logY = p.Y > 0 ? std::log10(p.Y) : -10.0f;
            if (std::fabs(l.Y - logY) > 1e-6f || l.X != 0) ++differ;
        }
        EXPECT_EQ(differ, 0);
    }
}
