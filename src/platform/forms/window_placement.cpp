#include "platform/forms/window_placement.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <vector>

namespace lq {
namespace {

// How long after a window is shown the window system may still frame and place it, and when in
// that time the window is looked at again (a window system may frame it without moving it, which
// tells the window nothing).
constexpr qint64 kPlacingMs = 1500;
constexpr int kLooksAgainMs[] = {0, 100, 400, 1000};

bool IsFormWindow(const QWidget* w) {
    if (!w->isWindow()) return false;
    switch (w->windowType()) {
        case Qt::Window:
        case Qt::Dialog:
        case Qt::Tool:
        case Qt::SplashScreen:
            return true;
        default:
            return false;  // menus, drop-down lists, tool tips place themselves
    }
}

// A window the window system has been asked to show (after the Show event's handlers).
bool IsUp(const QWidget& w) {
    const QWindow* handle = w.windowHandle();
    return handle && handle->isVisible();
}

// The frame the window system puts around a window that is up: its own once it has framed it, else
// that of the program's other windows, as it will frame this one alike.
QMargins FrameOf(const QWidget& window) {
    const auto own = [](const QWidget& w) { return IsUp(w) ? w.windowHandle()->frameMargins() : QMargins(); };
    if (const QMargins m = own(window); !m.isNull()) return m;
    for (const QWidget* other : QApplication::topLevelWidgets()) {
        if (other == &window || !IsFormWindow(other)) continue;
        if (const QMargins m = own(*other); !m.isNull()) return m;
    }
    return {};
}

// The window's frame on the screen: around its inside where the window system has put it once it
// is up, else where the window asks to be put (pos() is the frame's place).
QRect FrameRect(const QWidget& window) {
    if (IsUp(window)) return window.windowHandle()->geometry().marginsAdded(FrameOf(window));
    return QRect(window.pos(), window.size().grownBy(FrameOf(window)));
}

QScreen* ScreenOf(const QWidget& window) {
    if (QScreen* s = QGuiApplication::screenAt(window.geometry().center())) return s;
    if (QScreen* s = window.screen()) return s;
    return QGuiApplication::primaryScreen();
}

// Start of a span of `size` within [low, low + room): as it is where it fits, else moved in, else at low.
int Within(int start, int size, int low, int room) {
    if (size >= room) return low;
    return std::clamp(start, low, low + room - size);
}

class PlaceOnShow : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::Show && type != QEvent::Move) return false;
        if (!watched->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(watched);
        if (!IsFormWindow(w)) return false;
        if (type == QEvent::Show) {
            Placing(w).since.start();
            QPointer<QWidget> guard(w);
            for (const int ms : kLooksAgainMs)
                QTimer::singleShot(ms, this, [this, guard] {
                    if (guard && IsPlacing(guard)) Place(*guard);
                });
        } else if (!IsPlacing(w)) {
            return false;
        }
        Place(*w);
        return false;
    }

private:
    // A window moved in once it is up is where it stays: the window system may tell its frame a
    // pixel or two other than it places it by, and a second look would move it again.
    void Place(QWidget& w) {
        if (KeepWithinScreen(w) && IsUp(w))
            std::erase_if(shown_, [&w](const Shown& s) { return s.window == &w; });
    }

    struct Shown {
        QPointer<QWidget> window;
        QElapsedTimer since;
    };

    Shown& Placing(QWidget* w) {
        Forget();
        for (Shown& s : shown_)
            if (s.window == w) return s;
        shown_.push_back({w, {}});
        return shown_.back();
    }
    bool IsPlacing(QWidget* w) {
        Forget();
        return std::any_of(shown_.begin(), shown_.end(), [w](const Shown& s) { return s.window == w; });
    }
    // Windows closed, and windows shown long enough ago, are no longer being placed.
    void Forget() {
        std::erase_if(shown_, [](const Shown& s) { return !s.window || s.since.elapsed() > kPlacingMs; });
    }

    std::vector<Shown> shown_;  // windows shown a moment ago
};

}  // namespace

bool KeepWithinScreen(QWidget& window) {
    if (!window.isVisible() || window.isMaximized() || window.isFullScreen() || window.isMinimized())
        return false;
    QScreen* screen = ScreenOf(window);
    if (!screen) return false;
    const QRect area = screen->availableGeometry();
    const QRect outer = FrameRect(window);
    const int x = Within(outer.left(), outer.width(), area.left(), area.width());
    const int y = Within(outer.top(), outer.height(), area.top(), area.height());
    if (x == outer.left() && y == outer.top()) return false;
    // The frame's place: through the window system's frame once the window is up.
    if (IsUp(window))
        window.windowHandle()->setFramePosition(QPoint(x, y));
    else
        window.move(x, y);
    return true;
}

void InstallWindowsKeptOnScreen() {
    static QPointer<QObject> installed;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || installed) return;
    installed = new PlaceOnShow(app);
    app->installEventFilter(installed);
}

}  // namespace lq
