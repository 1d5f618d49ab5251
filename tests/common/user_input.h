#pragma once
// Input as a person gives it: a click lands on the widget that is really under the point in its
// window (a box's viewport, a combo box's edit line, whatever covers it), keys go to the widget
// that has the focus.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPoint>
#include <QString>
#include <QTest>
#include <QWidget>

namespace lqtest {

// A left click at `at` in `window`'s coordinates, on the widget that is there.
inline void ClickAt(QWidget& window, QPoint at) {
    QWidget* w = window.childAt(at);
    ASSERT_NE(w, nullptr) << "nothing at " << at.x() << "," << at.y();
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->mapFrom(&window, at));
}

// A left click at the point `at` of `w` (its centre when not given), on what is there.
inline void ClickOn(const QWidget& w, QPoint at) { ClickAt(*w.window(), w.mapTo(w.window(), at)); }
inline void ClickOn(const QWidget& w) { ClickOn(w, w.rect().center()); }

inline QWidget* Focused() { return QApplication::focusWidget(); }

// Keys typed into the focused widget.
inline void TypeKeys(const QString& text) {
    ASSERT_NE(Focused(), nullptr);
    QTest::keyClicks(Focused(), text);
}
inline void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    ASSERT_NE(Focused(), nullptr);
    QTest::keyClick(Focused(), key, modifiers);
}

}  // namespace lqtest
