// The reactions of Form7_1's controls while the user works in it: the spin buttons and their
// auto-repeat, the range check of the numeric boxes, the colour boxes and the font rows.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "base/text/number_text.h"
#include "core/font_services.h"
#include "platform/forms/control_geometry.h"
#include "platform/forms/label_clicks.h"
#include "platform/forms/lost_focus.h"
#include "platform/forms/spin_repeat.h"
#include "printing/print_settings_copy.h"
#include "printing/print_settings_dialog.h"

namespace lq {
namespace {

constexpr float kSpinStep = 0.1f;
constexpr float kLowest = 0.1f;  // where every down button stops

// The box's text as a single; text that is no number counts as 0.
float SingleOrZero(const QLineEdit* box) {
    float v = 0;
    if (!ParseSingle(box->text(), v)) v = 0;
    return v;
}

// A spin button's value as its box shows it.
QString SpinText(double value) {
    return FormatSingle(static_cast<float>(value), QStringLiteral("#0.0"));
}

// The bounds of a numeric box for its range check.
struct Bounds {
    float lower;
    float upper;
};

}  // namespace

// The reactions of spectrum row i, made when the row is made.
void Form7_1::ConnectSpectrumRow(int16_t i) {
    AttachSpin(LineDn[i], Text1[i], -1, 2.0f);
    AttachSpin(LineUp[i], Text1[i], 1, 2.0f);
    ConnectLostFocus(
        Text1[i], [this, box = Text1[i]] { NumberBox_LostFocus(box); }, EnterChecks::Yes);
    ConnectColorBox(Picture1[i]);
}

// A click and a double-click on a colour box both open the colour dialog.
void Form7_1::ConnectColorBox(FramedBox* box) {
    connect(box, &PictureBox::Click, this, [this, box] { ColorBox_Click(box); });
    connect(box, &PictureBox::DblClick, this, [this, box] { ColorBox_Click(box); });
}

void Form7_1::ConnectControls() {
    // Each box with its spin buttons (down, up) and its upper bound.
    const struct {
        QLineEdit* box;
        QToolButton* down;
        QToolButton* up;
        float upper;
    } spins[] = {
        {Text15, AxisWidthDown, AxisWidthUp, 1.0f}, {Text4, GraduateWidth_Dn, GraduateWidth_Up, 1.0f},
        {Text2, LevelDown, LevelUp, 1.0f},          {Text3, GridDown, GridUp, 1.0f},
        {Text27, WidthDown1, WidthUp1, 2.0f},       {Text32, SampleLengthDown, SampleLengthUP, 20.0f},
    };
    for (const auto& s : spins) {
        AttachSpin(s.down, s.box, -1, s.upper);
        AttachSpin(s.up, s.box, 1, s.upper);
    }

    // Enter checks a box and goes no further: it neither leaves the box nor presses "OK".
    for (QLineEdit* box : {Text15, Text4, Text2, Text3, Text27, Text32, Text17, Text19, Text26, Text16})
        ConnectLostFocus(
            box, [this, box] { NumberBox_LostFocus(box); }, EnterChecks::Yes);

    for (FramedBox* box : {Picture5, Picture6, Picture3, Picture2}) ConnectColorBox(box);

    ConnectAxisNames();
    for (int16_t k = 0; k < 5; ++k) {
        connect(Command3[k], &QPushButton::clicked, this, [this, k] { Command3_Click(k); });
        for (QLabel* l : {Label50[k], Label51[k], Label52[k]})
            ConnectLabelClicks(
                l, [this, k] { Command3_Click(k); }, [this, k] { Command3_Click(k); });
    }
}

// One spin button: from the value in the box at the press, steps of 0.1 towards the bound of its
// direction (0.1 down, `upper` up), shown with one decimal; the repeat ends at that bound.
void Form7_1::AttachSpin(QToolButton* button, QLineEdit* box, int direction, float upper) {
    SpinSteps steps;
    steps.Read = [box] { return static_cast<double>(SingleOrZero(box)); };
    steps.Step = [direction, upper](double value) {
        // A single stepped by a double, as the box's value is held.
        float v = static_cast<float>(value + direction * static_cast<double>(kSpinStep));
        if (direction < 0 && v < kLowest) v = kLowest;
        if (direction > 0 && v > upper) v = upper;
        return static_cast<double>(v);
    };
    steps.Show = [box](double value) { box->setText(SpinText(value)); };
    // Steps of 0.1 in single precision drift off the tenths (0.3 - 0.1 - 0.1 is a hair above
    // 0.1), so the repeat ends when the box shows its bound, not only at the exact value.
    const QString bound = SpinText(direction < 0 ? kLowest : upper);
    steps.Stops = [bound](double value) { return SpinText(value) == bound; };
    Timer1->Attach(button, std::move(steps));
}

void Form7_1::NumberBox_LostFocus(QLineEdit* box) {
    bool spectrumWidth = false;
    for (const QLineEdit* t : Text1) spectrumWidth = spectrumWidth || t == box;
    Bounds b{0, 0};
    if (spectrumWidth || box == Text27) {
        b = {0.1f, 2.0f};
    } else if (box == Text15 || box == Text4 || box == Text2 || box == Text3) {
        b = {0.1f, 1.0f};
    } else if (box == Text32) {
        b = {0.1f, 20.0f};
    } else if (box == Text17 || box == Text26) {
        b = {1, 250};
    } else if (box == Text19) {
        b = {1, 400};
    } else if (box == Text16) {
        b = {1, 300};
    } else {
        return;
    }
    float v = SingleOrZero(box);
    if (box == Text2 && v < b.lower) {
        v = 1.0f;  // the zero line's width falls back to 1.0 mm, not to its lower bound
    } else if (v < b.lower) {
        v = b.lower;
    }
    if (v > b.upper) v = b.upper;
    box->setText(spectrumWidth ? FormatSingle(v, QStringLiteral("0.0")) : SingleText(v));
}

void Form7_1::ColorBox_Click(FramedBox* box) {
    box->SetBorderStyle(0);
    CMDialog1.Flags = CommonDialog::kColorRgbInit | CommonDialog::kColorFullOpen;
    CMDialog1.Color = box->BackColor();
    CMDialog1.CancelError = true;
    if (CMDialog1.ShowColor(this) == 0) {
        box->SetBackColor(CMDialog1.Color);
        for (const FramedBox* swatch : Picture1)
            if (swatch == box) box->SetForeColor(SwatchTextColor(CMDialog1.Color));
    }
    box->SetBorderStyle(1);
}

void Form7_1::Command3_Click(int16_t Index) {
    PrintSettingsWorkingCopy& c = PrintSettingsCopy;
    FontRecord* fonts[] = {&c.PrintFontYNumber, &c.PrintFontXNumber, &c.PrintFontYLabel, &c.PrintFontXLabel,
                           &c.CommentFont};
    if (Index < 0 || Index >= 5) return;
    if (!ChangeFontShownInLabels(this, *fonts[Index], Label50[Index], Label51[Index], Label52[Index])) return;
    if (Index == 2) DrawYNamePreviews();
    if (Index == 3) DrawXNamePreviews();
}

}  // namespace lq
