#include "base/lanes/trace_column_lanes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "base/lanes/wide_vectors.h"

using namespace lq;

namespace {

constexpr int64_t kNoColumn = std::numeric_limits<int64_t>::min();
constexpr int32_t kNoHeight = std::numeric_limits<int32_t>::min();

// The one-point forms the lanes must equal: a point's column (none for x <= 0, x no number or
// |fx| >= Far) and its pixel height (none where the raw height is no number).
int64_t PlainColumn(float x, const TracePlacement& p) {
    if (!(x > 0)) return kNoColumn;
    const float along = p.Wavenumber ? 1e7f / x : x;
    const float fx = (along - p.XMin) * p.XScale + p.Left;
    if (!(std::fabs(fx) < p.Far)) return kNoColumn;
    return static_cast<int64_t>(std::nearbyint(fx));
}

int32_t PlainHeight(float v, const TracePlacement& p) {
    const float fy = ((v + p.Offset) - p.YMin) * p.YScale + p.Origin;
    if (fy != fy) return kNoHeight;
    return static_cast<int32_t>(std::nearbyint(std::min(std::max(fy, p.Top), p.Bottom)));
}

struct PlacementCase {
    const char* name;
    TracePlacement place;
    int32_t firstColumn, lastColumn;
    // Columns many floats wide, with no large rounding before the column is taken (x - XMin
    // with x far smaller than XMin, fx far from 0): their ranges reach close to their edges.
    bool ordinary;
};

// The plot at 800 pixels from 200 to 700 nm, the same in wavenumbers, a reversed axis, a printed
// page at 300 dpi, an axis zoomed in so far that most columns hold no float at all, an axis whose
// columns reach down to x = 0, and a frame out near the far limit.
std::vector<PlacementCase> Placements() {
    const float far = 4e6f;
    auto place = [far](float xMin, float xScale, float left, bool wavenumber) {
        return TracePlacement{xMin,    xScale, left,  far,    0.01f,     0.0f,
                              -482.0f, 507.0f, 25.0f, 507.0f, wavenumber};
    };
    return {
        {"screen, nm", place(200, 800.0f / 500, 100, false), 100, 900, true},
        {"screen, wavenumber", place(1e7f / 200, 800.0f / (1e7f / 700 - 1e7f / 200), 100, true), 100, 900,
         true},
        {"reversed axis", place(700, 800.0f / (200 - 700), 100, false), 100, 900, true},
        {"page at 300 dpi", place(200, 2480.0f / 500, 413, false), 413, 2893, true},
        {"zoomed in", place(500, 800.0f / 0.0005f, 100, false), 100, 900, false},
        {"down to x = 0", place(-1000, 800.0f / 2000, 100, false), 500, 520, false},
        {"near the far limit", place(200, 10, 3995000, false), 3995000, 3999999, false},
    };
}

std::vector<ColumnXRange> RangesOf(const PlacementCase& c) {
    std::vector<ColumnXRange> ranges(static_cast<size_t>(c.lastColumn - c.firstColumn + 1));
    ColumnXRangesWide(c.place, c.firstColumn, static_cast<int32_t>(ranges.size()), ranges.data());
    return ranges;
}

float StepsAway(float x, int steps, float towards) {
    for (int k = 0; k < steps; ++k) x = std::nextafter(x, towards);
    return x;
}

// Appends a seeded point of a run at x, now and then (by `rarity`) an odd x or its negative, with
// a value of `spread` around 0.5, now and then an odd one: to xs as {x, v, 0.75 v}, and to vs, the
// values in another row, as {x, 1.5 v, v}.
void AddPoint(std::mt19937& rng, float x, float spread, float rarity, std::vector<float>& xs,
              std::vector<float>& vs) {
    static constexpr float kOdd[] = {NAN, INFINITY, -INFINITY, 3e38f, -3e38f, 1e30f, -1e30f, 0.0f};
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    if (unit(rng) < rarity) x = kOdd[static_cast<int>(unit(rng) * 8)];
    if (unit(rng) < rarity) x = -x;
    float v = (unit(rng) - 0.5f) * spread + 0.5f;
    if (unit(rng) < rarity) v = kOdd[static_cast<int>(unit(rng) * 7)];
    xs.insert(xs.end(), {x, v, v * 0.75f});
    vs.insert(vs.end(), {x, v * 1.5f, v});
}

}  // namespace

// Every end of a column's range lies in that column by the one-point test, so that every x between
// them does; where columns are wide, the ends lie within a few floats of the column's edges.
TEST(TraceColumnLanes, ColumnRangesLieInsideTheirColumns) {
    if (!HasWideVectors()) GTEST_SKIP() << "no 256-bit vectors on this processor";
    for (const PlacementCase& c : Placements()) {
        SCOPED_TRACE(c.name);
        const std::vector<ColumnXRange> ranges = RangesOf(c);
        for (int32_t column = c.firstColumn; column <= c.lastColumn; ++column) {
            SCOPED_TRACE(testing::Message() << "column " << column);
            const ColumnXRange r = ranges[static_cast<size_t>(column - c.firstColumn)];
            if (!std::isnan(r.Low)) {
                EXPECT_EQ(PlainColumn(r.Low, c.place), column);
            }
            if (!std::isnan(r.High)) {
                EXPECT_EQ(PlainColumn(r.High, c.place), column);
            }
            if (!c.ordinary) continue;
            ASSERT_FALSE(std::isnan(r.Low) || std::isnan(r.High));
            EXPECT_NE(PlainColumn(StepsAway(r.Low, 64, -INFINITY), c.place), column);
            EXPECT_NE(PlainColumn(StepsAway(r.High, 64, INFINITY), c.place), column);
        }
    }
}

// The values of one member of points side by side (x, y, z each), one float a point: how another
// row than the points' own holds the values a trace shows.
static std::vector<float> MemberPlane(const std::vector<float>& points, int member) {
    std::vector<float> plane;
    for (auto i = static_cast<size_t>(member); i < points.size(); i += 3) plane.push_back(points[i]);
    return plane;
}

// The run in one column, eight points at a time, against the fold point by point: seeded runs of
// points inside the column, on its edges, just outside it, at x <= 0 or no number, with heights
// that are no number, infinite or huge, values in the x's own points and in another row.
TEST(TraceColumnLanes, SameColumnRunGivesThePointByPointFold) {
    if (!HasWideVectors()) GTEST_SKIP() << "no 256-bit vectors on this processor";
    std::mt19937 rng(61);
    for (const PlacementCase& c : Placements()) {
        SCOPED_TRACE(c.name);
        const std::vector<ColumnXRange> ranges = RangesOf(c);
        std::uniform_int_distribution<int32_t> pickColumn(c.firstColumn, c.lastColumn);
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        for (int round = 0; round < 300; ++round) {
            const int32_t column = pickColumn(rng);
            const ColumnXRange r = ranges[static_cast<size_t>(column - c.firstColumn)];
            if (std::isnan(r.Low) || std::isnan(r.High)) continue;
            // The column's own edges: the last floats in it beyond each end of its range.
            float lowEdge = r.Low, highEdge = r.High;
            while (PlainColumn(std::nextafter(lowEdge, -INFINITY), c.place) == column)
                lowEdge = std::nextafter(lowEdge, -INFINITY);
            while (PlainColumn(std::nextafter(highEdge, INFINITY), c.place) == column)
                highEdge = std::nextafter(highEdge, INFINITY);
            const float rarity = round % 3 == 0 ? 0.0f : 0.01f;
            const int count = 1 + static_cast<int>(unit(rng) * 200);
            std::vector<float> xs, vs;
            for (int i = 0; i < count; ++i) {
                const float pick = unit(rng);
                const float x = pick < 0.05f   ? lowEdge
                                : pick < 0.1f  ? highEdge
                                : pick < 0.12f ? std::nextafter(lowEdge, -INFINITY)
                                : pick < 0.14f ? std::nextafter(highEdge, INFINITY)
                                               : std::lerp(lowEdge, highEdge, unit(rng));
                AddPoint(rng, x, round % 2 == 0 ? 4.0f : 0.02f, rarity, xs, vs);
            }
            for (const bool sameRow : {true, false}) {
                SCOPED_TRACE(testing::Message()
                             << "round " << round << (sameRow ? ", same row" : ", other row"));
                const std::vector<float>& values = sameRow ? xs : vs;
                const int member = c.place.Wavenumber ? 2 : 1;
                const std::vector<float> plane = MemberPlane(vs, member);
                // The fold point by point, over as many points as the lanes may take.
                const int whole = count - count % 8;
                int32_t high = 300, low = 200, last = -1;
                int taken = 0;
                for (; taken < whole; ++taken) {
                    const int32_t h = PlainHeight(values[3 * taken + member], c.place);
                    if (PlainColumn(xs[3 * taken], c.place) != column || h == kNoHeight) break;
                    high = std::max(high, h);
                    low = std::min(low, h);
                    last = h;
                }
                int32_t wideHigh = 300, wideLow = 200, wideLast = -1;
                const int64_t wideTaken =
                    SameColumnRunWide(xs.data(), sameRow ? xs.data() : plane.data(), count, c.place, column,
                                      r, wideHigh, wideLow, wideLast);
                ASSERT_EQ(wideTaken, taken);
                EXPECT_EQ(wideHigh, high);
                EXPECT_EQ(wideLow, low);
                EXPECT_EQ(wideLast, last);
            }
        }
    }
}

// The walk from column to column against the walk point by point: seeded traces that step through
// the columns forwards or backwards, one to a few hundred points to a column, now and then a point
// back in the column before, beyond the columns, at x <= 0 or no number, or with a height that is
// no number, infinite or huge, the finished columns handed back in a room of one to nine.
TEST(TraceColumnLanes, ColumnRunsGiveThePointByPointWalk) {
    if (!HasWideVectors()) GTEST_SKIP() << "no 256-bit vectors on this processor";
    std::mt19937 rng(2061);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (const PlacementCase& c : Placements()) {
        if (!c.ordinary) continue;
        SCOPED_TRACE(c.name);
        const std::vector<ColumnXRange> ranges = RangesOf(c);
        // A window of columns inside the placement's, so that a trace can leave it.
        const int32_t firstColumn = c.firstColumn + 5, lastColumn = c.lastColumn - 5;
        for (int round = 0; round < 200; ++round) {
            const float rarity = round % 4 == 0 ? 0.0f : 0.003f;
            const int step = round % 2 == 0 ? 1 : -1;
            const int density = 1 + static_cast<int>(unit(rng) * (round % 3 == 0 ? 12 : 300));
            int32_t column = firstColumn + static_cast<int32_t>(unit(rng) * (lastColumn - firstColumn));
            std::vector<float> xs, vs;
            const int count = 1 + static_cast<int>(unit(rng) * 3000);
            for (int i = 0; i < count; ++i) {
                if (unit(rng) < 1.0f / static_cast<float>(density)) column += step;
                int32_t at = column;
                if (unit(rng) < rarity) at -= step;
                at = std::clamp(at, c.firstColumn, c.lastColumn);
                const ColumnXRange r = ranges[static_cast<size_t>(at - c.firstColumn)];
                AddPoint(rng, std::lerp(r.Low, r.High, unit(rng)), round % 5 == 0 ? 4.0f : 0.02f, rarity, xs,
                         vs);
            }
            const int32_t room = 1 + static_cast<int32_t>(unit(rng) * 9);
            for (const bool sameRow : {true, false}) {
                SCOPED_TRACE(testing::Message() << "round " << round << (sameRow ? ", same row" : ", other row"));
                const std::vector<float>& values = sameRow ? xs : vs;
                const int member = c.place.Wavenumber ? 2 : 1;
                const std::vector<float> plane = MemberPlane(vs, member);
                // The open column: the first point's, where it has one.
                const int64_t startColumn = PlainColumn(xs[0], c.place);
                const int32_t startHeight = PlainHeight(values[member], c.place);
                if (startColumn < firstColumn || startColumn > lastColumn || startHeight == kNoHeight) continue;
                const TraceColumn start{static_cast<int32_t>(startColumn), startHeight, startHeight, startHeight,
                                        startHeight};
                // The walk point by point from the second point on.
                TraceColumn open = start;
                std::vector<TraceColumn> closed;
                int64_t taken = 1;
                for (; taken < count; ++taken) {
                    const int64_t at = PlainColumn(xs[3 * taken], c.place);
                    const int32_t h = PlainHeight(values[3 * taken + member], c.place);
                    if (at < firstColumn || at > lastColumn || h == kNoHeight) break;
                    if (at == open.X) {
                        open.High = std::max(open.High, h);
                        open.Low = std::min(open.Low, h);
                        open.Last = h;
                        continue;
                    }
                    if (static_cast<int32_t>(closed.size()) == room) break;
                    closed.push_back(open);
                    open = {static_cast<int32_t>(at), h, h, h, h};
                }
                TraceColumn wideOpen = start;
                std::vector<TraceColumn> wideClosed(static_cast<size_t>(room));
                int32_t wideCount = 0;
                const int64_t wideTaken =
                    1 + ColumnRunsWide(xs.data() + 3, sameRow ? xs.data() + 3 : plane.data() + 1, count - 1,
                                       c.place, ranges.data() + (firstColumn - c.firstColumn), firstColumn,
                                       lastColumn, wideOpen, wideClosed.data(), room, wideCount);
                ASSERT_EQ(wideTaken, taken);
                ASSERT_EQ(wideCount, static_cast<int32_t>(closed.size()));
                for (size_t k = 0; k <= closed.size(); ++k) {
                    SCOPED_TRACE(testing::Message() << "column record " << k);
                    const TraceColumn& want = k < closed.size() ? closed[k] : open;
                    const TraceColumn& got = k < closed.size() ? wideClosed[k] : wideOpen;
                    EXPECT_EQ(got.X, want.X);
                    EXPECT_EQ(got.First, want.First);
                    EXPECT_EQ(got.High, want.High);
                    EXPECT_EQ(got.Low, want.Low);
                    EXPECT_EQ(got.Last, want.Last);
                }
            }
        }
    }
}
