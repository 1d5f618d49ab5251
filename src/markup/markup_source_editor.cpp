/*
 * Builds the markup source editor, in which the codes are typed as plain characters. It reuses the
 * format toolbar only for its layout, with every button hidden, and adds an OK/Cancel frame, a
 * help button, a plain text box and a preview. Each edit converts the whole text to RTF with
 * MarkupEditorFont and draws it with the RTF renderer. OK answers the text with its line breaks as
 * CR LF, Cancel answers "CANCEL", and the help button opens Form80 modally.
 */
#include "markup/markup_source_editor.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include "core/state.h"
#include "markup/format_tool_bar.h"
#include "markup/help_viewer.h"
#include "markup/rtf_conversions.h"
#include "markup/rtf_renderer.h"
#include "platform/drawing/fonts.h"
#include "platform/forms/control_builder.h"
#include "platform/forms/control_geometry.h"
#include "platform/forms/modal.h"
#include "platform/forms/ui.h"

namespace lq {
namespace {

constexpr int kFormWidth = 8595;
constexpr int kToolBarTwips = 420;

}  // namespace

Form105Ext::Form105Ext(QWidget* parent)
    : EditorDialog(parent, QStringLiteral("CANCEL")), Toolbar2(new ToolBar(this)) {
    setObjectName(QStringLiteral("Form105Ext"));
    SetBackColor(this, 0xEFEFEF);
    setFont(FontOfFace(QStringLiteral("Arial"), 9.75));

    SetTwipGeometry(Toolbar2, 0, 0, kFormWidth - kFormFrameTwips, kToolBarTwips);
    AddFormatButtons(*Toolbar2, 2800, FormatToolTips{});
    // The buttons are created and then hidden, not left out, because the answer frame and Frame5
    // are placed from their geometry. Indices run from 1, and an index without a button is
    // skipped.
    for (int16_t i = 1; i <= Toolbar2->ButtonCount(); ++i)
        if (Toolbar2->Button(i) != nullptr) Toolbar2->Button(i)->hide();
    const AnswerFrame answers =
        PlaceAnswerFrame(*Toolbar2, 2800, QStringLiteral("Cancel"), 330, {QStringLiteral("Arial"), 12});
    Frame1 = answers.Frame;
    Command1 = answers.Ok;
    Command2 = answers.Cancel;
    Command3 = NewButton(Toolbar2, "Command3", QStringLiteral("制御コードの表示"), {2880, 30, 2025, 360},
                         {kFormFace, 9.75});
    Frame5 = new QWidget(Toolbar2);
    Frame5->setObjectName(QStringLiteral("Frame5"));
    Frame5->hide();

    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    SetTwipGeometry(Text1, 120, kToolBarTwips + 30, 8295, 750);
    Label1 = NewLabel(this, "Label1", QStringLiteral("Actual Expression"), {120, 1230, 3000, 240});
    Picture1 = new PictureBox(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setAttribute(Qt::WA_TransparentForMouseEvents);
    SetTwipGeometry(Picture1, 120, 1485, 8190, 990);
    // The controls' height: the design height leaves the preview no room under this platform's
    // caption bar.
    setFixedSize(TwipsToPixels(kFormWidth - kFormFrameTwips), TwipsToPixels(1485 + 990 + 90));

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Text1, &QPlainTextEdit::textChanged, this, [this] { Text1_Change(); });
    Form_Load();
}

void Form105Ext::Form_Load() {
    SetBusyCursor(false);
    // A size that is not positive is passed as 0.
    Text1->setFont(FontOfFace(DefaultTextFont.Name, DefaultTextFont.Size > 0 ? DefaultTextFont.Size : 0));
    SetTwipLeft(Frame5, Toolbar2->ButtonLeft(kButtonSpecial) + Toolbar2->ButtonWidth(kButtonSpecial));
    // The dialog opens with the caret in the box, not on its first button.
    Text1->setFocus(Qt::OtherFocusReason);
}

void Form105Ext::Command1_Click() {
    // The box's line breaks as a text box holds them.
    QString text = Text1->toPlainText();
    // QPlainTextEdit separates lines with LF alone, so "a\nb" is answered as "a\r\nb".
    text.replace(u'\n', QStringLiteral("\r\n"));
    Answer(text);
}

void Form105Ext::Command2_Click() {
    Answer(QStringLiteral("CANCEL"));
}

void Form105Ext::Command3_Click() {
    // DialogString is set to TextFormatRtf before Form80 is built and shown.
    DialogString = TextFormatRtf;
    Form80 viewer(this);
    viewer.setWindowTitle(QStringLiteral("制御コードの解説"));
    ShowModal(viewer);
}

void Form105Ext::Text1_Change() {
    // MarkupToRtf gets a copy, so MarkupEditorFont is not changed through record.
    FontRecord record = MarkupEditorFont;
    const QString rtf = MarkupToRtf(Text1->toPlainText(), record, 0);
    Picture1->Cls();
    // The check is made on MarkupEditorFont, the record the scale divides by, after the preview
    // has already been cleared.
    if (!(MarkupEditorFont.Size > 0)) return;
    Surface& dc = Picture1->Dc();
    // For example, at 96 dpi with a size of 12, scale = 96 / 72 × 12 / 12 ≈ 1.33 units per point,
    // so the base text draws 16 pixels high, which is 12 points.
    const float scale = static_cast<float>(dc.Caps().LogPixelsY) / 72.0f * 12.0f / MarkupEditorFont.Size;
    float width = static_cast<float>(Picture1->ScaleWidth());
    float height = static_cast<float>(Picture1->ScaleHeight());
    FontRecord base = MarkupEditorFont;
    // The renderer gets its own copy of the font record, so MarkupEditorFont stays as the opener
    // set it.
    DrawRtfText(dc, 1, 0, rtf, 4, 0, 0, width, height, base, scale);
}

}  // namespace lq
