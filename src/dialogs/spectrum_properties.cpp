/*
 * Edits one loaded spectrum slot through the Form4_1 dialog and takes the edit back on Cancel.
 * m201_Click saves the slot and its SubtractSpectra entry with TakePropertiesBackup, passes the
 * slot index in DialogString and shows the dialog modally. The constructor lays out the controls
 * and Form_Load fills them. The colour, comment and line-style buttons change only the controls,
 * while the reference button changes the stored entry at once. OK writes every control back to the
 * slot and records in RowsChanged which display rows need remaking; any other answer makes
 * RestorePropertiesBackup put the saved values back before m201_Click refreshes the list row.
 */
#include "dialogs/spectrum_properties.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <bit>

#include "base/text/number_text.h"
#include "core/path_utils.h"
#include "core/primary_row.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "dialogs/operation_choosers.h"
#include "dialogs/spectrum_cells.h"
#include "dialogs/spectrum_rules.h"
#include "dialogs/state.h"
#include "markup/markup_conversions.h"
#include "markup/markup_editor.h"
#include "markup/rtf_conversions.h"
#include "platform/drawing/fonts.h"
#include "platform/forms/control_builder.h"
#include "platform/forms/control_geometry.h"
#include "platform/forms/modal.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/ui.h"
#include "view/display_rows.h"
#include "view/main_window.h"

namespace lq {
namespace {

constexpr double kFormWidth = 7440;  // outer size
// This is the outer size; the fixed client size subtracts kFormFrameTwips and kFormCaptionTwips
// from it.
constexpr double kFormHeight = 5355;
constexpr double kWavenumberFactor = 10000000.0;  // nm <-> cm-1
constexpr float kFluorescenceZFactor = 0.0000001f;
constexpr int32_t kWhite = 0xFFFFFF;
constexpr int32_t kBlack = 0x000000;
constexpr int32_t kGrey = 0xC0C0C0;

QLabel* Caption(QWidget* parent, const char* name, const char16_t* text, double left, double top) {
    return NewLabel(parent, name, QString::fromUtf16(text), {left, top}, {kFormFace, 9});
}

QLineEdit* Box(QWidget* parent, const char* name, double left, double top, double width) {
    return NewControl<QLineEdit>(parent, name, {left, top, width, 300}, {kFormFace, 9});
}

// The shown range's end as the box shows it: wavenumbers in cm-1, "0" for an end at 0 nm or below.
QString RangeText(float nm) {
    // In cm-1, 500 nm shows as 20000, and an end at 0 or below shows "0" rather than dividing.
    if (XAxisMode == 1) return nm > 0 ? DoubleText(kWavenumberFactor / nm) : QStringLiteral("0");
    return SingleText(nm);
}

// A range box at OK: in cm-1 each value above 0 becomes nm; a box that is no number keeps its end.
void ReadRangeBox(const QLineEdit* box, float& end) {
    float v = 0;
    if (!ParseSingle(box->text(), v)) return;
    if (XAxisMode == 1) {
        // A cm-1 entry of 0 or below leaves the end unchanged; an entry of 20000 stores 500 nm.
        if (v > 0) end = static_cast<float>(kWavenumberFactor / v);
    } else {
        end = v;
    }
}

}  // namespace

Form4_1::Form4_1(QWidget* parent) : AnswerDialog(parent, DialogString, QStringLiteral("0")) {
    setObjectName(QStringLiteral("Form4_1"));
    setWindowTitle(QStringLiteral("Form4_1"));
    setFont(FontOfFace(kFormFace, 9));
    setFixedSize(TwipsToPixels(kFormWidth - kFormFrameTwips),
                 TwipsToPixels(kFormHeight - kFormCaptionTwips - kFormFrameTwips));

    // Left column: the spectrum and how it is shown.
    Caption(this, "Label1", u"Spectrum番号", 120, 165);
    Label3 = BorderedLabel(this, "Label3", {1380, 120, 600, 300}, kFormFace);
    Label3->setAlignment(Qt::AlignCenter);
    Check = NewControl<QCheckBox>(this, "Check", {2160, 120, 1320, 300}, {kFormFace, 9});
    Check->setText(QStringLiteral("表示する"));
    Caption(this, "Label4", u"ﾌｧｲﾙ名(表示線色)", 120, 540);
    Label2 = BorderedLabel(this, "Label2", {120, 780, 2520, 300}, kFormFace);
    Command7 = NewButton(this, "Command7", QStringLiteral("色変更"), {2700, 765, 900, 330}, {kFormFace, 9});
    Caption(this, "Label5", u"スペクトルの種類", 120, 1230);
    Combo1 = NewControl<QComboBox>(this, "Combo1", {1680, 1185, 1920, 300}, {kFormFace, 9});
    Combo1->setEditable(true);
    // DataKind is this list's index plus 1, both in Form_Load and at OK.
    Combo1->addItems({QStringLiteral("UVスペクトル"), QStringLiteral("発光(蛍光)スペクトル"),
                      QStringLiteral("IRスペクトル"), QStringLiteral("その他")});
    Caption(this, "Label6", u"表示範囲　開始", 120, 1635);
    Text1 = Box(this, "Text1", 1680, 1590, 1200);
    Caption(this, "Label7", u"表示範囲　終了", 120, 1995);
    Text5 = Box(this, "Text5", 1680, 1950, 1200);
    Label18 = NewLabel(this, "Label18", QStringLiteral("nm"), {2970, 1815}, {kFormFace, 9});
    Label20 = NewLabel(this, "Label20", QString(), {120, 2340, 3480, 240}, {kFormFace, 9});
    Label20->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // belowDataRange_ collects the widgets that FitDataRange moves down when the data range needs
    // two lines.
    belowDataRange_ = {Caption(this, "Label9", u"表示倍率", 120, 2745)};
    Text6 = Box(this, "Text6", 1680, 2700, 1200);
    belowDataRange_.push_back(Caption(this, "Label10", u"スムージング点数", 120, 3105));
    Text3 = Box(this, "Text3", 1680, 3060, 1200);
    belowDataRange_.push_back(Caption(this, "Label11", u"Base Line Offset", 120, 3465));
    Text4 = Box(this, "Text4", 1680, 3420, 1200);

    // Right column: the reference operation and the printed line.
    Command1 = NewButton(this, "Command1", QStringLiteral("OK"), {4920, 90, 1080, 375}, {kFormFace, 9});
    Command1->setDefault(true);
    Command2 = NewButton(this, "Command2", QStringLiteral("ｷｬﾝｾﾙ"), {6120, 90, 1080, 375}, {kFormFace, 9});
    Caption(this, "Label12", u"演算;差File#", 3840, 645);
    Combo1_1 = NewControl<QComboBox>(this, "Combo1_1", {5040, 600, 1140, 300}, {kFixedFormFace, 9});
    // An item's index is Derivative * 5 + Operation; OK splits it back with % 5 and / 5.
    Combo1_1->addItems(OperationItems());
    Combo2 = NewControl<QComboBox>(this, "Combo2", {6240, 600, 960, 300}, {kFixedFormFace, 9});
    Combo2->setMaxVisibleItems(20);
    // Item 0, "File", stands for the slot's own reference entry; the reference items added after
    // it take indices equal to RefSlot.
    Combo2->addItem(QStringLiteral("File"));
    Caption(this, "Label13", u"演算(差)ファイル", 3840, 1035);
    Label = BorderedLabel(this, "Label", {3840, 1275, 2520, 300}, kFormFace);
    Command6 = NewButton(this, "Command6", QStringLiteral("変更"), {6420, 1260, 780, 330}, {kFormFace, 9});
    Caption(this, "Label14", u"演算ﾃﾞｰﾀ倍率", 3840, 1710);
    Text2 = Box(this, "Text2", 5400, 1665, 1200);
    Label21 = NewLabel(
        this, "Label21",
        QStringLiteral("表示倍率を変えても被演算側には影響ありません。この演算データ倍率で調整ください"),
        {3840, 2040, 3360, 420}, {kFormFace, 8});
    Label21->setWordWrap(true);
    Label23 =
        NewLabel(this, "Label23", QStringLiteral("表示は(例)：　表示倍率×(Spectrum－演算倍率×演算File)"),
                 {3840, 2520, 3360, 420}, {kFormFace, 8});
    Label23->setWordWrap(true);
    Caption(this, "Label15", u"線種(白黒);線幅(mm)", 3840, 3000);
    Caption(this, "Label17", u"印刷用", 6480, 3000);
    Label16 = BorderedLabel(this, "Label16", {3840, 3240, 2520, 300}, kFixedFormFace);
    Command3 = NewButton(this, "Command3", QStringLiteral("変更"), {6420, 3225, 780, 330}, {kFormFace, 9});

    // Bottom: the comment.
    belowDataRange_.push_back(Caption(this, "Label19", u"コメント", 120, 3900));
    Command5 =
        NewButton(this, "Command5", QStringLiteral("コメント変更"), {5760, 3810, 1440, 330}, {kFormFace, 9});
    Picture1 = NewControl<PictureBox>(this, "Picture1", {120, 4200, 7080, 660});
    Picture1->SetBackColor(kWhite);
    // Label8 stays hidden; it holds the comment's markup for the preview and for OK.
    Label8 = NewLabel(this, "Label8", QString(), {120, 4200, 100, 100});
    Label8->hide();
    belowDataRange_.insert(belowDataRange_.end(), {Text6, Text3, Text4, Command5, Picture1});

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
    connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });

    // Load runs inside the constructor, so DialogString must name the slot first.
    Form_Load();
}

void Form4_1::Form_Load() {
    int16_t n = 0;
    // A text that is not a valid slot index makes the dialog edit slot 0.
    if (!ParseInt16(DialogString, n) || n < 0 || n >= kSlotCount) n = 0;
    EditedSlot = n;
    const SpectrumRecord& r = SpectrumSlots[static_cast<size_t>(n)];
    const SpectrumRecord& ref = SubtractSpectra[static_cast<size_t>(n)];

    setWindowTitle(QStringLiteral("Spectrum #") + IntegerText(n + 1) + QStringLiteral(" のプロパティ"));
    Label3->setText(IntegerText(n + 1));
    SetColorCell(Label2, r.Color);
    Label2->setText(FileNameOf(r.FilePath));
    Label2->setToolTip(r.FilePath);
    Text6->setText(SingleText(r.Magnification));
    Text3->setText(IntegerText(r.SmoothPoints));
    // The box is checked only when the slot is both shown and loaded.
    Check->setChecked(r.Shown * r.Loaded != 0);
    Text2->setText(SingleText(r.RefFactor));
    Text4->setText(SingleText(r.DisplayOffset));
    Label->setText(FileNameOf(ref.FilePath));
    Label->setToolTip(ref.FilePath);

    while (Combo2->count() > 1) Combo2->removeItem(1);
    const QStringList references = ReferenceItems();
    for (int i = 1; i < references.size(); ++i) Combo2->addItem(references[i]);

    // Example: Derivative 1 and Operation 2 select item 7.
    Combo1_1->setCurrentIndex(r.Derivative * 5 + r.Operation);
    // With no operation the reference box shows no choice; a RefSlot below 1 selects "File".
    if (r.Operation != 0)
        Combo2->setCurrentIndex(r.RefSlot < 1 ? 0 : r.RefSlot);
    else
        Combo2->setCurrentIndex(-1);

    Label16->setText(LineLabel(r.LineStyle, r.LineWidth));

    Text1->setText(RangeText(r.RangeLow));
    Text5->setText(RangeText(r.RangeHigh));
    const DisplayRowView row = DisplayRow(r, DisplayTable::kPrimaryRow);
    const int32_t count = DisplayPointCount(r);
    if (XAxisMode == 1) {
        Label18->setText(QStringLiteral("cm-1"));
        FitLabelToText(Label18);
        // Label20 stays empty when there are no display points.
        if (count > 0)
            Label20->setText(QStringLiteral("データ範囲：") + DoubleText(kWavenumberFactor / row[0].X) +
                             QStringLiteral(" - ") + DoubleText(kWavenumberFactor / row[count - 1].X) +
                             QStringLiteral(" cm-1"));
    } else if (count > 0) {
        Label20->setText(QStringLiteral("データ範囲：") + SingleText(row[0].X) + QStringLiteral(" - ") +
                         SingleText(row[count - 1].X) + QStringLiteral(" nm"));
    }
    FitDataRange();

    Label8->setText(r.Comment);
    // A DataKind of 0 gives index -1, which selects nothing.
    Combo1->setCurrentIndex(r.DataKind - 1);
    DrawPreview(CommentFont);
    if (UV_Form1* main = MainFormIfLoaded()) setWindowIcon(main->windowIcon());
}

// The data range takes a second line where one does not hold it (wavenumbers of many digits): the
// rows under it and the comment move down by that line, and the window grows by it.
void Form4_1::FitDataRange() {
    const QFontMetrics metrics = Label20->fontMetrics();
    // If the text fits on one line, nothing moves.
    if (metrics.horizontalAdvance(Label20->text()) <= Label20->contentsRect().width()) return;
    const int line = metrics.lineSpacing();
    Label20->setWordWrap(true);
    // Example: a line spacing of 15 pixels makes Label20 15 taller, moves every widget in
    // belowDataRange_ down by 15 and makes the window 15 taller.
    Label20->resize(Label20->width(), Label20->height() + line);
    for (QWidget* w : belowDataRange_) w->move(w->x(), w->y() + line);
    setFixedSize(width(), height() + line);
}

// The comment drawn as the main window draws its comment box.
void Form4_1::DrawPreview(const FontRecord& font) {
    if (UV_Form1* main = MainFormIfLoaded()) main->DrawCommentBox(Picture1, Label8->text(), font, 0);
}

void Form4_1::Command7_Click() {
    CMDialog1.Color = BackColorOf(Label2);
    CMDialog1.Flags = CommonDialog::kColorRgbInit | CommonDialog::kColorFullOpen;
    CMDialog1.CancelError = true;
    // Only a result of 0 takes the chosen colour into the cell; the slot reads it from the cell at
    // OK.
    if (CMDialog1.ShowColor(this) == 0) SetColorCell(Label2, CMDialog1.Color);
}

void Form4_1::Command5_Click() {
    const SpectrumRecord& slot = SpectrumSlots[static_cast<size_t>(EditedSlot)];
    // Only a loaded slot's comment can be edited.
    if (slot.Loaded != 1) return;
    Form105 editor(this);
    editor.setWindowTitle(IntegerText(EditedSlot + 1) + QStringLiteral(":  ") + slot.FilePath +
                          QStringLiteral("　　コメント変更"));
    ScratchFont = CommentFont;
    // The editor works in a copy of CommentFont at size 12, and the preview afterwards draws with
    // that copy.
    ScratchFont.Size = 12;
    // DialogString, which this dialog also answers through, carries the comment's markup into the
    // editor and the editor's RTF back out. On "CANCEL" the comment stays as it was.
    DialogString = Label8->text();
    editor.RichTextBox1->SetFont(FontOfFace(ScratchFont.Name, ScratchFont.Size));
    editor.RichTextBox1->SetTextRTF(MarkupToRtf(DialogString, ScratchFont, 0));
    editor.setWindowIcon(windowIcon());
    ShowModal(editor);
    if (DialogString == QLatin1String("CANCEL")) return;
    // Size and font codes are stripped, so the stored comment keeps only the rest of its markup.
    Label8->setText(StripSizeAndFontCodes(RtfToMarkup(DialogString, ScratchFont, 0)));
    DrawPreview(ScratchFont);
}

void Form4_1::Command6_Click() {
    UV_Form1& main = MainForm();
    // m111_Click changes the stored reference entry at once, not at OK; the backup taken by
    // m201_Click is what Cancel restores it from.
    main.m111_Click(EditedSlot);
    // Only a Tag of "OK" refreshes the reference file label and the factor box.
    if (main.Tag != QLatin1String("OK")) return;
    const QString& refPath = SubtractSpectra[static_cast<size_t>(EditedSlot)].FilePath;
    Label->setText(FileNameOf(refPath));
    Label->setToolTip(refPath);
    Text2->setText(SingleText(SpectrumSlots[static_cast<size_t>(EditedSlot)].RefFactor));
}

void Form4_1::Command3_Click() {
    UV_Form1& main = MainForm();
    Form12 chooser(this, main.Tag);
    chooser.setWindowTitle(QStringLiteral("線種の設定(Spectrum:") + IntegerText(EditedSlot + 1) +
                           QLatin1Char(')'));
    // Label16 stays grey while the chooser is open.
    SetBackColor(Label16, kGrey);
    int style = 0;
    int width = 0;
    LineChoicesOfLabel(Label16->text(), style, width);
    chooser.Combo2->setCurrentIndex(width);
    chooser.Combo1->setCurrentIndex(style);
    ShowModal(chooser);
    // An empty Tag leaves the label unchanged; the line fields are read back from the label at OK.
    if (!main.Tag.isEmpty()) Label16->setText(main.Tag);
    SetBackColor(Label16, kWhite);
}

// Each field whose control does not read keeps its value; OK always closes. The rows are made by
// the opener, once, where what OK wrote reaches them.
void Form4_1::Command1_Click() {
    const auto n = EditedSlot;
    SpectrumRecord& r = SpectrumSlots[static_cast<size_t>(n)];
    // The values from before the edit, compared with those after it, decide RowsChanged.
    const RowValues before = RowValuesOf(r);

    // A slot that is not loaded is never marked as shown.
    r.Shown = static_cast<int16_t>((Check->isChecked() ? 1 : 0) * r.Loaded);
    ParseSingle(Text6->text(), r.Magnification);
    // The negated test also replaces NaN with 1.
    if (!(r.Magnification > 0)) r.Magnification = 1;
    // A window of any size is held, one beyond the 16-bit range too; a text that is no number
    // keeps the stored window.
    double window = 0;
    r.SmoothPoints =
        HeldSmoothPoints(ParseNumber(Text3->text(), window) ? SmoothPointsOfNumber(window) : r.SmoothPoints);
    // With no operation chosen the operation and derivative stay as they were.
    if (const int op = Combo1_1->currentIndex(); op >= 0) {
        r.Operation = static_cast<int16_t>(op % 5);
        r.Derivative = static_cast<int16_t>(op / 5);
    }
    // No reference chosen: the slot's own reference entry.
    r.RefSlot = static_cast<int16_t>(std::max(Combo2->currentIndex(), 0));
    ParseSingle(Text2->text(), r.RefFactor);
    r.Color = BackColorOf(Label2);
    // The list's file cell takes the new colour right away.
    if (UV_Form1* main = MainFormIfLoaded()) main->SetFileCellColor(n, r.Color);
    LineFields line;
    if (ReadLineLabel(Label16->text(), line)) {
        r.LineWidth = line.Width;
        r.LineStyle = line.Style;
    }
    ParseSingle(Text4->text(), r.DisplayOffset);
    r.Comment = Label8->text();

    float start = 0;
    float end = 0;
    // Equal start and end boxes, for example both "500", leave both range ends unchanged;
    // otherwise ReadRangeBox reads each box.
    const bool same = ParseSingle(Text1->text(), start) && ParseSingle(Text5->text(), end) && start == end;
    if (!same) {
        ReadRangeBox(Text1, r.RangeLow);
        ReadRangeBox(Text5, r.RangeHigh);
    }

    // A typed kind that is not in the list makes findText return -1, so DataKind becomes 0.
    r.DataKind = static_cast<int16_t>(Combo1->findText(Combo1->currentText(), Qt::MatchExactly) + 1);
    bool zChanged = false;
    if (r.DataKind == kKindFluorescence) {
        const int32_t count = r.UsablePoints();
        for (int32_t k = 0; k < count; ++k) {
            SpectrumPoint& p = r.Points[static_cast<size_t>(k)];
            // Z is recomputed for every usable point of a fluorescence spectrum.
            const float z = p.X * p.X * p.Y * kFluorescenceZFactor;
            // Comparing bits detects a change exactly; a float equality test would treat a NaN Z
            // as changed every time.
            zChanged = zChanged || std::bit_cast<uint32_t>(z) != std::bit_cast<uint32_t>(p.Z);
            p.Z = z;
        }
    }
    // RowsChanged tells m201_Click which display rows to make.
    RowsChanged = RowsToMakeAfter(before, RowValuesOf(r), zChanged, false);
    Answer(QStringLiteral("1"));
}

void Form4_1::Command2_Click() {
    Answer(QStringLiteral("0"));
}

void TakePropertiesBackup(int16_t index) {
    if (index < 0 || index >= kSlotCount) return;
    SlotBackup& b = PropertiesBackup;
    b.Index = index;
    // The record without its display rows, which are not taken back.
    SpectrumRecord& slot = SpectrumSlots[static_cast<size_t>(index)];
    // The display rows are moved out so the backup copy does not include them, then moved back.
    DisplayTable rows = std::move(slot.DisplayData);
    b.Slot = slot;
    slot.DisplayData = std::move(rows);
    const SpectrumRecord& ref = SubtractSpectra[static_cast<size_t>(index)];
    b.RefPath = ref.FilePath;
    b.RefCount = ref.PointCount;
    b.RefPoints = ref.Points;
}

RowsToMake RestorePropertiesBackup() {
    SlotBackup& b = PropertiesBackup;
    if (b.Index < 0 || b.Index >= kSlotCount) return {};
    SpectrumRecord& slot = SpectrumSlots[static_cast<size_t>(b.Index)];
    SpectrumRecord& ref = SubtractSpectra[static_cast<size_t>(b.Index)];
    // What the values taken back reach: compared with the slot and its entry as they are now.
    const bool entryChanged = ref.PointCount != b.RefCount || !SamePoints(ref.Points, b.RefPoints);
    const RowsToMake made = RowsToMakeAfter(RowValuesOf(slot), RowValuesOf(b.Slot),
                                            !SamePoints(slot.Points, b.Slot.Points), entryChanged);
    SpectrumRecord restored = std::move(b.Slot);
    // These fields and the display rows keep their current values; every other field returns to
    // the backup.
    restored.Derivative = slot.Derivative;
    restored.WavenumberSource = slot.WavenumberSource;
    restored.Spare1 = slot.Spare1;
    restored.Spare2 = slot.Spare2;
    restored.DisplayData = std::move(slot.DisplayData);
    slot = std::move(restored);
    ref.FilePath = b.RefPath;
    ref.PointCount = b.RefCount;
    ref.Points = std::move(b.RefPoints);
    // The backup is cleared after a single restore.
    b = SlotBackup{};
    return made;
}

void UV_Form1::m201_Click(int16_t Index) {
    // Only a loaded slot within the list's rows opens the dialog.
    if (Index < 0 || Index >= kListRows || SpectrumSlots[static_cast<size_t>(Index)].Loaded != 1) return;
    SpectrumRecord& r = SpectrumSlots[static_cast<size_t>(Index)];
    // The backup is taken before the dialog opens because Command6 changes the stored reference
    // entry while the dialog is open.
    TakePropertiesBackup(Index);
    // The dialog reads the slot index from DialogString.
    DialogString = IntegerText(Index);
    RowsToMake changed;
    {
        // The dialog is destroyed at the end of this block, before any rows are made.
        Form4_1 dialog(this);
        ShowModal(dialog);
        changed = dialog.RowsChanged;
    }
    // Only an answer of "1" keeps the edits; any other close restores the backup.
    const bool accepted = DialogString == QLatin1String("1");
    if (accepted)
        PropertiesBackup = SlotBackup{};
    else
        changed = RestorePropertiesBackup();
    Label[Index]->setText(SingleText(r.Magnification) + QStringLiteral("×"));
    SetForeColor(Option1[Index], r.Shown != 0 ? kBlack : kGrey);
    // Only the rows that the change reaches: a colour, a comment or Cancel make none.
    MakeRows(Index, changed);
    if (Index == SelectedSpectrum) RefreshCommentBox();
    if (accepted) {
        Label2[Index]->setText(FileNameOf(r.FilePath));
        Label2[Index]->setToolTip(r.FilePath);
    } else {
        // After Cancel, the slot's option is selected and its click handler runs.
        Option1[Index]->setChecked(true);
        Option1_Click(Index);
    }
    // The file cell shows the slot's colour in both cases.
    SetFileCellColor(Index, r.Color);
    RepaintPlot();
}

// A magnification cell opens the spectrum's properties.
void UV_Form1::Label_Click(int16_t Index) {
    // A click and a double click both open the properties.
    m201_Click(Index);
}
void UV_Form1::Label_DblClick(int16_t Index) {
    m201_Click(Index);
}

}  // namespace lq
