// The axes of the page's plot on a recording surface, in both y directions.

#include "page/paint/page_axes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "axis_break_cases.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "platform/drawing/recording_surface.h"
#include "plot_frames.h"
#include "view/plot_axes.h"

using namespace lq;
using lqtest::DownFrame;
using lqtest::UpFrame;

namespace {

using Kind = RecordingSurface::Kind;

// Pen widths that tell the lines apart.
constexpr int32_t kAxisPen = 5;
constexpr int32_t kTickPen = 3;
constexpr int32_t kGridPen = 2;
constexpr int32_t kZeroPen = 4;
constexpr float kDashUnit = 10;  // device units per mm

class PageAxes : public ::testing::Test {
protected:
    void SetUp() override {
        InitProgramState();
        InitDefaultSettings();
        XLabelL = QStringLiteral("\\< NMTITLE");
        XLabelM = QStringLiteral("\\< UMTITLE");
        XLabelN = QStringLiteral("\\< WNTITLE");
    }
    void TearDown() override {
        InitProgramState();
        InitDefaultSettings();
    }
};

ClipRect WholeDevice(YDirection d) {
    return d < 0 ? ClipRect{1000, 0, 0, 1000} : ClipRect{0, 1000, 0, 1000};
}

std::vector<RecordingSurface::Call> LinesWithPen(const RecordingSurface& s, int32_t width) {
    std::vector<RecordingSurface::Call> out;
    for (const auto& c : s.CallsOf(Kind::Line))
        if (c.State.CurrentPen.Width == width) out.push_back(c);
    return out;
}

std::vector<int> TickColumns(const RecordingSurface& s) {
    std::vector<int> out;
    for (const auto& c : LinesWithPen(s, kTickPen))
        if (c.Points[0].x() == c.Points[1].x()) out.push_back(c.Points[0].x());
    return out;
}

// The texts drawn, each call's characters, turned or upright (escapement 1, as the renderer draws them).
QStringList Texts(const RecordingSurface& s, bool turned = false) {
    QStringList out;
    for (const auto& c : s.CallsOf(Kind::Text))
        if ((std::abs(c.Font.Escapement) > 1) == turned) out << c.Text;
    return out;
}

void DrawX(RecordingSurface& rec, float left, float right, YDirection d = 1) {
    DrawXAxis(rec, d, left, right, AxisBreakWavenumber, d < 0 ? UpFrame() : DownFrame(), WholeDevice(d),
              0x0000FF, 0x00FF00, 1.0f, kAxisPen, kTickPen, kGridPen, kDashUnit);
}

void DrawY(RecordingSurface& rec, float minimum, float maximum, YDirection d = 1) {
    DrawYAxes(rec, d, minimum, maximum, d < 0 ? UpFrame() : DownFrame(), WholeDevice(d),
              QStringLiteral("\\< YTITLE"), 0x0000FF, 0x00FF00, 1.0f, kAxisPen, kTickPen, kZeroPen, kGridPen,
              kDashUnit);
}

}  // namespace

TEST_F(PageAxes, BrokenWavenumberAxisSharesTheFrameByTheDepressionRatio) {
    XAxisMode = 1;
    AxisBreakWavenumber = 2000;
    struct Case {
        float ratio;
        std::vector<int> columns;  // tick columns, left part then right part
        QStringList numbers;
    };
    const std::vector<Case> cases = {
        // 340 / 3.4 = 100 units left of the break, ticked by the coarse ladder (step -1000); the
        // right part by steps of -400, 1600 at Left + 160; 2000 once, by the left part.
        {3, {100, 150, 200, 260, 320, 380, 440}, {"4000", "3000", "2000", "1600", "1200", "800", "400"}},
        // round(340 / 5.8) = 59 units, under a fifth of the frame: ticked at its two ends only.
        {6, {}, {"4000", "2000", "1600", "1200", "800", "400"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ratio);
        DepressionRatio = c.ratio;
        int32_t wl = 0;
        ASSERT_TRUE(BrokenAxisLeftPixels(340, 4000, 400, 2000, DepressionRatio, wl));
        EXPECT_EQ(wl, c.ratio == 3 ? 100 : 59);
        RecordingSurface rec;
        DrawX(rec, 4000, 400);
        const std::vector<int> columns = TickColumns(rec);
        if (!c.columns.empty()) {
            EXPECT_EQ(columns, c.columns);
        }
        ASSERT_GE(columns.size(), 3u);
        EXPECT_EQ(columns.front(), 100);
        EXPECT_EQ(std::count(columns.begin(), columns.end(), 100 + wl), 1);  // the break, once
        EXPECT_EQ(columns.back(), 440);
        const QStringList texts = Texts(rec);
        EXPECT_EQ(texts.mid(0, static_cast<int>(c.numbers.size())), c.numbers);
        EXPECT_EQ(texts.mid(static_cast<int>(c.numbers.size())).join(QString()), QStringLiteral("WNTITLE"));
    }
    // A ratio of 0 cannot place the break of an ascending axis: no ticks, the title only.
    DepressionRatio = 0;
    int32_t wl = 0;
    EXPECT_FALSE(BrokenAxisLeftPixels(340, 400, 4000, 2000, DepressionRatio, wl));
    RecordingSurface rec;
    DrawX(rec, 400, 4000);
    EXPECT_TRUE(TickColumns(rec).empty());
    EXPECT_EQ(Texts(rec), QStringList{"WNTITLE"});
}

TEST_F(PageAxes, TheBreakIsNumberedOnceByTheSideThatReachesIt) {
    // The left side numbers the break where its ticks reach it, and the right side leaves its own
    // mark there out; where the left side's coarse ticks stop short of the break, the right side
    // numbers it.
    XAxisMode = 1;
    AxisBreakWavenumber = 2000;
    DepressionRatio = 3;
    for (const lqtest::AxisBreakNumbers& c : lqtest::AxisBreakNumberCases()) {
        SCOPED_TRACE(c.name);
        RecordingSurface rec;
        DrawX(rec, c.left, c.right);
        EXPECT_EQ(Texts(rec), c.numbers + QStringList{"WNTITLE"});
    }
}

TEST_F(PageAxes, NanometreAndMicrometreNumbering) {
    struct Case {
        float left, right;
        QStringList numbers;
        QString title;
    };
    const std::vector<Case> cases = {
        // A range of 500 takes the step 200: the tick-step rule lands a hair above its bound of 5.
        {200, 700, {"200", "400", "600"}, "NMTITLE"},
        {200, 1100, {"0.2", "0.4", "0.6", "0.8", "1.0"}, "UMTITLE"},
        {0.0001f, 0.0006f, {}, "NMTITLE"},  // ends under 0.001: mantissa and power of ten
        {500, 500, {}, "NMTITLE"},          // no ticks, the title all the same
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.title + QString::number(c.right)).toStdString());
        RecordingSurface rec;
        DrawX(rec, c.left, c.right);
        const QStringList texts = Texts(rec);
        ASSERT_FALSE(texts.isEmpty());
        EXPECT_EQ(texts.last(), c.title);
        if (!c.numbers.isEmpty()) {
            EXPECT_EQ(texts.mid(0, texts.size() - 1), c.numbers);
        }
        if (c.left == c.right) {
            EXPECT_TRUE(TickColumns(rec).empty());
            EXPECT_EQ(texts.size(), 1);
        }
        if (c.right < 0.001f) {
            EXPECT_TRUE(texts.join(QString()).contains(QStringLiteral("10")));
        }
    }
}

TEST_F(PageAxes, TicksAndNumbersFollowTheYDirection) {
    // Ticks inside point into the frame: up the page when y grows downward, to larger y when it
    // grows upward; numbers hang below the axis either way.
    for (YDirection d : {YDirection{1}, YDirection{-1}}) {
        SCOPED_TRACE(d);
        RecordingSurface rec;
        DrawX(rec, 200, 700, d);
        const float major = 0.3f * 1.1f * PrintFontXNumber.Size;
        for (const auto& c : LinesWithPen(rec, kTickPen)) {
            EXPECT_EQ(c.Points[0].y(), 500);
            EXPECT_EQ(c.Points[1].y(), static_cast<int>(std::lround(500 - d * major)));
        }
        const auto texts = rec.CallsOf(Kind::Text);
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(d * (texts[0].Points[0].y() - 500) > 0, true);
    }
}

TEST_F(PageAxes, ClipCutsTheAxisAndItsTicks) {
    RecordingSurface rec;
    const ClipRect clip{0, 1000, 0, 300};
    DrawXAxis(rec, 1, 200, 700, 2000, DownFrame(), clip, 0, 0, 1.0f, kAxisPen, kTickPen, kGridPen, kDashUnit);
    for (int x : TickColumns(rec)) EXPECT_LE(x, 300);
    EXPECT_EQ(TickColumns(rec), (std::vector<int>{100, 236}));  // 200 and 400 nm; 600 nm lies at 372
    for (const auto& c : LinesWithPen(rec, kAxisPen))
        EXPECT_LE(std::max(c.Points[0].x(), c.Points[1].x()), 300);

    // A frame wholly right of the clip draws nothing at all.
    RecordingSurface none;
    DrawXAxis(none, 1, 200, 700, 2000, DownFrame(), ClipRect{0, 1000, 0, 90}, 0, 0, 1.0f, kAxisPen, kTickPen,
              kGridPen, kDashUnit);
    EXPECT_TRUE(none.Calls().empty());
}

TEST_F(PageAxes, ZeroLineAndEmptyVerticalRange) {
    struct Case {
        float minimum, maximum;
        bool zeroLine;
        bool numbers;
    };
    const std::vector<Case> cases = {{-0.1f, 1.0f, true, true}, {0, 1.0f, false, true}, {1, 1, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.minimum << " .. " << c.maximum);
        RecordingSurface rec;
        DrawY(rec, c.minimum, c.maximum);
        const auto zero = LinesWithPen(rec, kZeroPen);
        EXPECT_EQ(!zero.empty(), c.zeroLine);
        // round((1.0 x 500 + 0.1 x 100) / 1.1) = 464, dashed in style 2 across the frame.
        for (const auto& z : zero) {
            EXPECT_EQ(z.Points[0].y(), 464);
            EXPECT_EQ(z.Points[1].y(), 464);
            EXPECT_GE(std::min(z.Points[0].x(), z.Points[1].x()), 100);
            EXPECT_LE(std::max(z.Points[0].x(), z.Points[1].x()), 440);
        }
        if (c.zeroLine) {
            EXPECT_GT(zero.size(), 3u);
        }
        // The axis line and the right frame line, and the title turned by 90 degrees.
        EXPECT_EQ(LinesWithPen(rec, kAxisPen).size(), 2u);
        EXPECT_EQ(Texts(rec, true).join(QString()), QStringLiteral("YTITLE"));
        EXPECT_EQ(!Texts(rec).isEmpty(), c.numbers);
    }
}

TEST_F(PageAxes, VerticalNumbersRunUpTheFrameInBothDirections) {
    for (YDirection d : {YDirection{1}, YDirection{-1}}) {
        SCOPED_TRACE(d);
        RecordingSurface rec;
        DrawY(rec, 0, 1.0f, d);
        EXPECT_EQ(Texts(rec), (QStringList{"0", "0.2", "0.4", "0.6", "0.8", "1.0"}));
        std::vector<int> rows;
        for (const auto& c : LinesWithPen(rec, kTickPen)) rows.push_back(c.Points[0].y());
        // 0 at YOrigin (500), 1.0 at Top (100 down, 900 up).
        ASSERT_EQ(rows.size(), 6u);
        EXPECT_EQ(rows.front(), 500);
        EXPECT_EQ(rows.back(), d > 0 ? 100 : 900);
        // The title stands left of every number.
        const auto texts = rec.CallsOf(Kind::Text);
        int leftmostNumber = 100;
        for (const auto& t : texts)
            if (std::abs(t.Font.Escapement) <= 1) leftmostNumber = std::min(leftmostNumber, t.Points[0].x());
        for (const auto& t : texts)
            if (std::abs(t.Font.Escapement) > 1) {
                EXPECT_LT(t.Points[0].x(), leftmostNumber);
            }
    }
}

TEST_F(PageAxes, GridLinesPerTickIntervalAndTheirDashes) {
    GridDisplayOn = 1;
    GridStepX = 0;
    GridStepY = 5;
    RecordingSurface rec;
    DrawX(rec, 200, 700);
    DrawY(rec, 0, 1.0f);
    const auto grid = LinesWithPen(rec, kGridPen);
    ASSERT_FALSE(grid.empty());
    std::set<int> rows;
    for (const auto& c : grid) {
        EXPECT_EQ(c.Points[0].y(), c.Points[1].y()) << "no vertical grid with GridStepX 0";
        rows.insert(c.Points[0].y());
        // Style 2 with a period of GridWidth x 2 mm = 40 units: dashes of 0.3 x 40.
        EXPECT_LE(std::abs(c.Points[1].x() - c.Points[0].x()), 13);
    }
    // Five rows per step of 0.2, strictly inside the frame: 0.04 .. 0.96.
    EXPECT_EQ(rows.size(), 24u);
    EXPECT_EQ(*rows.begin(), 116);
    EXPECT_EQ(*rows.rbegin(), 484);
    // In colour mode the grid takes GridLineColor, in the black modes black.
    GridLineColor = 0x00AA00;
    for (int16_t mode : {int16_t{0}, int16_t{2}}) {
        PrintMode = mode;
        RecordingSurface again;
        DrawY(again, 0, 1.0f);
        for (const auto& c : LinesWithPen(again, kGridPen))
            EXPECT_EQ(c.State.CurrentPen.Color, mode == 0 ? 0x00AA00 : 0);
    }
}
