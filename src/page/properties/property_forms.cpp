/*
 * Gathers the helpers shared by the property dialogs. They parse the "kind, index" text into an
 * ObjectReference and check indexes against the global stores. Other helpers fill the line-style
 * list, run the colour dialog on a swatch, build spin buttons, and turn millimetre text into whole
 * tenths held to bounds. TenthSpin and RatioSpin return SpinSteps made of four closures, Read,
 * Step, Show and Stops, that capture the box; each dialog passes them to SpinRepeat::Attach
 * together with its button.
 */
#include "page/properties/property_forms.h"

#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>
#include <algorithm>
#include <cmath>

#include "base/text/number_text.h"
#include "base/text/rounding.h"
#include "core/message_box.h"
#include "core/paper_sizes.h"
#include "core/state.h"
#include "page/model/state.h"
#include "platform/forms/common_dialog.h"
#include "platform/forms/control_builder.h"
#include "platform/forms/framed_box.h"

namespace lq {

ObjectReference ReadObjectReference(const QString& text) {
    ObjectReference r;
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    // -1 means no comma and 0 a comma in first place; both return Read false with kind and index
    // 0. For "4, 7" the comma is at 1, the kind is read from "4" and the index from " 7".
    if (comma < 1) return r;
    r.Read = true;
    // The value is held to ±1e9 before the cast, so a huge number cannot overflow int32_t.
    r.Kind = static_cast<int32_t>(std::clamp(Val(text.left(comma)), -1e9, 1e9));
    r.Index = static_cast<int32_t>(std::clamp(Val(text.mid(comma + 1)), -1e9, 1e9));
    return r;
}

bool ArrowIndexInUse(int32_t index) {
    // An index is in use when it lies below both the live count and kMaxArrows + 1. With
    // ArrowCount 3, indexes 0..2 pass and 3 fails. The same rule applies to the three stores
    // below.
    return index >= 0 && index < std::min(ArrowCount, kMaxArrows + 1);
}
bool CircleIndexInUse(int32_t index) {
    return index >= 0 && index < std::min(CircleCount, kMaxCircles + 1);
}
bool RectangleIndexInUse(int32_t index) {
    return index >= 0 && index < std::min(RectangleCount, kMaxRectangles + 1);
}
bool TextIndexInUse(int32_t index) {
    return index >= 0 && index < std::min(TextCount, kMaxTexts + 1);
}
bool ImageSlotInUse(int32_t slot) {
    // Slot 0 never counts; a slot counts only when its State is not negative.
    return slot >= 1 && slot <= kMaxImageSlot && ImageObjects[static_cast<size_t>(slot)].State >= 0;
}

void FillLineStyleList(QComboBox* list) {
    list->clear();
    // Names are added in order, so a combo index equals the style number that the dialogs store.
    for (const QString& name : LineStyleNames) list->addItem(name);
}

bool ChooseColor(QWidget* form, CommonDialog& dialog, int32_t& color) {
    // The dialog starts from the current colour with its custom part open. Any nonzero ShowColor
    // result, such as a cancel reported through CancelError, leaves `color` untouched.
    dialog.Flags = CommonDialog::kColorRgbInit | CommonDialog::kColorFullOpen;
    dialog.Color = color;
    dialog.CancelError = true;
    if (dialog.ShowColor(form) != 0) return false;
    color = dialog.Color;
    return true;
}

void ChooseSwatchColor(QWidget* form, CommonDialog& dialog, FramedBox* swatch) {
    // The swatch loses its border while the dialog is up. Border style 1 comes back whether a
    // colour was chosen or not.
    swatch->SetBorderStyle(0);
    int32_t color = swatch->BackColor();
    if (ChooseColor(form, dialog, color)) swatch->SetBackColor(color);
    swatch->SetBorderStyle(1);
}

QToolButton* NewSpinButton(QWidget* parent, const char* name, bool up, const TwipRect& rect) {
    auto* b = NewControl<QToolButton>(parent, name, rect);
    b->setArrowType(up ? Qt::UpArrow : Qt::DownArrow);
    // NoFocus means a click on the button does not move focus away from the number box, so the
    // box's lost-focus handler does not run on each spin.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

double NumberOrZero(const QString& text) {
    double v = 0;
    // NaN and infinities count as 0, just like text that is no number.
    return ParseNumber(text, v) && std::isfinite(v) ? v : 0;
}

int32_t HeldTenths(double millimetres, int32_t lo, int32_t hi) {
    // The value is held to ±1e9 before rounding so the later cast stays in range. Halves round to
    // even: 0.25 mm gives 2.5 and then 2, while 0.75 mm gives 7.5 and then 8.
    const double t = RoundHalfEven(std::clamp(millimetres * 10, -1e9, 1e9));
    return static_cast<int32_t>(std::clamp(t, static_cast<double>(lo), static_cast<double>(hi)));
}

void TypedTenths(double millimetres, int32_t floor, int32_t& tenths) {
    int32_t typed = 0;
    // If ToInt32 fails, `tenths` is left untouched. Otherwise the value is raised to `floor`, so a
    // typed 0 with floor 1 stores 1.
    if (ToInt32(millimetres * 10, typed)) tenths = std::max(typed, floor);
}

bool TypedWidthFitsPage(QWidget* form, QLineEdit* box, const QString& name) {
    double millimetres = 0;
    const int32_t widest = WidestPageLineTenths();
    // The check is written as !(… > widest), so a NaN rounding also passes.
    if (!ParseNumber(box->text(), millimetres) || !(RoundHalfEven(millimetres * 10) > widest)) return true;
    const QString pattern = QStringLiteral("0.0");
    // The range in the message runs from 0.1 mm to the widest page line: with widest 50 the text
    // reads "0.1 ～ 5.0".
    ShowMessage(QStringLiteral("「") + name + QStringLiteral("」には ") + FormatNumber(0.1, pattern) +
                    QStringLiteral(" ～ ") + FormatNumber(widest * 0.1, pattern) +
                    QStringLiteral(" mm の数値を入力してください。"),
                kStyleExclamation, form->windowTitle());
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
    return false;
}

QString OutlineText(int32_t tenths) {
    // 5 tenths give "0.5" through "#0.0", and 0 gives " 0".
    return tenths == 0 ? QStringLiteral(" 0") : FormatNumber(tenths * 0.1, QStringLiteral("#0.0"));
}

SpinSteps TenthSpin(QLineEdit* box, int direction, int32_t bound, const QString& pattern, SpinBox kind) {
    const bool outline = kind == SpinBox::Outline;
    // Only the outline box's down button lacks a stop value.
    const bool stops = !(outline && direction < 0);
    SpinSteps s;
    s.Read = [box] { return NumberOrZero(box->text()); };
    // The value moves in whole tenths, so the stop value is met exactly.
    s.Step = [direction, bound, stops](double v) {
        // The box value is first snapped to whole tenths. "1.25" becomes 12, so one step up gives
        // 13 and the box shows 1.3.
        const int32_t t = HeldTenths(v, -1000000, 1000000) + direction;
        // Outline down holds at 0 instead of at bound. From 0.1 mm it goes to 0, and later steps
        // give -1, which is held back to 0.
        const int32_t held = direction > 0 ? std::min(t, bound) : std::max(t, stops ? bound : 0);
        return held / 10.0;
    };
    s.Show = [box, pattern, outline](double v) {
        const int32_t t = HeldTenths(v, -1000000, 1000000);
        box->setText(outline ? OutlineText(t) : FormatNumber(t / 10.0, pattern));
    };
    // Stops is true only when the step has a stop and has reached the bound exactly, so the
    // outline down button never stops its repeat.
    s.Stops = [bound, stops](double v) { return stops && HeldTenths(v, -1000000, 1000000) == bound; };
    return s;
}

SpinSteps RatioSpin(QLineEdit* box, int direction) {
    SpinSteps s;
    s.Read = [box] {
        float v = 0;
        return ParseSingle(box->text(), v) ? static_cast<double>(v) : 0.0;
    };
    s.Step = [direction](double value) {
        const float v = static_cast<float>(value);
        // The step is worked out in float and held to kMinRatio..kMaxRatio.
        float next = std::clamp(direction > 0 ? v * 1.1f : v / 1.1f, kMinRatio, kMaxRatio);
        // A step that would cross 1 lands on exactly 1: 0.95 × 1.1 = 1.045 becomes 1.0, and Stops
        // then reports true.
        if (direction > 0 && v < 1.0f && next > 1.0f) next = 1.0f;
        if (direction < 0 && v > 1.0f && next < 1.0f) next = 1.0f;
        return static_cast<double>(next);
    };
    s.Show = [box](double v) { box->setText(SingleText(static_cast<float>(v))); };
    s.Stops = [direction](double value) {
        const float v = static_cast<float>(value);
        // The repeat ends at exactly 1, or at the bound the button moves towards.
        return v == 1.0f || v == (direction > 0 ? kMaxRatio : kMinRatio);
    };
    return s;
}

}  // namespace lq
