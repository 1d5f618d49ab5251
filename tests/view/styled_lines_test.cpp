#include "view/styled_lines.h"

#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "base/text/rounding.h"
#include "platform/drawing/painter_surface.h"
#include "platform/drawing/recording_surface.h"

using namespace lq;

namespace {

using Segment = std::pair<QPoint, QPoint>;

std::vector<Segment> LinesOf(const RecordingSurface& s) {
    std::vector<Segment> out;
    for (const auto& c : s.CallsOf(RecordingSurface::Kind::Line)) out.emplace_back(c.Points[0], c.Points[1]);
    return out;
}

// The inked pixels of row y, as a string of '#' and '.'.
QString RowOf(const QImage& image, int y, int from, int to) {
    QString row;
    for (int x = from; x <= to; ++x)
        row += image.pixelColor(x, y) == Qt::black ? QLatin1Char('#') : QLatin1Char('.');
    return row;
}

QImage WhiteImage() {
    QImage image(120, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

}  // namespace

TEST(StyledLines, InkTableAtItsBounds) {
    struct Case {
        float t;
        int16_t style;
        int16_t ink;
    } cases[] = {
        {0.5f, 0, 1},   {123.456f, 0, 1},  // solid everywhere
        {0.0f, 1, 1},   {0.03f, 1, 1},    {0.031f, 1, 0},  {0.815f, 1, 1}, {0.3f, 2, 1},
        {0.301f, 2, 0}, {0.5f, 2, 1},     {0.8f, 2, 1},    {0.81f, 2, 0},  {0.15f, 3, 0},
        {0.9f, 3, 1},   {0.95f, 3, 0},    {0.3333f, 4, 1}, {0.3f, 4, 0},   {0.8667f, 4, 1},
        {0.87f, 4, 0},  {0.65f, 5, 0},    {0.75f, 5, 1},   {0.55f, 6, 0},  {0.65f, 6, 1},
        {0.75f, 6, 0},  {0.85f, 6, 1},    {0.05f, 7, 1},   {0.07f, 7, 0},  {0.95f, 7, 1},
        {0.97f, 7, 0},  {0.78f, 8, 1},    {0.8f, 8, 0},    {0.89f, 8, 1},  {0.7f, 9, 0},
        {0.77f, 9, 1},  {0.89f, 9, 1},    {0.95f, 9, 0},   {1.25f, 2, 1},  {7.6f, 2, 1},
        {7.4f, 2, 0},                                     // whole periods drop out
        {-0.75f, 2, 1}, {-0.4f, 2, 1},    {-0.6f, 2, 0},  // f = t - floor(t)
        {0.1f, 10, 0},  {0.1f, -1, 0},                    // outside the table
    };
    for (const Case& c : cases) EXPECT_EQ(IsLineStyleInk(c.t, c.style), c.ink) << c.t << " style " << c.style;
}

TEST(StyledLines, DottedStyleTwoHasTenDotsPerPeriod) {
    int runs = 0;
    bool before = false;
    for (int i = 0; i < 1000; ++i) {
        const bool ink = IsLineStyleInk(i / 1000.0f, 7) != 0;
        if (ink && !before) ++runs;
        before = ink;
    }
    EXPECT_EQ(runs, 10);
}

TEST(StyledLines, StyleTwoWithPeriodFortyDrawsTwelveOnEightOff) {
    RecordingSurface rec;
    rec.MoveTo(10, 5);
    double phase = 0;
    DrawStyledSegment(rec, 90, 5, 2, 40, phase);
    const std::vector<Segment> expected{
        {{10, 5}, {22, 5}}, {{30, 5}, {42, 5}}, {{50, 5}, {62, 5}}, {{70, 5}, {82, 5}}, {{90, 5}, {90, 5}}};
    EXPECT_EQ(LinesOf(rec), expected);
    EXPECT_NEAR(phase, 0, 1e-9);
    EXPECT_EQ(rec.CurrentPosition(), QPoint(90, 5));

    // On a bitmap: dashes of 12 pixels, gaps of 8.
    QImage image = WhiteImage();
    {
        PainterSurface s(image);
        s.MoveTo(10, 5);
        phase = 0;
        DrawStyledSegment(s, 90, 5, 2, 40, phase);
    }
    EXPECT_EQ(RowOf(image, 5, 10, 49), QStringLiteral("############........############........"));
}

TEST(StyledLines, PhaseCarriesTheDashOnFromSegmentToSegment) {
    auto draw = [](const std::vector<QPoint>& points, std::vector<double>* phases) {
        QImage image = WhiteImage();
        PainterSurface s(image);
        s.MoveTo(points[0].x(), points[0].y());
        double phase = 0;
        for (size_t i = 1; i < points.size(); ++i) {
            DrawStyledSegment(s, static_cast<float>(points[i].x()), static_cast<float>(points[i].y()), 2, 40,
                              phase);
            if (phases) phases->push_back(phase);
        }
        s.End();
        return image;
    };
    std::vector<double> phases;
    const QImage pieces = draw({{5, 10}, {30, 10}, {45, 10}}, &phases);
    const QImage whole = draw({{5, 10}, {45, 10}}, nullptr);
    EXPECT_NEAR(phases[0], 25, 1e-9);
    EXPECT_NEAR(phases[1], 0, 1e-9);
    EXPECT_EQ(pieces, whole);

    // Round a corner the pattern runs on: 25 across, then 15 down, ends the period.
    RecordingSurface rec;
    rec.MoveTo(0, 0);
    double phase = 0;
    DrawStyledSegment(rec, 25, 0, 2, 40, phase);
    DrawStyledSegment(rec, 25, 15, 2, 40, phase);
    const std::vector<Segment> expected{
        {{0, 0}, {12, 0}}, {{20, 0}, {25, 0}}, {{25, 0}, {25, 7}}, {{25, 15}, {25, 15}}};
    EXPECT_EQ(LinesOf(rec), expected);
    EXPECT_NEAR(phase, 0, 1e-9);
}

TEST(StyledLines, SolidStylesAndEmptyPeriodsDrawPlainLines) {
    for (auto [style, period] : {std::pair<int16_t, float>{0, 40}, {3, 0}, {-2, 40}, {5, -1}}) {
        RecordingSurface rec;
        rec.MoveTo(1, 2);
        double phase = 7;
        DrawStyledSegment(rec, 30.6f, 2.5f, style, period, phase);
        const std::vector<Segment> expected{{{1, 2}, {31, 2}}};  // 2.5 rounds to the even 2
        EXPECT_EQ(LinesOf(rec), expected) << style << "/" << period;
        EXPECT_EQ(phase, 7);
    }
}

TEST(StyledLines, DirectionsAndMajorAxis) {
    {  // right to left: the pattern starts at the current position
        RecordingSurface rec;
        rec.MoveTo(40, 0);
        double phase = 0;
        DrawStyledSegment(rec, 0, 0, 2, 40, phase);
        const std::vector<Segment> expected{{{40, 0}, {28, 0}}, {{20, 0}, {8, 0}}, {{0, 0}, {0, 0}}};
        EXPECT_EQ(LinesOf(rec), expected);
    }
    {  // upright, walked along y
        RecordingSurface rec;
        rec.MoveTo(3, 0);
        double phase = 0;
        DrawStyledSegment(rec, 3, 30, 2, 40, phase);
        const std::vector<Segment> expected{{{3, 0}, {3, 12}}, {{3, 20}, {3, 30}}};
        EXPECT_EQ(LinesOf(rec), expected);
        EXPECT_NEAR(phase, 30, 1e-9);
    }
    {  // a diagonal is walked along y and measured along the line
        RecordingSurface rec;
        rec.MoveTo(0, 0);
        double phase = 0;
        DrawStyledSegment(rec, 30, 30, 2, 40, phase);
        const std::vector<Segment> expected{{{0, 0}, {8, 8}}, {{15, 15}, {22, 22}}, {{29, 29}, {30, 30}}};
        EXPECT_EQ(LinesOf(rec), expected);
        EXPECT_NEAR(phase, 30 * std::sqrt(2.0) - 40, 1e-5);
    }
    {  // a shallow line ending between pixels: the last step lands on the end point
        RecordingSurface rec;
        rec.MoveTo(0, 0);
        double phase = 0;
        DrawStyledSegment(rec, 10.5f, 1, 2, 40, phase);
        const std::vector<Segment> expected{{{0, 0}, {10, 1}}};  // 10.5 rounds to the even 10
        EXPECT_EQ(LinesOf(rec), expected);
    }
}

TEST(StyledLines, ZeroLengthAndUnknownStyles) {
    RecordingSurface rec;
    rec.MoveTo(5, 6);
    double phase = 13;
    DrawStyledSegment(rec, 5, 6, 2, 40, phase);
    EXPECT_TRUE(rec.Calls().empty());
    EXPECT_EQ(phase, 13);
    EXPECT_EQ(rec.CurrentPosition(), QPoint(5, 6));

    // Style 10 has no ink: nothing drawn, but the position moves on and the phase runs.
    phase = 0;
    DrawStyledSegment(rec, 50, 6, 10, 40, phase);
    EXPECT_TRUE(rec.Calls().empty());
    EXPECT_EQ(rec.CurrentPosition(), QPoint(50, 6));
    EXPECT_NEAR(phase, 5, 1e-9);
}

namespace {

struct Walked {
    std::vector<Segment> Runs;
    std::vector<QPoint> Ends;
    std::vector<double> Phases;
    bool operator==(const Walked&) const = default;
};

// The walk one position at a time: each position is measured along the line and looked up in the
// pattern, and the inked ones are gathered into runs.
QPoint WalkPixelByPixel(QPoint from, float x, float y, int16_t style, float period, double& phase,
                        std::vector<Segment>& runs) {
    auto pix = [](double v) { return ToInt32Or(v, 0); };
    const QPoint end(pix(x), pix(y));
    if (period <= 0 || style <= 0) {
        runs.emplace_back(from, end);
        return end;
    }
    const float x0 = static_cast<float>(from.x());
    const float y0 = static_cast<float>(from.y());
    const float dx = x - x0;
    const float dy = y - y0;
    const bool alongX = std::fabs(dx) > std::fabs(dy);
    if (!alongX && dy == 0) return from;
    const double c0 = alongX ? x0 : y0;
    const double m0 = alongX ? y0 : x0;
    const double cEnd = alongX ? x : y;
    const double mEnd = alongX ? y : x;
    const double extent = std::fabs(cEnd - c0);
    const double step = cEnd > c0 ? 1.0 : -1.0;
    const float slope = alongX ? dy / dx : dx / dy;
    auto at = [&](double c, double m) { return alongX ? QPoint(pix(c), pix(m)) : QPoint(pix(m), pix(c)); };
    bool open = false;
    QPoint first, last;
    double d = phase;
    for (int64_t k = 0;; ++k) {
        const bool end = static_cast<double>(k) >= extent;
        const double c = end ? cEnd : c0 + static_cast<double>(k) * step;
        const double m = end ? mEnd : static_cast<double>(static_cast<float>((c - c0) * slope + m0));
        d = std::sqrt((c - c0) * (c - c0) + (m - m0) * (m - m0)) + phase;
        const bool inked = IsLineStyleInk(static_cast<float>(d / period), style) != 0;
        if (inked) {
            if (!open) first = at(c, m);
            open = true;
            last = at(c, m);
        }
        if (open && (!inked || end)) {
            runs.emplace_back(first, last);
            open = false;
        }
        if (end) break;
    }
    phase = d - std::floor(d / period) * period;
    return end;
}

struct Polyline {
    int16_t Style;
    float Period;
    double Phase;
    QPoint From;
    std::vector<QPointF> To;
};

Walked Walk(const Polyline& line, bool pixelByPixel) {
    Walked out;
    QPoint at = line.From;
    double phase = line.Phase;
    for (const QPointF& to : line.To) {
        const float x = static_cast<float>(to.x());
        const float y = static_cast<float>(to.y());
        if (pixelByPixel) {
            at = WalkPixelByPixel(at, x, y, line.Style, line.Period, phase, out.Runs);
        } else {
            at = WalkStyledSegment(at, x, y, line.Style, line.Period, phase,
                                   [&out](QPoint first, QPoint last) { out.Runs.emplace_back(first, last); });
        }
        out.Ends.push_back(at);
        out.Phases.push_back(phase);
    }
    return out;
}

// The figures a polyline's walk leaves on a recording surface through JoinedLines: its runs handed
// over by the walk itself, or through an InkRunSink.
std::vector<std::pair<RecordingSurface::Kind, std::vector<QPoint>>> JoinedFigures(const Polyline& line,
                                                                                  bool direct) {
    RecordingSurface surface;
    std::vector<QPoint> chain;
    JoinedLines joined(surface, chain);
    const InkRunSink ink = [&joined](QPoint first, QPoint last) { joined.Line(first, last); };
    QPoint at = line.From;
    double phase = line.Phase;
    for (const QPointF& to : line.To) {
        const float x = static_cast<float>(to.x());
        const float y = static_cast<float>(to.y());
        at = direct ? WalkStyledSegment(at, x, y, line.Style, line.Period, phase, joined)
                    : WalkStyledSegment(at, x, y, line.Style, line.Period, phase, ink);
    }
    joined.Flush();
    std::vector<std::pair<RecordingSurface::Kind, std::vector<QPoint>>> figures;
    for (const RecordingSurface::Call& call : surface.Calls()) figures.emplace_back(call.What, call.Points);
    return figures;
}

void ExpectSameAsPixelByPixel(const Polyline& line) {
    EXPECT_EQ(JoinedFigures(line, true), JoinedFigures(line, false));
    const Walked expected = Walk(line, true);
    const Walked walked = Walk(line, false);
    EXPECT_EQ(walked.Runs, expected.Runs);
    EXPECT_EQ(walked.Ends, expected.Ends);
    ASSERT_EQ(walked.Phases.size(), expected.Phases.size());
    for (size_t i = 0; i < walked.Phases.size(); ++i)  // the very same double, not a near one
        EXPECT_EQ(std::memcmp(&walked.Phases[i], &expected.Phases[i], sizeof(double)), 0)
            << i << ": " << walked.Phases[i] << " vs " << expected.Phases[i];
}

}  // namespace

TEST(StyledLines, RunsAreThoseOfThePixelByPixelWalk) {
    const std::vector<Polyline> cases{
        {2, 40, 0, {10, 5}, {{90, 5}, {90, 60}, {10, 0}}},                      // the bounds of the dashes
        {4, 30, 0, {0, 0}, {{1000, 1}, {1000, 700}, {-5, 699.5}}},              // long, shallow, back
        {1, 100, 0, {0, 0}, {{333, 1000}, {-400, -7}, {-401, 3000}}},           // steep
        {7, 3, 0, {5, 5}, {{200, 40}, {120, 300}}},                             // dots under a pixel long
        {6, 0.7f, 0, {0, 0}, {{500, 123}}},                                     // many periods a pixel
        {9, 57.3f, 11.25, {3, 4}, {{10.5f, 1}, {10.5f, 1}, {12.25f, 30.75f}}},  // ends between pixels
        {3, 40, -1e-13, {0, 0}, {{100, 0}}},                                    // a phase just below 0
        {5, 25, -60, {0, 0}, {{200, 3}}},                                       // a phase far below 0
        {8, 10, 1e8, {0, 0}, {{300, 30}}},                                      // a float holds no fraction
        {8, 1e-6f, 0, {0, 0}, {{50, 20}}},                                      // so many periods the same
        {10, 40, 0, {0, 0}, {{150, 90}}},                                       // a style without ink
        {2, 40, 0, {2000000000, -2000000000}, {{1999999000, -1999999600}}},     // far from the origin
        {2, 40, 0, {7, 7}, {{7, 7}, {8, 7}, {8, 8}, {7, 8}}},                   // no length, one pixel
        {2, 40, 5, {0, 0}, {{NAN, 50}, {20, 70}}},                              // a slope that is no number
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        ExpectSameAsPixelByPixel(cases[i]);
    }

    // Rows and columns of pixels, which the walk measures without the minor axis: both
    // directions, ends between pixels, phases, far from the origin, a style without ink.
    const std::vector<Polyline> flat{
        {2, 40, 0, {10, 5}, {{90, 5}, {90, 60}, {10, 60}, {10, 5}}},
        {6, 33.3f, 17.5, {-20, 7}, {{-20, -300}, {400, -300}, {400.5f, -300}, {400.5f, 12.25f}}},
        {1, 0.7f, 0, {0, 0}, {{0, 777}, {-0.4f, 777}, {-0.4f, -2.6f}}},
        {9, 2500, 2400, {2000000000, -2000000000}, {{2000000000, -1999997000}, {1999996000, -1999997000}}},
        {5, 25, -60, {0, 0}, {{0, 200}, {3, 200}}},
        {7, 3, 1e8, {5, 5}, {{5, 300}, {-40, 300}}},
        {10, 40, 0, {0, 0}, {{0, 150}, {150, 150}}},
        {3, 1e-6f, 0, {0, 0}, {{50, 0}, {50, 20}}},
        // A period so long that the last positions and the end measure the same, on the start of
        // a dash: the positions before the end are inked with it.
        {2, 67108864, 33554430, {0, 0}, {{0, 3}}},
        {2, 67108864, 33554430, {0, 0}, {{-3, 0}}},
    };
    for (size_t i = 0; i < flat.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "flat " << i);
        ExpectSameAsPixelByPixel(flat[i]);
    }

    // Polylines of every style, period and phase, from a fixed seed: the first 400 run every way,
    // the rest along rows and columns only, as the traces go within a pixel column, to whole
    // pixels and between them.
    std::mt19937 random(61);
    auto uniform = [&random](double from, double to) {
        return std::uniform_real_distribution<double>(from, to)(random);
    };
    const float periods[] = {0.3f, 1, 2.5f, 7, 12, 40, 99.9f, 400, 2500};
    for (int i = 0; i < 700; ++i) {
        const bool flatOnly = i >= 400;
        Polyline line{static_cast<int16_t>(i % 11),
                      periods[i % 9],
                      i % 3 == 0 ? 0 : uniform(0, 50),
                      QPoint(static_cast<int>(uniform(-3000, 3000)), static_cast<int>(uniform(-3000, 3000))),
                      {}};
        const double reach = i % 4 == 0 ? 3 : i % 4 == 1 ? 40 : 600;
        QPointF at = line.From;
        for (int j = 0; j < 12; ++j) {
            if (flatOnly) {
                const double along = uniform(-reach, reach);
                at += j % 2 == 0 ? QPointF(along, 0) : QPointF(0, along);
            } else {
                at += QPointF(uniform(-reach, reach), uniform(-reach, reach));
            }
            if (flatOnly ? i % 2 == 0 : j % 3 == 0) at = QPointF(std::round(at.x()), std::round(at.y()));
            line.To.push_back(at);
        }
        SCOPED_TRACE(i);
        ExpectSameAsPixelByPixel(line);
    }
}
