#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <vector>

#include "platform/drawing/input_codes.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/ui.h"

using namespace lq;

TEST(PictureBox, DrawingPersistsInItsImageAndOnScreen) {
    PictureBox box;
    box.resize(100, 60);
    ASSERT_EQ(box.Image().size(), QSize(100, 60));
    EXPECT_EQ(box.Image().pixel(50, 30) & 0xFFFFFF, 0xFFFFFFu);
    Surface& dc = box.Dc();
    dc.SetPen({PenStyle::Solid, 1, 0x0000FF});
    dc.MoveTo(10, 20);
    dc.LineTo(90, 20);
    EXPECT_EQ(box.Image().pixel(50, 20) & 0xFFFFFF, 0xFF0000u);  // red, in Qt's ARGB order
    EXPECT_EQ(box.grab().toImage().pixel(50, 20) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(dc.Caps(), ScreenCaps(box.screen()));  // a window reports its screen
}

TEST(PictureBox, ResizeKeepsDrawingAndDrawingState) {
    PictureBox box;
    box.resize(50, 50);
    box.Dc().SetRasterOp(RasterOp::XorPen);
    box.Dc().SetPen({PenStyle::Solid, 1, 0xFFFFFF});
    box.Dc().MoveTo(5, 5);
    box.Dc().LineTo(5, 40);
    box.resize(120, 80);
    EXPECT_EQ(box.ScaleWidth(), 120);
    EXPECT_EQ(box.ScaleHeight(), 80);
    EXPECT_EQ(box.Image().pixel(5, 20) & 0xFFFFFF, 0u);
    EXPECT_EQ(box.Image().pixel(100, 70) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(box.Dc().State().Rop, RasterOp::XorPen);
    EXPECT_EQ(box.Dc().CurrentPosition(), QPoint(5, 40));
    // The XOR line drawn again removes it.
    box.Dc().MoveTo(5, 5);
    box.Dc().LineTo(5, 40);
    EXPECT_EQ(box.Image().pixel(5, 20) & 0xFFFFFF, 0xFFFFFFu);
}

TEST(PictureBox, ClsFillsTheBackColour) {
    PictureBox box;
    box.resize(30, 30);
    box.Dc().MoveTo(3, 3);
    box.Dc().LineTo(20, 20);
    box.SetBackColor(0xEFEFEF);
    EXPECT_EQ(box.Image().pixel(10, 10) & 0xFFFFFF, 0xEFEFEFu);
    EXPECT_EQ(box.Dc().CurrentPosition(), QPoint(0, 0));
    box.resize(40, 40);
    EXPECT_EQ(box.Image().pixel(35, 35) & 0xFFFFFF, 0xEFEFEFu);
}

TEST(PictureBox, MouseAndKeyEventsCarryTheFrameworksArguments) {
    PictureBox box;
    box.resize(50, 50);
    std::vector<std::tuple<int, int, float, float>> downs;
    int16_t keyCode = 0, keyShift = 0;
    QObject::connect(&box, &PictureBox::MouseDown, [&](int16_t b, int16_t s, float x, float y) { downs.emplace_back(b, s, x, y); });
    QObject::connect(&box, &PictureBox::KeyDown, [&](int16_t k, int16_t s) { keyCode = k; keyShift = s; });
    QMouseEvent right(QEvent::MouseButtonPress, QPointF(12, 7), QPointF(12, 7), Qt::RightButton, Qt::RightButton,
                      Qt::ShiftModifier | Qt::ControlModifier);
    QCoreApplication::sendEvent(&box, &right);
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0], std::make_tuple(2, 3, 12.0f, 7.0f));
    QKeyEvent left(QEvent::KeyPress, Qt::Key_Left, Qt::AltModifier);
    QCoreApplication::sendEvent(&box, &left);
    EXPECT_EQ(keyCode, 37);
    EXPECT_EQ(keyShift, 4);
}

TEST(Ui, KeyCodes) {
    struct Case {
        int key;
        Qt::KeyboardModifiers mods;
        int16_t code;
    };
    const Case cases[] = {
        {Qt::Key_A, Qt::NoModifier, 65}, {Qt::Key_Y, Qt::ShiftModifier, 89}, {Qt::Key_7, Qt::NoModifier, 55},
        {Qt::Key_0, Qt::KeypadModifier, 96}, {Qt::Key_Return, Qt::NoModifier, 13}, {Qt::Key_Enter, Qt::KeypadModifier, 13},
        {Qt::Key_Escape, Qt::NoModifier, 27}, {Qt::Key_Up, Qt::NoModifier, 38}, {Qt::Key_Down, Qt::NoModifier, 40},
        {Qt::Key_Delete, Qt::NoModifier, 46}, {Qt::Key_Plus, Qt::KeypadModifier, 107}, {Qt::Key_Plus, Qt::NoModifier, 187},
        {Qt::Key_Minus, Qt::KeypadModifier, 109}, {Qt::Key_Minus, Qt::NoModifier, 189}, {Qt::Key_F1, Qt::NoModifier, 112},
        {Qt::Key_Tab, Qt::NoModifier, 9},
    };
    for (const Case& c : cases) {
        QKeyEvent e(QEvent::KeyPress, c.key, c.mods);
        EXPECT_EQ(KeyCodeOf(e), c.code) << c.key;
    }
    EXPECT_EQ(ShiftStateOf(Qt::ShiftModifier | Qt::AltModifier), 5);
}

TEST(PictureBox, DoubleClickRaisesEventsInTheFormsOrder) {
    PictureBox box;
    box.resize(40, 40);
    QStringList events;
    QObject::connect(&box, &PictureBox::MouseDown, [&](int16_t, int16_t, float, float) { events << "down"; });
    QObject::connect(&box, &PictureBox::MouseUp, [&](int16_t, int16_t, float, float) { events << "up"; });
    QObject::connect(&box, &PictureBox::Click, [&] { events << "click"; });
    QObject::connect(&box, &PictureBox::DblClick, [&] { events << "dblclick"; });
    const QPointF at(10, 10);
    auto send = [&](QEvent::Type type) {
        QMouseEvent e(type, at, box.mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&box, &e);
    };
    send(QEvent::MouseButtonPress);
    send(QEvent::MouseButtonRelease);
    send(QEvent::MouseButtonDblClick);
    send(QEvent::MouseButtonRelease);
    send(QEvent::MouseButtonPress);
    send(QEvent::MouseButtonRelease);
    EXPECT_EQ(events, QStringList({"down", "up", "click", "dblclick", "up", "down", "up", "click"}));
}

namespace {

// Paints a part of a picture of lines, figures and text over all of it, leaving its own pen,
// raster operation and position on the surface.
void PaintPattern(Surface& dc, const QRect& part) {
    dc.FillRect(part, 0xF0F0F0);
    dc.SetBackgroundMode(BackgroundMode::Transparent);
    for (int i = 0; i < 12; ++i) {
        dc.SetPen({i % 3 == 0 ? PenStyle::Dash : PenStyle::Solid, 1 + 4 * (i % 4), 0x101010 * i});
        dc.MoveTo(-20 + 40 * i, -10);
        dc.LineTo(400 - 35 * i, 320);
    }
    dc.SetBrush({BrushStyle::Solid, 0x3080C0});
    const QPoint star[] = {{50, 20}, {370, 260}, {30, 250}, {340, 10}, {200, 290}};
    dc.Polygon(star);
    dc.Ellipse(90, 60, 330, 220);
    LogicalFont font;
    font.Height = -28;
    font.Escapement = 300;
    font.FaceName = QStringLiteral("Arial");
    dc.SetTextColor(0x0000C0);
    dc.TextOut(60, 200, QByteArrayLiteral("Painted on demand"), font);
    dc.SetRasterOp(RasterOp::NotXorPen);
    dc.SetPen({PenStyle::Solid, 3, 0x00C000});
    dc.MoveTo(0, 150);
    dc.LineTo(400, 140);
}

// What is drawn on a box between paintings, as a drag draws it: the XOR mark of the step before
// drawn again (erased) and the mark drawn further on; a thick XOR line left; copy-mode text and a
// fill; at the third step more pixels than a box keeps drawings for.
void DrawOnTop(Surface& dc, int step) {
    if (step == 2)
        for (int i = 0; i < 3000; ++i) dc.SetPixel(i % 397, (i * 7) % 293, 0x0000FF * (i % 2));
    dc.SetRasterOp(RasterOp::XorPen);
    dc.SetPen({PenStyle::DashDot, 1, 0x00FFFF});
    for (int at : {step - 1, step})
        if (at >= 0) dc.Rectangle(10 + 30 * at, 20, 300, 200 + 20 * at);
    dc.SetPen({PenStyle::Solid, 7, 0xFF00FF});
    dc.MoveTo(390 - 60 * step, 5);
    dc.LineTo(20, 290 - 40 * step);
    dc.SetRasterOp(RasterOp::CopyPen);
    dc.SetTextColor(0x008000);
    LogicalFont font;
    font.Height = -20;
    font.FaceName = QStringLiteral("Arial");
    dc.TextOut(15 + 70 * step, 30 + 50 * step, QByteArrayLiteral("on top"), font);
    dc.FillRect(QRect(250 - 50 * step, 40 * step, 60, 9), 0xC08000);
}

}  // namespace

// A box larger than its parent, painted on demand, shows and holds what painting it whole and then
// drawing on it gives: at every place it is moved to under its parent, with drawing between the
// moves (however much), read whole at the end; a resize keeps what is drawn. The painting asked
// for at once is that of the part that can be seen, and the drawing state it leaves stays on the
// surface.
TEST(PictureBox, PaintedOnDemandIsPaintedWhole) {
    QWidget parent;
    parent.resize(120, 90);
    PictureBox box(&parent);
    box.resize(400, 300);
    box.move(-150, -100);
    QImage whole(400, 300, QImage::Format_RGB32);
    PainterSurface wholeDc(whole, box.Dc().Caps());
    PaintPattern(wholeDc, whole.rect());
    QRect firstPart;
    box.PaintOnDemand([&firstPart](Surface& dc, const QRect& part) {
        if (firstPart.isNull()) firstPart = part;
        PaintPattern(dc, part);
    });
    EXPECT_EQ(firstPart, QRect(150, 100, 120, 90));
    EXPECT_EQ(box.Dc().State(), wholeDc.State());
    EXPECT_EQ(box.Dc().CurrentPosition(), wholeDc.CurrentPosition());
    const QPoint places[] = {{-150, -100}, {0, 0}, {-280, -210}, {-30, -200}, {-250, 0}};
    int step = 0;
    for (const QPoint& at : places) {
        SCOPED_TRACE(step);
        DrawOnTop(box.Dc(), step);
        DrawOnTop(wholeDc, step);
        ++step;
        box.move(at);
        const QRect seen = box.VisiblePart();
        EXPECT_EQ(box.grab(seen).toImage().convertToFormat(QImage::Format_RGB32), whole.copy(seen));
        EXPECT_EQ(box.Dc().State(), wholeDc.State());
    }
    box.resize(450, 320);
    wholeDc.End();
    QImage grown(450, 320, QImage::Format_RGB32);
    grown.fill(Qt::white);
    QPainter(&grown).drawImage(0, 0, whole);
    EXPECT_EQ(box.Image(), grown);
}

// A part that a small move brings into sight is painted with a quarter of the window around it, so
// that the next small moves find it painted; a jump that brings half the window or more into sight
// (a page step) is painted as it is, the part in sight alone.
TEST(PictureBox, MovedIntoSightPaintedWithAMarginUnlessHalfTheWindow) {
    struct Case {
        const char* name;
        QPoint to;
        QRect painted;
    };
    const Case cases[] = {
        {"a step right", {-10, 0}, QRect(0, 0, 160, 113)},
        {"a step down", {0, -20}, QRect(0, 0, 150, 133)},
        {"a jump of a window", {-120, 0}, QRect(120, 0, 120, 90)},
        {"a jump far off", {-300, -200}, QRect(300, 200, 120, 90)},
        {"half a window across", {-60, 0}, QRect(120, 0, 60, 90)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget parent;
        parent.resize(120, 90);
        PictureBox box(&parent);
        box.resize(600, 450);
        std::vector<QRect> parts;
        box.PaintOnDemand([&parts](Surface& dc, const QRect& part) {
            parts.push_back(part);
            PaintPattern(dc, part);
        });
        ASSERT_EQ(parts, std::vector<QRect>{QRect(0, 0, 120, 90)});
        box.move(c.to);
        box.grab(box.VisiblePart());
        ASSERT_EQ(parts.size(), 2u);
        EXPECT_EQ(parts[1], c.painted);
    }
}

// A box painted on demand and cleared is the back colour everywhere, at any new size, with what is
// drawn after the clearing.
TEST(PictureBox, ClearedBoxPaintedOnDemandIsItsBackColour) {
    QWidget parent;
    parent.resize(50, 50);
    PictureBox box(&parent);
    box.resize(200, 150);
    box.PaintOnDemand(PaintPattern);
    box.SetBackColor(0xE0E0E0);
    box.resize(300, 250);
    box.Dc().SetRasterOp(RasterOp::CopyPen);  // the pattern left NotXorPen
    box.Dc().SetPen({PenStyle::Solid, 1, 0x0000FF});
    box.Dc().MoveTo(0, 240);
    box.Dc().LineTo(300, 240);
    EXPECT_EQ(box.Dc().CurrentPosition(), QPoint(300, 240));
    box.move(-100, -200);
    const QImage shown = box.grab(box.VisiblePart()).toImage();
    EXPECT_EQ(shown.pixel(10, 10) & 0xFFFFFF, 0xE0E0E0u);
    EXPECT_EQ(shown.pixel(10, 40) & 0xFFFFFF, 0xFF0000u);
    QImage expected(300, 250, QImage::Format_RGB32);
    expected.fill(QColor(0xE0, 0xE0, 0xE0));
    for (int x = 0; x < 300; ++x) expected.setPixel(x, 240, qRgb(0xFF, 0, 0));
    EXPECT_EQ(box.Image(), expected);
}
