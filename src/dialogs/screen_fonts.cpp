/*
 * Builds the Form3 dialog and carries out its edits: the constructor lays out four font rows in
 * Frame1 and two width boxes with spin buttons, then loads the fonts and widths. Each row edits
 * only WorkingFonts[r], through Command3_Click, whichever of its button or labels is clicked. The
 * width boxes are normalized by WholeOrZero and HeldWidth on lost focus, on Enter and at every
 * spin step driven by Timer1. OK first checks that both boxes parse, then writes the working fonts
 * to the screen fonts, passes them on to the print fonts and stores the widths before answering
 * "1". Cancel answers "0".
 */
#include "dialogs/screen_fonts.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>
#include <cmath>

#include "base/text/number_text.h"
#include "base/text/rounding.h"
#include "core/font_services.h"
#include "core/message_box.h"
#include "core/settings_state.h"
#include "platform/forms/control_builder.h"
#include "platform/forms/label_clicks.h"
#include "platform/forms/lost_focus.h"
#include "platform/forms/spin_repeat.h"
#include "platform/forms/ui.h"

namespace lq {
namespace {

constexpr double kClientWidth = 7200;
constexpr double kClientHeight = 3390;
// Row r's controls sit at 360 + 450·r twips inside Frame1, so row 3 is at 1710.
constexpr double kRowTop = 360;
constexpr double kRowPitch = 450;

constexpr int16_t kMinWidth = 1;
constexpr int16_t kMaxWidth = kMostScreenLineWidth;

const std::array<const char*, Form3::kRows> kRowCaptions = {"縦軸数字 フォント", "横軸数字 フォント",
                                                            "縦軸Label フォント", "横軸Label フォント"};

QString WidthText(double v) {
    return FormatNumber(v, QStringLiteral("#0"));
}

// A width box's text as a whole number, 0 when it is none.
double WholeOrZero(const QString& text) {
    double v = 0;
    if (!ParseNumber(text, v)) return 0;
    // Clamping to ±1e9 before rounding keeps the later casts in range. Halves go to the even
    // neighbour, so "2.5" gives 2 and "3.5" gives 4; a text that does not parse gives 0.
    return RoundHalfEven(std::clamp(v, -1e9, 1e9));
}

int16_t HeldWidth(double v) {
    // Zero and below become kMinWidth, values above kMostScreenLineWidth become that value, and
    // the rest are truncated by the cast; "abc" therefore ends up as 1.
    return static_cast<int16_t>(v <= 0 ? kMinWidth : (v > kMaxWidth ? kMaxWidth : v));
}

QLabel* MakeFontLabel(QWidget* parent, const char* name, double left, double top, double width) {
    QLabel* l = NewLabel(parent, name, QString(), {left, top, width, 300});
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setCursor(Qt::PointingHandCursor);
    return l;
}

// A small arrow button that takes no focus; `up` points it up, else down.
QToolButton* MakeSpinButton(QWidget* parent, const char* name, bool up, const TwipRect& rect) {
    auto* b = NewControl<QToolButton>(parent, name, rect);
    b->setArrowType(up ? Qt::UpArrow : Qt::DownArrow);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

}  // namespace

std::array<FontRecord*, Form3::kRows> Form3::ScreenFonts() {
    return {&DispFontYNumber, &DispFontXNumber, &DispFontYLabel, &DispFontXLabel};
}

std::array<FontRecord*, Form3::kRows> Form3::PrintFonts() {
    return {&PrintFontYNumber, &PrintFontXNumber, &PrintFontYLabel, &PrintFontXLabel};
}

Form3::Form3(QWidget* parent, QString& tag) : AnswerDialog(parent, tag, QStringLiteral("0")) {
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Font等"));
    setFont(FormFont());
    setFixedSize(TwipsToPixels(kClientWidth), TwipsToPixels(kClientHeight));

    Frame1 = NewFrame(this, "Frame1", QStringLiteral("フォント(サイズ以外は印刷と共通です)"),
                      {120, 60, 6960, 2220});
    for (int r = 0; r < kRows; ++r) {
        const double top = kRowTop + r * kRowPitch;
        RowCaption[r] = NewLabel(Frame1, "RowCaption", QString::fromUtf8(kRowCaptions[r]), {180, top + 45});
        Label50[r] = MakeFontLabel(Frame1, "Label50", 1740, top, 2400);
        Label51[r] = MakeFontLabel(Frame1, "Label51", 4200, top, 600);
        Label52[r] = MakeFontLabel(Frame1, "Label52", 4860, top, 1200);
        Command3[r] = NewButton(Frame1, "Command3", QStringLiteral("変更"), {6165, top - 15, 660, 330});
        // Each row's controls carry their row number in the "Index" property.
        for (QWidget* w : {static_cast<QWidget*>(Label50[r]), static_cast<QWidget*>(Label51[r]),
                           static_cast<QWidget*>(Label52[r]), static_cast<QWidget*>(Command3[r])})
            w->setProperty("Index", r);
        // Both callbacks of each label open the row's font dialog, as the row's button does.
        for (QLabel* l : {Label50[r], Label51[r], Label52[r]})
            ConnectLabelClicks(
                l, [this, r] { Command3_Click(r); }, [this, r] { Command3_Click(r); });
        connect(Command3[r], &QPushButton::clicked, this, [this, r] { Command3_Click(r); });
    }

    NewLabel(this, "", QStringLiteral("線幅(ｽﾍﾟｸﾄﾙ)"), {300, 2475});
    Text14 = NewControl<QLineEdit>(this, "Text14", {1620, 2430, 600, 300});
    LineWidthUp = MakeSpinButton(this, "LineWidthUp", true, {2235, 2430, 255, 150});
    LineWidthDown = MakeSpinButton(this, "LineWidthDown", false, {2235, 2580, 255, 150});
    NewLabel(this, "", QStringLiteral("pixel"), {2565, 2475});
    NewLabel(this, "", QStringLiteral("線幅（枠）"), {300, 2910});
    Text15 = NewControl<QLineEdit>(this, "Text15", {1620, 2865, 600, 300});
    AxisWidthUp = MakeSpinButton(this, "AxisWidthUp", true, {2235, 2865, 255, 150});
    AxisWidthDown = MakeSpinButton(this, "AxisWidthDown", false, {2235, 3015, 255, 150});
    NewLabel(this, "", QStringLiteral("pixel"), {2565, 2910});

    Command1 = NewButton(this, "Command1", QStringLiteral("OK"), {3930, 2490, 1455, 435});
    Command2 = NewButton(this, "Command2", QStringLiteral("ｷｬﾝｾﾙ"), {5625, 2490, 1455, 435});
    NoAutoDefaultButtons(this);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });

    Timer1 = new SpinRepeat(this);
    AttachSpin(LineWidthUp, Text14, 1);
    AttachSpin(LineWidthDown, Text14, -1);
    AttachSpin(AxisWidthUp, Text15, 1);
    AttachSpin(AxisWidthDown, Text15, -1);
    for (QLineEdit* box : {Text14, Text15})
        ConnectLostFocus(
            box, [this, box] { Width_LostFocus(box); }, EnterChecks::Yes);

    // Load: the screen fonts follow their print fonts in all but the size, at once.
    const auto screen = ScreenFonts();
    const auto print = PrintFonts();
    for (int r = 0; r < kRows; ++r) {
        // The copy goes into the stored screen font first, so the working copy and the labels
        // already show the print font's name and style.
        CopyFontRecord(*print[r], *screen[r], 0);
        WorkingFonts[r] = *screen[r];
        ShowFontInLabels(Label50[r], Label51[r], Label52[r], WorkingFonts[r]);
    }
    Text14->setText(WidthText(DispLineWidthSpec));
    Text15->setText(WidthText(DispLineWidthAxis));
}

void Form3::AttachSpin(QToolButton* button, QLineEdit* box, int direction) {
    // Up buttons stop at kMaxWidth and down buttons at kMinWidth.
    const int16_t bound = direction > 0 ? kMaxWidth : kMinWidth;
    SpinSteps steps;
    // Every step rereads the box, so a typed value becomes the base of the next step. Step adds
    // the direction and holds the result, so pressing up at kMaxWidth stays at kMaxWidth.
    steps.Read = [box] { return WholeOrZero(box->text()); };
    steps.Step = [direction](double v) { return static_cast<double>(HeldWidth(v + direction)); };
    steps.Show = [box](double v) { box->setText(WidthText(v)); };
    steps.Stops = [bound](double v) { return v == bound; };
    Timer1->Attach(button, std::move(steps));
}

void Form3::Command3_Click(int r) {
    if (r < 0 || r >= kRows) return;
    // Only the working font changes here; the settings change at OK.
    ChangeFontShownInLabels(this, WorkingFonts[r], Label50[r], Label51[r], Label52[r]);
}

void Form3::Command1_Click() {
    // Both boxes must hold numbers before anything is stored.
    const std::pair<QLineEdit*, const char*> boxes[] = {{Text14, "線幅(ｽﾍﾟｸﾄﾙ)"}, {Text15, "線幅（枠）"}};
    // The first box that does not parse gets the message, the focus and a full selection. Nothing
    // is stored and the dialog stays open.
    for (const auto& [box, name] : boxes) {
        double v = 0;
        if (ParseNumber(box->text(), v)) continue;
        ShowMessage(
            QStringLiteral("「") + QString::fromUtf8(name) + QStringLiteral("」に数値を入力してください。"),
            kStyleExclamation, windowTitle());
        box->setFocus(Qt::OtherFocusReason);
        box->selectAll();
        return;
    }
    const auto screen = ScreenFonts();
    const auto print = PrintFonts();
    // The screen fonts are set before the copy, so the print fonts receive the newly chosen fonts
    // through the same CopyFontRecord call as at load, with the roles swapped.
    for (int r = 0; r < kRows; ++r) *screen[r] = WorkingFonts[r];
    for (int r = 0; r < kRows; ++r) CopyFontRecord(*screen[r], *print[r], 0);
    // Widths are stored already held: "3.5" stores 4 and "0" stores kMinWidth.
    DispLineWidthSpec = HeldWidth(WholeOrZero(Text14->text()));
    DispLineWidthAxis = HeldWidth(WholeOrZero(Text15->text()));
    Answer(QStringLiteral("1"));
}

void Form3::Command2_Click() {
    Answer(QStringLiteral("0"));
}

void Form3::Width_LostFocus(QLineEdit* box) {
    // The box shows the held whole number, so "-2" becomes "1".
    box->setText(WidthText(HeldWidth(WholeOrZero(box->text()))));
}

}  // namespace lq
