// Lines on bitmaps are filled run by run: the one-pixel pen keeps the pixels of the step-by-step
// walk, and wide pens sweep a round footprint along the line.

#include <gtest/gtest.h>

#include <QPainter>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "platform/drawing/painter_surface.h"

using namespace lq;

namespace {

using Pixels = std::set<std::pair<int, int>>;

QImage White(int w = 60, int h = 60) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}

Pixels Ink(const QImage& img) {
    Pixels p;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if ((img.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) p.insert({x, y});
    return p;
}

// The one-pixel line's pixels: one per step along the longer axis, the other coordinate rounded
// half away from the start, the last pixel left out.
Pixels Walked(QPoint a, QPoint b) {
    Pixels p;
    const int dx = b.x() - a.x(), dy = b.y() - a.y();
    const int adx = std::abs(dx), ady = std::abs(dy);
    const int sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
    if (adx >= ady) {
        for (int i = 0; i < adx; ++i)
            p.insert({a.x() + sx * i, a.y() + sy * ((2 * i * ady + adx) / (2 * adx))});
    } else {
        for (int i = 0; i < ady; ++i)
            p.insert({a.x() + sx * ((2 * i * adx + ady) / (2 * ady)), a.y() + sy * i});
    }
    return p;
}

// Our pixels `a` against the engine's `b`: where the two differ, the pixel lies next to one both
// have, and fewer differ than a quarter of the engine's.
void ExpectAlikeButOnTheRim(const Pixels& a, const Pixels& b) {
    auto onRim = [&](std::pair<int, int> px) {
        for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}})
            if (a.count({px.first + dx, px.second + dy}) && b.count({px.first + dx, px.second + dy}))
                return true;
        return false;
    };
    int differ = 0;
    for (const Pixels* one : {&a, &b}) {
        const Pixels& other = one == &a ? b : a;
        for (const auto& px : *one) {
            if (other.count(px)) continue;
            ++differ;
            EXPECT_TRUE(onRim(px)) << px.first << "," << px.second;
        }
    }
    EXPECT_LT(differ, static_cast<int>(b.size()) / 4);
}

}  // namespace

TEST(LineFill, OnePixelLinesInEveryDirection) {
    const QPoint c(30, 30);
    const std::vector<QPoint> ends{{50, 30}, {50, 37}, {50, 50}, {37, 50}, {30, 50}, {23, 50},
                                   {10, 50}, {10, 37}, {10, 30}, {10, 23}, {10, 10}, {23, 10},
                                   {30, 10}, {37, 10}, {50, 10}, {50, 23}, {47, 31}, {31, 47}};
    for (const QPoint& e : ends) {
        SCOPED_TRACE(testing::Message() << e.x() << "," << e.y());
        QImage img = White();
        PainterSurface s(img);
        s.MoveTo(c.x(), c.y());
        s.LineTo(e.x(), e.y());
        s.End();
        EXPECT_EQ(Ink(img), Walked(c, e));
    }
}

TEST(LineFill, XorPolylineTwiceLeavesNothing) {
    const std::vector<QPoint> pts{{5, 5}, {40, 12}, {40, 50}, {12, 30}, {55, 31}};
    QImage img = White();
    const QImage blank = img.copy();
    PainterSurface s(img);
    s.SetRasterOp(RasterOp::XorPen);
    s.SetPen({PenStyle::Solid, 1, 0x00FF00});
    s.Polyline(pts);
    EXPECT_NE(img, blank);
    s.Polyline(pts);
    s.End();
    EXPECT_EQ(img, blank);
}

TEST(LineFill, WidePensSweepARoundFootprint) {
    struct Case {
        int width;
        QPoint a, b;
        QRect box;  // every pixel of the box is ink, none outside it
    } cases[] = {
        // Two pixels wide: the pen covers the pixel and those left of and above it, ends included.
        {2, {18, 5}, {25, 5}, QRect(QPoint(17, 4), QPoint(25, 5))},
        {2, {5, 20}, {5, 27}, QRect(QPoint(4, 19), QPoint(5, 27))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        QImage img = White(40, 40);
        PainterSurface s(img);
        s.SetPen({PenStyle::Solid, c.width, 0});
        s.MoveTo(c.a.x(), c.a.y());
        s.LineTo(c.b.x(), c.b.y());
        s.End();
        Pixels box;
        for (int y = c.box.top(); y <= c.box.bottom(); ++y)
            for (int x = c.box.left(); x <= c.box.right(); ++x) box.insert({x, y});
        EXPECT_EQ(Ink(img), box);
    }

    // Three pixels wide: the row below the line is shorter by the round ends, as the raster
    // engine draws it.
    {
        QImage img = White(40, 40);
        PainterSurface s(img);
        s.SetPen({PenStyle::Solid, 3, 0});
        s.MoveTo(18, 5);
        s.LineTo(25, 5);
        s.End();
        Pixels expected;
        for (int x = 17; x <= 25; ++x) expected.insert({x, 4}), expected.insert({x, 5});
        for (int x = 18; x <= 24; ++x) expected.insert({x, 6});
        EXPECT_EQ(Ink(img), expected);
    }

    // Four pixels wide: the corners of the square stay white, so ends and corners come out round.
    QImage img = White(40, 40);
    PainterSurface s(img);
    s.SetPen({PenStyle::Solid, 4, 0});
    const std::vector<QPoint> corner{{10, 10}, {20, 10}, {20, 20}};
    s.Polyline(corner);
    s.End();
    const Pixels ink = Ink(img);
    EXPECT_TRUE(ink.count({9, 8}));
    EXPECT_FALSE(ink.count({8, 8}));   // the round start
    EXPECT_TRUE(ink.count({21, 10}));  // the outer corner
    EXPECT_FALSE(ink.count({22, 7}));
    EXPECT_TRUE(ink.count({20, 21}));
    EXPECT_FALSE(ink.count({20, 22}) && ink.count({22, 22}));
}

TEST(LineFill, WidePolylineLooksLikeTheEngineStroke) {
    // The swept footprint covers what the raster engine's own round-capped stroke covers, give or
    // take pixels on its rim.
    const std::vector<QPoint> pts{{5, 40}, {15, 10}, {25, 45}, {35, 20}, {55, 25}};
    QImage ours = White();
    PainterSurface s(ours);
    s.SetPen({PenStyle::Solid, 3, 0});
    s.Polyline(pts);
    s.End();
    QImage theirs = White();
    QPainter p(&theirs);
    p.setPen(QPen(Qt::black, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(pts.data(), static_cast<int>(pts.size()));
    p.end();

    const Pixels a = Ink(ours), b = Ink(theirs);
    ExpectAlikeButOnTheRim(a, b);
}

TEST(LineFill, WideLinesOn32BitImagesMatchThePaintersFill) {
    // A 32-bit image takes the fill straight into its pixels; a 24-bit one leaves it to the
    // painter. Both must come out alike, clipped or not, with lines running off the image.
    const std::vector<QPoint> pts{{-6, 30}, {15, 2}, {25, 58}, {35, 20}, {70, 25}, {40, -9}, {40, 40}};
    struct Case {
        int width;
        std::optional<QRect> clip;  // left, top, right, bottom as the surface takes them
    } cases[] = {
        {2, std::nullopt},
        {3, std::nullopt},
        {8, std::nullopt},
        {5, QRect(QPoint(10, 12), QPoint(45, 50))},
        {4, QRect(QPoint(70, 70), QPoint(90, 90))},  // wholly outside the image
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        auto draw = [&](QImage::Format format) {
            QImage img(60, 60, format);
            img.fill(Qt::white);
            PainterSurface s(img);
            if (c.clip) s.SetClipRect(c.clip->left(), c.clip->top(), c.clip->right(), c.clip->bottom());
            s.SetPen({PenStyle::Solid, c.width, 0x3050A0});
            s.Polyline(pts);
            s.SetRasterOp(RasterOp::White);
            s.MoveTo(5, 55);
            s.LineTo(55, 50);
            s.End();
            return img.convertToFormat(QImage::Format_RGB32);
        };
        const QImage direct = draw(QImage::Format_RGB32);
        EXPECT_EQ(direct, draw(QImage::Format_RGB888));
        EXPECT_EQ(direct, draw(QImage::Format_ARGB32_Premultiplied));
    }
}

TEST(LineFill, WidePensWhoseRimCrossesTheImageLookLikeTheEngineStroke) {
    // The centre line lies partly or wholly off the image and only the pen's rim reaches in: the
    // pixels are the engine's round-capped stroke's, give or take pixels on its rim.
    struct Case {
        int width;
        std::vector<QPoint> line;
    } cases[] = {
        {90, {{-30, -20}, {-20, 80}}},
        {401, {{-170, 30}, {-175, 200}}},
        {2001, {{-975, -900}, {-975, 900}}},
        {2001, {{-1854, 500}, {500, -1854}}},
        {8001, {{100, 4020}, {-20, 4040}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        QImage ours = White();
        PainterSurface s(ours);
        s.SetPen({PenStyle::Solid, c.width, 0});
        s.Polyline(c.line);
        s.End();
        QImage theirs = White();
        QPainter p(&theirs);
        p.setPen(QPen(Qt::black, c.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(c.line.data(), static_cast<int>(c.line.size()));
        p.end();

        const Pixels a = Ink(ours), b = Ink(theirs);
        ASSERT_FALSE(b.empty());
        ASSERT_LT(b.size(), 3600u);
        ExpectAlikeButOnTheRim(a, b);
    }
}

TEST(LineFill, PolylineToGivesThePixelsOfItsLinesOneByOne) {
    // A trace's shape: columns that go up and down in place, a line of no length, a corner, a row
    // that goes back and forth in place, and lines that run far off the image.
    const QPoint start{-4000, 30};
    const std::vector<QPoint> pts{{4, 30},  {4, 12},  {4, 44},  {4, 20},  {5, 20},  {5, 40},  {5, 8},
                                  {6, 33},  {6, 33},  {20, 50}, {20, 50}, {35, 10}, {35, 52}, {48, 30},
                                  {52, 31}, {60, 31}, {55, 31}, {58, 31}, {90, -60}, {58, 57}};
    const std::optional<QRect> kNoClip;
    struct Case {
        const char* name;
        Pen pen;
        RasterOp op;
        std::optional<QRect> clip;  // left, top, right, bottom as the surface takes them
        QPoint shift;               // of the painter
    } cases[] = {
        {"one pixel", {PenStyle::Solid, 1, 0x204080}, RasterOp::CopyPen, kNoClip, {}},
        {"pen of width 0", {PenStyle::Solid, 0, 0x204080}, RasterOp::CopyPen, kNoClip, {}},
        {"one pixel in XOR", {PenStyle::Solid, 1, 0x00FF00}, RasterOp::XorPen, kNoClip, {}},
        {"one pixel, clipped", {PenStyle::Solid, 1, 0x204080}, RasterOp::CopyPen, QRect(QPoint(5, 9), QPoint(40, 45)), {}},
        {"dashes start afresh with each line", {PenStyle::Dash, 1, 0x204080}, RasterOp::CopyPen, kNoClip, {}},
        {"dots in XOR", {PenStyle::Dot, 1, 0x00FF00}, RasterOp::XorPen, kNoClip, {}},
        {"two pixels", {PenStyle::Solid, 2, 0x204080}, RasterOp::CopyPen, kNoClip, {}},
        {"three pixels, merged", {PenStyle::Solid, 3, 0x204080}, RasterOp::MergePen, kNoClip, {}},
        {"seven pixels, clipped", {PenStyle::Solid, 7, 0x204080}, RasterOp::CopyPen, QRect(QPoint(8, 5), QPoint(50, 40)), {}},
        {"forty-one pixels, clipped", {PenStyle::Solid, 41, 0x204080}, RasterOp::CopyPen, QRect(QPoint(8, 5), QPoint(50, 40)), {}},
        {"thirty pixels, shifted painter", {PenStyle::Solid, 30, 0x204080}, RasterOp::CopyPen, kNoClip, {-9, 7}},
        {"wide dashed pens draw solid", {PenStyle::Dash, 5, 0x204080}, RasterOp::CopyPen, kNoClip, {}},
        {"wide in XOR: the engine's strokes", {PenStyle::Solid, 4, 0x00FF00}, RasterOp::XorPen, kNoClip, {}},
        {"wide in NOT XOR", {PenStyle::Solid, 3, 0x00FF00}, RasterOp::NotXorPen, kNoClip, {}},
        {"shifted painter", {PenStyle::Solid, 6, 0x204080}, RasterOp::CopyPen, kNoClip, {-9, 7}},
        {"null pen", {PenStyle::Null, 3, 0x204080}, RasterOp::CopyPen, kNoClip, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto draw = [&](bool oneCall, QPoint& end) {
            QImage img = White();
            img.fill(QColor(200, 220, 240));
            QPainter painter(&img);
            painter.translate(c.shift);
            PainterSurface s(painter, ImageCaps(img));
            if (c.clip) s.SetClipRect(c.clip->left(), c.clip->top(), c.clip->right(), c.clip->bottom());
            s.SetPen(c.pen);
            s.SetRasterOp(c.op);
            s.SetBackgroundColor(0x0000FF);
            s.MoveTo(start.x(), start.y());
            if (oneCall) {
                s.PolylineTo(pts);
            } else {
                for (const QPoint& p : pts) s.LineTo(p.x(), p.y());
            }
            end = s.CurrentPosition();
            // A line of no length alone draws nothing, whatever the pen.
            const QPoint dot{25, 25};
            s.MoveTo(dot.x(), dot.y());
            if (oneCall) {
                s.PolylineTo(std::span<const QPoint>(&dot, 1));
            } else {
                s.LineTo(dot.x(), dot.y());
            }
            painter.end();
            return img;
        };
        QPoint joinedEnd, oneByOneEnd;
        const QImage joined = draw(true, joinedEnd);
        EXPECT_EQ(joined, draw(false, oneByOneEnd));
        EXPECT_EQ(joinedEnd, pts.back());
        EXPECT_EQ(oneByOneEnd, pts.back());
    }
}
