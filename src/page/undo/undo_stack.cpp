/*
 * Keeps the newest step at index 0 of UndoStack. Outside the placeholder state, UndoCount equals
 * the vector's size; the placeholder state has size 1 and count 0. Recording opens a step through
 * BeginUndoStep, taking back removes it with PopUndo, and the menu reads the newest kind to choose
 * its caption.
 */
#include "page/undo/undo_stack.h"

#include <algorithm>
#include <utility>

#include "page/model/state.h"

namespace lq {
namespace {

struct KindCaption {
    int16_t kind;
    const char16_t* caption;
};

// Kinds missing from this table, such as the placeholder and a step still of kind 0, get an empty
// caption and leave the menu item disabled.
constexpr KindCaption kCaptions[] = {
    {kUndoTextChanged, u"取消(文字の変更)"},
    {kUndoTextDeleted, u"取消(文字の削除)"},
    {kUndoTextAdded, u"取消(文字の追加)"},
    {kUndoSentToBack, u"取消(背面に移動)"},
    {kUndoBroughtToFront, u"取消(前面に移動)"},
    {kUndoLineMoved, u"取消(線の移動)"},
    {kUndoLineDeleted, u"取消(線の削除)"},
    {kUndoLineStyleChanged, u"取消(線種の変更)"},
    {kUndoLineAdded, u"取消(線の追加)"},
    {kUndoCircleAdded, u"取消(円・楕円の追加)"},
    {kUndoCircleDeleted, u"取消(円・楕円の削除)"},
    {kUndoCircleChanged, u"取消(円・楕円の変更)"},
    {kUndoRectangleAdded, u"取消(四角形の追加)"},
    {kUndoRectangleDeleted, u"取消(四角形の削除)"},
    {kUndoRectangleChanged, u"取消(四角形の変更)"},
    {kUndoPictureAdded, u"取消(Imageの追加)"},
    {kUndoPictureDeleted, u"取消(Imageの削除)"},
    {kUndoBoxMoved, u"取消(Image(Parameter,PeakList)の移動)"},
    {kUndoBoxResized, u"取消(Image(Parameter,PeakList)の拡大・縮小)"},
    {kUndoBorderChanged, u"取消(Image枠線の変更)"},
    {kUndoFrameChanged, u"取消(枠の大きさ)"},
    {kUndoPrintSettings, u"取消(印刷のプロパティ)"},
};

// The picture-file counter is reset together with the stack.
void ResetToPlaceholder() {
    UndoStack.assign(1, PlaceholderUndoRecord());
    UndoCount = 0;
    TempPictureCounter = 0;
}

}  // namespace

QString UndoCaption(int16_t kind) {
    for (const KindCaption& row : kCaptions)
        if (row.kind == kind) return QString::fromUtf16(row.caption);
    return {};
}

void PushUndo() {
    if (UndoCount <= 0 || UndoStack.empty()) {
        // The placeholder becomes the first step.
        UndoStack.resize(1);
        UndoCount = 1;
    } else {
        // For example, a count of 3 becomes 4, and steps 0..2 move to 1..3. At 50 the size stays
        // at 50 and the copy overwrites step 49.
        if (UndoCount < kUndoStackLimit) ++UndoCount;
        UndoStack.resize(static_cast<size_t>(UndoCount));
        // Every step moves one place older (copied, so the new top keeps the values of the step
        // before); at the limit the oldest falls off the end.
        std::copy_backward(UndoStack.begin(), UndoStack.end() - 1, UndoStack.end());
    }
    // Kind 0 marks the step as open until the caller gives it a kind.
    UndoStack[0].Kind = kUndoOpen;
}

void PopUndo() {
    if (UndoCount <= 1) {
        ResetToPlaceholder();
        return;
    }
    UndoStack.erase(UndoStack.begin());
    --UndoCount;
    // After the erase the size already equals the new count, so this resize only keeps the two in
    // step.
    UndoStack.resize(static_cast<size_t>(UndoCount));
}

void ClearUndo() {
    ResetToPlaceholder();
}

UndoRecord& NewestUndo() {
    // An emptied vector is rebuilt before it is read, so front() always has a step.
    if (UndoStack.empty()) ResetToPlaceholder();
    return UndoStack.front();
}

UndoRecord& BeginUndoStep(int16_t kind) {
    PushUndo();
    UndoStack[0].Kind = kind;
    return UndoStack[0];
}

UndoMenuState PageUndoMenuState() {
    const QString caption = UndoCaption(NewestUndo().Kind);
    if (caption.isEmpty()) return {QStringLiteral("取消"), false};
    return {caption, true};
}

}  // namespace lq
