#pragma once
// The page editor's undo stack: at most 50 steps, the newest at index 0. While it is empty it holds
// one placeholder step of kind -1. The stack itself (UndoStack, UndoCount) and the counter of the
// temporary picture files are page state (page/model/state.h).

#include <QString>
#include <cstdint>
#include <vector>

#include "page/model/state.h"
#include "page/model/undo_record.h"

namespace lq {

inline constexpr int16_t kUndoStackLimit = 50;

// Opens a new newest step of kind 0. At 50 steps the oldest is dropped. The new step still holds
// the values of the step before until the recording code overwrites the slots of its kind.
void PushUndo();
// Removes the newest step; the last one leaves the placeholder, count 0 and the picture-file
// counter 0. On an empty stack nothing changes.
void PopUndo();
// Empties the stack and sets the picture-file counter to 0. No file is deleted.
void ClearUndo();

// The undo stack as it was before a dialog's step was opened, for a dialog that may leave its
// object as it was. Putting it back withdraws the step and also brings back the oldest step that a
// full stack dropped to make room for it: PopUndo alone would lose that step, so a dialog left
// without a change would cost the user the oldest thing they could take back.
struct KeptUndoStack {
    std::vector<UndoRecord> Stack = UndoStack;
    int16_t Count = UndoCount;
    int32_t PictureCounter = TempPictureCounter;

    void PutBack() const {
        UndoStack = Stack;
        UndoCount = Count;
        TempPictureCounter = PictureCounter;
    }
};

// The newest step (the placeholder of an empty stack).
UndoRecord& NewestUndo();

// Opens a step of `kind`: PushUndo, then its kind. The caller fills the slots of its kind.
UndoRecord& BeginUndoStep(int16_t kind);

// What the undo menu item shows for the page stack.
struct UndoMenuState {
    QString Caption;
    bool Enabled = false;
};
UndoMenuState PageUndoMenuState();

}  // namespace lq
