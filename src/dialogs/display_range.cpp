/*
 * Builds the 表示範囲 dialog, Form2, and moves the display settings between the globals and its
 * controls. The opener constructs it with the channel, calls ShowSettings to fill the boxes from
 * the axis, y range, grid and frame globals, and shows it. The options and the grid check only
 * enable or disable rows, and each box is checked as it loses focus. Command1_Click parses all
 * nine boxes and stops at the first that holds no number; otherwise it stores them, clamped and
 * widened, and answers "1". Command2_Click answers "0" and stores nothing.
 */
#include "dialogs/display_range.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <array>

#include "base/text/number_text.h"
#include "core/message_box.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "platform/forms/beep.h"
#include "platform/forms/control_builder.h"
#include "platform/forms/control_geometry.h"
#include "platform/forms/lost_focus.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/ui.h"

namespace lq {
namespace {

// Client area in twips.
constexpr double kClientWidth = 7110;
constexpr double kClientHeight = 5070;

// The x range bounds: what OK stores, and the box check's upper limit (which replaces a value
// above ten million by one million).
constexpr float kXMin = 10;
constexpr float kXMax = 1000000;
// An x box value above this is replaced by kXMax. A value between kXMax and this limit stays in
// the box until OK holds it at kXMax: 5000000 stays as typed, while 20000000 becomes 1000000 at
// once.
constexpr double kXBoxLimit = 10000000;
// The IR width ratio range that the box check keeps; OK itself stores the parsed ratio as it is.
constexpr float kRatioMin = 1;
constexpr float kRatioMax = 10;
// A y range whose ends are equal is opened by this much.
constexpr float kYRangeGap = 0.00001f;

// The same texts fill both combos, and OK reads the chosen one back as a number with Val, so a
// stored step is 0, 1, 2, 4, 5 or 10.
const std::array<const char*, 6> kGridSteps = {" 0", " 1", " 2", " 4", " 5", "10"};

// Clamps to kXMin .. kXMax: 5 gives 10, and 2000000 gives 1000000.
float HeldX(float v) {
    return v < kXMin ? kXMin : (v > kXMax ? kXMax : v);
}

// A text as a number; 0 when it is none.
double NumberOrZero(const QString& text) {
    double v = 0;
    return ParseNumber(text, v) ? v : 0;
}

void EnableAll(std::initializer_list<QWidget*> widgets, bool on) {
    for (QWidget* w : widgets) w->setEnabled(on);
}

// One row of a range frame: the mode's option, the two boxes with "～" between, the unit label.
struct RangeRow {
    QRadioButton* option;
    QLineEdit* from;
    QLineEdit* to;
    QLabel* unit;
};

// Lays out one row at `top` inside the frame: the option at top, the boxes 345 twips lower, and
// the "～" and unit labels 390 lower. The "～" label is unnamed and not kept.
RangeRow MakeRangeRow(QGroupBox* frame, const char* option, const QString& caption, const char* from,
                      const char* to, const char* unit, const QString& unitText, double top) {
    RangeRow r;
    r.option = NewOption(frame, option, caption, {180, top, 2400, 285});
    r.from = NewControl<QLineEdit>(frame, from, {180, top + 345, 1155, 300});
    NewLabel(frame, "", QStringLiteral("～"), {1395, top + 390});
    r.to = NewControl<QLineEdit>(frame, to, {1680, top + 345, 1155, 300});
    r.unit = NewLabel(frame, unit, unitText, {2895, top + 390});
    return r;
}

}  // namespace

// tag is the opener's channel, which m21_Click reads for "1" after the dialog closes; "0" goes to
// the base with it.
Form2::Form2(QWidget* parent, QString& tag) : AnswerDialog(parent, tag, QStringLiteral("0")) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("表示範囲"));
    setFont(FormFont());
    setFixedSize(TwipsToPixels(kClientWidth), TwipsToPixels(kClientHeight));

    Frame1 = NewFrame(this, "Frame1", QStringLiteral("横軸"), {120, 60, 3375, 1935});
    // Both x rows share Frame1, the nm row at top 300 and the cm-1 row 765 twips below it.
    const RangeRow nm = MakeRangeRow(Frame1, "Option3", QStringLiteral("波長(nm)"), "Text1", "Text2",
                                     "Label8", QStringLiteral("nm"), 300);
    Option3 = nm.option, Text1 = nm.from, Text2 = nm.to, Label8 = nm.unit;
    const RangeRow cm = MakeRangeRow(Frame1, "Option4", QStringLiteral("波数(cm-1)"), "Text16", "Text17",
                                     "Label29", QStringLiteral("cm-1"), 1065);
    Option4 = cm.option, Text16 = cm.from, Text17 = cm.to, Label29 = cm.unit;

    Frame2 = NewFrame(this, "Frame2", QStringLiteral("縦軸"), {3615, 60, 3375, 1935});
    const RangeRow y0 = MakeRangeRow(Frame2, "Option1", QStringLiteral("吸光度"), "Text3", "Text4", "Label5",
                                     QStringLiteral("Abs."), 300);
    Option1 = y0.option, Text3 = y0.from, Text4 = y0.to, Label5 = y0.unit;
    const RangeRow y1 = MakeRangeRow(Frame2, "Option2", QStringLiteral("透過率"), "Text5", "Text6", "Label7",
                                     QStringLiteral("%"), 1065);
    Option2 = y1.option, Text5 = y1.from, Text6 = y1.to, Label7 = y1.unit;

    Frame3 = NewFrame(this, "Frame3", QStringLiteral("IR表示用 横幅の比率"), {120, 2115, 3375, 1185});
    Label35 = NewLabel(Frame3, "Label35", QStringLiteral("Span(2000 cm-1以上)"), {180, 345});
    // An unnamed horizontal line between the two Span labels, with "=" and Text19 to its right,
    // sets the ratio out as a fraction.
    NewControl<QFrame>(Frame3, "", {180, 630, 1920, 30})->setFrameShape(QFrame::HLine);
    Label36 = NewLabel(Frame3, "Label36", QStringLiteral("Span(2000 cm-1以下)"), {180, 735});
    NewLabel(Frame3, "", QStringLiteral("="), {2205, 540});
    Text19 = NewControl<QLineEdit>(Frame3, "Text19", {2460, 495, 780, 300});

    Frame4 = NewFrame(this, "Frame4", QStringLiteral("枠の表示印刷"), {120, 3420, 3375, 780});
    Check2 = NewCheck(Frame4, "Check2", QStringLiteral("枠上辺"), {180, 345, 1350, 285});
    Check3 = NewCheck(Frame4, "Check3", QStringLiteral("右枠"), {1680, 345, 1350, 285});

    Frame5 = NewFrame(this, "Frame5", QStringLiteral("グリッド"), {3615, 2115, 3375, 2085});
    Check1 = NewCheck(Frame5, "Check1", QStringLiteral("グリッド表示する"), {180, 330, 2700, 285});
    Label22 = NewLabel(Frame5, "Label22", QStringLiteral("縦線本数"), {300, 795});
    Combo1 = NewControl<QComboBox>(Frame5, "Combo1", {1620, 735, 900, 315});
    Label23 = NewLabel(Frame5, "Label23", QStringLiteral("横線本数"), {300, 1230});
    Combo2 = NewControl<QComboBox>(Frame5, "Combo2", {1620, 1170, 900, 315});
    for (const char* item : kGridSteps) {
        Combo1->addItem(QString::fromLatin1(item));
        Combo2->addItem(QString::fromLatin1(item));
    }
    Label24 = NewLabel(Frame5, "Label24", QStringLiteral("ｸﾞﾘｯﾄﾞの色"), {300, 1665});
    Picture1 = NewControl<PictureBox>(Frame5, "Picture1", {1620, 1605, 900, 315});
    Picture1->setCursor(Qt::PointingHandCursor);

    Command1 = NewButton(this, "Command1", QStringLiteral("OK"), {3615, 4440, 1575, 435});
    Command2 = NewButton(this, "Command2", QStringLiteral("ｷｬﾝｾﾙ"), {5415, 4440, 1575, 435});
    NoAutoDefaultButtons(this);

    // Only the option being turned on acts, so one click that unchecks the partner option does not
    // also run the partner's handler.
    connect(Option1, &QRadioButton::toggled, this, [this](bool on) {
        if (on) Option1_Click();
    });
    connect(Option2, &QRadioButton::toggled, this, [this](bool on) {
        if (on) Option2_Click();
    });
    connect(Option3, &QRadioButton::toggled, this, [this](bool on) {
        if (on) Option3_Click();
    });
    connect(Option4, &QRadioButton::toggled, this, [this](bool on) {
        if (on) Option4_Click();
    });
    // Connected to toggled, so a setChecked in ShowSettings that changes the state runs it too.
    connect(Check1, &QCheckBox::toggled, this, [this] { Check1_Click(); });
    connect(Picture1, &PictureBox::Click, this, [this] { Picture1_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    // Each lambda captures its own box pointer, so Text_LostFocus knows which box to check.
    for (QLineEdit* box : {Text1, Text2, Text16, Text17, Text3, Text4, Text5, Text6, Text19})
        ConnectLostFocus(box, [this, box] { Text_LostFocus(box); });
}

// Finds the combo item whose number equals step, starting at item 1. A step of 0, or one not in
// the list such as 3, gives item 0.
int Form2::GridStepItem(int16_t step) {
    for (size_t i = 1; i < kGridSteps.size(); ++i)
        if (Val(QString::fromLatin1(kGridSteps[i])) == step) return static_cast<int>(i);
    return 0;
}

void Form2::ShowSettings() {
    // Absorption shows the Abs. and % rows; every other mode, fluorescence, none or undecided
    // alike, uses the intensity and log captions.
    if (SpectrumKind == kModeAbsorption) {
        Label5->setText(QStringLiteral("Abs."));
        Label7->setText(QStringLiteral("%"));
        Option1->setText(QStringLiteral("吸光度"));
        Option2->setText(QStringLiteral("透過率"));
    } else {
        Label5->setText(QStringLiteral("Au."));
        Label7->setText(QStringLiteral("Log"));
        Option1->setText(QStringLiteral("Intensity"));
        Option2->setText(QStringLiteral("Log(Int.)"));
    }
    // Refitted because the unit texts change with the mode.
    FitLabelToText(Label5);
    FitLabelToText(Label7);
    Combo1->setCurrentIndex(GridStepItem(GridStepX));
    Combo2->setCurrentIndex(GridStepItem(GridStepY));
    // The ratio row serves only the wavenumber axis, so it is enabled just when XAxisMode is not
    // 0; Option3 and Option4 switch it the same way.
    EnableAll({Text19, Label35, Label36}, XAxisMode != 0);
    Check2->setChecked(FrameUpper != 0);
    Check3->setChecked(FrameRight != 0);

    Text1->setText(SingleText(XAxisLeftNm));
    Text2->setText(SingleText(XAxisRightNm));
    Text16->setText(SingleText(XAxisLeftWavenumber));
    Text17->setText(SingleText(XAxisRightWavenumber));
    Text3->setText(SingleText(YRangeMin));
    Text4->setText(SingleText(YRangeMax));
    Text5->setText(SingleText(YRangeMinMode1));
    Text6->setText(SingleText(YRangeMaxMode1));
    Text19->setText(SingleText(DepressionRatio));

    // Picture1's back colour holds the grid colour being chosen; GridLineColor changes only on OK.
    Picture1->SetBackColor(GridLineColor);

    Check1->setChecked(GridDisplayOn != 0);
    EnableAll({Label22, Label23, Combo1, Combo2, Picture1, Label24}, GridDisplayOn != 0);

    const bool wavenumber = XAxisMode != 0;
    EnableAll({Label8, Text1, Text2}, !wavenumber);
    EnableAll({Label29, Text16, Text17}, wavenumber);
    (wavenumber ? Option4 : Option3)->setChecked(true);

    const bool secondRow = YAxisMode != 0;
    EnableAll({Label5, Text3, Text4}, !secondRow);
    EnableAll({Label7, Text5, Text6}, secondRow);
    (secondRow ? Option2 : Option1)->setChecked(true);
}

void Form2::Option1_Click() {
    EnableAll({Label5, Text3, Text4}, true);
    EnableAll({Label7, Text5, Text6}, false);
}

void Form2::Option2_Click() {
    EnableAll({Label5, Text3, Text4}, false);
    EnableAll({Label7, Text5, Text6}, true);
}

void Form2::Option3_Click() {
    EnableAll({Label8, Text1, Text2}, true);
    EnableAll({Label29, Text16, Text17, Text19, Label35, Label36}, false);
}

void Form2::Option4_Click() {
    EnableAll({Label8, Text1, Text2}, false);
    EnableAll({Label29, Text16, Text17, Text19, Label35, Label36}, true);
}

void Form2::Check1_Click() {
    EnableAll({Label22, Label23, Combo1, Combo2, Picture1, Label24}, Check1->isChecked());
}

// Opens the colour dialog at the stored grid colour. Only a return of 0 takes the chosen colour
// into Picture1.
void Form2::Picture1_Click() {
    CMDialog1.Color = GridLineColor;
    CMDialog1.Flags = CommonDialog::kColorRgbInit | CommonDialog::kColorFullOpen;
    CMDialog1.CancelError = true;
    if (CMDialog1.ShowColor(this) == 0) Picture1->SetBackColor(CMDialog1.Color);
}

// Names a box for OK's message. The y rows take the option captions, so their names follow the
// mode's labels; any other box is the ratio box.
QString Form2::BoxName(const QLineEdit* box) const {
    if (box == Text1) return QStringLiteral("横軸 波長(nm) の左端");
    if (box == Text2) return QStringLiteral("横軸 波長(nm) の右端");
    if (box == Text16) return QStringLiteral("横軸 波数(cm-1) の左端");
    if (box == Text17) return QStringLiteral("横軸 波数(cm-1) の右端");
    if (box == Text3) return QStringLiteral("縦軸 ") + Option1->text() + QStringLiteral(" の下限");
    if (box == Text4) return QStringLiteral("縦軸 ") + Option1->text() + QStringLiteral(" の上限");
    if (box == Text5) return QStringLiteral("縦軸 ") + Option2->text() + QStringLiteral(" の下限");
    if (box == Text6) return QStringLiteral("縦軸 ") + Option2->text() + QStringLiteral(" の上限");
    return QStringLiteral("IR表示用 横幅の比率");
}

void Form2::Command1_Click() {
    // Every box must hold a number before anything is stored.
    QLineEdit* const boxes[] = {Text19, Text1, Text2, Text16, Text17, Text3, Text4, Text5, Text6};
    std::array<float, 9> v{};
    for (size_t i = 0; i < std::size(boxes); ++i) {
        if (ParseSingle(boxes[i]->text(), v[i])) continue;
        ShowMessage(QStringLiteral("「") + BoxName(boxes[i]) + QStringLiteral("」に数値を入力してください。"),
                    kStyleExclamation, windowTitle());
        // The failing box gets the focus with its text selected; nothing has been stored yet, so
        // the next OK checks every box again.
        boxes[i]->setFocus(Qt::OtherFocusReason);
        boxes[i]->selectAll();
        return;
    }
    const auto [ratio, left, right, leftWn, rightWn, yMin, yMax, yMin1, yMax1] = v;

    DepressionRatio = ratio;
    XAxisLeftNm = HeldX(left);
    XAxisRightNm = HeldX(right);
    // Equal ends are opened by 1 after clamping: 5 and 8 both become 10, so the right end becomes
    // 11. Reversed ends such as 700 and 200 are stored as they are.
    if (XAxisLeftNm == XAxisRightNm) XAxisRightNm = XAxisLeftNm + 1;
    XAxisLeftWavenumber = HeldX(leftWn);
    XAxisRightWavenumber = HeldX(rightWn);
    if (XAxisLeftWavenumber == XAxisRightWavenumber) XAxisRightWavenumber = XAxisLeftWavenumber + 1;
    YRangeMin = yMin;
    YRangeMax = yMax;
    // Equal y ends are separated by kYRangeGap instead: 0 and 0 give 0 .. 0.00001.
    if (YRangeMin == YRangeMax) YRangeMax = YRangeMin + kYRangeGap;
    YRangeMinMode1 = yMin1;
    YRangeMaxMode1 = yMax1;
    if (YRangeMinMode1 == YRangeMaxMode1) YRangeMaxMode1 = YRangeMinMode1 + kYRangeGap;
    // Each axis mode is 0 for the first option and 1 otherwise, the values ShowSettings reads
    // back.
    YAxisMode = Option1->isChecked() ? 0 : 1;
    XAxisMode = Option3->isChecked() ? 0 : 1;
    // With the grid off, the steps and colour keep their stored values, whatever the combos and
    // the picture show.
    if (Check1->isChecked()) {
        GridDisplayOn = 1;
        GridStepX = static_cast<int16_t>(Val(Combo1->currentText()));
        GridStepY = static_cast<int16_t>(Val(Combo2->currentText()));
        GridLineColor = Picture1->BackColor();
    } else {
        GridDisplayOn = 0;
    }
    FrameUpper = Check2->isChecked() ? 1 : 0;
    FrameRight = Check3->isChecked() ? 1 : 0;
    // Answers "1", which m21_Click takes as its cue to repaint the plot.
    Answer(QStringLiteral("1"));
}

void Form2::Command2_Click() {
    // Cancel stores nothing and answers "0".
    Answer(QStringLiteral("0"));
}

void Form2::Text_LostFocus(QLineEdit* box) {
    // Each replacement beeps and writes the value back in SingleText form.
    const auto replace = [box](float value) {
        Beep();
        box->setText(SingleText(value));
    };
    // The x boxes check only the text. A value below 10, or no number at all, becomes 10; a value
    // above 10000000 becomes 1000000; a value in between stays until OK clamps it.
    if (box == Text1 || box == Text2 || box == Text16 || box == Text17) {
        const double v = NumberOrZero(box->text());
        if (v < kXMin)
            replace(kXMin);
        else if (v > kXBoxLimit)
            replace(kXMax);
        return;
    }
    // The ratio box: 0.5 or a text that is no number becomes 1, and 12 becomes 10.
    if (box == Text19) {
        const double v = NumberOrZero(box->text());
        if (v < kRatioMin)
            replace(kRatioMin);
        else if (v > kRatioMax)
            replace(kRatioMax);
        return;
    }
    // A y range box: an end equal to the other end, or no number at all, gives the stored value back.
    struct YBox {
        QLineEdit* box;
        QLineEdit* other;
        float stored;
    };
    // Each y box is paired with the other end of its row and with the stored value it falls back
    // to.
    const YBox ys[] = {{Text3, Text4, YRangeMin},
                       {Text4, Text3, YRangeMax},
                       {Text5, Text6, YRangeMinMode1},
                       {Text6, Text5, YRangeMaxMode1}};
    for (const YBox& y : ys) {
        if (y.box != box) continue;
        float mine = 0, other = 0;
        // The other end counts only when it parses. With "1" in both Text3 and Text4, Text3 gets
        // YRangeMin back; with text in Text4, any number in Text3 stays.
        if (!ParseSingle(box->text(), mine) || (ParseSingle(y.other->text(), other) && mine == other))
            replace(y.stored);
        return;
    }
}

}  // namespace lq
