/*
 * Builds the page editor window's shell: extra menu items, a close button, and the handlers for
 * the toolbar, slider and scroll bars. The constructor adds and connects the items, installs
 * itself as an event filter on the form and its main children, creates PictureLoading on menu f3,
 * then runs Form_Load. Closing goes once through Unload, whether it comes from the close event,
 * from code or from QDialog::finished. Form_QueryUnload commits a pending text edit and saves
 * colours, then Form_Unload releases the wheel hook. Toolbar clicks set EditorTool and
 * EditorAction, the shared state read by the edit and key commands.
 */
#include "editor/editor_shell.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>

#include "base/text/rounding.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "editor/mouse_wheel.h"
#include "editor/picture_loading.h"
#include "page/model/state.h"
#include "page/paint/arrow_kind_pictures.h"
#include "page/properties/property_forms.h"
#include "page/undo/undo_recording.h"
#include "page/undo/undo_stack.h"
#include "page/view/selection_marks.h"
#include "page/window/page_editor_window.h"
#include "platform/forms/control_builder.h"
#include "platform/forms/control_geometry.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/pointer.h"
#include "platform/forms/tool_bar.h"
#include "platform/forms/ui.h"
#include "platform/richtext/rich_text_box.h"
#include "printing/page_print.h"
#include "printing/print_commands.h"

namespace lq {
namespace {

// Toolbar1 button indexes. Toolbar1_ButtonClick maps them to EditorTool values 1, 3, 4, 2, 10 and
// 20; index 5 has no case.
enum : int16_t { kText = 1, kCircle = 2, kRectangle = 3, kLine = 4, kMovePicture = 6, kClip = 7 };
constexpr int16_t kToolButtons = 7;

// A value in tenths shown with one decimal: 15 gives "1.5".
QString Tenths(int32_t tenths) {
    return QString::number(tenths * 0.1, 'f', 1);
}

}  // namespace

// Finds the EditorShell parented directly to the form; returns nullptr when there is none.
EditorShell* ShellOf(Form8& form) {
    return form.findChild<EditorShell*>(QString(), Qt::FindDirectChildrenOnly);
}

EditorShell::EditorShell(Form8& form) : QObject(&form), f_(form) {
    form.f3->addSeparator();
    f31 = form.f3->addAction(QStringLiteral("文字・矢印の入力・配置"));
    f61 = form.f6->addAction(QStringLiteral("色・フォント・線幅・書き出すもの等の変更"));
    f11 = form.f6->addAction(QStringLiteral("印刷実行"));
    f11->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    // These start disabled; EnableEditorMenus, called from Form_Load at the end of the
    // constructor, turns them on.
    f61->setEnabled(false);
    f11->setEnabled(false);
    f2 = form.MenuBar->addMenu(QStringLiteral("戻る"));
    f21 = f2->addAction(QStringLiteral("戻る"));
    f21->setEnabled(false);
    Command6 = NewButton(form.CMDFrame, "Command6", QStringLiteral("終　了"), {60, 5280, 1200, 420},
                         FaceAndSize{kFormFace, 9});
    Command6->setToolTip(QStringLiteral("このウインドウを閉じます"));

    connect(f21, &QAction::triggered, this, &EditorShell::f21_Click);
    connect(f61, &QAction::triggered, this, [this] { ShowPrintSettings(f_); });
    connect(f11, &QAction::triggered, this, [this] { PrintPage(f_); });
    connect(Command6, &QPushButton::clicked, this, &EditorShell::Command6_Click);
    connect(form.Toolbar1, &ToolBar::ButtonClick, this, &EditorShell::Toolbar1_ButtonClick);
    // Null entries in f320 are skipped; each connection passes its own index to f320_Click.
    for (int i = 0; i < static_cast<int>(form.f320.size()); ++i)
        if (QAction* a = form.f320[static_cast<size_t>(i)])
            connect(a, &QAction::triggered, this, [this, i] { f320_Click(i); });
    connect(form.Slider1, &QSlider::valueChanged, this, &EditorShell::Slider1_Change);
    connect(form.Slider1, &QSlider::sliderReleased, this, &EditorShell::Slider1_Click);
    connect(form.FlatScrollBar_H, &QScrollBar::valueChanged, this, &EditorShell::FlatScrollBar_H_Change);
    connect(form.FlatScrollBar_V, &QScrollBar::valueChanged, this, &EditorShell::FlatScrollBar_V_Change);

    // A window ended without its close event (a dialog's reject) is unloaded as one closed from
    // code.
    connect(&form, &QDialog::finished, this, [this] { Unload(1); });
    // Mouse tracking lets MouseMove reach eventFilter without a button held, and each move resets
    // the pointer to the default.
    form.installEventFilter(this);
    form.setMouseTracking(true);
    for (QWidget* w : {static_cast<QWidget*>(form.Client), static_cast<QWidget*>(form.Toolbar1),
                       static_cast<QWidget*>(form.CMDFrame), static_cast<QWidget*>(Command6)}) {
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
    // Created before EditCommands, which puts its cut, copy and paste items above this object's
    // load item.
    new PictureLoading(form, form.f3);
    Form_Load();
}

void EditorShell::Form_Load() {
    Form8& f = f_;
    // Resizing is switched off while the lists and controls are filled, and the saved value is
    // restored at the end.
    const int16_t resize = PageEditorResizeEnabled;
    PageEditorResizeEnabled = 0;
    FillToolbarLists();
    f.Combo3->clear();
    QStringList fonts;
    // The font count is capped at the smaller of InstalledFontCount and the vector's size, and the
    // names are sorted before they are added.
    for (int32_t i = 0; i < std::min<int32_t>(InstalledFontCount, int32_t(InstalledFonts.size())); ++i)
        fonts << InstalledFonts[static_cast<size_t>(i)].Name;
    fonts.sort();
    f.Combo3->addItems(fonts);
    f.Picture4->SetBackColor(TextSelectColor);
    f.Picture2->SetBackColor(LineArrowColor);
    f.ImageCombo1->setCurrentIndex(LineArrowStyle);
    f.Combo2->setCurrentIndex(LineRootStyle);
    f.Text2->setText(Tenths(LineRootWidth));
    f.Text3->setText(Tenths(LineArrowWidth));
    for (int16_t i = 1; i <= kToolButtons; ++i) f.Toolbar1->SetPressed(i, false);
    f.Toolbar1->show();
    // Clearing the system clipboard means a picture copied before the window opened is not what
    // f34_Click pastes.
    if (QClipboard* clipboard = QApplication::clipboard()) clipboard->clear();
    f31->setEnabled(false);
    // No control is reached with Tab; a click still gives the focus where it did.
    TakeOutOfTabOrder(&f);
    EnableEditorMenus();
    // A failed wheel hook only marks the window title; loading goes on.
    if (!HookMouseWheel(&f, f.FlatScrollBar_V, f.FlatScrollBar_H, f.Slider1, 20))
        f.setWindowTitle(f.windowTitle() + QStringLiteral(" Wheel Load Error"));
    PageEditorResizeEnabled = resize;
}

void EditorShell::EnableEditorMenus() {
    f61->setEnabled(true);
    f11->setEnabled(true);
    f21->setEnabled(true);
}

void EditorShell::FillToolbarLists() {
    Form8& f = f_;
    f.ImageCombo1->setIconSize(QSize(48, 16));
    FillArrowKindList(f.ImageCombo1);
    FillLineStyleList(f.Combo2);
    for (const char* name : {"Combo51", "Combo52"}) {
        // A size combo is filled only when S_Frame holds one by that name.
        if (auto* sizes = f.S_Frame->findChild<QComboBox*>(QString::fromLatin1(name))) {
            sizes->clear();
            sizes->addItems({"1000", "1500", "2000", "2500", "3000", "4000", "5000"});
        }
    }
}

void EditorShell::f21_Click() {
    // A print run draws the page from the window's state: the window stays until it ends.
    if (f_.View.PrintBusy != 0) return;
    // A text edit in progress (text tool, action 1, a selection) is committed before the window
    // closes.
    if (EditorTool == 1 && EditorAction == 1 && SelectedText >= 0) f_.CommitTextEdit();
    DeleteTempPictureFiles();
    ZoomWindowMode = 0;
    // Closing from code makes eventFilter call Unload with mode 1, so Form_QueryUnload does not
    // repeat the commit and file removal done here.
    f_.CloseFromCode();
}

void EditorShell::Form_QueryUnload(int16_t unloadMode) {
    if (unloadMode == 0) {
        if (EditorTool == 1 && EditorAction == 1 && SelectedText >= 0) {
            f_.CommitTextEdit();
            SelectedText = -1;
        }
        if (!f_.View.ScratchFileName.isEmpty()) QFile::remove(f_.View.ScratchFileName);
        DeleteTempPictureFiles();
    }
    TextSelectColor = f_.Picture4->BackColor();
    TextEditorColor = f_.Picture4->BackColor();
    LineArrowColor = f_.Picture2->BackColor();
    ZoomWindowMode = 0;
    MagnifyPreset = std::min(PageZoom, 1.0f);
}

void EditorShell::Form_Unload() {
    UnhookMouseWheel();
    SetAppPointer(kPointerDefault);
}

void EditorShell::Unload(int16_t unloadMode) {
    // The close event and QDialog::finished can both arrive for one window; unloaded_ makes the
    // second call do nothing.
    if (unloaded_) return;
    unloaded_ = true;
    Form_QueryUnload(unloadMode);
    Form_Unload();
}

// A close is swallowed while PrintBusy is set. Every event, including the close, is then passed on
// through QObject::eventFilter.
bool EditorShell::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &f_ && event->type() == QEvent::Close) {
        if (f_.View.PrintBusy != 0) {  // the close box waits for a print run too
            event->ignore();
            return true;
        }
        Unload(f_.ClosingFromCode() ? 1 : 0);
    } else if (event->type() == QEvent::MouseMove) {
        ResetPointer();
    }
    return QObject::eventFilter(watched, event);
}

void EditorShell::ResetPointer() {
    SetAppPointer(kPointerDefault);
}

// Hides the text toolbar, commits a pending text edit, then hides RichTextBox1.
void EditorShell::LeaveTextTool() {
    f_.ShowTextToolbar(false);
    if (EditorTool == 1 && EditorAction == 1 && SelectedText >= 0) f_.CommitTextEdit();
    f_.RichTextBox1->hide();
}

// Every button is released and only the clicked one is pressed. Clicking Text while already in
// text tool action 1 keeps the state. Switching to a shape tool sets Picture2 to that tool's
// stored colour, but only when the tool actually changes; the picture tool leaves the colour
// alone. Example: kRectangle (3) gives tool 4 and action 1.
void EditorShell::Toolbar1_ButtonClick(int16_t index) {
    Form8& f = f_;
    for (int16_t i = 1; i <= kToolButtons; ++i) f.Toolbar1->SetPressed(i, false);
    Surface& dc = f.Picture1->Dc();
    switch (index) {
        case kText:
            f.Toolbar1->SetPressed(index, true);
            if (EditorTool == 1 && EditorAction == 1) break;
            EraseSelectionMarks(dc, f.View);
            EditorTool = 1;
            EditorAction = 1;
            SelectedText = SelectedArrow = SelectedImage = -1;
            f.ShowTextToolbar(true);
            f.Combo3->setCurrentText(TextEditorFont.Name);
            f.RichTextBox1->hide();
            break;
        case kCircle:
        case kRectangle:
        case kLine:
        case kMovePicture: {
            f.Toolbar1->SetPressed(index, true);
            EraseSelectionMarks(dc, f.View);
            LeaveTextTool();
            const int16_t tool = index == kCircle ? 3 : index == kRectangle ? 4 : index == kLine ? 2 : 10;
            if (index != kMovePicture && EditorTool != tool)
                f.Picture2->SetBackColor(index == kCircle      ? CircleEdColor
                                         : index == kRectangle ? RectEdColor
                                                               : LineArrowColor);
            SelectedText = SelectedArrow = SelectedImage = -1;
            EditorTool = tool;
            EditorAction = index == kMovePicture ? 0 : 1;
            break;
        }
        case kClip:
            f.Toolbar1->SetPressed(index, true);
            if (EditorTool == 20 && EditorAction == 0) break;
            EraseSelectionMarks(dc, f.View);
            LeaveTextTool();
            SelectedText = SelectedArrow = SelectedImage = -1;
            EditorAction = 0;
            EditorTool = 20;
            // The copy-range fractions become pixels: CopyRangeLeft 0.25 with PageWidthPx 800
            // gives 200; a value that cannot convert becomes 0.
            f.View.CopyBoxLeft = ToInt32Or(CopyRangeLeft * double(f.View.PageWidthPx), 0);
            f.View.CopyBoxRight = ToInt32Or(CopyRangeRight * double(f.View.PageWidthPx), 0);
            f.View.CopyBoxTop = ToInt32Or(CopyRangeTop * double(f.View.PageHeightPx), 0);
            f.View.CopyBoxBottom = ToInt32Or(CopyRangeBottom * double(f.View.PageHeightPx), 0);
            f.View.MarksKind = kMarksCopyRange;
            DrawSelectionMarks(dc, f.View, kMarksCopyRange);
            break;
        default:
            break;
    }
    // Runs for every index, including ones with no case.
    f.Picture1->update();
    f.UpdateUndoMenu();
}

}  // namespace lq
