// The segment and polygon clippers and the ellipse ring test, as tables of cases.

#include "page/paint/object_clipping.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

using namespace lq;

namespace {

const ClipRect kDown{0, 100, 0, 100};  // Top, Bottom, Left, Right: y grows downward
const ClipRect kUp{100, 0, 0, 100};    // y grows upward: Top is the greater bound

// ClipSegment returns 0 and writes the visible part to a and b, kept in the order of p and q. It
// returns -1 when nothing, or only a single point, is left; points on an edge count as inside. The
// diagonal from (-100, -50) to (200, 100) has slope 0.5, so it enters at (0, 0) and leaves at
// (100, 50).
TEST(ClipSegment, CasesOfTheTwoSlabs) {
    struct Case {
        const char* name;
        YDirection dir;
        ClipRect clip;
        QPoint p, q;
        int32_t result;
        QPoint a, b;
    };
    const Case cases[] = {
        {"inside", 1, kDown, {10, 20}, {30, 40}, 0, {10, 20}, {30, 40}},
        {"along the top edge", 1, kDown, {0, 0}, {50, 0}, 0, {0, 0}, {50, 0}},
        {"along the left edge", 1, kDown, {0, 10}, {0, 90}, 0, {0, 10}, {0, 90}},
        {"along the right edge", 1, kDown, {100, 90}, {100, 10}, 0, {100, 90}, {100, 10}},
        {"cut to the corner point by x", 1, kDown, {-10, -10}, {0, 0}, -1, {}, {}},
        {"cut to a point by y", 1, kDown, {0, -10}, {10, 0}, -1, {}, {}},
        {"left of the clip", 1, kDown, {-10, 5}, {-5, 5}, -1, {}, {}},
        {"below the clip", 1, kDown, {10, 101}, {90, 150}, -1, {}, {}},
        {"across in x", 1, kDown, {-50, 50}, {150, 50}, 0, {0, 50}, {100, 50}},
        {"across in x, from the right", 1, kDown, {150, 50}, {-50, 50}, 0, {100, 50}, {0, 50}},
        {"across in y", 1, kDown, {50, -50}, {50, 150}, 0, {50, 0}, {50, 100}},
        {"across in y, from below", 1, kDown, {50, 150}, {50, -50}, 0, {50, 100}, {50, 0}},
        {"diagonal through both slabs", 1, kDown, {-100, -50}, {200, 100}, 0, {0, 0}, {100, 50}},
        {"a point", 1, kDown, {50, 50}, {50, 50}, -1, {}, {}},
        {"upward: bounds swap", -1, kUp, {50, -50}, {50, 150}, 0, {50, 0}, {50, 100}},
        {"upward: between Bottom and Top", -1, kUp, {10, 20}, {30, 80}, 0, {10, 20}, {30, 80}},
        {"downward with swapped bounds sees nothing", 1, kUp, {10, 20}, {30, 80}, -1, {}, {}},
        // An exact bound of 0.4 lies right of x = 0, but a vertical segment is held against the
        // rounded bound, and a slanted one is cut at the rounded bound.
        {"vertical against a rounded bound", 1, {0, 100, 0.4f, 100}, {0, 10}, {0, 90}, 0, {0, 10}, {0, 90}},
        {"slanted against an exact bound", 1, {0, 100, 0.4f, 100}, {0, 50}, {10, 50}, 0, {0, 50}, {10, 50}},
        {"vertical right of a rounded bound", 1, {0, 100, 0, 99.6f}, {101, 10}, {101, 90}, -1, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both ends start at -999, so an end that is never written shows up.
        QPoint a(-999, -999), b(-999, -999);
        ASSERT_EQ(ClipSegment(c.dir, c.p, c.q, a, b, c.clip), c.result);
        // After a result of -1 the ends are not checked.
        if (c.result == 0) {
            EXPECT_EQ(a, c.a);
            EXPECT_EQ(b, c.b);
        }
    }
}

struct PolygonCase {
    const char* name;
    YDirection dir;
    ClipRect clip;
    // Holds edges + 1 points.
    std::vector<QPoint> points;    // closed
    std::vector<QPoint> expected;  // closed; empty: nothing visible
};

// In the corner case, the hypotenuse x + y = 200 meets x = 100 and y = 100 at the single point
// (100, 100), which appears once. In the rounding case, the edge from (103, 10) to (90, 13)
// crosses x = 100 at y = 10 + 3 × 3/13 ≈ 10.69, stored as 11. The enclosing square comes back
// starting from (100, 0).
TEST(ClipPolygon, CasesOfTheTwoPasses) {
    const PolygonCase cases[] = {
        {"inside, collinear points kept",
         1,
         kDown,
         {{10, 10}, {20, 10}, {30, 10}, {30, 30}, {10, 10}},
         {{10, 10}, {20, 10}, {30, 10}, {30, 30}, {10, 10}}},
        {"enclosing the clip",
         1,
         kDown,
         {{-10, -10}, {110, -10}, {110, 110}, {-10, 110}, {-10, -10}},
         {{100, 0}, {100, 100}, {0, 100}, {0, 0}, {100, 0}}},
        {"outside", 1, kDown, {{200, 10}, {300, 10}, {300, 50}, {200, 10}}, {}},
        {"above, over the whole width", 1, kDown, {{-10, -30}, {110, -30}, {110, -5}, {-10, -30}}, {}},
        {"a corner cut off",
         1,
         kDown,
         {{50, 50}, {150, 50}, {50, 150}, {50, 50}},
         {{50, 50}, {100, 50}, {100, 100}, {50, 100}, {50, 50}}},
        {"cut points rounded",
         1,
         kDown,
         {{90, 10}, {103, 10}, {90, 13}, {90, 10}},
         {{90, 10}, {100, 10}, {100, 11}, {90, 13}, {90, 10}}},
        {"upward: bounds swap",
         -1,
         kUp,
         {{-10, -10}, {110, -10}, {110, 110}, {-10, 110}, {-10, -10}},
         {{100, 0}, {100, 100}, {0, 100}, {0, 0}, {100, 0}}},
        {"downward with swapped bounds sees nothing", 1, kUp, {{10, 10}, {20, 10}, {20, 20}, {10, 10}}, {}},
        {"bounds rounded first",
         1,
         {0.4f, 99.6f, 0.4f, 99.6f},
         {{-10, -10}, {110, -10}, {110, 110}, {-10, 110}, {-10, -10}},
         {{100, 0}, {100, 100}, {0, 100}, {0, 0}, {100, 0}}},
    };
    for (const PolygonCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A closed list repeats its first point, so it has one edge fewer than it has points.
        const int32_t edges = static_cast<int32_t>(c.points.size()) - 1;
        std::vector<QPoint> out(ClippedPolygonRoom(edges), QPoint(-999, -999));
        // count starts at -5 to show that it is written.
        int32_t count = -5;
        // The return value equals the count written.
        EXPECT_EQ(ClipPolygon(c.dir, c.points, edges, out, count, c.clip), count);
        if (c.expected.empty()) {
            EXPECT_EQ(count, 0);
            continue;
        }
        // count is the number of edges in the result; out holds count + 1 points, closing on its
        // first.
        ASSERT_EQ(count, static_cast<int32_t>(c.expected.size()) - 1);
        EXPECT_EQ(std::vector<QPoint>(out.begin(), out.begin() + count + 1), c.expected);
    }
}

TEST(ClipPolygon, StartsAtFirstAndRefusesWhatWouldOverrunItsBuffers) {
    // The polygon read from index `first` on.
    const std::vector<QPoint> shifted{{999, 999}, {10, 10}, {20, 10}, {20, 20}, {10, 10}};
    std::vector<QPoint> out(ClippedPolygonRoom(3));
    int32_t count = 0;
    // Reading starts at index 1, so the point (999, 999) before it is ignored and the square comes
    // back with 3 edges, starting at (10, 10).
    ClipPolygon(1, shifted, 3, out, count, kDown, 1);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(out[0], QPoint(10, 10));

    // 201 edges: refused, nothing visible.
    std::vector<QPoint> many;
    // kMaxClipPolygonEdges + 2 points make one edge above the limit, and the pattern keeps every
    // point inside kDown.
    for (int i = 0; i <= kMaxClipPolygonEdges + 1; ++i) many.push_back(QPoint(10 + i % 7, 10 + i % 5));
    many.back() = many.front();
    std::vector<QPoint> big(ClippedPolygonRoom(kMaxClipPolygonEdges + 1));
    count = -1;
    // Above the limit, the clipper returns 0 and sets count to 0 without clipping.
    EXPECT_EQ(ClipPolygon(1, many, kMaxClipPolygonEdges + 1, big, count, kDown), 0);
    EXPECT_EQ(count, 0);

    // Too few points for the edges, or too small an output: refused.
    EXPECT_EQ(ClipPolygon(1, shifted, 4, out, count, kDown, 1), 0);
    // An output one point shorter than ClippedPolygonRoom(3) is refused.
    std::vector<QPoint> small(ClippedPolygonRoom(3) - 1);
    EXPECT_EQ(ClipPolygon(1, shifted, 3, small, count, kDown, 1), 0);

    // 200 edges crossing every side fit their buffers.
    std::vector<QPoint> zigzag;
    // The points alternate between x -50 and x 150, so every edge crosses both side bounds.
    for (int i = 0; i < kMaxClipPolygonEdges; ++i) zigzag.push_back(i % 2 ? QPoint(-50, i) : QPoint(150, i));
    zigzag.push_back(zigzag.front());
    std::vector<QPoint> zigOut(ClippedPolygonRoom(kMaxClipPolygonEdges));
    ClipPolygon(1, zigzag, kMaxClipPolygonEdges, zigOut, count, kDown);
    EXPECT_GT(count, 0);
    // The result closes on its first point.
    EXPECT_EQ(zigOut[count], zigOut[0]);
}

// InEllipseRing returns 0 on the ring within the tolerance, 1 inside and -1 outside, for an
// ellipse centred at the origin. The height semi axis is semiAxis × ratio, which is 5 for ratio
// 0.5. The point (7.0711, 7.0711) lies 10 from the centre at 45 degrees. Turned one way, that is
// the height axis, past 5; turned the other way, it is the width axis, on the ring. So the y
// direction reverses the turn.
TEST(InEllipseRing, OnInsideOutsideInBothDirections) {
    struct Case {
        const char* name;
        YDirection dir;
        float x, y, semiAxis, ratio, angle;
        int32_t result;
    };
    const Case cases[] = {
        {"circle: on", 1, 10, 0, 10, 1, 0, 0},
        {"circle: within the tolerance", 1, 10.15f, 0, 10, 1, 0, 0},
        {"circle: inside", 1, 5, 0, 10, 1, 0, 1},
        {"circle: outside", 1, 20, 0, 10, 1, 0, -1},
        {"ellipse: end of the width axis", 1, 10, 0, 10, 0.5f, 0, 0},
        {"ellipse: end of the height axis", 1, 0, 5, 10, 0.5f, 0, 0},
        {"ellipse: past the height axis", 1, 0, 10, 10, 0.5f, 0, -1},
        {"turned 90: the width axis runs along y", 1, 0, 10, 10, 0.5f, 90, 0},
        {"turned 45, downward: on the height axis, too far", 1, 7.0711f, 7.0711f, 10, 0.5f, 45, -1},
        {"turned 45, upward: the same point on the width axis", -1, 7.0711f, 7.0711f, 10, 0.5f, 45, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A point at 10.15 lies 1.5% beyond a semi axis of 10 and still counts as on the ring with
        // the tolerance 0.02 passed here.
        EXPECT_EQ(InEllipseRing(c.dir, c.x, c.y, 0, 0, c.semiAxis, c.ratio, c.angle, 0.02f), c.result);
    }
}

}  // namespace
