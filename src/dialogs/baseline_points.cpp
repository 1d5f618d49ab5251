/*
 * Builds Form9 from twip rectangles and checks the baseline point count twice: once when the box
 * loses focus, and again on OK.
 */
#include "dialogs/baseline_points.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "base/text/number_text.h"
#include "core/settings_state.h"
#include "platform/forms/control_builder.h"
#include "platform/forms/lost_focus.h"
#include "platform/forms/ui.h"
#include "platform/forms/up_down.h"

namespace lq {
namespace {

// The client area in twips; TwipsToPixels turns it into the fixed pixel size.
constexpr double kClientWidth = 4230;
constexpr double kClientHeight = 1125;
// The allowed count range, shared by UpDown1's limits, the lost-focus check and OK.
constexpr int32_t kMinPoints = 1;
constexpr int32_t kMaxPoints = 100;

}  // namespace

Form9::Form9(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("Form9"));
    setWindowTitle(QStringLiteral("BaseLine補正"));
    setFont(FormFont());
    setFixedSize(TwipsToPixels(kClientWidth), TwipsToPixels(kClientHeight));

    Label1 = NewLabel(this, "Label1", QStringLiteral("Baseline補正のpoint数 1～100"), {180, 150});
    Text1 = NewControl<QLineEdit>(this, "Text1", {180, 525, 900, 315});
    UpDown1 = NewControl<UpDown>(this, "UpDown1", {1080, 525, 255, 315});
    UpDown1->Min = kMinPoints;
    UpDown1->Max = kMaxPoints;
    // The spinner starts from the stored count, and the opener also writes that count into Text1
    // after construction.
    UpDown1->SetValue(AveragingPoints);
    UpDown1->SetBuddy(Text1);
    Command1 = NewButton(this, "Command1", QStringLiteral("ＯＫ"), {1770, 465, 1095, 420});
    Command2 = NewButton(this, "Command2", QStringLiteral("ｷｬﾝｾﾙ"), {2985, 465, 1095, 420});

    NoAutoDefaultButtons(this);
    ConnectLostFocus(Text1, [this] { Text1_LostFocus(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
}

// The count reads as a 16-bit integer: a number outside -32768 .. 32767 is no integer.
void Form9::Text1_LostFocus() {
    int16_t v = 0;
    // A text that does not parse counts as 0, which lies below kMinPoints, so the stored count
    // comes back: "0", "abc" and "40000" all show AveragingPoints again.
    if (!ParseInt16(Text1->text(), v)) v = 0;
    Text1->setText(IntegerText(v < kMinPoints || v > kMaxPoints ? AveragingPoints : v));
}

void Form9::Command1_Click() {
    int16_t v = 0;
    // An unparsable text returns without closing, so the form stays open. A parsed count outside 1
    // .. 100, say 150, skips the store but still accepts.
    if (!ParseInt16(Text1->text(), v)) return;
    if (v >= kMinPoints && v <= kMaxPoints) AveragingPoints = v;
    accept();
}

void Form9::Command2_Click() {
    reject();
}

}  // namespace lq
