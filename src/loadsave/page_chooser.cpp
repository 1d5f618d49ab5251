#include "loadsave/page_chooser.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "base/text/number_text.h"
#include "base/text/rounding.h"
#include "formats/reading/state.h"
#include "platform/forms/control_builder.h"
#include "platform/forms/control_geometry.h"
#include "platform/forms/ui.h"
#include "platform/forms/up_down.h"
#include "view/main_window.h"

namespace lq {
namespace {

constexpr int kFormWidth = 4335;
constexpr int kFormHeight = 1140;
constexpr int32_t kDesignMax = 2000;

// The whole number a text stands for, halves to even; 0 for a text that is no number.
int64_t WholeNumberOf(const QString& text) {
    double v = 0;
    if (!ParseNumber(text, v)) return 0;
    return static_cast<int64_t>(RoundHalfEven(std::clamp(v, -1e12, 1e12)));
}

}  // namespace

Form14::Form14(QWidget* parent) : AnswerDialog(parent, MainForm().Tag, QStringLiteral("0")) {
    setObjectName(QStringLiteral("Form14"));
    setWindowTitle(QStringLiteral("データの選択"));
    setFont(FormFont(9.75));
    setFixedSize(TwipsToPixels(kFormWidth), TwipsToPixels(kFormHeight));

    // Label1 is right-aligned: its right edge stays where the design puts it, whatever the text.
    Label1 = NewLabel(this, "Label1", QStringLiteral("データ番号(1-100)"), {195, 330}, {kFormFace, 9.75});
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label1->setFixedWidth(TwipsToPixels(1785 - 60 - 195));

    Text1 = NewControl<QLineEdit>(this, "Text1", {1785, 270, 870, 285});
    Text1->setText(QStringLiteral("Text1"));

    UpDown1 = NewControl<UpDown>(this, "UpDown1", {2656, 270, 240, 285});
    UpDown1->Min = 1;
    UpDown1->Max = kDesignMax;
    UpDown1->Increment = 1;
    UpDown1->SetValue(1);
    UpDown1->SetBuddy(Text1);

    Command1 = NewButton(this, "Command1", QStringLiteral("OK"), {2955, 240, 1185, 345}, {kFormFace, 11.25});
    Command1->setDefault(true);
    Command2 =
        NewButton(this, "Command2", QStringLiteral("Cancel"), {2925, 705, 1185, 345}, {kFormFace, 11.25});

    Label4 = NewLabel(this, "Label4", QStringLiteral("Delay(ns)="), {930, 765}, {kFormFace, 9.75});
    Label3 = NewLabel(this, "Label3", QStringLiteral("Label3"), {1800, 765}, {kFormFace, 9.75});
    Label3->setEnabled(false);

    connect(Text1, &QLineEdit::textChanged, this, [this] { Text1_Change(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
}

void Form14::Prepare(int32_t pages) {
    UpDown1->Max = pages;
    Label1->setText(QStringLiteral("データ番号(1-") + FormatNumber(pages, QStringLiteral("###)")));
    FitToPages(pages);
    Text1->setText(QStringLiteral(" 1"));
}

// The range text and the delays of the file's pages may be drawn wider than the design leaves room
// for (four digits of pages, a delay of many digits): the page box and the buttons move right by
// what they need, and the window grows by it.
void Form14::FitToPages(int32_t pages) {
    const int blank = Label1->fontMetrics().horizontalAdvance(QLatin1Char(' '));
    const int rangeWider =
        std::max(0, Label1->fontMetrics().horizontalAdvance(Label1->text()) - Label1->width());
    int delayWidth = 0;
    const int64_t last = std::min<int64_t>(pages, static_cast<int64_t>(TransientDelays.size()));
    for (int64_t p = 0; p < last; ++p)
        delayWidth = std::max(delayWidth, Label3->fontMetrics().horizontalAdvance(
                                              SingleText(TransientDelays[static_cast<size_t>(p)])));
    const int delayLeft = std::max(Label3->x(), Label4->x() + Label4->width() + blank);
    const int delayWider = std::max(0, delayLeft + delayWidth + blank - Command2->x());
    const int buttonsWider = std::max(rangeWider, delayWider);
    if (buttonsWider == 0) return;
    Label1->setFixedWidth(Label1->width() + rangeWider);
    for (QWidget* w : {static_cast<QWidget*>(Text1), static_cast<QWidget*>(UpDown1)})
        w->move(w->x() + rangeWider, w->y());
    for (QWidget* w : {Command1, Command2}) w->move(w->x() + buttonsWider, w->y());
    setFixedSize(width() + buttonsWider, height());
}

// The delay of the page typed in; a text that is no number shows 0, a page the file does not have
// shows nothing.
void Form14::Text1_Change() {
    double v = 0;
    if (!ParseNumber(Text1->text(), v)) {
        Label3->setText(QStringLiteral("0"));
    } else {
        const int64_t p = WholeNumberOf(Text1->text());
        const int64_t last = std::min<int64_t>(UpDown1->Max, static_cast<int64_t>(TransientDelays.size()));
        Label3->setText(p >= 1 && p <= last ? SingleText(TransientDelays[static_cast<size_t>(p - 1)]) : QString());
    }
    FitLabelToText(Label3);
    // The delay stands a blank right of its caption, also where the caption's face is wider than
    // designed.
    const int captionEnd =
        Label4->x() + Label4->width() + Label4->fontMetrics().horizontalAdvance(QLatin1Char(' '));
    if (Label3->x() < captionEnd) Label3->move(captionEnd, Label3->y());
}

void Form14::Command1_Click() {
    int64_t p = WholeNumberOf(Text1->text());
    if (p <= 0) p = 1;
    if (p > UpDown1->Max) p = UpDown1->Max;
    Answer(IntegerText(p));
}

void Form14::Command2_Click() { Answer(QStringLiteral("0")); }

}  // namespace lq
