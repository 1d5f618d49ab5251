#include "platform/forms/window_placement.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <functional>
#include <vector>

#include "platform/forms/modal.h"
#include "typing.h"

using namespace lq;

namespace {

QString Text(const QRect& r) {
    return QStringLiteral("(%1, %2) %3 x %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// A window that its opener (or the window system) put with its frame at `asked`, its inside `size`
// large, and the frame where it must lie once shown: a function of the area's size and of the
// frame's margins, from the area's top left corner.
struct Case {
    const char* what;
    QPoint asked;
    QSize size;
    std::function<QRect(QSize area, QMargins frame)> expected;
};

std::vector<Case> Cases() {
    const QSize area = QGuiApplication::primaryScreen()->availableGeometry().size();
    const int w = area.width();
    const int h = area.height();
    const auto framed = [](QPoint at, QSize inside, QMargins m) { return QRect(at, inside.grownBy(m)); };
    return {
        {"within the area: stays",
         {40, 30},
         {200, 100},
         [framed](QSize, QMargins m) {
             return framed({40, 30}, {200, 100}, m);
         }},
        {"its caption above the area",
         {40, -25},
         {200, 100},
         [framed](QSize, QMargins m) {
             return framed({40, 0}, {200, 100}, m);
         }},
        {"past the area's right and bottom edges",
         {w - 100, h - 50},
         {200, 100},
         [framed](QSize a, QMargins m) {
             const QRect r = framed({}, {200, 100}, m);
             return r.translated(a.width() - r.width(), a.height() - r.height());
         }},
        {"left of the area",
         {-300, 30},
         {200, 100},
         [framed](QSize, QMargins m) {
             return framed({0, 30}, {200, 100}, m);
         }},
        {"higher than the area: from the area's top",
         {40, -60},
         {200, h + 200},
         [framed, h](QSize, QMargins m) {
             return framed({40, 0}, {200, h + 200}, m);
         }},
        {"wider than the area: from the area's left",
         {30, 40},
         {w + 100, 100},
         [framed, w](QSize, QMargins m) {
             return framed({0, 40}, {w + 100, 100}, m);
         }},
    };
}

// The window's frame once shown, from the area's top left corner, against what the case expects.
void ExpectPlaced(const Case& c, const QWidget& window) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect frame = window.frameGeometry();
    const QRect inside = window.geometry();
    const QMargins m(inside.left() - frame.left(), inside.top() - frame.top(), frame.right() - inside.right(),
                     frame.bottom() - inside.bottom());
    EXPECT_EQ(Text(frame.translated(-area.topLeft())).toStdString(),
              Text(c.expected(area.size(), m)).toStdString());
}

template <class Window>
void Prepare(Window& window, const Case& c) {
    window.resize(c.size);
    window.move(QGuiApplication::primaryScreen()->availableGeometry().topLeft() + c.asked);
}

TEST(WindowPlacement, AModalDialogIsShownWithinTheScreensArea) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.what);
        QDialog dialog;
        Prepare(dialog, c);
        QueueModalScript([&c](QDialog& d) {
            lqtest::ActivateWindowOf(&d);
            ExpectPlaced(c, d);
            d.reject();
        });
        ShowModal(dialog);
    }
}

TEST(WindowPlacement, AWindowShownWithoutWaitingIsPlacedAlike) {
    InstallWindowsKeptOnScreen();
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.what);
        QWidget window(nullptr, Qt::Tool);
        Prepare(window, c);
        lqtest::ActivateWindowOf(&window);
        ExpectPlaced(c, window);
    }
}

// A window the user moves partly off the screen, a while after it was shown, stays there.
TEST(WindowPlacement, AWindowMovedByTheUserLaterStaysWhereItIsPut) {
    InstallWindowsKeptOnScreen();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget window;
    window.setFixedSize(200, 100);
    window.move(area.topLeft() + QPoint(40, 30));
    lqtest::ActivateWindowOf(&window);
    QTest::qWait(1600);
    window.move(area.left() - 50, area.top() + 30);
    QCoreApplication::processEvents();
    EXPECT_LT(window.frameGeometry().left(), area.left());
}

}  // namespace
