#include "dialogs/baseline_points.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/settings_state.h"
#include "dialogs/dialog_controls.h"
#include "platform/control_geometry.h"
#include "platform/number_text.h"
#include "platform/ui.h"
#include "platform/up_down.h"

namespace lq {
namespace {

constexpr double kClientWidth = 4230;
constexpr double kClientHeight = 1125;
constexpr int32_t kMinPoints = 1;
constexpr int32_t kMaxPoints = 100;

}  // namespace

Form9::Form9(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("Form9"));
    setWindowTitle(QStringLiteral("BaseLine補正"));
    setFont(DialogFace());
    setFixedSize(TwipsToPixels(kClientWidth), TwipsToPixels(kClientHeight));

    Label1 = MakeDialogLabel(this, "Label1", QStringLiteral("Baseline補正のpoint数 1～100"), 180, 150);
    Text1 = MakeDialogBox(this, "Text1", 180, 525, 900, 315);
    UpDown1 = new UpDown(this);
    UpDown1->setObjectName(QStringLiteral("UpDown1"));
    UpDown1->Min = kMinPoints;
    UpDown1->Max = kMaxPoints;
    UpDown1->SetValue(AveragingPoints);
    UpDown1->SetBuddy(Text1);
    SetTwipGeometry(UpDown1, 1080, 525, 255, 315);
    Command1 = MakeDialogButton(this, "Command1", QStringLiteral("ＯＫ"), 1770, 465, 1095, 420);
    Command2 = MakeDialogButton(this, "Command2", QStringLiteral("ｷｬﾝｾﾙ"), 2985, 465, 1095, 420);

    Text1->installEventFilter(this);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
}

void Form9::Text1_LostFocus() {
    int32_t v = 0;
    if (!ParseInt32(Text1->text(), v)) v = 0;
    Text1->setText(IntegerText(v < kMinPoints || v > kMaxPoints ? AveragingPoints : v));
}

void Form9::Command1_Click() {
    int32_t v = 0;
    if (!ParseInt32(Text1->text(), v)) return;
    if (v >= kMinPoints && v <= kMaxPoints) AveragingPoints = v;
    accept();
}

void Form9::Command2_Click() {
    reject();
}

bool Form9::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Text1 && event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) Text1_LostFocus();
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace lq
