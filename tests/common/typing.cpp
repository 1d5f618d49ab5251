#include "typing.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCompleter>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <utility>

namespace lqtest {

void ActivateWindowOf(QWidget* w) {
    QWidget* window = w->window();
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window)) QApplication::setActiveWindow(window);
    QCoreApplication::processEvents();
}

namespace {

// The widget that really sits under the point `at` of `w` in its window, and that point in it.
std::pair<QWidget*, QPoint> TargetUnder(QWidget* w, QPoint at) {
    QWidget* window = w->window();
    const QPoint inWindow = w->mapTo(window, at);
    QWidget* target = window->childAt(inWindow);
    if (!target) target = window;
    return {target, target->mapFrom(window, inWindow)};
}

}  // namespace

QWidget* ClickOn(QWidget* w, QPoint at, Qt::MouseButton button) {
    const auto [target, point] = TargetUnder(w, at);
    QTest::mouseClick(target, button, Qt::NoModifier, point);
    QCoreApplication::processEvents();
    return target;
}

QWidget* ClickOn(QWidget* w) { return ClickOn(w, w->rect().center()); }

QWidget* DoubleClickOn(QWidget* w) {
    const auto [target, point] = TargetUnder(w, w->rect().center());
    QTest::mouseDClick(target, Qt::LeftButton, Qt::NoModifier, point);
    QCoreApplication::processEvents();
    return target;
}

QWidget* ClickThroughWindow(QWidget* box) {
    ActivateWindowOf(box);
    return ClickOn(box);
}

void KeyToFocus(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr) << "no widget holds the focus";
    QTest::keyClick(focused, key, modifiers);
}

namespace {

// Types the character at text[i] as a person's keyboard gives it, and returns where the next one
// starts: ASCII as its key and Latin-1 as the key of a Western keyboard, both to `target` (a list
// a box opened takes the keys and hands them on); a stretch of the characters above Latin-1 as an
// input method commits it, at once, to the focused widget (the box, never its list).
qsizetype TypeKeysAt(QWidget* target, const QString& text, qsizetype i) {
    const char16_t c = text[i].unicode();
    if (c < 0x80) {
        QTest::keyClick(target, static_cast<char>(c));
        return i + 1;
    }
    if (c <= 0xFF) {
        // A key of a Western keyboard: its code is that of the capital letter.
        const bool small = c >= 0xE0 && c != 0xF7 && c != 0xFF;
        QTest::sendKeyEvent(QTest::Click, target, static_cast<Qt::Key>(small ? c - 0x20 : c),
                            QString(text[i]), Qt::NoModifier);
        return i + 1;
    }
    qsizetype end = i;
    while (end < text.size() && text[end].unicode() > 0xFF) ++end;
    QInputMethodEvent commit;
    commit.setCommitString(text.mid(i, end - i));
    QWidget* focused = QApplication::focusWidget();
    QCoreApplication::sendEvent(focused ? focused : target, &commit);
    return end;
}

}  // namespace

void TypeToFocus(const QString& text) {
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr) << "no widget holds the focus";
    for (qsizetype i = 0; i < text.size();) i = TypeKeysAt(focused, text, i);
}

void TypeOver(QWidget* box, const QString& text) {
    ClickThroughWindow(box);
    KeyToFocus(Qt::Key_A, Qt::ControlModifier);
    TypeToFocus(text);
}

namespace {

// The widget a key typed now reaches: the pop-up list when one is open (the window system hands
// it the keys, and it passes them on to its box), else the focused widget. A platform without a
// window system makes the list the active window when it opens and may leave no window active
// when it closes; the box's window is then active again, as a desktop leaves it. A list that
// closes as it opens again (the next folder listed) may leave nothing with the focus for a moment:
// the key waits for it, as a window system holds a key until a window takes it.
QWidget* KeyTarget(QWidget* box) {
    const auto held = [] { return QApplication::activePopupWidget() || QApplication::focusWidget(); };
    if (!held()) {
        ActivateWindowOf(box);
        // Nothing holding the focus even then is the caller's to say (a null target).
        static_cast<void>(QTest::qWaitFor(held, 1000));
    }
    if (QWidget* popup = QApplication::activePopupWidget()) return popup;
    return QApplication::focusWidget();
}

}  // namespace

bool TypePathWithCompletion(QCompleter* completer, const QString& path, int waitMs) {
    if (!completer || !completer->widget()) return false;
    QWidget* box = completer->widget();
    // The first key goes where the focus is, as any key typed into a form.
    bool first = true;
    const auto type = [box, &first](const QString& text) {
        for (qsizetype i = 0; i < text.size(); first = false) {
            QWidget* target = first ? QApplication::focusWidget() : KeyTarget(box);
            if (!target) {
                ADD_FAILURE() << "no widget holds the focus";
                return;
            }
            i = TypeKeysAt(target, text, i);
        }
    };
    const QStringList names = path.split(QLatin1Char('/'));
    bool listed = true;
    for (qsizetype i = 0; i < names.size() && listed; ++i) {
        if (i > 0) type(QStringLiteral("/"));
        if (names[i].isEmpty()) continue;
        type(names[i].left(1));
        listed = QTest::qWaitFor([completer] { return completer->completionCount() > 0; }, waitMs);
        type(names[i].mid(1));
    }
    // Esc closes the list and leaves the box with the keys.
    if (QApplication::activePopupWidget()) QTest::keyClick(KeyTarget(box), Qt::Key_Escape);
    KeyTarget(box);
    return listed;
}

void PasteToFocus(const QString& text) {
    QApplication::clipboard()->setText(text);
    KeyToFocus(Qt::Key_V, Qt::ControlModifier);
}

QString TextOfBox(const QWidget* box) {
    if (const auto* edit = qobject_cast<const QLineEdit*>(box)) return edit->text();
    if (const auto* list = qobject_cast<const QComboBox*>(box)) return list->currentText();
    if (const auto* edit = qobject_cast<const QTextEdit*>(box)) return edit->toPlainText();
    if (const auto* edit = qobject_cast<const QPlainTextEdit*>(box)) return edit->toPlainText();
    ADD_FAILURE() << "not a text box: " << WidgetName(box).toStdString();
    return QString();
}

QString WidgetName(const QWidget* w) {
    if (!w) return QStringLiteral("none");
    return w->objectName() + QStringLiteral(" (") + QString::fromLatin1(w->metaObject()->className()) +
           QStringLiteral(")");
}

}  // namespace lqtest
