/*
 * Connects the object menus' property entries and their bring-to-front and send-to-back entries.
 * Each property handler runs its dialog inside an undo step that is kept only when the object
 * changed. After a change, the handler copies the object's attributes into that kind's editing
 * defaults and repaints. The order entries move one DrawOrder entry to an end and record the old
 * position in a new step. The ObjectMenus must be installed before this object is made.
 */
#include "editor/object_menu_commands.h"

#include <QAction>
#include <QComboBox>
#include <algorithm>
#include <functional>
#include <vector>

#include "core/settings_state.h"
#include "core/state.h"
#include "editor/object_menus.h"
#include "page/model/draw_order.h"
#include "page/model/state.h"
#include "page/properties/arrow_dialog.h"
#include "page/properties/picture_dialog.h"
#include "page/properties/property_forms.h"
#include "page/properties/shape_dialog.h"
#include "page/properties/text_dialog.h"
#include "page/undo/undo_snapshots.h"
#include "page/undo/undo_stack.h"
#include "page/window/page_editor_window.h"
#include "platform/forms/modal.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/pointer.h"

namespace lq {
namespace {

// One property dialog inside its undo step: opens a step of `kind` (the undo menu updated at once
// when `menuFirst`), fills it, runs `show` and asks `changed`. The step stays when the object
// changed; otherwise the stack is put back as it was. True when the object changed.
bool InPropertyStep(Form8& form, int16_t kind, bool menuFirst, const std::function<void(UndoRecord&)>& fill,
                    const std::function<void()>& show, int16_t (*changed)()) {
    // The stack is captured before BeginUndoStep, so PutBack removes exactly the step opened here.
    const KeptUndoStack kept;
    BeginUndoStep(kind);
    if (menuFirst) form.UpdateUndoMenu();
    fill(NewestUndo());
    show();
    // `changed` compares the object with the snapshot that `fill` stored in the newest step.
    if (changed() != 0) return true;
    kept.PutBack();
    return false;
}

// Shows a property dialog made after DialogString names its object.
template <class Dialog>
void ShowPropertyDialog(Form8& form, const QString& reference, const std::function<void(Dialog&)>& prepare) {
    DialogString = reference;
    Dialog dialog(&form);
    if (prepare) prepare(dialog);
    ShowModal(dialog);
}

// For example, kind 5 and index 2 give "5, 2".
QString Reference(int32_t kind, int32_t index) {
    return QStringLiteral("%1, %2").arg(kind).arg(index);
}

}  // namespace

ObjectMenuCommands::ObjectMenuCommands(Form8& form) : QObject(&form), f_(form) {
    ObjectMenus* m = ObjectMenusOf(form);
    // Without the object menus, nothing is connected and every handler stays unreachable.
    if (!m) return;
    connect(m->f811, &QAction::triggered, this, [this] { f811_Click(); });
    connect(m->f821, &QAction::triggered, this, [this] { f821_Click(); });
    connect(m->f831, &QAction::triggered, this, [this] { f831_Click(); });
    connect(m->f841, &QAction::triggered, this, [this] { f841_Click(); });
    connect(m->f851, &QAction::triggered, this, [this] { f851_Click(); });
    const struct {
        QAction* top;
        QAction* bottom;
        int32_t kind;
        const int32_t* selection;  // null for the parameter block: any entry of its kind
    } order[] = {
        {m->f8121, m->f8122, kDrawPicture, &SelectedImage},
        {m->f8221, m->f8222, kDrawCircle, &SelectedCircle},
        {m->f8321, m->f8322, kDrawRectangle, &SelectedRectangle},
        {m->f8421, m->f8422, kDrawArrow, &SelectedArrow},
        {m->f8521, m->f8522, kDrawText, &SelectedText},
        {m->f8621, m->f8622, kDrawParameterBlock, nullptr},
    };
    for (const auto& o : order) {
        const int32_t kind = o.kind;
        const int32_t* selection = o.selection;
        connect(o.top, &QAction::triggered, this,
                [this, kind, selection] { MoveToTop(kind, selection ? *selection : 0); });
        connect(o.bottom, &QAction::triggered, this,
                [this, kind, selection] { MoveToBottom(kind, selection ? *selection : 0); });
    }
}

void ObjectMenuCommands::RepaintObjects() {
    f_.View.ObjectsOnlyRepaint = 1;
    f_.Picture1_Paint();
}

void ObjectMenuCommands::f811_Click() {
    const int32_t slot = SelectedImage;
    if (!ImageSlotInUse(slot)) return;
    ImageRecord& image = ImageObjects[static_cast<size_t>(slot)];
    const bool changed = InPropertyStep(
        f_, kUndoBorderChanged, false, [&](UndoRecord& r) { FillBorderSnapshot(r, slot, image); },
        [&] {
            ShowPropertyDialog<Form8_Picture>(f_, Reference(kDrawPicture, slot), [](Form8_Picture& d) {
                d.setWindowTitle(QStringLiteral("イメージ等の変更"));
            });
        },
        ImageChangedSinceUndo);
    if (changed) {
        PictureEdDispOn = image.BorderShown;
        PictureEdLineStyle = image.BorderStyle;
        PictureEdLineWidth = image.BorderWidth;
        PictureEdLineColor = image.BorderColor;
        RepaintObjects();
    }
    // The undo menu is refreshed whether the step was kept or put back.
    f_.UpdateUndoMenu();
}

void ObjectMenuCommands::f821_Click() {
    const int32_t index = SelectedCircle;
    if (!CircleIndexInUse(index)) return;
    ShapeRecord& circle = CircleObjects[static_cast<size_t>(index)];
    const bool changed = InPropertyStep(
        f_, kUndoCircleChanged, false, [&](UndoRecord& r) { FillShapeSnapshot(r, index, circle); },
        [&] {
            // The circle's reference is "3, index"; kind 3 is also the rectangle's painting-order kind.
            ShowPropertyDialog<Form8_Circle>(
                f_, Reference(Form8_Circle::kCircle, index),
                [](Form8_Circle& d) { d.SetShapeCaptions(Form8_Circle::kCircle); });
        },
        CircleChangedSinceUndo);
    if (changed) {
        CircleEdColor = circle.LineColor;
        CircleEdFill = circle.NoFill;
        CircleEdLineWidth = circle.LineWidth;
        CircleEdFillColor = circle.FillColor;
        CircleEdLineStyle = circle.LineStyle;
        // The swatch shows the circle's line colour.
        f_.Picture2->SetBackColor(CircleEdColor);
        RepaintObjects();
    }
    f_.UpdateUndoMenu();
}

void ObjectMenuCommands::f831_Click() {
    const int32_t index = SelectedRectangle;
    if (!RectangleIndexInUse(index)) return;
    ShapeRecord& rect = RectangleObjects[static_cast<size_t>(index)];
    const bool changed = InPropertyStep(
        f_, kUndoRectangleChanged, false, [&](UndoRecord& r) { FillShapeSnapshot(r, index, rect); },
        [&] {
            ShowPropertyDialog<Form8_Circle>(
                f_, Reference(Form8_Circle::kRectangle, index),
                [](Form8_Circle& d) { d.SetShapeCaptions(Form8_Circle::kRectangle); });
        },
        RectangleChangedSinceUndo);
    if (changed) {
        RectEdFill = rect.NoFill;
        RectEdLineWidth = rect.LineWidth;
        RectEdLineStyle = rect.LineStyle;
        RectEdColor = rect.LineColor;
        RectEdFillColor = rect.FillColor;
        f_.Picture2->SetBackColor(RectEdColor);
        RepaintObjects();
    }
    f_.UpdateUndoMenu();
}

void ObjectMenuCommands::f841_Click() {
    const int32_t index = SelectedArrow;
    // The pointer is reset before the index check, so this happens even when no arrow is in use.
    SetAppPointer(kPointerDefault);
    if (!ArrowIndexInUse(index)) return;
    ArrowRecord& arrow = ArrowObjects[static_cast<size_t>(index)];
    const bool changed = InPropertyStep(
        f_, kUndoLineStyleChanged, false, [&](UndoRecord& r) { FillLineSnapshot(r, index, arrow); },
        [&] { ShowPropertyDialog<Form8_Arrow>(f_, Reference(kDrawArrow, index), {}); },
        ArrowChangedSinceUndo);
    if (changed) {
        // The bar shows the arrow; a new arrow takes its attributes from there.
        f_.SetLineToolbarFromArrow(index);
        LineArrowStyle = arrow.ArrowKind;
        RepaintObjects();
    }
    f_.UpdateUndoMenu();
}

void ObjectMenuCommands::f851_Click() {
    const int32_t index = SelectedText;
    if (!TextIndexInUse(index)) return;
    const bool changed = InPropertyStep(
        f_, kUndoTextChanged, true,
        [&](UndoRecord& r) { FillTextSnapshot(r, index, TextObjects[static_cast<size_t>(index)]); },
        [&] { ShowPropertyDialog<Form8_Text>(f_, Reference(kDrawText, index), {}); }, TextChangedSinceUndo);
    if (changed) {
        // Text gets a full repaint rather than an objects-only one.
        f_.View.ObjectsOnlyRepaint = 0;
        f_.Picture1_Paint();
    }
    f_.UpdateUndoMenu();
}

void ObjectMenuCommands::MoveToTop(int32_t kind, int32_t index) {
    MoveToEnd(kind, index, true);
}

void ObjectMenuCommands::MoveToBottom(int32_t kind, int32_t index) {
    MoveToEnd(kind, index, false);
}

void ObjectMenuCommands::MoveToEnd(int32_t kind, int32_t index, bool top) {
    // The parameter block can move only while ParameterShown is 1.
    if (kind == kDrawParameterBlock && ParameterShown != 1) return;
    const int32_t count = std::clamp(DrawOrderCount, 0, kDrawOrderSize);
    // The end is the last entry for the top and the first for the bottom. With a count of 0, the
    // end is -1 and the loop below never runs.
    const int32_t end = top ? count - 1 : 0;
    int32_t from = -1;
    for (int32_t k = 0; k < count; ++k) {
        const DrawOrderEntry& e = DrawOrder[static_cast<size_t>(k)];
        // The entry already at the end is skipped. For example, with 5 entries and the object at
        // index 4, "top" finds nothing and records no step.
        if (k != end && e.Kind == kind && (kind == kDrawParameterBlock || e.Index == index)) {
            from = k;
            break;
        }
    }
    if (from < 0) return;
    // The move happens before the step is opened. The step keeps only the old position, in Lng[1].
    MoveDrawOrderEntry(from, end);
    BeginUndoStep(top ? kUndoBroughtToFront : kUndoSentToBack);
    f_.UpdateUndoMenu();
    NewestUndo().Lng[1] = from;
    RepaintObjects();
}

}  // namespace lq
