// The default painting order of the page objects.

#include "page/model/draw_order.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "page/model/state.h"

using namespace lq;

namespace {

using Entries = std::vector<std::pair<int32_t, int32_t>>;

// Only used entries are compared. The end mark is checked separately where it matters.
Entries Used() {
    Entries out;
    for (int32_t i = 0; i < DrawOrderCount; ++i) out.emplace_back(DrawOrder[i].Kind, DrawOrder[i].Index);
    return out;
}

class DefaultDrawOrder : public ::testing::Test {
protected:
    void SetUp() override { Counts(0, 0, 0, 0, 0); }
    // Rebuilding after zeroing the counts leaves an order holding only the parameter block for
    // later tests.
    void TearDown() override {
        Counts(0, 0, 0, 0, 0);
        BuildDefaultDrawOrder();
    }
    static void Counts(int32_t pictures, int32_t circles, int32_t rectangles, int32_t arrows, int32_t texts) {
        WorkspacePictureCount = pictures;
        CircleCount = circles;
        RectangleCount = rectangles;
        ArrowCount = arrows;
        TextCount = texts;
    }
};

TEST_F(DefaultDrawOrder, PicturesCirclesRectanglesArrowsTextsThenTheParameterBlock) {
    Counts(2, 1, 0, 2, 1);
    // Stale entries are planted here. With seven objects the end mark must land on slot 7, and the
    // parameter block at slot 6 is expected to keep the index 42 already there.
    DrawOrder[7] = {5, 99};  // what a longer order left behind
    DrawOrder[6].Index = 42;
    EXPECT_EQ(BuildDefaultDrawOrder(), 7);
    const Entries expected = {{1, 1}, {1, 2}, {2, 0}, {4, 0}, {4, 1}, {5, 0}, {6, 42}};
    EXPECT_EQ(Used(), expected);
    EXPECT_EQ(DrawOrder[7].Kind, -1);
}

TEST_F(DefaultDrawOrder, AnEmptyPageHoldsOnlyTheParameterBlock) {
    EXPECT_EQ(BuildDefaultDrawOrder(), 1);
    EXPECT_EQ(DrawOrder[0].Kind, 6);
    EXPECT_EQ(DrawOrder[1].Kind, -1);
}

TEST_F(DefaultDrawOrder, CountsBeyondTheStoresStopAtTheirLimits) {
    // Counts are clamped to store limits. Pictures stop at 50 (indices 1..50), negative circles
    // give none, rectangles stop at 500, and arrows and texts at 200 each, plus the block: 951
    // entries.
    Counts(1000, -3, 100000, 201, 500);
    const int32_t n = BuildDefaultDrawOrder();
    EXPECT_EQ(n, 50 + 0 + 500 + 200 + 200 + 1);
    EXPECT_EQ(DrawOrder[49].Kind, 1);
    EXPECT_EQ(DrawOrder[49].Index, 50);
    EXPECT_EQ(DrawOrder[50].Kind, 3);
    EXPECT_EQ(DrawOrder[n - 1].Kind, 6);
    EXPECT_EQ(DrawOrder[n].Kind, -1);
}

}  // namespace

namespace {

TEST(MoveDrawOrderEntry, MovesOneEntryAndShiftsThoseBetween) {
    struct Case {
        int32_t from, to;
        std::vector<int32_t> indices;  // the entries' indices after the move, bottom to top
    };
    // A move takes out one entry, shifts the ones between by one, and puts it at the target: 1 to
    // 3 turns 0,1,2,3 into 0,2,3,1.
    const Case cases[] = {
        {1, 3, {0, 2, 3, 1}}, {3, 0, {3, 0, 1, 2}}, {2, 2, {0, 1, 2, 3}},
        {0, 4, {0, 1, 2, 3}},   // a position past the used entries moves nothing
        {-1, 2, {0, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        DrawOrderCount = 4;
        for (int32_t i = 0; i < 4; ++i) DrawOrder[i] = {kDrawCircle, i};
        DrawOrder[4] = {kDrawEndMark, 0};
        MoveDrawOrderEntry(c.from, c.to);
        std::vector<int32_t> got;
        for (int32_t i = 0; i < DrawOrderCount; ++i) got.push_back(DrawOrder[i].Index);
        EXPECT_EQ(got, c.indices);
        EXPECT_EQ(DrawOrder[4].Kind, kDrawEndMark);
    }
    // Resets the count before rebuilding, so later tests start from the default empty-page order.
    DrawOrderCount = 0;
    BuildDefaultDrawOrder();
}

}  // namespace
