#include "page/properties/text_dialog.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>

#include "core/font_services.h"
#include "core/state.h"
#include "markup/markup_source_editor.h"
#include "markup/rich_text_editor.h"
#include "markup/rtf_conversions.h"
#include "markup/rtf_renderer.h"
#include "page/model/state.h"
#include "page/properties/property_forms.h"
#include "platform/drawing/fonts.h"
#include "platform/forms/control_builder.h"
#include "platform/forms/modal.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/ui.h"

namespace lq {
namespace {

constexpr float kPreviewBase = 16.0f;  // points: every text is previewed at this base size
constexpr float kEditorBase = 12.0f;   // points: the editor shows every text at this base size

}  // namespace

Form8_Text::Form8_Text(QWidget* parent) : AnswerDialog(parent, DialogString, QStringLiteral("CANCEL")) {
    setObjectName(QStringLiteral("Form8_Text"));
    setWindowTitle(QStringLiteral("文字列のプロパティ"));
    setFont(FormFont());
    setFixedSize(TwipsToPixels(7200), TwipsToPixels(4800));

    Frame2 = NewFrame(this, "Frame2", QStringLiteral("Font"), {120, 60, 5160, 720});
    Label10 = NewLabel(Frame2, "Label10", QString(), {120, 300, 2700, 300});
    Label11 = NewLabel(Frame2, "Label11", QString(), {2880, 300, 700, 300});
    Label12 = NewLabel(Frame2, "Label12", QString(), {3660, 300, 1380, 300});
    for (QLabel* l : {Label10, Label11, Label12}) {
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        l->setEnabled(false);
    }
    NewLabel(this, "", QStringLiteral("文字の大きさの変更は、ここでは出来ません"), {120, 870});
    Command4 = NewButton(this, "Command4", QStringLiteral("文字列の編集(通常)"), {120, 1200, 2400, 390});
    Command3 = NewButton(this, "Command3", QStringLiteral("文字列の編集(制御コード)"), {2640, 1200, 2640, 390});
    Picture1 = NewControl<PictureBox>(this, "Picture1", {120, 1680, 6960, 3000});
    Picture1->SetBackColor(0xFFFFFF);
    Command1 = NewButton(this, "Command1", QStringLiteral("OK"), {5520, 120, 1500, 435});
    Command2 = NewButton(this, "Command2", QStringLiteral("Cancel"), {5520, 660, 1500, 435});
    NoAutoDefaultButtons(this);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });

    // Load.
    SetBusyCursor(false);
    const ObjectReference ref = ReadObjectReference(DialogString);
    if (!ref.Read || ref.Kind != kDrawText || !TextIndexInUse(ref.Index)) return;
    editing_ = true;
    Select_Text = ref.Index;
    const TextRecord& text = TextObjects[static_cast<size_t>(Select_Text)];
    TextDialogFont = text.Font;
    TextDialogMarkup = text.Markup;
    TextDialogRtf = text.Rtf;
    ShowFontInLabels(Label10, Label11, Label12, TextDialogFont);
    DrawPreview(TextDialogFont);
}

void Form8_Text::DrawPreview(const FontRecord& font) {
    Picture1->Cls();
    if (!(font.Size > 0)) return;
    PreviewScale = static_cast<float>(Picture1->Dc().Caps().LogPixelsY) / 72.0f * kPreviewBase / font.Size;
    DrawRtfText(Picture1->Dc(), 1, 0, TextDialogRtf, 4, 0, 0, PreviewWidth, PreviewHeight, font,
                PreviewScale);
    Picture1->update();
}

void Form8_Text::Command4_Click() {
    if (!editing_) return;
    Form106RTF editor(this);
    editor.setWindowTitle(QStringLiteral("文字列の修正"));
    DialogString = TextDialogRtf;
    ScratchFont = TextDialogFont;
    RtfToMarkup(DialogString, ScratchFont, 0);
    const float base = ScratchFont.Size;
    if (base > 0) DialogString = ScaleRtfSizes(DialogString, kEditorBase / base);
    editor.RichTextBox1->SetFont(FontOfFace(ScratchFont.Name, kEditorBase));
    editor.RichTextBox1->SetTextRTF(DialogString);
    editor.setWindowIcon(windowIcon());
    editor.Combo3->setCurrentText(ScratchFont.Name);
    editor.RichTextBox1->document()->setModified(false);
    ShowModal(editor);
    const QString answer = DialogString;
    // An answer from an editor in which nothing was edited keeps the RTF as it was: the way there
    // and back rounds the sizes and would grow the small runs of a large text.
    if (answer == QLatin1String("CANCEL") || !editor.RichTextBox1->document()->isModified()) return;
    TextDialogRtf = base > 0 ? ScaleRtfSizes(answer, base / kEditorBase) : answer;
    TextDialogMarkup = RtfToMarkup(TextDialogRtf, ScratchFont, 0);
    DrawPreview(FontRecord(ScratchFont));
}

void Form8_Text::Command3_Click() {
    if (!editing_) return;
    Form105Ext editor(this);
    editor.setWindowTitle(QStringLiteral("文字列の修正"));
    // The font the RTF is written in: the text's font with the RTF's own face, character set and
    // base size, which an edit in the rich-text editor may have changed since the dialog opened.
    FontRecord font = TextDialogFont;
    const QString markup = RtfToMarkup(TextDialogRtf, font, 0);
    MarkupEditorFont = font;
    editor.Text1->setPlainText(markup);
    editor.setWindowIcon(windowIcon());
    ShowModal(editor);
    const QString answer = DialogString;
    if (answer == QLatin1String("CANCEL")) return;
    TextDialogMarkup = answer;
    TextDialogRtf = MarkupToRtf(answer, font, 0);
    DrawPreview(font);
}

void Form8_Text::Command1_Click() {
    if (editing_) {
        // The new font is plain: the name, character set and size come from the RTF. Text that is
        // no RTF keeps the opened font's name, character set and size.
        TextDialogNewFont = FontRecord{};
        TextDialogNewFont.Name = TextDialogFont.Name;
        TextDialogNewFont.Charset = TextDialogFont.Charset;
        TextDialogNewFont.Size = TextDialogFont.Size;
        TextDialogMarkup = RtfToMarkup(TextDialogRtf, TextDialogNewFont, 0);
        TextRecord& text = TextObjects[static_cast<size_t>(Select_Text)];
        text.Markup = TextDialogMarkup;
        text.Rtf = TextDialogRtf;
        text.Font = TextDialogNewFont;
    }
    Answer(QStringLiteral("OK"));
}

void Form8_Text::Command2_Click() {
    Answer(QStringLiteral("CANCEL"));
}

}  // namespace lq
