/*
 * Checks the drawing surfaces by their pixels and by their recorded calls. PainterSurface draws
 * onto a QImage, a QPrinter or a caller's QPainter with a state model: pen, brush, raster
 * operation, background mode and colour, text colour, fill mode, clip and current position. Its
 * setters return what they replace. RecordingSurface keeps each figure with the state it was drawn
 * in and measures text with fixed arithmetic metrics. The tests expect right and bottom edges to
 * be left out, text anchored at its cell's top-left corner, and a long run of state changes to
 * draw like fresh surfaces. The font tests cover the screen font table, face substitution and the
 * symbol code table.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QPainter>
#include <QPicture>
#include <QPrinter>
#include <optional>
#include <random>
#include <tuple>
#include <vector>

#include "base/text/cp932.h"
#include "platform/drawing/fonts.h"
#include "platform/drawing/painter_surface.h"
#include "platform/drawing/recording_surface.h"

using namespace lq;

namespace {

// Colours are packed with red in the low byte, as the first test shows, so 0x0000FF is red and
// 0xFF0000 is blue.
constexpr int32_t kRed = 0x0000FF;
constexpr int32_t kBlue = 0xFF0000;
constexpr int32_t kWhite = 0xFFFFFF;

QImage WhiteImage(int w = 60, int h = 40) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}

// Converts a pixel to the same packed form, so it compares directly with kRed, kBlue and kWhite.
int32_t At(const QImage& img, int x, int y) { return RgbOfColor(QColor(img.pixel(x, y))); }

// The smallest rectangle holding every pixel that differs from white.
QRect InkBox(const QImage& img) {
    // Masking drops the alpha byte of an RGB32 pixel. The rectangle starts empty, and uniting with
    // an empty QRect yields the other rectangle, so an image with no ink gives an empty box.
    QRect box;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if ((img.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) box |= QRect(x, y, 1, 1);
    return box;
}

int InkCount(const QImage& img) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if ((img.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) ++n;
    return n;
}

// A negative height, as every caller passes, is the size used throughout. Charset 128 is the set
// used with the cp932-encoded text below.
LogicalFont Font(int32_t height, const QString& face = "ＭＳ ゴシック", int16_t charset = 128) {
    LogicalFont f;
    f.Height = height;
    f.FaceName = face;
    f.Charset = charset;
    return f;
}

}  // namespace

TEST(Surface, ColoursAreRgbWithRedLow) {
    EXPECT_EQ(ColorOfRgb(kRed), QColor(255, 0, 0));
    // Example: 0x00C0FF reads, from its low byte up, as red 255, green 192 and blue 0.
    EXPECT_EQ(ColorOfRgb(0x00C0FF), QColor(255, 192, 0));
    EXPECT_EQ(RgbOfColor(QColor(1, 2, 3)), 0x030201);
}

// Each setter returns the previous value, so a first call reveals the default. MoveTo returns the
// old position, which starts at (0, 0).
TEST(Surface, SettersReturnWhatTheyReplace) {
    RecordingSurface s;
    EXPECT_EQ(s.SetPen({PenStyle::Dot, 1, kRed}), Pen{});  // the default pen: black, solid, 1
    EXPECT_EQ(s.SetPen({}), (Pen{PenStyle::Dot, 1, kRed}));
    EXPECT_EQ(s.SetBrush({BrushStyle::Null, 0}), Brush{});  // white solid
    EXPECT_EQ(s.SetRasterOp(RasterOp::XorPen), RasterOp::CopyPen);
    EXPECT_EQ(s.SetTextColor(kBlue), 0);
    EXPECT_EQ(s.SetBackgroundMode(BackgroundMode::Transparent), BackgroundMode::Opaque);
    EXPECT_EQ(s.SetBackgroundColor(0), kWhite);
    EXPECT_EQ(s.SetPolyFillMode(PolyFillMode::Winding), PolyFillMode::Alternate);
    EXPECT_EQ(s.MoveTo(5, 6), QPoint(0, 0));
    EXPECT_EQ(s.MoveTo(1, 1), QPoint(5, 6));
}

// The row from (2, 5) to (10, 5) stops short of its end point, and the column from (10, 5) to (10,
// 12) then inks (10, 5) through (10, 11). 9 + 6 counts x 2..10 on the row plus y 6..11 below it.
TEST(PainterSurface, LinesLeaveOutTheirLastPixel) {
    QImage img = WhiteImage();
    {
        PainterSurface s(img);
        s.SetPen({PenStyle::Solid, 1, kRed});
        s.MoveTo(2, 5);
        s.LineTo(10, 5);
        s.LineTo(10, 12);
        EXPECT_EQ(s.CurrentPosition(), QPoint(10, 12));
    }
    for (int x = 2; x <= 10; ++x) EXPECT_EQ(At(img, x, 5), kRed) << x;
    EXPECT_EQ(At(img, 11, 5), kWhite);
    EXPECT_EQ(At(img, 10, 11), kRed);
    EXPECT_EQ(At(img, 10, 12), kWhite);  // the end point is left out
    EXPECT_EQ(InkCount(img), 9 + 6);
}

// XOR with a white pen turns white pixels black. If a joint were drawn twice it would cancel back
// to white, so black at both corners shows each joint is drawn once. Drawing the path a second
// time restores the image exactly.
TEST(PainterSurface, XorLinesJoinCleanlyAndTwiceRestore) {
    QImage img = WhiteImage();
    QImage before = img;
    const std::vector<QPoint> path = {{3, 3}, {30, 3}, {30, 20}, {3, 30}};
    {
        PainterSurface s(img);
        s.SetRasterOp(RasterOp::XorPen);
        s.SetPen({PenStyle::Solid, 1, 0xFFFFFF});
        s.MoveTo(3, 3);
        for (size_t i = 1; i < path.size(); ++i) s.LineTo(path[i].x(), path[i].y());
        // Each joint pixel is drawn once: XOR white over white gives black everywhere on the path.
        EXPECT_EQ(At(img, 30, 3), 0);
        EXPECT_EQ(At(img, 30, 20), 0);
        s.Polyline(path);  // the same path again, as one polyline, erases it
    }
    EXPECT_EQ(img, before);
}

TEST(PainterSurface, WidePensDottedPensAndRasterOps) {
    QImage wide = WhiteImage();
    QImage dotted = WhiteImage();
    QImage inverted = WhiteImage();
    QImage nop = WhiteImage();
    {
        PainterSurface s(wide);
        // A width of 5 centred on y = 20 covers rows 18 to 22, so row 24 stays white.
        s.SetPen({PenStyle::Solid, 5, kBlue});
        s.MoveTo(10, 20);
        s.LineTo(50, 20);
    }
    EXPECT_EQ(At(wide, 30, 18), kBlue);
    EXPECT_EQ(At(wide, 30, 22), kBlue);
    EXPECT_EQ(At(wide, 30, 24), kWhite);
    {
        PainterSurface s(dotted);
        // With a transparent background, the gaps between dots are left white rather than filled
        // with the background colour.
        s.SetBackgroundMode(BackgroundMode::Transparent);
        s.SetPen({PenStyle::Dot, 1, 0});
        s.MoveTo(0, 10);
        s.LineTo(60, 10);
    }
    int inked = 0;
    for (int x = 0; x < 60; ++x) inked += At(dotted, x, 10) == 0;
    EXPECT_GT(inked, 20);
    EXPECT_LT(inked, 40);  // on and off in turn
    {
        PainterSurface s(inverted);
        // Not inverts the destination and ignores both the red brush and the pen, so white becomes
        // black.
        s.SetRasterOp(RasterOp::Not);
        s.SetBrush({BrushStyle::Solid, kRed});
        s.Rectangle(0, 0, 10, 10);
    }
    EXPECT_EQ(At(inverted, 5, 5), 0);  // white inverted, whatever the colours
    {
        PainterSurface s(nop);
        // Nop leaves the image untouched for fills and lines alike.
        s.SetRasterOp(RasterOp::Nop);
        s.Rectangle(0, 0, 10, 10);
        s.MoveTo(0, 20);
        s.LineTo(50, 20);
    }
    EXPECT_EQ(InkCount(nop), 0);
}

TEST(PainterSurface, RectanglesAndEllipsesLeaveOutRightAndBottom) {
    QImage img = WhiteImage();
    {
        PainterSurface s(img);
        s.SetPen({PenStyle::Solid, 1, kRed});
        s.SetBrush({BrushStyle::Solid, kBlue});
        // With a pen, the outline runs from x 2 to 11 and y 3 to 8. The right edge 12 and the
        // bottom edge 9 stay white, and the blue fill lies inside.
        s.Rectangle(2, 3, 12, 9);
        s.SetPen({PenStyle::Null, 1, 0});
        s.Rectangle(20, 3, 30, 9);
        s.SetPen({PenStyle::Solid, 1, 0});
        s.SetBrush({BrushStyle::Null, 0});
        s.Ellipse(35, 5, 55, 35);
    }
    EXPECT_EQ(At(img, 2, 3), kRed);
    EXPECT_EQ(At(img, 11, 8), kRed);
    EXPECT_EQ(At(img, 12, 8), kWhite);
    EXPECT_EQ(At(img, 11, 9), kWhite);
    EXPECT_EQ(At(img, 6, 6), kBlue);
    // Without a pen the fill leaves out one more column and row.
    EXPECT_EQ(InkBox(img.copy(18, 0, 14, 12)), QRect(2, 3, 9, 5));
    // The ellipse's corners (35, 5) and (55, 35) become (2, 5) and (22, 35) in the copy taken from
    // x = 33. Its ink must fit within 20 by 30 and fall at most one pixel short.
    const QRect ellipse = InkBox(img.copy(33, 0, 27, 40));
    EXPECT_TRUE(QRect(2, 5, 20, 30).contains(ellipse));  // the curve may fall a pixel short
    EXPECT_GE(ellipse.width(), 19);
    EXPECT_GE(ellipse.height(), 29);
    EXPECT_EQ(At(img, 45, 20), kWhite);  // the hollow brush leaves the inside alone
}

TEST(PainterSurface, PolygonFillModesClipPixelsAndFills) {
    QImage img = WhiteImage(80, 40);
    {
        PainterSurface s(img);
        s.SetPen({PenStyle::Null, 1, 0});
        s.SetBrush({BrushStyle::Solid, kRed});
        // A star drawn twice: its middle is empty with the alternate rule, filled with winding.
        auto star = [](int dx) {
            std::vector<QPoint> p;
            const QPoint c(20 + dx, 20);
            for (int k = 0; k < 5; ++k) {
                const double a = -M_PI / 2 + k * 4 * M_PI / 5;
                p.emplace_back(c.x() + qRound(18 * std::cos(a)), c.y() + qRound(18 * std::sin(a)));
            }
            return p;
        };
        s.Polygon(star(0));
        s.SetPolyFillMode(PolyFillMode::Winding);
        s.Polygon(star(40));
        // The clip covers x and y 0 to 9. (9, 9) is filled and (10, 9) is not, so the fill of the
        // whole image stays inside the clip. ClearClip lets the corner pixel through.
        s.SetClipRect(0, 0, 10, 10);
        s.FillRect(QRect(0, 0, 80, 40), kBlue);
        s.ClearClip();
        s.SetPixel(79, 39, 0);
    }
    EXPECT_EQ(At(img, 20, 21), kWhite);
    EXPECT_EQ(At(img, 60, 21), kRed);
    EXPECT_EQ(At(img, 9, 9), kBlue);
    EXPECT_NE(At(img, 10, 9), kBlue);
    EXPECT_EQ(At(img, 79, 39), 0);
}

TEST(PainterSurface, TextSitsInItsCellFromTheTopLeftCorner) {
    QImage img = WhiteImage(200, 80);
    // Two double-byte characters plus two single bytes make 6 bytes.
    const QByteArray bytes = cp932::Encode("分光Ab");
    ASSERT_EQ(bytes.size(), 6);
    QSize extent;
    {
        PainterSurface s(img);
        s.SetBackgroundMode(BackgroundMode::Transparent);
        s.SetTextColor(kBlue);
        extent = s.TextExtent(bytes, Font(-24));
        // The (20, 30) anchor is the cell's top-left corner, not the baseline, so all ink must
        // fall inside the rectangle the extent gives from there.
        s.TextOut(20, 30, bytes, Font(-24));
    }
    EXPECT_GT(extent.width(), 24 * 2 + 10);
    EXPECT_LT(extent.width(), 24 * 4);
    EXPECT_GE(extent.height(), 24);
    EXPECT_LE(extent.height(), 24 * 3 / 2);
    const QRect ink = InkBox(img);
    EXPECT_TRUE(QRect(20, 30, extent.width(), extent.height()).contains(ink)) << ink.x() << "," << ink.y();
    EXPECT_LE(ink.left(), 24);
    EXPECT_LE(ink.top(), 36);
    EXPECT_GE(ink.right(), 20 + extent.width() - 8);
    int blue = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) blue += At(img, x, y) == kBlue;
    EXPECT_GT(blue, 30);  // the strokes' cores are in the text colour

    // The opaque background fills the cells.
    QImage opaque = WhiteImage(200, 80);
    {
        PainterSurface s(opaque);
        s.SetBackgroundColor(kRed);
        s.TextOut(20, 30, bytes, Font(-24));
    }
    EXPECT_EQ(At(opaque, 21, 31), kRed);
    EXPECT_EQ(At(opaque, 20 + extent.width() - 1, 30 + extent.height() - 1), kRed);
    EXPECT_EQ(At(opaque, 20 + extent.width() + 1, 30), kWhite);
}

// A text layout measures a run at ten times the size and goes on after a tenth of that width. A
// font that gives that measured height is drawn at it, so the glyphs end where the layout goes
// on; at its whole height (the height rounded) they end several pixels before or after.
TEST(PainterSurface, TextAtItsMeasuredHeightEndsWhereItWasMeasuredToEnd) {
    const QByteArray bytes = "1: (1.0) /home/lab/spectra/holmium_glass.jws  Ho";
    // Examples: 96 and 104 both round to a whole height of 10 but measure differently, 184 rounds
    // to 18 and 226 to 23. Each shows the drawn end following the measured height rather than the
    // rounded one.
    for (const int32_t tenths : {96, 104, 184, 226}) {
        SCOPED_TRACE(tenths);
        const int32_t whole = (tenths + 5) / 10;
        QImage img = WhiteImage(700, 60);
        QImage wholeImg = WhiteImage(700, 60);
        double measured = 0;
        {
            PainterSurface s(img);
            s.SetBackgroundMode(BackgroundMode::Transparent);
            // The extent at the tenfold size, divided by ten, gives where the layout expects the
            // run to end.
            measured = s.TextExtent(bytes, Font(-tenths, "Arial", 0)).width() / 10.0;
            LogicalFont f = Font(-whole, "Arial", 0);
            // Height stays whole while MeasuredHeight carries the tenths. The surface draws at the
            // measured size, so the ink must end within two pixels short of the measured width or
            // half a pixel past it.
            f.MeasuredHeight = -tenths;
            s.TextOut(20, 10, bytes, f);
        }
        {
            PainterSurface s(wholeImg);
            s.SetBackgroundMode(BackgroundMode::Transparent);
            s.TextOut(20, 10, bytes, Font(-whole, "Arial", 0));
        }
        const QRect ink = InkBox(img);
        EXPECT_LE(ink.left(), 22);
        EXPECT_LE(ink.right() + 1, 20 + measured + 0.5);
        EXPECT_GE(ink.right() + 1, 20 + measured - 2);
        EXPECT_GE(ink.top(), 10);
        EXPECT_LE(ink.bottom(), 10 + whole * 3 / 2);
        // The same text drawn at only the whole height ends more than 3 pixels away, which shows
        // that the measured height changed the drawing.
        EXPECT_GT(std::abs(InkBox(wholeImg).right() - ink.right()), 3);
    }
}

TEST(PainterSurface, TurnedTextTurnsCounterClockwiseAroundItsAnchor) {
    const QByteArray bytes = cp932::Encode("ABCDEF");
    // Escapement is in tenths of a degree, so 900 is a quarter turn counter-clockwise. The
    // rectangles below are the unturned cell swung around the anchor (100, 100).
    for (int escapement : {0, 900, 1800, 2700}) {
        SCOPED_TRACE(escapement);
        QImage img = WhiteImage(200, 200);
        LogicalFont f = Font(-20, "Arial", 0);
        f.Escapement = f.Orientation = escapement;
        QSize e;
        {
            PainterSurface s(img);
            s.SetBackgroundMode(BackgroundMode::Transparent);
            e = s.TextExtent(bytes, f);
            s.TextOut(100, 100, bytes, f);
        }
        const QRect ink = InkBox(img);
        QRect cell;
        switch (escapement) {
            case 0: cell = QRect(100, 100, e.width(), e.height()); break;
            case 900: cell = QRect(100, 100 - e.width(), e.height(), e.width()); break;        // reads upward
            case 1800: cell = QRect(100 - e.width(), 100 - e.height(), e.width(), e.height()); break;
            default: cell = QRect(100 - e.height(), 100, e.height(), e.width()); break;         // reads downward
        }
        EXPECT_TRUE(cell.adjusted(-1, -1, 1, 1).contains(ink))
            << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height();
        // The ink must fill more than a third of the expected cell, so a stray pixel or an empty
        // drawing cannot pass.
        EXPECT_GT(ink.width() * ink.height(), cell.width() * cell.height() / 3);
    }
}

TEST(PainterSurface, BytesAreShownByTheFontsCharacterSet) {
    struct Case {
        QByteArray bytes;
        int16_t charset;
        QString face;
        QString shown;
    };
    // TextOfBytes decodes bytes by charset and face. A face named Symbol, matched in any letter
    // case, maps the codes in any set. Other faces in set 2 keep each byte as its own code point,
    // and the other sets decode by their own encoding.
    const Case cases[] = {
        {"abg", 2, "Symbol", "αβγ"},
        {"abg", 1, "Symbol", "αβγ"},                       // the Symbol face shows its codes in any set
        {"abg", 0, "symbol", "αβγ"},
        {"m\xB4\x2D\xB0", 2, "Symbol", "μ×−°"},
        // Any other face of the symbol set draws its own glyphs for the codes: each byte its code.
        {"Size", 2, "cmr10", "Size"},
        {"a\xB4\x2D\xB0\xFF", 2, "wasy10", "a\u00B4-\u00B0\u00FF"},
        {"\xB0", 0, "Arial", "°"},
        {"\xB0", 128, "ＭＳ ゴシック", "ｰ"},
        {"\x95\xAA\x8C\xF5", 128, "ＭＳ 明朝", "分光"},
        {"\x95\xAA", 0, "Arial", "•ª"},                    // a double-byte character in a western font
        {"\x80", 0, "Times New Roman", "€"},
        {"\xAD" "5", 0, "Arial", "-5"},                    // the minus of axis numbers, not a hidden soft hyphen
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextOfBytes(c.bytes, c.charset, c.face), c.shown) << c.bytes.toHex().toStdString();
    }
    // Greek through the Symbol codes draws exactly what the Unicode Greek draws.
    QImage viaCodes = WhiteImage(120, 50), direct = WhiteImage(120, 50);
    {
        PainterSurface s(viaCodes);
        s.TextOut(5, 5, "abgDW", Font(-30, "Symbol", 2));
    }
    {
        QPainter p(&direct);
        QFont f = QtFontOf(Font(-30, "Symbol", 2));
        p.setFont(f);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setPen(Qt::black);
        // Drawing at top plus ascent puts the baseline where TextOut's top-left anchor puts it, so
        // the two images can match pixel for pixel.
        p.drawText(QPointF(5, 5 + QFontMetricsF(f).ascent()), "αβγΔΩ");
    }
    EXPECT_GT(InkCount(viaCodes), 100);
    EXPECT_EQ(viaCodes, direct);
}

TEST(PainterSurface, HugeFontsMeasureInProportionToTheirSize) {
    // The tenfold measuring font of a 500-point text on a 1200 dpi printer is over 80000 pixels
    // high; its extent must still be the extent of a small font scaled up.
    QImage img = WhiteImage(10, 10);
    PainterSurface s(img);
    for (const auto& [face, charset, bytes] : {std::tuple<QString, int16_t, QByteArray>{"Arial", 0, "abcXYZ"},
                                               {"ＭＳ 明朝", 128, cp932::Encode("吸光度")}}) {
        SCOPED_TRACE(face.toStdString());
        // The extent at height 1000 is the reference. Each larger height must scale both sides by
        // height / 1000 within 0.3%; for 300000, k is 300.
        const QSize base = s.TextExtent(bytes, Font(-1000, face, charset));
        ASSERT_GT(base.width(), 0);
        for (int height : {3000, 5000, 25000, 70000, 300000}) {
            const QSize e = s.TextExtent(bytes, Font(-height, face, charset));
            const double k = height / 1000.0;
            EXPECT_NEAR(e.width(), base.width() * k, base.width() * k * 0.003) << height;
            EXPECT_NEAR(e.height(), base.height() * k, base.height() * k * 0.003) << height;
        }
    }
}

// A surface keeps the painter set up between its figures and sets again only what changed: the
// figures of a long run of mixed calls, with the painter's own state changed behind the surface's
// back now and then, come out pixel for pixel as each drawn by a fresh surface on a fresh painter.
TEST(PainterSurface, FiguresInARunAreDrawnAsByAFreshSurfaceEach) {
    struct Step {
        DrawState state;
        QPoint from;
        int figure = 0;
        std::vector<QPoint> points;
        int tamper = -1;  // >= 0: the painter's own state is changed before the figure
    };
    // A fixed seed makes the 400 random steps the same on every run, so any failure can be
    // repeated.
    std::mt19937 random(61);
    auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const int32_t colours[] = {0, kRed, kBlue, 0x00A000, 0x808080, kWhite};
    const PenStyle styles[] = {PenStyle::Solid, PenStyle::Dash, PenStyle::Dot, PenStyle::DashDot,
                               PenStyle::DashDotDot, PenStyle::Null};
    const RasterOp ops[] = {RasterOp::CopyPen, RasterOp::CopyPen, RasterOp::XorPen, RasterOp::Not,
                            RasterOp::MaskPen, RasterOp::MergePen, RasterOp::NotCopyPen, RasterOp::Black,
                            RasterOp::White, RasterOp::NotXorPen};
    std::vector<Step> steps;
    DrawState state;
    for (int i = 0; i < 400; ++i) {
        // The state changes a little from one figure to the next, as a painter's calls do.
        switch (pick(6)) {
            case 0: state.CurrentPen = {styles[pick(6)], 1 + pick(6), colours[pick(6)]}; break;
            case 1: state.CurrentBrush = {pick(3) == 0 ? BrushStyle::Null : BrushStyle::Solid, colours[pick(6)]}; break;
            case 2: state.Rop = ops[pick(10)]; break;
            case 3:
                state.Background = pick(2) == 0 ? BackgroundMode::Opaque : BackgroundMode::Transparent;
                state.BackgroundColor = colours[pick(6)];
                break;
            case 4:
                if (pick(2) == 0)
                    state.Clip.reset();
                else
                    state.Clip = QRect(pick(40), pick(30), 40 + pick(60), 30 + pick(50));
                break;
            default: break;
        }
        // One step in eight tampers, picking one of four painter changes. The figure kind 0 to 6
        // selects a case in draw.
        Step step{state, QPoint(pick(120), pick(90)), pick(7), {}, pick(8) == 0 ? pick(4) : -1};
        for (int n = 1 + pick(5); n > 0; --n) step.points.emplace_back(pick(120), pick(90));
        steps.push_back(step);
    }
    // Every figure sets the whole state first. The run surface can therefore skip settings that
    // have not changed, but must notice anything changed on its painter directly.
    auto draw = [](PainterSurface& s, const Step& step) {
        s.SetState(step.state);
        s.MoveTo(step.from.x(), step.from.y());
        const QPoint& p = step.points[0];
        switch (step.figure) {
            case 0: s.LineTo(p.x(), p.y()); break;
            case 1: s.PolylineTo(step.points); break;
            case 2: s.Polyline(step.points); break;
            case 3: s.Polygon(step.points); break;
            case 4: s.Rectangle(step.from.x(), step.from.y(), p.x(), p.y()); break;
            case 5: s.Ellipse(step.from.x(), step.from.y(), p.x(), p.y()); break;
            default: s.TextOut(p.x(), p.y(), "Ab", Font(-12, "Arial", 0)); break;
        }
    };
    QImage run = WhiteImage(120, 90);
    QImage fresh = WhiteImage(120, 90);
    {
        PainterSurface s(run);
        for (const Step& step : steps) {
            // These changes go through Painter() behind the surface's back. The figure that
            // follows must still look as if the surface had set everything itself.
            QPainter& painter = s.Painter();
            switch (step.tamper) {
                case 0: painter.setPen(QPen(Qt::green, 3)); break;
                case 1: painter.setBrush(Qt::cyan); break;
                case 2: painter.setRenderHint(QPainter::Antialiasing); break;
                case 3: painter.setBackground(Qt::magenta); break;
                default: break;
            }
            draw(s, step);
        }
    }
    // Each step gets a fresh surface on one shared image. The result accumulates figure by figure
    // just as the run's does, so the two images are compared whole.
    for (const Step& step : steps) {
        PainterSurface s(fresh);
        draw(s, step);
    }
    int differing = 0;
    for (int y = 0; y < run.height(); ++y)
        for (int x = 0; x < run.width(); ++x) differing += run.pixel(x, y) != fresh.pixel(x, y);
    EXPECT_EQ(differing, 0);
    EXPECT_GT(InkCount(run), 1000);  // the run drew a good deal
}

TEST(PainterSurface, StretchedImagesAndCaps) {
    QImage src(2, 2, QImage::Format_RGB32);
    src.fill(Qt::red);
    QImage img = WhiteImage();
    {
        PainterSurface s(img);
        // The 2 × 2 red source is stretched to fill exactly the 20 × 10 destination.
        s.StretchImage(QRect(10, 10, 20, 10), src);
        EXPECT_EQ(s.Caps().HorzRes, 60);
        EXPECT_EQ(s.Caps().VertRes, 40);
        EXPECT_EQ(s.Caps().LogPixelsX, 96);
        // 60 × 25.4 / 96 = 15.875, which rounds to 16 mm.
        EXPECT_EQ(s.Caps().HorzSize, 16);  // 60 px at 96 dpi
    }
    EXPECT_EQ(InkBox(img), QRect(10, 10, 20, 10));
    EXPECT_EQ(At(img, 20, 15), kRed);

    const DeviceCaps screen = ScreenCaps();
    EXPECT_GT(screen.HorzRes, 0);
    EXPECT_GT(screen.LogPixelsY, 0);
    // Sizes in millimetres come from the pixel count and dots per inch, rounded as above.
    EXPECT_EQ(screen.VertSize, qRound(screen.VertRes * 25.4 / screen.LogPixelsY));
}

TEST(PainterSurface, PrinterCapsFollowPaperAndResolution) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QDir::temp().filePath("lq_surface_test.pdf"));
    printer.setResolution(300);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    const DeviceCaps caps = PrinterCaps(printer);
    EXPECT_EQ(caps.LogPixelsX, 300);
    // A4 is 210 by 297 mm. Less 10 mm margins on each side, that leaves 190 by 277.
    EXPECT_EQ(caps.HorzSize, 190);
    EXPECT_EQ(caps.VertSize, 277);
    // At 300 dpi, 210 mm is 2480.3 pixels, the 10 mm offset is 118.1 pixels and the printable 190
    // mm is 2244.1 pixels.
    EXPECT_NEAR(caps.PhysicalWidth, 2480, 1);
    EXPECT_NEAR(caps.PhysicalOffsetX, 118, 1);
    EXPECT_NEAR(caps.HorzRes, 2244, 2);
    {
        // Drawing on the printer only has to succeed. The PDF is removed afterwards.
        PainterSurface s(printer);
        ASSERT_TRUE(s.IsActive());
        s.SetRasterOp(RasterOp::XorPen);  // drawn as copy on paper
        s.MoveTo(0, 0);
        s.LineTo(100, 100);
        s.TextOut(200, 200, "Print", Font(-50, "Arial", 0));
    }
    QFile::remove(printer.outputFileName());
}

TEST(RecordingSurface, RecordsCallsWithTheirStateAndFixedMetrics) {
    RecordingSurface s;
    s.SetPen({PenStyle::Dot, 1, kRed});
    s.MoveTo(1, 2);
    s.LineTo(3, 4);
    s.SetRasterOp(RasterOp::XorPen);
    const std::vector<QPoint> pts = {{0, 0}, {5, 5}, {9, 0}};
    s.Polyline(pts);
    s.Rectangle(10, 10, 20, 30);
    s.SetTextColor(kBlue);
    LogicalFont f = Font(-200);
    f.Escapement = 900;
    s.TextOut(7, 8, cp932::Encode("aあ"), f);
    // Every extent here fits width = byte count × height / 2, truncated, with height equal to the
    // size. "aあ" is 3 bytes at 200, giving 300 by 200. "abc" at 15 gives 22.5, truncated to 22.
    // Size 0 behaves as 16, giving 8 by 16. A measured 14.6 gives 21.9, truncated to 21, by 14.
    EXPECT_EQ(s.TextExtent(cp932::Encode("aあ"), f), QSize(300, 200));
    EXPECT_EQ(RecordingSurface::FixedExtent("abc", Font(-15)), QSize(22, 15));
    EXPECT_EQ(RecordingSurface::FixedExtent("a", Font(0)), QSize(8, 16));
    LogicalFont measured = Font(-15);
    measured.MeasuredHeight = -146;  // drawn 14.6 high
    EXPECT_EQ(RecordingSurface::FixedExtent("abc", measured), QSize(21, 14));

    // The four figures are the line, the polyline, the rectangle and the text. Setters, moves and
    // measuring add no calls.
    ASSERT_EQ(s.Calls().size(), 4u);
    const auto& line = s.Calls()[0];
    EXPECT_EQ(line.What, RecordingSurface::Kind::Line);
    EXPECT_EQ(line.Points, (std::vector<QPoint>{{1, 2}, {3, 4}}));
    EXPECT_EQ(line.State.CurrentPen.Style, PenStyle::Dot);
    // Each call keeps the state current when it was made, so the XOR set after the line applies
    // only to later calls.
    EXPECT_EQ(line.State.Rop, RasterOp::CopyPen);
    EXPECT_EQ(s.Calls()[1].Points, pts);
    EXPECT_EQ(s.Calls()[1].State.Rop, RasterOp::XorPen);
    // The corners (10, 10) and (20, 30) are stored as a box of width 10 and height 20.
    EXPECT_EQ(s.Calls()[2].Box, QRect(10, 10, 10, 20));
    const auto text = s.CallsOf(RecordingSurface::Kind::Text);
    ASSERT_EQ(text.size(), 1u);
    EXPECT_EQ(text[0].Text, "aあ");
    EXPECT_EQ(text[0].Font.Escapement, 900);
    EXPECT_EQ(text[0].State.TextColor, kBlue);
    // TextExtent records the bytes it measured.
    EXPECT_EQ(s.Measured().back(), cp932::Encode("aあ"));
}

// Runs of lines handed over in one call are drawn as a MoveTo and a PolylineTo for each: the same
// painter commands on a device where the painter strokes them itself (a picture records them, as a
// PDF writes them), and the same pixels on a bitmap, in pens that the painter strokes as one figure
// and in those drawn line by line, with and without a clip, in raster operations that draw nothing.
TEST(PainterSurface, PolylineRunsDrawAsAMoveAndAPolylineToForEachRun) {
    struct Case {
        const char* name;
        Pen pen;
        RasterOp rop;
        std::optional<QRect> clip;
    };
    const Case cases[] = {
        {"wide", {PenStyle::Solid, 5, kRed}, RasterOp::CopyPen, {}},
        {"thin", {PenStyle::Solid, 1, kBlue}, RasterOp::CopyPen, {}},
        {"dashed", {PenStyle::Dash, 1, kBlue}, RasterOp::CopyPen, {}},
        {"clipped", {PenStyle::Solid, 3, kRed}, RasterOp::CopyPen, QRect(10, 8, 70, 50)},
        {"xor", {PenStyle::Solid, 3, kRed}, RasterOp::XorPen, {}},
        {"nothing", {PenStyle::Solid, 3, kRed}, RasterOp::Nop, {}},
        {"null pen", {PenStyle::Null, 3, kRed}, RasterOp::CopyPen, {}},
    };
    // Runs of one to five points, some with a point repeated or a single point, from a fixed seed.
    std::mt19937 random(61);
    // Each of the 60 runs has 1 to 5 points, and a point is repeated one time in six. ends holds
    // each run's end index, one past its last point, counted from the start of points.
    auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    std::vector<QPoint> points;
    std::vector<uint32_t> ends;
    for (int run = 0; run < 60; ++run) {
        for (int n = 1 + pick(5); n > 0; --n) {
            const QPoint p(pick(120), pick(90));
            points.push_back(p);
            if (pick(6) == 0) points.push_back(p);
        }
        ends.push_back(static_cast<uint32_t>(points.size()));
    }
    auto draw = [&](PainterSurface& s, const Case& c, bool inOneCall) {
        DrawState state;
        state.CurrentPen = c.pen;
        state.Rop = c.rop;
        state.Clip = c.clip;
        s.SetState(state);
        if (inOneCall) {
            s.PolylineRuns(points, ends);
        } else {
            uint32_t begin = 0;
            for (const uint32_t end : ends) {
                s.MoveTo(points[begin].x(), points[begin].y());
                // The run's first point becomes the move. The subspan takes the remaining end -
                // begin - 1 points, so a one-point run passes an empty span.
                s.PolylineTo(std::span<const QPoint>(points).subspan(begin + 1, end - begin - 1));
                begin = end;
            }
        }
        EXPECT_EQ(s.CurrentPosition(), points.back());
        // The painter is left as the runs one by one leave it: a figure drawn next looks the same.
        s.Rectangle(5, 5, 30, 20);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray recorded[2];
        QImage drawn[2] = {WhiteImage(120, 90), WhiteImage(120, 90)};
        for (int way = 0; way < 2; ++way) {
            QPicture picture;
            {
                QPainter painter(&picture);
                // A painter on a QPicture records its commands. The bitmap's caps are passed, so
                // both ways measure as the bitmap would.
                PainterSurface s(painter, ImageCaps(drawn[way]));
                draw(s, c, way == 1);
            }
            // The recorded bytes of the two ways must be identical, as must the bitmaps drawn
            // directly.
            recorded[way] = QByteArray(picture.data(), picture.size());
            PainterSurface s(drawn[way]);
            draw(s, c, way == 1);
        }
        EXPECT_EQ(recorded[1], recorded[0]);
        EXPECT_EQ(drawn[1], drawn[0]);
    }
}

TEST(RecordingSurface, PolylineToIsOneCallAndItsLinesReadAsLineToCalls) {
    RecordingSurface s;
    s.MoveTo(1, 2);
    s.LineTo(3, 4);
    s.SetPen({PenStyle::Solid, 5, kRed});
    const std::vector<QPoint> pts = {{3, 9}, {8, 9}, {8, 1}};
    s.PolylineTo(pts);
    // An empty PolylineTo records no call and leaves the position where the previous call put it.
    s.PolylineTo({});  // nothing at all
    EXPECT_EQ(s.CurrentPosition(), QPoint(8, 1));

    ASSERT_EQ(s.Calls().size(), 2u);
    EXPECT_EQ(s.Calls()[1].What, RecordingSurface::Kind::PolylineTo);
    // The recorded points start at the current position (3, 4), so the first segment is known
    // without the preceding call.
    EXPECT_EQ(s.Calls()[1].Points, (std::vector<QPoint>{{3, 4}, {3, 9}, {8, 9}, {8, 1}}));
    // LinesDrawn splits each line figure into segments, each keeping its call's state. That is why
    // the segments of the polyline have width 5 while the earlier line has width 1.
    const auto lines = s.LinesDrawn();
    std::vector<std::vector<QPoint>> ends;
    for (const auto& l : lines) ends.push_back(l.Points);
    EXPECT_EQ(ends, (std::vector<std::vector<QPoint>>{{{1, 2}, {3, 4}}, {{3, 4}, {3, 9}}, {{3, 9}, {8, 9}},
                                                      {{8, 9}, {8, 1}}}));
    EXPECT_EQ(lines[0].State.CurrentPen.Width, 1);
    EXPECT_EQ(lines[3].State.CurrentPen.Width, 5);
}

// The table made by PrepareFonts and a later ScreenFonts call must agree, name by name and charset
// by charset, in the same order.
TEST(Fonts, TheTablePreparedOnTheWorkerIsTheTableAskedForDirectly) {
    PrepareFonts();
    const std::vector<ScreenFont> prepared = ScreenFonts();
    const std::vector<ScreenFont> direct = ScreenFonts();  // the prepared table was taken once
    ASSERT_EQ(prepared.size(), direct.size());
    for (size_t i = 0; i < direct.size(); ++i) {
        SCOPED_TRACE(direct[i].Name.toStdString());
        EXPECT_EQ(prepared[i].Name, direct[i].Name);
        EXPECT_EQ(prepared[i].Charset, direct[i].Charset);
    }
}

TEST(Fonts, ScreenFontTableAndFaceMapping) {
    const std::vector<ScreenFont> fonts = ScreenFonts();
    auto charsetOf = [&](const QString& name) {
        for (const ScreenFont& f : fonts)
            if (f.Name == name) return static_cast<int>(f.Charset);
        return -1;
    };
    EXPECT_EQ(charsetOf("Symbol"), 2);
    EXPECT_EQ(charsetOf("Arial"), 0);
    EXPECT_EQ(charsetOf("Times New Roman"), 0);
    EXPECT_EQ(charsetOf("ＭＳ ゴシック"), 128);
    EXPECT_EQ(charsetOf("ＭＳ Ｐ明朝"), 128);
    EXPECT_EQ(charsetOf("IPAGothic"), 128);
    EXPECT_EQ(charsetOf("Liberation Sans"), 0);
    // A strict less-than between neighbours means the table is sorted case-insensitively with no
    // name appearing twice.
    for (size_t i = 1; i < fonts.size(); ++i)
        EXPECT_LT(fonts[i - 1].Name.compare(fonts[i].Name, Qt::CaseInsensitive), 0) << fonts[i].Name.toStdString();
    for (const ScreenFont& f : fonts) EXPECT_FALSE(f.Name.contains('[')) << f.Name.toStdString();

    // Faces that are absent resolve to substitutes by name. FontOfFace keeps the asked-for family
    // on the QFont, and QFontInfo shows the family actually used.
    EXPECT_EQ(ScreenFontName(QFontInfo(FontOfFace("ＭＳ 明朝", 10)).family()), "IPAMincho");
    EXPECT_EQ(ScreenFontName(QFontInfo(FontOfFace("ＭＳ Ｐゴシック", 10)).family()), "IPAPGothic");
    EXPECT_EQ(QFontInfo(FontOfFace("Courier New", 10)).family(), "Liberation Mono");
    EXPECT_EQ(FontOfFace("ＭＳ Ｐゴシック", 9).family(), "ＭＳ Ｐゴシック");
    // An unknown face falls back by character set, and a face that exists is kept as it is.
    EXPECT_EQ(DrawingFamilyOf("no such face", 128), "IPAPGothic");
    EXPECT_EQ(DrawingFamilyOf("no such face", 0), "Liberation Sans");
    EXPECT_EQ(DrawingFamilyOf("Liberation Serif", 0), "Liberation Serif");
}

TEST(Fonts, SymbolCodes) {
    const std::pair<uint8_t, char16_t> cases[] = {
        {0x61, u'α'}, {0x62, u'β'}, {0x6D, u'μ'}, {0x44, u'Δ'}, {0x57, u'Ω'}, {0x6C, u'λ'}, {0x6E, u'ν'},
        {0xB4, u'×'}, {0x2D, u'\u2212'}, {0xB0, u'°'}, {0xB1, u'±'}, {0xA5, u'∞'}, {0x31, u'1'}, {0xFE, u'\u23AD'},
    };
    // Each pair is checked both ways, so the code table and its inverse agree.
    for (const auto& [code, ch] : cases) {
        EXPECT_EQ(SymbolCharOfCode(code), QChar(ch)) << int(code);
        EXPECT_EQ(SymbolCodeOfChar(QChar(ch)), code);
    }
    // A character outside the table gives -1, and an unmapped code gives a space.
    EXPECT_EQ(SymbolCodeOfChar(QChar(u'あ')), -1);
    EXPECT_EQ(SymbolCharOfCode(0x85), QChar(u' '));
}
