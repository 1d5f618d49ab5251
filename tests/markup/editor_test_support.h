#pragma once
// What the editor tests share: font records as the program validates them, and QString in
// failure messages.

#include <QString>
#include <ostream>

#include "core/font_record.h"
#include "core/font_services.h"

inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace lqtest {

// A validated font record of a face and size.
inline lq::FontRecord ValidFont(const QString& name, float size) {
    lq::FontRecord f;
    f.Name = name;
    f.Size = size;
    lq::ValidateFontRecord(f);
    return f;
}

}  // namespace lqtest

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

namespace lqtest {

// A left click in the middle of a control, as the user makes it.
inline void ClickOn(QWidget* w) {
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, w->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &event);
    }
}

}  // namespace lqtest
