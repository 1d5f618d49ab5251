// The extreme search on its own: how candidates open, follow and close, the threshold, the end of
// the range, the list's bound.

#include "dialogs/peak_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

using namespace lq;

namespace {

// The points' x values start at 400 and step by one, and each value fills both of the other
// fields; for example, {0, 1, 0} gives x 400, 401, 402.
PointArray RowOf(const std::vector<float>& ys) {
    PointArray row;
    for (size_t i = 0; i < ys.size(); ++i) row.push_back({400.0f + static_cast<float>(i), ys[i], ys[i]});
    return row;
}

std::vector<int32_t> Search(const std::vector<float>& ys, float threshold, float noise, ExtremeKind kind,
                            int32_t start = 0, int32_t end = -1) {
    std::array<int32_t, kMaxPeaks + 1> list{};
    const PointArray row = RowOf(ys);
    // A negative end stands for the last index, so five values search 0..4.
    if (end < 0) end = static_cast<int32_t>(ys.size()) - 1;
    // The list has room for kMaxPeaks + 1 entries, and only the first n that come back are read.
    const int32_t n = SearchExtremes(row.data(), start, end, threshold, noise, kind, list);
    // The same values as a row held apart from the points, one float a value, give the same list.
    std::array<int32_t, kMaxPeaks + 1> held{};
    const DisplayRowView plane(row.data(), ys.data(), ys.data(), 1);
    EXPECT_EQ(SearchExtremes(plane, start, end, threshold, noise, kind, held), n);
    // Only the first n entries are compared; the entries past n are not checked in either list.
    EXPECT_TRUE(std::equal(list.begin(), list.begin() + n, held.begin()));
    return {list.begin(), list.begin() + n};
}

// In the noise cases, 1 and 0.996 differ by 0.004, less than the noise of 0.005, so the maxima
// join and only the higher one at index 3 is listed. 1 and 0.99 differ by 0.01, so both 1 and 3
// are listed. A value equal to the threshold, 0.5 for peaks or 100 for dips, is left out.
TEST(PeakSearch, CandidatesAndTheirEnds) {
    struct Case {
        const char* what;
        std::vector<float> ys;
        float threshold, noise;
        ExtremeKind kind;
        std::vector<int32_t> found;
    };
    const Case cases[] = {
        {"a flat top lists its first point", {0, 1, 1, 1, 0}, 0.01f, 0.005f, ExtremeKind::Peaks, {1}},
        {"a valley within the noise joins two maxima",
         {0, 1, 0.996f, 1.2f, 0},
         0.01f,
         0.005f,
         ExtremeKind::Peaks,
         {3}},
        {"a valley deeper than the noise parts them",
         {0, 1, 0.99f, 1.2f, 0},
         0.01f,
         0.005f,
         ExtremeKind::Peaks,
         {1, 3}},
        {"a maximum still falling at the end is open",
         {0, 0.5f, 0.498f},
         0.01f,
         0.005f,
         ExtremeKind::Peaks,
         {}},
        {"a rise within the noise is no candidate", {0, 0.004f, 0}, 0, 0.005f, ExtremeKind::Peaks, {}},
        {"a maximum at the threshold is not listed",
         {0, 0.5f, 0, 0.7f, 0},
         0.5f,
         0.005f,
         ExtremeKind::Peaks,
         {3}},
        {"dips below the threshold; one at it is not listed",
         {110, 100, 110, 80, 110},
         100,
         0.5f,
         ExtremeKind::Dips,
         {3}},
        {"dips: a flat bottom lists its first point", {100, 50, 50, 100}, 100, 0.5f, ExtremeKind::Dips, {1}},
        {"nothing is sought for other modes", {0, 1, 0}, 0, 0, ExtremeKind::None, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Search(c.ys, c.threshold, c.noise, c.kind), c.found);
    }
}

// With maxima at 1, 3 and 5, the range 2..5 lists only 3, because 5 is the range's last point and
// its maximum is never closed. A start past the end lists nothing.
TEST(PeakSearch, OnlyTheRangeIsSearched) {
    const std::vector<float> ys{0, 1, 0, 1, 0, 1, 0};
    EXPECT_EQ(Search(ys, 0.01f, 0.005f, ExtremeKind::Peaks, 2, 5), (std::vector<int32_t>{3}));
    EXPECT_TRUE(Search(ys, 0.01f, 0.005f, ExtremeKind::Peaks, 4, 3).empty());
}

TEST(PeakSearch, StopsAtTheListsBoundWithTheLowestIndices) {
    std::vector<float> ys;
    // The values alternate 0, 1, so maxima stand at every odd index, three times more than the
    // list can hold.
    for (int i = 0; i < 3 * kMaxPeaks; ++i) ys.push_back(static_cast<float>(i % 2));
    const std::vector<int32_t> found = Search(ys, 0.01f, 0.005f, ExtremeKind::Peaks);
    ASSERT_EQ(found.size(), static_cast<size_t>(kMaxPeaks));
    for (int32_t r = 0; r < kMaxPeaks; ++r) EXPECT_EQ(found[static_cast<size_t>(r)], 2 * r + 1);
}

// The points lie at x 400 to 404. A cursor pair gives the indices between them, with the upper
// cursor's own point left out; both cursors below the points give 0..-1, an empty range.
TEST(PeakSearch, RangeBetweenTheCursors) {
    const PointArray row = RowOf({0, 0, 0, 0, 0});  // x 400 .. 404
    struct Case {
        float a, b;
        int32_t start, end;
    };
    const Case cases[] = {
        {401, 403, 1, 2},        // the upper cursor's own point is left out
        {403.5f, 401.5f, 2, 3},  // either order
        {399, 410, 0, 4},        // cursors outside the points: bounded by the first and the last
        {405, 420, 4, 4},        // both beyond: a single point, nothing to search
        {390, 395, 0, -1},       // both below
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " .. " << c.b);
        // The -9 marks show which outputs the call wrote.
        int32_t start = -9, end = -9;
        ASSERT_TRUE(PeakSearchRange(row.data(), 5, c.a, c.b, start, end));
        EXPECT_EQ(start, c.start);
        EXPECT_EQ(end, c.end);
    }
    int32_t start = -9, end = -9;
    // With no points the call fails and leaves the outputs as they were.
    EXPECT_FALSE(PeakSearchRange(row.data(), 0, 400, 401, start, end));
    EXPECT_EQ(start, -9);
}

}  // namespace
