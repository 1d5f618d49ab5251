// What the page editor's window shows while a person drags an object on the page, at each zoom and
// scroll position: the pixels its backing store holds (what the screen shows), before the press,
// during the drag and after the release, are those of the window painted afresh, so the page view
// shows the page box with the drag's figure and its label, and the command column, the tool bar
// and the scroll bars around it show themselves, never the page that lies under them.

#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/settings_state.h"
#include "editor/page_mouse.h"
#include "page_scene.h"
#include "platform/forms/tool_bar.h"

using namespace lq;
using namespace lq::testing_page_mouse;

namespace {

class DragPaint : public PageScene {
protected:
    // The window system's window of the editor: the mouse goes through it as a person's does, the
    // press to the widget under the pointer, the moves and the release to the one that took it.
    QWindow* Window() { return form->windowHandle(); }
    // The window as its backing store holds it once the pending repaints have run.
    QImage Shown() {
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
        return form->screen()->grabWindow(form->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    }
    // The window painted afresh, every widget in its place in the stacking order.
    QImage Painted() { return form->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    // The widgets around the page view, and where each lies in the window.
    std::vector<QWidget*> Around() {
        return {form->CMDFrame, form->Toolbar1, form->FlatScrollBar_H, form->FlatScrollBar_V};
    }

    // Where `shown` differs from the window painted afresh: the first widget around the view
    // whose area differs, "page view" for a difference elsewhere, or empty when they agree.
    std::string Torn(const QImage& shown) {
        const QImage painted = Painted();
        if (shown.size() != painted.size()) return "size";
        for (QWidget* w : Around()) {
            const QRect r(w->mapTo(form.get(), QPoint(0, 0)), w->size());
            if (shown.copy(r) != painted.copy(r)) return w->objectName().toStdString();
        }
        if (shown != painted) return "page view";
        return {};
    }

    // The scene as it was before a drag moved its objects, at zoom 1 with nothing selected.
    void Reset() {
        EditorTool = EditorAction = 0;
        SelectedText = SelectedArrow = SelectedCircle = SelectedRectangle = SelectedImage = -1;
        PlaceObjects();
        PageZoom = 1;
        PageScrollX = PageScrollY = 0;
        form->LayoutPageEditor();
    }

    // Moves the scroll bars as a person does so that the page point `p` (Picture1's pixels) comes to
    // lie at `place` (shares of the view's width and height), as near as the bars go.
    void ScrollTo(QPointF p, QPointF place) {
        const QRect view(form->CMDFrame->geometry().topRight(), form->FlatScrollBar_V->geometry().bottomLeft());
        const auto bar = [](QScrollBar* b, double left, double target, double length) {
            // The page box's offset is its length times the scroll share, and the share is the
            // bar's value over its maximum less the share of one page step.
            const double rest = 1.0 - double(b->pageStep()) / std::max(1, b->maximum());
            const double share = length > 0 ? (left - target) / length : 0;
            b->setValue(int(std::lround(rest > 0 ? share / rest * b->maximum() : 0)));
        };
        bar(form->FlatScrollBar_H, view.left() + p.x(), view.left() + place.x() * view.width(), form->Picture1->width());
        bar(form->FlatScrollBar_V, view.top() + p.y(), view.top() + place.y() * view.height(), form->Picture1->height());
    }

    // Where the object at `at` stands on the page, as its store keeps it.
    static QPointF StoredPlace(At at) {
        switch (at) {
            case At::TextBody:
                return {TextObjects[0].X, TextObjects[0].Y};
            case At::ImageBody:
                return {ImageObjects[1].X, ImageObjects[1].Y};
            default:
                return {ParameterLeft, ParameterTop};
        }
    }

    // The point of the window over which a person presses to take the object at `at`, when that
    // point shows the page box (not a bar or the column over it).
    bool PressPoint(At at, QPoint& inWindow) {
        const QPoint p = Point(at).toPoint();
        inWindow = form->Picture1->mapTo(form.get(), p);
        return form->childAt(inWindow) == form->Picture1;
    }
};

// Zoomed from the menu and scrolled with the bars so that the object lies at the view's left, in
// its middle or at its right, a person drags a text, the parameter block and a picture across the
// page and over the command column and the tool bar; before the press, at every step and after
// the release the window shows what painting it afresh shows.
TEST_F(DragPaint, TheWindowShowsItselfBeforeDuringAndAfterADrag) {
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    struct Zoom {
        int entry;  // of the zoom menu
        float zoom;
    };
    const Zoom zooms[] = {{5, 1.0f}, {7, 2.0f}, {8, 2.5f}, {10, 4.0f}};
    const At objects[] = {At::TextBody, At::ParamBody, At::ImageBody};
    // Where the object comes to lie, as shares of the view's width and height.
    const QPointF places[] = {{0.1, 0.2}, {0.5, 0.5}, {0.9, 0.8}};
    for (const Zoom& z : zooms) {
        for (const At at : objects) {
            for (const QPointF& place : places) {
                SCOPED_TRACE(testing::Message() << "zoom " << z.zoom << ", object " << int(at) << ", placed at "
                                                << place.x() << ", " << place.y());
                Reset();
                form->f320[z.entry]->trigger();
                if (ZoomWindowMode == 1) {
                    // A zoom in waits for a click in its window on the page.
                    const PageViewState& w = View();
                    const QPoint middle((w.ZoomBoxLeft + w.ZoomBoxRight) / 2, (w.ZoomBoxTop + w.ZoomBoxBottom) / 2);
                    QTest::mouseClick(Window(), Qt::LeftButton, Qt::NoModifier, form->Picture1->mapTo(form.get(), middle));
                }
                ASSERT_FLOAT_EQ(PageZoom, z.zoom);
                ScrollTo(Point(at), place);
                QPoint press;
                ASSERT_TRUE(PressPoint(at, press));
                const QPointF stored = StoredPlace(at);
                ASSERT_EQ(Torn(Shown()), "") << "before the press";

                QTest::mouseMove(Window(), press);
                QTest::mousePress(Window(), Qt::LeftButton, Qt::NoModifier, press);
                ASSERT_EQ(Torn(Shown()), "") << "after the press";
                // Across the page, then over the command column, then over the tool bar.
                const QPoint column(form->CMDFrame->mapTo(form.get(), form->CMDFrame->rect().center()));
                const QPoint bar(form->Toolbar1->mapTo(form.get(), QPoint(form->Toolbar1->width() / 2, 5)));
                const QPoint path[] = {press + QPoint(-15, 10), press + QPoint(-60, 25), column, bar,
                                       press + QPoint(-30, -20)};
                for (const QPoint& p : path) {
                    QTest::mouseMove(Window(), p);
                    ASSERT_TRUE(Mouse().Label14->isVisible());
                    ASSERT_EQ(Torn(Shown()), "") << "dragged to " << p.x() << ", " << p.y();
                }
                QTest::mouseRelease(Window(), Qt::LeftButton, Qt::NoModifier, path[4]);
                ASSERT_EQ(Torn(Shown()), "") << "after the release";
                EXPECT_NE(StoredPlace(at), stored) << "the drag moved the object";
            }
        }
    }
}

}  // namespace
