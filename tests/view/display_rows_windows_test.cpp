// The windows of the smoothing and the derivative at every SmoothPoints a record can hold, from
// -32768 to 32767: the rows are made without ending the program (every making runs first in a
// child process, also in the sanitizer's program), and they are what the windows give on a line
// y = 2 i: a window below two points smooths nothing, the derivative's half width is at least one
// point, and a window wider than the spectrum takes all of it.

#include <gtest/gtest.h>

#include <QByteArray>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "core/state.h"
#include "test_support.h"
#include "view/display_rows.h"

using namespace lq;

namespace {

struct WindowCase {
    int16_t smoothPoints;
    int32_t reach;  // points on each side of a point that the smoothing averages (0: none)
    int32_t half;   // half width of the derivative's window
};

const WindowCase kWindows[] = {
    {-32768, 0, 1}, {-5000, 0, 1}, {-4163, 0, 1}, {-1, 0, 1},        {0, 0, 1},
    {1, 0, 1},      {2, 2, 1},     {3, 3, 2},     {1000, 1000, 500}, {32767, 32767, 16384},
};

// Slot 0 with n points at x = 300, 301, ... nm and y = z = 2 i, absorption.
void PutLine(int32_t n, int16_t derivative, int16_t smoothPoints) {
    SpectrumRecord& r = SpectrumSlots[0];
    r = SpectrumRecord{};
    r.Loaded = r.Shown = 1;
    r.Magnification = 1;
    r.RefFactor = 1;
    r.ScanMode = -1;
    r.DataKind = kKindAbsorption;
    for (int32_t i = 0; i < n; ++i) {
        const float y = 2.0f * static_cast<float>(i);
        r.Points.push_back({300.0f + static_cast<float>(i), y, y});
    }
    r.PointCount = n;
    r.Derivative = derivative;
    r.SmoothPoints = smoothPoints;
}

const int32_t kPointCounts[] = {40, 9001};
const int16_t kDerivatives[] = {0, 1, 2};

// Makes the rows of every case, each named on stderr first, and ends the process with 0: run as a
// child process, an end of the program on the way (a throw that nothing catches, a fault, a
// sanitizer's report) shows with the case that met it. The child ends without the exit's
// clean-up, which would remove the test program's folders under the parent's feet.
[[noreturn]] void MakeEveryWindow() {
    for (const int32_t n : kPointCounts)
        for (const int16_t derivative : kDerivatives)
            for (const WindowCase& c : kWindows) {
                std::fprintf(stderr, "%d points, derivative %d, SmoothPoints %d\n", n, derivative,
                             c.smoothPoints);
                PutLine(n, derivative, c.smoothPoints);
                ComputeDisplayData(0);
            }
    std::_Exit(0);
}

class DisplayRowsWindows : public ::testing::Test {
protected:
    void SetUp() override {
        InitProgramState();
        SpectrumKind = kModeAbsorption;
    }
    void TearDown() override { InitProgramState(); }
};

}  // namespace

TEST_F(DisplayRowsWindows, EverySmoothPointsGivesTheRowsOfItsWindows) {
    EXPECT_EXIT(MakeEveryWindow(), testing::ExitedWithCode(0), "");
    for (const int32_t n : kPointCounts) {
        for (const int16_t derivative : kDerivatives) {
            // The rows of the same line with no smoothing and the smallest derivative window.
            PutLine(n, derivative, 1);
            ComputeDisplayData(0);
            const QByteArray narrowest = lqtest::DisplayRowBytes(0);
            for (const WindowCase& c : kWindows) {
                SCOPED_TRACE(testing::Message() << n << " points, derivative " << derivative
                                                << ", SmoothPoints " << c.smoothPoints);
                PutLine(n, derivative, c.smoothPoints);
                ComputeDisplayData(0);
                const DisplayRowsView d = DisplayRowsOf(SpectrumSlots[0]);
                ASSERT_EQ(d.Count, n);
                for (int32_t i = 0; i < n; ++i)
                    for (int row = 0; row < 2; ++row)
                        ASSERT_TRUE(std::isfinite(d.At(i, row).Y) && std::isfinite(d.At(i, row).Z))
                            << "point " << i << ", row " << row;
                if (c.reach == 0 && c.half == 1) {
                    EXPECT_EQ(lqtest::DisplayRowBytes(0), narrowest);
                }

                for (int32_t i = 0; i < n; ++i) {
                    const float y = d.At(i, 0).Y;
                    if (derivative == 0) {
                        // The mean of 2 j over the window lo .. hi is lo + hi; sums of more than 2^24
                        // are rounded, so the long spectrum's means are only held between the ends.
                        const int32_t lo = std::max(0, i - c.reach);
                        const int32_t hi = std::min(n - 1, i + c.reach);
                        if (n < 4096)
                            ASSERT_EQ(y, static_cast<float>(lo + hi)) << "point " << i;
                        else
                            ASSERT_TRUE(y >= 2.0f * lo && y <= 2.0f * hi) << "point " << i << ": " << y;
                    } else if (i == 0) {
                        ASSERT_EQ(y, 0);
                    } else if (derivative == 1) {
                        ASSERT_FLOAT_EQ(y, 2) << "point " << i;  // the slope of the line
                    } else if (i >= 2 * c.half && i <= n - 1 - 2 * c.half) {
                        // The second pass is flat where its window holds only whole first windows.
                        ASSERT_EQ(y, 0) << "point " << i;
                    }
                }
            }
        }
    }
}
