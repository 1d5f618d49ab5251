// The page editor's edit menu: cut, copy and paste through the system clipboard and the internal
// clipboard, the copy range as a metafile picture, and the painting-order commands.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QMenu>

#include "base/files/files.h"
#include "base/files/paths.h"
#include "core/aux_form.h"
#include "core/message_box.h"
#include "core/settings_state.h"
#include "editor/edit_commands.h"
#include "editor/picture_loading.h"
#include "editor/state.h"
#include "page/export/region_export.h"
#include "page/model/draw_order.h"
#include "page/model/page_object_removal.h"
#include "page/model/state.h"
#include "page/undo/undo_recording.h"
#include "page/undo/undo_stack.h"
#include "page/view/page_view_geometry.h"
#include "page/view/picture_placement.h"
#include "page/window/page_editor_window.h"
#include "platform/forms/beep.h"
#include "platform/forms/clipboard.h"
#include "platform/forms/control_geometry.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/pointer.h"
#include "platform/forms/ui.h"

namespace lq {
namespace {

// The room kept free at the page's right and bottom edges for a pasted object.
constexpr int32_t kPasteMargin = 40;

// The text entry has no flag of its own; PasteInternal treats it as holding text whenever its Rtf
// is non-empty.
bool TextEntryEmpty() {
    return ClipText.Rtf.isEmpty();
}

void EmptyTextEntry() {
    ClipText = TextRecord{};
}

// A LineStyle of -1 marks a shape entry as empty; PasteInternal takes an entry only when its
// LineStyle is 0 or more.
void EmptyArrowEntry() {
    ClipArrow.LineStyle = -1;
}

void EmptyCircleEntry() {
    ClipCircle.LineStyle = -1;
}

void EmptyRectangleEntry() {
    ClipRectangle.LineStyle = -1;
}

// Runs before CopyToInternalClipboard stores an object and whenever a picture goes to the system
// clipboard. At most one entry then holds the latest copy, and PasteInternal's first-match order
// (arrow, circle, rectangle, text) cannot bring back an older object.
void EmptyObjectEntries() {
    EmptyTextEntry();
    EmptyArrowEntry();
    EmptyCircleEntry();
    EmptyRectangleEntry();
}

// Copies the object into its entry of the internal clipboard and empties the other three.
void CopyToInternalClipboard(PageObjectRef object) {
    // Callers check PackedObjectInStore first, so the index is within both the live count and the
    // store's capacity.
    const auto i = static_cast<size_t>(object.Index);
    EmptyObjectEntries();
    // Any other kind leaves all four entries empty, so a later paste from the internal clipboard
    // does nothing.
    switch (object.Kind) {
        case kDrawText:
            ClipText = TextObjects[i];
            break;
        case kDrawArrow:
            ClipArrow = ArrowObjects[i];
            break;
        case kDrawCircle:
            ClipCircle = CircleObjects[i];
            break;
        case kDrawRectangle:
            ClipRectangle = RectangleObjects[i];
            break;
        default:
            break;
    }
}

// The index must be below both the live count and the capacity, so a count larger than the array
// still cannot index past it. Example: count 12 and limit 10 reject index 10.
bool InStore(int32_t index, int32_t count, int32_t limit) {
    return index >= 0 && index < std::min(count, limit);
}

// A text, arrow, circle or rectangle that its store holds.
bool PackedObjectInStore(const PageObjectRef& object) {
    // Pictures return false; their slot range is checked by EditMenuSelection instead.
    switch (object.Kind) {
        case kDrawText: return InStore(object.Index, TextCount, kMaxTexts);
        case kDrawArrow: return InStore(object.Index, ArrowCount, kMaxArrows);
        case kDrawCircle: return InStore(object.Index, CircleCount, kMaxCircles);
        case kDrawRectangle: return InStore(object.Index, RectangleCount, kMaxRectangles);
        default: return false;
    }
}

// The first "temp<n>.emf" of the private temporary folder that no file holds.
QString FreeClipMetafileName() {
    // The search stops at the first name with no file. If every name up to the bound exists, the
    // last name tried is returned.
    const QString folder = PrivateTempFolder();
    QString name;
    for (long long n = 0; n < 100000000; ++n) {
        name = JoinPath(folder, QStringLiteral("temp%1.emf").arg(n));
        if (!QFileInfo::exists(name)) break;
    }
    return name;
}

// Beeps and tells that the page holds no more objects of a kind.
void RefusePaste(const char16_t* text, const char16_t* caption) {
    // It returns void, so PasteInternal can refuse and leave in a single `return
    // RefusePaste(...)`.
    Beep();
    ShowMessage(QString::fromUtf16(text), kStyleExclamation, QString::fromUtf16(caption));
}

}  // namespace

// The object the edit menu acts on is chosen from the current tool, its action and the selection,
// in this order: picture slots 1 to kMaxImageSlot, text unless the action is 1, an arrow only in
// action 2, a circle or rectangle in actions 2 to 4. Circle and rectangle indexes are not compared
// with the count here; PackedObjectInStore does that before any copy. Example: tool 3, action 3,
// SelectedCircle 5 and CircleCount 6 give {kDrawCircle, 5}.
PageObjectRef EditMenuSelection() {
    if (EditorTool == 10 && SelectedImage >= 1 && SelectedImage <= kMaxImageSlot)
        return {kDrawPicture, SelectedImage};
    if (EditorTool == 1 && EditorAction != 1 && SelectedText >= 0) return {kDrawText, SelectedText};
    if (EditorTool == 2 && EditorAction == 2 && SelectedArrow >= 0 && ArrowCount > 0)
        return {kDrawArrow, SelectedArrow};
    const bool grabbed = EditorAction >= 2 && EditorAction <= 4;
    if (EditorTool == 3 && grabbed && SelectedCircle >= 0 && CircleCount > 0)
        return {kDrawCircle, SelectedCircle};
    if (EditorTool == 4 && grabbed && SelectedRectangle >= 0 && RectangleCount > 0)
        return {kDrawRectangle, SelectedRectangle};
    return {};
}

// Finds the EditCommands that the constructor parents directly to the form; returns nullptr when
// there is none.
EditCommands* EditCommandsOf(Form8& form) {
    return form.findChild<EditCommands*>(QString(), Qt::FindDirectChildrenOnly);
}

// The form is the QObject parent, so this object is destroyed with the window and EditCommandsOf
// can find it. When no PictureLoading exists, loadItem stays null and insertAction appends the
// items at the menu's end.
EditCommands::EditCommands(Form8& form) : QObject(&form), f_(form) {
    QMenu* menu = form.f3;
    // Cut, copy and paste stand above the loading of a picture from a file.
    QAction* loadItem = nullptr;
    if (PictureLoading* loading = PictureLoadingOf(form)) loadItem = loading->f39;
    // Each item gets Ctrl plus the given key as its shortcut.
    const auto item = [&](const char16_t* caption, Qt::Key key) {
        auto* action = new QAction(QString::fromUtf16(caption), menu);
        action->setShortcut(QKeySequence(Qt::CTRL | key));
        menu->insertAction(loadItem, action);
        return action;
    };
    f35 = item(u"Image切り取り", Qt::Key_X);
    f36 = item(u"Imageコピー", Qt::Key_C);
    f34 = item(u"Imageの貼り付け", Qt::Key_V);
    // The painting-order submenu is appended after the load item, unlike the three items above.
    f350 = menu->addMenu(QStringLiteral("描画の順序"));
    f3511 = f350->addAction(QStringLiteral("最前面に移動"));
    f3512 = f350->addAction(QStringLiteral("一番後に移動"));
    f350->addSeparator();
    f3521 = f350->addAction(QStringLiteral("パラメータを最前面に移動"));
    f3522 = f350->addAction(QStringLiteral("パラメータを最背面に移動"));
    connect(f35, &QAction::triggered, this, &EditCommands::f35_Click);
    connect(f36, &QAction::triggered, this, &EditCommands::f36_Click);
    connect(f34, &QAction::triggered, this, &EditCommands::f34_Click);
    connect(f3511, &QAction::triggered, this, &EditCommands::f3511_Click);
    connect(f3512, &QAction::triggered, this, &EditCommands::f3512_Click);
    connect(f3521, &QAction::triggered, this, &EditCommands::f3521_Click);
    connect(f3522, &QAction::triggered, this, &EditCommands::f3522_Click);
    // The window sees every key first, whichever of its controls has the focus.
    qApp->installEventFilter(this);
}

// Sets the ObjectsOnlyRepaint flag that Picture1_Paint reads; CopyRange sets it to 0 for its own
// repaint instead.
void EditCommands::RepaintObjects() {
    f_.View.ObjectsOnlyRepaint = 1;
    f_.Picture1_Paint();
}

// The undo menu is refreshed whether or not the deletion succeeds; on failure nothing else changes
// and false is returned. On success the kind's selection is cleared, so EditMenuSelection and
// DeleteKey find nothing until the user selects again. Circle and rectangle handles are reset only
// for a cut; the Delete key passes false. A removed picture also resets the tool and action to 0.
bool EditCommands::RemoveWithUndo(PageObjectRef object, bool cut) {
    if (!DeletePageObjectWithUndo(object.Kind, object.Index)) {
        f_.UpdateUndoMenu();
        return false;
    }
    f_.UpdateUndoMenu();
    PageViewState& v = f_.View;
    switch (object.Kind) {
        case kDrawText:
            SelectedText = -1;
            break;
        case kDrawArrow:
            // ToolbarUpdating stays at -1 while both combos are reset to the stored arrow and root
            // styles, and goes back to 0 afterwards.
            v.ToolbarUpdating = -1;
            f_.ImageCombo1->setCurrentIndex(LineArrowStyle);
            f_.Combo2->setCurrentIndex(LineRootStyle);
            v.ToolbarUpdating = 0;
            SelectedArrow = -1;
            v.ArrowHandle = 0;
            break;
        case kDrawCircle:
            SelectedCircle = -1;
            if (cut) v.CircleHandle = 0;
            break;
        case kDrawRectangle:
            SelectedRectangle = -1;
            if (cut) v.RectangleHandle = 0;
            break;
        case kDrawPicture:
            EditorTool = 0;
            EditorAction = 0;
            SelectedImage = -1;
            break;
        default:
            break;
    }
    RepaintObjects();
    return true;
}

// ---- Cut and copy ----

void EditCommands::f35_Click() {
    // Cut. A picture's image and width are read before RemoveWithUndo removes it from its slot.
    // Any other kind is copied to the internal clipboard before it is removed.
    const PageObjectRef object = EditMenuSelection();
    switch (object.Kind) {
        case kDrawPicture: {
            const auto s = static_cast<size_t>(object.Index);
            const StdPicture picture = AuxForm().Picture40[s]->Picture;
            const float width = ImageObjects[s].Width;
            if (!RemoveWithUndo(object, true)) return;
            // A picture the clipboard does not take is cut all the same; undo brings it back.
            Clipboard::SetPicture(picture);
            // The width goes to PutPictureOnPage when the picture is pasted.
            ClipImageValue = width;
            EmptyObjectEntries();
            return;
        }
        case kDrawText:
        case kDrawArrow:
        case kDrawCircle:
        case kDrawRectangle:
            if (!PackedObjectInStore(object)) return;
            break;
        default:
            return;
    }
    // The system clipboard is emptied so that f34_Click's HoldsPicture test fails and the internal
    // copy is pasted.
    Clipboard::Clear();
    CopyToInternalClipboard(object);
    RemoveWithUndo(object, true);
}

// Copy. A picture the clipboard refuses raises a message and leaves both clipboards' entries as
// they were. With nothing selected, Ctrl+C copies the copy range as a metafile instead.
void EditCommands::f36_Click() {
    const PageObjectRef object = EditMenuSelection();
    switch (object.Kind) {
        case kDrawPicture: {
            const auto s = static_cast<size_t>(object.Index);
            if (!Clipboard::SetPicture(AuxForm().Picture40[s]->Picture)) {
                Beep();
                ShowMessage(QStringLiteral("アイコンデータはクリップボードにコピー出来ません"),
                            kStyleExclamation, QStringLiteral("Dataエラー"));
                return;
            }
            ClipImageValue = ImageObjects[s].Width;
            EmptyObjectEntries();
            return;
        }
        case kDrawText:
        case kDrawArrow:
        case kDrawCircle:
        case kDrawRectangle:
            if (!PackedObjectInStore(object)) return;
            break;
        default:
            CopyRange();
            return;
    }
    Clipboard::Clear();
    CopyToInternalClipboard(object);
}

// The copy range is held as fractions of the page; Toolbar1_ButtonClick multiplies it by the
// page's pixel size. A width or height under 0.01 is refused; for example, left 0.2 and right
// 0.205 raise the range message.
void EditCommands::CopyRange() {
    if (std::fabs(CopyRangeRight - CopyRangeLeft) < 0.01f ||
        std::fabs(CopyRangeBottom - CopyRangeTop) < 0.01f) {
        Beep();
        ShowMessage(QStringLiteral("コピーする範囲を設定してください"), kStyleExclamation,
                    QStringLiteral("範囲エラー"));
        return;
    }
    {
        BusyCursorScope busy;
        f_.Label18->setText(QStringLiteral("メタデータを作成し、クリップボードにコピー中です"));
        f_.Label18->adjustSize();
        // Centres Label18 vertically in Frame7: a 600-twip frame and a 200-twip label give a top
        // of 200.
        SetTwipTop(f_.Label18, (TwipHeight(f_.Frame7) - TwipHeight(f_.Label18)) * 0.5);
        f_.Frame7->show();
        f_.Frame7->raise();
        // Lets Frame7 show before the metafile is rendered.
        QCoreApplication::processEvents();
        const QString path = FreeClipMetafileName();
        // Only a result of 0 reads the file back and repaints the whole page with
        // ObjectsOnlyRepaint 0.
        if (RenderClipToMetafile(path) == 0) {
            QByteArray bytes;
            ReadWholeFile(path, bytes);
            // The clipboard is emptied only for a picture that can take its place.
            const StdPicture picture = StdPicture::FromFileBytes(bytes);
            // Only the text entry is emptied. Shape entries stay, but paste still takes the
            // picture first while the clipboard holds one.
            if (!picture.IsEmpty() && Clipboard::SetPicture(picture)) EmptyTextEntry();
            f_.View.ObjectsOnlyRepaint = 0;
            f_.Picture1_Paint();
        }
        // The temporary metafile is removed whether rendering succeeded or not.
        QFile::remove(path);
        f_.Frame7->hide();
    }
    // Runs after BusyCursorScope has ended, so the pointer is always left at the default.
    SetAppPointer(kPointerDefault);
}

// ---- Paste ----

void EditCommands::f34_Click() {
    PageViewState& v = f_.View;
    const int32_t maxX = f_.Picture1->ScaleWidth() - kPasteMargin;
    const int32_t maxY = f_.Picture1->ScaleHeight() - kPasteMargin;
    if (v.PointerX < 0)
        v.PointerX = 0;
    else if (v.PointerX > maxX)
        v.PointerX = maxX;
    if (v.PointerY < 0)
        v.PointerY = 0;
    else if (v.PointerY > maxY)
        v.PointerY = maxY;
    // Only tools 0 to 4 and 10 can paste; the clip tool (20) and any other value return here.
    switch (EditorTool) {
        case 0:
        case 1:
        case 2:
        case 3:
        case 4:
        case 10:
            break;
        default:
            return;
    }
    // A picture on the system clipboard takes precedence over the internal entries.
    if (Clipboard::HoldsPicture())
        PastePicture();
    else
        PasteInternal();
}

// Slot 0 means no free slot, since picture slots start at 1. The undo step records the slot and is
// begun only after the placement succeeds.
void EditCommands::PastePicture() {
    const int32_t slot = FirstFreePictureSlot();
    if (slot == 0) {
        RefusePaste(u"これ以上イメージは貼り付けられません！", u"イメージ貼付けエラー");
        return;
    }
    const StdPicture picture = Clipboard::GetPicture();
    if (!PutPictureOnPage(slot, picture, static_cast<float>(f_.View.PointerX), static_cast<float>(f_.View.PointerY),
                          ClipImageValue, f_.View))
        return;
    RepaintObjects();
    BeginUndoStep(kUndoPictureAdded).Lng[1] = slot;
    f_.UpdateUndoMenu();
}

// FramePosition turns the pointer's pixels into the frame position fx, fy where the object lands.
// Entries are tried in the order arrow, circle, rectangle, text. The index is the count before the
// append, which is where the new object goes. If every entry is empty, or the append fails, no
// repaint or undo step follows.
void EditCommands::PasteInternal() {
    const PageViewState& v = f_.View;
    float fx = 0, fy = 0;
    FramePosition(v.FramePx, v.PointerX, v.PointerY, fx, fy);
    int32_t index = 0;
    int16_t undoKind = 0;
    bool added = false;
    if (ClipArrow.LineStyle >= 0) {
        if (ArrowCount >= kMaxArrows)
            return RefusePaste(u"これ以上矢印/直線は貼り付けられません! ", u"矢印/直線貼付けエラー");
        ArrowRecord a = ClipArrow;
        // The arrow keeps its length and direction: X2 is computed before X1 is overwritten.
        // Example: X1 2, X2 5 and fx 10 give X1 10 and X2 13.
        a.X2 = fx + a.X2 - a.X1;
        a.X1 = fx;
        a.Y2 = fy + a.Y2 - a.Y1;
        a.Y1 = fy;
        index = ArrowCount, undoKind = kUndoLineAdded;
        added = AppendPackedObject(ArrowObjects, ArrowCount, kMaxArrows, kDrawArrow, a);
    } else if (ClipCircle.LineStyle >= 0) {
        if (CircleCount >= kMaxCircles)
            return RefusePaste(u"これ以上円・楕円は貼り付けられません! ", u"円・楕円貼付けエラー");
        ShapeRecord c = ClipCircle;
        // Circles and rectangles are moved only by their centre; their size is unchanged.
        c.CenterX = fx;
        c.CenterY = fy;
        index = CircleCount, undoKind = kUndoCircleAdded;
        added = AppendPackedObject(CircleObjects, CircleCount, kMaxCircles, kDrawCircle, c);
    } else if (ClipRectangle.LineStyle >= 0) {
        if (RectangleCount >= kMaxRectangles)
            return RefusePaste(u"これ以上四角形は貼り付けられません! ", u"四角形貼付けエラー");
        ShapeRecord r = ClipRectangle;
        r.CenterX = fx;
        r.CenterY = fy;
        index = RectangleCount, undoKind = kUndoRectangleAdded;
        added = AppendPackedObject(RectangleObjects, RectangleCount, kMaxRectangles, kDrawRectangle, r);
    } else if (!TextEntryEmpty()) {
        if (TextCount >= kMaxTexts)
            return RefusePaste(u"これ以上文字は貼り付けられません！", u"文字貼付けエラー");
        TextRecord t = ClipText;
        t.X = fx;
        t.Y = fy;
        index = TextCount, undoKind = kUndoTextAdded;
        added = AppendPackedObject(TextObjects, TextCount, kMaxTexts, kDrawText, t);
    }
    if (!added) return;
    RepaintObjects();
    BeginUndoStep(undoKind).Lng[1] = index;
    f_.UpdateUndoMenu();
}

// ---- Painting order ----

void EditCommands::MoveSelectedInOrder(bool top) {
    // Does nothing unless PrintTextLine is 1. Top moves the selected entry to the last position,
    // n-1; bottom moves it to 0. The undo step stores the original position. Example: n 5, entry
    // at 1, top gives a move to 4 with Lng[1] = 1. An entry already in place adds no undo step,
    // but the page is repainted in every case that gets past the first check.
    if (PrintTextLine != 1) return;
    const PageObjectRef object = EditMenuSelection();
    if (object.Kind != 0) {
        const int32_t n = std::clamp(DrawOrderCount, 0, kDrawOrderSize);
        for (int32_t p = 0; p < n; ++p) {
            const DrawOrderEntry& e = DrawOrder[static_cast<size_t>(p)];
            if (e.Kind != object.Kind || e.Index != object.Index) continue;
            if (p != (top ? n - 1 : 0)) {
                MoveDrawOrderEntry(p, top ? n - 1 : 0);
                BeginUndoStep(top ? kUndoBroughtToFront : kUndoSentToBack).Lng[1] = p;
                f_.UpdateUndoMenu();
            }
            break;
        }
    }
    RepaintObjects();
}

// Does nothing unless ParameterShown is 1. The first parameter-block entry not already at the
// target is moved, with its old position in the undo step. Entries already at the target are
// skipped, and the page is repainted only when something moved.
void EditCommands::MoveParameterInOrder(bool top) {
    if (ParameterShown != 1) return;
    const int32_t n = std::clamp(DrawOrderCount, 0, kDrawOrderSize);
    for (int32_t p = 0; p < n; ++p) {
        if (DrawOrder[static_cast<size_t>(p)].Kind != kDrawParameterBlock || p == (top ? n - 1 : 0)) continue;
        MoveDrawOrderEntry(p, top ? n - 1 : 0);
        BeginUndoStep(top ? kUndoBroughtToFront : kUndoSentToBack).Lng[1] = p;
        f_.UpdateUndoMenu();
        RepaintObjects();
        return;
    }
}

}  // namespace lq
