#include "view/plot_axes.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <cmath>
#include <vector>

#include "axis_break_cases.h"
#include "base/text/rounding.h"
#include "core/font_services.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "platform/drawing/painter_surface.h"
#include "platform/drawing/recording_surface.h"

using namespace lq;

namespace {

class PlotAxes : public ::testing::Test {
protected:
    void SetUp() override {
        InitProgramState();
        InitDefaultSettings();
    }
    void TearDown() override {
        InitProgramState();
        InitDefaultSettings();
    }
};

// Renders both axes into a white picture of the main plot's proportions.
QImage RenderAxes(float xLeft, float xRight, float yMin, float yMax, const QString& yTitle) {
    QImage image(900, 560, QImage::Format_RGB32);
    image.fill(Qt::white);
    PainterSurface surface(image);
    const PlotPixelFrame frame = ScreenPlotFrame(0, 0, image.width(), image.height());
    DrawScreenXAxis(surface, xLeft, xRight, AxisBreakWavenumber, frame, AxesColor, LabelColor, 1.0f);
    DrawScreenYAxis(surface, yMin, yMax, frame, yTitle, AxesColor, LabelColor, 1.0f);
    surface.End();
    return image;
}

// The main plot's frame in a picture box of 1200 x 1300 pixels: Left 150, Right 1150 (Width
// 1000), Top 54, Bottom = AxisY = YOrigin 1100.
PlotPixelFrame TestFrame() {
    return ScreenPlotFrame(0, 0, 1200, 1300);
}

using Kind = RecordingSurface::Kind;

struct Drawn {
    QPoint from, to;
    Pen pen;
};

std::vector<Drawn> LinesOf(const RecordingSurface& s, PenStyle style) {
    std::vector<Drawn> out;
    for (const auto& c : s.CallsOf(Kind::Line))
        if (c.State.CurrentPen.Style == style) out.push_back({c.Points[0], c.Points[1], c.State.CurrentPen});
    return out;
}

// Columns of the vertical lines (ticks, grid) in a pen style, in drawing order.
std::vector<int> Columns(const RecordingSurface& s, PenStyle style) {
    std::vector<int> out;
    for (const Drawn& d : LinesOf(s, style))
        if (d.from.x() == d.to.x() && d.from.y() != d.to.y()) out.push_back(d.from.x());
    return out;
}

// Rows of the horizontal lines in a pen style.
std::vector<int> Rows(const RecordingSurface& s, PenStyle style) {
    std::vector<int> out;
    for (const Drawn& d : LinesOf(s, style))
        if (d.from.y() == d.to.y() && d.from.x() != d.to.x()) out.push_back(d.from.y());
    return out;
}

// The texts drawn without turning, in order.
QStringList Texts(const RecordingSurface& s, bool turned = false) {
    QStringList out;
    for (const auto& c : s.CallsOf(Kind::Text))
        if ((c.Font.Escapement == 900) == turned) out << c.Text;
    return out;
}

int Pix(double v) {
    return ToInt32Or(v, 0);
}

}  // namespace

TEST_F(PlotAxes, RendersABrokenWavenumberAxisAndAMicrometreAxis) {
    GridDisplayOn = 1;
    XAxisMode = 1;
    const QImage wavenumbers = RenderAxes(4000, 400, -0.5f, 1.5f, YLabelA);
    XAxisMode = 0;
    GridDisplayOn = 0;
    const QImage micrometres = RenderAxes(200, 1100, 0, 100, YLabelT);
    // Both pictures are saved for a look by eye when LQ_PLOT_SCREENSHOTS names a folder.
    if (const QString dir = qEnvironmentVariable("LQ_PLOT_SCREENSHOTS"); !dir.isEmpty()) {
        EXPECT_TRUE(wavenumbers.save(QDir(dir).filePath(QStringLiteral("axes_wavenumber.png"))));
        EXPECT_TRUE(micrometres.save(QDir(dir).filePath(QStringLiteral("axes_micrometre.png"))));
    }

    const PlotPixelFrame f = ScreenPlotFrame(0, 0, 900, 560);
    auto inked = [](const QImage& image, const QRect& box) {
        int n = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x) n += image.pixelColor(x, y) != Qt::white;
        return n;
    };
    for (const QImage* image : {&wavenumbers, &micrometres}) {
        // The frame: axis lines solid in black.
        for (int x = f.Left; x < f.Right; x += 37) EXPECT_EQ(image->pixelColor(x, f.AxisY), Qt::black) << x;
        for (int y = f.Top; y < f.Bottom; y += 37) EXPECT_EQ(image->pixelColor(f.Left, y), Qt::black) << y;
        // Numbers under the axis, numbers left of it, and the turned title further left.
        EXPECT_GT(inked(*image, QRect(f.Left, f.AxisY + 2, f.Width, 18)), 100);
        EXPECT_GT(inked(*image, QRect(f.Left - 40, f.Top, 38, f.Bottom - f.Top)), 100);
        EXPECT_GT(inked(*image, QRect(0, f.Top, f.Left - 45, f.Bottom - f.Top)), 50);
    }
    // The grid of the broken axis: a dotted column at 3000 cm-1, half-way into the left part.
    const int column = f.Left + Pix(BrokenAxisLeftWidth(f.Width, 4000, 400, 2000, 3) / 2);
    const int dots = inked(wavenumbers, QRect(column, f.Top + 5, 1, f.Bottom - f.Top - 10));
    EXPECT_GT(dots, (f.Bottom - f.Top) / 4);
    EXPECT_LT(dots, (f.Bottom - f.Top) * 3 / 4);
    // Without the grid the micrometre plot is empty inside.
    EXPECT_EQ(inked(micrometres, QRect(f.Left + 10, f.Top + 10, f.Width - 20, f.Bottom - f.Top - 20)), 0);
}

TEST_F(PlotAxes, NanometreAxisTicksNumbersAndTitle) {
    RecordingSurface rec;
    const PlotPixelFrame f = TestFrame();
    DrawScreenXAxis(rec, 200, 700, 2000, f, 0x0000FF, 0x00FF00, 1.0f);

    // Frame lines in the axis pen: the top line and the axis line.
    const std::vector<int> rows = Rows(rec, PenStyle::Solid);
    EXPECT_EQ(rows, (std::vector<int>{54, 1100}));
    for (const Drawn& d : LinesOf(rec, PenStyle::Solid)) EXPECT_EQ(d.pen.Color, 0x0000FF);

    // Step 200 from 200 at 2 pixels per nm; ticks inside, 0.2 x 16.5 = 3.3 pixels long.
    EXPECT_EQ(Columns(rec, PenStyle::Solid), (std::vector<int>{150, 550, 950}));
    for (const Drawn& d : LinesOf(rec, PenStyle::Solid))
        if (d.from.x() == d.to.x()) {
            EXPECT_EQ(d.to.y(), 1097);
        }
    EXPECT_TRUE(LinesOf(rec, PenStyle::Dot).empty());  // no grid

    // Numbers centred under their ticks, 0.1 x 16.5 below the axis, in the label colour; then the
    // nm title.
    const auto texts = rec.CallsOf(Kind::Text);
    ASSERT_GE(texts.size(), 4u);
    EXPECT_EQ(texts[1].Text, QStringLiteral("400"));
    EXPECT_EQ(texts[1].Points[0], QPoint(550 - 11, 1102));  // "400" is 22.5 pixels wide
    EXPECT_EQ(texts[1].State.TextColor, 0x00FF00);
    EXPECT_EQ(Texts(rec).mid(0, 3), (QStringList{"200", "400", "600"}));
    EXPECT_EQ(Texts(rec).mid(3).join(QString()), QStringLiteral("λ/nm"));

    // Ticks outside point down and push the numbers below them.
    TickDirectionX = 1;
    RecordingSurface out;
    DrawScreenXAxis(out, 200, 700, 2000, f, 0, 0, 1.0f);
    for (const Drawn& d : LinesOf(out, PenStyle::Solid))
        if (d.from.x() == d.to.x()) {
            EXPECT_EQ(d.to.y(), 1103);
        }
    EXPECT_EQ(out.CallsOf(Kind::Text)[0].Points[0].y(), Pix(1100 + 3.3 + 1.65 / 2));
}

TEST_F(PlotAxes, LongNanometreRangesAreNumberedInMicrometres) {
    const PlotPixelFrame f = TestFrame();
    RecordingSurface rec;
    DrawScreenXAxis(rec, 200, 1100, 2000, f, 0, 0, 1.0f);
    EXPECT_EQ(Texts(rec).mid(0, 5), (QStringList{"0.2", "0.4", "0.6", "0.8", "1.0"}));
    EXPECT_EQ(Texts(rec).mid(5).join(QString()), QStringLiteral("λ/μm"));
    EXPECT_EQ(Columns(rec, PenStyle::Solid).front(), 150);

    RecordingSurface nm;
    DrawScreenXAxis(nm, 200, 1000, 2000, f, 0, 0, 1.0f);
    EXPECT_EQ(Texts(nm).mid(0, 5), (QStringList{"200", "400", "600", "800", "1000"}));
    EXPECT_EQ(Texts(nm).mid(5).join(QString()), QStringLiteral("λ/nm"));
}

TEST_F(PlotAxes, BrokenWavenumberAxis) {
    XAxisMode = 1;
    GridDisplayOn = 1;
    const PlotPixelFrame f = TestFrame();
    EXPECT_TRUE(AxisBreaks(4000, 400, 2000));
    EXPECT_FALSE(AxisBreaks(15000, 33000, 2000));
    EXPECT_FALSE(AxisBreaks(2000, 400, 2000));
    EXPECT_NEAR(BrokenAxisLeftWidth(1000, 4000, 400, 2000, 3), 1000 / 3.4, 1e-3);
    EXPECT_NEAR(BrokenAxisLeftWidth(1000, 400, 4000, 2000, 3), 1000 / (1 + 1.25 / 3), 1e-3);

    RecordingSurface rec;
    DrawScreenXAxis(rec, 4000, 400, 2000, f, 0, 0, 1.0f);
    // Left part 4000 .. 2000 over 1000 / 3.4 = 294.1 pixels in coarse steps of 1000; right part
    // 2000 .. 400 over the rest in steps of 400. The break is ticked and numbered once, by the left
    // part.
    EXPECT_EQ(Columns(rec, PenStyle::Solid), (std::vector<int>{150, 297, 444, 621, 797, 974, 1150}));
    EXPECT_EQ(Texts(rec).mid(0, 7), (QStringList{"4000", "3000", "2000", "1600", "1200", "800", "400"}));
    EXPECT_EQ(Texts(rec).mid(7).join(QString()), QStringLiteral("ν/cm-1"));
    // Grid: the left part's lines include its edges (Left and the break), the right part's
    // stop short of the break and of Right.
    EXPECT_EQ(Columns(rec, PenStyle::Dot), (std::vector<int>{150, 297, 444, 621, 797, 974}));
    for (const Drawn& d : LinesOf(rec, PenStyle::Dot)) {
        EXPECT_EQ(d.from.y(), 1100);
        EXPECT_EQ(d.to.y(), 54);
        EXPECT_EQ(d.pen.Width, 1);
        EXPECT_EQ(d.pen.Color, GridLineColor);
    }
}

TEST_F(PlotAxes, NarrowSidesOfABreakShowOnlyTheirEnds) {
    XAxisMode = 1;
    const PlotPixelFrame f = TestFrame();
    struct Case {
        float left, right;
        QStringList numbers;
    } cases[] = {
        {4000, 1900, {"4000", "3000", "2000", "1900"}},               // right side 13 % of the frame
        {2100, 400, {"2100", "2000", "1600", "1200", "800", "400"}},  // left side 2 %
        {15000, 33000, {"16000", "20000", "24000", "28000", "32000"}},        // break outside: unbroken
    };
    for (const Case& c : cases) {
        RecordingSurface rec;
        DrawScreenXAxis(rec, c.left, c.right, 2000, f, 0, 0, 1.0f);
        EXPECT_EQ(Texts(rec).mid(0, c.numbers.size()), c.numbers) << c.left << " .. " << c.right;
    }
}

TEST_F(PlotAxes, TheBreakIsNumberedOnceByTheSideThatReachesIt) {
    // The left side numbers the break where its ticks reach it, and the right side leaves its own
    // mark there out; where the left side's coarse ticks stop short of the break, the right side
    // numbers it.
    XAxisMode = 1;
    const PlotPixelFrame f = TestFrame();
    for (const lqtest::AxisBreakNumbers& c : lqtest::AxisBreakNumberCases()) {
        SCOPED_TRACE(c.name);
        RecordingSurface rec;
        DrawScreenXAxis(rec, c.left, c.right, 2000, f, 0, 0, 1.0f);
        EXPECT_EQ(Texts(rec).mid(0, c.numbers.size()), c.numbers);
        EXPECT_EQ(Texts(rec).mid(c.numbers.size(), 1), QStringList{"ν"});
    }
}

TEST_F(PlotAxes, GridSubdivisionsLeaveOutTheFrameEdges) {
    GridDisplayOn = 1;
    GridStepX = 5;
    RecordingSurface rec;
    DrawScreenXAxis(rec, 200, 700, 2000, TestFrame(), 0, 0, 1.0f);
    // Every 40 nm (80 pixels) between the edges: 230 .. 1070; none on 150 or 1150.
    std::vector<int> expected;
    for (int x = 230; x < 1150; x += 80) expected.push_back(x);
    EXPECT_EQ(Columns(rec, PenStyle::Dot), expected);

    GridStepX = 0;
    RecordingSurface none;
    DrawScreenXAxis(none, 200, 700, 2000, TestFrame(), 0, 0, 1.0f);
    EXPECT_TRUE(LinesOf(none, PenStyle::Dot).empty());
}

TEST_F(PlotAxes, VerticalAxisZeroLineNumbersAndTitle) {
    const PlotPixelFrame f = TestFrame();
    RecordingSurface rec;
    DrawScreenYAxis(rec, -0.5f, 1.5f, f, YLabelA, 0, 0x00FF00, 1.0f);

    // Axis line and the right frame line.
    const std::vector<int> columns = Columns(rec, PenStyle::Solid);
    ASSERT_GE(columns.size(), 2u);
    EXPECT_EQ(columns[0], 150);
    EXPECT_EQ(columns[1], 1150);
    // The dotted zero line at (1.5 x 1100 + 0.5 x 54) / 2 = 838.5, across the frame.
    const std::vector<Drawn> dotted = LinesOf(rec, PenStyle::Dot);
    ASSERT_EQ(dotted.size(), 1u);
    EXPECT_EQ(dotted[0].from, QPoint(150, 838));
    EXPECT_EQ(dotted[0].to, QPoint(1150, 838));
    EXPECT_EQ(dotted[0].pen.Color, ZeroLineColor);

    // Ticks every 0.5 from -0.5, pointing into the frame.
    EXPECT_EQ(Rows(rec, PenStyle::Solid), (std::vector<int>{1100, 838, 577, 316, 54}));
    for (const Drawn& d : LinesOf(rec, PenStyle::Solid))
        if (d.from.y() == d.to.y()) {
            EXPECT_GT(d.to.x(), 150);
        }
    // -0.5 is drawn with the Symbol font's minus; 0 stays "0".
    EXPECT_EQ(Texts(rec), (QStringList{"−", "0.5", "0", "0.5", "1.0", "1.5"}));
    // The title reads upwards, left of the widest number.
    const QStringList turned = Texts(rec, true);
    EXPECT_EQ(turned.join(QString()), QStringLiteral("Abs."));

    // 0 .. 1 has no zero line; equal ends draw the frame lines only.
    RecordingSurface plain;
    DrawScreenYAxis(plain, 0, 1, f, YLabelA, 0, 0, 1.0f);
    EXPECT_TRUE(LinesOf(plain, PenStyle::Dot).empty());
    EXPECT_EQ(Texts(plain), (QStringList{"0", "0.2", "0.4", "0.6", "0.8", "1.0"}));
    RecordingSurface flat;
    DrawScreenYAxis(flat, 2, 2, f, YLabelA, 0, 0, 1.0f);
    EXPECT_TRUE(flat.CallsOf(Kind::Text).empty());
    EXPECT_EQ(flat.CallsOf(Kind::Line).size(), 2u);
}

TEST_F(PlotAxes, VerticalNumbersStandLeftOfTheAxisAndTheTitleLeftOfThem) {
    const PlotPixelFrame f = TestFrame();
    for (int16_t direction : {0, 1}) {
        TickDirectionY = direction;
        RecordingSurface rec;
        DrawScreenYAxis(rec, 0, 1, f, YLabelA, 0, 0, 1.0f);
        // "X" in the recording surface's metrics is 15 high: major 3, minor 2.25.
        const auto texts = rec.CallsOf(Kind::Text);
        ASSERT_FALSE(texts.empty());
        const QPoint zero = texts[0].Points[0];  // "0", 7.5 wide -> 8 (halves to even)
        const float expectedX = direction == 0 ? 150 - 8 - 2.25f : 150 - 8 - 2.25f / 2 - 3;
        EXPECT_EQ(zero, QPoint(Pix(expectedX), Pix(1100 - 7.5))) << direction;
        // The widest number, "0.2" (22.5 -> 22), sets where the title goes.
        const int smallest = Pix(direction == 0 ? 150 - 22 - 2.25f : 150 - 22 - 2.25f / 2 - 3);
        int titleX = 0;
        for (const auto& c : texts)
            if (c.Font.Escapement == 900) {
                titleX = c.Points[0].x();
                break;
            }
        EXPECT_EQ(titleX, Pix(smallest - 22.0f - 3));  // title line 20 x 1.1, then major
        for (const Drawn& d : LinesOf(rec, PenStyle::Solid))
            if (d.from.y() == d.to.y() && d.from.x() == 150) {
                EXPECT_EQ(d.to.x(), direction == 0 ? 153 : 147);
            }
    }
}
