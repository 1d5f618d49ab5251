#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "base/text/rounding.h"
#include "core/state.h"
#include "view/display_rows.h"
#include "vector_widths.h"

using namespace lq;

namespace {

SpectrumRecord MakeSpectrum(std::vector<float> xs, std::vector<float> ys, std::vector<float> zs = {}) {
    SpectrumRecord r;
    r.Loaded = 1;
    r.Shown = 1;
    r.Magnification = 1;
    r.RefFactor = 1;
    r.ScanMode = -1;
    for (size_t i = 0; i < xs.size(); ++i)
        r.Points.push_back({xs[i], ys[i], zs.empty() ? ys[i] : zs[i]});
    r.PointCount = static_cast<int32_t>(xs.size());
    return r;
}

std::vector<float> Row0Y(int16_t slot) {
    std::vector<float> out;
    const DisplayRowsView d = DisplayRowsOf(SpectrumSlots[slot]);
    for (int32_t i = 0; i < d.Count; ++i) out.push_back(d.At(i, 0).Y);
    return out;
}

// The bits of every field of both display rows of a slot, point by point.
std::vector<uint32_t> RowBits(int16_t slot) {
    const DisplayRowsView d = DisplayRowsOf(SpectrumSlots[slot]);
    std::vector<uint32_t> bits;
    for (int32_t i = 0; i < d.Count; ++i)
        for (int row = 0; row < 2; ++row)
            for (const float v : {d.At(i, row).X, d.At(i, row).Y, d.At(i, row).Z})
                bits.push_back(std::bit_cast<uint32_t>(v));
    return bits;
}

// An operation with factors none of which is 1 or 0: magnification 1.5, reference factor 0.75,
// base offset 0.25, raw offset 0.5, display offset 0.125.
void SetOperationWithFactors(SpectrumRecord& rec, int16_t op) {
    rec.Operation = op;
    rec.Magnification = 1.5f;
    rec.RefFactor = 0.75f;
    rec.BaseOffset = 0.25f;
    rec.RawOffset = 0.5f;
    rec.DisplayOffset = 0.125f;
}

class DisplayRows : public ::testing::Test {
protected:
    void SetUp() override {
        InitProgramState();
        MaxEditingSpectrum = 24;
        SpectrumKind = kModeAbsorption;
    }
};

}  // namespace

// One table of the operations, the reference sources and the lookup rules.
TEST_F(DisplayRows, OperationsAndReferenceLookup) {
    struct Case {
        const char* name;
        int16_t op;
        int16_t refSlot;  // 0 = own SubtractSpectra entry
        bool refLoaded;
        float k1, k2, base, raw, display;
        std::vector<float> expected;
    };
    // Spectrum: x 100..106, y 10 each. Reference: x 101, 103, 103, 104.5, 105 with y 1, 3, 7, 4, 5.
    //   x100: left of the first reference point -> 0
    //   x101: exact -> 1
    //   x102: interpolated between 101 and 103 -> 2
    //   x103: exact match on the first of two equal x -> 3
    //   x104: between two reference points with the last interval following: j = m-1 -> last value 5
    //   x105: last point exactly -> 5
    //   x106: beyond the last -> 0
    const std::vector<float> diff = {10, 9, 8, 7, 5, 5, 10};
    const std::vector<Case> cases = {
        {"none ignores reference", kOpNone, 2, true, 2, 1, 0, 1, 0, {18, 18, 18, 18, 18, 18, 18}},
        {"difference, own entry", kOpDifference, 0, true, 1, 1, 0, 0, 0, diff},
        {"difference, slot ref", kOpDifference, 2, true, 1, 1, 0, 0, 0, diff},
        {"difference, empty slot -> plain", kOpDifference, 2, false, 1, 1, 0, 0, 0, {10, 10, 10, 10, 10, 10, 10}},
        {"difference, beyond usable -> plain", kOpDifference, 27, true, 1, 1, 0, 0, 0, {10, 10, 10, 10, 10, 10, 10}},
        {"negative ref slot -> plain", kOpDifference, -1, true, 1, 1, 0, 0, 0, {10, 10, 10, 10, 10, 10, 10}},
        {"difference with factors", kOpDifference, 0, true, 2, 2, 1, 5, 0, {19, 17, 15, 13, 9, 9, 19}},
        {"sum", kOpSum, 0, true, 1, 1, 0.5f, 0, 0, {9.5f, 10.5f, 11.5f, 12.5f, 14.5f, 14.5f, 9.5f}},
        {"ratio with zero guard", kOpRatio, 0, true, 1, 1, 0, 0, 0, {0, 10, 5, 10.0f / 3, 2, 2, 0}},
        {"ratio subtracts raw offset", kOpRatio, 0, true, 1, 1, 7, 2, 0, {0, 8, 4, 8.0f / 3, 1.6f, 1.6f, 0}},
        {"product own adds display offset", kOpProduct, 0, true, 1, 1, 0, 0, 3, {3, 13, 23, 33, 53, 53, 3}},
        {"product slot ref, no display offset", kOpProduct, 2, true, 1, 1, 0, 0, 3, {0, 10, 20, 30, 50, 50, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InitProgramState();
        MaxEditingSpectrum = 24;
        SpectrumKind = kModeAbsorption;
        const SpectrumRecord ref = MakeSpectrum({101, 103, 103, 104.5f, 105}, {1, 3, 7, 4, 5});
        SubtractSpectra[0] = ref;
        SpectrumSlots[1] = ref;
        SpectrumSlots[1].Loaded = c.refLoaded ? 1 : 0;
        SpectrumSlots[1].RawOffset = 0;
        if (c.refSlot == 27) {
            SpectrumSlots[26] = ref;
        }
        SpectrumRecord s = MakeSpectrum({100, 101, 102, 103, 104, 105, 106}, {10, 10, 10, 10, 10, 10, 10});
        s.Operation = c.op;
        s.RefSlot = c.refSlot;
        s.Magnification = c.k1;
        s.RefFactor = c.k2;
        s.BaseOffset = c.base;
        s.RawOffset = c.raw;
        s.DisplayOffset = c.display;
        SpectrumSlots[0] = s;
        ComputeDisplayData(0);
        const auto got = Row0Y(0);
        ASSERT_EQ(got.size(), c.expected.size());
        for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.expected[i], 1e-5) << "point " << i;
        for (int32_t i = 0; i < 7; ++i) EXPECT_EQ(DisplayRow(SpectrumSlots[0], 0)[i].X, 100.0f + i);
    }
}

TEST_F(DisplayRows, SlotReferenceUsesItsRawOffsetAndMovesForward) {
    SpectrumSlots[1] = MakeSpectrum({100, 102, 102, 104, 106}, {4, 6, 8, 9, 9});
    SpectrumSlots[1].RawOffset = 1;
    SpectrumSlots[1].Magnification = 5;  // the reference's raw points are read, not its display rows
    SpectrumRecord s = MakeSpectrum({100, 101, 102, 103}, {0, 0, 0, 0});
    s.Operation = kOpSum;
    s.RefSlot = 2;
    SpectrumSlots[0] = s;
    ComputeDisplayData(0);
    // 100 exact (4); 101 interpolated (5); 102 between 100 and 102 (6); 103 between 102 and 104,
    // the second 102 (8 .. 9); each less the reference's raw offset 1.
    EXPECT_EQ(Row0Y(0), (std::vector<float>{3, 4, 5, 7.5f}));
}

TEST_F(DisplayRows, EmptyReferenceCountsAsNone) {
    SpectrumSlots[0] = MakeSpectrum({1, 2}, {3, 4});
    SpectrumSlots[0].Operation = kOpDifference;
    SpectrumSlots[0].RefSlot = 0;
    SpectrumSlots[0].Magnification = 2;
    SubtractSpectra[0] = SpectrumRecord{};
    ComputeDisplayData(0);
    EXPECT_EQ(Row0Y(0), (std::vector<float>{6, 8}));
}

TEST_F(DisplayRows, SecondaryRowByProgramMode) {
    SpectrumSlots[0] = MakeSpectrum({1, 2, 3}, {1, 0, -0.5f}, {2, 100, 0});
    SpectrumKind = kModeAbsorption;
    ComputeDisplayData(0);
    const DisplayRowsView d = DisplayRowsOf(SpectrumSlots[0]);
    EXPECT_FLOAT_EQ(d.At(0, 1).Y, 10);
    EXPECT_FLOAT_EQ(d.At(1, 1).Y, 100);
    EXPECT_FLOAT_EQ(d.At(2, 1).Y, static_cast<float>(std::pow(10.0, 2.5)));
    EXPECT_FLOAT_EQ(d.At(0, 1).Z, 1);
    EXPECT_EQ(d.At(0, 1).X, 0);  // row 1 X stays 0
    SpectrumSlots[0] = MakeSpectrum({1, 2, 3}, {-100, 0, -1});
    ComputeDisplayData(0);
    EXPECT_EQ(d.At(0, 1).Y, 0);  // 10^102 overflows a single: the fresh 0 stays
    SpectrumKind = kModeFluorescence;
    SpectrumSlots[0] = MakeSpectrum({1, 2, 3}, {100, 0, -1});
    ComputeDisplayData(0);
    EXPECT_FLOAT_EQ(d.At(0, 1).Y, 2);
    EXPECT_EQ(d.At(1, 1).Y, -10);
    EXPECT_EQ(d.At(2, 1).Y, -10);
}

TEST_F(DisplayRows, DerivativeAndSmoothing) {
    struct Case {
        const char* name;
        std::vector<float> xs, ys;
        int16_t derivative, smooth;
        std::vector<float> expected;
    };
    const std::vector<Case> cases = {
        {"first derivative, last point two-point window", {300, 301, 302, 303, 304}, {0, 1, 2, 3, 4}, 1, 1,
         {0, 1, 1, 1, 1}},
        {"derivative in units per nm", {300, 302, 304, 306, 308}, {0, 1, 2, 3, 4}, 1, 0, {0, 0.5f, 0.5f, 0.5f, 0.5f}},
        {"second derivative", {0, 1, 2, 3, 4}, {0, 1, 4, 9, 16}, 2, 1, {0, 2, 2, 1.5f, 1}},
        {"equal first x: no derivative", {300, 300, 302}, {5, 6, 7}, 1, 1, {5, 6, 7}},
        {"one point: no derivative", {300}, {5}, 1, 5, {5}},
        {"smoothing 2", {1, 2, 3, 4, 5}, {0, 0, 3, 0, 0}, 0, 2, {1, 0.75f, 0.6f, 0.75f, 1}},
        {"smoothing 1: none", {1, 2, 3}, {0, 3, 0}, 0, 1, {0, 3, 0}},
        {"smoothing 0: none", {1, 2, 3}, {0, 3, 0}, 0, 0, {0, 3, 0}},
        {"smoothing wider than spectrum", {1, 2, 3}, {0, 3, 0}, 0, 10, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpectrumSlots[0] = MakeSpectrum(c.xs, c.ys);
        SpectrumSlots[0].Derivative = c.derivative;
        SpectrumSlots[0].SmoothPoints = c.smooth;
        ComputeDisplayData(0);
        const auto got = Row0Y(0);
        ASSERT_EQ(got.size(), c.expected.size());
        for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.expected[i], 1e-5) << "point " << i;
    }
}

TEST_F(DisplayRows, DerivativeHalfWidthRoundsToEven) {
    // The slope at point 1 of y = x^2 depends on the window (clipped at 0): half width 1 -> 2,
    // 2 -> 3, 4 -> 5. SmoothPoints / 2 rounds half to even: 3 -> 2, 5 -> 2, 7 -> 4, 9 -> 4.
    const struct { int16_t smooth; float slope; } cases[] = {
        {0, 2}, {1, 2}, {2, 2}, {3, 3}, {5, 3}, {7, 5}, {9, 5}};
    for (const auto& c : cases) {
        SpectrumSlots[0] = MakeSpectrum({0, 1, 2, 3, 4, 5, 6, 7, 8}, {0, 1, 4, 9, 16, 25, 36, 49, 64});
        SpectrumSlots[0].Derivative = 1;
        SpectrumSlots[0].SmoothPoints = c.smooth;
        ComputeDisplayData(0);
        EXPECT_NEAR(Row0Y(0)[1], c.slope, 1e-5) << c.smooth;
        EXPECT_NEAR(Row0Y(0)[4], 8, 1e-5) << c.smooth;
    }
}

TEST_F(DisplayRows, WideDerivativeWindowsKeepTheSlope) {
    // The slope's divisor (m - 1) m (m + 1) passes 2^31 from a 1,291-point window on; a line of
    // slope 2 keeps slope 2 with whole windows (4,000 points, window 3,001) and with windows
    // clipped at both ends (3,000 points, window 32,769).
    const struct {
        int n;
        int16_t smooth;
    } cases[] = {{4000, 3000}, {3000, 32767}, {1500, 2600}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.smooth);
        std::vector<float> xs(c.n), ys(c.n);
        for (int i = 0; i < c.n; ++i) {
            xs[i] = static_cast<float>(i);
            ys[i] = 2.0f * static_cast<float>(i);
        }
        SpectrumSlots[0] = MakeSpectrum(xs, ys);
        SpectrumSlots[0].Derivative = 1;
        SpectrumSlots[0].SmoothPoints = c.smooth;
        ComputeDisplayData(0);
        const auto got = Row0Y(0);
        for (int i : {1, c.n / 3, c.n / 2, c.n - 1}) EXPECT_NEAR(got[i], 2, 1e-4) << "point " << i;
    }
}

TEST_F(DisplayRows, LargeSpectraNeedNoFixedBuffer) {
    const int n = 50000;
    std::vector<float> xs(n), ys(n);
    for (int i = 0; i < n; ++i) {
        xs[i] = 200 + i * 0.01f;
        ys[i] = static_cast<float>(i);
    }
    SpectrumSlots[0] = MakeSpectrum(xs, ys);
    SpectrumSlots[0].SmoothPoints = 3;
    ComputeDisplayData(0);
    EXPECT_NEAR(Row0Y(0)[n - 1], (n - 1 + n - 2 + n - 3 + n - 4) / 4.0f, 1);
    EXPECT_NEAR(Row0Y(0)[40000], 40000, 1e-2);
}

TEST_F(DisplayRows, RecordWithFewerPointsThanCountIsSafe) {
    SpectrumSlots[0] = MakeSpectrum({1, 2}, {3, 4});
    SpectrumSlots[0].PointCount = 1000;
    ComputeDisplayData(0);
    EXPECT_EQ(SpectrumSlots[0].DisplayData.Count, 2);
    ComputeDisplayData(-1);
    ComputeDisplayData(40);
}

// The cm-1 ordinate (Z) goes through the same derivative or smoothing as Y, with the same step, so
// the twin slot whose Y holds this slot's Z gets in Y exactly what this slot gets in Z. A Z equal to
// Y stays equal; a Z that differs only after the first few thousand points is processed as its own.
TEST_F(DisplayRows, WavenumberOrdinateIsProcessedAsY) {
    struct Case {
        const char* name;
        int n;
        int16_t derivative, smooth;
        int ownZFrom;  // Z = Y below this point, its own values from it on (windows reach 12 points)
    };
    const Case cases[] = {
        {"first derivative, own Z", 300, 1, 7, 0},
        {"first derivative, Z = Y", 300, 1, 7, 300},
        {"second derivative, own Z", 300, 2, 5, 0},
        {"second derivative, Z = Y", 300, 2, 5, 300},
        {"smoothing, own Z", 300, 0, 15, 0},
        {"smoothing, Z = Y", 300, 0, 15, 300},
        {"first derivative, own Z after 6000 points", 10000, 1, 11, 6000},
        {"second derivative, own Z after 6000 points", 10000, 2, 11, 6000},
        {"smoothing, own Z after 6000 points", 10000, 0, 4, 6000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<float> xs(c.n), ys(c.n), zs(c.n);
        for (int i = 0; i < c.n; ++i) {
            xs[i] = 400 + 0.5f * i;
            ys[i] = 0.5f + 0.4f * std::sin(i * 0.05f) + 0.01f * static_cast<float>(i % 3);
            zs[i] = i < c.ownZFrom ? ys[i] : ys[i] * xs[i] * xs[i] * 1e-7f;
        }
        for (int16_t slot : {0, 1}) {
            SpectrumSlots[slot] = MakeSpectrum(xs, slot == 0 ? ys : zs, zs);
            SpectrumSlots[slot].Derivative = c.derivative;
            SpectrumSlots[slot].SmoothPoints = c.smooth;
            ComputeDisplayData(slot);
        }
        const DisplayRowsView d = DisplayRowsOf(SpectrumSlots[0]);
        const DisplayRowsView twin = DisplayRowsOf(SpectrumSlots[1]);
        int wrong = 0;
        for (int i = 0; i < c.n; ++i)
            if (d.At(i, 0).Z != twin.At(i, 0).Y || (i + 12 < c.ownZFrom && d.At(i, 0).Z != d.At(i, 0).Y))
                ++wrong;
        EXPECT_EQ(wrong, 0);
        EXPECT_NE(d.At(c.n / 2, 0).Z, zs[c.n / 2]);  // processed, not the raw ordinate
    }
}

// Row 1 follows the processed row 0: after a smoothing it is the transmittance or the log intensity
// of the smoothed values; after a derivative it holds the derivative itself (with X 0, as row 1 has
// everywhere), so the transmittance and log displays show what the read-outs give. Without a
// derivative taken (equal first x) row 1 is the transmittance of row 0 as it stands.
TEST_F(DisplayRows, SecondaryRowFollowsTheProcessedPrimaryRow) {
    struct Case {
        const char* name;
        int16_t kind;
        int16_t derivative, smooth;
        float x1;         // the second point's x
        bool sameAsRow0;  // row 1 holds row 0's values, else their transmittance or log
    };
    const Case cases[] = {
        {"smoothing, absorption", kModeAbsorption, 0, 15, 401, false},
        {"smoothing, fluorescence", kModeFluorescence, 0, 15, 401, false},
        {"first derivative, absorption", kModeAbsorption, 1, 5, 401, true},
        {"second derivative, fluorescence", kModeFluorescence, 2, 5, 401, true},
        {"derivative without a step", kModeAbsorption, 1, 5, 400, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpectrumKind = c.kind;
        std::vector<float> xs, ys, zs;
        for (int i = 0; i < 60; ++i) {
            xs.push_back(i == 1 ? c.x1 : 400.0f + i);
            ys.push_back(0.5f + 0.2f * static_cast<float>(i % 2) + 0.01f * i);
            zs.push_back(ys.back() * 2);
        }
        SpectrumSlots[0] = MakeSpectrum(xs, ys, zs);
        SpectrumSlots[0].Derivative = c.derivative;
        SpectrumSlots[0].SmoothPoints = c.smooth;
        // Rows of the same size that held other values: nothing of them may show through.
        SpectrumSlots[0].DisplayData.Planes.assign(
            DisplayTable::PlaneStride(static_cast<int32_t>(xs.size())) * 4, 7.0f);
        SpectrumSlots[0].DisplayData.Count = static_cast<int32_t>(xs.size());
        ComputeDisplayData(0);
        const DisplayRowsView d = DisplayRowsOf(SpectrumSlots[0]);
        const auto secondary = [&](float v) {
            if (c.sameAsRow0) return v;
            if (c.kind == kModeFluorescence) return static_cast<float>(std::log10(v));
            return static_cast<float>(std::pow(10.0, 2.0 - v));
        };
        for (int i = 0; i < 60; ++i) {
            EXPECT_EQ(d.At(i, 1).X, 0.0f) << "point " << i;
            EXPECT_FLOAT_EQ(d.At(i, 1).Y, secondary(d.At(i, 0).Y)) << "point " << i;
            EXPECT_FLOAT_EQ(d.At(i, 1).Z, secondary(d.At(i, 0).Z)) << "point " << i;
        }
        if (c.derivative == 0) {
            EXPECT_NEAR(d.At(30, 0).Y, 0.5f + 0.1f + 0.3f, 0.01f);  // smoothed
        }
    }
}

// Points that lie one each in the next reference intervals (a reference on the same step, half a
// step off) go through the rows many side by side; each must keep the value of the point alone:
// the interpolation between its two reference points rounded to a single, then the operation, with
// Z taking Y's value only where both channels hold the same bits. Some points sit exactly on a
// reference point and break the runs; the values include the edges of the single range. Every
// operation, in each vector form the processor has.
TEST_F(DisplayRows, PointsInRowWithTheirReferenceAreThePointAlone) {
    const float inf = std::numeric_limits<float>::infinity();
    const float edges[] = {0.0f, -0.0f, 3.4e38f, -3.4e38f, 1e-45f, inf, -inf, NAN, 1.2e-38f, 65504.0f};
    const int32_t n = 1000;
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> ordinary(-3.0f, 5.0f);
    const auto value = [&](int32_t i) { return i % 29 == 3 ? edges[i % 10] : ordinary(rng); };
    std::vector<float> xs, ys, zs, rxs, rys, rzs;
    for (int32_t i = 0; i < n; ++i) {
        xs.push_back(i % 37 == 5 ? 9.5f + static_cast<float>(i) : 10.0f + static_cast<float>(i));
        ys.push_back(value(i));
        zs.push_back(i % 3 == 0 ? value(i + 1) : ys.back());
    }
    for (int32_t j = 0; j < n + 12; ++j) {
        rxs.push_back(9.5f + static_cast<float>(j));
        rys.push_back(value(j + 7));
        rzs.push_back(j % 5 == 0 ? value(j + 2) : rys.back());
    }
    const auto single = [](double v) {
        float f = 0;
        ToSingle(v, f);
        return f;
    };
    const auto same = [](float a, float b) {
        return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
    };
    for (const int bits : VectorWidths())
        for (const int16_t op : {kOpDifference, kOpSum, kOpRatio, kOpProduct}) {
            SCOPED_TRACE(testing::Message() << "operation " << op << ", " << bits << "-bit vectors");
            const VectorWidth width(bits);
            SpectrumSlots[0] = MakeSpectrum(xs, ys, zs);
            SubtractSpectra[0] = MakeSpectrum(rxs, rys, rzs);
            SetOperationWithFactors(SpectrumSlots[0], op);
            ComputeDisplayData(0);
            const double k1 = 1.5, k2 = 0.75, c = 0.25, o = 0.5, displayOffset = 0.125;
            const auto combine = [&](float v, float r) {
                const double rk = static_cast<double>(r) * k2;
                switch (op) {
                    case kOpSum:
                        return single(v * k1 + rk - c);
                    case kOpRatio:
                        return std::fabs(rk) > 0.00001 ? single((v - o) / rk * k1) : 0.0f;
                    case kOpProduct:
                        return single((v - o) * static_cast<double>(r) * k2 * k1 + displayOffset);
                    default:
                        return single(v * k1 - rk - c);
                }
            };
            for (int32_t i = 0; i < n; ++i) {
                float ry = 0, rz = 0;
                if (xs[i] == rxs[i]) {
                    ry = rys[i];
                    rz = rzs[i];
                } else {
                    const double span = static_cast<double>(rxs[i + 1]) - rxs[i];
                    const double wa = static_cast<double>(rxs[i + 1]) - xs[i];
                    const double wb = static_cast<double>(rxs[i]) - xs[i];
                    ToSingle((wa * rys[i] - wb * rys[i + 1]) / span, ry);
                    rz = ry;
                    if (!same(rzs[i], rys[i]) || !same(rzs[i + 1], rys[i + 1])) {
                        rz = 0;
                        ToSingle((wa * rzs[i] - wb * rzs[i + 1]) / span, rz);
                    }
                }
                const float y = combine(ys[i], ry);
                const float z = same(zs[i], ys[i]) && same(rz, ry) ? y : combine(zs[i], rz);
                const SpectrumPoint& got = DisplayRow(SpectrumSlots[0], 0)[i];
                ASSERT_TRUE(same(got.Y, y)) << "point " << i << ": " << got.Y << " against " << y;
                ASSERT_TRUE(same(got.Z, z)) << "point " << i << ": " << got.Z << " against " << z;
            }
        }
}

// A slope that does not fit a single is 0, whatever the derivatives computed before left in the
// scratch, in each vector width the processor runs: a slot's rows never depend on another slot's.
// Row 0 holds finite singles only, so the one slope that can leave the single range is that of a
// window clipped to two points: the last point's with a half width of 1, across -max .. max.
TEST_F(DisplayRows, SlopesThatDoNotFitAreZeroWhateverCameBefore) {
    const int32_t n = 3000;
    const float most = std::numeric_limits<float>::max();
    std::vector<float> xs(n), ys(n), zs(n);
    for (int32_t i = 0; i < n; ++i) {
        xs[i] = 400.0f + 0.5f * static_cast<float>(i);
        ys[i] = std::sin(0.01f * static_cast<float>(i));
        zs[i] = ys[i] + 0.25f;
    }
    ys[n - 2] = most;
    ys[n - 1] = -most;
    zs[n - 2] = -most;
    zs[n - 1] = most;
    for (const int bits : VectorWidths())
        for (const int16_t derivative : {1, 2}) {
            SCOPED_TRACE(testing::Message() << bits << "-bit vectors, derivative " << derivative);
            const VectorWidth width(bits);
            std::vector<uint32_t> first;
            for (const float steepness : {1.0f, 1e30f}) {
                // Another slot's derivative first, leaving its slopes in the scratch.
                std::vector<float> other(n), otherZ(n);
                for (int32_t i = 0; i < n; ++i) {
                    other[i] = steepness * static_cast<float>(i);
                    otherZ[i] = -other[i];
                }
                SpectrumSlots[1] = MakeSpectrum(xs, other, otherZ);
                SpectrumSlots[1].Derivative = derivative;
                SpectrumSlots[1].SmoothPoints = 2;
                ComputeDisplayData(1);

                SpectrumSlots[0] = MakeSpectrum(xs, ys, zs);
                SpectrumSlots[0].Derivative = derivative;
                SpectrumSlots[0].SmoothPoints = 2;
                ComputeDisplayData(0);
                const DisplayRowsView d = DisplayRowsOf(SpectrumSlots[0]);
                const std::vector<uint32_t> rows = RowBits(0);
                if (first.empty())
                    first = rows;
                else
                    EXPECT_EQ(rows, first);
                if (derivative == 1) {
                    EXPECT_EQ(d.At(n - 1, 0).Y, 0.0f);
                    EXPECT_EQ(d.At(n - 1, 0).Z, 0.0f);
                }
            }
        }
}

// The rows of a derivative with a reference are those the operation alone gives with the
// derivative then taken of row 0 in place: row 0 the derivative with each point's x, row 1 the same
// values with X 0; where no derivative is taken (equal first x, one point), the operation's rows as
// they are. Whatever the rows held before; Z as Y, Z differing from Y from the start, from a middle
// stretch or only in the last one, where a derivative's window starts in the stretch before; first
// and second derivative, windows narrow, as wide as the widest smoothing and wider than a stretch;
// every operation and none; in each vector width. Likewise row 0 of a smoothing is the operation's
// row 0 smoothed in place.
TEST_F(DisplayRows, DerivativeOfAnOperationIsTheOperationsRowsDerived) {
    struct Case {
        const char* name;
        int32_t n;
        int32_t zFrom;  // Z differs from Y from this point on (n: nowhere)
        bool equalFirstX;
        int16_t derivative;
        int16_t kind;
        int16_t smooth = 5;
    };
    const Case cases[] = {
        {"Z as Y", 9001, 9001, false, 1, kModeAbsorption},
        {"Z own in the last stretch", 9001, 8500, false, 1, kModeAbsorption},
        {"Z own from the start", 9001, 0, false, 1, kModeFluorescence},
        {"second derivative, Z own in the last stretch", 9001, 8500, false, 2, kModeAbsorption},
        {"second derivative, Z as Y", 9001, 9001, false, 2, kModeAbsorption},
        {"no step, Z own in the last stretch", 9001, 8500, true, 1, kModeAbsorption},
        {"no step, fluorescence", 9001, 9001, true, 2, kModeFluorescence},
        {"one point", 1, 1, false, 1, kModeAbsorption},
        {"two points", 2, 2, false, 1, kModeAbsorption},
        {"four stretches, Z own from the start of the second", 14000, 4096, false, 1, kModeAbsorption, 11},
        {"four stretches, Z own from the first's last points", 14000, 4093, false, 1, kModeAbsorption, 11},
        {"four stretches, Z own from the third, second derivative", 14000, 9000, false, 2, kModeAbsorption,
         11},
        {"widest smoothing's window, Z own from the second stretch", 14000, 5000, false, 1, kModeAbsorption,
         100},
        {"widest smoothing's window, second derivative", 14000, 5000, false, 2, kModeFluorescence, 100},
        {"window wider than a stretch, Z own from the third", 9000, 8200, false, 1, kModeAbsorption, 8300},
        {"smoothing, Z own from the second stretch", 14000, 5000, false, 0, kModeAbsorption, 65},
        {"smoothing, Z as Y", 14000, 14000, false, 0, kModeFluorescence, 11},
    };
    for (const int bits : VectorWidths())
        for (const int16_t op : {kOpNone, kOpDifference, kOpSum, kOpRatio, kOpProduct})
            for (const Case& c : cases) {
                SCOPED_TRACE(testing::Message()
                             << c.name << ", operation " << op << ", " << bits << "-bit vectors");
                const VectorWidth width(bits);
                SpectrumKind = c.kind;
                std::vector<float> xs, ys, zs, rxs, rys;
                for (int32_t i = 0; i < c.n; ++i) {
                    xs.push_back(c.equalFirstX && i == 1 ? 400.0f : 400.0f + 0.5f * static_cast<float>(i));
                    ys.push_back(std::sin(0.01f * static_cast<float>(i)) +
                                 0.001f * static_cast<float>(i % 7));
                    zs.push_back(i >= c.zFrom ? ys.back() * 1.5f + 0.25f : ys.back());
                }
                // A reference half a step off (the points lie one each in its intervals), with some
                // points on the points' own x to break the runs.
                for (int32_t j = 0; j < c.n + 12; ++j) {
                    rxs.push_back(j % 101 == 50 ? 400.0f + 0.5f * static_cast<float>(j)
                                                : 399.75f + 0.5f * static_cast<float>(j));
                    rys.push_back(1.5f + std::cos(0.003f * static_cast<float>(j)));
                }
                for (int16_t slot : {0, 1}) {
                    SpectrumSlots[slot] = MakeSpectrum(xs, ys, zs);
                    SpectrumSlots[slot].Operation = op;
                    SpectrumSlots[slot].RefSlot = 0;
                    SpectrumSlots[slot].Magnification = 1.25f;
                    SpectrumSlots[slot].RefFactor = 0.75f;
                    SpectrumSlots[slot].BaseOffset = 0.5f;
                    SpectrumSlots[slot].RawOffset = 0.125f;
                    SubtractSpectra[slot] = MakeSpectrum(rxs, rys);
                }
                SpectrumSlots[0].Derivative = c.derivative;
                SpectrumSlots[0].SmoothPoints = c.smooth;
                SpectrumSlots[0].DisplayData.Planes.assign(DisplayTable::PlaneStride(c.n) * 4, NAN);
                SpectrumSlots[0].DisplayData.Count = c.n;
                ComputeDisplayData(0);

                // The operation alone, then the derivative or the smoothing in place.
                ComputeDisplayData(1);
                const bool taken = c.n >= 2 && !c.equalFirstX;
                SpectrumSlots[1].SmoothPoints = c.smooth;
                if (c.derivative == 0) SmoothInPlace(1);
                if (taken)
                    for (int k = 0; k < c.derivative; ++k) DerivativeInPlace(1);
                DisplayTable& want = SpectrumSlots[1].DisplayData;
                const DisplayRowsView got = DisplayRowsOf(SpectrumSlots[0]);
                for (int32_t i = 0; i < want.Count; ++i)
                    if (c.derivative == 0) {  // row 1 of the smoothed row 0: the other tests'
                        want.Ys(1)[i] = got.At(i, 1).Y;
                        want.Zs(1)[i] = got.At(i, 1).Z;
                    } else if (taken) {
                        want.Ys(1)[i] = want.Ys(0)[i];
                        want.Zs(1)[i] = want.Zs(0)[i];
                    }
                EXPECT_EQ(RowBits(0), RowBits(1));
            }
}

// Runs of points that lie one each in the intervals of their reference give the one-point form's
// bits wherever something breaks them off or changes one lane: each change below at each of the
// first places in turn (every lane of the first groups, and the reference points on either end
// of a lane's interval; the reference's end among the last points), in every operation and each
// vector width.
TEST_F(DisplayRows, RunsInRowWithTheReferenceGiveTheOnePointBitsWhereverOneLaneDiffers) {
    struct Spectra {
        std::vector<float> xs, ys, zs, rxs, rys, rzs;
    };
    struct Case {
        const char* name;
        void (*change)(Spectra& s, int32_t k);
    };
    const Case cases[] = {
        {"Z of one reference point its own",
         [](Spectra& s, int32_t k) { s.rzs[k] = s.rys[k] * 0.5f + 1.0f; }},
        {"Z of one point its own", [](Spectra& s, int32_t k) { s.zs[k] = s.ys[k] + 0.25f; }},
        {"a point on a reference point beside an infinite reference value",
         [](Spectra& s, int32_t k) {
             s.xs[k] = s.rxs[k];
             s.rys[k + 1] = std::numeric_limits<float>::infinity();
         }},
        {"a point on the upper end of its interval", [](Spectra& s, int32_t k) { s.xs[k] = s.rxs[k + 1]; }},
        {"a point past its interval", [](Spectra& s, int32_t k) { s.xs[k] = s.rxs[k + 1] + 0.075f; }},
        {"a reference point that is its neighbour's", [](Spectra& s, int32_t k) { s.rxs[k + 1] = s.rxs[k]; }},
        {"a reference point past the next", [](Spectra& s, int32_t k) { s.rxs[k] = s.rxs[k + 1] + 0.2f; }},
        {"a first reference point past the first points",
         [](Spectra& s, int32_t k) {
             s.rxs.insert(s.rxs.begin(), s.xs[k % 9] + 0.1f);
             s.rys.insert(s.rys.begin(), 7.0f);
             s.rzs.insert(s.rzs.begin(), 7.0f);
         }},
        {"a reference that ends among the points",
         [](Spectra& s, int32_t k) {
             const size_t m = s.xs.size() - 20 + static_cast<size_t>(k);
             s.rxs.resize(m);
             s.rys.resize(m);
             s.rzs.resize(m);
             s.rzs[m - 1] = s.rys[m - 1] + 0.5f;
         }},
        {"reference values that do not fit a single",
         [](Spectra& s, int32_t k) {
             s.rys[k] = 3.4e38f;
             s.rys[k + 1] = -3.4e38f;
             s.rzs[k + 2] = std::numeric_limits<float>::infinity();
         }},
        {"values that do not fit a single",
         [](Spectra& s, int32_t k) {
             s.ys[k] = 3.4e38f;
             s.zs[k] = -3.4e38f;
             s.ys[k + 1] = NAN;
         }},
        {"small divisors of the ratio",
         [](Spectra& s, int32_t k) {
             // Reference values r whose 0.75 r lies about the threshold 0.00001 between the points.
             const float near[] = {1.3333e-5f, 1.3334e-5f, 1.3335e-5f, 1.3332e-5f, 1.34e-5f, 1.3e-5f};
             for (size_t j = 0; j < s.rys.size(); ++j) s.rys[j] = s.rzs[j] = near[(j + k) % 6];
             s.rzs[k] = -1.3334e-5f;
         }},
    };
    const int32_t n = 120;
    const auto rows = [&](const Spectra& s, int16_t op, int bits) {
        const VectorWidth width(bits);
        SpectrumSlots[0] = MakeSpectrum(s.xs, s.ys, s.zs);
        SubtractSpectra[0] = MakeSpectrum(s.rxs, s.rys, s.rzs);
        SetOperationWithFactors(SpectrumSlots[0], op);
        ComputeDisplayData(0);
        return RowBits(0);
    };
    for (const Case& c : cases)
        for (int32_t k = 0; k < 40; ++k) {
            // The points one each in the intervals of a reference half a step off (a step whose
            // multiples are not all exact).
            Spectra s;
            for (int32_t i = 0; i < n; ++i) {
                s.xs.push_back(10.0f + 0.3f * static_cast<float>(i));
                s.ys.push_back(std::sin(0.37f * static_cast<float>(i)) * 2.0f);
                s.zs.push_back(s.ys.back());
            }
            for (int32_t j = 0; j < n + 12; ++j) {
                s.rxs.push_back(9.85f + 0.3f * static_cast<float>(j));
                s.rys.push_back(1.5f + std::cos(0.23f * static_cast<float>(j)));
                s.rzs.push_back(s.rys.back());
            }
            c.change(s, k);
            for (const int16_t op : {kOpDifference, kOpSum, kOpRatio, kOpProduct}) {
                const std::vector<uint32_t> want = rows(s, op, 0);
                for (const int bits : WideVectorWidths()) {
                    SCOPED_TRACE(testing::Message() << c.name << " at " << k << ", operation " << op << ", "
                                                    << bits << "-bit vectors");
                    const std::vector<uint32_t> got = rows(s, op, bits);
                    ASSERT_EQ(got.size(), want.size());
                    const size_t at = std::mismatch(got.begin(), got.end(), want.begin()).first - got.begin();
                    ASSERT_EQ(at, got.size())
                        << "point " << at / 6 << " of row " << at / 3 % 2 << ", field " << at % 3 << ": "
                        << std::bit_cast<float>(got[at]) << " against " << std::bit_cast<float>(want[at]);
                }
            }
        }
}
