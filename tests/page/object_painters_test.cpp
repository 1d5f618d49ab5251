// The circle, rectangle, text and arrow painters, on a recording surface (what is drawn where)
// and on bitmaps (what the pixels show), in both y directions.

#include "page/paint/object_painters.h"

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <limits>
#include <set>
#include <vector>

#include "core/aux_form.h"
#include "metafile_fixtures.h"
#include "page/paint/arrow_painter.h"
#include "platform/drawing/painter_surface.h"
#include "platform/drawing/recording_surface.h"
#include "platform/metafile/picture.h"

using namespace lq;
using Kind = RecordingSurface::Kind;

namespace {

const ClipRect kWide{0, 40000, 0, 40000};  // Top, Bottom, Left, Right
// Bounds far beyond any figure here, for cases where clipping must not move the points.
const ClipRect kHuge{-1e7f, 1e7f, -1e7f, 1e7f};
// The tests expect the guide to be drawn with the XOR pen in kGuide ^ 0xFFFFFF.
constexpr int32_t kGuide = 0x00FF00;

// Colours put red in the low byte, as Rgb below unpacks them, so the default line is red and the
// fill is yellow.
ShapeRecord Shape(int32_t lineColor = 0x0000FF, int32_t fillColor = 0x00FFFF) {
    ShapeRecord s;
    s.LineColor = lineColor;
    s.FillColor = fillColor;
    s.LineWidth = 1;
    return s;
}

// Corner 1 is the top-left with y downward, followed by the bottom-left, bottom-right and
// top-right corners. Each lies semiAxis across and semiAxis × ratio up or down from the centre.
// Ellipse(200, 200, 50, 0.5) puts corner 1 at (150, 175), where the guide starts.
EllipseDeviceBox Ellipse(float cx, float cy, float semiAxis, float ratio) {
    EllipseDeviceBox b;
    b.CenterX = cx;
    b.CenterY = cy;
    b.SemiAxis = semiAxis;
    b.Ratio = ratio;
    const float h = semiAxis * ratio;
    b.Corner1X = cx - semiAxis, b.Corner1Y = cy - h;
    b.Corner2X = cx - semiAxis, b.Corner2Y = cy + h;
    b.Corner3X = cx + semiAxis, b.Corner3Y = cy + h;
    b.Corner4X = cx + semiAxis, b.Corner4Y = cy - h;
    return b;
}

// Uses the same corner order as Ellipse, for an unturned box.
CornerDeviceBox Corners(float left, float top, float right, float bottom) {
    CornerDeviceBox b;
    b.Corner1X = left, b.Corner1Y = top;
    b.Corner2X = left, b.Corner2Y = bottom;
    b.Corner3X = right, b.Corner3Y = bottom;
    b.Corner4X = right, b.Corner4Y = top;
    return b;
}

// Guides are drawn with the XOR pen, which separates them from the shape's own strokes.
std::vector<RecordingSurface::Call> XorLines(const RecordingSurface& dc) {
    std::vector<RecordingSurface::Call> lines;
    for (const auto& c : dc.CallsOf(Kind::Line))
        if (c.State.Rop == RasterOp::XorPen) lines.push_back(c);
    return lines;
}

// After painting, the surface must be back to the pen and brush it had before, with copy drawing
// and alternate filling.
void ExpectToolsPutBack(const RecordingSurface& dc, const Pen& pen, const Brush& brush) {
    EXPECT_EQ(dc.State().CurrentPen, pen);
    EXPECT_EQ(dc.State().CurrentBrush, brush);
    EXPECT_EQ(dc.State().Rop, RasterOp::CopyPen);
    EXPECT_EQ(dc.State().FillMode, PolyFillMode::Alternate);
}

// The fill gets 12 points per whole unit of half width, at least 6 and at most 180. A half width
// of 14.9 keeps 14 units, giving 168 points, while 0.9 keeps none and gets 6.
TEST(DrawCircleObject, PointsFollowTheHalfWidth) {
    struct Case {
        float semiAxis;
        size_t points;
    };
    // A tall ellipse keeps neighbouring points apart after rounding.
    for (const Case c : {Case{0.9f, 6}, Case{1.0f, 12}, Case{14.9f, 168}, Case{15, 180}, Case{100, 180}}) {
        SCOPED_TRACE(c.semiAxis);
        RecordingSurface dc;
        ASSERT_EQ(
            DrawCircleObject(dc, 1, Shape(), Ellipse(20000.3f, 20000, c.semiAxis, 1000), kHuge, 1, 0, 0), 0);
        const auto fills = dc.CallsOf(Kind::Polygon);
        ASSERT_EQ(fills.size(), 1u);
        EXPECT_EQ(fills[0].Points.size(), c.points);
    }
}

TEST(DrawCircleObject, HalfWidthsOfAnySizeAreCountedBeforeTheirUnits) {
    // A half width from a workspace may be any Single. Below zero or not a number it gets the six
    // points of a half width below one unit; beyond 15 units, infinite included, 180. The clip
    // holds the whole of each finite ellipse, so its points are the painter's own.
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const ClipRect all{-1.07e9f, 1.07e9f, -1.07e9f, 1.07e9f};
    struct Case {
        float semiAxis;
        float ratio;    // a tall ellipse keeps neighbouring points apart after rounding
        size_t points;  // of the fill; 0: at most 6 (180 for a positive half width), the points
                        // lying at the device's bounds
    } cases[] = {
        {-0.9f, 1000, 6}, {-14.9f, 1000, 6}, {-2e8f, 1, 6}, {-3e9f, 1, 0}, {-1e30f, 1, 0}, {-inf, 1, 0},
        {nan, 1, 0},      {2e8f, 1, 180},    {1e30f, 1, 0}, {inf, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.semiAxis);
        RecordingSurface dc;
        DrawCircleObject(dc, 1, Shape(), Ellipse(20000.3f, 20000, c.semiAxis, c.ratio), all, 1, 0, 0);
        const auto fills = dc.CallsOf(Kind::Polygon);
        // A case with a point count needs exactly one fill of that size; a case with 0 allows
        // either no fill or a capped one.
        if (c.points != 0) {
            EXPECT_EQ(fills.size(), 1u);
            if (!fills.empty()) {
                EXPECT_EQ(fills[0].Points.size(), c.points);
            }
        } else if (!fills.empty()) {
            EXPECT_LE(fills[0].Points.size(), c.semiAxis > 0 ? 180u : 6u);
        }
    }
}

// The clip's right bound runs through the centre and leaves the left half. The fill closes along x
// = 100, while the outline keeps to the arc, and a guide colour of 0 draws no XOR lines.
TEST(DrawCircleObject, ClippedEllipseIsFilledToTheEdgeAndStrokedOnlyAlongItsArcs) {
    RecordingSurface dc;
    const ClipRect clip{0, 200, 0, 100};  // cuts the circle at x = 100
    ASSERT_EQ(DrawCircleObject(dc, 1, Shape(), Ellipse(100, 100, 60, 1), clip, 1, 0, 0), 0);
    const auto fill = dc.CallsOf(Kind::Polygon);
    ASSERT_EQ(fill.size(), 1u);
    EXPECT_GE(
        std::count_if(fill[0].Points.begin(), fill[0].Points.end(), [](QPoint p) { return p.x() == 100; }),
        2);
    const auto lines = dc.LinesDrawn();
    ASSERT_GT(lines.size(), 50u);
    for (const auto& l : lines) {
        EXPECT_FALSE(l.Points[0].x() == 100 && l.Points[1].x() == 100) << "a stroke along the clip edge";
        EXPECT_LE(std::max(l.Points[0].x(), l.Points[1].x()), 100);
    }
    EXPECT_TRUE(XorLines(dc).empty());
}

// A line width of 5 at scale 2 gives a pen width of 10, and black print mode draws the outline in
// 0. The fill uses winding filling in the fill colour. The four dash-dot XOR guide lines appear in
// every case.
TEST(DrawCircleObject, FillOutlineGuideAndMonochromeRules) {
    struct Case {
        const char* name;
        int32_t noFill, noOutline;
        int16_t mono;
        bool filled, outlined;
    };
    const Case cases[] = {
        {"filled and outlined", 0, 0, 0, true, true},
        {"outline only", 1, 0, 0, false, true},
        {"no outline: filled whatever NoFill says", 1, 1, 0, true, false},
        {"black print mode", 0, 0, 1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingSurface dc;
        // A dotted pen and a null brush set first show that the painter puts these back, rather
        // than defaults.
        const Pen pen{PenStyle::Dot, 1, 0x123456};
        const Brush brush{BrushStyle::Null, 0};
        dc.SetPen(pen);
        dc.SetBrush(brush);
        ShapeRecord s = Shape(0x0000FF, 0x00FFFF);
        s.NoFill = c.noFill;
        s.NoOutline = c.noOutline;
        s.LineWidth = 5;
        ASSERT_EQ(DrawCircleObject(dc, 1, s, Ellipse(200, 200, 50, 0.5f), kWide, 2, c.mono, kGuide), 0);
        const auto fills = dc.CallsOf(Kind::Polygon);
        ASSERT_EQ(fills.size(), c.filled ? 1u : 0u);
        if (c.filled) {
            EXPECT_EQ(fills[0].State.CurrentBrush.Color, 0x00FFFF);
            EXPECT_EQ(fills[0].State.FillMode, PolyFillMode::Winding);
        }
        size_t strokes = 0;
        for (const auto& l : dc.LinesDrawn()) {
            if (l.State.Rop == RasterOp::XorPen) continue;
            ++strokes;
            EXPECT_EQ(l.State.CurrentPen.Width, 10);
            EXPECT_EQ(l.State.CurrentPen.Color, c.mono ? 0 : 0x0000FF);
        }
        EXPECT_EQ(strokes > 0, c.outlined);
        // The guide round the bounding box, whatever the outline.
        const auto guide = XorLines(dc);
        ASSERT_EQ(guide.size(), 4u);
        EXPECT_EQ(guide[0].State.CurrentPen, (Pen{PenStyle::DashDot, 1, kGuide ^ 0xFFFFFF}));
        EXPECT_EQ(guide[0].Points[0], QPoint(150, 175));
        ExpectToolsPutBack(dc, pen, brush);
    }
}

TEST(DrawCircleObject, OutsideTheClipDrawsNothing) {
    // The test expects -1 and no call on the surface at all, not even one choosing tools.
    RecordingSurface dc;
    EXPECT_EQ(
        DrawCircleObject(dc, 1, Shape(), Ellipse(500, 500, 20, 1), ClipRect{0, 100, 0, 100}, 1, 0, kGuide),
        -1);
    EXPECT_TRUE(dc.Calls().empty());
}

TEST(DrawCircleObject, UpwardYTurnsTheOtherWay) {
    // A turned ellipse drawn with y upward is the mirror image, about its centre's row, of the one
    // drawn with y downward.
    const auto points = [](YDirection dir) {
        RecordingSurface dc;
        ShapeRecord s = Shape();
        s.Angle = 30;
        // With y upward, Top is the greater bound, so both clips cover the same square.
        const ClipRect clip = dir < 0 ? ClipRect{3000, 0, 0, 3000} : ClipRect{0, 3000, 0, 3000};
        DrawCircleObject(dc, dir, s, Ellipse(1500, 1500, 1000, 0.3f), clip, 1, 0, 0);
        const auto fills = dc.CallsOf(Kind::Polygon);
        return fills.empty() ? std::set<std::pair<int, int>>{} : [&] {
            std::set<std::pair<int, int>> set;
            for (QPoint p : fills[0].Points) set.insert({p.x(), p.y()});
            return set;
        }();
    };
    const auto down = points(1);
    const auto up = points(-1);
    ASSERT_EQ(down.size(), 180u);
    std::set<std::pair<int, int>> mirrored;
    // Mirroring about the centre's row, 1500, maps y to 3000 - y.
    for (auto [x, y] : down) mirrored.insert({x, 3000 - y});
    EXPECT_EQ(up, mirrored);
    // A turn of 30 degrees is not symmetric about that row, so the mirror differs from the
    // original.
    EXPECT_NE(up, down);
}

// The box spans x 10.4..50 and y 20..60.5. When outlined, it is stroked and gets no guide; without
// an outline, the four XOR guide lines replace the strokes. A right bound of 30 drops the side at
// x 50, leaving 3 strokes. Outside the clip, the painter returns -1 and draws neither.
TEST(DrawRectangleObject, OutlineGuideClipAndDirections) {
    struct Case {
        const char* name;
        YDirection dir;
        ClipRect clip;
        int32_t noOutline;
        int32_t result;
        size_t strokes, guides;
    };
    const Case cases[] = {
        {"outlined: four sides, no guide", 1, ClipRect{0, 100, 0, 100}, 0, 0, 4, 0},
        {"no outline: the guide", 1, ClipRect{0, 100, 0, 100}, 1, 0, 0, 4},
        {"cut: the sides outside left out", 1, ClipRect{0, 100, 0, 30}, 0, 0, 3, 0},
        {"upward with its own bounds", -1, ClipRect{100, 0, 0, 100}, 0, 0, 4, 0},
        {"downward with upward bounds: nothing", 1, ClipRect{100, 0, 0, 100}, 0, -1, 0, 0},
        {"outside", 1, ClipRect{0, 100, 200, 300}, 1, -1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingSurface dc;
        ShapeRecord s = Shape();
        s.NoOutline = c.noOutline;
        EXPECT_EQ(DrawRectangleObject(dc, c.dir, s, Corners(10.4f, 20, 50, 60.5f), c.clip, 1, 0, kGuide),
                  c.result);
        // Strokes are the lines that are not drawn with the XOR pen.
        EXPECT_EQ(dc.CallsOf(Kind::Line).size() - XorLines(dc).size(), c.strokes);
        EXPECT_EQ(XorLines(dc).size(), c.guides);
        if (c.result == 0) {
            const auto fills = dc.CallsOf(Kind::Polygon);
            ASSERT_EQ(fills.size(), 1u);
            EXPECT_EQ(fills[0].Points[0], QPoint(10, 20));  // corners rounded half to even
        }
    }
}

TEST(DrawRectangleObject, BrokenOutlineCarriesItsDashesRoundTheCorners) {
    RecordingSurface dc;
    ShapeRecord s = Shape();
    s.NoFill = 1;
    s.LineStyle = 1;  // dashed
    ASSERT_EQ(DrawRectangleObject(dc, 1, s, Corners(0, 0, 70, 70), kWide, 1, 0, 0), 0);
    // Period 20, ink over 0..0.3 and 0.5..0.8: one side of 70 does not restart at a corner, so
    // the dashes on the second side are not those of the first.
    const auto lines = dc.CallsOf(Kind::Line);
    std::vector<int> firstSide, secondSide;
    for (const auto& l : lines) {
        // Lines lying on x = 0 belong to the side from corner 1 down to corner 2, and those on y =
        // 70 belong to the next side. The recorded starts show where each side's dashes begin.
        if (l.Points[0].x() == 0 && l.Points[1].x() == 0) firstSide.push_back(l.Points[0].y());
        if (l.Points[0].y() == 70 && l.Points[1].y() == 70) secondSide.push_back(l.Points[0].x());
    }
    ASSERT_FALSE(firstSide.empty());
    ASSERT_FALSE(secondSide.empty());
    EXPECT_EQ(firstSide.front(), 0);
    EXPECT_NE(secondSide.front(), 0);
}

// The text is "AB" in 10-point Arial, and its previous box covers x 100..150, y 100..130.
class TextObject : public ::testing::Test {
protected:
    TextObject() {
        text.Rtf = QStringLiteral("{\\rtf1{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}\\pard AB\\par }");
        text.Font.Name = QStringLiteral("Arial");
        text.Font.Size = 10;
        box = Corners(100, 100, 150, 130);
    }
    TextRecord text;
    CornerDeviceBox box;
};

// Visibility is decided on the box from the last paint, with its edges counting as inside. A clip
// ending at 100 touches the box, while one whose Top is 131 begins past the box's bottom at 130.
TEST_F(TextObject, VisibilityOnThePreviousBox) {
    struct Case {
        const char* name;
        ClipRect clip;
        bool drawn;
    };
    const Case cases[] = {
        {"inside", {0, 400, 0, 400}, true},
        {"touching the right edge", {0, 400, 0, 100}, true},
        {"touching the bottom edge", {0, 100, 0, 400}, true},
        {"right of the clip", {0, 400, 0, 99}, false},
        {"below the clip", {0, 99, 0, 400}, false},
        {"above the clip", {131, 400, 0, 400}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingSurface dc;
        TextRecord t = text;
        CornerDeviceBox b = box;
        // The arguments are direction 1, 2 units per point, colour mode 0, frame width 500 and no
        // guide colour.
        DrawTextObject(dc, 1, t, b, c.clip, 2, 0, 500, 0);
        EXPECT_EQ(!dc.CallsOf(Kind::Text).empty(), c.drawn);
        EXPECT_EQ(t.Width != 0, c.drawn);  // nothing written back for a skipped text
    }
}

TEST_F(TextObject, OnlyThePageViewWritesTheMeasuredSizeBack) {
    // At 2 units per point a 10-point "AB" measures 2 x 10 wide and 22 high on the recording
    // surface (each byte half the font's height).
    struct Case {
        const char* name;
        YDirection dir;
        float frameWidth;
        bool written;
    };
    for (const Case c :
         {Case{"page view", 1, 500, true}, Case{"metafile export", -1, 0, false},
          Case{"bitmap export", 1, 0, false}, Case{"upward with a frame width", -1, 500, false}}) {
        SCOPED_TRACE(c.name);
        RecordingSurface dc;
        TextRecord t = text;
        // Turned 90 degrees, the measured box is rebuilt with sin 1 and cos 0.
        t.Angle = 90;
        CornerDeviceBox b = box;
        const ClipRect clip = c.dir < 0 ? ClipRect{400, 0, 0, 400} : ClipRect{0, 400, 0, 400};
        DrawTextObject(dc, c.dir, t, b, clip, 2, 0, c.frameWidth, kGuide);
        ASSERT_FALSE(dc.CallsOf(Kind::Text).empty());
        // The guide is drawn only in the case that writes back.
        EXPECT_EQ(XorLines(dc).size(), c.written ? 4u : 0u);
        if (!c.written) {
            EXPECT_EQ(t.Width, 0);
            EXPECT_EQ(b.Corner3X, 150);
            continue;
        }
        // Width and height are the measured 20 and 22 units divided by the frame width of 500.
        EXPECT_FLOAT_EQ(t.Width, 20.0f / 500);
        EXPECT_FLOAT_EQ(t.Height, 22.0f / 500);
        // Turned 90 degrees: the text runs up from the anchor, its height to the right.
        EXPECT_NEAR(b.Corner2X, 122, 1e-4);
        // From the anchor (100, 100), with height 22 along (1, 0) and width 20 along (0, -1),
        // corner 2 is (122, 100), corner 4 is (100, 80) and corner 3 is (122, 80), by the same
        // rule as TurnedBox in the hit tests.
        EXPECT_NEAR(b.Corner2Y, 100, 1e-4);
        EXPECT_NEAR(b.Corner4X, 100, 1e-4);
        EXPECT_NEAR(b.Corner4Y, 80, 1e-4);
        EXPECT_NEAR(b.Corner3X, 122, 1e-4);
        EXPECT_NEAR(b.Corner3Y, 80, 1e-4);
        EXPECT_EQ(b.WidthLong, 20);
        EXPECT_EQ(b.HeightLong, 22);
        EXPECT_FLOAT_EQ(b.Sin, 1);
    }
}

// --- Arrows ---

ArrowDeviceBox ArrowBox(float x1, float y1, float x2, float y2) {
    // The direction points from end 2 back to end 1, falling back to (1, 0) for length 0.
    ArrowDeviceBox b{x1, y1, x2, y2, 0, 0, 1, 0};
    b.Length = std::hypot(x2 - x1, y2 - y1);
    if (b.Length > 0) {
        b.DirY = (y1 - y2) / b.Length;
        b.DirX = (x1 - x2) / b.Length;
    } else {
        b.DirX = 1;
        b.DirY = 0;
    }
    return b;
}

// Only two relations between kinds are relied on here: body × 4 + 1 puts the head at end 2, and
// body × 4 + 2 puts it at end 1.
ArrowRecord Arrow(int16_t kind) {
    ArrowRecord a;
    a.ArrowKind = kind;
    a.LineColor = 0x0000FF;
    a.FillColor = 0x00FF00;
    a.LineWidth = 20;
    a.HeadSize1 = 60;
    a.HeadSize2 = 60;
    return a;
}

// What was drawn, whatever the order of the ends: each figure's points sorted.
std::multiset<std::vector<std::pair<int, int>>> Figures(const RecordingSurface& dc) {
    std::multiset<std::vector<std::pair<int, int>>> figures;
    for (const auto& c : dc.Calls()) {
        std::vector<std::pair<int, int>> points;
        for (QPoint p : c.Points) points.push_back({p.x(), p.y()});
        // Sorting and dropping repeats erase the point order and the closing point, so an end
        // drawn first or last compares equal. The appended pair of call kind and pen width keeps a
        // line from matching a polygon with the same points.
        std::sort(points.begin(), points.end());
        points.erase(std::unique(points.begin(), points.end()), points.end());
        points.push_back({static_cast<int>(c.What), c.State.CurrentPen.Width});
        figures.insert(points);
    }
    return figures;
}

TEST(DrawArrowObject, HeadAtEndTwoAndAtEndOneDifferOnlyInTheEnd) {
    // For each of four bodies, a head at end 2 must draw exactly what a head at end 1 draws with
    // the ends swapped.
    for (int16_t body = 0; body < 4; ++body) {
        SCOPED_TRACE(body);
        RecordingSurface atEnd2, atEnd1;
        EXPECT_EQ(DrawArrowObject(atEnd2, 1, Arrow(body * 4 + 1), ArrowBox(100, 200, 300, 250), kWide, 1, 0),
                  0);
        DrawArrowObject(atEnd1, 1, Arrow(body * 4 + 2), ArrowBox(300, 250, 100, 200), kWide, 1, 0);
        ASSERT_FALSE(atEnd2.Calls().empty());
        EXPECT_EQ(Figures(atEnd2), Figures(atEnd1));
    }
    // The head at end 2 points away from end 1: its tip is the figure's rightmost point.
    RecordingSurface dc;
    DrawArrowObject(dc, 1, Arrow(1), ArrowBox(100, 200, 300, 200), kWide, 1, 0);
    const auto heads = dc.CallsOf(Kind::Polygon);
    // The test expects two polygons for the one head; each keeps to the left of the tip at x 300
    // and holds the tip once.
    ASSERT_EQ(heads.size(), 2u);
    for (const auto& h : heads) {
        for (QPoint p : h.Points) EXPECT_LE(p.x(), 300);
        EXPECT_TRUE(std::count(h.Points.begin(), h.Points.end(), QPoint(300, 200)) == 1);
    }
    const auto line = dc.CallsOf(Kind::Line);
    ASSERT_EQ(line.size(), 1u);
    EXPECT_EQ(line[0].Points[1], QPoint(270, 200));  // half a head length behind the tip
}

TEST(DrawArrowObject, ZeroLengthArrowRunsAlongMinusX) {
    RecordingSurface dc;
    // With both ends at (200, 200), the box's fallback direction (1, 0), from end 2 to end 1,
    // places the barbs at larger x.
    DrawArrowObject(dc, 1, Arrow(1), ArrowBox(200, 200, 200, 200), kWide, 1, 0);
    const auto heads = dc.CallsOf(Kind::Polygon);
    ASSERT_EQ(heads.size(), 2u);
    // The tip at the end, the barbs 60 to its right: the head points towards -x.
    for (const auto& h : heads) {
        EXPECT_EQ(h.Points[0], QPoint(200, 200));
        EXPECT_EQ(h.Points[1].x(), 257);
    }
}

// Pen widths are at scale 2. A given outline of 5 draws 10, and one of 25 is held to 20 and draws
// 40. An outline of 0 or below is worked out from the head and the band, and never drops below 1.
TEST(DrawArrowObject, OutlineWidths) {
    struct Case {
        const char* name;
        int32_t outline;
        int16_t lineWidth, kind;
        int32_t pen;
    };
    const Case cases[] = {
        {"given", 5, 20, 9, 10},
        {"25 drawn as 20", 25, 20, 9, 40},
        {"automatic from head and band", 0, 20, 9, 4},  // (60 * 2 * 0.3249 + 20) / 10 = 5.9
        {"negative is automatic", -3, 20, 9, 4},
        {"automatic, thin and without heads, at least 1", 0, 1, 12, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingSurface dc;
        ArrowRecord a = Arrow(c.kind);
        a.OutlineWidth = c.outline;
        a.LineWidth = c.lineWidth;
        a.HeadSize2 = 30;
        DrawArrowObject(dc, 1, a, ArrowBox(100, 200, 400, 200), kWide, 2, 0);
        const auto lines = dc.CallsOf(Kind::Line);
        ASSERT_FALSE(lines.empty());
        for (const auto& l : lines) EXPECT_EQ(l.State.CurrentPen.Width, c.pen);
    }
}

TEST(DrawArrowObject, ThinLineStillGetsOneUnit) {
    RecordingSurface dc;
    ArrowRecord a = Arrow(4);
    a.LineWidth = 0;
    // A band of width 0 on the fractional row 200.3 must still cover exactly one unit.
    DrawArrowObject(dc, 1, a, ArrowBox(100, 200.3f, 400, 200.3f), kWide, 1, 0);
    const auto band = dc.CallsOf(Kind::Polygon);
    ASSERT_EQ(band.size(), 1u);
    int top = 1000, bottom = -1000;
    for (QPoint p : band[0].Points) top = std::min(top, p.y()), bottom = std::max(bottom, p.y());
    EXPECT_EQ(bottom - top, 1);

    RecordingSurface line;
    a.ArrowKind = 0;
    DrawArrowObject(line, 1, a, ArrowBox(100, 200, 400, 200), kWide, 1, 0);
    ASSERT_EQ(line.CallsOf(Kind::Line).size(), 1u);
    // A plain line of width 0 draws with a pen of width 1.
    EXPECT_EQ(line.CallsOf(Kind::Line)[0].State.CurrentPen.Width, 1);
}

QRgb Rgb(int32_t rgb) {
    // Red is taken from the low byte, green from the next and blue from the third.
    return qRgb(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

TEST(DrawArrowObject, BlackModesOnABitmap) {
    struct Case {
        const char* name;
        int16_t kind, mono;
        int32_t inside, edge;
    };
    // Mono 1 makes a filled band white inside a black outline, and mono 2 draws the solid band all
    // black. A band that is only outlined leaves the grey background showing inside.
    const Case cases[] = {
        {"filled band in colour", 8, 0, 0x00FF00, 0x0000FF},
        {"filled band in black: white inside a black outline", 8, 1, 0xFFFFFF, 0},
        {"solid band in black", 4, 2, 0, 0},
        {"outlined band shows the background", 12, 1, 0x808080, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage image(200, 100, QImage::Format_RGB32);
        image.fill(QColor(128, 128, 128));
        {
            // The surface lives only in this block, so it is gone before the pixels are read.
            PainterSurface dc(image);
            ArrowRecord a = Arrow(c.kind);
            a.LineWidth = 40;
            a.OutlineWidth = 3;
            DrawArrowObject(dc, 1, a, ArrowBox(20, 50, 180, 50), ClipRect{0, 100, 0, 200}, 1, c.mono);
        }
        EXPECT_EQ(image.pixel(100, 50), Rgb(c.inside));
        EXPECT_EQ(image.pixel(100, 31), Rgb(c.edge));  // on the outline (the band runs 30 .. 70)
        // 10 px outside the band, the grey background is untouched.
        EXPECT_EQ(image.pixel(100, 20), Rgb(0x808080));
    }
}

TEST(DrawArrowObject, PiecesOutsideTheClipAreLeftOutInBothDirections) {
    for (YDirection dir : {YDirection{1}, YDirection{-1}}) {
        SCOPED_TRACE(dir);
        // Both directions use the same square, with y upward taking the greater bound as Top.
        const ClipRect clip = dir < 0 ? ClipRect{300, 0, 0, 250} : ClipRect{0, 300, 0, 250};
        RecordingSurface dc;
        DrawArrowObject(dc, dir, Arrow(3), ArrowBox(100, 200, 400, 200), clip, 1, 0);
        // The head at end 2 lies wholly right of the clip; the line is cut at x = 250.
        EXPECT_EQ(dc.CallsOf(Kind::Polygon).size(), 2u);
        const auto line = dc.CallsOf(Kind::Line);
        ASSERT_EQ(line.size(), 1u);
        // The line is cut where it leaves the clip at x 250, in both directions.
        EXPECT_EQ(line[0].Points[1], QPoint(250, 200));
    }
}

}  // namespace

// --- Pictures ---

namespace {

ImageDeviceBox PictureBox(float left, float top, float right, float bottom, float width, float height) {
    ImageDeviceBox b;
    // The four sides give the corners, while Width and Height give a separate stretch size.
    b.Left = left, b.Top = top, b.Right = right, b.Bottom = bottom, b.Width = width, b.Height = height;
    return b;
}

ImageRecord PictureRecord(int32_t borderShown) {
    ImageRecord r;
    // State 1 marks the slot as in use.
    r.State = 1;
    r.BorderShown = borderShown;
    r.BorderColor = 0x0000FF;
    r.BorderWidth = 5;
    return r;
}

// A 4 × 3 bitmap in one colour, used to check stretch boxes and slots.
StdPicture SmallBitmap() {
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(qRgb(0, 128, 0));
    return StdPicture::FromImage(image);
}

// The bare device rounds the top-left (10.4, 20.6) to (10, 21) and stretches over Width 50 and
// Height 30. The target stretches to the rounded corners instead: 110.5 rounds to 110 and 80 stays
// 80, giving 100 wide and 80 - 21 = 59 high.
TEST(DrawImageObject, WhereTheBitmapGoesOnEachKindOfSurface) {
    // A box whose stretch size differs from its corners: the bare device stretches over Width and
    // Height, the picture-holding target over the corners.
    const ImageDeviceBox box = PictureBox(10.4f, 20.6f, 110.5f, 80, 50, 30);
    RecordingSurface bare, target;
    EXPECT_EQ(DrawImageObjectOnDevice(bare, 1, PictureRecord(0), SmallBitmap(), box, kWide, 1, 0, 0), 0);
    EXPECT_EQ(DrawImageObject(target, 1, PictureRecord(0), SmallBitmap(), box, kWide, 1, 0, 0), 0);
    ASSERT_EQ(bare.CallsOf(Kind::Image).size(), 1u);
    ASSERT_EQ(target.CallsOf(Kind::Image).size(), 1u);
    EXPECT_EQ(bare.CallsOf(Kind::Image)[0].Box, QRect(10, 21, 50, 30));
    EXPECT_EQ(target.CallsOf(Kind::Image)[0].Box, QRect(10, 21, 100, 59));
}

// The stretch size is 1 × 1, yet the square at 20..80 of 200 lands at 140..260 in the box
// 100..300. So a metafile is placed by the corners on the bare device too, and outside the box the
// image stays white.
TEST(DrawImageObject, MetafilePlayedIntoTheRoundedCorners) {
    const StdPicture emf =
        StdPicture::FromFileBytes(lqtest::MakeMetafileFixture(lqtest::MetafileFixture::Emf));
    QImage image(300, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        PainterSurface dc(image);
        DrawImageObjectOnDevice(dc, 1, PictureRecord(0), emf, PictureBox(100, 100, 300, 300, 1, 1),
                                ClipRect{0, 300, 0, 300}, 1, 0, 0);
    }
    EXPECT_EQ(image.pixel(150, 150), qRgb(255, 0, 0));  // the square over 20 .. 80 of 200
    EXPECT_EQ(image.pixel(50, 50), qRgb(255, 255, 255));
}

// Each case runs on both painters. A shown border is four solid lines of width 5 × 2 = 10, black
// in mono 2; without a border, the four XOR guide lines stand in. A freed slot returns -1 and
// draws nothing, and a box outside the clip returns 0 yet draws nothing.
TEST(DrawImageObject, BorderGuideFreeSlotAndClip) {
    struct Case {
        const char* name;
        int32_t state, borderShown;
        int16_t mono;
        ClipRect clip;
        int32_t result;
        size_t images, borderLines, guideLines;
        int32_t borderColor;
    };
    const Case cases[] = {
        {"border, no guide", 1, 1, 0, kWide, 0, 1, 4, 0, 0x0000FF},
        {"border in black", 1, 1, 2, kWide, 0, 1, 4, 0, 0},
        {"no border: the guide", 1, 0, 0, kWide, 0, 1, 0, 4, 0},
        {"free slot", -1, 1, 0, kWide, -1, 0, 0, 0, 0},
        {"outside the clip", 1, 1, 0, ClipRect{0, 100, 500, 600}, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool bare : {true, false}) {
            RecordingSurface dc;
            ImageRecord r = PictureRecord(c.borderShown);
            r.State = c.state;
            const ImageDeviceBox box = PictureBox(10, 20, 110, 80, 100, 60);
            const int32_t result =
                bare ? DrawImageObjectOnDevice(dc, 1, r, SmallBitmap(), box, c.clip, 2, c.mono, kGuide)
                     : DrawImageObject(dc, 1, r, SmallBitmap(), box, c.clip, 2, c.mono, kGuide);
            EXPECT_EQ(result, c.result);
            EXPECT_EQ(dc.CallsOf(Kind::Image).size(), c.images);
            EXPECT_EQ(dc.CallsOf(Kind::Line).size() - XorLines(dc).size(), c.borderLines);
            EXPECT_EQ(XorLines(dc).size(), c.guideLines);
            for (const auto& l : dc.CallsOf(Kind::Line)) {
                if (l.State.Rop == RasterOp::XorPen) continue;
                EXPECT_EQ(l.State.CurrentPen, (Pen{PenStyle::Solid, 10, c.borderColor}));
            }
            // Drawing the XOR guide must not leave its raster operation behind.
            EXPECT_EQ(dc.State().Rop, RasterOp::CopyPen);
        }
    }
}

}  // namespace

namespace {

// SlotPicture reads the picture in the auxiliary form's holder for that slot. Slots past either
// end, and holders without a picture, give an empty one. The test expects slot 3 to be empty right
// after UnloadAuxForm, and unloads again at the end.
TEST(SlotPicture, ReadsTheAuxiliaryFormsHolders) {
    UnloadAuxForm();
    EXPECT_TRUE(SlotPicture(3).IsEmpty());
    AuxForm().Picture40[3]->Picture = SmallBitmap();
    EXPECT_EQ(SlotPicture(3).Size(), QSize(4, 3));
    EXPECT_TRUE(SlotPicture(4).IsEmpty());
    EXPECT_TRUE(SlotPicture(-1).IsEmpty());
    EXPECT_TRUE(SlotPicture(kPictureHolderCount).IsEmpty());
    UnloadAuxForm();
}

}  // namespace
