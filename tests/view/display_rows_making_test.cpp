// The display rows made while a slot's points are made (ComputeDisplayDataWhileMaking, the
// workspace read's way) against the rows ComputeDisplayData makes from points already in place:
// the same points, the same rows bit for bit, every value of the rows written whatever their room
// held before, and the points made in stretches that follow each other from the first to the last.

#include <gtest/gtest.h>

#include <QByteArray>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "core/state.h"
#include "test_support.h"
#include "view/display_rows.h"

using namespace lq;

namespace {

constexpr int32_t kAll = std::numeric_limits<int32_t>::min();  // PointCount n

struct MakingCase {
    const char* name;
    int32_t n;
    int32_t pointCount;  // the slot's PointCount
    int16_t mode;        // SpectrumKind
    int16_t operation;
    int16_t refSlot;  // with an operation: 0 the subtract spectrum, 1 the slot itself, 3 slot 2
    int16_t derivative;
    int16_t smoothPoints;
    bool zOwn;         // Z differs from Y from point 5000 on
    bool equalFirstX;  // the first two x are equal: no derivative step
    bool huge;         // some values do not fit a single once magnified
};

const MakingCase kCases[] = {
    {"none", 0, kAll, kModeAbsorption, kOpNone, 0, 0, 0, false, false, false},
    {"one point", 1, kAll, kModeAbsorption, kOpNone, 0, 0, 0, false, false, false},
    {"a stretch less one", 4095, kAll, kModeAbsorption, kOpNone, 0, 0, 0, false, false, false},
    {"a stretch", 4096, kAll, kModeAbsorption, kOpNone, 0, 0, 0, false, false, false},
    {"three stretches and a bit", 12291, kAll, kModeAbsorption, kOpNone, 0, 0, 0, true, false, true},
    {"fluorescence mode", 9001, kAll, kModeFluorescence, kOpNone, 0, 0, 0, true, false, false},
    {"smoothing", 9001, kAll, kModeAbsorption, kOpNone, 0, 0, 3, false, false, false},
    {"smoothing, own Z", 9001, kAll, kModeAbsorption, kOpNone, 0, 0, 4, true, false, false},
    {"first derivative", 10007, kAll, kModeAbsorption, kOpNone, 0, 1, 4, false, false, false},
    {"first derivative, own Z", 10007, kAll, kModeAbsorption, kOpNone, 0, 1, 0, true, false, false},
    {"second derivative", 10007, kAll, kModeFluorescence, kOpNone, 0, 2, 2, true, false, false},
    {"no derivative step", 5000, kAll, kModeAbsorption, kOpNone, 0, 1, 0, false, true, false},
    {"fewer usable than made", 9000, 7000, kModeAbsorption, kOpNone, 0, 0, 0, false, false, false},
    {"no usable point", 300, -5, kModeAbsorption, kOpNone, 0, 0, 0, false, false, false},
    {"difference with the subtract spectrum", 9001, kAll, kModeAbsorption, kOpDifference, 0, 0, 0, true,
     false, false},
    {"ratio with itself", 9001, kAll, kModeAbsorption, kOpRatio, 1, 1, 0, false, false, false},
    {"sum with another slot", 9001, kAll, kModeFluorescence, kOpSum, 3, 0, 3, false, false, false},
};

// Points of a spectrum seeded by `seed`: ascending x, values that differ from point to point.
PointArray Points(const MakingCase& c, int seed) {
    std::mt19937 random(static_cast<uint32_t>(seed));
    std::uniform_real_distribution<float> wobble(-0.5f, 0.5f);
    PointArray points;
    for (int32_t i = 0; i < c.n; ++i) {
        const float x = 200.0f + 0.05f * static_cast<float>(i) + (c.equalFirstX && i < 2 ? -0.05f * i : 0);
        float y = std::sin(0.002f * static_cast<float>(i + seed)) + 0.01f * wobble(random);
        if (c.huge && i % 97 == 0) y = 3e38f;
        const float z = c.zOwn && i >= 5000 ? y * 1.5f + 0.25f : y;
        points.push_back({x, y, z});
    }
    return points;
}

// Slot 0 with the fields of the case and no points; its rows' room filled with `junk`, or none
// when `junk` is 0.
void PrepareSlot(const MakingCase& c, uint32_t junk) {
    SpectrumRecord& r = SpectrumSlots[0];
    r = SpectrumRecord{};
    r.Loaded = r.Shown = 1;
    r.Magnification = c.huge ? 4.0f : 1.25f;
    r.RawOffset = 0.125f;
    r.RefFactor = 0.75f;
    r.BaseOffset = 0.5f;
    r.Operation = c.operation;
    r.RefSlot = c.refSlot;
    r.Derivative = c.derivative;
    r.SmoothPoints = c.smoothPoints;
    r.PointCount = c.pointCount == kAll ? c.n : c.pointCount;
    const float f = std::bit_cast<float>(junk);
    r.Points.assign(3, SpectrumPoint{f, f, f});
    if (junk != 0) r.DisplayData.Planes.assign(DisplayTable::PlaneStride(c.n) * 4, f);
}

QByteArray Bytes(const void* data, size_t size) {
    return QByteArray(static_cast<const char*>(data), static_cast<qsizetype>(size));
}

class DisplayRowsMaking : public ::testing::Test {
protected:
    void SetUp() override {
        InitProgramState();
        MaxEditingSpectrum = 24;
    }
    void TearDown() override { InitProgramState(); }
};

}  // namespace

// Rows made in room that held other values (two patterns) and in no room at all. Every value of the
// rows is written, so the rows do not depend on what the room held.
TEST_F(DisplayRowsMaking, RowsAsFromPointsInPlace) {
    for (const MakingCase& c : kCases) {
        SCOPED_TRACE(c.name);
        SpectrumKind = c.mode;
        const PointArray points = Points(c, 1);
        SubtractSpectra[0] = SpectrumRecord{};
        SubtractSpectra[0].Points = Points(c, 2);
        SubtractSpectra[0].PointCount = c.n;
        SpectrumSlots[2] = SpectrumRecord{};
        SpectrumSlots[2].Loaded = 1;
        SpectrumSlots[2].Points = Points(c, 3);
        SpectrumSlots[2].PointCount = c.n;

        std::vector<QByteArray> rows;
        for (const uint32_t junk : {0x7FC0DEADu, 0xFFFFFFFFu, 0u}) {
            SCOPED_TRACE(junk);
            PrepareSlot(c, junk);
            SpectrumSlots[0].Points = points;
            ComputeDisplayData(0);
            const SpectrumRecord plain = SpectrumSlots[0];
            const QByteArray plainRows = lqtest::DisplayRowBytes(plain);

            PrepareSlot(c, junk);
            int32_t next = 0;
            bool inTurn = true;
            ComputeDisplayDataWhileMaking(0, c.n, [&](int32_t from, int32_t end) {
                inTurn = inTurn && from == next && end > from && end <= c.n;
                next = end;
                SpectrumSlots[0].Points.insert(SpectrumSlots[0].Points.end(), points.begin() + from,
                                               points.begin() + end);
            });
            const SpectrumRecord& made = SpectrumSlots[0];
            EXPECT_TRUE(inTurn);
            EXPECT_EQ(next, c.n);
            EXPECT_EQ(made.PointCount, plain.PointCount);
            ASSERT_EQ(made.Points.size(), points.size());
            EXPECT_TRUE(Bytes(made.Points.data(), made.Points.size() * sizeof(SpectrumPoint)) ==
                        Bytes(points.data(), points.size() * sizeof(SpectrumPoint)));
            EXPECT_EQ(made.DisplayData.Count, plain.DisplayData.Count);
            EXPECT_EQ(made.DisplayData.PrimaryIsPoints, plain.DisplayData.PrimaryIsPoints);
            EXPECT_TRUE(lqtest::DisplayRowBytes(made) == plainRows);
            rows.push_back(plainRows);
        }
        EXPECT_TRUE(rows[0] == rows[1]);
        EXPECT_TRUE(rows[0] == rows[2]);
    }
}
