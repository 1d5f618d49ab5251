/*
 * Builds and runs the border dialog for one picture slot. The constructor lays out and wires the
 * controls, fills the line-style list, and loads the border fields only when DialogString names a
 * slot that holds a picture; slot_ records that slot. The width box has no lost-focus handler, so
 * typed text is checked only at OK. Command1_Click first checks the width against the widest page
 * line and keeps the form open when it is too wide; otherwise it writes all four border fields to
 * ImageObjects.
 */
#include "page/properties/picture_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "base/text/number_text.h"
#include "core/state.h"
#include "page/model/state.h"
#include "page/properties/property_forms.h"
#include "platform/forms/control_builder.h"
#include "platform/forms/framed_box.h"
#include "platform/forms/spin_repeat.h"
#include "platform/forms/ui.h"

namespace lq {
namespace {

const QString kWidthPattern = QStringLiteral("0.0");
// Tenths: a border is at least one tenth wide, as the settings file keeps the default for new
// pictures. The spin buttons stop at 2.0 mm; a typed width may go up to the widest line a page
// shows.
constexpr int32_t kMinWidth = 1;
// The spin up button stops at 20 tenths (2.0 mm). Typed values are bounded instead by
// TypedWidthFitsPage at OK.
constexpr int32_t kMaxWidthSpin = 20;

}  // namespace

Form8_Picture::Form8_Picture(QWidget* parent) : AnswerDialog(parent, DialogString, QStringLiteral("CANCEL")) {
    setObjectName(QStringLiteral("Form8_Picture"));
    setWindowTitle(QStringLiteral("Property of Image/Picture"));
    setFont(FormFont());
    // The size is given in twips, like every control rectangle below.
    setFixedSize(TwipsToPixels(5100), TwipsToPixels(2700));

    Check2 = NewCheck(this, "Check2", QStringLiteral("輪郭の描画"), {240, 150, 1800, 300});
    NewLabel(this, "", QStringLiteral("縁線幅"), {240, 675});
    Text2 = NewControl<QLineEdit>(this, "Text2", {1200, 600, 700, 300});
    WidthUp = NewSpinButton(this, "WidthUp", true, {1915, 600, 255, 150});
    WidthDown = NewSpinButton(this, "WidthDown", false, {1915, 750, 255, 150});
    NewLabel(this, "", QStringLiteral("mm"), {2250, 675});
    NewLabel(this, "", QStringLiteral("線種"), {240, 1155});
    Combo2 = NewControl<QComboBox>(this, "Combo2", {1200, 1080, 1800, 330});
    // The style box is editable but never adds typed text to the list. Command1_Click maps the
    // text back to a style by exact name.
    Combo2->setEditable(true);
    Combo2->setInsertPolicy(QComboBox::NoInsert);
    NewLabel(this, "", QStringLiteral("Line Color"), {240, 1635});
    Picture2 = NewControl<FramedBox>(this, "Picture2", {1200, 1560, 700, 330});
    Command3 = NewButton(this, "Command3", QStringLiteral("Change"), {2010, 1560, 900, 330});
    Command1 = NewButton(this, "Command1", QStringLiteral("OK"), {3360, 150, 1500, 435});
    Command2 = NewButton(this, "Command2", QStringLiteral("Cancel"), {3360, 690, 1500, 435});
    NoAutoDefaultButtons(this);

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Picture2_Click(); });
    connect(Picture2, &PictureBox::Click, this, [this] { Picture2_Click(); });
    // A double-click opens the same colour chooser as a single click.
    connect(Picture2, &PictureBox::DblClick, this, [this] { Picture2_Click(); });

    Timer1 = new SpinRepeat(this);
    // The down button stops at kMinWidth, 0.1 mm.
    Timer1->Attach(WidthUp, TenthSpin(Text2, 1, kMaxWidthSpin, kWidthPattern));
    Timer1->Attach(WidthDown, TenthSpin(Text2, -1, kMinWidth, kWidthPattern));

    // Load.
    FillLineStyleList(Combo2);
    const ObjectReference ref = ReadObjectReference(DialogString);
    // Returning here leaves slot_ at 0, which Command1_Click reads as "nothing to write".
    if (!ref.Read || ref.Kind != kDrawPicture || !ImageSlotInUse(ref.Index)) return;
    slot_ = ref.Index;
    const ImageRecord& image = ImageObjects[static_cast<size_t>(slot_)];
    // Stored tenths are shown in millimetres: 5 gives 0.5.
    Text2->setText(FormatNumber(image.BorderWidth * 0.1, kWidthPattern));
    Check2->setChecked(image.BorderShown != 0);
    // A stored style outside 0..9 leaves the box with no selection rather than showing a wrong
    // name.
    Combo2->setCurrentIndex(image.BorderStyle >= 0 && image.BorderStyle <= 9 ? image.BorderStyle : -1);
    Picture2->SetBackColor(image.BorderColor);
}

void Form8_Picture::Picture2_Click() {
    ChooseSwatchColor(this, CMDialog1, Picture2);
}

void Form8_Picture::Command1_Click() {
    // slot_ is only positive after a successful load, since ImageSlotInUse accepts no slot below
    // 1.
    if (slot_ > 0) {
        // A too-wide width returns without answering, so the form stays open with the box focused
        // and selected.
        if (!TypedWidthFitsPage(this, Text2, QStringLiteral("縁線幅"))) return;
        ImageRecord& image = ImageObjects[static_cast<size_t>(slot_)];
        double width = 0;
        // Unreadable text keeps BorderWidth. A number is taken in tenths with kMinWidth as floor,
        // so "0" stores 1 and "1.5" stores 15.
        if (ParseNumber(Text2->text(), width)) TypedTenths(width, kMinWidth, image.BorderWidth);
        image.BorderShown = Check2->isChecked() ? 1 : 0;
        // The style whose name the box shows; a text that names none keeps the stored style.
        const int style = Combo2->findText(Combo2->currentText(), Qt::MatchExactly);
        // When no name matches, a stored style that lies outside the list is reset to 0, so the
        // record always ends with a style in 0..9.
        if (style >= 0)
            image.BorderStyle = style;
        else if (image.BorderStyle < 0 || image.BorderStyle > 9)
            image.BorderStyle = 0;
        image.BorderColor = Picture2->BackColor();
    }
    // Answers "OK" even when slot_ is 0 and nothing was written.
    Answer(QStringLiteral("OK"));
}

void Form8_Picture::Command2_Click() {
    Answer(QStringLiteral("CANCEL"));
}

}  // namespace lq
