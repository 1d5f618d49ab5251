#include "view/plot_traces.h"

#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <map>

#include "core/settings_state.h"
#include "core/state.h"
#include "platform/drawing/painter_surface.h"
#include "platform/drawing/recording_surface.h"
#include "spectrum_fixture.h"

using namespace lq;
using lqtest::PutRamp;
using lqtest::PutSpectrum;

namespace {

std::vector<int> Ys(const PointBuffer& b) {
    std::vector<int> ys;
    for (const QPoint& p : b) ys.push_back(p.y());
    return ys;
}

std::vector<std::pair<QPoint, QPoint>> Lines(const RecordingSurface& s) {
    std::vector<std::pair<QPoint, QPoint>> out;
    for (const auto& c : s.LinesDrawn()) out.emplace_back(c.Points[0], c.Points[1]);
    return out;
}

using Segment = std::pair<QPoint, QPoint>;

}  // namespace

TEST(AppendColumnExtremes, VisitsBothExtremesAndEndsOnTheLastValue) {
    struct Case {
        const char* name;
        int first, max, min, last;
        std::vector<int> appended;
    } cases[] = {
        {"all equal: nothing", 5, 5, 5, 5, {}},
        {"first is the largest", 9, 9, 2, 4, {2, 4}},
        {"first is the largest, ends on the smallest", 9, 9, 2, 2, {2}},
        {"first is the smallest", 2, 9, 2, 4, {9, 4}},
        {"first is the smallest, ends on the largest", 2, 9, 2, 9, {9}},
        {"first between, ends on the largest", 5, 9, 2, 9, {2, 9}},
        {"first between, ends between", 5, 9, 2, 6, {9, 2, 6}},
        {"first between, ends on the smallest", 5, 9, 2, 2, {9, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PointBuffer b{{10, c.first}};
        AppendColumnExtremes(b, c.first, c.max, c.min, c.last, 10);
        std::vector<int> expected{c.first};
        expected.insert(expected.end(), c.appended.begin(), c.appended.end());
        EXPECT_EQ(Ys(b), expected);
        for (const QPoint& p : b) EXPECT_EQ(p.x(), 10);
    }
}

TEST(DrawClippedPolyline, LinesLeavingTheBandEndOnItsEdge) {
    struct Case {
        const char* name;
        std::vector<QPoint> points;
        std::vector<Segment> lines;
    } cases[] = {
        {"out above and back, out below and back",
         {{0, 50}, {10, 150}, {20, 50}, {30, -50}, {40, 50}},
         {{{0, 50}, {10, 100}}, {{10, 100}, {20, 50}}, {{20, 50}, {30, 0}}, {{30, 0}, {40, 50}}}},
        {"starting above, jumping across the band",
         {{0, 150}, {10, 200}, {20, -50}, {30, 50}},
         {{{10, 100}, {20, 0}}, {{20, 0}, {30, 50}}}},
        {"back from far below starts on the edge at the last point outside",
         {{0, -50}, {10, -60}, {20, 50}},
         {{{10, 0}, {20, 50}}}},
        {"wholly outside: nothing", {{0, -50}, {10, -60}, {20, 150}, {30, 170}}, {{{10, 0}, {20, 100}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingSurface s;
        DrawClippedPolyline(s, c.points, static_cast<int32_t>(c.points.size()), 100, 0, 0, 0, 0);
        EXPECT_EQ(Lines(s), c.lines);
    }

    // Only the points start .. start + count - 1, and bounds given the other way round.
    const std::vector<QPoint> pts{{0, 10}, {10, 20}, {20, 30}, {30, 40}, {40, 50}};
    RecordingSurface s;
    DrawClippedPolyline(s, pts, 2, 0, 100, 2, 0, 0);
    EXPECT_EQ(Lines(s), (std::vector<Segment>{{{20, 30}, {30, 40}}}));
    s.ClearCalls();
    DrawClippedPolyline(s, pts, 10, 100, 0, 4, 0, 0);  // a single point: nothing
    DrawClippedPolyline(s, pts, 3, 100, 0, 7, 0, 0);   // beyond the points: nothing
    EXPECT_TRUE(Lines(s).empty());
}

TEST(DrawClippedPolyline, EachVisibleRunIsOneCall) {
    // The runs as the surface is handed them: one PolylineTo each, from the position it starts at.
    auto runs = [](const RecordingSurface& s) {
        std::vector<std::vector<QPoint>> out;
        for (const auto& c : s.Calls()) {
            EXPECT_EQ(c.What, RecordingSurface::Kind::PolylineTo);
            out.push_back(c.Points);
        }
        return out;
    };
    struct Case {
        const char* name;
        std::vector<QPoint> points;
        std::vector<std::vector<QPoint>> runs;
        QPoint end;  // where the current position is left
    } cases[] = {
        {"inside: one run through every point",
         {{0, 50}, {1, 20}, {1, 80}, {1, 40}, {2, 60}, {3, 60}},
         {{{0, 50}, {1, 20}, {1, 80}, {1, 40}, {2, 60}, {3, 60}}},
         {3, 60}},
        {"out above and back, out below and back: one run that touches the edges",
         {{0, 50}, {10, 150}, {20, 50}, {30, -50}, {40, 50}},
         {{{0, 50}, {10, 100}, {20, 50}, {30, 0}, {40, 50}}},
         {40, 50}},
        {"a run ends on the edge and the next begins on it further on",
         {{0, 50}, {10, 150}, {20, 160}, {30, 50}, {40, 60}},
         {{{0, 50}, {10, 100}}, {{20, 100}, {30, 50}, {40, 60}}},
         {40, 60}},
        {"starting below, ending above",
         {{0, -10}, {10, -20}, {20, 50}, {30, 40}, {40, 120}},
         {{{10, 0}, {20, 50}, {30, 40}, {40, 100}}},
         {40, 100}},
        {"wholly outside", {{0, -50}, {10, -60}}, {}, {7, 7}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingSurface s;
        s.MoveTo(7, 7);
        DrawClippedPolyline(s, c.points, static_cast<int32_t>(c.points.size()), 100, 0, 0, 0, 0);
        EXPECT_EQ(runs(s), c.runs);
        EXPECT_EQ(s.CurrentPosition(), c.end);
    }

    // In a broken style each dash is one call, with the corners it runs through: style 2 with a
    // period of 40 inks 0 .. 12 and 20 .. 32 of each period, measured along the line.
    RecordingSurface s;
    const std::vector<QPoint> corner{{0, 10}, {25, 10}, {25, 40}};
    DrawClippedPolyline(s, corner, 3, 100, 0, 0, 2, 40);
    EXPECT_EQ(runs(s), (std::vector<std::vector<QPoint>>{
                           {{0, 10}, {12, 10}}, {{20, 10}, {25, 10}, {25, 17}}, {{25, 25}, {25, 37}}}));
    EXPECT_EQ(s.CurrentPosition(), QPoint(25, 40));
}

TEST(DrawClippedPolyline, TheDashPatternRunsOnThroughCorners) {
    auto draw = [](const std::vector<QPoint>& pts, int16_t style) {
        QImage image(60, 20, QImage::Format_RGB32);
        image.fill(Qt::white);
        PainterSurface s(image);
        DrawClippedPolyline(s, pts, static_cast<int32_t>(pts.size()), 100, 0, 0, style, 40);
        s.End();
        return image;
    };
    // Segments of 25 and 15 pixels in style 2 look exactly like one of 40, and not like a solid line.
    const QImage joined = draw({{0, 10}, {25, 10}, {40, 10}}, 2);
    EXPECT_EQ(joined, draw({{0, 10}, {40, 10}}, 2));
    EXPECT_NE(joined, draw({{0, 10}, {40, 10}}, 0));
}

namespace {

class ScreenTrace : public ::testing::Test {
protected:
    void SetUp() override {
        InitProgramState();
        SpectrumKind = kModeAbsorption;
        XAxisLeftNm = 200;
        XAxisRightNm = 700;
        frame.Left = 100;
        frame.Right = 900;
        frame.Width = 800;
        frame.Top = 25;
        frame.Bottom = 507;
        frame.YOrigin = 507;
        frame.AxisY = 507;
        frame.SignedHeight = 25 - 507;
    }
    void TearDown() override { InitProgramState(); }

    PointBuffer Reduce(int16_t slot, float yMin = 0, float yMax = 1) {
        PointBuffer b;
        const int32_t n = SpectrumSlots[slot].PointCount;
        ReduceScreenTrace(b, 0, n - 1, XAxisMode ? XAxisLeftWavenumber : XAxisLeftNm,
                          XAxisMode ? XAxisRightWavenumber : XAxisRightNm, yMin, yMax, frame, slot);
        return b;
    }

    PlotPixelFrame frame;
};

}  // namespace

TEST_F(ScreenTrace, DenseTraceKeepsAtMostFourPointsAColumn) {
    PutRamp(0, 10000, 200, 500.0f / 9999,
            [](int i) { return 0.5 + 0.4 * std::sin(i * 0.7) * std::cos(i * 0.013); });
    const PointBuffer b = Reduce(0);
    EXPECT_LE(b.size(), 3204u);
    std::map<int, int> perColumn;
    for (size_t k = 0; k < b.size(); ++k) {
        ++perColumn[b[k].x()];
        if (k > 0) {
            ASSERT_GE(b[k].x(), b[k - 1].x());
        }
        ASSERT_GE(b[k].y(), frame.Top);
        ASSERT_LE(b[k].y(), frame.Bottom);
    }
    EXPECT_EQ(perColumn.size(), 801u);
    for (const auto& [x, count] : perColumn) EXPECT_LE(count, 4) << x;
    // The walk reaches the last point inside the frame: that column keeps its first point only.
    EXPECT_EQ(perColumn[900], 1);
}

TEST_F(ScreenTrace, TraceRunsFromItsFirstToItsLastPointInsideTheFrame) {
    // 100 .. 800 nm in steps of 50: 200 stands on the left edge, 700 on the right one; the walk
    // ends at 750, the first point outside after entering.
    PutRamp(0, 15, 100, 50, [](int) { return 0.5; });
    const PointBuffer b = Reduce(0);
    ASSERT_FALSE(b.empty());
    EXPECT_EQ(b.front(), QPoint(100, 266));
    EXPECT_EQ(b.back(), QPoint(900, 266));
    EXPECT_EQ(b.size(), 11u);

    // All left of the view: nothing.
    PutRamp(1, 10, 100, 5, [](int) { return 0.5; });
    EXPECT_TRUE(Reduce(1).empty());
}

TEST_F(ScreenTrace, ValuesBeyondTheRangeLieOnTheFrameEdges) {
    PutSpectrum(0, {300, 400, 500, 600}, {2, -1, 0.5f, 0});
    HoldPrimaryRow(0);  // row 0 changed apart from the points
    SpectrumSlots[0].DisplayData.Ys(0)[3] = std::nanf("");
    const PointBuffer b = Reduce(0);
    // 2 above the range: on Top; -1 below it: on Bottom; a value that is no number keeps the
    // height of the point before it.
    EXPECT_EQ(Ys(b), (std::vector<int>{25, 507, 266, 266}));

    SpectrumSlots[0].DisplayOffset = 0.25f;  // added to every ordinate
    EXPECT_EQ(Reduce(0)[2].y(), 266 - 120);
}

TEST_F(ScreenTrace, RowAndChannelFollowTheAxisModes) {
    // Secondary row: 10^(2 - A) percent; A = 1 gives 10 % of 0 .. 100.
    PutSpectrum(0, {300, 400}, {1, 1});
    YAxisMode = 1;
    EXPECT_EQ(Ys(Reduce(0, 0, 100)), (std::vector<int>{459, 459}));
    YAxisMode = 0;

    // Wavenumber mode reads Z and skips points with x <= 0.
    XAxisMode = 1;
    XAxisLeftWavenumber = 33000;
    XAxisRightWavenumber = 15000;
    SpectrumRecord& r = SpectrumSlots[1];
    PutSpectrum(1, {-5, 0, 400, 500}, {1, 1, 1, 1});
    HoldPrimaryRow(1);
    r.DisplayData.Zs(0)[2] = 0.5f;
    r.DisplayData.Zs(0)[3] = 0.5f;
    const PointBuffer b = Reduce(1);
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(b[0], QPoint(100 + static_cast<int>(std::lrint((33000 - 25000) * 800.0 / -18000 * -1)), 266));
    EXPECT_EQ(b[1].y(), 266);
}

TEST_F(ScreenTrace, ColumnsEndOnTheirLastValue) {
    // Three points in one column, then one outside the frame: the column is closed through both
    // extremes. Without the point outside it keeps its first point only.
    PutSpectrum(0, {500, 500.1f, 500.2f, 900}, {0.1f, 0.9f, 0.5f, 0.5f});
    EXPECT_EQ(Ys(Reduce(0)), (std::vector<int>{459, 73, 266}));
    PutSpectrum(1, {500, 500.1f, 500.2f}, {0.1f, 0.9f, 0.5f});
    EXPECT_EQ(Reduce(1).size(), 1u);
}

TEST_F(ScreenTrace, DrawnAsOnePolylineInTheSlotColour) {
    InitDefaultSettings();
    SpectrumKind = kModeAbsorption;
    XAxisLeftNm = 200;
    XAxisRightNm = 700;
    PutRamp(3, 50, 200, 10, [](int i) { return i / 50.0; });
    RecordingSurface s;
    DrawScreenTrace(s, 0, 49, 200, 700, 0, 1, frame, 3);
    const auto polylines = s.CallsOf(RecordingSurface::Kind::Polyline);
    ASSERT_EQ(polylines.size(), 1u);
    EXPECT_EQ(polylines[0].Points.size(), 50u);
    EXPECT_EQ(polylines[0].State.CurrentPen.Color, SpectrumSlots[3].Color);
    EXPECT_EQ(polylines[0].State.CurrentPen.Width, DispLineWidthSpec);
    EXPECT_EQ(s.State().CurrentPen, Pen{});  // the surface's pen is given back

    // Nothing for an empty index range or a range of no width.
    s.ClearCalls();
    DrawScreenTrace(s, 5, 5, 200, 700, 0, 1, frame, 3);
    DrawScreenTrace(s, 0, 49, 200, 200, 0, 1, frame, 3);
    DrawScreenTrace(s, 0, 49, 200, 700, 1, 1, frame, 3);
    EXPECT_TRUE(s.Calls().empty());
}

namespace {

// The reduction taken one point at a time, as the trace's comment says it: each point's column and
// height rounded to the nearest pixel (ties to even), x <= 0 passed over, a height that is no
// number keeping the one before (at first the top's), the walk ending at the first point outside
// the columns once it has begun.
PointBuffer PlainReduction(int16_t slot, float xMin, float xMax, float yMin, float yMax,
                           const PlotPixelFrame& f) {
    PointBuffer out;
    const SpectrumRecord& r = SpectrumSlots[slot];
    const int row = YAxisMode == 0 ? DisplayTable::kPrimaryRow : DisplayTable::kSecondaryRow;
    const float xf = static_cast<float>(f.Width) / (xMax - xMin);
    const float yf = static_cast<float>(f.SignedHeight) / (yMax - yMin);
    const int32_t lo = std::min(f.Left, f.Right), hi = std::max(f.Left, f.Right);
    const auto top = static_cast<float>(f.Top), bottom = static_cast<float>(f.Bottom);
    auto pix = [](float v) { return static_cast<int32_t>(std::nearbyint(v)); };
    int32_t held = pix(top);
    bool open = false;
    int32_t colX = 0, first = 0, most = 0, least = 0, latest = 0;
    for (int32_t i = 0; i < r.PointCount; ++i) {
        const float x = DisplayRow(r, DisplayTable::kPrimaryRow)[i].X;
        if (!(x > 0)) continue;
        const float fx = ((XAxisMode ? 1e7f / x : x) - xMin) * xf + static_cast<float>(f.Left);
        const int32_t column = std::fabs(fx) < 4e6f ? pix(fx) : (fx > 0 ? hi + 1 : lo - 1);
        if (column < lo || column > hi) {
            if (open) {
                AppendColumnExtremes(out, first, most, least, latest, colX);
                return out;
            }
            continue;
        }
        const SpectrumPoint& p = DisplayRow(r, row)[i];
        const float fy =
            ((XAxisMode ? p.Z : p.Y) + r.DisplayOffset - yMin) * yf + static_cast<float>(f.YOrigin);
        if (fy == fy) held = pix(std::min(std::max(fy, top), bottom));
        if (open && column == colX) {
            most = std::max(most, held);
            least = std::min(least, held);
            latest = held;
            continue;
        }
        if (open) AppendColumnExtremes(out, first, most, least, latest, colX);
        out.emplace_back(column, held);
        open = true;
        colX = column;
        first = most = least = latest = held;
    }
    return out;
}

}  // namespace

// Dense traces, hundreds of points to a column, taken several at a time where they stay in one
// column: seeded random traces with values that are no number, infinite or huge, points beyond the
// frame and x <= 0 here and there, in both axis modes, give the reduction point by point; the
// later rounds with x's in runs of equal values, in descending order, or both.
TEST_F(ScreenTrace, DenseColumnsGiveThePointByPointReduction) {
    uint32_t seed = 2026;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1 << 24);
    };
    const float odd[] = {std::nanf(""), INFINITY, -INFINITY, 1e30f, -1e30f, 3e38f, 5.5f, -4.0f};
    for (int round = 0; round < 56; ++round) {
        const int n = 8 + static_cast<int>(next() * 60000);
        const float start = 150 + next() * 100, span = 400 + next() * 400;
        PutRamp(0, n, start, span / static_cast<float>(n),
                [](int i) { return 0.5 + 0.3 * std::sin(i * 0.001); });
        HoldPrimaryRow(0);
        SpectrumRecord& r = SpectrumSlots[0];
        const float rarity = round % 4 == 0 ? 0.0f : 0.002f;
        for (int32_t i = 0; i < n; ++i) {
            for (int row : {DisplayTable::kPrimaryRow, DisplayTable::kSecondaryRow}) {
                float& y = r.DisplayData.Ys(row)[i];
                float& z = r.DisplayData.Zs(row)[i];
                y += (next() - 0.5f) * (round % 3 == 0 ? 0.8f : 0.02f);
                z = y * 0.75f;
                if (next() < rarity) y = odd[static_cast<int>(next() * 8)];
                if (next() < rarity) z = odd[static_cast<int>(next() * 8)];
            }
            SpectrumPoint& x = r.Points[static_cast<size_t>(i)];  // row 0's x
            if (next() < rarity / 4) x.X = odd[static_cast<int>(next() * 8)];
            if (next() < rarity / 4) x.X = -x.X;
        }
        SpectrumPoint* xs = r.Points.data();
        if (round >= 40 && round % 4 != 1) {
            // Runs of equal x: each x taken down to a multiple of a 32nd of a nanometre.
            for (int32_t i = 0; i < n; ++i) xs[i].X = std::floor(xs[i].X * 32) / 32;
        }
        if (round >= 40 && round % 4 != 0) {
            for (int32_t i = 0; i < n / 2; ++i) std::swap(xs[i].X, xs[n - 1 - i].X);
        }
        r.DisplayOffset = (next() - 0.5f) * 0.2f;
        XAxisMode = static_cast<int16_t>(round % 2);
        YAxisMode = static_cast<int16_t>(round / 2 % 2);
        const float xMin = 200 + next() * 50, xMax = 650 - next() * 50;
        const float yMin = round % 5 == 0 ? 0.49f : 0.0f, yMax = round % 5 == 0 ? 0.51f : 1.0f;
        const float left = XAxisMode ? 1e7f / xMin : xMin, right = XAxisMode ? 1e7f / xMax : xMax;
        SCOPED_TRACE(testing::Message() << "round " << round << ", " << n << " points");
        PointBuffer b;
        ReduceScreenTrace(b, 0, n - 1, left, right, yMin, yMax, frame, 0);
        EXPECT_EQ(b, PlainReduction(0, left, right, yMin, yMax, frame));
    }
    XAxisMode = 0;
    YAxisMode = 0;
}

// A walk narrowed to the columns a caller wants gives, from the last point left of them to the
// first point right of them, the points of the whole walk: seeded traces, dense and sparse, with
// runs of values that are no number (which keep the height before them) and values beyond the
// range, in both axis modes, each narrowed to windows at the edges and inside the frame.
TEST_F(ScreenTrace, NarrowedWalkKeepsTheWholeWalksPointsAroundTheWantedColumns) {
    uint32_t seed = 77;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1 << 24);
    };
    for (int round = 0; round < 24; ++round) {
        const int n = round % 3 == 0 ? 60 + static_cast<int>(next() * 200) : 2000 + static_cast<int>(next() * 40000);
        PutRamp(0, n, 250, 400.0f / static_cast<float>(n), [](int i) { return 0.5 + 0.45 * std::sin(i * 0.01); });
        HoldPrimaryRow(0);
        SpectrumRecord& r = SpectrumSlots[0];
        for (int32_t i = 0; i < n; ++i) {
            float* ys = r.DisplayData.Ys(DisplayTable::kPrimaryRow);
            float* zs = r.DisplayData.Zs(DisplayTable::kPrimaryRow);
            if (next() < 0.01f) {
                const int32_t run = 1 + static_cast<int32_t>(next() * 80);
                for (int32_t k = i; k < std::min(n, i + run); ++k) ys[k] = zs[k] = std::nanf("");
            } else if (next() < 0.01f) {
                ys[i] = zs[i] = 30;
            }
        }
        XAxisMode = static_cast<int16_t>(round % 2);
        const float left = XAxisMode ? 1e7f / 200 : 200, right = XAxisMode ? 1e7f / 700 : 700;
        TraceWindow whole{frame.Left, frame.Right, -HUGE_VALF, HUGE_VALF};
        PointBuffer all;
        ReduceTrace(all, 0, n - 1, left, right, 0, 1, frame, 0, whole);
        for (const auto& [from, to] : {std::pair{frame.Left - 50, frame.Left + 100}, std::pair{300, 420},
                                       std::pair{850, frame.Right + 40}, std::pair{500, 501}}) {
            SCOPED_TRACE(testing::Message() << "round " << round << ", columns " << from << " .. " << to);
            TraceWindow wanted = whole;
            wanted.WantedFrom = from;
            wanted.WantedTo = to;
            PointBuffer some;
            ReduceTrace(some, 0, n - 1, left, right, 0, 1, frame, 0, wanted);
            // The points from the last one left of the wanted columns to the first one right of them.
            const auto around = [from = from, to = to](const PointBuffer& b) {
                size_t s = 0, e = b.size();
                for (size_t i = 0; i < b.size(); ++i)
                    if (b[i].x() < from) s = i;
                for (size_t i = b.size(); i-- > 0;)
                    if (b[i].x() > to) e = i + 1;
                return PointBuffer(b.begin() + std::ptrdiff_t(std::min(s, b.size())),
                                   b.begin() + std::ptrdiff_t(e));
            };
            EXPECT_EQ(around(some), around(all));
            EXPECT_LE(some.size(), all.size());
        }
    }
    XAxisMode = 0;
}
