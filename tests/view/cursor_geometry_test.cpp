#include <gtest/gtest.h>

#include "core/settings_state.h"
#include "core/state.h"
#include "view/read_out_cursors.h"

using namespace lq;

namespace {

class CursorGeometry : public ::testing::Test {
protected:
    void SetUp() override {
        InitProgramState();
        DepressionRatio = 3;
        frame.Left = 100;
        frame.Right = 900;
        frame.Width = 800;
        frame.Top = 25;
        frame.Bottom = 507;
    }
    void TearDown() override { InitProgramState(); }

    void Axis(int16_t mode, float left, float right) {
        XAxisMode = mode;
        if (mode == 0) {
            XAxisLeftNm = left;
            XAxisRightNm = right;
        } else {
            XAxisLeftWavenumber = left;
            XAxisRightWavenumber = right;
        }
    }

    PlotPixelFrame frame;
};

}  // namespace

TEST_F(CursorGeometry, PositionsMapToColumnsAndAreHeldToTheShownRange) {
    struct Case {
        const char* name;
        int16_t mode;
        float left, right;  // nm, or cm-1 in wavenumber mode (break at 2000, ratio 3)
        float x;
        float pixel, heldX;
    } cases[] = {
        {"nm", 0, 200, 700, 500, 580, 500},
        {"nm, half a pixel rounds up", 0, 200, 700, 500.3125f, 581, 500.3125f},
        {"nm, left of the range", 0, 200, 700, 100, 100, 200},
        {"nm, right of the range", 0, 200, 700, 800, 900, 700},
        {"nm, descending range", 0, 700, 200, 600, 260, 600},
        {"wavenumber, break outside the range", 1, 15000, 33000, 500, 322, 500},
        {"wavenumber, 5 nm counts as 10 nm and holds at the high end", 1, 15000, 33000, 5, 900, 1e7f / 33000},
        {"broken axis, left end", 1, 4000, 400, 2500, 100, 2500},
        {"broken axis, on the break", 1, 4000, 400, 5000, 335, 5000},
        {"broken axis, right part", 1, 4000, 400, 10000, 688, 10000},
        {"broken axis, beyond the left end", 1, 4000, 400, 2000, 100, 2500},
        {"broken axis, beyond the right end", 1, 4000, 400, 50000, 900, 25000},
        {"ascending broken axis, left part", 1, 400, 4000, 10000, 312, 10000},
        {"ascending broken axis, right part", 1, 400, 4000, 2500, 900, 2500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Axis(c.mode, c.left, c.right);
        const CursorPlace place = CursorColumn(c.x, frame);
        EXPECT_EQ(place.Pixel, c.pixel);
        EXPECT_NEAR(place.X, c.heldX, 1e-3);
    }
}

TEST_F(CursorGeometry, MouseColumnsGiveThePositionsBack) {
    struct Case {
        const char* name;
        int16_t mode;
        float left, right;
        float pixel, x;
    } cases[] = {
        {"nm", 0, 200, 700, 580, 500},
        {"wavenumber", 1, 15000, 33000, 100, 1e7f / 15000},
        {"broken axis, on the break", 1, 4000, 400, 335, 5000},
        {"broken axis, right part", 1, 4000, 400, 688, 1e7f / (2000 - 353.0f * 1600 / 565)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Axis(c.mode, c.left, c.right);
        const std::optional<float> x = PositionAtColumn(c.pixel, frame);
        ASSERT_TRUE(x);
        EXPECT_NEAR(*x, c.x, 1e-3 * c.x);
    }

    // Every column of the nm plot gives a position whose cursor stands on that column.
    Axis(0, 200, 700);
    for (int p = frame.Left; p <= frame.Right; ++p)
        ASSERT_EQ(CursorColumn(*PositionAtColumn(static_cast<float>(p), frame), frame).Pixel, p) << p;

    // A frame of no width gives no position.
    frame.Width = 0;
    EXPECT_FALSE(PositionAtColumn(300, frame));
}
