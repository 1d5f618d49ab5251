#pragma once
// One step of the page editor's undo stack: the kind of change and the value slots into which the
// recording code copies what the change is about to overwrite. Which slots a kind uses is fixed by
// the fill and write-back functions of undo_snapshots.h, which the recorders and the restores share.
// The slot arrays are indexed from 1, as the kinds name them; index 0 is never used.

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>

#include "core/font_record.h"

namespace lq {

// The kinds of step.
enum UndoKind : int16_t {
    kUndoPlaceholder = -1,  // the one entry of an empty stack
    kUndoOpen = 0,          // just pushed, not yet filled
    kUndoTextChanged = 1,
    kUndoTextDeleted = 2,
    kUndoTextAdded = 3,
    kUndoSentToBack = 5,
    kUndoBroughtToFront = 6,
    kUndoLineMoved = 10,
    kUndoLineDeleted = 11,
    kUndoLineStyleChanged = 12,
    kUndoLineAdded = 13,
    kUndoCircleAdded = 14,
    kUndoCircleDeleted = 15,
    kUndoCircleChanged = 16,
    kUndoRectangleAdded = 17,
    kUndoRectangleDeleted = 18,
    kUndoRectangleChanged = 19,
    kUndoPictureAdded = 20,
    kUndoPictureDeleted = 21,
    kUndoBoxMoved = 22,    // a picture or the parameter block
    kUndoBoxResized = 23,  // a picture or the parameter block
    kUndoBorderChanged = 24,
    kUndoFrameChanged = 26,
    kUndoPrintSettings = 101,
};

inline constexpr int kUndoFontSlots = 5;
inline constexpr int kUndoSngSlots = 9;
inline constexpr int kUndoLngSlots = 111;
inline constexpr int kUndoStrSlots = 14;

// Copied by value. Slots a kind does not use hold leftovers and are never read.
struct UndoRecord {
    int16_t Kind = kUndoOpen;
    std::array<FontRecord, kUndoFontSlots + 1> Fonts{};
    std::array<float, kUndoSngSlots + 1> Sng{};
    std::array<int32_t, kUndoLngSlots + 1> Lng{};
    std::array<QString, kUndoStrSlots + 1> Str{};
    // Kind 21: the deleted picture's file bytes, for when its temporary file cannot be read back.
    QByteArray PictureBytes;
};

// A cleared step of kind -1: the one entry of an empty stack.
inline UndoRecord PlaceholderUndoRecord() {
    UndoRecord r;
    r.Kind = kUndoPlaceholder;
    return r;
}

// The undo menu's caption for a step of `kind` while it is the newest; empty for a kind that
// cannot be taken back (0, -1 and every number not in the table), which shows "取消", disabled.
QString UndoCaption(int16_t kind);

}  // namespace lq
