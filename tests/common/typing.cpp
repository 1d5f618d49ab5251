#include "typing.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>

namespace lqtest {

void ActivateWindowOf(QWidget* w) {
    QWidget* window = w->window();
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window)) QApplication::setActiveWindow(window);
    QCoreApplication::processEvents();
}

QWidget* ClickOn(QWidget* w, QPoint at, Qt::MouseButton button) {
    QWidget* window = w->window();
    const QPoint inWindow = w->mapTo(window, at);
    QWidget* target = window->childAt(inWindow);
    if (!target) target = window;
    QTest::mouseClick(target, button, Qt::NoModifier, target->mapFrom(window, inWindow));
    QCoreApplication::processEvents();
    return target;
}

QWidget* ClickOn(QWidget* w) { return ClickOn(w, w->rect().center()); }

QWidget* ClickThroughWindow(QWidget* box) {
    ActivateWindowOf(box);
    return ClickOn(box);
}

void KeyToFocus(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr) << "no widget holds the focus";
    QTest::keyClick(focused, key, modifiers);
}

void TypeToFocus(const QString& text) {
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr) << "no widget holds the focus";
    QTest::keyClicks(focused, text);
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
