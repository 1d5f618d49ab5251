/*
 * Records deletions of page objects as undo steps and keeps deleted pictures in numbered temporary
 * files. DeletePageObjectWithUndo snapshots the object through BeginUndoStep and a Fill*Snapshot
 * helper and stores where its painting-order entry stood before removing it. Pictures go through
 * FreePictureSlot instead, which frees the slot and closes the gap in DrawOrder.
 * TakeBackDeletedPicture reads a picture back from its file, falls back to the step's kept bytes,
 * and removes the file.
 */
#include "page/undo/undo_recording.h"

#include <QDir>
#include <QFile>
#include <algorithm>

#include "base/files/files.h"
#include "base/files/paths.h"
#include "base/text/number_text.h"
#include "core/aux_form.h"
#include "core/file_error.h"
#include "page/model/page_object_removal.h"
#include "page/model/state.h"
#include "page/undo/undo_snapshots.h"
#include "page/undo/undo_stack.h"

namespace lq {
namespace {

const QString kTempPicturePrefix = QStringLiteral("Temp_Picture.");

// The count is clamped to 0..limit first, so an out-of-range count cannot let an index past the
// store; with count 5 and limit 3, only 0..2 pass.
bool InStore(int32_t index, int32_t count, int32_t limit) {
    return index >= 0 && index < std::clamp(count, 0, limit);
}

}  // namespace

QString TempPicturePath(int32_t number) {
    return JoinPath(PrivateTempFolder(), kTempPicturePrefix + FormatNumber(number, QStringLiteral("000")));
}

void DeleteTempPictureFiles() {
    QDir folder(PrivateTempFolder());
    const QStringList names = folder.entryList({kTempPicturePrefix + QStringLiteral("*")}, QDir::Files);
    for (const QString& name : names) folder.remove(name);
}

int32_t FindDrawOrderEntry(int32_t kind, int32_t index) {
    // Searching from the top finds the topmost entry when an object has two. The clamp keeps the
    // loop inside the array whatever DrawOrderCount holds.
    for (int32_t i = std::clamp(DrawOrderCount, 0, kDrawOrderSize) - 1; i >= 0; --i) {
        const DrawOrderEntry& e = DrawOrder[static_cast<size_t>(i)];
        if (e.Kind == kind && e.Index == index) return i;
    }
    return -1;
}

void FreePictureSlot(int32_t slot) {
    if (slot < 1 || slot > kMaxImageSlot) return;
    ImageObjects[static_cast<size_t>(slot)].State = -1;
    const int32_t p = FindDrawOrderEntry(kDrawPicture, slot);
    if (p < 0) return;
    const int32_t n = std::clamp(DrawOrderCount, 0, kDrawOrderSize);
    // Entries above p shift down one place, the last used place gets the end mark and the count
    // drops by one. With 4 entries and p 1, entries 2 and 3 move to 1 and 2, and place 3 becomes
    // the end mark.
    std::move(DrawOrder.begin() + p + 1, DrawOrder.begin() + n, DrawOrder.begin() + p);
    DrawOrder[static_cast<size_t>(n - 1)] = {kDrawEndMark, 0};
    DrawOrderCount = n - 1;
}

bool DeletePageObjectWithUndo(int32_t drawKind, int32_t index) {
    switch (drawKind) {
        case kDrawText:
            if (!InStore(index, TextCount, kMaxTexts)) return false;
            FillTextSnapshot(BeginUndoStep(kUndoTextDeleted), index, TextObjects[static_cast<size_t>(index)]);
            // Texts, circles and rectangles keep the painting-order position in Lng[8] and lines
            // keep it in Lng[2]; the restore reads each kind from the same slot.
            NewestUndo().Lng[8] = FindDrawOrderEntry(drawKind, index);
            break;
        case kDrawArrow:
            if (!InStore(index, ArrowCount, kMaxArrows)) return false;
            FillLineSnapshot(BeginUndoStep(kUndoLineDeleted), index,
                             ArrowObjects[static_cast<size_t>(index)]);
            NewestUndo().Lng[2] = FindDrawOrderEntry(drawKind, index);
            break;
        case kDrawCircle:
            if (!InStore(index, CircleCount, kMaxCircles)) return false;
            FillShapeSnapshot(BeginUndoStep(kUndoCircleDeleted), index,
                              CircleObjects[static_cast<size_t>(index)]);
            NewestUndo().Lng[8] = FindDrawOrderEntry(drawKind, index);
            break;
        case kDrawRectangle:
            if (!InStore(index, RectangleCount, kMaxRectangles)) return false;
            FillShapeSnapshot(BeginUndoStep(kUndoRectangleDeleted), index,
                              RectangleObjects[static_cast<size_t>(index)]);
            NewestUndo().Lng[8] = FindDrawOrderEntry(drawKind, index);
            break;
        case kDrawPicture: {
            if (index < 1 || index > kMaxImageSlot || ImageObjects[static_cast<size_t>(index)].State < 0)
                return false;
            // The picture's file is written before anything changes: a picture that cannot be
            // kept for undo stays on the page.
            const QByteArray bytes = AuxForm().Picture40[static_cast<size_t>(index)]->Picture.FileBytes();
            // TempPictureCounter only grows after a successful write, so a failed attempt leaves
            // the same file number for the next try.
            const int err = WriteWholeFile(TempPicturePath(TempPictureCounter), bytes);
            if (err != fileerr::kNone) {
                ShowFileError(err, QStringLiteral("at Save Temp_Picture"));
                return false;
            }
            UndoRecord& r = BeginUndoStep(kUndoPictureDeleted);
            FillPictureSnapshot(r, index, ImageObjects[static_cast<size_t>(index)]);
            r.Lng[8] = FindDrawOrderEntry(drawKind, index);
            // The file number that TakeBackDeletedPicture reads back later.
            r.Lng[3] = TempPictureCounter;
            // Kept as well, for a file that goes missing before the step is taken back.
            r.PictureBytes = bytes;
            ++TempPictureCounter;
            // Returns before RemovePageObject: a picture slot is freed in place rather than packed
            // away like the other stores.
            FreePictureSlot(index);
            return true;
        }
        default:
            return false;
    }
    RemovePageObject(drawKind, index);
    return true;
}

StdPicture TakeBackDeletedPicture(int32_t fileNumber, const QByteArray& keptBytes) {
    const QString path = TempPicturePath(fileNumber);
    QByteArray bytes;
    StdPicture picture;
    if (ReadWholeFile(path, bytes) == fileerr::kNone) picture = StdPicture::FromFileBytes(bytes);
    // The file is removed whether or not it read as a picture, so a taken-back step leaves no
    // temporary file behind.
    QFile::remove(path);
    if (picture.IsEmpty() && !keptBytes.isEmpty()) picture = StdPicture::FromFileBytes(keptBytes);
    return picture;
}

}  // namespace lq
