#include <gtest/gtest.h>

#include "view/plot_traces.h"

using namespace lq;

namespace {

std::vector<int> Ys(const PointBuffer& b) {
    std::vector<int> ys;
    for (const QPoint& p : b) ys.push_back(p.y());
    return ys;
}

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
