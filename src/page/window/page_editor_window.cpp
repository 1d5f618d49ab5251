#include "page/window/page_editor_window.h"

#include <QAction>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSlider>
#include <QToolButton>

#include "base/files/paths.h"
#include "core/state.h"
#include "markup/format_tool_bar.h"
#include "page/model/state.h"
#include "page/undo/undo_stack.h"
#include "page/window/page_editor_hooks.h"
#include "platform/forms/control_builder.h"
#include "platform/forms/control_geometry.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/tool_bar.h"

namespace lq {
namespace {

constexpr double kCmdFrameTwips = 1320;
constexpr double kToolbarTwips = 420;
constexpr double kScrollBarTwips = 255;
const FaceAndSize kUiFont{kFormFace, 9};

// The first "Temp<n>.temp" in the private temporary folder that no file holds.
QString FreeScratchName() {
    const QString folder = PrivateTempFolder();
    QString name;
    for (long long n = 0; n < 100000000; ++n) {
        name = JoinPath(folder, QStringLiteral("Temp%1.temp").arg(n));
        if (!QFileInfo::exists(name)) break;
    }
    return name;
}

}  // namespace

Form8::Form8(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Form8"));
    setWindowTitle(QStringLiteral("印刷プレビュー/文字・Image入力"));
    setWindowFlags(Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);

    MenuBar = new QMenuBar(this);
    f3 = MenuBar->addMenu(QStringLiteral("編集・表示"));
    f3->setObjectName(QStringLiteral("f3"));
    f32 = f3->addMenu(QStringLiteral("ズーム"));
    f32->setObjectName(QStringLiteral("f32"));
    for (int i = 0; i < kZoomEntryCount; ++i) {
        f320[i] = f32->addAction(QStringLiteral("%1%").arg(qRound(kZoomEntryValues[i] * 100)));
        f320[i]->setCheckable(true);
    }
    f320[kZoomEntryAny] = f32->addAction(QStringLiteral("任意"));
    f320[kZoomEntryAny]->setCheckable(true);
    f6 = MenuBar->addMenu(QStringLiteral("印刷"));
    f6->setObjectName(QStringLiteral("f6"));

    Client = new QWidget(this);
    Client->setObjectName(QStringLiteral("Client"));
    SetBackColor(Client, 0x808080);

    // Picture1 first, so the bars and panels made after it lie over the scrolled page.
    Picture1 = new PictureBox(Client);
    Picture1->setObjectName(QStringLiteral("Picture1"));

    Toolbar1 = NewControl<ToolBar>(Client, "Toolbar1", {0, 0, 9000, kToolbarTwips});
    SetBackColor(Toolbar1, 0xF0F0F0);  // opaque: the scrolled page passes under it
    const struct {
        const char* key;
        const char* tip;
        const char* text;
    } tools[] = {
        {"TEXT", "テキスト入力・変更", "A"},
        {"CIRCLE", "円の描画", "○"},
        {"RECTANGLE", "四角形の描画", "□"},
        {"LINE", "直線・矢印の描画", "／"},
        {"", "", ""},
        {"MOVEPICT", "文字・矢印・図や構造式、ﾊﾟﾗﾒｰﾀを選択・移動", "↖"},
        {"CLIP", "コピー範囲を設定します", "⬚"},
    };
    for (const auto& t : tools) {
        const int16_t i =
            Toolbar1->AddButton(ToolBar::kCheck, QString::fromUtf8(t.key), QString::fromUtf8(t.tip), {});
        if (QToolButton* b = Toolbar1->Button(i)) b->setText(QString::fromUtf8(t.text));
    }
    Label19 = NewLabel(Toolbar1, "Label19", QStringLiteral("ズーム"), {2800, 90, 0, 0}, kUiFont);
    Slider1 = NewControl<QSlider>(Toolbar1, "Slider1", {3400, 30, 2400, 360});
    Slider1->setOrientation(Qt::Horizontal);
    Slider1->setRange(50, 400);
    Slider1->setValue(100);
    Slider1->setToolTip(QStringLiteral("ズーム(%)"));
    Slider1->setTickPosition(QSlider::TicksBelow);
    Slider1->setTickInterval(20);
    Slider1->setSingleStep(10);  // the arrow keys
    Slider1->setPageStep(50);    // Page Up and Page Down

    Toolbar2 = NewControl<ToolBar>(Client, "Toolbar2", {0, kToolbarTwips, 9000, kToolbarTwips});
    SetBackColor(Toolbar2, 0xF0F0F0);
    Toolbar2->hide();

    CMDFrame = NewControl<QFrame>(Client, "CMDFrame", {0, kToolbarTwips, kCmdFrameTwips, 6000});
    CMDFrame->setFrameShape(QFrame::StyledPanel);
    SetBackColor(CMDFrame, 0xF0F0F0);
    Label16 = NewLabel(CMDFrame, "Label16", QString(), {60, 120, 1200, 900}, kUiFont);
    Label16->setWordWrap(true);
    Label16->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label17 = NewLabel(CMDFrame, "Label17",
                       QStringLiteral("範囲を設定し、Ctrl-Cで、画面をクリップボードにコピーできます。"),
                       {60, 2880, 1200, 1080}, kUiFont);
    Label17->setWordWrap(true);
    Label17->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    FlatScrollBar_H =
        NewControl<QScrollBar>(Client, "FlatScrollBar_H", {kCmdFrameTwips, 6000, 6000, kScrollBarTwips});
    FlatScrollBar_H->setOrientation(Qt::Horizontal);
    FlatScrollBar_V =
        NewControl<QScrollBar>(Client, "FlatScrollBar_V", {8000, kToolbarTwips, kScrollBarTwips, 5000});
    FlatScrollBar_V->setOrientation(Qt::Vertical);

    S_Frame = NewControl<QFrame>(Client, "S_Frame", {kCmdFrameTwips, kToolbarTwips, 3000, 2000});
    S_Frame->hide();

    Frame7 = NewControl<QFrame>(Client, "Frame7", {0, 0, 3000, 600});
    Frame7->setFrameShape(QFrame::Box);
    SetBackColor(Frame7, 0xFFFFFF);
    Label18 = NewLabel(Frame7, "Label18", QStringLiteral("ファイルを作成中です"), {120, 180, 0, 0}, kUiFont);
    Frame7->hide();
    // The print commands' buttons, added by the printing folder.
    if (PageEditorPrintHook) PageEditorPrintHook(*this);

    BuildUndoAndTextEditor();
    BuildExportControls();
    Form_Load();
    if (PageEditorShellHook) PageEditorShellHook(*this);
    // No button is drawn as the window's default: Enter presses none of them (keyPressEvent).
    NoAutoDefaultButtons(this);
}

Form8::~Form8() {
    // The handlers the editor's folders attach are objects owned by this window that filter its
    // events and read its members. They go first, while the window is whole: the base classes'
    // destructors still hide the window and destroy its controls, which sends events.
    for (QObject* child : findChildren<QObject*>(Qt::FindDirectChildrenOnly))
        if (!child->isWidgetType()) delete child;
}

void Form8::Form_Load() {
    PageEditorResizeEnabled = 0;
    PageScrollX = 0;
    PageScrollY = 0;
    SelectedText = SelectedArrow = SelectedImage = -1;
    if (OsPlatform >= 2) {
        View.MaxZoom = 4.0f;
    } else {
        View.MaxZoom = 2.5f;
        Slider1->setMaximum(250);
        f320[9]->setEnabled(false);
        f320[10]->setEnabled(false);
    }
    View.ScratchFileName = FreeScratchName();
    View.ObjectsOnlyRepaint = 0;
    ClearUndo();
    UpdateUndoMenu();
}

double Form8::ScaleWidth() const {
    return TwipWidth(Client);
}

double Form8::ScaleHeight() const {
    return TwipHeight(Client);
}

void Form8::PlaceClient() {
    const int menuHeight = MenuBar->sizeHint().height();
    MenuBar->setGeometry(0, 0, width(), menuHeight);
    Client->setGeometry(0, menuHeight, width(), std::max(1, height() - menuHeight));
}

void Form8::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    LayoutPageEditor();
}

void Form8::CloseFromCode() {
    closingFromCode_ = true;
    hide();
    close();
    closingFromCode_ = false;
}

void Form8::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    // Enter that a control left unused (a box of a tool bar after its own Enter) ends here: the
    // window has no default button, and only a button that has the focus takes Enter.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void Form8::LayoutPageEditor() {
    if (isMinimized() || PageEditorResizeEnabled != 1) return;
    PlaceClient();
    const double scaleWidth = ScaleWidth(), scaleHeight = ScaleHeight();
    SetTwipWidth(Toolbar1, scaleWidth);
    SetTwipWidth(Toolbar2, scaleWidth);

    const double cmdTop = Toolbar2->isVisible() ? TwipTop(Toolbar2) + TwipHeight(Toolbar2)
                                                : TwipTop(Toolbar1) + TwipHeight(Toolbar1);
    SetTwipGeometry(CMDFrame, 0, cmdTop, kCmdFrameTwips, std::max(0.0, scaleHeight - cmdTop));

    SetTwipTop(Frame7, 0.45 * scaleHeight);
    SetTwipLeft(Frame7, 0.45 * scaleWidth);

    SetTwipWidth(FlatScrollBar_H,
                 std::max(0.0, scaleWidth - TwipWidth(FlatScrollBar_V) - TwipWidth(CMDFrame)));
    SetTwipLeft(FlatScrollBar_H, TwipWidth(CMDFrame));
    SetTwipTop(FlatScrollBar_H, scaleHeight - TwipHeight(FlatScrollBar_H));

    SetTwipHeight(FlatScrollBar_V,
                  std::max(0.0, scaleHeight - TwipHeight(Toolbar1) - TwipHeight(FlatScrollBar_H)));
    SetTwipTop(FlatScrollBar_V, TwipHeight(Toolbar1));
    SetTwipLeft(FlatScrollBar_V, scaleWidth - TwipWidth(FlatScrollBar_V));

    SetTwipTop(S_Frame, TwipTop(Toolbar1) + TwipHeight(Toolbar1));
    SetTwipLeft(S_Frame, TwipLeft(CMDFrame) + TwipWidth(CMDFrame));
    PlaceTextBox();

    View.ObjectsOnlyRepaint = 0;
    Picture1_Paint();
}

}  // namespace lq
