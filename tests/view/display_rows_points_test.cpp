// A slot whose row 0 would hold its points bit for bit keeps no copy of them: its rows read as the
// rows of the same points made with row 0 held (a raw offset of -0, which changes no value of
// these points), both rows bit for bit, whether made from points in place or while the points are
// made; a value that is not finite in any stretch makes row 0 held from the start, with 0 for that
// value; and row 0 changed in place leaves the points as they were.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "core/state.h"
#include "view/display_rows.h"

using namespace lq;

namespace {

struct PointsCase {
    const char* name;
    int32_t n;
    int16_t mode;
    int32_t oddAt;  // the point whose y is not finite; -1 none
    float odd;
    bool whileMaking;
};

const PointsCase kCases[] = {
    {"absorption", 9001, kModeAbsorption, -1, 0, false},
    {"absorption, while making", 9001, kModeAbsorption, -1, 0, true},
    {"fluorescence", 5000, kModeFluorescence, -1, 0, false},
    {"infinite in the third stretch", 9001, kModeAbsorption, 8200, INFINITY, false},
    {"no number in the second stretch, while making", 9001, kModeAbsorption, 4100, NAN, true},
    {"no number first", 300, kModeFluorescence, 0, NAN, true},
};

PointArray Ramp(const PointsCase& c) {
    PointArray points;
    for (int32_t i = 0; i < c.n; ++i) {
        const float x = 300.0f + 0.05f * static_cast<float>(i);
        // Large and tiny values, subnormals, and +0 among them; z of its own for fluorescence.
        const float y =
            i % 7 == 0 ? 1e-42f * static_cast<float>(i % 5) : 0.001f * static_cast<float>(i % 3000) - 1.5f;
        points.push_back({x, y, c.mode == kModeFluorescence ? x * x * y * 1e-7f : y});
    }
    if (c.oddAt >= 0) points[static_cast<size_t>(c.oddAt)].Y = c.odd;
    return points;
}

void Put(int16_t slot, const PointArray& points, float rawOffset, bool whileMaking) {
    SpectrumRecord& r = SpectrumSlots[slot];
    r = SpectrumRecord{};
    r.PointCount = static_cast<int32_t>(points.size());
    r.Loaded = r.Shown = 1;
    r.Magnification = r.RefFactor = 1;
    r.RawOffset = rawOffset;
    if (!whileMaking) {
        r.Points = points;
        ComputeDisplayData(slot);
        return;
    }
    ComputeDisplayDataWhileMaking(slot, r.PointCount, [&](int32_t from, int32_t end) {
        r.Points.insert(r.Points.end(), points.begin() + from, points.begin() + end);
    });
}

// Whether the first n points of two rows are the same, bit for bit.
bool SamePointsOf(const DisplayRowView& a, const DisplayRowView& b, int32_t n) {
    for (int32_t i = 0; i < n; ++i) {
        const SpectrumPoint p = a[i], q = b[i];
        if (std::memcmp(&p, &q, sizeof p) != 0) return false;
    }
    return true;
}

bool SameRows(const SpectrumRecord& a, const SpectrumRecord& b, int32_t n) {
    for (int row : {DisplayTable::kPrimaryRow, DisplayTable::kSecondaryRow})
        if (!SamePointsOf(DisplayRow(a, row), DisplayRow(b, row), n)) return false;
    return true;
}

class DisplayRowsOfPoints : public ::testing::Test {
protected:
    void SetUp() override { InitProgramState(); }
    void TearDown() override { InitProgramState(); }
};

TEST_F(DisplayRowsOfPoints, ReadAsRowsHeldApart) {
    for (const PointsCase& c : kCases) {
        SCOPED_TRACE(c.name);
        SpectrumKind = c.mode;
        const PointArray points = Ramp(c);
        Put(0, points, 0.0f, c.whileMaking);
        Put(1, points, -0.0f, false);
        const SpectrumRecord& shared = SpectrumSlots[0];
        const SpectrumRecord& held = SpectrumSlots[1];
        ASSERT_FALSE(held.DisplayData.PrimaryIsPoints);
        ASSERT_EQ(DisplayRowPoints(shared), c.n);
        EXPECT_TRUE(SameRows(shared, held, c.n));
        EXPECT_EQ(shared.DisplayData.PrimaryIsPoints, c.oddAt < 0);
        // Row 1 alone where row 0 is the points; both rows where a value is not finite.
        EXPECT_EQ(shared.DisplayData.Planes.size(), DisplayTable::PlaneStride(c.n) * (c.oddAt < 0 ? 2 : 4));
        if (c.oddAt >= 0) {
            EXPECT_EQ(DisplayRow(shared, DisplayTable::kPrimaryRow)[c.oddAt].Y, 0.0f);
            EXPECT_TRUE(SamePointsOf(DisplayRow(shared, 0), points.data(), c.oddAt));
        } else {
            EXPECT_TRUE(DisplayRow(shared, DisplayTable::kPrimaryRow).ArePoints());
            EXPECT_EQ(DisplayRow(shared, DisplayTable::kPrimaryRow).Xs, shared.Points.data());
        }
    }
}

TEST_F(DisplayRowsOfPoints, RowZeroChangedInPlaceLeavesThePoints) {
    SpectrumKind = kModeAbsorption;
    const PointsCase c{"smoothed in place", 500, kModeAbsorption, -1, 0, false};
    const PointArray points = Ramp(c);
    Put(0, points, 0.0f, false);
    ASSERT_TRUE(SpectrumSlots[0].DisplayData.PrimaryIsPoints);
    SpectrumSlots[0].SmoothPoints = 5;
    SmoothInPlace(0);
    const SpectrumRecord& r = SpectrumSlots[0];
    EXPECT_FALSE(r.DisplayData.PrimaryIsPoints);
    EXPECT_EQ(std::memcmp(r.Points.data(), points.data(), points.size() * sizeof(SpectrumPoint)), 0);
    // The smoothing's mean of 11 values at point 100, in the order it adds them.
    float sum = 0;
    for (int32_t j = 95; j <= 105; ++j) sum += points[static_cast<size_t>(j)].Y;
    EXPECT_EQ(DisplayRow(r, DisplayTable::kPrimaryRow)[100].Y, sum / 11.0f);
    EXPECT_EQ(DisplayRow(r, DisplayTable::kPrimaryRow)[100].X, points[100].X);
}

}  // namespace
