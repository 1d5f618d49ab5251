// The page editor's in-place text editor: the rich-text box over the window's bottom left, the
// format bar Toolbar2 with its font, size and colour controls, the editor's own typing undo, and
// CommitTextEdit, which turns the box into a page text with a page undo step. Also builds the
// undo item f33 and the line tool bar's controls.

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <cmath>

#include "base/text/number_text.h"
#include "base/text/rounding.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "markup/format_tool_bar.h"
#include "markup/rtf_conversions.h"
#include "page/model/page_object_removal.h"
#include "page/model/state.h"
#include "page/paint/arrow_kind_pictures.h"
#include "page/properties/property_forms.h"
#include "page/undo/undo_recording.h"
#include "page/undo/undo_snapshots.h"
#include "page/undo/undo_stack.h"
#include "page/view/hit_tests.h"
#include "page/view/page_view_geometry.h"
#include "page/view/selection_marks.h"
#include "page/window/page_editor_window.h"
#include "platform/drawing/fonts.h"
#include "platform/drawing/input_codes.h"
#include "platform/forms/control_builder.h"
#include "platform/forms/control_geometry.h"
#include "platform/forms/label_clicks.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/tool_bar.h"
#include "platform/richtext/rich_text_box.h"

namespace lq {
namespace {

const FaceAndSize kBarFont{kFormFace, 9};
// Ctrl with this key code takes back the last typing step, the same as the Ctrl+Z shortcut on f33.
constexpr int16_t kKeyZ = 90;
// The box is first laid at 0,0 with this width and the height below, and PlaceTextBox then moves
// it down, so its height decides how far above the client's bottom edge it sits.
constexpr double kTextBoxWidthTwips = 6000;
constexpr double kTextBoxHeightTwips = 1500;

// Eight tool tips, handed to AddFormatButtons together with the format bar.
FormatToolTips TextBarTips() {
    return {QStringLiteral("選択Text をイタリックにする"),
            QStringLiteral("選択Textをボールドにする"),
            QStringLiteral("選択Text にアンダーラインを付ける"),
            QStringLiteral("選択Text をギリシャ文字にする。「\\」を除く"),
            QStringLiteral("選択Text に「削除線」を付ける"),
            QStringLiteral("選択Text を上付文字にする"),
            QStringLiteral("選択Text を下付文字にする"),
            QStringLiteral("特殊文字の挿入")};
}

// Exact comparison: only a state equal to one of the two masks passes, so the box is dragged with
// Shift alone or Ctrl alone.
bool ShiftOrCtrlAlone(int16_t shift) {
    return shift == kShiftMask || shift == kCtrlMask;
}

}  // namespace

// Every other method here uses the controls made in this method (RichTextBox1, Combo3, Combo4,
// Toolbar2, Picture4), so it must run before any of them.
void Form8::BuildUndoAndTextEditor() {
    f33 = new QAction(QStringLiteral("取り消し"), f3);
    f3->insertAction(f32->menuAction(), f33);
    f33->setObjectName(QStringLiteral("f33"));
    // Ctrl+Z goes to UndoLastStep, which takes back a typing step while the text box is shown and
    // a page step otherwise.
    f33->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    connect(f33, &QAction::triggered, this, [this] { UndoLastStep(); });

    // The format bar: button 1 leaves room for the font, size and colour controls.
    AddFormatButtons(*Toolbar2, 5500, TextBarTips());
    Label3 = NewLabel(Toolbar2, "Label3", QStringLiteral("Font"), {60, 90, 420, 255}, kBarFont);
    Combo3 = NewControl<QComboBox>(Toolbar2, "Combo3", {495, 45, 2085, 315}, kBarFont);
    Combo3->setToolTip(QStringLiteral("選択Textのフォントを変更する"));
    // Because the list is editable, setCurrentText puts any text in its edit line, so a face that
    // is not installed can still be shown. NoInsert keeps typed names out of the list.
    Combo3->setEditable(true);
    Combo3->setInsertPolicy(QComboBox::NoInsert);
    QStringList names;
    // The loop stops at the smaller of InstalledFontCount and the vector's size, so a count larger
    // than the vector never reads past its end.
    for (int32_t i = 0; i < InstalledFontCount && i < static_cast<int32_t>(InstalledFonts.size()); ++i)
        names << InstalledFonts[static_cast<size_t>(i)].Name;
    Combo3->addItems(names);
    Label4 = NewLabel(Toolbar2, "Label4", QStringLiteral("Size"), {2640, 90, 420, 255}, kBarFont);
    Combo4 = NewControl<QComboBox>(Toolbar2, "Combo4", {3060, 45, 780, 315}, kBarFont);
    Combo4->setToolTip(QStringLiteral("選択Textのフォントサイズを変更する"));
    Combo4->setEditable(true);
    Combo4->setInsertPolicy(QComboBox::NoInsert);
    // These are only suggestions. As Combo4 is editable, sizes from SizeBoxText that are not in
    // the list, such as a fractional size, still show in its edit line.
    Combo4->addItems({"7",  "8",  "9",  "10", "11", "12", "13", "14", "15", "16", "18", "20", "22",
                      "24", "26", "28", "30", "36", "40", "45", "50", "55", "60", "70", "80", "96"});
    Label50 = new QLabel(QStringLiteral("  A  "), Toolbar2);
    Label50->setObjectName(QStringLiteral("Label50"));
    Label50->setFont(FontOfFace(QStringLiteral("Arial"), 11.25));
    Label50->setAlignment(Qt::AlignCenter);
    Label50->setToolTip(QStringLiteral("選択Textの色を変更します"));
    SetBackColor(Label50, 0xFFFFFF);
    SetTwipGeometry(Label50, 3900, 60, 300, 255);
    Picture4 = new PictureBox(Toolbar2);
    Picture4->setObjectName(QStringLiteral("Picture4"));
    Picture4->setToolTip(QStringLiteral("選択Textの色を変更します"));
    SetTwipGeometry(Picture4, 4260, 60, 300, 255);
    // Picture4's back colour is the colour that ApplyTextSelectionColor gives the selection. It
    // starts at 0.
    Picture4->SetBackColor(0);
    Command15 = NewButton(Toolbar2, "Command15", QStringLiteral("色..."), {4620, 45, 840, 315}, kBarFont);
    Command15->setToolTip(QStringLiteral("テキストの選択した部分のフォント色を選んで変更します"));
    // Right of the last button: what the bar is for.
    Frame5 = new QWidget(Toolbar2);
    Frame5->setObjectName(QStringLiteral("Frame5"));
    // The frame starts at the right edge of the kButtonSpecial button and fills 3300 twips beyond
    // it.
    SetTwipGeometry(Frame5, Toolbar2->ButtonLeft(kButtonSpecial) + Toolbar2->ButtonWidth(kButtonSpecial), 0,
                    3300, TwipHeight(Toolbar2));
    Label12 = NewLabel(Frame5, "Label12", QStringLiteral("選択範囲の書式を設定します。"), {60, 90, 3200, 255},
                       kBarFont);
    ConnectLabelClicks(Label50, [this] { ApplyTextSelectionColor(); }, {});
    // Picture4 and Toolbar2 events go to eventFilter. A release on Picture4 colours the selection,
    // and a move over Toolbar2 resets the text cursor.
    Picture4->installEventFilter(this);
    // Without mouse tracking, Toolbar2 would get MouseMove only while a button is held, and the
    // move cursor would stay after a drag.
    Toolbar2->setMouseTracking(true);
    Toolbar2->installEventFilter(this);

    // The box stays hidden until OpenTextEditor shows it.
    RichTextBox1 = new RichTextBox(Client);
    RichTextBox1->setObjectName(QStringLiteral("RichTextBox1"));
    RichTextBox1->setToolTip(QStringLiteral("Ctrl+C, Ctrl+V, Ctrl+X, Ctrl+Z　のショートカットが使えます"));
    SetTwipGeometry(RichTextBox1, 0, 0, kTextBoxWidthTwips, kTextBoxHeightTwips);
    RichTextBox1->hide();
    // A scrolling text widget receives its mouse events on its viewport, so the filter is
    // installed there and not on the box itself.
    RichTextBox1->viewport()->installEventFilter(this);
    // Toolbar2_ButtonClick sends every button except superscript and subscript to this object.
    formatActions_ = std::make_unique<FormatActions>(*Toolbar2, *RichTextBox1, this);
    ConnectFormatEditor(this);
    // After a click in the text the lists show the face and size at the caret, also where the
    // caret stayed.
    connect(RichTextBox1, &RichTextBox::Click, this, [this] { RichTextBox1_SelChange(); });

    // The line tool bar, right of the zoom slider; its handlers belong to the editor's folder.
    Text3 = NewControl<QLineEdit>(Toolbar1, "Text3", {6000, 45, 540, 315}, kBarFont);
    // SetLineToolbarFromArrow later writes an arrow's head size divided by ten into Text3 and its
    // line width divided by ten into Text2, each with one decimal.
    Text3->setToolTip(QStringLiteral("矢印の大きさ(mm)"));
    Text2 = NewControl<QLineEdit>(Toolbar1, "Text2", {6600, 45, 540, 315}, kBarFont);
    Text2->setToolTip(QStringLiteral("線幅(mm)"));
    Picture2 = new PictureBox(Toolbar1);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    SetTwipGeometry(Picture2, 7200, 60, 300, 285);
    ImageCombo1 = NewControl<QComboBox>(Toolbar1, "ImageCombo1", {7560, 45, 1800, 315}, kBarFont);
    ImageCombo1->setIconSize(QSize(48, 16));
    FillArrowKindList(ImageCombo1);
    Combo2 = NewControl<QComboBox>(Toolbar1, "Combo2", {9420, 45, 1200, 315}, kBarFont);
    // SetLineToolbarFromArrow falls back to entry 0 when a line style is outside this list.
    FillLineStyleList(Combo2);

    // Closing the window drops the files that kept deleted pictures.
    connect(this, &QDialog::finished, this, [] { DeleteTempPictureFiles(); });
}

// Each event is passed on to QDialog::eventFilter afterwards, so these hooks only watch events and
// never replace their handling.
bool Form8::eventFilter(QObject* watched, QEvent* event) {
    // The null check guards events that arrive while RichTextBox1 does not exist yet.
    if (RichTextBox1 && watched == RichTextBox1->viewport()) {
        const auto type = event->type();
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseMove ||
            type == QEvent::MouseButtonRelease) {
            auto* e = static_cast<QMouseEvent*>(event);
            const int16_t shift = ShiftStateOf(e->modifiers());
            // A move reports every button held, with buttons(). A press or release reports only
            // the button that changed, with button().
            const int16_t button = ButtonStateOf(type == QEvent::MouseMove ? e->buttons() : e->button());
            // The point is mapped from the viewport into the box's own frame, and the drag
            // arithmetic in RichTextBox1_MouseMove relies on that frame.
            const QPointF p = RichTextBox1->viewport()->mapTo(RichTextBox1, e->position().toPoint());
            if (type == QEvent::MouseButtonPress) RichTextBox1_MouseDown(button, shift, p.x(), p.y());
            if (type == QEvent::MouseMove) RichTextBox1_MouseMove(button, shift, p.x(), p.y());
            if (type == QEvent::MouseButtonRelease) RichTextBox1_MouseUp();
        }
    } else if (watched == Toolbar2 && event->type() == QEvent::MouseMove) {
        Toolbar2_MouseMove();
    } else if (watched == Picture4 && event->type() == QEvent::MouseButtonRelease) {
        ApplyTextSelectionColor();
    }
    return QDialog::eventFilter(watched, event);
}

// The box is moved to the client's bottom left, and y is clamped at 0 so its top stays visible.
// For example, a client 400 px high and a box 100 px high give y 300.
void Form8::PlaceTextBox() {
    if (!RichTextBox1) return;
    RichTextBox1->move(0, std::max(0, Client->height() - RichTextBox1->height()));
}

// CMDFrame starts below the lower bar that is shown, Toolbar2 when shown and Toolbar1 otherwise,
// and fills the rest of the height. The height is clamped at 0.
void Form8::ShowTextToolbar(bool shown) {
    Toolbar2->setVisible(shown);
    const double top =
        shown ? TwipTop(Toolbar2) + TwipHeight(Toolbar2) : TwipTop(Toolbar1) + TwipHeight(Toolbar1);
    SetTwipTop(CMDFrame, top);
    SetTwipHeight(CMDFrame, std::max(0.0, ScaleHeight() - top));
}

void Form8::OpenTextEditor(float x, float y) {
    // With TextCount at kMaxTexts or more, the method returns before the hit test, so neither a
    // new text nor an existing one opens.
    if (TextCount > kMaxTexts - 1) return;
    // An edit that is still open is committed first. CommitTextEdit also sets SelectedText back to
    // -1.
    if (SelectedText >= 0) CommitTextEdit();
    int32_t index = -1, code = 0;
    HitTestText(View, x, y, index, code);
    // A miss (index -1) or an index outside the store starts a new text.
    const auto inStore = [](int32_t i) { return i >= 0 && i < std::min(TextCount, kMaxTexts); };
    if (!inStore(index)) {
        // The size and font boxes first: an empty box takes its font from them.
        Combo3->setCurrentText(TextEditorFont.Name);
        Combo4->setCurrentText(SizeBoxText(TextEditorFont.Size));
        // The new text uses slot TextCount, but TextCount grows only when CommitTextEdit keeps it,
        // so an abandoned new text leaves the slot free.
        SelectedText = TextCount;
        TextRecord& t = TextObjects[static_cast<size_t>(TextCount)];
        t.Angle = 0;
        // CommitTextEdit computes X and Y again from MarkX1 and MarkY1, which are set below to
        // this same click point.
        FramePosition(View.FramePx, x, y, t.X, t.Y);
        // The marks form a square one font size across: corner 1 at the click, corner 2 below it,
        // corner 3 below right, corner 4 to the right. For example, size 12 at 1.5 px per point
        // gives an 18 px square.
        const int32_t side = ToInt32Or(TextEditorFont.Size * View.PixelsPerPoint, 0);
        const int32_t px = ToInt32Or(x, 0), py = ToInt32Or(y, 0);
        View.MarkX1 = px, View.MarkY1 = py;
        View.MarkX2 = px, View.MarkY2 = py + side;
        View.MarkX3 = px + side, View.MarkY3 = py + side;
        View.MarkX4 = px + side, View.MarkY4 = py;
        RichTextBox1->SetFont(FontOfFace(TextEditorFont.Name, TextEditorFont.Size));
        FontRecord font = TextEditorFont;
        font.Charset = kDefaultCharset;
        RichTextBox1->SetTextRTF(MarkupToRtf(QString(), font, TextEditorColor));
    } else {
        // The editor font, colour and angle are loaded from the record, so CommitTextEdit can
        // compare against them and write the angle back.
        SelectedText = index;
        const TextRecord& t = TextObjects[static_cast<size_t>(index)];
        TextEditorFont = t.Font;
        TextEditorColor = t.Color;
        TextEditorFormula = t.Formula;
        EditTextAngle = t.Angle;
        // The marks come from the screen boxes that the last paint measured. Without a box for
        // this index, the marks keep their earlier values.
        if (static_cast<size_t>(index) < View.TextScreenBoxes.size()) {
            const CornerDeviceBox& b = View.TextScreenBoxes[static_cast<size_t>(index)];
            View.MarkX1 = ToInt32Or(b.Corner1X, 0), View.MarkY1 = ToInt32Or(b.Corner1Y, 0);
            View.MarkX2 = ToInt32Or(b.Corner2X, 0), View.MarkY2 = ToInt32Or(b.Corner2Y, 0);
            View.MarkX3 = ToInt32Or(b.Corner3X, 0), View.MarkY3 = ToInt32Or(b.Corner3Y, 0);
            View.MarkX4 = ToInt32Or(b.Corner4X, 0), View.MarkY4 = ToInt32Or(b.Corner4Y, 0);
        }
        RichTextBox1->SetTextRTF(t.Rtf);
    }
    DrawSelectionMarks(Picture1->Dc(), View, kMarksText);
    Picture1->update();
    RichTextBox1->show();
    PlaceTextBox();
    // The typing undo is cleared and the caption updated only after the box is shown, so
    // UpdateUndoMenu follows the new, empty typing stack.
    ClearTextEditUndo();
    UpdateUndoMenu();
    FontRecord base = TextEditorFont;
    // RtfToMarkup puts into base the face and size the RTF starts with, and the two lists then
    // show them.
    RtfToMarkup(RichTextBox1->TextRTF(), base, 0);
    Combo3->setCurrentText(base.Name);
    Combo4->setCurrentText(SizeBoxText(base.Size));
    // The offset is 0.6 times the size, but never below 10. Size 12 gives 7.2, so the offset is
    // 10; size 30 gives 18.
    LastRaiseOffset = std::max(10, ToInt32Or(0.6 * base.Size, 10));
    ShowTextToolbar(true);
    RichTextBox1->setFocus();
    // The baseline and tracking are set last, so the RTF loads above never count as typing steps.
    LastEditorRtf = RichTextBox1->TextRTF();
    TextChangeTracking = 1;
}

// Each change that alters the RTF pushes one step holding the RTF before the change. UndoLastStep
// puts that RTF back with tracking off, so the restore does not push a step of its own.
void Form8::RichTextBox1_Change() {
    if (TextChangeTracking != 1) return;
    const QString rtf = RichTextBox1->TextRTF();
    // Changes that leave the RTF as it was push nothing.
    if (rtf == LastEditorRtf) return;
    PushTextEditUndo();
    TextEditUndo.Top().Kind = 1;
    UpdateUndoMenu();
    TextEditUndo.Top().PreviousRtf = LastEditorRtf;
    LastEditorRtf = rtf;
}

void Form8::RichTextBox1_KeyDown(int16_t& KeyCode, int16_t Shift) {
    // Shift+Return commits and hides the box. Zeroing KeyCode stops the key from reaching the box,
    // so no new line is typed.
    if (KeyCode == kKeyReturn && Shift == kShiftMask) {
        CommitTextEdit();
        RichTextBox1->hide();
        // The caption follows the page's steps again once the box is gone.
        UpdateUndoMenu();
        KeyCode = 0;
        return;
    }
    if (KeyCode == kKeyZ && Shift == kCtrlMask) {
        UndoLastStep();
        KeyCode = 0;
        return;
    }
    FormatActions::SwallowAlignmentKeys(KeyCode, Shift);
}

void Form8::RichTextBox1_SelChange() {
    // The flag stops the box's own SetFont and SetTextRTF calls below from running this method
    // again.
    if (resettingTextBox_) return;
    if (RichTextBox1->Text().isEmpty()) {
        // An emptied box starts again in the font and size the boxes show, in black.
        resettingTextBox_ = true;
        const QFont old = RichTextBox1->Font();
        // If Combo4 yields no positive number, the box keeps its old size. If Combo3 is empty, it
        // keeps its old face.
        double size = old.pointSizeF();
        ParseNumber(Combo4->currentText(), size);
        QFont boxFont = FontOfFace(Combo3->currentText().isEmpty() ? old.family() : Combo3->currentText(),
                                   size > 0 ? size : old.pointSizeF());
        RichTextBox1->SetFont(boxFont);
        FontRecord record;
        record.Name = Combo3->currentText().isEmpty() ? boxFont.family() : Combo3->currentText();
        record.Size = static_cast<float>(boxFont.pointSizeF());
        record.Charset = kDefaultCharset;
        RichTextBox1->SetTextRTF(MarkupToRtf(QString(), record, 0));
        // An empty character format means typing starts without the bold, italic or offset left by
        // the deleted text.
        RichTextBox1->setCurrentCharFormat(QTextCharFormat());
        resettingTextBox_ = false;
        UpdateFormatButtons();
        return;
    }
    // Each list is updated only when the selection reports a single value for it.
    const std::optional<float> size = RichTextBox1->SelFontSize();
    if (size && *size > 0) Combo4->setCurrentText(SizeBoxText(*size));
    const QString name = RichTextBox1->SelFontName();
    if (!name.isEmpty()) Combo3->setCurrentText(name);
    UpdateFormatButtons();
}

// Only Shift alone or Ctrl alone starts a drag, whatever the button. The grab point is kept in the
// box's own coordinates.
void Form8::RichTextBox1_MouseDown(int16_t /*Button*/, int16_t Shift, float x, float y) {
    if (!ShiftOrCtrlAlone(Shift)) return;
    TextGrabX = ToInt32Or(x, 0);
    TextGrabY = ToInt32Or(y, 0);
    RichTextBox1->viewport()->setCursor(Qt::SizeAllCursor);
}

void Form8::RichTextBox1_MouseMove(int16_t Button, int16_t Shift, float x, float y) {
    if (Button != kLeftButton || !ShiftOrCtrlAlone(Shift)) return;
    // As the box moves with the cursor, the grab point stays under it. With a grab at x 50 and a
    // move to 60, dx is 10, the box shifts 10, and the cursor is at 50 in the box again.
    const int dx = ToInt32Or(x, TextGrabX) - TextGrabX;
    const int dy = ToInt32Or(y, TextGrabY) - TextGrabY;
    if (dx != 0) RichTextBox1->move(RichTextBox1->x() + dx, RichTextBox1->y());
    if (dy != 0) RichTextBox1->move(RichTextBox1->x(), RichTextBox1->y() + dy);
}

void Form8::RichTextBox1_MouseUp() {
    RichTextBox1->viewport()->unsetCursor();
}

void Form8::Toolbar2_MouseMove() {
    RichTextBox1->viewport()->unsetCursor();
}

void Form8::Toolbar2_ButtonClick(int16_t Index) {
    if (Index != kButtonSuperscript && Index != kButtonSubscript) {
        // The remembered font name goes through FormatActions and back, so it lasts from one
        // button click to the next.
        formatActions_->RememberedFont = SavedSelFontName;
        formatActions_->ButtonClick(Index);
        SavedSelFontName = formatActions_->RememberedFont;
        return;
    }
    // Buttons 1 through ButtonCount are shown as released, whatever was pressed.
    for (int16_t i = 1; i <= Toolbar2->ButtonCount(); ++i) Toolbar2->SetPressed(i, false);
    if (RichTextBox1->SelText().isEmpty()) return;
    const std::optional<int32_t> offset = RichTextBox1->SelCharOffset();
    // An offset of 0 raises or lowers the text. Any other offset, or none reported, resets it to
    // 0, so a second click undoes the first.
    if (offset && *offset == 0) {
        // The selection's own size, else the size box's; with neither, the offset used last.
        const std::optional<float> selSize = RichTextBox1->SelFontSize();
        double size = 0;
        if (selSize && *selSize > 0)
            LastRaiseOffset = RaisedTextOffset(*selSize);
        else if (ParseNumber(Combo4->currentText().trimmed(), size))
            LastRaiseOffset = RaisedTextOffset(size);
        RichTextBox1->SetSelCharOffset(Index == kButtonSuperscript ? LastRaiseOffset : -LastRaiseOffset);
    } else {
        RichTextBox1->SetSelCharOffset(0);
    }
    UpdateFormatButtons();
}

void Form8::UpdateFormatButtons() {
    formatActions_->UpdateFormatButtons();
}

void Form8::ApplyTextSelectionColor() {
    if (!RichTextBox1->SelText().isEmpty()) RichTextBox1->SetSelColor(Picture4->BackColor());
}

void Form8::CommitTextEdit() {
    // Tracking goes off first, so clearing and hiding the box later push no typing step.
    TextChangeTracking = 0;
    // A hidden box means no edit is open. The method then returns with SelectedText left as it
    // was.
    if (RichTextBox1->isHidden()) return;
    const QString rtf = RichTextBox1->TextRTF();
    const bool empty = RichTextBox1->Text().isEmpty();
    const int32_t count = std::clamp(TextCount, 0, kMaxTexts);
    bool kept = false;
    // The box's text is kept only if it is not empty, EditorAction is 1, and the slot is an
    // existing text or the next free one, count.
    if (!empty && EditorAction == 1 && SelectedText >= 0 && SelectedText <= count &&
        SelectedText < kMaxTexts) {
        kept = true;
        const bool isNew = SelectedText == count;
        TextRecord& t = TextObjects[static_cast<size_t>(SelectedText)];
        if (!isNew) {
            const bool unchanged = t.Font.Name == TextEditorFont.Name && t.Font.Size == TextEditorFont.Size &&
                                   t.Font.Bold == TextEditorFont.Bold &&
                                   t.Font.Italic == TextEditorFont.Italic && t.Color == TextEditorColor &&
                                   t.Rtf == rtf;
            // Only a text that really changed gets an undo step. FillTextSnapshot stores the
            // record before the writes below change it.
            if (!unchanged) {
                BeginUndoStep(kUndoTextChanged);
                UpdateUndoMenu();
                FillTextSnapshot(NewestUndo(), SelectedText, t);
            }
        } else {
            BeginUndoStep(kUndoTextAdded);
            UpdateUndoMenu();
            // Lng[1] holds the index of the added text.
            NewestUndo().Lng[1] = SelectedText;
            EditTextAngle = 0;
        }
        t.Rtf = rtf;
        FontRecord work;
        work.Name = t.Font.Name;
        work.Charset = t.Font.Charset;
        work.Size = t.Font.Size;
        t.Markup = RtfToMarkup(rtf, work, 0);
        t.Font.Name = work.Name;
        t.Font.Size = work.Size;
        t.Angle = EditTextAngle;
        t.Color = 0;
        // The position comes from corner 1 of the marks: the click for a new text, or the measured
        // box corner for an existing one.
        FramePosition(View.FramePx, View.MarkX1, View.MarkY1, t.X, t.Y);
        // The editor font follows the committed text, so the next new text starts in the same face
        // and size.
        TextEditorFont.Name = work.Name;
        TextEditorFont.Size = work.Size;
        TextEditorFont.Charset = work.Charset;
        RichTextBox1->SetFont(FontOfFace(work.Name, work.Size));
        Combo3->setCurrentText(work.Name);
        Combo4->setCurrentText(SizeBoxText(work.Size));
        if (isNew) {
            // The draw-order entry uses the slot index count before TextCount grows to cover that
            // slot.
            AppendDrawOrderEntry(kDrawText, count);
            TextCount = count + 1;
        }
    }
    // An emptied existing text is deleted with an undo step. An emptied new text is dropped, as
    // TextCount never grew for it.
    if (!kept && empty && EditorAction == 1 && SelectedText >= 0 && SelectedText < count) {
        DeletePageObjectWithUndo(kDrawText, SelectedText);
        UpdateUndoMenu();
    }
    // With EditorTool 1 the box and the format bar stay open. Otherwise they are cleared and
    // hidden.
    if (EditorTool != 1) {
        TextChangeTracking = 0;
        RichTextBox1->SetText(QString());
        RichTextBox1->hide();
        ShowTextToolbar(false);
    }
    SelectedText = -1;
    // An objects-only repaint lets Picture1_Paint reuse the cached background when its size still
    // matches.
    View.ObjectsOnlyRepaint = 1;
    Picture1_Paint();
}

}  // namespace lq
