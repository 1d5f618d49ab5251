/*
 * Builds the markup editor dialog: a toolbar strip with the format buttons, an OK/Cancel frame and
 * a label frame, a rich text box, and a preview box under it. Toolbar clicks and selection changes
 * go through actions_, which works on the toolbar and the box, so actions_ must stay declared
 * after both pointers for them to exist when it is built. Each change of the box turns its RTF
 * into markup, removes the size and font codes, and draws the result in the preview with the
 * markup renderer. OK answers the box's whole RTF, and Cancel answers "CANCEL".
 */
#include "markup/markup_editor.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include "core/state.h"
#include "markup/markup_conversions.h"
#include "markup/markup_renderer.h"
#include "markup/rtf_conversions.h"
#include "platform/drawing/fonts.h"
#include "platform/forms/control_builder.h"
#include "platform/forms/control_geometry.h"
#include "platform/forms/ui.h"

namespace lq {
namespace {

constexpr int kFormWidth = 8595;
constexpr int kToolBarTwips = 420;
const FaceAndSize kArial12{QStringLiteral("Arial"), 12};

FormatToolTips Tips() {
    return {QStringLiteral("Set selected text Italic"),
            QStringLiteral("Set selected text Bold"),
            QStringLiteral("Add Underline on the selected Text"),
            QStringLiteral("Make selected text to Greece Character. Not for \"\\\"."),
            QStringLiteral("Add StrikeOut Line on selected text"),
            QStringLiteral("Set selected text Super Script"),
            QStringLiteral("Set selected text Subscript"),
            QStringLiteral("Insert Special Charactor")};
}

}  // namespace

Form105::Form105(QWidget* parent)
    : EditorDialog(parent, QStringLiteral("CANCEL")),
      Toolbar2(new ToolBar(this)),
      RichTextBox1(new RichTextBox(this)),
      actions_(*Toolbar2, *RichTextBox1, this) {
    setObjectName(QStringLiteral("Form105"));
    setFont(FontOfFace(QStringLiteral("Arial"), 9.75));
    const QFont big = FontOfFace(QStringLiteral("Arial"), 12);

    SetTwipGeometry(Toolbar2, 0, 0, kFormWidth - kFormFrameTwips, kToolBarTwips);
    AddFormatButtons(*Toolbar2, 2800, Tips());
    const AnswerFrame answers = PlaceAnswerFrame(*Toolbar2, 2800, QStringLiteral("Cancel"), 330, kArial12);
    Frame1 = answers.Frame;
    Command1 = answers.Ok;
    Command2 = answers.Cancel;
    Frame5 = new QWidget(Toolbar2);
    Frame5->setObjectName(QStringLiteral("Frame5"));
    SetTwipGeometry(Frame5, 0, 0, 3000, kToolBarTwips);
    Label12 = NewLabel(Frame5, "Label12", QStringLiteral("Set Format at selected text"), {60, 90, 2900, 255});

    SetTwipGeometry(RichTextBox1, 120, kToolBarTwips + 30, 8175, 690);
    RichTextBox1->SetFont(big);
    Label1 = NewLabel(this, "Label1", QStringLiteral("Actual Expression"), {120, 1170, 3000, 240});
    Picture1 = new PictureBox(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setFont(big);
    Picture1->setAttribute(Qt::WA_TransparentForMouseEvents);
    SetTwipGeometry(Picture1, 120, 1425, 8160, 600);
    // The form is the controls' height; its design height leaves the preview no room under the
    // caption bar of this platform.
    setFixedSize(TwipsToPixels(kFormWidth - kFormFrameTwips), TwipsToPixels(1425 + 600 + 90));

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    ConnectFormatEditor(this);
    Form_Load();
}

void Form105::Form_Load() {
    SetBusyCursor(false);
    // Frame5 starts where the special-character button ends, so this needs the buttons that
    // AddFormatButtons laid out in the constructor.
    SetTwipLeft(Frame5, Toolbar2->ButtonLeft(kButtonSpecial) + Toolbar2->ButtonWidth(kButtonSpecial));
    // No control takes part in the tab order; a click gives the text box the focus.
    GiveFocusOnlyTo(this, {RichTextBox1});
    // The dialog opens with the caret in the box, so keys typed at once are not lost.
    RichTextBox1->setFocus(Qt::OtherFocusReason);
}

void Form105::Command1_Click() {
    Answer(RichTextBox1->TextRTF());
}

void Form105::Command2_Click() {
    Answer(QStringLiteral("CANCEL"));
}

void Form105::Toolbar2_ButtonClick(int16_t Index) {
    actions_.ButtonClick(Index);
}

void Form105::RichTextBox1_Change() {
    // RtfToMarkup is handed a copy of ScratchFont, so the shared record keeps its value from one
    // change to the next.
    FontRecord record = ScratchFont;
    QString text = RtfToMarkup(RichTextBox1->TextRTF(), record, 0);
    // With the font and size codes gone, the whole preview is drawn in the record's base font and
    // size.
    text = StripSizeAndFontCodes(text);
    Picture1->Cls();
    // The preview is cleared before this check, so a record without a positive size leaves it
    // blank, and the division below never meets a zero size.
    if (!(record.Size > 0)) return;
    Surface& dc = Picture1->Dc();
    // The base text is drawn 10 points high, whatever its size.
    const float scale = static_cast<float>(dc.Caps().LogPixelsY) / 72.0f * 10.0f / record.Size;
    float width = static_cast<float>(Picture1->ScaleWidth());
    float height = static_cast<float>(Picture1->ScaleHeight());
    // Dir 1 draws with y growing downward, starting 4 units in. In all-lines mode nothing wraps,
    // and the returned text and the width and height written back are not used.
    DrawMarkupText(dc, 1, text, 4, 0, 0, 0, kMarkupAllLines, width, height, 0, record, scale, 400);
}

}  // namespace lq
