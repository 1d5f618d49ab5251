/*
 * Runs one dialog for both circles or ellipses and rectangles; ShapeDialogKind tells them apart.
 * Loading stores the selected index in Select_Circle or Select_Rect, snapshots the editable fields
 * into Loaded and fills the controls. Edited() gives a pointer into CircleObjects or
 * RectangleObjects according to the kind. Command1_Click writes the controls to that record, then
 * answers "OK" only when ShapeDialogChanged finds a difference from Loaded, and "CANCEL"
 * otherwise. The fill and outline check boxes keep at least one of the two on.
 */
#include "page/properties/shape_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>
#include <cmath>

#include "base/text/number_text.h"
#include "core/state.h"
#include "page/model/state.h"
#include "page/properties/property_forms.h"
#include "platform/forms/control_builder.h"
#include "platform/forms/control_geometry.h"
#include "platform/forms/framed_box.h"
#include "platform/forms/spin_repeat.h"
#include "platform/forms/ui.h"

namespace lq {
namespace {

const QString kWidthPattern = QStringLiteral("0.0");
// Tenths, typed and spun: a record's outline is at least one tenth wide, as the tool bar and the
// settings file keep it. The spin buttons stop at 2.0 mm; a typed width may go up to the widest line
// a page shows.
constexpr int32_t kMinWidth = 1;
// The spin up button stops at 20 tenths; typed widths are checked against the page at OK.
constexpr int32_t kMaxWidthSpin = 20;

}  // namespace

bool ShapeDialogChanged(const ShapeRecord& shape, int32_t kind, const ShapeDialogValues& loaded) {
    // Loaded keeps one half height for each kind, so the value compared is the one loading stored
    // for this kind.
    const float halfHeight = kind == Form8_Circle::kCircle ? loaded.CircleHalfHeight : loaded.RectHalfHeight;
    // The comparisons are exact and cover only the fields Command1_Click writes; HalfWidth is
    // never written, so it is left out.
    return shape.LineColor != loaded.LineColor || shape.FillColor != loaded.FillColor ||
           shape.LineStyle != loaded.LineStyle || shape.LineWidth != loaded.LineWidth ||
           shape.NoFill != loaded.NoFill || shape.NoOutline != loaded.NoOutline ||
           shape.HalfHeight != halfHeight;
}

Form8_Circle::Form8_Circle(QWidget* parent) : AnswerDialog(parent, DialogString, QStringLiteral("CANCEL")) {
    setObjectName(QStringLiteral("Form8_Circle"));
    setWindowTitle(QStringLiteral("円・楕円のプロパティ"));
    setFont(FormFont());
    setFixedSize(TwipsToPixels(5400), TwipsToPixels(4200));

    NewLabel(this, "", QStringLiteral("線幅"), {240, 195});
    Text2 = NewControl<QLineEdit>(this, "Text2", {1200, 120, 700, 300});
    WidthUp = NewSpinButton(this, "WidthUp", true, {1915, 120, 255, 150});
    WidthDown = NewSpinButton(this, "WidthDown", false, {1915, 270, 255, 150});
    NewLabel(this, "", QStringLiteral("mm"), {2250, 195});
    NewLabel(this, "", QStringLiteral("線種"), {240, 675});
    Combo2 = NewControl<QComboBox>(this, "Combo2", {1200, 600, 1800, 330});
    NewLabel(this, "", QStringLiteral("Line Color"), {240, 1155});
    Picture2 = NewControl<FramedBox>(this, "Picture2", {1200, 1080, 700, 330});
    Command3 = NewButton(this, "Command3", QStringLiteral("変更"), {2010, 1080, 660, 330});
    Check1 = NewCheck(this, "Check1", QStringLiteral("塗りつぶし"), {240, 1560, 1500, 300});
    NewLabel(this, "", QStringLiteral("Fill Color"), {240, 2035});
    Picture1 = NewControl<FramedBox>(this, "Picture1", {1200, 1960, 700, 330});
    Command4 = NewButton(this, "Command4", QStringLiteral("変更"), {2010, 1960, 660, 330});
    Check2 = NewCheck(this, "Check2", QStringLiteral("輪郭の描写"), {240, 2440, 1500, 300});
    // Label2 is kept as a member because SetShapeCaptions renames it for rectangles.
    Label2 = NewLabel(this, "Label2", QStringLiteral("楕円率"), {240, 2955});
    Text1 = NewControl<QLineEdit>(this, "Text1", {1200, 2880, 1100, 300});
    DaenrituUp = NewSpinButton(this, "DaenrituUp", true, {2315, 2880, 255, 150});
    DaenrituDown = NewSpinButton(this, "DaenrituDown", false, {2315, 3030, 255, 150});
    Label3 = NewLabel(this, "Label3", QStringLiteral("1.0 にすると円または正方形となります"), {240, 3360});
    // The width buttons and the ratio buttons share these tooltips.
    for (QToolButton* b : {WidthUp, DaenrituUp}) b->setToolTip(QStringLiteral("縦軸を拡大する"));
    for (QToolButton* b : {WidthDown, DaenrituDown}) b->setToolTip(QStringLiteral("縦軸を縮める"));

    Command1 = NewButton(this, "Command1", QStringLiteral("OK"), {3480, 120, 1500, 435});
    Command2 = NewButton(this, "Command2", QStringLiteral("Cancel"), {3480, 660, 1500, 435});
    NoAutoDefaultButtons(this);

    connect(Check1, &QCheckBox::toggled, this, [this] { Check1_Click(); });
    connect(Check2, &QCheckBox::toggled, this, [this] { Check2_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Picture2_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Picture1_Click(); });
    // Click and double-click on either swatch open the chooser directly; unlike the arrow form,
    // neither swatch is ever disabled.
    for (FramedBox* swatch : {Picture1, Picture2}) {
        auto choose = [this, swatch] { ChooseSwatchColor(this, CMDialog1, swatch); };
        connect(swatch, &PictureBox::Click, this, choose);
        connect(swatch, &PictureBox::DblClick, this, choose);
    }

    Timer1 = new SpinRepeat(this);
    Timer1->Attach(WidthUp, TenthSpin(Text2, 1, kMaxWidthSpin, kWidthPattern));
    Timer1->Attach(WidthDown, TenthSpin(Text2, -1, kMinWidth, kWidthPattern));
    // The ratio buttons multiply or divide by 1.1 and stop at 1 and at the bounds.
    Timer1->Attach(DaenrituUp, RatioSpin(Text1, 1));
    Timer1->Attach(DaenrituDown, RatioSpin(Text1, -1));

    // Load.
    FillLineStyleList(Combo2);
    const ObjectReference ref = ReadObjectReference(DialogString);
    // When loading stops early, ShapeDialogKind is not set here. If it holds neither kind,
    // Edited() returns nullptr and OK answers "CANCEL".
    if (!ref.Read) return;
    const bool circle = ref.Kind == kCircle && CircleIndexInUse(ref.Index);
    const bool rectangle = ref.Kind == kRectangle && RectangleIndexInUse(ref.Index);
    if (!circle && !rectangle) return;
    ShapeDialogKind = ref.Kind;
    (circle ? Select_Circle : Select_Rect) = ref.Index;
    // Edited() cannot be null here, because ShapeDialogKind was just set to one of the two kinds.
    const ShapeRecord& s = *Edited();
    Loaded.LineWidth = s.LineWidth;
    (circle ? Loaded.CircleHalfHeight : Loaded.RectHalfHeight) = s.HalfHeight;
    Loaded.NoFill = s.NoFill;
    Loaded.NoOutline = s.NoOutline;
    Loaded.LineStyle = s.LineStyle;
    Loaded.FillColor = s.FillColor;
    Loaded.LineColor = s.LineColor;

    Text2->setText(FormatNumber(s.LineWidth * 0.1, kWidthPattern));
    // A shape without width has no ratio: it shows 1, and OK leaves its height alone.
    Text1->setText(s.HalfWidth != 0 ? SingleText(s.HalfHeight / s.HalfWidth) : QStringLiteral("1"));
    // The boxes are shown checked when the stored "no" flags are 0.
    Check1->setChecked(s.NoFill == 0);
    Check2->setChecked(s.NoOutline == 0);
    // -1 shows no selection; Command1_Click then keeps the stored style unless a style is picked.
    Combo2->setCurrentIndex(s.LineStyle >= 0 && s.LineStyle <= 9 ? s.LineStyle : -1);
    Picture1->SetBackColor(s.FillColor);
    Picture2->SetBackColor(s.LineColor);
}

ShapeRecord* Form8_Circle::Edited() {
    // The index was checked at load against the matching store's count.
    if (ShapeDialogKind == kCircle) return &CircleObjects[static_cast<size_t>(Select_Circle)];
    if (ShapeDialogKind == kRectangle) return &RectangleObjects[static_cast<size_t>(Select_Rect)];
    return nullptr;
}

void Form8_Circle::SetShapeCaptions(int32_t kind) {
    // Any kind other than these two leaves the captions unchanged.
    if (kind == kRectangle) {
        setWindowTitle(QStringLiteral("四角形の変更"));
        Label2->setText(QStringLiteral("縦/横比"));
        FitLabelToText(Label2);
    } else if (kind == kCircle) {
        setWindowTitle(QStringLiteral("円・楕円の変更"));
    }
}

void Form8_Circle::Check1_Click() {
    // Turning fill off forces the outline on. The resulting toggle runs Check2_Click, which does
    // nothing because Check2 is now checked, so the two handlers never loop.
    if (!Check1->isChecked()) Check2->setChecked(true);
}

void Form8_Circle::Check2_Click() {
    if (!Check2->isChecked()) Check1->setChecked(true);
}

void Form8_Circle::Picture1_Click() {
    ChooseSwatchColor(this, CMDialog1, Picture1);
}

void Form8_Circle::Picture2_Click() {
    ChooseSwatchColor(this, CMDialog1, Picture2);
}

void Form8_Circle::Command1_Click() {
    ShapeRecord* s = Edited();
    // A form that loaded nothing answers "CANCEL" and writes nothing.
    if (!s) {
        Answer(QStringLiteral("CANCEL"));
        return;
    }
    // A width wider than the page returns without answering, so the form stays open on the width
    // box.
    if (!TypedWidthFitsPage(this, Text2, QStringLiteral("線幅"))) return;
    double width = 0;
    // Unreadable text keeps LineWidth; "0" stores kMinWidth, which is 1.
    if (ParseNumber(Text2->text(), width)) TypedTenths(width, kMinWidth, s->LineWidth);
    // A typed ratio is taken as typed above; below it is held to kMinRatio, as a height of 0 or
    // less would leave the hit tests a box with nothing inside. The painters hold the points to
    // what a device takes, so a tall shape needs no top here; a height beyond a Single keeps the
    // old one.
    float ratio = 0;
    if (ParseSingle(Text1->text(), ratio) && s->HalfWidth != 0) {
        // With ratio 0.5 and half width 20 the half height becomes 10. A ratio of 0 becomes 0.0001
        // × 20 = 0.002.
        const float height = std::max(ratio, kMinRatio) * s->HalfWidth;
        if (std::isfinite(height)) s->HalfHeight = height;
    }
    s->NoOutline = Check2->isChecked() ? 0 : 1;
    s->NoFill = Check1->isChecked() ? 0 : 1;
    // -1 (no selection) keeps the stored style.
    if (Combo2->currentIndex() >= 0) s->LineStyle = Combo2->currentIndex();
    s->FillColor = Picture1->BackColor();
    s->LineColor = Picture2->BackColor();
    // The record has already been written; "CANCEL" here only means every compared field equals
    // the value loaded.
    Answer(ShapeDialogChanged(*s, ShapeDialogKind, Loaded) ? QStringLiteral("OK") : QStringLiteral("CANCEL"));
}

void Form8_Circle::Command2_Click() {
    Answer(QStringLiteral("CANCEL"));
}

}  // namespace lq
