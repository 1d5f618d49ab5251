#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>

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
