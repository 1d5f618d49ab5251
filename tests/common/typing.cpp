#include "typing.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QInputMethodEvent>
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

QWidget* ClickOn(QWidget* w, QPoint at) {
    QWidget* window = w->window();
    const QPoint inWindow = w->mapTo(window, at);
    QWidget* target = window->childAt(inWindow);
    if (!target) target = window;
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(window, inWindow));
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
    qsizetype i = 0;
    while (i < text.size()) {
        const char16_t c = text[i].unicode();
        if (c < 0x80) {
            QTest::keyClick(focused, static_cast<char>(c));
            ++i;
        } else if (c <= 0xFF) {
            // A key of a Western keyboard: its code is that of the capital letter.
            const bool small = c >= 0xE0 && c != 0xF7 && c != 0xFF;
            QTest::sendKeyEvent(QTest::Click, focused, static_cast<Qt::Key>(small ? c - 0x20 : c),
                                QString(text[i]), Qt::NoModifier);
            ++i;
        } else {
            // The input method commits a stretch of the other characters at once.
            qsizetype end = i;
            while (end < text.size() && text[end].unicode() > 0xFF) ++end;
            QInputMethodEvent commit;
            commit.setCommitString(text.mid(i, end - i));
            QCoreApplication::sendEvent(focused, &commit);
            i = end;
        }
    }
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
