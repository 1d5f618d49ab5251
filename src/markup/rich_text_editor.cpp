/*
 * Builds and runs the rich-text editor dialog. The constructor lays out the tool bar, font list,
 * colour swatch, text box and preview in twips, wires the controls to their handlers and ends with
 * Form_Load, which fills the font list. Each change of the text redraws the preview through the
 * RTF renderer and resizes the window to fit it, and each selection change keeps the font list on
 * the face at the caret. OK, Cancel and a close by the window manager all pass through
 * Form_QueryUnload, which copies the swatch's colour to TextSelectColor.
 */
#include "markup/rich_text_editor.h"

#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <algorithm>

#include "base/text/rounding.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "markup/rtf_conversions.h"
#include "markup/rtf_renderer.h"
#include "platform/drawing/fonts.h"
#include "platform/forms/control_builder.h"
#include "platform/forms/control_geometry.h"
#include "platform/forms/label_clicks.h"
#include "platform/forms/ui.h"

namespace lq {
namespace {

// Outer size of the form in twips; the constructor subtracts the frame and caption to get the
// client size in pixels.
constexpr int kFormWidth = 11655;
constexpr int kFormHeight = 6900;
constexpr int kToolBarTwips = 420;
// The preview's top edge in twips; the window's height is later derived from the preview's bottom
// edge.
constexpr double kPreviewTop = 2280;

FormatToolTips Tips() {
    return {QStringLiteral("選択Text をイタリックにする"),
            QStringLiteral("選択Textをボールドにする"),
            QStringLiteral("選択Text にアンダーラインを付ける"),
            QStringLiteral("選択Text をギリシャ文字にする。「\\」を除く"),
            QStringLiteral("選択Text に「消去線」を付ける"),
            QStringLiteral("選択Text を上付文字にする"),
            QStringLiteral("選択Text を下付文字にする"),
            QStringLiteral("特殊文字の挿入")};
}

// The picture on Command15: a small palette.
QIcon PaletteIcon() {
    QPixmap pixmap(8, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    const QColor colours[] = {Qt::red, Qt::green, Qt::blue, Qt::black};
    // Four bars 3 pixels high with a one-pixel gap: they start at rows 1, 5, 9 and 13, so the last
    // fills the pixmap down to its bottom row.
    for (int i = 0; i < 4; ++i) p.fillRect(1, 1 + 3 * i + i, 6, 3, colours[i]);
    return QIcon(pixmap);
}

}  // namespace

Form106RTF::Form106RTF(QWidget* parent)
    : EditorDialog(parent, QStringLiteral("CANCEL")),
      Toolbar2(new ToolBar(this)),
      RichTextBox1(new RichTextBox(this)),
      actions_(*Toolbar2, *RichTextBox1, this) {
    setObjectName(QStringLiteral("Form106RTF"));
    SetBackColor(this, 0xEFEFEF);
    setFont(FontOfFace(kFormFace, 9));
    setSizeGripEnabled(true);

    SetTwipGeometry(Toolbar2, 0, 0, kFormWidth - kFormFrameTwips, kToolBarTwips);
    AddFormatButtons(*Toolbar2, 5500, Tips());
    // The answer frame supplies the OK and Cancel buttons and the frame that holds the font and
    // colour controls below.
    const AnswerFrame answers =
        PlaceAnswerFrame(*Toolbar2, 5500, QStringLiteral("ｷｬﾝｾﾙ"), 315, {kFormFace, 11.25});
    Frame1 = answers.Frame;
    Command1 = answers.Ok;
    Command2 = answers.Cancel;
    Label3 = NewLabel(Frame1, "Label3", QStringLiteral("Font"), {2130, 90, 420, 255});
    Combo3 = NewControl<QComboBox>(Frame1, "Combo3", {2565, 45, 2415, 315}, {kFormFace, 9.75});
    // A face name may be typed, but with NoInsert a typed name is never added to the list.
    Combo3->setEditable(true);
    Combo3->setInsertPolicy(QComboBox::NoInsert);
    Combo3->setToolTip(QStringLiteral("テキストの選択した部分のフォントを変更する"));
    Label50 = new QLabel(QStringLiteral("  A  "), Frame1);
    Label50->setObjectName(QStringLiteral("Label50"));
    Label50->setFont(FontOfFace(QStringLiteral("Arial"), 11.25));
    Label50->setAlignment(Qt::AlignCenter);
    Label50->setToolTip(QStringLiteral("選択Textの色を変更します"));
    SetBackColor(Label50, 0xFFFFFF);
    SetTwipGeometry(Label50, 5010, 45, 300, 255);
    Picture4 = new PictureBox(Frame1);
    Picture4->setObjectName(QStringLiteral("Picture4"));
    Picture4->setToolTip(QStringLiteral("選択Textの色を変更します"));
    SetTwipGeometry(Picture4, 5010, 300, 300, 60);
    Command15 = NewButton(Frame1, "Command15", QString(), {5310, 30, 180, 345});
    Command15->setIcon(PaletteIcon());
    Command15->setToolTip(QStringLiteral("テキストの選択した部分のフォント色を選んで変更します"));
    Frame5 = new QWidget(Toolbar2);
    Frame5->setObjectName(QStringLiteral("Frame5"));
    SetTwipGeometry(Frame5, 0, 0, 3300, kToolBarTwips);
    Label12 =
        NewLabel(Frame5, "Label12", QStringLiteral("選択範囲の書式を設定します。"), {60, 90, 3200, 255});

    SetTwipGeometry(RichTextBox1, 120, kToolBarTwips + 60, 10785, 1470);
    RichTextBox1->SetFont(FontOfFace(kFixedFormFace, 12));
    Label2_1 = NewLabel(this, "Label2_1",
                        QStringLiteral("実際の表示（自動改行はしませんので必ず右端に改行を入れてください）"),
                        {120, 2010, 9000, 255});
    Picture1 = new PictureBox(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    // Clicks pass through the preview, so it never takes a click or the focus.
    Picture1->setAttribute(Qt::WA_TransparentForMouseEvents);
    SetTwipGeometry(Picture1, 120, kPreviewTop, 10605, 3180);
    // The client size is the outer form size less the caption and frame, which the window adds
    // itself.
    resize(TwipsToPixels(kFormWidth - kFormFrameTwips),
           TwipsToPixels(kFormHeight - kFormCaptionTwips - kFormFrameTwips));

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command15, &QPushButton::clicked, this, [this] { Command15_Click(); });
    ConnectLabelClicks(
        Label50, [this] { Label50_Click(); }, nullptr);
    connect(Picture4, &PictureBox::Click, this, [this] { Picture4_Click(); });
    connect(Combo3, &QComboBox::activated, this, [this] { Combo3_Click(); });
    connect(RichTextBox1, &RichTextBox::Click, this, [this] { RichTextBox1_Click(); });
    ConnectFormatEditor(this);
    // Runs last, after every control exists and every handler is connected.
    Form_Load();
}

void Form106RTF::Form_Load() {
    SetBusyCursor(false);
    QStringList names;
    // Bounded by both the count and the vector's size, so a count larger than the list never reads
    // past it.
    for (int32_t i = 0; i < InstalledFontCount && i < static_cast<int32_t>(InstalledFonts.size()); ++i)
        names << InstalledFonts[static_cast<size_t>(i)].Name;
    names.sort(Qt::CaseInsensitive);
    Combo3->addItems(names);
    // This is only the starting text; showEvent replaces it with the face at the caret when the
    // box has text.
    Combo3->setCurrentText(DefaultTextFont.Name);
    Picture4->SetBackColor(TextSelectColor);
    // Puts Frame5 directly right of the special-character button.
    SetTwipLeft(Frame5, Toolbar2->ButtonLeft(kButtonSpecial) + Toolbar2->ButtonWidth(kButtonSpecial));
    // No control takes part in the tab order; a click gives the text box or the font list the focus.
    GiveFocusOnlyTo(this, {RichTextBox1, Combo3});
    // The dialog opens with the caret in the box, so keys typed at once are not lost.
    RichTextBox1->setFocus(Qt::OtherFocusReason);
}

void Form106RTF::Command1_Click() {
    // The colour is saved before Answer. done saves it again, which does no harm because it only
    // copies the swatch's colour.
    Form_QueryUnload();
    Answer(RichTextBox1->TextRTF());
}

void Form106RTF::Command2_Click() {
    Form_QueryUnload();
    Answer(QStringLiteral("CANCEL"));
}

void Form106RTF::Form_QueryUnload() {
    TextSelectColor = Picture4->BackColor();
}

// A close without an answer (the window manager's) is Cancel, and keeps the colour as well.
void Form106RTF::done(int result) {
    Form_QueryUnload();
    EditorDialog::done(result);
}

void Form106RTF::Combo3_Click() {
    // Reads the entry at the current index, trimmed. An empty name or an empty selection leaves
    // the text unchanged.
    const QString name = Combo3->itemText(Combo3->currentIndex()).trimmed();
    if (!name.isEmpty() && !RichTextBox1->SelText().isEmpty()) RichTextBox1->SetSelFontName(name);
    // As in a word processor, typing goes on in the text.
    RichTextBox1->setFocus(Qt::OtherFocusReason);
}

void Form106RTF::ShowFaceAtCaret() {
    // An empty document has no face to read, so the list keeps what it shows.
    if (RichTextBox1->document()->isEmpty()) return;
    const QString name = RichTextBox1->SelFontName();
    if (!name.isEmpty()) Combo3->setCurrentText(name);
}

void Form106RTF::showEvent(QShowEvent* event) {
    ShowFaceAtCaret();
    EditorDialog::showEvent(event);
}

void Form106RTF::Command15_Click() {
    // The colour dialog opens fully, starting from the swatch's colour. A non-zero result leaves
    // both the swatch and the selection unchanged.
    CMDialog1.Flags = CommonDialog::kColorRgbInit | CommonDialog::kColorFullOpen;
    CMDialog1.Color = Picture4->BackColor();
    CMDialog1.CancelError = true;
    if (CMDialog1.ShowColor(this) != 0) return;
    // The swatch takes the colour even without a selection, so a later click on Label50 or the
    // swatch applies it.
    Picture4->SetBackColor(CMDialog1.Color);
    if (!RichTextBox1->SelText().isEmpty()) RichTextBox1->SetSelColor(CMDialog1.Color);
}

void Form106RTF::Picture4_Click() {
    if (!RichTextBox1->SelText().isEmpty()) RichTextBox1->SetSelColor(Picture4->BackColor());
}

void Form106RTF::RichTextBox1_SelChange() {
    // SetFont and SetTextRTF below raise selection changes of their own; without this guard the
    // handler would re-enter itself.
    if (resetting_) return;
    if (RichTextBox1->document()->isEmpty()) {
        // An empty box starts again in the font shown in the list; the selection change this
        // causes does not start it again.
        resetting_ = true;
        // Keeps the box's point size but takes the face shown in the list.
        QFont boxFont = FontOfFace(Combo3->currentText(), RichTextBox1->Font().pointSizeF());
        RichTextBox1->SetFont(boxFont);
        FontRecord record;
        record.Name = boxFont.family();
        record.Size = static_cast<float>(boxFont.pointSizeF());
        record.Charset = kDefaultCharset;
        RichTextBox1->SetTextRTF(MarkupToRtf(QString(), record, 0));
        // Text typed next takes the box's own font.
        RichTextBox1->setCurrentCharFormat(QTextCharFormat());
        resetting_ = false;
    } else {
        ShowFaceAtCaret();
    }
    // The format buttons follow every selection change, the reset of an empty box included.
    UpdateFormatButtons();
}

void Form106RTF::RichTextBox1_Change() {
    const QString rtf = RichTextBox1->TextRTF();
    Picture1->Cls();
    // A copy, so RtfToMarkup's writes to the record never reach ScratchFont; only the base size it
    // reports is used here.
    FontRecord record = ScratchFont;
    RtfToMarkup(rtf, record, 0);
    // A base size that is zero, negative or NaN leaves the preview cleared and the window height
    // unchanged.
    if (!(record.Size > 0)) return;
    // Draws the base size as 12 points: at 96 pixels per inch and a 10-point base, 96 / 72 * 12 /
    // 10 = 1.6.
    const float scale = static_cast<float>(Picture1->Dc().Caps().LogPixelsY) / 72.0f * 12.0f / record.Size;
    float w = 0;
    float h = 0;
    // Two passes. This call fills w and h, the control is sized from them and cleared, and the
    // second call runs on the resized control with only its second argument changed.
    DrawRtfText(Picture1->Dc(), 0, 0, rtf, 4, 0, 0, w, h, record, scale);
    // A line longer than the text box runs out of the preview at the box's right edge, inside the
    // window, as it runs out of the page.
    const double room = TwipLeft(RichTextBox1) + TwipWidth(RichTextBox1) - TwipLeft(Picture1);
    // The width is the measured width plus 8 pixels, enlarged by 1% and capped at the box's right
    // edge. With both left edges at 120 and the box 10785 wide, the cap is 10785 twips.
    SetTwipWidth(Picture1, std::min(PixelsToTwips(w + 8) * 1.01, room));
    // The 1% extra height is there only for the second pass; the height is then set to the
    // measured h plus 3 pixels.
    SetTwipHeight(Picture1, PixelsToTwips(h + 3) * 1.01);
    Picture1->Cls();
    DrawRtfText(Picture1->Dc(), 1, 0, rtf, 4, 0, 0, w, h, record, scale);
    SetTwipHeight(Picture1, PixelsToTwips(h + 3));
    // The window ends 650 twips below the preview, rounded half to even.
    SetWindowHeight(RoundHalfEven(TwipTop(Picture1) + TwipHeight(Picture1) + 650));
}

void Form106RTF::SetWindowHeight(double twips) {
    // Holds the outer height in twips for WindowHeightTwips. The width is kept, and the caption
    // and frame are subtracted to give the client height in pixels.
    windowHeight_ = static_cast<int32_t>(twips);
    resize(width(), TwipsToPixels(twips - kFormCaptionTwips - kFormFrameTwips));
}

}  // namespace lq
