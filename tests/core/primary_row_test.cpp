// The value of a primary display row at any x: found by halving, it must give what a walk from the
// first point gives, on rows with repeated x values, at the points, between them and outside.

#include "core/primary_row.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <cmath>
#include <limits>

using namespace lq;

namespace {

SpectrumRecord RowOf(const std::vector<std::pair<float, float>>& points) {
    SpectrumRecord r;
    r.PointCount = static_cast<int32_t>(points.size());
    r.DisplayData.Reset(r.PointCount);
    for (int32_t i = 0; i < r.PointCount; ++i) {
        r.Points.push_back({points[i].first, points[i].second, points[i].second});
        r.DisplayData.Ys(DisplayTable::kPrimaryRow)[i] = points[i].second;
        r.DisplayData.Zs(DisplayTable::kPrimaryRow)[i] = points[i].second;
    }
    return r;
}

// The interpolation as a walk from the first point.
float Walked(const SpectrumRecord& r, float x) {
    const int32_t n = DisplayPointCount(r);
    if (n == 0) return 0;
    const DisplayRowView row = DisplayRow(r, DisplayTable::kPrimaryRow);
    if (x < row[0].X || x > row[n - 1].X) return 0;
    if (n == 1) return row[0].Y;
    int32_t i = 1;
    while (i < n - 1 && !(row[i].X >= x)) ++i;
    const double x0 = row[i - 1].X, x1 = row[i].X;
    if (x1 == x0) return 0;
    const double v = ((x1 - x) * row[i - 1].Y + (x - x0) * row[i].Y) / (x1 - x0);
    return std::isfinite(v) ? static_cast<float>(v) : 0.0f;
}

}  // namespace

TEST(PrimaryRow, HalvingGivesTheValuesOfTheWalk) {
    QRandomGenerator random(7);
    for (int trial = 0; trial < 50; ++trial) {
        SCOPED_TRACE(trial);
        std::vector<std::pair<float, float>> points;
        float x = 300;
        const int n = 1 + static_cast<int>(random.bounded(60));
        for (int i = 0; i < n; ++i) {
            if (random.bounded(4) != 0) x += static_cast<float>(random.bounded(3.0));  // some x repeat
            points.push_back({x, static_cast<float>(random.bounded(2.0) - 1.0)});
        }
        const SpectrumRecord r = RowOf(points);
        std::vector<float> queries = {299, std::numeric_limits<float>::quiet_NaN(), x + 1, x};
        for (const auto& p : points) {
            queries.push_back(p.first);
            queries.push_back(p.first + 0.25f);
        }
        for (const float q : queries) {
            const float expected = Walked(r, q);
            const float got = PrimaryRowValueAt(r, q);
            EXPECT_TRUE(got == expected || (std::isnan(got) && std::isnan(expected)))
                << q << " " << got << " " << expected;
        }
    }
}

TEST(PrimaryRow, ReadsOnlyTheRowsHeld) {
    SpectrumRecord r = RowOf({{400, 1}, {410, 2}});
    r.PointCount = 5;  // more points than the rows hold
    EXPECT_EQ(DisplayPointCount(r), 2);
    EXPECT_FLOAT_EQ(PrimaryRowValueAt(r, 405), 1.5f);
    EXPECT_EQ(PrimaryRowValueAt(r, 420), 0);
    r.PointCount = -1;
    EXPECT_EQ(PrimaryRowValueAt(r, 405), 0);
}
