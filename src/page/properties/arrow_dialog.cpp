/*
 * Builds and runs the dialog for one arrow's properties. The constructor lays out the controls in
 * twips, wires the buttons, swatches, lost-focus handlers and spin buttons, then reads
 * DialogString. Only when that names an arrow in use does it load the arrow's record into the
 * controls and set editing_. While the form is open, ImageCombo1_Click enables only the controls
 * that apply to the chosen kind, and each lost-focus handler rewrites its box as a value held to
 * that box's range. Command1_Click writes the controls back to ArrowObjects only when editing_ is
 * set.
 */
#include "page/properties/arrow_dialog.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>

#include "base/text/number_text.h"
#include "core/state.h"
#include "page/model/state.h"
#include "page/paint/arrow_kind_pictures.h"
#include "page/properties/property_forms.h"
#include "platform/forms/control_builder.h"
#include "platform/forms/framed_box.h"
#include "platform/forms/lost_focus.h"
#include "platform/forms/spin_repeat.h"
#include "platform/forms/ui.h"

namespace lq {
namespace {

// Bounds in tenths of a millimetre.
constexpr int32_t kMinLength = 1;
// 200 tenths is 20.0 mm, the top for both line width and head length, whether typed, spun or taken
// at OK.
constexpr int32_t kMaxLength = 200;
// Outline tops are 20 tenths (2.0 mm): kMaxOutline bounds loaded, typed and OK values, and
// kMaxOutlineSpin bounds the up button.
constexpr int32_t kMaxOutline = 20;
constexpr int32_t kMaxOutlineSpin = 20;

// With this pattern, stored tenths show in millimetres: TenthsText(15) formats 1.5.
const QString kTenthsPattern = QStringLiteral("#0.0");

QString TenthsText(int32_t tenths) {
    // Tenths are turned into millimetres here; the pattern then gives the text.
    return FormatNumber(tenths * 0.1, kTenthsPattern);
}

// The typed length as tenths held to its bounds; text that is no number counts as 0.
int32_t TypedTenths(const QLineEdit* box, int32_t lo, int32_t hi) {
    // For example, "0.05" gives 0.5 tenths, which rounds half to even to 0 and is then held up to
    // lo = 1, so the box later shows "0.1".
    return HeldTenths(NumberOrZero(box->text()), lo, hi);
}

// The value of a box at OK: its tenths held to the bounds, or `fallback` when it holds no number.
template <class T>
T OkTenths(const QLineEdit* box, int32_t lo, int32_t hi, T fallback) {
    // Unlike TypedTenths, a box that holds no number keeps the stored value. An emptied line-width
    // box at OK leaves a.LineWidth as it was instead of forcing it to the minimum.
    double v = 0;
    if (!ParseNumber(box->text(), v)) return fallback;
    return static_cast<T>(HeldTenths(v, lo, hi));
}

}  // namespace

Form8_Arrow::Form8_Arrow(QWidget* parent) : AnswerDialog(parent, DialogString, QStringLiteral("CANCEL")) {
    setObjectName(QStringLiteral("Form8_Arrow"));
    setWindowTitle(QStringLiteral("矢印のプロパティ"));
    setFont(FormFont());
    // The form's 6300 × 4560 twips are turned into pixels here. The control rectangles below are
    // also in twips, given as left, top, width, height; labels get only left and top.
    setFixedSize(TwipsToPixels(6300), TwipsToPixels(4560));

    NewLabel(this, "", QStringLiteral("種類"), {240, 195});
    ImageCombo1 = NewControl<QComboBox>(this, "ImageCombo1", {1200, 120, 3000, 360});
    // Icons are wide and flat so the pictures that FillArrowKindList puts in the list fit beside
    // each kind.
    ImageCombo1->setIconSize(QSize(48, 16));
    NewLabel(this, "", QStringLiteral("線種"), {240, 675});
    Combo2 = NewControl<QComboBox>(this, "Combo2", {1200, 600, 1800, 330});
    // This label and the one at the fill colour state the rule that ImageCombo1_Click enforces by
    // enabling or disabling controls.
    NewLabel(this, "", QStringLiteral("線種は矢印 1 - 4 の時のみ有効です"), {3120, 675});

    NewLabel(this, "", QStringLiteral("線幅"), {240, 1155});
    Text2 = NewControl<QLineEdit>(this, "Text2", {1200, 1080, 700, 300});
    // Each number box gets an up button stacked over a down button, each 150 twips high, just
    // right of the box.
    WidthUp1 = NewSpinButton(this, "WidthUp1", true, {1915, 1080, 255, 150});
    WidthDown1 = NewSpinButton(this, "WidthDown1", false, {1915, 1230, 255, 150});
    NewLabel(this, "", QStringLiteral("mm"), {2250, 1155});

    NewLabel(this, "", QStringLiteral("矢長"), {240, 1575});
    Text3 = NewControl<QLineEdit>(this, "Text3", {1200, 1500, 700, 300});
    ArrowUp = NewSpinButton(this, "ArrowUp", true, {1915, 1500, 255, 150});
    ArrowDown = NewSpinButton(this, "ArrowDown", false, {1915, 1650, 255, 150});
    NewLabel(this, "", QStringLiteral("mm"), {2250, 1575});

    NewLabel(this, "", QStringLiteral("縁取線幅"), {240, 1995});
    Text1 = NewControl<QLineEdit>(this, "Text1", {1200, 1920, 700, 300});
    hemUp = NewSpinButton(this, "hemUp", true, {1915, 1920, 255, 150});
    hemDown = NewSpinButton(this, "hemDown", false, {1915, 2070, 255, 150});
    NewLabel(this, "", QStringLiteral("mm"), {2250, 1995});
    NewLabel(this, "", QStringLiteral("0　は自動(線幅の1/10)です"), {3120, 1995});

    NewLabel(this, "", QStringLiteral("Line Color"), {240, 2535});
    Picture2 = NewControl<FramedBox>(this, "Picture2", {1200, 2460, 700, 330});
    Command3 = NewButton(this, "Command3", QStringLiteral("変更"), {2010, 2460, 660, 330});
    NewLabel(this, "", QStringLiteral("Fill Color"), {240, 3015});
    Picture1 = NewControl<FramedBox>(this, "Picture1", {1200, 2940, 700, 330});
    Command4 = NewButton(this, "Command4", QStringLiteral("変更"), {2010, 2940, 660, 330});
    NewLabel(this, "", QStringLiteral("Fill Colorは白抜き矢印 9 - 12 の時のみ有効です"), {240, 3420});

    Command1 = NewButton(this, "Command1", QStringLiteral("OK"), {2880, 3900, 1500, 435});
    Command2 = NewButton(this, "Command2", QStringLiteral("Cancel"), {4560, 3900, 1500, 435});
    NoAutoDefaultButtons(this);

    // This handler also runs when loading sets the index, so the enabled controls always match the
    // kind shown.
    connect(ImageCombo1, &QComboBox::currentIndexChanged, this, [this] { ImageCombo1_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Picture2_Click(); });
    // Picture1_Click checks Picture1's own enabled state, so the button and the swatch click are
    // both ignored unless the kind is a filled arrow.
    connect(Command4, &QPushButton::clicked, this, [this] { Picture1_Click(); });
    connect(Picture1, &PictureBox::Click, this, [this] { Picture1_Click(); });
    connect(Picture2, &PictureBox::Click, this, [this] { Picture2_Click(); });
    // Line width and head length are connected with EnterChecks::Yes; the outline box at 107 uses
    // ConnectLostFocus's default.
    ConnectLostFocus(
        Text2, [this] { Text2_LostFocus(); }, EnterChecks::Yes);
    ConnectLostFocus(
        Text3, [this] { Text3_LostFocus(); }, EnterChecks::Yes);
    ConnectLostFocus(Text1, [this] { Text1_LostFocus(); });

    // One SpinRepeat drives all six buttons. Up buttons stop at 20.0 mm and down buttons at 0.1
    // mm, while the outline down button runs to 0 and holds there with no stop, as TenthSpin
    // builds it.
    Timer1 = new SpinRepeat(this);
    Timer1->Attach(WidthUp1, TenthSpin(Text2, 1, kMaxLength, kTenthsPattern));
    Timer1->Attach(WidthDown1, TenthSpin(Text2, -1, kMinLength, kTenthsPattern));
    Timer1->Attach(ArrowUp, TenthSpin(Text3, 1, kMaxLength, kTenthsPattern));
    Timer1->Attach(ArrowDown, TenthSpin(Text3, -1, kMinLength, kTenthsPattern));
    Timer1->Attach(hemUp, TenthSpin(Text1, 1, kMaxOutlineSpin, kTenthsPattern, SpinBox::Outline));
    Timer1->Attach(hemDown, TenthSpin(Text1, -1, 0, kTenthsPattern, SpinBox::Outline));

    // Load: the lists, then the arrow named in DialogString.
    FillArrowKindList(ImageCombo1);
    // Called directly so the enabled states fit the first kind. A form that edits nothing keeps
    // them.
    ImageCombo1_Click();
    FillLineStyleList(Combo2);

    const ObjectReference ref = ReadObjectReference(DialogString);
    // With no comma, another kind or an index out of range, the form stays unloaded and editing_
    // stays false. OK then answers "OK" without writing anything.
    if (!ref.Read || ref.Kind != kDrawArrow || !ArrowIndexInUse(ref.Index)) return;
    editing_ = true;
    Select_Line = ref.Index;
    // ArrowIndexInUse has just checked Select_Line against ArrowCount, so this index stays inside
    // the stored arrows.
    const ArrowRecord& a = ArrowObjects[static_cast<size_t>(Select_Line)];
    Text3->setText(TenthsText(a.HeadSize1));
    // A stored kind outside the list is shown as the nearest entry: -3 becomes 0 and a kind past
    // the end becomes the last entry. The index change fires ImageCombo1_Click.
    ImageCombo1->setCurrentIndex(std::clamp<int>(a.ArrowKind, 0, kArrowKindCount - 1));
    Text2->setText(TenthsText(a.LineWidth));
    // An outline past the top is shown held: 35 tenths shows "2.0", and 0 shows " 0" through
    // OutlineText.
    Text1->setText(OutlineText(std::clamp<int32_t>(a.OutlineWidth, 0, kMaxOutline)));
    Picture2->SetBackColor(a.LineColor);
    Picture1->SetBackColor(a.FillColor);
    // A stored style outside 0..9 shows as style 0, and OK then writes 0.
    Combo2->setCurrentIndex(a.LineStyle >= 0 && a.LineStyle <= 9 ? a.LineStyle : 0);
}

void Form8_Arrow::ImageCombo1_Click() {
    // Entries count from 1: index 10 is entry 11, a filled arrow, which enables the fill colour
    // and the outline. Index 13 is entry 14, hollow, which enables only the outline. Index 5
    // enables neither, and an empty list (-1) gives entry 0, so it disables all three groups.
    const int entry = ImageCombo1->currentIndex() + 1;
    const bool lines = entry >= 1 && entry <= 4;
    const bool filled = entry >= 9 && entry <= 12;
    const bool hollow = entry >= 13 && entry <= 16;
    Combo2->setEnabled(lines);
    Picture1->setEnabled(filled);
    Command4->setEnabled(filled);
    for (QWidget* w :
         {static_cast<QWidget*>(Text1), static_cast<QWidget*>(hemUp), static_cast<QWidget*>(hemDown)})
        w->setEnabled(filled || hollow);
}

void Form8_Arrow::Text2_LostFocus() {
    // Text that is no number counts as 0 and is then held: "abc" becomes "0.1", and "25" becomes
    // "20.0".
    Text2->setText(TenthsText(TypedTenths(Text2, kMinLength, kMaxLength)));
}

void Form8_Arrow::Text3_LostFocus() {
    Text3->setText(TenthsText(TypedTenths(Text3, kMinLength, kMaxLength)));
}

void Form8_Arrow::Text1_LostFocus() {
    // The outline box may hold 0, so "abc" becomes " 0" and "3" becomes "2.0".
    Text1->setText(OutlineText(TypedTenths(Text1, 0, kMaxOutline)));
}

void Form8_Arrow::Picture1_Click() {
    if (Picture1->isEnabled()) ChooseSwatchColor(this, CMDialog1, Picture1);
}

void Form8_Arrow::Picture2_Click() {
    ChooseSwatchColor(this, CMDialog1, Picture2);
}

void Form8_Arrow::Command1_Click() {
    if (editing_) {
        ArrowRecord& a = ArrowObjects[static_cast<size_t>(Select_Line)];
        // Boxes are read through OkTenths again, so text typed since the last lost focus is still
        // held to its bounds.
        a.LineWidth = OkTenths(Text2, kMinLength, kMaxLength, a.LineWidth);
        // max(0, …) turns an unselected combo (-1) into style 0, and the same is done for the kind
        // at 177.
        a.LineStyle = static_cast<int16_t>(std::max(0, Combo2->currentIndex()));
        a.FillColor = Picture1->BackColor();
        a.LineColor = Picture2->BackColor();
        a.OutlineWidth = OkTenths(Text1, 0, kMaxOutline, a.OutlineWidth);
        a.ArrowKind = static_cast<int16_t>(std::max(0, ImageCombo1->currentIndex()));
        a.HeadSize1 = OkTenths(Text3, kMinLength, kMaxLength, a.HeadSize1);
        // One head length field is edited, so both ends get the same size.
        a.HeadSize2 = a.HeadSize1;
    }
    // Answers "OK" even when editing_ is false and nothing was written.
    Answer(QStringLiteral("OK"));
}

void Form8_Arrow::Command2_Click() {
    Answer(QStringLiteral("CANCEL"));
}

}  // namespace lq
