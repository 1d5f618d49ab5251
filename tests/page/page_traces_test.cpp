// Spectrum traces on a page and the trace layer, on a recording surface.

#include "page/paint/page_traces.h"

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "../view/spectrum_fixture.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "page/paint/page_axes.h"
#include "platform/drawing/painter_surface.h"
#include "platform/drawing/recording_surface.h"
#include "plot_frames.h"
#include "view/plot_traces.h"

using namespace lq;
using lqtest::DownFrame;
using lqtest::PutRamp;
using lqtest::UpFrame;

namespace {

using Kind = RecordingSurface::Kind;
constexpr float kUnitsPerMm = 10;

class PageTraces : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset() {
        InitProgramState();
        InitDefaultSettings();
    }
};

const ClipRect kWholeDown{0, 1000, 0, 1000};
const ClipRect kWholeUp{1000, 0, 0, 1000};

// The view 200 .. 700 nm, 0 .. 1.
void ShowNmView() {
    XAxisMode = 0;
    YAxisMode = 0;
    XAxisLeftNm = 200;
    XAxisRightNm = 700;
    YRangeMin = 0;
    YRangeMax = 1;
}

// Slot 0: a flat line at 0.5 over 200 .. 700 nm, every nm, in the view 200 .. 700 nm, 0 .. 1.
void FlatSlot(int16_t lineStyle = 0, int16_t lineWidth = 3) {
    PutRamp(0, 501, 200, 1, [](int) { return 0.5; });
    SpectrumSlots[0].Color = 0x0000FF;
    SpectrumSlots[0].LineStyle = lineStyle;
    SpectrumSlots[0].LineWidth = lineWidth;
    ShowNmView();
}

std::vector<RecordingSurface::Call> Lines(const RecordingSurface& s) {
    return s.LinesDrawn();
}

// The lines joined where one begins at the end of the one before: the dashes as the eye sees them.
std::vector<std::pair<QPoint, QPoint>> Runs(const RecordingSurface& s) {
    std::vector<std::pair<QPoint, QPoint>> runs;
    for (const auto& l : Lines(s)) {
        if (!runs.empty() && runs.back().second == l.Points[0])
            runs.back().second = l.Points[1];
        else
            runs.emplace_back(l.Points[0], l.Points[1]);
    }
    return runs;
}

// A bitmap surface that draws the lines it is handed one at a time, as LineTo calls draw them.
class LineByLineSurface : public PainterSurface {
public:
    using PainterSurface::PainterSurface;

protected:
    void DrawPolylineTo(QPoint from, std::span<const QPoint> points) override {
        Surface::DrawPolylineTo(from, points);
    }
};

// The trace layer drawn on a bitmap by a surface of the given kind.
template <class SurfaceKind>
QImage TraceLayerImage(const ClipRect& clip) {
    QImage image(560, 620, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        SurfaceKind dc(image);
        DrawTraceLayer(dc, 1, DownFrame(), clip, kUnitsPerMm);
    }
    return image;
}

}  // namespace

TEST_F(PageTraces, OnBitmapsTracesHaveThePixelsOfTheirLinesOneByOne) {
    // 5001 points, about 15 to a column, swinging past both ends of the y range.
    PutRamp(0, 5001, 200, 0.1f, [](int i) { return 0.5 + 0.6 * std::sin(i / 400.0) + 0.08 * std::sin(i * 1.7); });
    SpectrumSlots[0].Color = 0x2040C0;
    ShowNmView();
    struct Look {
        int16_t printMode, style;
    };
    const Look looks[] = {{0, 2}, {2, 0}, {2, 1}, {2, 2}, {2, 5}, {2, 7}, {2, 9}};
    const ClipRect clips[] = {kWholeDown, ClipRect{200, 450, 150, 400}};
    QImage blank(560, 620, QImage::Format_RGB32);
    blank.fill(Qt::white);
    for (const Look& look : looks) {
        for (int16_t width : {int16_t{0}, int16_t{3}, int16_t{10}}) {
            for (const ClipRect& clip : clips) {
                SCOPED_TRACE(testing::Message() << "mode " << look.printMode << ", style " << look.style
                                                << ", width " << width << ", clip top " << clip.Top);
                PrintMode = look.printMode;
                SpectrumSlots[0].LineStyle = look.style;
                SpectrumSlots[0].LineWidth = width;
                const QImage joined = TraceLayerImage<PainterSurface>(clip);
                EXPECT_EQ(joined, TraceLayerImage<LineByLineSurface>(clip));
                EXPECT_NE(joined, blank);
            }
        }
    }
}

TEST_F(PageTraces, PrintModeChoosesColourAndDashes) {
    FlatSlot(2, 3);
    struct Case {
        int16_t mode;
        int32_t colour;
        bool dashed;
    };
    for (const Case& c : {Case{0, 0x0000FF, false}, Case{1, 0, false}, Case{2, 0, true}}) {
        SCOPED_TRACE(c.mode);
        PrintMode = c.mode;
        RecordingSurface rec;
        DrawTraceLayer(rec, 1, DownFrame(), kWholeDown, kUnitsPerMm);
        const auto lines = Lines(rec);
        ASSERT_FALSE(lines.empty());
        for (const auto& l : lines) {
            EXPECT_EQ(l.State.CurrentPen.Color, c.colour);
            EXPECT_EQ(l.State.CurrentPen.Width, 3);  // 0.3 mm at 10 units per mm
            EXPECT_EQ(l.State.CurrentPen.Style, PenStyle::Solid);
            EXPECT_EQ(l.Points[0].y(), 300);
        }
        const auto runs = Runs(rec);
        if (!c.dashed) {
            // One solid run from the first column to the last point drawn.
            ASSERT_EQ(runs.size(), 1u);
            EXPECT_EQ(runs[0].first.x(), 100);
            EXPECT_GE(runs[0].second.x(), 439);
            continue;
        }
        // Style 2 ("鎖線(1)") with a period of 20 line widths: 20 x 0.3 mm = 60 units. Its dashes
        // cover 0 .. 0.3 and 0.5 .. 0.8 of each period, so they begin every 30 units and are 18 long.
        ASSERT_EQ(runs.size(), 12u);
        for (size_t i = 0; i < runs.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(runs[i].first.x(), 100 + 30 * static_cast<int>(i));
            const int length = runs[i].second.x() - runs[i].first.x();
            if (i + 1 < runs.size()) {
                EXPECT_NEAR(length, 18, 1);
            } else {
                EXPECT_LE(length, 18);  // the trace ends inside this dash
            }
        }
    }
}

TEST_F(PageTraces, BrokenAxisDrawsEachTraceInTwoParts) {
    // 2500 .. 25000 nm is 4000 .. 400 cm-1, broken at 2000 cm-1 (5000 nm).
    PutRamp(0, 2251, 2500, 10, [](int i) { return 0.2 + 0.0002 * i; });
    SpectrumSlots[0].LineWidth = 1;
    XAxisMode = 1;
    XAxisLeftWavenumber = 4000;
    XAxisRightWavenumber = 400;
    AxisBreakWavenumber = 2000;
    DepressionRatio = 3;
    YRangeMin = 0;
    YRangeMax = 1;

    const PlotPixelFrame f = DownFrame();
    std::array<TracePart, 2> parts;
    ASSERT_EQ(TraceParts(f, parts), 2);
    EXPECT_EQ(parts[0].Frame.Width + parts[1].Frame.Width, f.Width);
    EXPECT_EQ(parts[0].Frame.Left, f.Left);
    EXPECT_EQ(parts[0].Frame.Right, f.Left + 100);
    EXPECT_EQ(parts[1].Frame.Left, f.Left + 100);
    EXPECT_EQ(parts[1].Frame.Right, f.Right);
    EXPECT_FLOAT_EQ(parts[0].XMax, 2000);
    EXPECT_FLOAT_EQ(parts[1].XMin, 2000);

    RecordingSurface rec;
    DrawTraceLayer(rec, 1, f, kWholeDown, kUnitsPerMm);
    const auto lines = Lines(rec);
    ASSERT_FALSE(lines.empty());
    int leftOfBreak = 0, rightOfBreak = 0;
    for (const auto& l : lines) {
        const int x0 = std::min(l.Points[0].x(), l.Points[1].x());
        const int x1 = std::max(l.Points[0].x(), l.Points[1].x());
        EXPECT_FALSE(x0 < 200 && x1 > 200) << "no line crosses the break";
        leftOfBreak += x1 <= 200;
        rightOfBreak += x0 >= 200;
    }
    EXPECT_GT(leftOfBreak, 50);
    EXPECT_GT(rightOfBreak, 100);

    // Without the break (nm display) one part covers the frame.
    XAxisMode = 0;
    ASSERT_EQ(TraceParts(f, parts), 1);
    EXPECT_EQ(parts[0].Frame.Width, f.Width);
}

TEST_F(PageTraces, HeldToTheFrameCutByTheClip) {
    // A ramp from -0.5 to 1.5 leaves the frame at both ends of the y range.
    PutRamp(0, 501, 200, 1, [](int i) { return -0.5 + 2.0 * i / 500; });
    SpectrumSlots[0].LineWidth = 1;
    ShowNmView();
    struct Case {
        ClipRect clip;
        int low, high;  // the band of y the lines keep to
        int left, right;
    };
    for (const Case& c :
         {Case{kWholeDown, 100, 500, 100, 440}, Case{ClipRect{200, 450, 150, 400}, 200, 450, 150, 400}}) {
        SCOPED_TRACE(c.clip.Top);
        RecordingSurface rec;
        DrawTraceLayer(rec, 1, DownFrame(), c.clip, kUnitsPerMm);
        const auto lines = Lines(rec);
        ASSERT_FALSE(lines.empty());
        int lowest = 10000, highest = -10000;
        for (const auto& l : lines)
            for (const QPoint& p : l.Points) {
                EXPECT_GE(p.y(), c.low);
                EXPECT_LE(p.y(), c.high);
                EXPECT_GE(p.x(), c.left);
                EXPECT_LE(p.x(), c.right);
                lowest = std::min(lowest, p.y());
                highest = std::max(highest, p.y());
            }
        EXPECT_EQ(lowest, c.low);  // cut at the band's edges, not dropped
        EXPECT_EQ(highest, c.high);
    }
}

TEST_F(PageTraces, UpwardDevicePutsLargerValuesHigher) {
    FlatSlot();
    YRangeMax = 2;  // 0.5 of 0 .. 2: a quarter of the way up from YOrigin
    for (YDirection d : {YDirection{1}, YDirection{-1}}) {
        SCOPED_TRACE(d);
        RecordingSurface rec;
        DrawTraceLayer(rec, d, d > 0 ? DownFrame() : UpFrame(), d > 0 ? kWholeDown : kWholeUp, kUnitsPerMm);
        const auto lines = Lines(rec);
        ASSERT_FALSE(lines.empty());
        for (const auto& l : lines) EXPECT_EQ(l.Points[0].y(), d > 0 ? 400 : 600);
    }
}

TEST_F(PageTraces, LayerVisitsEverySlotAndDrawsOnlyTheShownOnes) {
    FlatSlot();
    PutRamp(2, 501, 200, 1, [](int) { return 0.25; });
    SpectrumSlots[2].Color = 0x00FF00;
    SpectrumSlots[2].LineWidth = 1;
    PutRamp(1, 501, 200, 1, [](int) { return 0.75; });
    SpectrumSlots[1].Shown = 0;
    MaxEditingSpectrum = 4;
    std::vector<int16_t> visited;
    RecordingSurface rec;
    DrawTraceLayer(rec, 1, DownFrame(), kWholeDown, kUnitsPerMm, [&](int16_t s) { visited.push_back(s); });
    EXPECT_EQ(visited, (std::vector<int16_t>{0, 1, 2, 3, 4}));
    std::vector<int32_t> colours;
    for (const auto& l : Lines(rec))
        if (colours.empty() || colours.back() != l.State.CurrentPen.Color)
            colours.push_back(l.State.CurrentPen.Color);
    EXPECT_EQ(colours, (std::vector<int32_t>{0x0000FF, 0x00FF00}));  // slot order, the hidden slot left out
}
