#pragma once
// Builds the controls of the printer, list-font and environment forms from their design figures:
// a rectangle in twips relative to the parent, a caption, and the proportional Japanese face at a
// size in points. The control gets the design name as its object name, so tests find it.

#include <QComboBox>
#include <QString>
#include <QWidget>
#include <type_traits>

#include "platform/control_geometry.h"
#include "platform/fonts.h"

namespace lq {

inline QFont FormFont(double points = 9) {
    return FontOfFace(QStringLiteral("ＭＳ Ｐゴシック"), points);
}

// A control of type T (a label, button, check or option button, frame or combo box) at
// (left, top) with the size width x height, all in twips.
template <class T>
T* PlaceControl(QWidget* parent, const char* name, const QString& caption, double left, double top,
                double width, double height, double points = 9) {
    T* c = nullptr;
    if constexpr (std::is_base_of_v<QComboBox, T>)
        c = new T(parent);
    else
        c = new T(caption, parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setFont(FormFont(points));
    SetTwipGeometry(c, left, top, width, height);
    return c;
}

}  // namespace lq
