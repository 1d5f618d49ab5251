// Lines on bitmaps are walked only where they can show: the pixels inside the image and the clip
// rectangle are those of the whole line's walk, however far away its ends lie, with the dash
// pattern running on over what is left out. Each drawing is checked against the pixels the
// whole walk gives, worked out here from the walk's own rule for the steps near the image.

#include <gtest/gtest.h>

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "line_model.h"
#include "platform/drawing/painter_surface.h"

using namespace lq;

namespace {

constexpr int kSize = 60;
constexpr QRgb kPaper = 0xFFFFFFFF;
constexpr int32_t kInk = 0x3050A0;  // red low: drawn as RGB A0 50 30
constexpr int32_t kGap = 0x20C040;  // the background colour, which fills a dashed line's gaps
constexpr int kFar = 1 << 28;       // as far as a played metafile reaches
constexpr int kMin = std::numeric_limits<int>::min();
constexpr int kMax = std::numeric_limits<int>::max();

using Pixels = std::set<std::pair<int, int>>;

// Where the whole polyline lights up within `area` (the image cut by the clip): the one-pixel
// pen's pixels, or with a dash pattern (pixels on, off, ...) those of the dashes and those of the
// gaps, the pattern running on pixel by pixel from the polyline's start. Only the steps whose
// coordinate along lies within the area are worked out.
void ThinWalk(const std::vector<QPoint>& line, const std::vector<int>& dashes, const QRect& area, Pixels& ink,
              Pixels& gaps) {
    int period = 0;
    for (int d : dashes) period += d;
    int64_t before = 0;  // steps of the segments before
    for (size_t n = 1; n < line.size(); ++n) {
        const lqtest::LineModel walk(line[n - 1], line[n]);
        const int64_t lo = walk.XMajor ? area.left() : area.top(), hi = walk.XMajor ? area.right() : area.bottom();
        for (int64_t c = lo; c <= hi; ++c) {
            const int64_t i = (c - walk.Along0) * walk.SignMajor;  // the end pixel left out
            if (i < 0 || i >= walk.Major) continue;
            const QPoint p = walk.Pixel(c, walk.AcrossAt(i));
            if (!area.contains(p)) continue;
            bool on = true;
            if (period > 0) {
                int at = static_cast<int>((before + i) % period), k = 0;
                while (at >= dashes[static_cast<size_t>(k)]) at -= dashes[static_cast<size_t>(k++)];
                on = k % 2 == 0;
            }
            (on ? ink : gaps).insert({p.x(), p.y()});
        }
        before += walk.Major;
    }
}

// Where a round pen `width` wide lights up within `area`: what it covers swept along each line.
Pixels WideWalk(const std::vector<QPoint>& line, int width, const QRect& area) {
    Pixels covered;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            for (size_t n = 1; n < line.size(); ++n)
                if (lqtest::Swept(line[n - 1], line[n], width, QPoint(x, y))) {
                    covered.insert({x, y});
                    break;
                }
    return covered;
}

// The pixels of the image in a colour, and those in neither the paper's nor that colour.
Pixels InColour(const QImage& image, QRgb colour) {
    Pixels p;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == colour) p.insert({x, y});
    return p;
}

struct Segments {
    const char* name;
    std::vector<QPoint> line;
};

const Segments kLines[] = {
    {"steep, inside", {{5, 3}, {17, 55}}},
    {"shallow, inside, leftward", {{56, 40}, {2, 29}}},
    {"across the left edge", {{-30, 10}, {40, 25}}},
    {"across the top edge", {{10, -50}, {30, 40}}},
    {"across the right edge", {{50, 20}, {90, 35}}},
    {"across the bottom edge, steep", {{20, 50}, {25, 100}}},
    {"through, both ends outside", {{-1000, -37}, {1200, 91}}},
    {"through, steep, ends far away", {{7, -kFar}, {52, kFar}}},
    {"through, shallow, ends far away", {{kFar, 58}, {-kFar, 3}}},
    {"diagonal, ends far away", {{-kFar, -kFar + 3}, {kFar, kFar + 3}}},
    {"the whole range of coordinates", {{kMin, 30}, {kMax, 31}}},
    {"the whole range, steep", {{12, kMax}, {47, kMin}}},
    {"just above the image", {{-100, -3}, {100, -2}}},
    {"wholly outside", {{-500, -200}, {500, -250}}},
    {"polyline in and out", {{-5000, 10}, {-10, 10}, {30, 40}, {30, 5000}, {45, 5}, {kFar, -kFar}}},
};

struct Pens {
    const char* name;
    PenStyle style;
    int width;
    std::vector<int> dashes;  // of the one-pixel pen's style
};

const Pens kPens[] = {
    {"one pixel", PenStyle::Solid, 1, {}},
    {"dashed", PenStyle::Dash, 1, {18, 6}},
    {"dash dot dot", PenStyle::DashDotDot, 1, {9, 3, 3, 3, 3, 3}},
    {"two pixels", PenStyle::Solid, 2, {}},
    {"three pixels", PenStyle::Solid, 3, {}},
    {"eight pixels", PenStyle::Solid, 8, {}},
    {"thirteen pixels", PenStyle::Solid, 13, {}},
};

const std::optional<QRect> kClips[] = {
    std::nullopt,                           // none
    QRect(QPoint(8, 12), QPoint(44, 50)),   // left, top, right, bottom as the surface takes them
    QRect(QPoint(70, 70), QPoint(90, 90)),  // wholly outside the image
};

}  // namespace

TEST(LineClip, LinesDrawThePixelsOfTheWholeWalk) {
    for (const Segments& l : kLines) {
        for (const Pens& pen : kPens) {
            for (const std::optional<QRect>& clip : kClips) {
                SCOPED_TRACE(testing::Message()
                             << l.name << ", " << pen.name << ", clip " << (clip ? clip->left() : -1));
                QImage image(kSize, kSize, QImage::Format_RGB32);
                image.fill(kPaper);
                {
                    PainterSurface s(image);
                    if (clip) s.SetClipRect(clip->left(), clip->top(), clip->right(), clip->bottom());
                    s.SetPen({pen.style, pen.width, kInk});
                    s.SetBackgroundColor(kGap);
                    s.Polyline(l.line);
                }
                QRect area = image.rect();
                if (clip) area &= QRect(clip->topLeft(), clip->bottomRight() - QPoint(1, 1));
                Pixels ink, gaps;
                if (pen.width > 1)
                    ink = WideWalk(l.line, pen.width, area);
                else
                    ThinWalk(l.line, pen.dashes, area, ink, gaps);
                EXPECT_EQ(InColour(image, ColorOfRgb(kInk).rgb()), ink);
                EXPECT_EQ(InColour(image, ColorOfRgb(kGap).rgb()), gaps);
                EXPECT_EQ(InColour(image, kPaper).size() + ink.size() + gaps.size(), size_t{kSize * kSize});
            }
        }
    }
}

// Through a painter that shifts what it draws, the pixels that show are found through the shift:
// the picture is the one drawn unshifted, moved.
TEST(LineClip, ShiftedPainterShowsTheSamePixels) {
    const std::vector<QPoint> line{{-3000, 70}, {140, 95}, {150, 4000}};
    for (const Pens& pen : kPens) {
        SCOPED_TRACE(pen.name);
        auto draw = [&](QPoint shift) {
            QImage image(kSize, kSize, QImage::Format_RGB32);
            image.fill(kPaper);
            QPainter painter(&image);
            painter.translate(shift);
            PainterSurface s(painter, ImageCaps(image));
            s.SetPen({pen.style, pen.width, kInk});
            std::vector<QPoint> moved;
            for (QPoint p : line) moved.push_back(p - shift);
            s.Polyline(moved);
            return image;
        };
        EXPECT_EQ(draw(QPoint(-100, -60)), draw(QPoint(0, 0)));
    }
}

// Wide polylines of many short lines, some wholly inside the image and some crossing its edges or
// the clip, in seeded random cases: the lines whose footprint lies wholly on the image are filled
// run by run as they come, the others gathered by the sweep; together they light up what the
// whole walk does.
TEST(LineClip, WidePolylinesInsideAndAcrossTheEdges) {
    uint32_t seed = 12345;
    auto next = [&seed](int lo, int hi) {
        seed = seed * 1664525u + 1013904223u;
        return lo + static_cast<int>((seed >> 8) % static_cast<uint32_t>(hi - lo + 1));
    };
    for (int round = 0; round < 60; ++round) {
        const int width = next(2, 11);
        const bool clipped = round % 3 == 1;
        QRect clip;
        if (clipped) {
            const int left = next(0, 20), top = next(0, 20), right = next(30, 60), bottom = next(30, 60);
            clip = QRect(QPoint(left, top), QPoint(right, bottom));
        }
        std::vector<QPoint> line;
        int x = next(-10, kSize + 10), y = next(-10, kSize + 10);
        line.emplace_back(x, y);
        for (int k = next(1, 30); k > 0; --k) {
            const int step = round % 2 ? 4 : 25;
            x = std::clamp(x + next(-step, step), -15, kSize + 15);
            y = std::clamp(y + next(-step, step), -15, kSize + 15);
            line.emplace_back(x, y);
        }
        SCOPED_TRACE(testing::Message() << "round " << round << ", width " << width);
        QImage image(kSize, kSize, QImage::Format_RGB32);
        image.fill(kPaper);
        {
            PainterSurface s(image);
            if (clipped) s.SetClipRect(clip.left(), clip.top(), clip.right(), clip.bottom());
            s.SetPen({PenStyle::Solid, width, kInk});
            s.Polyline(line);
        }
        QRect area = image.rect();
        if (clipped) area &= QRect(clip.topLeft(), clip.bottomRight() - QPoint(1, 1));
        const Pixels ink = WideWalk(line, width, area);
        EXPECT_EQ(InColour(image, ColorOfRgb(kInk).rgb()), ink);
        EXPECT_EQ(InColour(image, kPaper).size() + ink.size(), size_t{kSize * kSize});
    }
}
