/*
 * Builds the batch ASCII save dialog and turns its input into the batch-save globals. The
 * constructor makes one check box per slot up to LastBox(), the two buttons and a frame of range
 * fields. Form_Resize then places the boxes in two columns, hangs the frame below the first column
 * and fixes the window size, measuring captions in the installed font. The save button parses the
 * three fields, checks the grid through GridProblem when a box is ticked, writes BatchSelection
 * and BatchSaveStart/End/Step, and answers through AnswerDialog; the cancel button only answers.
 */
#include "loadsave/batch_save_dialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <cstdint>
#include <limits>

#include "base/text/number_text.h"
#include "core/message_box.h"
#include "core/state.h"
#include "formats/text_tables/ascii_writers.h"
#include "formats/reading/state.h"
#include "platform/drawing/fonts.h"
#include "platform/forms/control_builder.h"
#include "platform/forms/control_geometry.h"
#include "platform/forms/ui.h"
#include "view/main_window.h"

namespace lq {
namespace {

constexpr int kFormWidth = 8130;
// Left, top, width and height of box 0 in twips; every other box takes this size and is placed
// from it in kBoxPitch steps down a column.
constexpr TwipRect kFirstBox{300, 600, 4000, 300};
constexpr int kBoxPitch = 330;
constexpr int kFrameLeft = 660;
constexpr int kFrameWidth = 7305;
constexpr int kFrameHeight = 1590;
constexpr int kFrameGap = 450;  // from the top of the last box of the first column
constexpr int kBottomMargin = 600;
constexpr int32_t kHintColor = 0x0000FF;  // red
const QString kCaption = QStringLiteral("一括ASCII保存");

// MaxEditingSpectrum held to 0 .. kSlotCount - 1, so a negative value still gives one box; the
// constructor and Form_Resize both index Check1 up to this value.
int16_t LastBox() {
    return static_cast<int16_t>(std::clamp<int32_t>(MaxEditingSpectrum, 0, kSlotCount - 1));
}

}  // namespace

Form13::Form13(QWidget* parent) : AnswerDialog(parent, MainForm().Tag, QStringLiteral("CANCEL")) {
    setObjectName(QStringLiteral("Form13"));
    setWindowTitle(kCaption);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFont(FontOfFace(kFormFace, 9.75));

    Command1 = NewButton(this, "Command1", QStringLiteral("保存実行"), {2880, 90, 1200, 330});
    Command2 = NewButton(this, "Command2", QStringLiteral("キャンセル"), {4335, 90, 1200, 330});
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });

    // Each box starts on kFirstBox and is moved by Form_Resize; its caption is the slot number
    // plus one, so slot 0 reads "1".
    for (int16_t i = 0; i <= LastBox(); ++i) {
        auto* box = NewControl<QCheckBox>(this, "Check1", kFirstBox);
        box->setProperty("Index", static_cast<int>(i));
        box->setText(IntegerText(i + 1));
        Check1.push_back(box);
    }

    Frame1 = NewControl<QWidget>(this, "Frame1", {kFrameLeft, 0, kFrameWidth, kFrameHeight});
    Label2 = NewLabel(Frame1, "Label2", QStringLiteral("保存範囲"), {0, 60});
    Text1 = NewControl<QLineEdit>(Frame1, "Text1", {900, 0, 1200, 330});
    Label3 = NewLabel(Frame1, "Label3", QStringLiteral("～"), {2160, 75});
    Text2 = NewControl<QLineEdit>(Frame1, "Text2", {2430, 0, 1200, 345});
    Label4 = NewLabel(Frame1, "Label4", QStringLiteral("nm"), {3675, 150});
    Label6 = NewLabel(Frame1, "Label6", QStringLiteral("Data間隔"), {15, 525});
    Text3 = NewControl<QLineEdit>(Frame1, "Text3", {900, 480, 1215, 315});
    Text3->setText(QStringLiteral("0.5"));
    Label7 = NewLabel(Frame1, "Label7", QStringLiteral("nm"), {2160, 585});
    Label1 = NewLabel(
        Frame1, "Label1",
        QStringLiteral("１．一括して保存するデータにチェックを付けてください（一つのファイルにします）。　"),
        {45, 840});
    Label5 = NewLabel(
        Frame1, "Label5",
        QStringLiteral("２．保存する範囲を指定してください。(Defaultで一番上のデータの範囲にしています)"),
        {60, 1230});
    SetForeColor(Label1, kHintColor);
    SetForeColor(Label5, kHintColor);

    Form_Resize();
}

void Form13::Form_Resize() {
    const int16_t last = LastBox();
    // Last index of the first column: with last = 9, h = 4 puts boxes 0..4 on the left and 5..9 on
    // the right; with last = 0 only one column is used.
    const int16_t h = static_cast<int16_t>(last / 2);
    // A column is as wide as its designed box, or as the widest caption where a slot's path is
    // drawn wider in the installed face.
    int boxWidth = TwipsToPixels(kFirstBox.width);
    for (QCheckBox* box : Check1) boxWidth = std::max(boxWidth, box->sizeHint().width());
    double top = kFirstBox.top;
    int captionsRight = 0;
    for (int16_t i = 0; i <= last; ++i) {
        if (i > 0) top += kBoxPitch;
        int left = TwipsToPixels(kFirstBox.left);
        // The second column restarts at the first box's top; with h = 4, box 4 stands at 1920
        // twips and box 5 goes back to 600.
        if (i == h + 1) top = kFirstBox.top;
        if (i > h) left += boxWidth;
        QCheckBox* box = Check1[static_cast<size_t>(i)];
        box->setGeometry(left, TwipsToPixels(top), boxWidth, TwipsToPixels(kFirstBox.height));
        box->setVisible(true);
        captionsRight = std::max(captionsRight, left + box->sizeHint().width());
    }
    // With h = 4 this gives 600 + 1320 + 450 = 2370 twips. The second column never holds more
    // boxes than the first, so it cannot reach the frame.
    const double frameTop = kFirstBox.top + kBoxPitch * h + kFrameGap;
    Frame1->move(TwipsToPixels(kFrameLeft), TwipsToPixels(frameTop));
    // The frame and the form grow where the installed face draws the hints wider than designed.
    int right = 0;
    for (QWidget* w : Frame1->findChildren<QWidget*>()) right = std::max(right, w->x() + w->width());
    Frame1->resize(std::max(TwipsToPixels(kFrameWidth), right), TwipsToPixels(kFrameHeight));
    // The window holds the frame and every box's caption, with the boxes' margin on their right.
    const int width = std::max({TwipsToPixels(kFormWidth - kFormFrameTwips), Frame1->x() + Frame1->width(),
                                captionsRight + TwipsToPixels(kFirstBox.left)});
    setFixedSize(
        width, TwipsToPixels(frameTop + kFrameHeight + kBottomMargin - kFormFrameTwips - kFormCaptionTwips));
}

// The checks run in order: ordering, then interval, then point count. The negated comparisons also
// turn away NaN values. A count equal to the int64 maximum is reported without a number.
QString Form13::GridProblem(float start, float end, float step) const {
    if (!(start < end)) return QStringLiteral("保存範囲の始めの値が終わりの値より小さくありません");
    if (!(step > 0)) return QStringLiteral("Data間隔が0以下です");
    const int64_t points = BatchGridPoints(start, end, step);
    if (points > kMaxBatchGridPoints) {
        const QString count =
            points == std::numeric_limits<int64_t>::max() ? QString() : QStringLiteral("（%1点）").arg(points);
        return QStringLiteral("Data間隔が小さすぎて、データ点の数が多すぎます") + count +
               QStringLiteral("。\r保存できるのは%1点までです。Data間隔を大きくするか、保存範囲を狭くしてください。")
                   .arg(kMaxBatchGridPoints);
    }
    return QString();
}

void Form13::Command1_Click() {
    const bool ticked =
        std::any_of(Check1.begin(), Check1.end(), [](QCheckBox* b) { return b->isChecked(); });
    // Seeding with the stored settings is what lets a field that ParseSingle cannot read fall back
    // to its earlier value.
    float start = BatchSaveStart;
    float end = BatchSaveEnd;
    float step = BatchSaveStep;
    ParseSingle(Text1->text(), start);
    ParseSingle(Text2->text(), end);
    ParseSingle(Text3->text(), step);
    // The grid is checked only when something will be saved; with no box ticked the values are
    // stored unchecked and the answer is CANCEL.
    if (ticked) {
        const QString problem = GridProblem(start, end, step);
        if (!problem.isEmpty()) {
            ShowMessage(problem, kStyleOk | kStyleExclamation, kCaption);
            return;
        }
    }
    // Entries of BatchSelection that have no box are cleared to 0, so earlier ticks of slots
    // beyond LastBox() do not survive.
    for (size_t i = 0; i < BatchSelection.size(); ++i)
        BatchSelection[i] = i < Check1.size() && Check1[i]->isChecked() ? 1 : 0;
    BatchSaveStart = start;
    BatchSaveEnd = end;
    BatchSaveStep = step;
    Answer(ticked ? QStringLiteral("OK") : QStringLiteral("CANCEL"));
}

void Form13::Command2_Click() {
    Answer(QStringLiteral("CANCEL"));
}

}  // namespace lq
