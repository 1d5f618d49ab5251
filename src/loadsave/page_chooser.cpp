#include "loadsave/page_chooser.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "formats/state.h"
#include "platform/control_geometry.h"
#include "platform/fonts.h"
#include "platform/number_text.h"
#include "platform/rounding.h"
#include "platform/ui.h"
#include "platform/up_down.h"
#include "view/main_window.h"

namespace lq {
namespace {

constexpr int kFormWidth = 4335;
constexpr int kFormHeight = 1140;
constexpr int32_t kDesignMax = 2000;

QFont Proportional(double points) { return FontOfFace(QStringLiteral("ＭＳ Ｐゴシック"), points); }

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, int left, int top) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setFont(Proportional(9.75));
    SetTwipLeft(l, left);
    SetTwipTop(l, top);
    FitLabelToText(l);
    return l;
}

// The whole number a text stands for, halves to even; 0 for a text that is no number.
int64_t WholeNumberOf(const QString& text) {
    double v = 0;
    if (!ParseNumber(text, v)) return 0;
    return static_cast<int64_t>(RoundHalfEven(std::clamp(v, -1e12, 1e12)));
}

}  // namespace

Form14::Form14(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("Form14"));
    setWindowTitle(QStringLiteral("データの選択"));
    setFont(Proportional(9.75));
    setFixedSize(TwipsToPixels(kFormWidth), TwipsToPixels(kFormHeight));

    // Label1 is right-aligned: its right edge stays where the design puts it, whatever the text.
    Label1 = MakeLabel(this, "Label1", QStringLiteral("データ番号(1-100)"), 195, 330);
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label1->setFixedWidth(TwipsToPixels(1785 - 60 - 195));

    Text1 = new QLineEdit(QStringLiteral("Text1"), this);
    Text1->setObjectName(QStringLiteral("Text1"));
    SetTwipGeometry(Text1, 1785, 270, 870, 285);

    UpDown1 = new UpDown(this);
    UpDown1->setObjectName(QStringLiteral("UpDown1"));
    UpDown1->Min = 1;
    UpDown1->Max = kDesignMax;
    UpDown1->Increment = 1;
    UpDown1->SetValue(1);
    UpDown1->SetBuddy(Text1);
    SetTwipGeometry(UpDown1, 2656, 270, 240, 285);

    Command1 = new QPushButton(QStringLiteral("OK"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setFont(Proportional(11.25));
    Command1->setDefault(true);
    SetTwipGeometry(Command1, 2955, 240, 1185, 345);
    Command2 = new QPushButton(QStringLiteral("Cancel"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setFont(Proportional(11.25));
    SetTwipGeometry(Command2, 2925, 705, 1185, 345);

    Label4 = MakeLabel(this, "Label4", QStringLiteral("Delay(ns)="), 930, 765);
    Label3 = MakeLabel(this, "Label3", QStringLiteral("Label3"), 1800, 765);
    Label3->setEnabled(false);

    connect(Text1, &QLineEdit::textChanged, this, [this] { Text1_Change(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
}

void Form14::Prepare(int32_t pages) {
    UpDown1->Max = pages;
    Label1->setText(QStringLiteral("データ番号(1-") + FormatNumber(pages, QStringLiteral("###)")));
    Text1->setText(QStringLiteral(" 1"));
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
    // The delay stands right of its caption, also where the caption's face is wider than designed.
    const int captionEnd = Label4->x() + Label4->width() + 2;
    if (Label3->x() < captionEnd) Label3->move(captionEnd, Label3->y());
}

void Form14::Command1_Click() {
    int64_t p = WholeNumberOf(Text1->text());
    if (p <= 0) p = 1;
    if (p > UpDown1->Max) p = UpDown1->Max;
    Answer(IntegerText(p));
}

void Form14::Command2_Click() { Answer(QStringLiteral("0")); }

void Form14::Answer(const QString& tag) {
    MainForm().Tag = tag;
    answered_ = true;
    QDialog::done(QDialog::Accepted);
}

void Form14::reject() { Command2_Click(); }

// Closed without an answer: as Cancel.
void Form14::done(int result) {
    if (!answered_) {
        answered_ = true;
        MainForm().Tag = QStringLiteral("0");
    }
    QDialog::done(result);
}

}  // namespace lq
