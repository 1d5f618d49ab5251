/*
 * Builds the named controls of the dialogs. Each maker creates a Qt widget under the parent, sets
 * its object name from the given Latin-1 name and places it by twip geometry through the
 * control_geometry helpers. Labels are fitted to their text first and then take a positive width
 * if one is given. Push buttons are made not auto-default, and spin buttons show an arrow and take
 * no focus.
 */
#include "dialogs/dialog_controls.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "platform/control_geometry.h"
#include "platform/fonts.h"

namespace lq {
namespace {

// Sets the object name and hands the same widget back, so a maker can name a widget in the same
// expression that creates it.
template <typename W>
W* Named(W* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

}  // namespace

QFont DialogFace(double points) {
    return FontOfFace(QStringLiteral("ＭＳ Ｐゴシック"), points);
}

QLabel* MakeDialogLabel(QWidget* parent, const char* name, const QString& text, double left, double top,
                        double width) {
    auto* l = Named(new QLabel(text, parent), name);
    SetTwipLeft(l, left);
    SetTwipTop(l, top);
    // Fitting comes before the width, so a given width overrides the fitted one while the fitted
    // height stays; a width of 0 or less keeps the fit.
    FitLabelToText(l);
    if (width > 0) SetTwipWidth(l, width);
    return l;
}

QLineEdit* MakeDialogBox(QWidget* parent, const char* name, double left, double top, double width,
                         double height) {
    auto* b = Named(new QLineEdit(parent), name);
    SetTwipGeometry(b, left, top, width, height);
    return b;
}

QPushButton* MakeDialogButton(QWidget* parent, const char* name, const QString& text, double left, double top,
                              double width, double height) {
    auto* b = Named(new QPushButton(text, parent), name);
    // Not auto-default, so the button does not become the dialog's default just by taking focus.
    b->setAutoDefault(false);
    SetTwipGeometry(b, left, top, width, height);
    return b;
}

QRadioButton* MakeDialogOption(QWidget* parent, const char* name, const QString& text, double left,
                               double top, double width, double height) {
    auto* o = Named(new QRadioButton(text, parent), name);
    SetTwipGeometry(o, left, top, width, height);
    return o;
}

QCheckBox* MakeDialogCheck(QWidget* parent, const char* name, const QString& text, double left, double top,
                           double width, double height) {
    auto* c = Named(new QCheckBox(text, parent), name);
    SetTwipGeometry(c, left, top, width, height);
    return c;
}

QGroupBox* MakeDialogFrame(QWidget* parent, const char* name, const QString& title, double left, double top,
                           double width, double height) {
    auto* f = Named(new QGroupBox(title, parent), name);
    SetTwipGeometry(f, left, top, width, height);
    return f;
}

QToolButton* MakeSpinButton(QWidget* parent, const char* name, bool up, double left, double top, double width,
                            double height) {
    auto* b = Named(new QToolButton(parent), name);
    b->setArrowType(up ? Qt::UpArrow : Qt::DownArrow);
    // With no focus policy, a click on an arrow leaves the keyboard focus on the box it steps.
    b->setFocusPolicy(Qt::NoFocus);
    SetTwipGeometry(b, left, top, width, height);
    return b;
}

}  // namespace lq
