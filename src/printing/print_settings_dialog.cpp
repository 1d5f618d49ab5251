/*
 * Runs the print settings dialog over the working copy PrintSettingsCopy. Form_Load makes the
 * spectrum rows, fills the copy from the program-wide settings, clamps it and shows it, and
 * Form_Resize lays the rows in use out in two columns. While the dialog is open, the paper list,
 * the orientation, the parameter placement and the font rows write into the copy at once. The
 * number boxes, check boxes and options are read back only by GatherPrintDialog on OK, which
 * clamps the copy before CommitPrintSettings writes it out. Cancel and Esc commit nothing.
 */
#include "printing/print_settings_dialog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <algorithm>

#include "base/text/number_text.h"
#include "base/text/rounding.h"
#include "core/font_services.h"
#include "core/paper_sizes.h"
#include "core/state.h"
#include "markup/markup_renderer.h"
#include "platform/forms/control_geometry.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/ui.h"
#include "platform/printer/printer.h"
#include "printing/print_settings_copy.h"
#include "printing/tab_pages.h"
#include "view/main_window.h"

namespace lq {
namespace {

constexpr double kFrame5Gap = 450;       // from the top of the last left row to Frame5
constexpr double kTabBottomGap = 500;    // from Frame0(0)'s bottom to SSTab1's
constexpr double kTabBottomMargin = 60;  // from SSTab1's bottom to the form's

// Paper codes of the list entries, in list order.
constexpr int16_t kListPapers[] = {kPaperA3, kPaperA4,     kPaperA5,    kPaperB4,
                                   kPaperB5, kPaperA4Half, kPaperA4Full};
// This must equal the number of entries in kListPapers, whose order follows Combo1's list.
constexpr int kListPaperCount = 7;

// Paper code of a list index; an index the list lacks is A4.
int16_t PaperOfIndex(int index) {
    // For example, index -1, which a combo box reports when nothing is selected, gives A4.
    return index >= 0 && index < kListPaperCount ? kListPapers[index] : int16_t{kPaperA4};
}

// A width in tenths of a millimetre shown in millimetres.
QString Millimetres(float tenths, const char* pattern) {
    // For example, 15 tenths with "#0.0" shows as 1.5.
    return FormatSingle(tenths * 0.1f, QString::fromLatin1(pattern));
}

// A box's number into a float member (× factor); text that is no number leaves it as it was.
void ReadNumber(const QLineEdit* box, float& member, double factor = 1) {
    double v = 0;
    // With a factor of 10, a box in millimetres is stored in tenths, so "1.5" becomes 15.
    if (ParseNumber(box->text(), v)) ToSingle(v * factor, member);
}

int16_t CheckValue(const QCheckBox* c) {
    return c->isChecked() ? 1 : 0;
}

}  // namespace

// ---- Opening ----

void Form7_1::Form_Load() {
    // Rows are made only while they do not exist yet, so a later Form_Load stops at once. Row 0 is
    // not made here. New rows start hidden until Form_Resize shows the ones in use.
    for (int16_t i = 1; i < kPrintSlots && !Label1[i]; ++i) {
        MakeSpectrumRow(i);
        for (QWidget* w : {static_cast<QWidget*>(Label1[i]), static_cast<QWidget*>(Picture1[i]),
                           static_cast<QWidget*>(Text1[i]), static_cast<QWidget*>(LineUp[i]),
                           static_cast<QWidget*>(LineDn[i])})
            w->hide();
    }
    // Labels count from 1, so row i shows the number i + 1.
    for (int32_t i = 1; i <= MaxEditingSpectrum && i < kPrintSlots; ++i)
        Label1[i]->setText(QStringLiteral("ｽﾍﾟｸﾄﾙ ") + IntegerText(i + 1));

    // The copy is clamped before filling so that out-of-range program settings never reach the
    // boxes; for example, a slot width of 25 shows as 2.0.
    CopyPrintSettingsIn(PrintSettingsCopy);
    ClampPrintDialog(PrintSettingsCopy);
    FillPrintDialog();
}

// Lays the spectrum rows out in two columns, rows 0 .. h on the left and the rest on the right,
// and lets the dialog grow (never shrink) to hold them.
void Form7_1::Form_Resize() {
    // Resizing the tab and the form below raises resizeEvent again, and ResizeBusy stops that
    // nested layout.
    if (ResizeBusy != 0) return;
    const int32_t last = std::min<int32_t>(MaxEditingSpectrum, kPrintSlots - 1);
    // With MaxEditingSpectrum at 9, h is 4: rows 0 to 4 fill the left column, row 5 starts the
    // right column level with row 0, and rows 6 to 9 step down from row 5.
    const int32_t h = MaxEditingSpectrum / 2;
    for (int32_t i = 1; i <= last; ++i) {
        QWidget* row[] = {Label1[i], Picture1[i], Text1[i], LineUp[i], LineDn[i]};
        QWidget* prev[] = {Label1[i - 1], Picture1[i - 1], Text1[i - 1], LineUp[i - 1], LineDn[i - 1]};
        QWidget* first[] = {Label1[0], Picture1[0], Text1[0], LineUp[0], LineDn[0]};
        for (int c = 0; c < 5; ++c) {
            row[c]->show();
            SetTwipTop(row[c], i == h + 1 ? TwipTop(first[c]) : TwipTop(prev[c]) + kRowStep);
            SetTwipLeft(row[c], i > h ? TwipLeft(first[c]) + kColumnStep : TwipLeft(first[c]));
        }
    }
    // Rows past the editing range are hidden on every layout, so rows shown by an earlier, larger
    // range disappear.
    for (int32_t i = last + 1; i < kPrintSlots; ++i)
        for (QWidget* w : {static_cast<QWidget*>(Label1[i]), static_cast<QWidget*>(Picture1[i]),
                           static_cast<QWidget*>(Text1[i]), static_cast<QWidget*>(LineUp[i]),
                           static_cast<QWidget*>(LineDn[i])})
            w->hide();

    // The clamp keeps the Label1 index in bounds when h exceeds the last slot.
    SetTwipTop(Frame5, TwipTop(Label1[std::clamp<int32_t>(h, 0, kPrintSlots - 1)]) + kFrame5Gap);
    const double needed = TwipTop(Frame5) + kFrame5HeightTwips;
    // The dialog only grows: a smaller range leaves the frame, the tab and the form at their
    // current heights.
    if (needed > TwipHeight(Frame0[0])) {
        ResizeBusy = 1;
        SetTwipHeight(Frame0[0], needed);
        SetTwipHeight(SSTab1, needed + TwipTop(Frame0[0]) + kTabBottomGap);
        setFixedHeight(TwipsToPixels(TwipTop(SSTab1) + TwipHeight(SSTab1) + kTabBottomMargin));
        ResizeBusy = 0;
    }
}

void Form7_1::FillPrintDialog() {
    PrintSettingsWorkingCopy& c = PrintSettingsCopy;
    const FontRecord* fonts[] = {&c.PrintFontYNumber, &c.PrintFontXNumber, &c.PrintFontYLabel,
                                 &c.PrintFontXLabel, &c.CommentFont};
    for (int k = 0; k < 5; ++k) ShowFontInLabels(Label50[k], Label51[k], Label52[k], *fonts[k]);

    DrawYNamePreviews();
    DrawXNamePreviews();

    for (int i = 0; i < kPrintSlots; ++i) {
        Picture1[i]->SetBackColor(c.SpectrumColors[i]);
        Picture1[i]->SetForeColor(SwatchTextColor(c.SpectrumColors[i]));
        // A width below one tenth shows as " 0.1" rather than being formatted; ClampPrintDialog
        // normally lifts such widths beforehand.
        Text1[i]->setText(c.SpectrumWidths[i] < 1
                              ? QStringLiteral(" 0.1")
                              : Millimetres(static_cast<float>(c.SpectrumWidths[i]), "#0.0"));
    }
    Picture5->SetBackColor(c.AxesColor);
    Picture6->SetBackColor(c.LabelColor);
    Picture3->SetBackColor(c.ZeroLineColor);
    Picture2->SetBackColor(c.GridLineColor);

    Text15->setText(Millimetres(c.LineWidthAxis, "#0.0"));
    Text2->setText(Millimetres(c.BaseLineWidth, "#0.0"));
    Text3->setText(Millimetres(c.GridWidth, "#0.0"));
    Text4->setText(Millimetres(c.TickWidth, "#0.0"));
    Text5->setText(Millimetres(c.TickHeightMajor, "##0.0"));
    Text6->setText(Millimetres(c.TickHeightMinor, "##0.0"));

    // TickAuto 1 selects the second option and enables the major tick length boxes and buttons.
    // Any other value selects the first option and disables them.
    const bool ownLengths = c.TickAuto == 1;
    Option1[ownLengths ? 1 : 0]->setChecked(true);
    for (QWidget* w :
         {static_cast<QWidget*>(Text5), static_cast<QWidget*>(Text6),
          static_cast<QWidget*>(GraduateHeight_Major_Up), static_cast<QWidget*>(GraduateHeight_Major_Dn)})
        w->setEnabled(ownLengths);
    Option5[c.TickDirectionX != 0 ? 1 : 0]->setChecked(true);
    Option2[c.TickDirectionY != 0 ? 1 : 0]->setChecked(true);

    Check5->setChecked(c.PrintComment == 1);
    Check10->setChecked(c.PrintColorLine == 1);
    Check1->setChecked(c.PrintFileName == 1);
    // Check3's enabled state follows Check1 only through this call, so the call must come after
    // Check1 is set.
    Check1_Click();
    Check2->setChecked(c.PrintExpandValue == 1);
    Check3->setChecked(c.PrintDiffFile == 1);
    Check6->setChecked(c.PrintTextLine == 1);
    Check7->setChecked(c.PrintGlobalComment == 1);
    Check8->setChecked(c.PrintGlobalFile == 1);
    // Check9 is inverted: it is checked when PrintNo is 0, and GatherPrintDialog writes 1 minus
    // its state back.
    Check9->setChecked(1 - c.PrintNo == 1);
    Check14->setChecked(c.GridDisplayOn == 1);
    Option6[c.PrintNoDirection != 0 ? 1 : 0]->setChecked(true);
    Check11->setChecked(c.FrameUpper == 1);
    Check12->setChecked(c.FrameRight == 1);
    Check35->setChecked(c.PrintImageMode == 1);

    Text17->setText(SingleText(c.LengthYAxis));
    Text19->setText(SingleText(c.LengthXAxis));
    Text26->setText(SingleText(c.ShiftYAxis));
    Text16->setText(SingleText(c.ShiftXAxis));
    Text27->setText(Millimetres(c.LineWidthSample, "#0.0"));
    Text32->setText(FormatSingle(c.SampleLength, QStringLiteral("#0.0")));

    // PrintMode 0 and 1 each pick their own option. Any other value picks the third option, which
    // GatherPrintDialog reads back as 2.
    Option3[c.PrintMode == 0 ? 0 : c.PrintMode == 1 ? 1 : 2]->setChecked(true);
    // Any orientation other than 2 selects Option4(1), and Option4_Click then writes 1 into the
    // copy, so a stored 0 or 3 comes back as 1.
    const int16_t orientation = c.PaperOrientation == 2 ? 2 : 1;
    Option4[orientation]->setChecked(true);
    Option4_Click(orientation);

    // A paper code missing from the list selects index 1 (A4). Combo1_Click then writes that code
    // into the copy and updates the caption.
    int index = 1;
    for (int i = 0; i < kListPaperCount; ++i)
        if (kListPapers[i] == c.PaperSize) index = i;
    Combo1->setCurrentIndex(index);
    Combo1_Click();
}

// ---- Gathering and committing ----

void Form7_1::GatherPrintDialog() {
    PrintSettingsWorkingCopy& c = PrintSettingsCopy;
    ReadNumber(Text17, c.LengthYAxis);
    ReadNumber(Text19, c.LengthXAxis);
    ReadNumber(Text26, c.ShiftYAxis);
    ReadNumber(Text16, c.ShiftXAxis);
    // The sample width is shown in millimetres and kept in tenths, while SampleLength is kept as
    // shown.
    ReadNumber(Text27, c.LineWidthSample, 10);
    ReadNumber(Text32, c.SampleLength);

    c.PrintFileName = CheckValue(Check1);
    c.PrintExpandValue = CheckValue(Check2);
    c.PrintDiffFile = CheckValue(Check3);
    c.PrintComment = CheckValue(Check5);
    c.PrintTextLine = CheckValue(Check6);
    c.PrintGlobalComment = CheckValue(Check7);
    c.PrintGlobalFile = CheckValue(Check8);
    c.PrintNo = static_cast<int16_t>(1 - CheckValue(Check9));
    c.PrintColorLine = CheckValue(Check10);
    c.FrameUpper = CheckValue(Check11);
    c.FrameRight = CheckValue(Check12);
    c.GridDisplayOn = CheckValue(Check14);
    c.PrintImageMode = CheckValue(Check35);

    // Option3(1) means 1, Option3(0) means 0, and anything else, including no option checked,
    // means 2.
    c.PrintMode = Option3[1]->isChecked() ? 1 : Option3[0]->isChecked() ? 0 : 2;
    c.PaperOrientation = Option4[1]->isChecked() ? 1 : 2;
    c.PrintNoDirection = Option6[0]->isChecked() ? 0 : 1;
    c.TickDirectionX = Option5[0]->isChecked() ? 0 : 1;
    c.TickDirectionY = Option2[0]->isChecked() ? 0 : 1;
    c.PaperSize = PaperOfIndex(Combo1->currentIndex());

    for (int i = 0; i < kPrintSlots; ++i) {
        c.SpectrumColors[i] = Picture1[i]->BackColor();
        double v = 0;
        // For example, "1.5" becomes 15 tenths. A box holding no number keeps the slot's width,
        // and hidden rows return what FillPrintDialog put in them.
        if (ParseNumber(Text1[i]->text(), v)) ToInt16(v * 10, c.SpectrumWidths[i]);
    }

    c.AxesColor = Picture5->BackColor();
    c.LabelColor = Picture6->BackColor();
    c.ZeroLineColor = Picture3->BackColor();
    c.GridLineColor = Picture2->BackColor();
    ReadNumber(Text15, c.LineWidthAxis, 10);
    ReadNumber(Text2, c.BaseLineWidth, 10);
    ReadNumber(Text3, c.GridWidth, 10);
    ReadNumber(Text4, c.TickWidth, 10);
    ReadNumber(Text5, c.TickHeightMajor, 10);
    ReadNumber(Text6, c.TickHeightMinor, 10);
    c.TickAuto = Option1[0]->isChecked() ? 0 : 1;

    // Clamping here also covers Text5 and Text6, which have no range check on lost focus.
    ClampPrintDialog(c);
}

void Form7_1::Command1_Click() {
    GatherPrintDialog();
    CommitPrintSettings(PrintSettingsCopy);
    UV_Form1& main = MainForm();
    // The main window's file cells take the spectrum colours just committed.
    for (int16_t i = 0; i < kPrintSlots; ++i) main.SetFileCellColor(i, PrintSettingsCopy.SpectrumColors[i]);
    Answer(QStringLiteral("1"));
}

void Form7_1::Command2_Click() {
    Answer(QStringLiteral("0"));
}

// Esc: as "ｷｬﾝｾﾙ".
void Form7_1::reject() {
    Command2_Click();
}

// The title bar's close button does nothing, so the dialog answers only through OK, Cancel or Esc.
void Form7_1::closeEvent(QCloseEvent* event) {
    event->ignore();
}

void Form7_1::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // Label1.back() is the last row Form_Load makes, so no layout runs until every row exists.
    if (Label1.back()) Form_Resize();  // once the rows are made
}

// ---- Reactions ----

void Form7_1::Combo1_Click() {
    PrintSettingsCopy.PaperSize = PaperOfIndex(Combo1->currentIndex());
    Label7->setText(PaperCaption(PrintSettingsCopy.PaperSize, PrintSettingsCopy.PaperOrientation, 0, 0));
}

void Form7_1::Check1_Click() {
    Check3->setEnabled(Check1->isChecked());
}

void Form7_1::Option4_Click(int16_t) {
    PrintSettingsCopy.PaperOrientation = Option4[1]->isChecked() ? 1 : 2;
    Label7->setText(PaperCaption(PrintSettingsCopy.PaperSize, PrintSettingsCopy.PaperOrientation, 0, 0));
}

// Places the parameter block beside the frame (landscape) or under it (portrait) on the paper of
// the list, measured on the current printer, which keeps the paper and orientation set here.
void Form7_1::Command15_Click() {
    const int index = Combo1->currentIndex();
    // Only the first five list entries map to their own paper here. The last two entries, and no
    // selection, give A4.
    int16_t code = index >= 0 && index <= 4 ? kListPapers[index] : int16_t{kPaperA4};
    int16_t orientation = Option4[1]->isChecked() ? kPortrait : kLandscape;

    PrinterObject& printer = Printer();
    printer.SetOrientation(orientation);
    printer.SetPaperSize(code);
    // The printer may keep a different paper or orientation than the one asked for, so both are
    // read back after DoEvents, and the dimensions use what the printer took.
    DoEvents();
    orientation = printer.Orientation();
    code = printer.PaperSize();

    float height = 0;
    float width = 0;
    PaperDimensions(code, orientation, height, width, 0);

    PrintSettingsWorkingCopy& c = PrintSettingsCopy;
    if (orientation == kLandscape) {
        const double printable = printer.PrintableWidthMm();
        // For example, a paper width of 297 and a printable width of 287 average to 292.
        // Subtracting an X length of 200 and an X shift of 30 leaves 62 mm, and any result below
        // 20 becomes 20.
        const double w = (width + printable) / 2 - Val(Text19->text()) - Val(Text16->text());
        c.ParameterWidth = static_cast<float>(std::max(w, 20.0));
        c.ParameterTop = c.LengthYAxis;
        c.ParameterHeight = c.LengthYAxis;
        c.ParameterLeft = c.LengthXAxis;
        c.PrintSpare2 = 0;
        c.PrintSpare1 = 0;
    } else {
        // For example, a Y shift of 60 gives 40, which is used. A shift of 40 or less leaves
        // ParameterHeight as it was.
        const double below = Val(Text26->text()) - 20;
        if (below > 20) c.ParameterHeight = static_cast<float>(below);
        c.ParameterWidth = c.LengthXAxis;
        c.ParameterLeft = 0;
        c.ParameterTop = -20;
    }
}

// ---- Axis-name previews ----

void Form7_1::DrawYNamePreviews() {
    const PrintSettingsWorkingCopy& c = PrintSettingsCopy;
    const QString* names[] = {&c.YLabelA, &c.YLabelT, &c.YLabelF, &c.YLabelLF};
    for (int i = 0; i < 4; ++i) DrawAxisNamePreview(Picture4[i], *names[i], c.PrintFontYLabel);
}

void Form7_1::DrawXNamePreviews() {
    const PrintSettingsWorkingCopy& c = PrintSettingsCopy;
    const QString* names[] = {&c.XLabelL, &c.XLabelN, &c.XLabelM};
    for (int i = 0; i < 3; ++i) DrawAxisNamePreview(Picture4[20 + i], *names[i], c.PrintFontXLabel);
}

void DrawAxisNamePreview(PictureBox* box, const QString& text, const FontRecord& font) {
    box->Cls();
    Surface& dc = box->Dc();
    // The negated test makes a size of 0, a negative size or NaN draw nothing; the box is already
    // cleared by then.
    if (!(font.Size > 0)) return;
    // At 96 dots per inch and a size of 10, the scale is 96 / 72 × 10 / 10 ≈ 1.33; at a size of 20
    // it halves to about 0.67.
    const float scale = static_cast<float>(dc.Caps().LogPixelsY) / 72.0f * 10.0f / font.Size;
    // Local copies are passed, so nothing the call does to its text and font arguments reaches the
    // working copy.
    QString name = text;
    FontRecord f = font;
    float width = 0;
    float height = 0;
    DrawMarkupText(dc, 1, name, 4, 0, 0, 0, kMarkupAllLines, width, height, 0, f, scale, 400);
}

}  // namespace lq
