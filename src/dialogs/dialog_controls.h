#pragma once
// Controls of the display and analysis dialogs, placed by their design rectangles in twips
// (relative to the parent) and named as the forms name them, in the dialogs' face.

#include <QFont>
#include <QString>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class QWidget;

namespace lq {

// The dialogs' face at a size in points.
QFont DialogFace(double points = 9);

// A label at (left, top) fitted to its text; with a width, it keeps that width instead.
QLabel* MakeDialogLabel(QWidget* parent, const char* name, const QString& text, double left, double top,
                        double width = 0);
QLineEdit* MakeDialogBox(QWidget* parent, const char* name, double left, double top, double width,
                         double height);
QPushButton* MakeDialogButton(QWidget* parent, const char* name, const QString& text, double left, double top,
                              double width, double height);
QRadioButton* MakeDialogOption(QWidget* parent, const char* name, const QString& text, double left,
                               double top, double width, double height);
QCheckBox* MakeDialogCheck(QWidget* parent, const char* name, const QString& text, double left, double top,
                           double width, double height);
QGroupBox* MakeDialogFrame(QWidget* parent, const char* name, const QString& title, double left, double top,
                           double width, double height);
// A small arrow button that takes no focus (the spin buttons); `up` points it up, else down.
QToolButton* MakeSpinButton(QWidget* parent, const char* name, bool up, double left, double top, double width,
                            double height);

}  // namespace lq
