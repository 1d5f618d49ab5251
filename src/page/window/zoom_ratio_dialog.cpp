/*
 * Builds the zoom ratio dialog from twip rectangles through the control builder and makes UpDown1
 * step Text1. OK reads the typed percent, clamps it to UpDown1's range and answers it as a ratio;
 * cancel answers "0".
 */
#include "page/window/zoom_ratio_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "base/text/number_text.h"
#include "core/state.h"
#include "platform/forms/control_builder.h"
#include "platform/forms/up_down.h"

namespace lq {
namespace {

const FaceAndSize kFont{kFormFace, 9};
constexpr int32_t kMinimumPercent = 50;

}  // namespace

Form81::Form81(QWidget* parent) : AnswerDialog(parent, DialogString, QStringLiteral("0")) {
    setObjectName(QStringLiteral("Form81"));
    setWindowTitle(QStringLiteral("拡大率"));
    // The fixed size is 200 by 100 pixels, so the dialog cannot be resized.
    setFixedSize(3000 / 15, 1500 / 15);
    // A zero width and height make DesignControl size the label to its text.
    Label1 = NewLabel(this, "Label1", QStringLiteral("倍率(%)"), {120, 200, 0, 0}, kFont);
    Text1 = NewControl<QLineEdit>(this, "Text1", {1000, 150, 900, 330}, kFont);
    UpDown1 = NewControl<UpDown>(this, "UpDown1", {1900, 150, 255, 330});
    UpDown1->Min = kMinimumPercent;
    UpDown1->Max = 400;
    UpDown1->Increment = 10;
    UpDown1->SetBuddy(Text1);
    Command1 = NewButton(this, "Command1", QStringLiteral("OK"), {240, 750, 1100, 420}, kFont);
    Command2 = NewButton(this, "Command2", QStringLiteral("ｷｬﾝｾﾙ"), {1560, 750, 1100, 420}, kFont);
    Command1->setDefault(true);
    connect(Command1, &QPushButton::clicked, this, &Form81::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form81::Command2_Click);
}

void Form81::Command1_Click() {
    int16_t typed = 0;
    // Empty or unparsable text becomes 0, which the clamp below then raises to 50 (an answer of
    // 0.5).
    if (!ParseInt16(Text1->text(), typed)) typed = 0;
    // The value is widened to 32 bits so it compares directly with Min and Max.
    int32_t v = typed;
    if (UpDown1->Min > v)
        v = UpDown1->Min;
    else if (UpDown1->Max < v)
        v = UpDown1->Max;
    // For example, 150 typed is answered as 1.5, and 30 is raised to 50 and answered as 0.5.
    Answer(DoubleText(v / 100.0));
}

void Form81::Command2_Click() {
    Answer(QStringLiteral("0"));
}

}  // namespace lq
