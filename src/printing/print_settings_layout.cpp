/*
 * Builds Form7_1's controls as designed, placing every control in twips inside the five pages of
 * SSTab1, then wires them and loads the form. The helpers in the unnamed namespace each make one
 * kind of control and give it its object name, geometry and face: Place for captioned controls,
 * NumberBox, SpinButton, Box, FontLabel, and Exclusive for radio groups. The constructor sizes the
 * form, places the file buttons, "OK", "ｷｬﾝｾﾙ" and SSTab1, and creates Timer1. It then builds the
 * five tabs, connects the buttons and runs ConnectControls, then calls Form_Load and Form_Resize,
 * and finally centres the form. Only spectrum row 0 is made here.
 */
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QToolButton>
#include <type_traits>

#include "platform/drawing/fonts.h"
#include "platform/forms/control_builder.h"
#include "platform/forms/control_geometry.h"
#include "platform/forms/framed_box.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/spin_repeat.h"
#include "platform/forms/ui.h"
#include "printing/print_settings_dialog.h"
#include "printing/tab_pages.h"
#include "view/main_window.h"

// The form as designed: its tabs, their frames and the controls in them.

namespace lq {
namespace {

// The form's outer size in twips; the constructor takes the frame and caption twips off these
// before converting to pixels for the fixed size.
constexpr int kFormWidth = 7470;
constexpr int kFormHeight = 7725;
constexpr int32_t kFormBackColor = 0xEFEFEF;
constexpr double kTabRowTwips = 345;
constexpr double kRowTop = 480;  // row 0 of the spectrum rows in Frame0(0)
// The face given to every control made through Place; SpinButton and Box do not take it.
const QString kFace = QStringLiteral("ＭＳ Ｐゴシック");

// Builds an indexed object name such as "Picture4(20)" from "Picture4" and 20; every member array
// element is named this way.
QString Indexed(const char* name, int index) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

// A control of type T with its caption, at (left, top) with the size width x height in twips.
template <class T>
T* Place(QWidget* parent, const QString& name, const QString& caption, double left, double top, double width,
         double height, double points = 9) {
    // The branch is chosen at compile time. Buttons, labels, check boxes, radio buttons and group
    // boxes take the caption as their text or title; QComboBox has no such constructor, so
    // Combo1's caption is dropped. A QLineEdit would take the caption as its contents, which is
    // why NumberBox passes an empty one.
    T* c = nullptr;
    if constexpr (std::is_constructible_v<T, const QString&, QWidget*>)
        c = new T(caption, parent);
    else
        c = new T(parent);
    // All object names here are ASCII, so the Latin-1 conversion keeps them as written; only
    // captions carry Japanese text.
    DesignControl(c, name.toLatin1().constData(), {left, top, width, height}, {kFace, points});
    return c;
}

QLineEdit* NumberBox(QWidget* parent, const QString& name, double left, double top, double width) {
    // 285 twips high, the same height as a SpinButton, so a box and its two arrows line up in one
    // row.
    auto* box = Place<QLineEdit>(parent, name, QString(), left, top, width, 285);
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return box;
}

// One arrow button of a spin pair.
QToolButton* SpinButton(QWidget* parent, const QString& name, bool up, double left, double top) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setArrowType(up ? Qt::UpArrow : Qt::DownArrow);
    // With no focus the number box keeps the caret while an arrow is clicked, so a click on an
    // arrow does not count as leaving the box and does not run its range check.
    b->setFocusPolicy(Qt::NoFocus);
    // 240 wide and 285 high. Callers place the down arrow 240 twips left of the up arrow, so the
    // pair touches without overlapping.
    SetTwipGeometry(b, left, top, 240, 285);
    return b;
}

// A colour swatch or preview: a picture box with a thin border.
FramedBox* Box(QWidget* parent, const QString& name, double left, double top, double width, double height) {
    auto* box = new FramedBox(parent);
    box->setObjectName(name);
    SetTwipGeometry(box, left, top, width, height);
    return box;
}

QLabel* FontLabel(QWidget* parent, const QString& name, double left, double top, double width) {
    // 270 twips high, so a font row's three labels sit 15 twips lower than its "変更" button, which
    // starts 15 higher and is 300 high.
    auto* l = Place<QLabel>(parent, name, QString(), left, top, width, 270);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // The white back colour set next is only painted on a label that fills its own background.
    l->setAutoFillBackground(true);
    SetBackColor(l, 0xFFFFFF);
    return l;
}

// Radio buttons on one parent are otherwise exclusive as a single set. Option5 and Option2 share
// Frame2(2), so without their own groups the four would allow only one choice between them. A
// QButtonGroup is exclusive by default and is owned by the form, not shown.
void Exclusive(QWidget* owner, std::initializer_list<QRadioButton*> buttons) {
    auto* group = new QButtonGroup(owner);
    for (QRadioButton* b : buttons) group->addButton(b);
}

}  // namespace

// The base dialog gets the main window's Tag and "0", the value the header gives for "ｷｬﾝｾﾙ".
Form7_1::Form7_1(QWidget* parent) : AnswerDialog(parent, MainForm().Tag, QStringLiteral("0")) {
    setObjectName(QStringLiteral("Form7_1"));
    setWindowTitle(QStringLiteral("印刷の設定（座標軸・色・フォント・線幅）"));
    setFont(FormFont());
    SetBackColor(this, kFormBackColor);
    // Width drops the frame twips; height drops both the caption and the frame twips before the
    // conversion to pixels.
    setFixedSize(TwipsToPixels(kFormWidth - kFormFrameTwips),
                 TwipsToPixels(kFormHeight - kFormCaptionTwips - kFormFrameTwips));

    Frame12 =
        Place<QGroupBox>(this, QStringLiteral("Frame12"), QStringLiteral("印刷設定"), 120, 0, 3480, 780);
    Command16 = Place<QPushButton>(Frame12, QStringLiteral("Command16"), QStringLiteral("設定の読込"), 150,
                                   300, 1515, 375);
    Command14 = Place<QPushButton>(Frame12, QStringLiteral("Command14"), QStringLiteral("設定の保存"), 1800,
                                   300, 1515, 375);
    Command1 =
        Place<QPushButton>(this, QStringLiteral("Command1"), QStringLiteral("OK"), 4200, 225, 1395, 495, 12);
    // "OK" is the dialog's default button; "ｷｬﾝｾﾙ" is not.
    Command1->setDefault(true);
    Command2 = Place<QPushButton>(this, QStringLiteral("Command2"), QStringLiteral("ｷｬﾝｾﾙ"), 5820, 225, 1395,
                                  495, 12);

    SSTab1 = new TabPages(this,
                          {QStringLiteral("スペクトルの色・線幅"), QStringLiteral("印刷　座標軸名・Font等"),
                           QStringLiteral("印刷　枠・その他の線幅"), QStringLiteral("用紙と配置"),
                           QStringLiteral("書き出すもの")},
                          3, kTabRowTwips);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->setFont(FormFont());
    // SSTab1 starts at 900 twips, below Frame12, which ends at 780.
    SetTwipGeometry(SSTab1, 60, 900, 7260, 6345);

    // Timer1 exists before any tab is built, since building spectrum row 0 already runs
    // ConnectSpectrumRow.
    Timer1 = new SpinRepeat(this);
    BuildSpectrumTab();
    BuildAxisTab();
    BuildLineTab();
    BuildPaperTab();
    BuildOutputTab();

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    // currentIndexChanged also fires for index changes made in code. It is connected before
    // Form_Load runs, so an index set while loading runs Combo1_Click as well.
    connect(Combo1, &QComboBox::currentIndexChanged, this, [this] { Combo1_Click(); });
    connect(Command15, &QPushButton::clicked, this, [this] { Command15_Click(); });
    connect(Command14, &QPushButton::clicked, this, [this] { Command14_Click(); });
    connect(Command16, &QPushButton::clicked, this, [this] { Command16_Click(); });
    // toggled also fires when Check1 is ticked in code, so filling the dialog runs Check1_Click
    // too.
    connect(Check1, &QCheckBox::toggled, this, [this] { Check1_Click(); });
    // Only indexes 1 and 2: Option4(0) is never made and stays null.
    for (int16_t i : {1, 2}) {
        // A change of choice emits toggled twice, once for the button going off and once for the
        // one going on. Only the one going on calls Option4_Click, so each change runs it once
        // with the chosen index.
        connect(Option4[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) Option4_Click(i);
        });
    }

    // Runs after all five tabs are built, so every member it uses already exists.
    ConnectControls();

    // Load and resize run inside the constructor, so an opener gets a filled and laid-out form as
    // soon as it creates one. The resize comes second because it places and shows spectrum rows 1
    // and up.
    Form_Load();
    Form_Resize();
    // The form is centred on the primary screen's available area; with no primary screen it keeps
    // its default position.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
}

// ---- Building the tabs ----

void Form7_1::BuildSpectrumTab() {
    QWidget* page = SSTab1->Page(0);
    Frame0[0] = Place<QGroupBox>(page, Indexed("Frame0", 0), QStringLiteral("色の設定(スペクトル)"), 60, 780,
                                 7140, 5400);
    // The headers of two columns, the second 3300 twips (kColumnStep) to the right: "ｽﾍﾟｸﾄﾙ" at
    // 120 and 3420, "線幅(mm)" at 2100 and 5400.
    for (int c = 0; c < 2; ++c) {
        SlotHeader[c] = Place<QLabel>(Frame0[0], Indexed("SlotHeader", c), QStringLiteral("ｽﾍﾟｸﾄﾙ"),
                                      120 + c * kColumnStep, 240, 900, 225);
        WidthHeader[c] = Place<QLabel>(Frame0[0], Indexed("WidthHeader", c), QStringLiteral("線幅(mm)"),
                                       2100 + c * kColumnStep, 240, 1080, 225);
    }
    // Row 0 is the only row made while building. Its caption is set here, while the captions of
    // the later rows are not set in this file.
    MakeSpectrumRow(0);
    Label1[0]->setText(QStringLiteral("ｽﾍﾟｸﾄﾙ 1"));

    // The notes' frame fills Frame0(0) from 4530 to 5330 twips, inside the frame's 5400-twip
    // height.
    Frame5 =
        Place<QGroupBox>(Frame0[0], QStringLiteral("Frame5"), QString(), 120, 4530, 6900, kFrame5HeightTwips);
    NoteLabel[0] = Place<QLabel>(
        Frame5, Indexed("NoteLabel", 0),
        QStringLiteral("1. 色を変更したいときは、それぞれの「色パターン」をクリックしてください"), 120, 150,
        6660, 270);
    NoteLabel[1] = Place<QLabel>(Frame5, Indexed("NoteLabel", 1),
                                 QStringLiteral("2. 色の設定は表示にも反映されます"), 120, 450, 6660, 270);
}

// Row i of the spectrum rows, at row 0's place; Form_Resize places and shows rows 1 and up.
void Form7_1::MakeSpectrumRow(int16_t i) {
    // Every row is first made at row 0's place in Frame0(0). Its label is at 120, swatch at 1050
    // and width box at 2100 (570 wide, to 2670). The down arrow is at 2700 and the up arrow at
    // 2940, ending at 3180, inside the 3300-twip column step.
    QWidget* f = Frame0[0];
    Label1[i] = Place<QLabel>(f, Indexed("Label1", i), QString(), 120, kRowTop, 900, 270);
    Picture1[i] = Box(f, Indexed("Picture1", i), 1050, kRowTop, 1000, 270);
    // The box and arrows start 15 twips above the row so their 285-twip height centres on the
    // 270-twip label and swatch.
    Text1[i] = NumberBox(f, Indexed("Text1", i), 2100, kRowTop - 15, 570);
    LineDn[i] = SpinButton(f, Indexed("LineDn", i), false, 2700, kRowTop - 15);
    LineUp[i] = SpinButton(f, Indexed("LineUp", i), true, 2940, kRowTop - 15);
    // Connecting is done per row, so rows made after the constructor are wired the same way as row
    // 0.
    ConnectSpectrumRow(i);
}

void Form7_1::BuildAxisTab() {
    QWidget* page = SSTab1->Page(1);
    Frame1[0] = Place<QGroupBox>(page, Indexed("Frame1", 0), QStringLiteral("縦軸表示"), 60, 780, 3540, 2820);
    Frame1[1] =
        Place<QGroupBox>(page, Indexed("Frame1", 1), QStringLiteral("横軸表示"), 3660, 780, 3540, 2820);
    struct NameRow {
        int index;
        const char* caption;
    };
    const NameRow rows[] = {{0, "Abs."},  {1, "T(%)"},    {2, "Fl. Int."}, {3, "Log(Int.)"},
                            {20, "λ/nm"}, {21, "ν/cm-1"}, {22, "λ/μm"}};
    for (const NameRow& r : rows) {
        // Indexes below 20 are y names in Frame1(0); 20 and up are x names in Frame1(1). The row's
        // top is 270 + 345 × (index mod 20); for example, index 21 sits at 615 twips in Frame1(1).
        // Indexes 4 .. 19 are never made and stay null in the arrays.
        QGroupBox* frame = r.index < 20 ? Frame1[0] : Frame1[1];
        const double top = 270 + 345 * (r.index % 20);
        AxisNameCaption[r.index] = Place<QLabel>(frame, Indexed("AxisNameCaption", r.index),
                                                 QString::fromUtf8(r.caption), 120, top + 15, 840, 270);
        Picture4[r.index] = Box(frame, Indexed("Picture4", r.index), 960, top, 1860, 315);
        Command17[r.index] = Place<QPushButton>(frame, Indexed("Command17", r.index), QStringLiteral("変更"),
                                                2880, top, 540, 315);
    }
    struct Preset {
        QPushButton** button;
        const char* name;
        const char* caption;
        int frame, column, row;
    };
    const Preset presets[] = {
        {&Command7, "Command7", "標準(Long)に戻す", 0, 0, 0},
        {&Command18, "Command18", "標準(short)に戻す", 0, 1, 0},
        {&Command9, "Command9", "User標準-1", 0, 0, 1},
        {&Command21, "Command21", "User標準-2", 0, 1, 1},
        {&Command11, "Command11", "User標準を作成", 0, 0, 2},
        {&Command13, "Command13", "標準(Long)に戻す", 1, 0, 0},
        {&Command19, "Command19", "標準(short)に戻す", 1, 1, 0},
        {&Command8, "Command8", "User標準-1", 1, 0, 1},
        {&Command20, "Command20", "User標準-2", 1, 1, 1},
        {&Command12, "Command12", "User標準を作成", 1, 0, 2},
    };
    // Preset buttons go in two columns 1680 twips apart and rows 360 apart from 1710. For example,
    // Command21 (column 1, row 1) is at left 1800, top 2070; the row-2 buttons end at 2760, inside
    // the frames' 2820-twip height.
    for (const Preset& p : presets) {
        *p.button =
            Place<QPushButton>(Frame1[p.frame], QString::fromLatin1(p.name), QString::fromUtf8(p.caption),
                               120 + p.column * 1680, 1710 + p.row * 360, 1620, 330);
    }

    Frame1[2] = Place<QGroupBox>(page, Indexed("Frame1", 2), QStringLiteral("座標軸のフォント"), 60, 3660,
                                 7140, 1620);
    Frame1[3] = Place<QGroupBox>(page, Indexed("Frame1", 3), QStringLiteral("パラメータ等のフォント"), 60,
                                 5340, 7140, 630);
    const char* captions[] = {"縦軸数字 フォント", "横軸数字 フォント", "縦軸Label フォント",
                              "横軸Label フォント"};
    for (int k = 0; k < 5; ++k) {
        // Rows 0 .. 3 go in Frame1(2) at 270 + 330 × k. Row 4, the parameter block, is alone in
        // Frame1(3) at 270 and has no caption, which is why FontRowCaption has four elements.
        QGroupBox* frame = k < 4 ? Frame1[2] : Frame1[3];
        const double top = k < 4 ? 270 + 330 * k : 270;
        if (k < 4)
            FontRowCaption[k] = Place<QLabel>(frame, Indexed("FontRowCaption", k),
                                              QString::fromUtf8(captions[k]), 120, top, 1620, 270);
        Label50[k] = FontLabel(frame, Indexed("Label50", k), 1800, top, 2760);
        Label51[k] = FontLabel(frame, Indexed("Label51", k), 4620, top, 660);
        Label52[k] = FontLabel(frame, Indexed("Label52", k), 5340, top, 1080);
        Command3[k] = Place<QPushButton>(frame, Indexed("Command3", k), QStringLiteral("変更"), 6480,
                                         top - 15, 540, 300);
    }
}

void Form7_1::BuildLineTab() {
    QWidget* page = SSTab1->Page(2);
    Frame2[0] = Place<QGroupBox>(page, Indexed("Frame2", 0), QStringLiteral("枠等の設定(その他)"), 60, 780,
                                 4620, 2280);
    QGroupBox* f = Frame2[0];
    // The column headers and row captions of this frame are not kept in members; only their object
    // names identify them.
    Place<QLabel>(f, QStringLiteral("ColorHeader"), QStringLiteral("色"), 1260, 240, 900, 240);
    Place<QLabel>(f, QStringLiteral("LineWidthHeader"), QStringLiteral("線幅(mm)"), 2280, 240, 1080, 240);
    const char* rows[] = {"枠(座標軸)", "数字・ラベル", "目盛り", "0-表示線", "ｸﾞﾘｯﾄﾞ"};
    for (int r = 0; r < 5; ++r)
        Place<QLabel>(f, Indexed("LineRowCaption", r), QString::fromUtf8(rows[r]), 120, 510 + 330 * r, 1080,
                      270);
    // Controls sit at 495 + 330 × r, 15 twips above the row captions at 510 + 330 × r. Row 2
    // ("目盛り") has no colour box, and row 1 ("数字・ラベル") has no width box.
    auto top = [](int r) { return 495.0 + 330 * r; };
    Picture5 = Box(f, QStringLiteral("Picture5"), 1260, top(0), 900, 285);
    Picture6 = Box(f, QStringLiteral("Picture6"), 1260, top(1), 900, 285);
    Picture3 = Box(f, QStringLiteral("Picture3"), 1260, top(3), 900, 285);
    Picture2 = Box(f, QStringLiteral("Picture2"), 1260, top(4), 900, 285);
    struct WidthRow {
        QLineEdit** box;
        QToolButton** down;
        QToolButton** up;
        const char* names[3];
        int row;
    };
    const WidthRow widths[] = {
        {&Text15, &AxisWidthDown, &AxisWidthUp, {"Text15", "AxisWidthDown", "AxisWidthUp"}, 0},
        {&Text4, &GraduateWidth_Dn, &GraduateWidth_Up, {"Text4", "GraduateWidth_Dn", "GraduateWidth_Up"}, 2},
        {&Text2, &LevelDown, &LevelUp, {"Text2", "LevelDown", "LevelUp"}, 3},
        {&Text3, &GridDown, &GridUp, {"Text3", "GridDown", "GridUp"}, 4},
    };
    for (const WidthRow& w : widths) {
        *w.box = NumberBox(f, QString::fromLatin1(w.names[0]), 2280, top(w.row), 570);
        *w.down = SpinButton(f, QString::fromLatin1(w.names[1]), false, 2880, top(w.row));
        *w.up = SpinButton(f, QString::fromLatin1(w.names[2]), true, 3120, top(w.row));
    }
    // The three frame and grid checks share one column at 3540, beside rows 0, 1 and 4.
    Check11 =
        Place<QCheckBox>(f, QStringLiteral("Check11"), QStringLiteral("枠上辺"), 3540, top(0), 990, 285);
    Check12 = Place<QCheckBox>(f, QStringLiteral("Check12"), QStringLiteral("右枠"), 3540, top(1), 990, 285);
    Check14 = Place<QCheckBox>(f, QStringLiteral("Check14"), QStringLiteral("Grid"), 3540, top(4), 990, 285);

    Frame2[2] =
        Place<QGroupBox>(page, Indexed("Frame2", 2), QStringLiteral("目盛の向き"), 4740, 780, 2460, 2280);
    QGroupBox* t = Frame2[2];
    Place<QLabel>(t, QStringLiteral("TickXCaption"), QStringLiteral("横軸"), 120, 330, 1500, 270);
    Option5[0] = Place<QRadioButton>(t, Indexed("Option5", 0), QStringLiteral("内側"), 240, 630, 1020, 285);
    Option5[1] = Place<QRadioButton>(t, Indexed("Option5", 1), QStringLiteral("外側"), 1320, 630, 1020, 285);
    Place<QLabel>(t, QStringLiteral("TickYCaption"), QStringLiteral("縦軸"), 120, 1110, 1500, 270);
    Option2[0] = Place<QRadioButton>(t, Indexed("Option2", 0), QStringLiteral("右側"), 240, 1410, 1020, 285);
    Option2[1] = Place<QRadioButton>(t, Indexed("Option2", 1), QStringLiteral("左側"), 1320, 1410, 1020, 285);
    // Separate groups are needed because all four tick-direction buttons share Frame2(2); see
    // Exclusive.
    Exclusive(this, {Option5[0], Option5[1]});
    Exclusive(this, {Option2[0], Option2[1]});

    // Never shown.
    Frame2[1] =
        Place<QGroupBox>(page, Indexed("Frame2", 1), QStringLiteral("線(スペクトル)"), 60, 3180, 3000, 780);
    Text14 = NumberBox(Frame2[1], QStringLiteral("Text14"), 1260, 330, 570);
    LineWidthDown = SpinButton(Frame2[1], QStringLiteral("LineWidthDown"), false, 1860, 330);
    LineWidthUp = SpinButton(Frame2[1], QStringLiteral("LineWidthUp"), true, 2100, 330);
    // Frame2(1) is built with its controls so they exist as members but is hidden at once, as is
    // Frame2(3) below.
    Frame2[1]->hide();
    Frame2[3] = Place<QGroupBox>(page, Indexed("Frame2", 3), QString(), 3180, 3180, 4020, 1560);
    QGroupBox* h = Frame2[3];
    Option1[0] = Place<QRadioButton>(h, Indexed("Option1", 0),
                                     QStringLiteral("自動（数字の大きさに合わせる）"), 120, 240, 3780, 285);
    Option1[1] = Place<QRadioButton>(h, Indexed("Option1", 1), QStringLiteral("下記の数値を使う"), 120, 540,
                                     3780, 285);
    Exclusive(this, {Option1[0], Option1[1]});
    Place<QLabel>(h, QStringLiteral("TickMajorCaption"), QStringLiteral("目盛長(主)"), 240, 870, 1200, 270);
    Text5 = NumberBox(h, QStringLiteral("Text5"), 1500, 855, 570);
    GraduateHeight_Major_Dn = SpinButton(h, QStringLiteral("GraduateHeight_Major_Dn"), false, 2100, 855);
    GraduateHeight_Major_Up = SpinButton(h, QStringLiteral("GraduateHeight_Major_Up"), true, 2340, 855);
    Place<QLabel>(h, QStringLiteral("TickMinorCaption"), QStringLiteral("目盛長(副)"), 240, 1200, 1200, 270);
    Text6 = NumberBox(h, QStringLiteral("Text6"), 1500, 1185, 570);
    GraduateHeight_Minor_Dn = SpinButton(h, QStringLiteral("GraduateHeight_Minor_Dn"), false, 2100, 1185);
    GraduateHeight_Minor_Up = SpinButton(h, QStringLiteral("GraduateHeight_Minor_Up"), true, 2340, 1185);
    Frame2[3]->hide();
}

void Form7_1::BuildPaperTab() {
    QWidget* page = SSTab1->Page(3);
    Frame3[0] =
        Place<QGroupBox>(page, Indexed("Frame3", 0), QStringLiteral("紙の大きさ・向き"), 60, 780, 3540, 1860);
    Combo1 = Place<QComboBox>(Frame3[0], QStringLiteral("Combo1"), QString(), 240, 330, 2400, 330);
    // Item index 0 is "A3" through 6, "A4 Full Column", in this order.
    Combo1->addItems({QStringLiteral("A3"), QStringLiteral("A4"), QStringLiteral("A5"), QStringLiteral("B4"),
                      QStringLiteral("B5"), QStringLiteral("A4 Half Column"),
                      QStringLiteral("A4 Full Column")});
    // Only indexes 1 and 2 are made; Option4(0) stays null.
    Option4[1] =
        Place<QRadioButton>(Frame3[0], Indexed("Option4", 1), QStringLiteral("縦置き"), 240, 840, 1320, 285);
    Option4[2] =
        Place<QRadioButton>(Frame3[0], Indexed("Option4", 2), QStringLiteral("横置き"), 1680, 840, 1320, 285);
    Exclusive(this, {Option4[1], Option4[2]});
    Label7 = Place<QLabel>(Frame3[0], QStringLiteral("Label7"), QString(), 240, 1320, 3180, 285);

    Frame3[1] =
        Place<QGroupBox>(page, Indexed("Frame3", 1), QStringLiteral("印刷配置"), 3660, 780, 3540, 1860);
    struct Length {
        QLineEdit** box;
        const char* name;
        const char* caption;
    };
    const Length lengths[] = {{&Text17, "Text17", "縦軸長"},
                              {&Text19, "Text19", "横軸長"},
                              {&Text26, "Text26", "下辺位置"},
                              {&Text16, "Text16", "左辺位置"}};
    // Four length rows at 330 + 360 × r, each with a caption, a 900-wide number box and an "mm"
    // label, bound to Text17, Text19, Text26 and Text16 in that order.
    for (int r = 0; r < 4; ++r) {
        const double top = 330 + 360 * r;
        Place<QLabel>(Frame3[1], Indexed("LengthCaption", r), QString::fromUtf8(lengths[r].caption), 240,
                      top + 15, 1200, 270);
        *lengths[r].box = NumberBox(Frame3[1], QString::fromLatin1(lengths[r].name), 1500, top, 900);
        Place<QLabel>(Frame3[1], Indexed("LengthUnit", r), QStringLiteral("mm"), 2460, top + 15, 600, 270);
    }

    Frame3[2] = Place<QGroupBox>(page, Indexed("Frame3", 2), QStringLiteral("印刷モード（カラー／白黒）"), 60,
                                 2700, 7140, 1380);
    const char* modes[] = {"カラー印刷", "モノクロ(実線)のみ", "飾り線で印刷"};
    // Option3(m) is placed at 330 + 330 × m for print mode m, so the index is the mode number.
    for (int m = 0; m < 3; ++m)
        Option3[m] = Place<QRadioButton>(Frame3[2], Indexed("Option3", m), QString::fromUtf8(modes[m]), 240,
                                         330 + 330 * m, 4500, 285);
    Exclusive(this, {Option3[0], Option3[1], Option3[2]});

    Frame6 =
        Place<QGroupBox>(page, QStringLiteral("Frame6"), QStringLiteral("印刷ジョブ名"), 60, 4140, 7140, 780);
    Check35 = Place<QCheckBox>(Frame6, QStringLiteral("Check35"),
                               QStringLiteral("印刷ジョブ名（pdfファイル名）にデータ名を使う"), 240, 330,
                               6660, 285);
}

void Form7_1::BuildOutputTab() {
    QWidget* page = SSTab1->Page(4);
    Frame4[0] =
        Place<QGroupBox>(page, Indexed("Frame4", 0), QStringLiteral("書き出すもの"), 60, 780, 7140, 4500);
    QGroupBox* f = Frame4[0];
    // Rows are 345 twips apart from 330, so row 7 is at 2745. Check3 is indented to 600 under
    // Check1, the only check not at 240.
    auto top = [](int r) { return 330.0 + 345 * r; };
    struct Check {
        QCheckBox** box;
        const char* name;
        const char* caption;
        double left;
        int row;
    };
    const Check checks[] = {
        {&Check8, "Check8", "共通ファイル名", 240, 0},
        {&Check7, "Check7", "共通コメント", 240, 1},
        {&Check9, "Check9", "番号", 240, 2},
        {&Check1, "Check1", "ﾌｧｲﾙ名", 240, 3},
        {&Check3, "Check3", "差ﾌｧｲﾙ名", 600, 4},
        {&Check2, "Check2", "倍率", 240, 5},
        {&Check5, "Check5", "コメント", 240, 6},
        {&Check10, "Check10", "線種見本", 240, 7},
        {&Check6, "Check6", "文字・矢印・化学式", 240, 8},
    };
    for (const Check& c : checks)
        *c.box = Place<QCheckBox>(f, QString::fromLatin1(c.name), QString::fromUtf8(c.caption), c.left,
                                  top(c.row), 1800, 285);
    // Check6 is made, taking row 8, and hidden at once.
    Check6->hide();
    // The order buttons share row 2 with Check9 ("番号").
    Option6[0] =
        Place<QRadioButton>(f, Indexed("Option6", 0), QStringLiteral("小->大"), 2160, top(2), 1080, 285);
    Option6[1] =
        Place<QRadioButton>(f, Indexed("Option6", 1), QStringLiteral("大->小"), 3300, top(2), 1080, 285);
    Exclusive(this, {Option6[0], Option6[1]});

    // The sample width and length controls sit on row 7, beside Check10 ("線種見本").
    const double t = top(7);
    Place<QLabel>(f, QStringLiteral("SampleWidthCaption"), QStringLiteral("線幅"), 2160, t + 15, 540, 270);
    Text27 = NumberBox(f, QStringLiteral("Text27"), 2760, t, 600);
    WidthDown1 = SpinButton(f, QStringLiteral("WidthDown1"), false, 3390, t);
    WidthUp1 = SpinButton(f, QStringLiteral("WidthUp1"), true, 3630, t);
    Place<QLabel>(f, QStringLiteral("SampleWidthUnit"), QStringLiteral("mm"), 3900, t + 15, 420, 270);
    Place<QLabel>(f, QStringLiteral("SampleLengthCaption"), QStringLiteral("線長"), 4440, t + 15, 540, 270);
    Text32 = NumberBox(f, QStringLiteral("Text32"), 5040, t, 600);
    SampleLengthDown = SpinButton(f, QStringLiteral("SampleLengthDown"), false, 5670, t);
    SampleLengthUP = SpinButton(f, QStringLiteral("SampleLengthUP"), true, 5910, t);
    Place<QLabel>(f, QStringLiteral("SampleLengthUnit"), QStringLiteral("mm"), 6180, t + 15, 420, 270);

    // Row 9 is used because row 8 belongs to the hidden Check6. The label is 45 twips lower than
    // the button so its 270-twip height centres on the button's 360: (360 − 270) / 2 = 45.
    Place<QLabel>(f, QStringLiteral("PlacementCaption"), QStringLiteral("パラメータの配置を標準にする"), 240,
                  top(9) + 45, 3600, 270);
    Command15 =
        Place<QPushButton>(f, QStringLiteral("Command15"), QStringLiteral("実行"), 3900, top(9), 900, 360);
}

}  // namespace lq
