// The tick walk of one stretch of an axis, on stretches built by hand: which ticks it marks, and
// whether it marks the stretch's end, which tells the next side of a broken axis to leave its own
// mark there out.

#include "view/axis_ticks.h"

#include <gtest/gtest.h>

#include <vector>

using namespace lq;

namespace {

// A stretch from u0 to u1 over 100 pixels, ticked from `first` in steps of `step`.
TickStretch Stretch(float u0, float u1, double first, double step, int kFrom, bool startMarked) {
    TickStretch s;
    s.u0 = u0;
    s.u1 = u1;
    s.pixelLength = 100;
    s.range = static_cast<double>(u1) - u0;
    s.first = first;
    s.step = step;
    s.kFrom = kFrom;
    s.startMarked = startMarked;
    return s;
}

struct Visited {
    float v;
    bool marked;
    bool operator==(const Visited&) const = default;
};

void PrintTo(const Visited& t, std::ostream* out) { *out << t.v << (t.marked ? " marked" : " unmarked"); }

}  // namespace

TEST(AxisTicks, TheStartIsMarkedUnlessTheStretchBeforeMarksItAndTheEndWhenATickReachesIt) {
    struct Case {
        const char* name;
        TickStretch stretch;
        std::vector<Visited> ticks;
        bool marksEnd;
    } cases[] = {
        {"descending, a tick at each end", Stretch(2000, 400, 2000, -400, 0, false),
         {{2000, true}, {1600, true}, {1200, true}, {800, true}, {400, true}}, true},
        {"the start marked before", Stretch(2000, 400, 2000, -400, 0, true),
         {{2000, false}, {1600, true}, {1200, true}, {800, true}, {400, true}}, true},
        {"coarse ticks stopping short of the end", Stretch(12000, 2000, 10000, -5000, 0, false),
         {{10000, true}, {5000, true}}, false},
        {"the first tick past the start, marked either way", Stretch(2100, 400, 2000, -500, 0, true),
         {{2000, true}, {1500, true}, {1000, true}, {500, true}}, false},
        {"ascending, the walk starting a step early", Stretch(400, 2000, 400, 400, -1, false),
         {{0, false}, {400, true}, {800, true}, {1200, true}, {1600, true}, {2000, true}}, true},
        {"ascending, the start marked before", Stretch(2000, 3300, 2000, 500, 0, true),
         {{2000, false}, {2500, true}, {3000, true}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Visited> ticks;
        WalkTicks(c.stretch, [&](const AxisTick& t) { ticks.push_back({t.v, t.marked}); });
        EXPECT_EQ(ticks, c.ticks);
        EXPECT_EQ(MarksEnd(c.stretch), c.marksEnd);
    }
}
