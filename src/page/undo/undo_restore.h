#pragma once
// Taking back the newest step of the page's undo stack at the level of the model: each kind
// writes the values its step kept back into the stores, the painting order, the selections, the
// picture holders, the parameter and frame boxes or the print settings. The page editor's undo
// command calls it and then does what the window must: the repaint, the line tool bar after
// kind 12, the window layout after kind 101.

#include <cstdint>

#include "page/model/undo_record.h"

namespace lq {

enum class UndoRepaint {
    None,     // nothing was restored
    Objects,  // the page objects only, over the kept background
    Full,     // frame, axes and traces as well
    Layout,   // the window is laid out again, which repaints in full
};

struct UndoTakeBack {
    int16_t Kind = kUndoPlaceholder;  // the kind of the step taken back
    int32_t Index = 0;                // its Lng(1)
    UndoRepaint Repaint = UndoRepaint::None;
};

// Writes step `r` back into the model, without removing it. A kind-21 step whose picture can come
// back neither from its file nor from its kept bytes restores nothing and tells the user so.
UndoRepaint RestoreUndoStep(const UndoRecord& r);

// Restores the newest step and removes it (PopUndo). The placeholder of an empty stack is left
// alone; a kind that is not restored is removed all the same.
UndoTakeBack TakeBackNewestUndo();

}  // namespace lq
