// The main window's controls with their design properties, its load handler and its close request.

#include "view/main_window.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <algorithm>

#include "core/run_end.h"
#include "core/state.h"
#include "formats/reading/reader_contract.h"
#include "platform/drawing/fonts.h"
#include "platform/forms/control_builder.h"
#include "platform/forms/control_geometry.h"
#include "platform/forms/eliding_label.h"
#include "platform/forms/ui.h"
#include "view/state.h"

namespace lq {
namespace {

QPointer<UV_Form1> g_mainForm;
std::vector<MainFormInstaller> g_installers;

constexpr int32_t kFormBackColor = 0xEFEFEF;

QFont DesignFont(const char* face, double points, bool bold = false) {
    QFont f = FontOfFace(QString::fromUtf8(face), points);
    f.setBold(bold);
    return f;
}

FaceAndSize Face(const char* face, double points) {
    return {QString::fromUtf8(face), points};
}

QPushButton* TabButton(QWidget* parent, const char* name, const char* text, const TwipRect& rect,
                       const FaceAndSize& font) {
    QPushButton* b = NewButton(parent, name, QString::fromUtf8(text), rect, font);
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

PictureBox* WhitePictureBox(QWidget* parent, const char* name, const FaceAndSize& font) {
    auto* p = NewControl<PictureBox>(parent, name, {}, font);
    p->SetBackColor(0xFFFFFF);
    p->SetForeColor(0x000000);
    return p;
}

}  // namespace

UV_Form1::UV_Form1(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("UV_Form1"));
    BuildControls();
    BuildMenus();
    Form_Load();
}

UV_Form1::~UV_Form1() = default;

// The controls as they are at design time: element 0 of each row array; Form_Load adds the rest.
void UV_Form1::BuildControls() {
    setWindowTitle(QStringLiteral(" UV/RF/IR"));
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("Form"));
    central->setFont(DesignFont("Arial", 12));
    SetBackColor(central, kFormBackColor);
    setCentralWidget(central);

    Picture1 = WhitePictureBox(central, "Picture1", Face("System", 13.5));
    Picture1->setAcceptDrops(true);
    Picture1->setMouseTracking(true);
    Picture1->setFocusPolicy(Qt::StrongFocus);
    Picture3 = WhitePictureBox(central, "Picture3", Face("ＭＳ ゴシック", 11.25));
    Picture5 = WhitePictureBox(central, "Picture5", Face("ＭＳ ゴシック", 11.25));
    connect(Picture1, &PictureBox::MouseDown, this, &UV_Form1::Picture1_MouseDown);
    connect(Picture1, &PictureBox::MouseMove, this, &UV_Form1::Picture1_MouseMove);
    connect(Picture1, &PictureBox::MouseUp, this, &UV_Form1::Picture1_MouseUp);
    connect(Picture3, &PictureBox::Click, this, &UV_Form1::Picture3_Click);
    connect(Picture3, &PictureBox::DblClick, this, &UV_Form1::Picture3_DblClick);
    connect(Picture5, &PictureBox::Click, this, &UV_Form1::Picture5_Click);
    connect(Picture5, &PictureBox::DblClick, this, &UV_Form1::Picture5_DblClick);

    Command1 = TabButton(central, "Command1", "描画", {0, 0, 1215, 480}, Face("ＭＳ 明朝", 12));
    Command2 = TabButton(central, "Command2", "変更", {0, 0, 615, 255}, Face("ＭＳ ゴシック", 9.75));
    Command3 = TabButton(central, "Command3", "変更", {0, 0, 615, 255}, Face("ＭＳ ゴシック", 9.75));
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    // The comment editors (view/comment_editors.cpp) answer the two edit requests.
    connect(this, &UV_Form1::SlotCommentEditRequested, this, &UV_Form1::EditSlotComment);
    connect(this, &UV_Form1::CommonCommentEditRequested, this, &UV_Form1::EditCommonComment);

    rowGroup_ = new QButtonGroup(this);
    rowGroup_->setExclusive(true);
    BuildRow(0);
    Option1[0]->setChecked(true);

    const FaceAndSize headerFont = Face("ＭＳ Ｐゴシック", 9.75);
    Label11 = NewLabel(central, "Label11", QStringLiteral("Data"), {}, headerFont);
    Label1 = NewLabel(central, "Label1", QStringLiteral("ﾌｧｲﾙ名"), {}, Face("ＭＳ Ｐゴシック", 12));
    Label1->setAlignment(Qt::AlignCenter);
    Label3 = NewLabel(central, "Label3", QStringLiteral("表示倍率(ｸﾘｯｸ)"), {}, headerFont);
    for (size_t k = 0; k < Label4.size(); ++k) {
        Label4[k] = NewLabel(central, "Label4", QString(), {}, Face("ＭＳ 明朝", 12));
        Label4[k]->setProperty("Index", static_cast<int>(k));
    }
    for (size_t k = 0; k < Label6.size(); ++k) {
        Label6[k] = NewLabel(central, "Label6", QString(), {}, Face("ＭＳ 明朝", 9));
        Label6[k]->setProperty("Index", static_cast<int>(k));
    }
    Label15 = NewLabel(central, "Label15", QString(), {}, Face("ＭＳ 明朝", 12));
    SetForeColor(Label15, 0x0000FF);
    Label10 = NewLabel(central, "Label10", QStringLiteral("コメント："), {}, headerFont);
    Label14 = NewLabel(central, "Label14", QStringLiteral("共通コメント："), {}, headerFont);
    Label13 = NewLabel(central, "Label13",
                       QStringLiteral("コメントの変更は、コメント内容をダブルクリックしてください"), {},
                       Face("ＭＳ ゴシック", 9));
    Label5 = NewLabel(central, "Label5", QString(), {}, Face("ＭＳ 明朝", 12));
    SetForeColor(Label5, 0x0000FF);
    // The three fixed labels are as wide as their texts.
    for (QLabel* l : {Label10, Label14, Label13}) FitLabelToText(l);

    autoSizeLabels_ = {Label11, Label1, Label3, Label15, Label5};
    for (QLabel* l : Label4) autoSizeLabels_.push_back(l);
    for (QLabel* l : Label6) autoSizeLabels_.push_back(l);
    FitAutoSizeLabels();

    // The baseline notice stands over the plot's top margin.
    Label15->raise();
}

// One list row: the row button, the file-name cell and the magnification cell of slot i.
void UV_Form1::BuildRow(int i) {
    QWidget* central = centralWidget();
    auto* option = new QRadioButton(QString::number(i + 1), central);
    option->setObjectName(QStringLiteral("Option1"));
    option->setProperty("Index", i);
    option->setFont(DesignFont("ＭＳ Ｐゴシック", 9.75, true));
    SetBackColor(option, kFormBackColor);
    rowGroup_->addButton(option, i);
    Option1[i] = option;

    auto* file = new ElidingLabel(central);
    file->setObjectName(QStringLiteral("Label2"));
    file->setProperty("Index", i);
    file->setFont(DesignFont("ＭＳ Ｐ明朝", 9.75));
    SetBackColor(file, 0x000000);
    SetForeColor(file, 0xFFFFFF);
    file->setAcceptDrops(true);
    Label2[i] = file;

    auto* magnification = new QLabel(central);
    magnification->setObjectName(QStringLiteral("Label"));
    magnification->setProperty("Index", i);
    magnification->setFont(DesignFont("ＭＳ Ｐ明朝", 9));
    SetBackColor(magnification, 0xFFFFFF);
    SetForeColor(magnification, 0x000000);
    SetTwipWidth(magnification, 900);
    Label[i] = magnification;

    if (i > 0) {
        // Copies of element 0 start where it stands, hidden until the layout shows them.
        option->setGeometry(Option1[0]->geometry());
        file->setGeometry(Label2[0]->geometry());
        magnification->setGeometry(Label[0]->geometry());
        option->hide();
        file->hide();
        magnification->hide();
    }
    connect(option, &QRadioButton::clicked, this, [this, i] { Option1_Click(static_cast<int16_t>(i)); });
}

void UV_Form1::Form_Load() {
    for (int i = 1; i < kListRows; ++i) BuildRow(i);

    // The cursors map positions through the frame before the first repaint has built it.
    PlotFrame.Width = 500;
    MainWindowReady = 0;

    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        // 90 % of the screen, frame and caption included, 5 % in from its top left corner.
        const QRect s = screen->geometry();
        const double width = PixelsToTwips(s.width()) * 0.9;
        const double height = PixelsToTwips(s.height()) * 0.9;
        resize(TwipsToPixels(width - kFormFrameTwips),
               TwipsToPixels(height - kFormCaptionTwips - kFormFrameTwips));
        move(s.x() + TwipsToPixels(PixelsToTwips(s.width()) * 0.05),
             s.y() + TwipsToPixels(PixelsToTwips(s.height()) * 0.05));
    }

    Label15->setText(QString());
    SelectedSpectrum = 0;
    Option1[0]->setChecked(true);

    for (int i = 0; i < kListRows; ++i) {
        Label2[i]->setText(QStringLiteral(" "));
        Label2[i]->setToolTip(QStringLiteral(" "));
        Label[i]->setText(QStringLiteral(" "));
    }

    for (int i = 1; i < kListRows; ++i) CreateSlotMenuItems(i);
    for (SlotMenu* menu : SlotMenus())
        for (int i = 0; i < kListRows; ++i)
            (*menu)[i]->setText(QStringLiteral("ｽﾍﾟｸﾄﾙ No. ") + QString::number(i + 1));

    WatchControls();
    // The readers' status texts show in the red label while this window is loaded.
    SetStatusTextSink([form = QPointer<UV_Form1>(this)](const QString& text) {
        if (form) form->Label5->setText(text);
    });
    MainWindowReady = 1;
}

void UV_Form1::closeEvent(QCloseEvent* event) {
    // A close from the window's close box or system menu comes from the window system; a close by
    // program code does not.
    int16_t cancel = 0;
    Form_QueryUnload(cancel, event->spontaneous() ? 0 : 1);
    if (cancel != 0) {
        event->ignore();
        return;
    }
    event->accept();
    // The main window is the program: once it closes, the run is over (the exit command has
    // already ended it when it ran).
    if (!RunEnded) EndRun();
}

void UV_Form1::Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode) {
    if (UnloadMode != 0) return;
    m71->trigger();  // the exit command, as the run connected it
    Cancel = ExitCancelled != 0 ? 1 : 0;
}

void AddMainFormInstaller(MainFormInstaller installer) {
    if (!installer || std::find(g_installers.begin(), g_installers.end(), installer) != g_installers.end())
        return;
    g_installers.push_back(installer);
    if (g_mainForm) installer(*g_mainForm);
}

UV_Form1& MainForm() {
    if (!g_mainForm) {
        g_mainForm = new UV_Form1();
        for (MainFormInstaller installer : g_installers) installer(*g_mainForm);
    }
    return *g_mainForm;
}

UV_Form1* MainFormIfLoaded() {
    return g_mainForm.data();
}

void UnloadMainForm() {
    UV_Form1* form = g_mainForm.data();
    if (!form) return;
    // The window may be unloading from one of its own handlers (the exit command run by its close
    // request or its menu): it goes once control is back in the event loop.
    g_mainForm.clear();
    form->hide();
    form->deleteLater();
    MainWindowReady = 0;
}

}  // namespace lq
