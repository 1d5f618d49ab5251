/*
 * Creates labels, push buttons and radio buttons on a parent widget. Each is laid out by
 * DesignControl, the step they all share, which applies an object name, a face and a rectangle in
 * twips. A zero or negative width or height means the control is sized from its content in that
 * dimension.
 */
#include "platform/control_builder.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "platform/control_geometry.h"
#include "platform/fonts.h"
#include "platform/ui.h"

namespace lq {

void DesignControl(QWidget* control, const char* name, const TwipRect& rect, const FaceAndSize& font) {
    control->setObjectName(QString::fromLatin1(name));
    // An empty face leaves the font the control inherits from its parent.
    if (!font.face.isEmpty()) {
        QFont f = FontOfFace(font.face, font.points);
        f.setBold(font.bold);
        control->setFont(f);
    }
    // The font is set before this step so that a label fitted to its text is measured in its final
    // font.
    if (rect.width <= 0 || rect.height <= 0) {
        if (auto* label = qobject_cast<QLabel*>(control))
            FitLabelToText(label);
        else
            control->adjustSize();
    }
    SetTwipLeft(control, rect.left);
    SetTwipTop(control, rect.top);
    // Only positive dimensions override the fitted size, so {120, 200, 0, 0} keeps the fitted
    // width and height and just moves the control.
    if (rect.width > 0) SetTwipWidth(control, rect.width);
    if (rect.height > 0) SetTwipHeight(control, rect.height);
}

QLabel* NewLabel(QWidget* parent, const char* name, const QString& text, const TwipRect& rect,
                 const FaceAndSize& font) {
    // The parent takes the new widget as its child and deletes it with itself.
    auto* l = new QLabel(text, parent);
    DesignControl(l, name, rect, font);
    return l;
}

QPushButton* NewButton(QWidget* parent, const char* name, const QString& text, const TwipRect& rect,
                       const FaceAndSize& font) {
    auto* b = new QPushButton(text, parent);
    DesignControl(b, name, rect, font);
    return b;
}

QRadioButton* NewOption(QWidget* parent, const char* name, const QString& text, const TwipRect& rect,
                        const FaceAndSize& font) {
    auto* o = new QRadioButton(text, parent);
    DesignControl(o, name, rect, font);
    return o;
}

}  // namespace lq
