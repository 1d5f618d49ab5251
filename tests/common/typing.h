#pragma once
// Typing into a form as a person does: a click on a box through its window, which gives the
// focus to whatever that click gives it to, then keys to the widget that holds the focus, never
// to the box itself. Whether the text arrived is then read from the box.

#include <QPoint>
#include <QString>
#include <Qt>

class QCompleter;
class QWidget;

namespace lqtest {

// Makes the window of `w` the active window, as the window system does when a person clicks
// into it, and lets its events run.
void ActivateWindowOf(QWidget* w);

// Clicks the point `at` of `w` (its middle when not given) through its window, as the window system
// delivers a click: press and release of `button` go to the widget that really sits under that
// point. Returns that widget.
QWidget* ClickOn(QWidget* w, QPoint at, Qt::MouseButton button = Qt::LeftButton);
QWidget* ClickOn(QWidget* w);
// Double-clicks the middle of `w` the same way.
QWidget* DoubleClickOn(QWidget* w);

// Clicks the middle of `box` through its window after making it the active window: press and release go to the widget that really
// sits under that point (a text edit's viewport, or whatever lies over the box). Returns that
// widget.
QWidget* ClickThroughWindow(QWidget* box);

// A key, or the keys of `text`, sent to QApplication::focusWidget(); a test failure when no
// widget holds the focus. A character that no key of a Western keyboard gives (above Latin-1:
// Japanese, "℃") arrives as an input method commits it.
void KeyToFocus(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void TypeToFocus(const QString& text);

// Clicks into `box` through its window, selects all the focused widget's text with Ctrl+A and
// types `text` over it.
void TypeOver(QWidget* box, const QString& text);

// Types `path` into the focused box as a person does where a completer lists the names: at each
// folder the first letter of the next name, then a wait for the completer to list what matches (it
// may read the folder only then), then the rest of the name; the keys go to the list while it is
// open, as the window system hands them on, and what an input method commits (names in Japanese)
// to the box. Esc then closes the list. False when a list did not come within `waitMs` (a test
// that types a name the completer does not list waits less).
bool TypePathWithCompletion(QCompleter* completer, const QString& path, int waitMs = 5000);

// Puts plain `text` on the clipboard and presses Ctrl+V on the focused widget.
void PasteToFocus(const QString& text);

// The text a box holds: a line edit's, an editable list's, a text edit's plain text.
QString TextOfBox(const QWidget* box);

// The object name and class of a widget, for failure messages ("none" for null).
QString WidgetName(const QWidget* w);

}  // namespace lqtest
