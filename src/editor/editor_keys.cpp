// The page editor's keys: the window's look at every key before its controls, the zoom keys, the
// status label hidden by Ctrl or Alt, and Delete.

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>

#include "core/settings_state.h"
#include "editor/edit_commands.h"
#include "editor/editor_shell.h"
#include "page/model/state.h"
#include "page/window/page_editor_window.h"
#include "platform/drawing/input_codes.h"

namespace lq {
namespace {

// Values compared with the result of KeyCodeOf.
enum : int16_t { kKeyZero = 48, kKeyPadPlus = 107, kKeyPlus = 187, kKeyPadMinus = 109, kKeyMinus = 189 };

// Each plus or minus step multiplies or divides the zoom by 1.2: 1.0 becomes 1.2, then 1.44. Minus
// from 0.55 gives max(0.458, 0.5) = 0.5.
constexpr double kZoomStep = 1.2;
constexpr float kMinZoom = 0.5f;

// Only strict ancestors count: the walk starts at the child's parent.
bool IsAncestorOf(const QObject* ancestor, const QObject* child) {
    for (const QObject* o = child ? child->parent() : nullptr; o != nullptr; o = o->parent())
        if (o == ancestor) return true;
    return false;
}

}  // namespace

// Installed on qApp, so it sees key presses for every widget; those outside this form's window are
// skipped. It always returns false, so the controls still get their keys.
bool EditCommands::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    if (static_cast<QWidget*>(watched)->window() != &f_) return false;
    // An unused key goes on to the parents of its control: the same event again.
    if (event == lastKey_ && IsAncestorOf(watched, lastKeyTarget_)) return false;
    lastKey_ = event;
    lastKeyTarget_ = watched;
    const auto* key = static_cast<const QKeyEvent*>(event);
    int16_t shift = ShiftStateOf(key->modifiers());
    // "+" takes Shift on most keyboards: Ctrl with "+" is Ctrl and the plus key.
    if (key->key() == Qt::Key_Plus && shift == (kCtrlMask | kShiftMask)) shift = kCtrlMask;
    Form_KeyDown(KeyCodeOf(*key), shift);
    return false;
}

// Ctrl alone or Alt alone hides Label14, and Ctrl alone also tries a zoom step. Delete acts only
// with no modifier; other combinations are ignored.
void EditCommands::Form_KeyDown(int16_t KeyCode, int16_t Shift) {
    if (Shift == kCtrlMask || Shift == kAltMask) {
        if (auto* label = f_.findChild<QLabel*>(QStringLiteral("Label14"))) label->hide();
        if (Shift == kCtrlMask) StepZoom(KeyCode);
        return;
    }
    if (Shift == 0 && KeyCode == kKeyDelete) DeleteKey();
}

// Zoom that is already at 1, at MaxZoom or at kMinZoom returns with no repaint. KeepViewCentre is
// called while PageZoom still holds the old zoom, and RequestedZoom holds the new one. Only the
// plus and minus keys clear ZoomWindowMode.
void EditCommands::StepZoom(int16_t KeyCode) {
    PageViewState& v = f_.View;
    switch (KeyCode) {
        case kKeyZero:
            if (PageZoom == 1.0f) return;
            v.RequestedZoom = 1.0f;
            PageZoom = 1.0f;
            break;
        case kKeyPadPlus:
        case kKeyPlus:
            if (PageZoom >= v.MaxZoom) return;
            v.RequestedZoom = std::min(static_cast<float>(PageZoom * kZoomStep), v.MaxZoom);
            if (EditorShell* shell = ShellOf(f_)) shell->KeepViewCentre(v.RequestedZoom);
            PageZoom = v.RequestedZoom;
            ZoomWindowMode = 0;
            break;
        case kKeyPadMinus:
        case kKeyMinus:
            if (PageZoom <= kMinZoom) return;
            v.RequestedZoom = std::max(static_cast<float>(PageZoom / kZoomStep), kMinZoom);
            if (EditorShell* shell = ShellOf(f_)) shell->KeepViewCentre(v.RequestedZoom);
            PageZoom = v.RequestedZoom;
            ZoomWindowMode = 0;
            break;
        default:
            return;
    }
    f_.Picture1_Paint();
}

// Its conditions differ from EditMenuSelection's: text needs action 2 to 4, circles and rectangles
// need any action but 1, and only arrows check the count. It passes cut = false, so circle and
// rectangle handles are kept.
void EditCommands::DeleteKey() {
    PageObjectRef object;
    switch (EditorTool) {
        case 1:
            if (SelectedText >= 0 && EditorAction >= 2 && EditorAction <= 4)
                object = {kDrawText, SelectedText};
            break;
        case 2:
            if (EditorAction == 2 && SelectedArrow >= 0 && ArrowCount >= 1)
                object = {kDrawArrow, SelectedArrow};
            break;
        case 3:
            if (EditorAction != 1 && SelectedCircle >= 0) object = {kDrawCircle, SelectedCircle};
            break;
        case 4:
            if (EditorAction != 1 && SelectedRectangle >= 0) object = {kDrawRectangle, SelectedRectangle};
            break;
        case 10:
            if (SelectedImage >= 1 && SelectedImage <= kMaxImageSlot) object = {kDrawPicture, SelectedImage};
            break;
        default:
            break;
    }
    if (object.Kind != 0) RemoveWithUndo(object, false);
}

}  // namespace lq
