#include "page/undo/undo_restore.h"

#include <algorithm>
#include <utility>

#include "core/aux_form.h"
#include "core/font_services.h"
#include "core/message_box.h"
#include "core/settings_state.h"
#include "page/model/draw_order.h"
#include "page/model/page_object_removal.h"
#include "page/model/state.h"
#include "page/undo/undo_recording.h"
#include "page/undo/undo_snapshots.h"
#include "page/undo/undo_stack.h"
#include "page/view/picture_placement.h"
#include "platform/metafile/metafile_player.h"

namespace lq {
namespace {

int32_t UsedDrawOrder() {
    return std::clamp(DrawOrderCount, 0, kDrawOrderSize);
}

// Puts entry (kind, index) at position p of the painting order, the entries from p on moving one
// place up. A position outside the used entries (the object had no entry when it was deleted)
// inserts nothing; the repair before the next repaint gives the object an entry.
void InsertDrawOrderEntry(int32_t p, DrawOrderEntry entry) {
    const int32_t n = UsedDrawOrder();
    if (p < 0 || p > n || n >= kDrawOrderSize) return;
    std::move_backward(DrawOrder.begin() + p, DrawOrder.begin() + n, DrawOrder.begin() + n + 1);
    DrawOrder[static_cast<size_t>(p)] = entry;
    DrawOrderCount = n + 1;
}

// Object i of a packed store comes back: the records from i on move one place up, record i is
// the snapshot, the entries of its kind at i or above are raised by one, and its own entry goes
// back to position p.
template <class Store, class WriteBack>
void InsertPackedObject(Store& store, int32_t& count, int32_t limit, int32_t drawKind, int32_t i, int32_t p,
                        WriteBack writeBack) {
    const int32_t n = std::clamp(count, 0, limit);
    if (i < 0 || i > n || n >= limit) return;
    std::move_backward(store.begin() + i, store.begin() + n, store.begin() + n + 1);
    typename Store::value_type object{};
    writeBack(object);
    store[static_cast<size_t>(i)] = std::move(object);
    count = n + 1;
    const int32_t used = UsedDrawOrder();
    for (int32_t k = 0; k < used; ++k) {
        DrawOrderEntry& e = DrawOrder[static_cast<size_t>(k)];
        if (e.Kind == drawKind && e.Index >= i) ++e.Index;
    }
    InsertDrawOrderEntry(p, {drawKind, i});
}

// Kind 6 put the entry at position i on top; kind 5 put it at the bottom. It goes back to i.
void MoveEntryBack(int16_t kind, int32_t i) {
    const int32_t top = UsedDrawOrder() - 1;
    MoveDrawOrderEntry(kind == kUndoBroughtToFront ? top : 0, i);
}

// Height / width of a picture as its holder would show it.
float PictureAspect(const StdPicture& picture, float fallback) {
    const QSize size = picture.IsMetafile() ? MetafileSizeHimetric(picture.FileBytes()) : picture.Size();
    if (size.width() > 0 && size.height() > 0) return static_cast<float>(size.height()) / size.width();
    return fallback;
}

UndoRepaint RestoreDeletedPicture(const UndoRecord& r) {
    const int32_t i = r.Lng[1];
    if (i < 1 || i > kMaxImageSlot) return UndoRepaint::None;
    int32_t s = i;
    if (ImageObjects[static_cast<size_t>(i)].State >= 0) {
        s = FirstFreePictureSlot();
        if (s == 0) return UndoRepaint::None;
    }
    const StdPicture picture = TakeBackDeletedPicture(r.Lng[3], r.PictureBytes);
    if (picture.IsEmpty()) {
        ShowMessage(QStringLiteral("削除したイメージを元に戻せません。\r一時ファイルが読めません。"),
                    kStyleExclamation, QStringLiteral("取消"));
        return UndoRepaint::None;
    }
    ImageRecord& im = ImageObjects[static_cast<size_t>(s)];
    im.X = r.Sng[1];
    im.Y = r.Sng[2];
    im.Width = r.Sng[3];
    im.Height = r.Sng[4];
    PictureHolder* holder = AuxForm().Picture40[static_cast<size_t>(s)];
    holder->AutoSize = true;
    im.State = 1;
    holder->Picture = picture;
    im.Aspect = PictureAspect(picture, im.Aspect);
    im.Height = im.Width * im.Aspect;
    InsertDrawOrderEntry(r.Lng[8], {kDrawPicture, s});
    return UndoRepaint::Objects;
}

void RestorePrintSettings(const UndoRecord& r) {
    WriteBackPrintSnapshot(r);
    CopyFontRecord(PrintFontXNumber, DispFontXNumber, 0);
    CopyFontRecord(PrintFontXLabel, DispFontXLabel, 0);
    CopyFontRecord(PrintFontYNumber, DispFontYNumber, 0);
    CopyFontRecord(PrintFontYLabel, DispFontYLabel, 0);
}

}  // namespace

UndoRepaint RestoreUndoStep(const UndoRecord& r) {
    const int32_t i = r.Lng[1];
    auto text = [&r](TextRecord& t) { WriteBackTextSnapshot(r, t); };
    auto line = [&r](ArrowRecord& a) { WriteBackLineSnapshot(r, a); };
    auto shape = [&r](ShapeRecord& s) { WriteBackShapeSnapshot(r, s); };
    switch (r.Kind) {
        case kUndoTextChanged:
            if (i >= 0 && i < std::clamp(TextCount, 0, kMaxTexts)) text(TextObjects[static_cast<size_t>(i)]);
            return UndoRepaint::Objects;
        case kUndoTextDeleted:
            InsertPackedObject(TextObjects, TextCount, kMaxTexts, kDrawText, i, r.Lng[8], text);
            return UndoRepaint::Objects;
        case kUndoTextAdded:
            RemovePageObject(kDrawText, i);
            SelectedText = -1;
            return UndoRepaint::Objects;
        case kUndoSentToBack:
        case kUndoBroughtToFront:
            MoveEntryBack(r.Kind, i);
            return UndoRepaint::Objects;
        case kUndoLineMoved:
        case kUndoLineStyleChanged:
            if (i >= 0 && i < std::clamp(ArrowCount, 0, kMaxArrows))
                line(ArrowObjects[static_cast<size_t>(i)]);
            return UndoRepaint::Objects;
        case kUndoLineDeleted:
            InsertPackedObject(ArrowObjects, ArrowCount, kMaxArrows, kDrawArrow, i, r.Lng[2], line);
            return UndoRepaint::Objects;
        case kUndoLineAdded:
            RemovePageObject(kDrawArrow, i);
            SelectedArrow = -1;
            return UndoRepaint::Objects;
        case kUndoCircleAdded:
            RemovePageObject(kDrawCircle, i);
            SelectedCircle = -1;
            return UndoRepaint::Objects;
        case kUndoCircleDeleted:
            InsertPackedObject(CircleObjects, CircleCount, kMaxCircles, kDrawCircle, i, r.Lng[8], shape);
            return UndoRepaint::Objects;
        case kUndoCircleChanged:
            if (i >= 0 && i < std::clamp(CircleCount, 0, kMaxCircles))
                shape(CircleObjects[static_cast<size_t>(i)]);
            return UndoRepaint::Objects;
        case kUndoRectangleAdded:
            RemovePageObject(kDrawRectangle, i);
            SelectedRectangle = -1;
            return UndoRepaint::Objects;
        case kUndoRectangleDeleted:
            InsertPackedObject(RectangleObjects, RectangleCount, kMaxRectangles, kDrawRectangle, i, r.Lng[8],
                               shape);
            return UndoRepaint::Objects;
        case kUndoRectangleChanged:
            if (i >= 0 && i < std::clamp(RectangleCount, 0, kMaxRectangles))
                shape(RectangleObjects[static_cast<size_t>(i)]);
            return UndoRepaint::Objects;
        case kUndoPictureAdded:
            // The slot is freed but keeps its border; the picture stays in its holder until the
            // slot is used again.
            FreePictureSlot(i);
            SelectedImage = -1;
            return UndoRepaint::Objects;
        case kUndoPictureDeleted:
            return RestoreDeletedPicture(r);
        case kUndoBoxMoved:
        case kUndoBoxResized:
            if (!WriteBackBoxSnapshot(r)) return UndoRepaint::None;
            return i == kParameterBlockSlot ? UndoRepaint::Full : UndoRepaint::Objects;
        case kUndoBorderChanged:
            if (i >= 1 && i <= kMaxImageSlot)
                WriteBackBorderSnapshot(r, ImageObjects[static_cast<size_t>(i)]);
            return UndoRepaint::Objects;
        case kUndoFrameChanged:
            WriteBackFrameSnapshot(r);
            return UndoRepaint::Full;
        case kUndoPrintSettings:
            RestorePrintSettings(r);
            return UndoRepaint::Layout;
        default:
            return UndoRepaint::None;
    }
}

UndoTakeBack TakeBackNewestUndo() {
    // A copy: the restore may show a message box, and the stack must not move under it.
    const UndoRecord r = NewestUndo();
    UndoTakeBack out{r.Kind, r.Lng[1], UndoRepaint::None};
    if (UndoCount <= 0 || r.Kind == kUndoPlaceholder) return out;
    out.Repaint = RestoreUndoStep(r);
    PopUndo();
    return out;
}

}  // namespace lq
