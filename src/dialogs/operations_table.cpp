/*
 * A modal grid that edits every spectrum slot up to MaxEditingSpectrum, one row per slot.
 * Form_Load builds and fills the rows from SpectrumSlots and SubtractSpectra and keeps a snapshot
 * of their values. Form_Resize stacks the rows and sizes the window. OK checks every row with
 * FindRefusedCell, asks for confirmation, writes the rows back with WriteRows, recomputes the
 * display data and answers "1". Cancel and a close answer "0"; a close asks first only when the
 * rows differ from the snapshot. An event filter on the seven focusable columns turns Tab, Enter
 * and the arrow keys into moves around the grid, tracked in FocusColumn and FocusRow. Comments and
 * reference files are written to the slots as soon as they are edited, not at OK.
 */
#include "dialogs/operations_table.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <limits>

#include "base/text/number_text.h"
#include "base/text/rounding.h"
#include "core/message_box.h"
#include "core/path_utils.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "dialogs/operation_choosers.h"
#include "dialogs/spectrum_cells.h"
#include "dialogs/spectrum_rules.h"
#include "markup/markup_conversions.h"
#include "markup/markup_editor.h"
#include "markup/rtf_conversions.h"
#include "platform/drawing/fonts.h"
#include "platform/forms/control_builder.h"
#include "platform/forms/control_geometry.h"
#include "platform/forms/enter_key.h"
#include "platform/forms/label_clicks.h"
#include "platform/forms/lost_focus.h"
#include "platform/forms/modal.h"
#include "platform/forms/ui.h"
#include "view/display_rows.h"
#include "view/main_window.h"

namespace lq {
namespace {

constexpr double kFormWidth = 13185;  // outer width
constexpr double kGridMargin = 120;   // left of the first column
constexpr double kFirstRowTop = 500;
constexpr double kRowPitch = 300;
constexpr double kRowHeight = 285;
constexpr double kButtonGap = 400;     // last row to the OK and Cancel buttons
constexpr double kBottomMargin = 500;  // under the legends
constexpr double kButtonHeight = 375;       // OK and Cancel
constexpr double kSecondLegendLeft = 4250;  // Label21, beside Label10 on the buttons' line
constexpr int kColumns = 7;

constexpr int32_t kWhite = 0xFFFFFF;
constexpr int32_t kBlack = 0x000000;
constexpr int32_t kFocusGrey = 0xC0C0C0;  // check box text and open-chooser labels
constexpr int32_t kFocusBack = 0xF0F0F0;  // back colour of the text box that has the focus

// The values are the Tab order inside a row. Form_KeyDown steps through them, and ColumnControl
// maps each one to its control.
enum Column : int { kCheck = 0, kText = 1, kText3 = 2, kText4 = 3, kCommand4 = 4, kText2 = 5, kCommand3 = 6 };

// These properties mark a control as a grid cell, so eventFilter can tell grid controls from other
// watched objects and recover the cell's column and row.
const char* const kColumnProperty = "gridColumn";
const char* const kRowProperty = "gridRow";

// The tool tip repeats the text, so a value wider than its box can still be read in full.
void SetBoxText(QLineEdit* box, const QString& text) {
    box->setText(text);
    box->setToolTip(text);
}

void SetLabelText(QLabel* label, const QString& text, bool withTip = true) {
    label->setText(text);
    if (withTip) label->setToolTip(text);
}

}  // namespace

// The upper bound is clamped into 0..kSlotCount-1. A negative MaxEditingSpectrum therefore still
// recomputes slot 0.
void RecomputeAllSlots() {
    const int last = std::clamp<int32_t>(MaxEditingSpectrum, 0, kSlotCount - 1);
    for (int i = 0; i <= last; ++i) ComputeDisplayData(static_cast<int16_t>(i));
}

Form4::Form4(QWidget* parent, QString& channel) : AnswerDialog(parent, channel, QStringLiteral("0")) {
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("スペクトルの変更（線幅は印刷のためのもの）"));
    setFont(FontOfFace(kFormFace, 9));

    MakeHeadings();
    // The buttons and legends are created at top 0; Form_Resize moves them under the last row.
    Command1 = NewButton(this, "Command1", QStringLiteral("OK"), {8400, 0, 1215, kButtonHeight}, {kFormFace, 9});
    Command2 =
        NewButton(this, "Command2", QStringLiteral("ｷｬﾝｾﾙ"), {9780, 0, 1215, kButtonHeight}, {kFormFace, 9});
    // The legends are as high as the buttons on their line, so the window, which ends under
    // Label21, holds the buttons whole.
    Label10 = NewLabel(this, "Label10", QStringLiteral("演算:Non - + / * 　  微分:(1次)D (2次)DD"),
                       {120, 0, 0, kButtonHeight}, {kFormFace, 9});
    Label21 = NewLabel(this, "Label21", QStringLiteral("File;差Fileを使用        No.:表示データを使用 "),
                       {kSecondLegendLeft, 0, 0, kButtonHeight}, {kFormFace, 9});
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });

    Form_Load();
    Form_Resize();
}

void Form4::MakeHeadings() {
    struct Heading {
        const char* name;
        const char16_t* text;
        double left, top, width, points;
    };
    // Each heading's left edge matches its column's left in MakeRow (for example 2520 for 倍率 and
    // Text). Label5 and Label7, at top 30, form a second heading line above Label6 and Label8.
    const Heading headings[] = {
        {"Label1", u"表示", 120, 240, 600, 9},
        {"Label3", u"ﾌｧｲﾙ名", 795, 240, 1695, 9},
        {"Label4", u"倍率", 2520, 240, 1000, 9},
        {"Label5", u"ｽﾑｰｼﾞﾝｸﾞ", 3600, 30, 630, 7.5},
        {"Label6", u"点数", 3600, 240, 615, 9},
        {"Label7", u"Base Line", 4250, 30, 1100, 9},
        {"Label8", u"Offset", 4250, 240, 1100, 9},
        {"Label9", u"演算;差File#", 6495, 240, 1260, 9},
        {"Label11", u"演算ﾌｧｲﾙ名", 8350, 240, 1695, 9},
        {"Label12", u"演算ﾃﾞｰﾀ倍率", 10100, 240, 1030, 8},
        {"Label13", u"線種(白黒);線幅(mm)", 11145, 240, 1830, 9},
    };
    for (const Heading& h : headings)
        NewLabel(this, h.name, QString::fromUtf16(h.text), {h.left, h.top, h.width, 225},
                 {kFormFace, h.points});
}

void Form4::MakeRow(int i) {
    const auto index = static_cast<int16_t>(i);
    // Row i starts at 500 + 300·i twips; for example, row 2 starts at 1100.
    const double top = kFirstRowTop + i * kRowPitch;
    const TwipRect row{0, top, 0, kRowHeight};
    auto at = [&row](double left, double width) { return TwipRect{left, row.top, width, row.height}; };

    Check[i] = NewControl<QCheckBox>(this, "Check", at(kGridMargin, 600), {kFormFace, 9, true});
    Check[i]->setText(IntegerText(i + 1));
    Label2[i] = BorderedLabel(this, "Label2", at(795, 1695), kFixedFormFace);
    Text[i] = NewControl<QLineEdit>(this, "Text", at(2520, 1000), {kFormFace, 9});
    Text[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Text3[i] = NewControl<QLineEdit>(this, "Text3", at(3600, 615), {kFormFace, 9});
    Text4[i] = NewControl<QLineEdit>(this, "Text4", at(4250, 1100), {kFormFace, 9});
    Command5[i] = NewButton(this, "Command5", QStringLiteral("ｺﾒﾝﾄ変更"), at(5350, 1080), {kFormFace, 9});
    Label17[i] = BorderedLabel(this, "Label17", at(6495, 1260), kFixedFormFace);
    Command4[i] = NewButton(this, "Command4", QStringLiteral("変更"), at(7740, 570), {kFormFace, 9});
    Label[i] = BorderedLabel(this, "Label", at(8350, 1695), kFixedFormFace);
    Text2[i] = NewControl<QLineEdit>(this, "Text2", at(10100, 1000), {kFormFace, 9});
    Label16[i] = BorderedLabel(this, "Label16", at(11145, 1830), kFixedFormFace);
    Command3[i] = NewButton(this, "Command3", QStringLiteral("変更"), at(12540, 570), {kFormFace, 9});
    // Form_Resize moves every row into place and shows it; until then only row 0 is visible.
    if (i > 0)
        for (QWidget* w : RowControls(i)) w->hide();  // shown by the layout

    // Only the seven column controls join the keyboard grid. The buttons get no lost-focus
    // handling because they carry no focus marks.
    for (int c = 0; c < kColumns; ++c) {
        QWidget* w = ColumnControl(c, i);
        w->setProperty(kColumnProperty, c);
        w->setProperty(kRowProperty, i);
        w->installEventFilter(this);
        if (c != kCommand4 && c != kCommand3) ConnectLostFocus(w, [this, c, i] { LostFocus(c, i); });
    }
    // Both a single and a double click on the colour cell open the colour dialog, while the
    // reference-file label reacts only to a double click.
    ConnectLabelClicks(
        Label2[i], [this, index] { Label2_Click(index); }, [this, index] { Label2_Click(index); });
    ConnectLabelClicks(Label[i], {}, [this, index] { Label_DblClick(index); });
    connect(Command5[i], &QPushButton::clicked, this, [this, index] { Command5_Click(index); });
    connect(Command4[i], &QPushButton::clicked, this, [this, index] { Command4_Click(index); });
    connect(Command3[i], &QPushButton::clicked, this, [this, index] { Command3_Click(index); });
}

// Lists all twelve controls of a row, so Form_Resize moves and shows a whole row at once. A
// control missing from this list would keep the top it was given in MakeRow.
std::array<QWidget*, 12> Form4::RowControls(int i) const {
    return {Check[i],   Label2[i],   Text[i],  Text3[i], Text4[i],   Command5[i],
            Label17[i], Command4[i], Label[i], Text2[i], Label16[i], Command3[i]};
}

// Returns nullptr for a row outside 0..rows_-1 or an unknown column, so callers must test the
// result before using it.
QWidget* Form4::ColumnControl(int column, int row) const {
    if (row < 0 || row >= rows_) return nullptr;
    switch (column) {
        case kCheck:
            return Check[row];
        case kText:
            return Text[row];
        case kText3:
            return Text3[row];
        case kText4:
            return Text4[row];
        case kCommand4:
            return Command4[row];
        case kText2:
            return Text2[row];
        case kCommand3:
            return Command3[row];
        default:
            return nullptr;
    }
}

void Form4::Form_Load() {
    SetKeyPreview(this, true);  // Tab, Enter and the arrows are the grid's before its controls'
    FocusColumn = 0;
    FocusRow = 0;
    // Keeps at least one row; for example, MaxEditingSpectrum 4 gives 5 rows and -1 gives 1. rows_
    // is set before MakeRow because ColumnControl refuses any row at or beyond it.
    rows_ = std::clamp<int32_t>(MaxEditingSpectrum, 0, kGridRows - 1) + 1;
    for (int i = 0; i < rows_; ++i) MakeRow(i);
    FillSpectrumRows();
}

void Form4::FillSpectrumRows() {
    for (int i = 0; i < rows_; ++i) {
        const SpectrumRecord& r = SpectrumSlots[static_cast<size_t>(i)];
        SetColorCell(Label2[i], r.Color);
        SetBoxText(Text[i], SingleText(r.Magnification));
        SetBoxText(Text3[i], IntegerText(r.SmoothPoints));
        Label2[i]->setText(FileNameOf(r.FilePath));
        Label2[i]->setToolTip(r.FilePath);
        // The box is checked only when the slot is both shown and loaded.
        Check[i]->setChecked(r.Shown * r.Loaded != 0);
        SetBoxText(Text2[i], SingleText(r.RefFactor));
        const QString& refPath = SubtractSpectra[static_cast<size_t>(i)].FilePath;
        Label[i]->setText(FileNameOf(refPath));
        Label[i]->setToolTip(refPath);
        SetBoxText(Text4[i], SingleText(r.DisplayOffset));
        SetLabelText(Label17[i], OperationLabel(r.Derivative, r.Operation, r.RefSlot));
        SetLabelText(Label16[i], LineLabel(r.LineStyle, r.LineWidth));
    }
    // reject compares the rows against this snapshot to decide whether closing needs the discard
    // question.
    filled_ = RowValues();
}

// Holds the cells that OK writes, as text, with the colour as a number. Comments and reference
// files are left out because they reach the slots at once.
std::vector<QStringList> Form4::RowValues() const {
    std::vector<QStringList> rows;
    for (int i = 0; i < rows_; ++i)
        rows.push_back({Check[i]->isChecked() ? QStringLiteral("1") : QStringLiteral("0"),
                        QString::number(BackColorOf(Label2[i])), Text[i]->text(), Text3[i]->text(),
                        Text4[i]->text(), Label17[i]->text(), Text2[i]->text(), Label16[i]->text()});
    return rows;
}

// ResizeBusy is set only around setFixedSize, so a call made while that resize is under way
// returns at once.
void Form4::Form_Resize() {
    if (ResizeBusy) return;
    double top = kFirstRowTop;
    for (int i = 0; i < rows_; ++i, top += kRowPitch) {
        for (QWidget* w : RowControls(i)) {
            SetTwipTop(w, top);
            w->show();
        }
    }
    // The button line sits 400 twips below the last row's top; with three rows, that is 500 + 600
    // + 400 = 1500.
    const double buttons = kFirstRowTop + (rows_ - 1) * kRowPitch + kButtonGap;
    SetTwipTop(Command1, buttons);
    SetTwipTop(Command2, buttons);
    SetTwipTop(Label10, buttons);
    SetTwipTop(Label21, buttons);
    ResizeBusy = true;
    const double outerHeight = TwipTop(Label21) + TwipHeight(Label21) + kBottomMargin;
    // The designed width leaves the last column's buttons no room on this platform's frame: the
    // window holds them with the grid's own margin on their right.
    const int width = std::max(TwipsToPixels(kFormWidth - kFormFrameTwips),
                               Command3[0]->x() + Command3[0]->width() + TwipsToPixels(kGridMargin));
    // The outer height, less the caption and frame, gives the client height in pixels.
    setFixedSize(width, TwipsToPixels(outerHeight - kFormCaptionTwips - kFormFrameTwips));
    ResizeBusy = false;
}

bool Form4::Form_KeyDown(int KeyCode) {
    switch (KeyCode) {
        case Qt::Key_Tab:
        case Qt::Key_Return:
        case Qt::Key_Enter: {
            // Tab wraps from the last column to the first within the same row. FocusColumn
            // advances even when no control is found.
            const int next = (FocusColumn + 1) % kColumns;
            if (QWidget* w = ColumnControl(next, FocusRow)) w->setFocus(Qt::TabFocusReason);
            FocusColumn = static_cast<int16_t>(next);
            return true;
        }
        case Qt::Key_Up:
        case Qt::Key_Down: {
            // The arrows wrap: Up from the first row goes to the last, and Down from the last row
            // goes to the first.
            int row = FocusRow + (KeyCode == Qt::Key_Up ? -1 : 1);
            if (row < 0) row = rows_ - 1;
            if (row >= rows_) row = 0;
            FocusRow = static_cast<int16_t>(row);
            if (QWidget* w = ColumnControl(FocusColumn, FocusRow)) w->setFocus(Qt::OtherFocusReason);
            return true;
        }
        default:
            return false;
    }
}

bool Form4::eventFilter(QObject* watched, QEvent* event) {
    const QVariant column = watched->property(kColumnProperty);
    if (!column.isValid()) return AnswerDialog::eventFilter(watched, event);
    const int c = column.toInt();
    const int row = watched->property(kRowProperty).toInt();
    switch (event->type()) {
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            // Key combinations with Ctrl or Alt are left to the control.
            if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) break;
            // Handled keys are consumed, so the control and Qt's own Tab order do not act on them
            // too.
            if (Form_KeyDown(key->key())) return true;
            break;
        }
        // Focus reaching a cell by mouse, by Tab or by setFocus from Form_KeyDown updates FocusRow
        // and FocusColumn here.
        case QEvent::FocusIn:
            GotFocus(c, row);
            break;
        default:
            break;
    }
    return AnswerDialog::eventFilter(watched, event);
}

void Form4::GotFocus(int column, int row) {
    FocusRow = static_cast<int16_t>(row);
    // The check box shows the focus by grey text and a text box by its back colour; LostFocus
    // restores both.
    if (column == kCheck) {
        SetForeColor(Check[row], kFocusGrey);
        FocusColumn = kCheck;
        return;
    }
    if (column == kCommand4 || column == kCommand3) return;  // buttons have no focus marks
    SetBackColor(ColumnControl(column, row), kFocusBack);
    FocusColumn = static_cast<int16_t>(column);
}

// A box that loses the focus shows its number as it will be read; a text that is no number stays.
void Form4::LostFocus(int column, int row) {
    if (column == kCheck) {
        SetForeColor(Check[row], kBlack);
        return;
    }
    if (column == kCommand4 || column == kCommand3) return;
    // The remaining columns are all text boxes, so the cast holds.
    auto* box = static_cast<QLineEdit*>(ColumnControl(column, row));
    SetBackColor(box, kWhite);
    if (column == kText3) {
        // A window beyond the 16-bit range shows as a whole number too; OK holds it.
        int32_t n = 0;
        // A text that parses is rewritten in the form it will be read at OK; a text that fails is
        // left for FindRefusedCell to report.
        if (ParseInt32(box->text(), n)) SetBoxText(box, IntegerText(n));
    } else {
        float v = 0;
        if (ParseSingle(box->text(), v)) SetBoxText(box, SingleText(v));
    }
}

void Form4::Label2_Click(int16_t Index) {
    if (Index < 0 || Index >= rows_) return;
    // The dialog starts from the slot's stored colour, not from the cell's current colour. The
    // cell changes only when ShowColor returns 0, and the slot changes only at OK, when WriteRows
    // reads the cell back.
    CMDialog1.Color = SpectrumSlots[static_cast<size_t>(Index)].Color;
    CMDialog1.Flags = CommonDialog::kColorRgbInit | CommonDialog::kColorFullOpen;
    CMDialog1.CancelError = true;
    if (CMDialog1.ShowColor(this) == 0) SetColorCell(Label2[Index], CMDialog1.Color);
}

void Form4::Command5_Click(int16_t Index) {
    if (Index < 0 || Index >= rows_) return;
    SpectrumRecord& slot = SpectrumSlots[static_cast<size_t>(Index)];
    // Only slots whose Loaded is 1 have an editable comment.
    if (slot.Loaded != 1) return;
    Form105 editor(this);
    editor.setWindowTitle(IntegerText(Index + 1) + QStringLiteral(":  ") + slot.FilePath +
                          QStringLiteral("　　コメント変更"));
    // The same 12-point copy of CommentFont is used to render the comment for editing and to read
    // it back.
    ScratchFont = CommentFont;
    ScratchFont.Size = 12;
    DialogString = slot.Comment;
    editor.RichTextBox1->SetFont(FontOfFace(ScratchFont.Name, ScratchFont.Size));
    editor.RichTextBox1->SetTextRTF(MarkupToRtf(DialogString, ScratchFont, 0));
    editor.setWindowIcon(windowIcon());
    ShowModal(editor);
    // The editor leaves "CANCEL" in DialogString when nothing is to change. Otherwise the slot's
    // comment is replaced at once, and cancelling this grid does not undo it.
    if (DialogString == QLatin1String("CANCEL")) return;
    slot.Comment = StripSizeAndFontCodes(RtfToMarkup(DialogString, ScratchFont, 0));
}

void Form4::Command4_Click(int16_t Index) {
    if (Index < 0 || Index >= rows_) return;
    UV_Form1& main = MainForm();
    Form11 chooser(this, main.Tag);
    chooser.setWindowTitle(QStringLiteral("演算の設定(Spectrum:") + IntegerText(Index + 1) +
                           QLatin1Char(')'));
    SetBackColor(Label17[Index], kFocusGrey);
    int operation = 0;
    int reference = 0;
    // The chooser starts from the indices that the current label text encodes.
    OperationChoicesOfLabel(Label17[Index]->text(), operation, reference);
    chooser.Combo2->setCurrentIndex(reference);
    chooser.Combo1->setCurrentIndex(operation);
    ShowModal(chooser);
    // An empty answer (the chooser's Cancel) keeps the label; any other answer becomes the label
    // text, which FindRefusedCell and WriteRows parse at OK.
    if (!main.Tag.isEmpty()) SetLabelText(Label17[Index], main.Tag);
    SetBackColor(Label17[Index], kWhite);
}

void Form4::Label_DblClick(int16_t Index) {
    if (Index < 0 || Index >= rows_) return;
    UV_Form1& main = MainForm();
    main.m111_Click(Index);
    // Only the "OK" answer refreshes the row. The reference label, factor and operation label are
    // then reloaded from the slot, replacing any unsaved edits in those cells.
    if (main.Tag != QLatin1String("OK")) return;
    const SpectrumRecord& r = SpectrumSlots[static_cast<size_t>(Index)];
    const QString& refPath = SubtractSpectra[static_cast<size_t>(Index)].FilePath;
    Label[Index]->setText(FileNameOf(refPath));
    Label[Index]->setToolTip(refPath);
    SetBoxText(Text2[Index], SingleText(r.RefFactor));
    SetLabelText(Label17[Index], OperationLabel(r.Derivative, r.Operation, r.RefSlot));
}

void Form4::Command3_Click(int16_t Index) {
    if (Index < 0 || Index >= rows_) return;
    UV_Form1& main = MainForm();
    Form12 chooser(this, main.Tag);
    chooser.setWindowTitle(QStringLiteral("線種の設定(Spectrum:") + IntegerText(Index + 1) +
                           QLatin1Char(')'));
    SetBackColor(Label16[Index], kFocusGrey);
    int style = 0;
    int width = 0;
    LineChoicesOfLabel(Label16[Index]->text(), style, width);
    chooser.Combo2->setCurrentIndex(width);
    chooser.Combo1->setCurrentIndex(style);
    ShowModal(chooser);
    // As in Command4_Click, an empty answer keeps the label, and any other answer is parsed only
    // at OK.
    if (!main.Tag.isEmpty()) SetLabelText(Label16[Index], main.Tag);
    SetBackColor(Label16[Index], kWhite);
}

namespace {

// How a number cell reads: a number that its value holds, a number beyond the range of its
// single-precision value, or a text that is no number.
enum class CellReading { Number, BeyondRange, NoNumber };

CellReading ReadSingleCell(const QLineEdit* box) {
    double v = 0;
    if (!ParseNumber(box->text(), v)) return CellReading::NoNumber;
    float f = 0;
    // A text that parses as a double but does not fit a float, such as "1e40", is BeyondRange.
    return ToSingle(v, f) ? CellReading::Number : CellReading::BeyondRange;
}

}  // namespace

bool Form4::FindRefusedCell(QString& message, QWidget*& control) const {
    // The range named in the message is ± the largest float.
    const QString single = SingleText(std::numeric_limits<float>::max());
    for (int i = 0; i < rows_; ++i) {
        const QString spectrum = QStringLiteral("Spectrum ") + IntegerText(i + 1) + QStringLiteral(" の「");
        // Sets both outputs and returns true, so the first refused cell ends the whole search.
        const auto refuse = [&](QWidget* cell, const QString& column, CellReading why) {
            control = cell;
            message =
                spectrum + column +
                (why == CellReading::NoNumber ? QStringLiteral("」が数値として読めません。")
                                              : QStringLiteral("」は -") + single + QStringLiteral(" ～ ") +
                                                    single + QStringLiteral(" の範囲で入力してください。"));
            return true;
        };
        double window = 0;
        OperationFields op;
        LineFields line;
        // The columns from left to right; a smoothing window of any size is held at OK.
        if (const CellReading r = ReadSingleCell(Text[i]); r != CellReading::Number)
            return refuse(Text[i], QStringLiteral("倍率"), r);
        if (!ParseNumber(Text3[i]->text(), window))
            return refuse(Text3[i], QStringLiteral("ｽﾑｰｼﾞﾝｸﾞ点数"), CellReading::NoNumber);
        // An unreadable operation or line label sends the focus to its "変更" button, because the
        // label itself cannot take the focus.
        if (!ReadOperationLabel(Label17[i]->text(), op))
            return refuse(Command4[i], QStringLiteral("演算;差File#"), CellReading::NoNumber);
        if (const CellReading r = ReadSingleCell(Text2[i]); r != CellReading::Number)
            return refuse(Text2[i], QStringLiteral("演算ﾃﾞｰﾀ倍率"), r);
        if (!ReadLineLabel(Label16[i]->text(), line))
            return refuse(Command3[i], QStringLiteral("線種(白黒);線幅(mm)"), CellReading::NoNumber);
        if (const CellReading r = ReadSingleCell(Text4[i]); r != CellReading::Number)
            return refuse(Text4[i], QStringLiteral("Base Line Offset"), r);
    }
    return false;
}

// Every row reads (FindRefusedCell found nothing), so every field is written.
void Form4::WriteRows() {
    // When the main window is not loaded, its file-cell colours are not updated; the slots are
    // still written.
    UV_Form1* main = MainFormIfLoaded();
    for (int i = 0; i < rows_; ++i) {
        SpectrumRecord& r = SpectrumSlots[static_cast<size_t>(i)];
        const auto index = static_cast<int16_t>(i);
        // An unloaded slot stays hidden whatever its check box shows.
        r.Shown = static_cast<int16_t>((Check[i]->isChecked() ? 1 : 0) * r.Loaded);
        ParseSingle(Text[i]->text(), r.Magnification);
        double window = 0;
        ParseNumber(Text3[i]->text(), window);
        r.SmoothPoints = KeptSmoothPoints(SmoothPointsOfNumber(window));
        OperationFields op;
        // FindRefusedCell has already accepted every cell, so these parse results are not
        // rechecked.
        if (ReadOperationLabel(Label17[i]->text(), op)) {
            r.RefSlot = op.RefSlot;
            r.Derivative = op.Derivative;
            r.Operation = op.Operation;
        }
        ParseSingle(Text2[i]->text(), r.RefFactor);
        r.Color = BackColorOf(Label2[i]);
        if (main) main->SetFileCellColor(index, r.Color);
        LineFields line;
        if (ReadLineLabel(Label16[i]->text(), line)) {
            r.LineWidth = line.Width;
            r.LineStyle = line.Style;
        }
        ParseSingle(Text4[i]->text(), r.DisplayOffset);
    }
}

void Form4::Command1_Click() {
    QString message;
    QWidget* control = nullptr;
    // A refused cell stops OK before anything is written and receives the focus.
    if (FindRefusedCell(message, control)) {
        ShowMessage(message, kStyleOk + kStyleExclamation, QStringLiteral("入力エラー"));
        if (control) control->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (ShowMessage(QStringLiteral("変更を確定しますか"), kStyleYesNo + kStyleQuestion,
                    QStringLiteral("変更の確定")) != kAnswerYes)
        return;
    // Nothing is written or recomputed unless the user confirms; the answer "1" comes only after
    // both steps.
    WriteRows();
    RecomputeAllSlots();
    Answer(QStringLiteral("1"));
}

void Form4::Command2_Click() {
    // A No keeps the dialog open with every edit intact.
    if (ShowMessage(QStringLiteral("変更を破棄しますか"), kStyleYesNo + kStyleExclamation,
                    QStringLiteral("変更の破棄")) != kAnswerYes)
        return;
    Answer(QStringLiteral("0"));
}

void Form4::reject() {
    // Unchanged rows close at once with "0"; changed rows go through the discard question.
    if (RowValues() == filled_) {
        Answer(QStringLiteral("0"));
        return;
    }
    Command2_Click();
}

void UV_Form1::m200_Click() {
    SetCursor1Color(CursorColor1);
    Label15->setText(QString());
    Form4 grid(this, Tag);
    grid.setWindowIcon(windowIcon());
    ShowModal(grid);
    // The main window is refreshed only after OK ("1").
    if (Tag != QLatin1String("1")) return;
    // Clamped to the main list's rows. Each loaded slot shows its magnification followed by "×",
    // and an unloaded slot shows nothing; the option's text is black when the slot is shown and
    // grey when it is not.
    const int last = std::clamp<int32_t>(MaxEditingSpectrum, 0, kListRows - 1);
    for (int i = 0; i <= last; ++i) {
        const SpectrumRecord& r = SpectrumSlots[static_cast<size_t>(i)];
        Label[i]->setText(r.Loaded == 1 ? SingleText(r.Magnification) + QStringLiteral("×") : QString());
        SetForeColor(Option1[i], r.Shown != 0 ? kBlack : kFocusGrey);
    }
    RepaintPlot();
}

}  // namespace lq
