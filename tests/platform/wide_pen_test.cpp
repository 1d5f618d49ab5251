// A wide round pen on bitmaps: the pixels it covers along generated lines of every width, each
// pixel worked out on its own from the pen's disc, and what a line costs the sweep as it passes
// the visible box at every distance.

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "line_model.h"
#include "platform/drawing/painter_surface.h"

using namespace lq;
using lqtest::Swept;

namespace {

// The ink of an image painted white.
std::vector<bool> Ink(const QImage& img) {
    std::vector<bool> ink;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) ink.push_back((img.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF);
    return ink;
}

// Numbers drawn from a fixed seed, the same with every library.
class Draws {
public:
    explicit Draws(uint64_t seed) : random_(seed) {}
    int64_t Whole(int64_t from, int64_t to) {
        return from + static_cast<int64_t>(random_() % static_cast<uint64_t>(to - from + 1));
    }
    double Real(double from, double to) {
        return from + (to - from) * static_cast<double>(random_() >> 11) * 0x1.0p-53;
    }

private:
    std::mt19937_64 random_;
};

int Whole(double v) {
    return static_cast<int>(std::clamp(std::round(v), -2147483647.0, 2147483647.0));
}

// A line through the point `gap` beyond the pen's half width out from (x, y) in direction `angle`,
// square to that direction, reaching `length` either way.
std::vector<QPoint> Passing(double x, double y, double angle, int64_t width, double gap, double length) {
    const double nx = std::cos(angle), ny = std::sin(angle);
    const double d = static_cast<double>(width) / 2 + gap;
    const double fx = x + nx * d, fy = y + ny * d;
    return {QPoint(Whole(fx - ny * length), Whole(fy + nx * length)),
            QPoint(Whole(fx + ny * length), Whole(fy - nx * length))};
}

// How far the segment from a to b passes from the centres of the pixels of a w x h image, their
// corners taken where the pen's disc is centred.
double DistanceToPixels(QPoint a, QPoint b, int w, int h) {
    const double c = 0.5 - lqtest::kPenBias;
    const double ax = a.x(), ay = a.y(), dx = double(b.x()) - a.x(), dy = double(b.y()) - a.y();
    const double xs[2] = {c, w - 1 + c}, ys[2] = {c, h - 1 + c};
    double least = HUGE_VAL;
    int above = 0;
    for (const double x : xs)
        for (const double y : ys) {
            const double t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
            least = std::min(least, std::hypot(x - ax - t * dx, y - ay - t * dy));
            above += (x - ax) * dy - (y - ay) * dx > 0;
        }
    return above % 4 == 0 ? least : 0;
}

}  // namespace

TEST(WidePen, CoversItsFootprintPixelForPixel) {
    // Lines, points and round outlines in pens of every width, drawn onto small images, some of
    // them clipped: the ink is, pixel for pixel, what the pen swept along the lines covers within
    // the image (and the clip). Most lines pass a corner or an edge of the image about as far off
    // as the pen reaches, where the rim decides each pixel.
    Draws draw(20261216);
    const int64_t widths[] = {2,    3,    4,    5,     6,      7,       9,       16,
                              17,   18,   19,   31,    64,     65,      130,     257,
                              1001, 4097, 8193, 20001, 300001, 1 << 20, 1 << 30, 2147483647};
    for (int c = 0; c < 600; ++c) {
        const int64_t width = widths[draw.Whole(0, std::size(widths) - 1)];
        const bool huge = width > 1000000;
        const int w = static_cast<int>(draw.Whole(huge ? 4 : 8, huge ? 16 : 40));
        const int h = static_cast<int>(draw.Whole(huge ? 4 : 8, huge ? 16 : 40));
        const double r = static_cast<double>(width) / 2;
        std::vector<QPoint> points;
        const int64_t kind = draw.Whole(0, 11);
        if (kind < 6) {
            // Past a corner or along an edge, at about the pen's reach.
            const double x = draw.Whole(0, 1) ? -0.5 : w - 0.5, y = draw.Whole(0, 1) ? -0.5 : h - 0.5;
            const double cx = kind < 4 ? x : draw.Real(0, w), cy = kind < 4 ? y : draw.Real(0, h);
            points = Passing(cx, cy, draw.Real(0, 2 * M_PI), width, draw.Real(-4, 4),
                             draw.Real(1, std::min(3 * r + 60, 2e9)));
            if (draw.Whole(0, 2) == 0) points.push_back(points[0]);
        } else if (kind < 8) {
            // Anywhere the pen may reach the image from, two to four points.
            const double far = std::min(r + 2 * (w + h), 2e9);
            for (int64_t n = draw.Whole(2, 4); n > 0; --n)
                points.emplace_back(Whole(draw.Real(-far, w + far)), Whole(draw.Real(-far, h + far)));
        } else if (kind < 10) {
            // A line passing a corner or an edge, drawn back and forth moved a pixel or two each
            // time, so that each footprint ends a pixel or two beyond what the others cover.
            const std::vector<QPoint> ends =
                Passing(draw.Whole(0, 1) ? -0.5 : w - 0.5, draw.Real(-1, h), draw.Real(0, 2 * M_PI), width,
                        draw.Real(-3, 2), draw.Real(1, std::min(2 * r + 40, 1e9)));
            for (int64_t n = draw.Whole(3, 6), i = 0; i < n; ++i) {
                const QPoint shift(static_cast<int>(draw.Whole(-2, 2)), static_cast<int>(draw.Whole(-2, 2)));
                points.push_back(ends[i % 2] + shift);
            }
        } else {
            // A round outline of many short edges, as the circle painter hands one over.
            const double cx = draw.Real(-r - w, w + r), cy = draw.Real(-r - h, h + r);
            const double rx = draw.Real(1, std::min(3.0 * (w + h), 1e6)), ry = rx * draw.Real(0.3, 1);
            const int64_t edges = draw.Whole(6, 60);
            for (int64_t e = 0; e <= edges; ++e)
                points.emplace_back(Whole(cx + rx * std::cos(2 * M_PI * e / edges)),
                                    Whole(cy + ry * std::sin(2 * M_PI * e / edges)));
        }
        std::optional<QRect> clip;  // left, top, right, bottom as the surface takes them
        if (draw.Whole(0, 4) == 0) {
            const int x0 = static_cast<int>(draw.Whole(-2, w)), y0 = static_cast<int>(draw.Whole(-2, h));
            clip = QRect(QPoint(x0, y0), QPoint(static_cast<int>(draw.Whole(x0, w + 2)),
                                                static_cast<int>(draw.Whole(y0, h + 2))));
        }
        SCOPED_TRACE(testing::Message() << "case " << c << ", width " << width);

        QImage img(w, h, draw.Whole(0, 3) == 0 ? QImage::Format_RGB888 : QImage::Format_RGB32);
        img.fill(Qt::white);
        PainterSurface s(img);
        if (clip) s.SetClipRect(clip->left(), clip->top(), clip->right(), clip->bottom());
        s.SetPen({PenStyle::Solid, static_cast<int>(width), 0x204080});
        s.Polyline(points);
        s.End();

        std::vector<bool> expected;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                bool in = !clip ||
                          (x >= clip->left() && x < clip->right() && y >= clip->top() && y < clip->bottom());
                bool ink = false;
                for (size_t i = 0; in && !ink && i + 1 < points.size(); ++i)
                    ink = Swept(points[i], points[i + 1], width, QPoint(x, y));
                expected.push_back(ink);
            }
        EXPECT_EQ(Ink(img.convertToFormat(QImage::Format_RGB32)), expected);
    }
}

TEST(WidePen, OutlinesOfManyEdgesCoverTheirFootprintOnImagesWiderThanALongRow) {
    // Round outlines and zigzags of many short edges, as the page's painters hand them over, in
    // pens from just past the narrow ones to far wider than the figure, on images some hundreds of
    // pixels wide: rows that one span covers and rows that two or more do, the figure's rows and
    // columns met where its lines along x and along y overlap, rows filled in part and rows filled
    // whole, and the ink, pixel for pixel, what the pen swept along the lines covers.
    constexpr int kWidth = 300, kHeight = 90;
    const auto outline = [](double cx, double cy, double rx, double ry, double turn, int edges) {
        std::vector<QPoint> points;
        for (int e = 0; e <= edges; ++e) {
            const double t = 2 * M_PI * e / edges, x = rx * std::cos(t), y = ry * std::sin(t);
            points.emplace_back(Whole(cx + x * std::cos(turn) - y * std::sin(turn)),
                                Whole(cy + x * std::sin(turn) + y * std::cos(turn)));
        }
        return points;
    };
    std::vector<QPoint> zigzag;
    for (int i = 0; i <= 24; ++i) zigzag.emplace_back(-20 + 14 * i, i % 2 ? 20 : 70 - i);
    const struct Shape {
        const char* name;
        std::vector<QPoint> points;
    } shapes[] = {
        {"a circle in the middle", outline(150, 45, 30, 30, 0, 90)},
        {"a turned ellipse past the edges", outline(140, 50, 170, 60, 0.3, 120)},
        {"a circle around the image", outline(150, 45, 200, 200, 0, 180)},
        {"a zigzag across", zigzag},
    };
    for (const Shape& shape : shapes)
        for (const int width : {49, 60, 131, 400, 2001}) {
            SCOPED_TRACE(testing::Message() << shape.name << ", width " << width);
            QImage img(kWidth, kHeight, QImage::Format_RGB32);
            img.fill(Qt::white);
            PainterSurface s(img);
            s.SetPen({PenStyle::Solid, width, 0x204080});
            s.Polyline(shape.points);
            s.End();
            std::vector<bool> expected;
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < kWidth; ++x) {
                    bool ink = false;
                    for (size_t i = 0; !ink && i + 1 < shape.points.size(); ++i)
                        ink = Swept(shape.points[i], shape.points[i + 1], width, QPoint(x, y));
                    expected.push_back(ink);
                }
            EXPECT_EQ(Ink(img), expected);
        }
}

TEST(WidePen, ALineCostsTheRowsItReachesNotTheWidth) {
    // A line passes each corner and each edge of the image at distances from a few pixels beyond
    // the pen's half width to some pixels within it. Beyond the pen's reach it takes no step at all.
    // Within it, the sweep looks at the rows (or columns) the pen reaches the image in and weighs a
    // few runs in each, so its steps stay within a few per pixel it covers; only where the line's
    // edge crosses a row does it weigh the runs along the pen's rim that could give that edge, which
    // at 45 degrees come to about the square root of the width: a step count bounded by the pixels
    // covered, the rows and columns they lie in, and the root of the width, never by the width.
    constexpr int kWidth = 64, kHeight = 48;
    for (const int64_t width : {9LL, 101LL, 1001LL, 65537LL, 10000001LL, 1LL << 30}) {
        const double root = std::sqrt(static_cast<double>(width));
        for (int place = 0; place < 8; ++place) {
            for (const double lean : {0.0, 0.35, 0.8}) {
                for (const double gap :
                     {6.0, 3.5, 2.0, 1.0, 0.5, 0.0, -0.5, -1.0, -2.0, -4.0, -10.0, -30.0}) {
                    // Corners 0 to 3, their outward directions leaning off the diagonal; edges 4 to 7,
                    // the lines leaning off parallel.
                    double x, y, angle;
                    if (place < 4) {
                        x = (place & 1) ? kWidth - 0.5 : -0.5;
                        y = (place & 2) ? kHeight - 0.5 : -0.5;
                        angle = std::atan2((place & 2) ? 1 : -1, (place & 1) ? 1 : -1) + lean * 0.5;
                    } else {
                        const double mid[4][2] = {{kWidth / 2.0, -0.5},
                                                  {kWidth / 2.0, kHeight - 0.5},
                                                  {-0.5, kHeight / 2.0},
                                                  {kWidth - 0.5, kHeight / 2.0}};
                        const double out[4] = {-M_PI / 2, M_PI / 2, M_PI, 0};
                        x = mid[place - 4][0], y = mid[place - 4][1], angle = out[place - 4] + lean * 0.2;
                    }
                    SCOPED_TRACE(testing::Message() << "width " << width << ", place " << place << ", lean "
                                                    << lean << ", gap " << gap);
                    const std::vector<QPoint> line = Passing(
                        x, y, angle, width, gap, std::min(2.0 * static_cast<double>(width) + 400, 1e9));
                    QImage img(kWidth, kHeight, QImage::Format_RGB32);
                    img.fill(Qt::white);
                    PainterSurface s(img);
                    s.SetPen({PenStyle::Solid, static_cast<int>(width), 0});
                    s.Polyline(line);
                    s.End();
                    const std::vector<bool> ink = Ink(img);
                    int64_t pixels = 0, rows = 0, columns = 0;
                    for (int py = 0; py < kHeight; ++py) {
                        bool any = false;
                        for (int px = 0; px < kWidth; ++px) any = any || ink[py * kWidth + px];
                        rows += any;
                    }
                    for (int px = 0; px < kWidth; ++px) {
                        bool any = false;
                        for (int py = 0; py < kHeight; ++py) any = any || ink[py * kWidth + px];
                        columns += any;
                    }
                    pixels = std::count(ink.begin(), ink.end(), true);
                    if (DistanceToPixels(line[0], line[1], kWidth, kHeight) >
                        static_cast<double>(width) / 2 + 2) {
                        EXPECT_EQ(pixels, 0);
                        EXPECT_EQ(s.WidePenSteps(), 0);
                    } else {
                        EXPECT_LE(s.WidePenSteps(),
                                  8 * pixels + (rows + columns + 2) * (8 + static_cast<int64_t>(root)));
                    }
                }
            }
        }
    }
}

TEST(WidePen, PensWiderThanTheImageCoverWhatTheyReachAndNoMore) {
    // However wide the pen, the pixels it covers are those its disc reaches from the line; a pen
    // far wider than the image covers the image (or its clip) whole, and one whose disc ends short
    // of it covers nothing. Where the pen centred on one pixel of a line alone covers every visible
    // pixel, the image (or its clip) is filled whole at once and no row is looked at, whatever the
    // pen's width and wherever the rest of the line runs. Drawn straight into 32-bit pixels and
    // through the painter alike.
    const QRect clip(QPoint(10, 12), QPoint(45, 50));
    const QRect clipped(QPoint(10, 12), QPoint(44, 49));  // the pixels inside it
    const QRect none;
    struct Case {
        const char* name;
        QSize image;
        int width;
        std::vector<QPoint> line;
        std::optional<QRect> clip;  // left, top, right, bottom as the surface takes them
        std::optional<QRect> ink;   // every pixel of it is ink, none outside it; none: the whole image
        bool atOnce;                // no row is looked at
    } cases[] = {
        {"2^30 across the image", {60, 60}, 1 << 30, {{5, 30}, {50, 33}}, std::nullopt, std::nullopt, true},
        {"2^30 along one pixel", {60, 60}, 1 << 30, {{20, 20}, {21, 20}}, std::nullopt, std::nullopt, true},
        {"2^30, clipped", {60, 60}, 1 << 30, {{5, 30}, {50, 33}, {20, 5}}, clip, clipped, true},
        {"the widest pen, far off the image", {60, 60}, 2147483647, {{-100000, -90000}, {-60000, -100000}},
         std::nullopt, std::nullopt, true},
        {"2^30, its disc ending short of the image", {60, 60}, 1 << 30, {{-2147483647, 30}, {-2147483647, 90}},
         std::nullopt, none, false},
        {"2^30 beside the image, its corners past the disc", {60, 60}, 1 << 30,
         {{-536870000, -536870000}, {-536870000, -536869000}}, std::nullopt, none, false},
        {"a pen twice the image's diagonal, through its middle", {40, 30}, 101, {{20, 15}, {21, 15}},
         std::nullopt, std::nullopt, true},
        {"a pen just wide enough, from outside the image", {40, 30}, 120, {{-10, -10}, {-10, 60}}, std::nullopt,
         std::nullopt, true},
        {"2^30 far off, running past", {40, 30}, 1 << 30, {{-100000000, -200000000}, {300000000, 100000000}},
         std::nullopt, std::nullopt, true},
        {"the widest pen, clipped", {40, 30}, 2147483647, {{-5, 5}, {90, 7}, {50, -40}},
         QRect(QPoint(5, 6), QPoint(25, 20)), QRect(QPoint(5, 6), QPoint(24, 19)), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_RGB888}) {
            SCOPED_TRACE(format);
            QImage img(c.image, format);
            img.fill(Qt::white);
            PainterSurface s(img);
            if (c.clip) s.SetClipRect(c.clip->left(), c.clip->top(), c.clip->right(), c.clip->bottom());
            s.SetPen({PenStyle::Solid, c.width, 0});
            s.Polyline(c.line);
            s.End();
            const QRect ink = c.ink.value_or(img.rect());
            std::vector<bool> expected;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x) expected.push_back(ink.contains(x, y));
            EXPECT_EQ(Ink(img.convertToFormat(QImage::Format_RGB32)), expected);
            if (c.atOnce) {
                EXPECT_EQ(s.WidePenSteps(), 0);
            }
        }
    }
}
