#pragma once
// Pieces shared by the property dialogs of the page objects: the object named in DialogString
// ("kind, index"), checked against its store; the line-style list; the colour swatches; the spin
// buttons and the number rules of their boxes.

#include <QString>
#include <cstdint>

#include "platform/forms/spin_repeat.h"

class QComboBox;
class QLineEdit;
class QToolButton;
class QWidget;

namespace lq {

class CommonDialog;
class FramedBox;
struct TwipRect;

// The object a dialog is opened on. Read is false when DialogString has no comma after at least
// one character; Valid is true only when the index names an object of the store of `kind`.
struct ObjectReference {
    bool Read = false;
    int32_t Kind = 0;
    int32_t Index = 0;
};
ObjectReference ReadObjectReference(const QString& text);

// True when the index names an object: an arrow, circle, rectangle or text in 0 .. count - 1, or
// a picture slot 1 .. 50 that holds a picture.
bool ArrowIndexInUse(int32_t index);
bool CircleIndexInUse(int32_t index);
bool RectangleIndexInUse(int32_t index);
bool TextIndexInUse(int32_t index);
bool ImageSlotInUse(int32_t slot);

// Empties the list and fills it with the ten line-style names, style i at index i.
void FillLineStyleList(QComboBox* list);

// The colour dialog started from `color`, its custom colours open: true with `color` the choice,
// false (and `color` as it was) when it is cancelled.
bool ChooseColor(QWidget* form, CommonDialog& dialog, int32_t& color);

// The colour dialog on a swatch: flat while the dialog is open, the chosen colour as its back
// colour, its border back after a choice and after a cancel.
void ChooseSwatchColor(QWidget* form, CommonDialog& dialog, FramedBox* swatch);

// A small up or down arrow button beside a number box; it takes no focus.
QToolButton* NewSpinButton(QWidget* parent, const char* name, bool up, const TwipRect& rect);

// A box's number, 0 when it holds none.
double NumberOrZero(const QString& text);

// Millimetres as tenths of a millimetre, halves to even, held to lo .. hi tenths.
int32_t HeldTenths(double millimetres, int32_t lo, int32_t hi);

// A width typed in millimetres into `tenths`: rounded to tenths, halves to even, and taken as typed
// above; below it is held to `floor` tenths. A number beyond a Long leaves `tenths` as it was.
void TypedTenths(double millimetres, int32_t floor, int32_t& tenths);

// Whether the line width typed in millimetres into `box` may be taken: true when the box holds no
// number (the width stays as it was) or one no wider than a page shows (WidestPageLineTenths(),
// rounded to tenths as TypedTenths rounds it). A wider one gets a message under the form's
// caption that names the box's label `name` and the range, and the box gets the focus with its
// text selected, so that the next keys replace it.
bool TypedWidthFitsPage(QWidget* form, QLineEdit* box, const QString& name);

// A spin button that steps a box of millimetres by one tenth towards `bound` (tenths), which is
// also its stop value; the box shows each value through `pattern`. An outline box shows 0 as
// " 0", and its down button has no stop: it holds at 0 until the button is released.
enum class SpinBox { Plain, Outline };
SpinSteps TenthSpin(QLineEdit* box, int direction, int32_t bound, const QString& pattern,
                    SpinBox kind = SpinBox::Plain);
// A value in tenths as an outline box shows it: " 0" for 0, else "#0.0".
QString OutlineText(int32_t tenths);

// The ratio buttons: up multiplies by 1.1 up to 10000, down divides by 1.1 down to 0.0001, both
// in single precision; a step that crosses 1 gives exactly 1, which stops the repeat, as do the
// bounds. The box shows the general number form.
SpinSteps RatioSpin(QLineEdit* box, int direction);
inline constexpr float kMinRatio = 0.0001f;
inline constexpr float kMaxRatio = 10000.0f;

}  // namespace lq
