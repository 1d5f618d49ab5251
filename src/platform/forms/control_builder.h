#pragma once
// Makes the controls of a form from their design properties: the name, the design rectangle in
// twips (relative to the parent) and the font's face and size. A width or height of 0 leaves that
// size to the control's text: a label as a label with automatic size (FitLabelToText), any other
// control at its size hint.

#include <QFont>
#include <QString>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;

namespace lq {

struct TwipRect {
    double left = 0;
    double top = 0;
    double width = 0;   // 0: as wide as the text
    double height = 0;  // 0: as high as the text
};

// The proportional Japanese face of the forms, and that face at a size in points.
inline const QString kFormFace = QStringLiteral("ＭＳ Ｐゴシック");
// The fixed-pitch face of the forms' lists and columns.
inline const QString kFixedFormFace = QStringLiteral("ＭＳ ゴシック");
QFont FormFont(double points = 9);

struct FaceAndSize {
    QString face;  // a Windows face name (FontOfFace); empty: the parent's font
    double points = 0;
    bool bold = false;
};

// A text box shows the start of every text the program puts into it (the cursor goes to the
// start), so a long number shows its leading digits; what the user types keeps the cursor where
// the typing left it. For an editable drop-down list, its box when the program picks an item.
// Every control the builder makes follows this rule.
void ShowStartOfFilledText(QWidget* control);

// Names the control, gives it its font and places it. The font comes first, so a size fitted to
// the text fits it in that font. A text box or a drop-down list shows the start of the texts the
// program fills in (ShowStartOfFilledText).
void DesignControl(QWidget* control, const char* name, const TwipRect& rect, const FaceAndSize& font = {});

QLabel* NewLabel(QWidget* parent, const char* name, const QString& text, const TwipRect& rect,
                 const FaceAndSize& font = {});
QPushButton* NewButton(QWidget* parent, const char* name, const QString& text, const TwipRect& rect,
                       const FaceAndSize& font = {});
QRadioButton* NewOption(QWidget* parent, const char* name, const QString& text, const TwipRect& rect,
                        const FaceAndSize& font = {});
QCheckBox* NewCheck(QWidget* parent, const char* name, const QString& text, const TwipRect& rect,
                    const FaceAndSize& font = {});
// A frame with its caption (a group box).
QGroupBox* NewFrame(QWidget* parent, const char* name, const QString& caption, const TwipRect& rect,
                    const FaceAndSize& font = {});

// Keeps every push button of a form from becoming the default button when it takes the focus, so
// Enter in a box presses none of them (a form whose boxes check themselves on Enter).
void NoAutoDefaultButtons(QWidget* form);

// Any other control class that is made from its parent alone.
template <class Control>
Control* NewControl(QWidget* parent, const char* name, const TwipRect& rect, const FaceAndSize& font = {}) {
    auto* c = new Control(parent);
    DesignControl(c, name, rect, font);
    return c;
}

}  // namespace lq
