/*
 * Keeps the packed object stores and the global DrawOrder list in step. RemoveFromStore closes the
 * gap in a store. RemoveEntries then compacts DrawOrder, drops the object's entries and, for
 * packed stores, lowers the higher indices of the same kind. Both it and AppendDrawOrderEntry
 * write the end mark after the last entry.
 */
#include "page/model/page_object_removal.h"

#include <algorithm>

#include "page/model/state.h"

namespace lq {
namespace {

// Moves records index + 1 .. count - 1 of a packed store down one place and lowers the count.
template <typename Store>
bool RemoveFromStore(Store& store, int32_t& count, int32_t limit, int32_t index) {
    // A count outside 0 .. limit is taken at its bound, so a damaged count cannot move records
    // past the store.
    const int32_t n = std::clamp(count, 0, limit);
    if (index < 0 || index >= n) return false;
    // With count 4 and index 1, records 2 and 3 move to places 1 and 2 and the count becomes 3.
    std::move(store.begin() + index + 1, store.begin() + n, store.begin() + index);
    count = n - 1;
    return true;
}

// Drops the entries of (kind, index) and, for a packed store, lowers the entries of that kind
// that pointed above it.
void RemoveEntries(int32_t kind, int32_t index, bool packed) {
    const int32_t n = std::clamp(DrawOrderCount, 0, kDrawOrderSize);
    int32_t kept = 0;
    for (int32_t i = 0; i < n; ++i) {
        DrawOrderEntry e = DrawOrder[static_cast<size_t>(i)];
        if (e.Kind == kind) {
            // Every entry of the object is dropped, not only the first.
            if (e.Index == index) continue;
            if (packed && e.Index > index) --e.Index;
        }
        DrawOrder[static_cast<size_t>(kept++)] = e;
    }
    DrawOrderCount = kept;
    // A full list has no place left for the end mark.
    if (kept < kDrawOrderSize) DrawOrder[static_cast<size_t>(kept)] = {kDrawEndMark, 0};
}

}  // namespace

bool AppendDrawOrderEntry(int32_t kind, int32_t index) {
    const int32_t n = std::clamp(DrawOrderCount, 0, kDrawOrderSize);
    if (n >= kDrawOrderSize) return false;
    DrawOrder[static_cast<size_t>(n)] = {kind, index};
    DrawOrderCount = n + 1;
    if (DrawOrderCount < kDrawOrderSize) DrawOrder[static_cast<size_t>(DrawOrderCount)] = {kDrawEndMark, 0};
    return true;
}

bool RemovePageObject(int32_t kind, int32_t index) {
    bool removed = false;
    switch (kind) {
        case kDrawPicture:
            if (index < 1 || index > kMaxImageSlot || ImageObjects[static_cast<size_t>(index)].State < 0)
                return false;
            // The slot is emptied in place, so other pictures keep their numbers and their entries
            // are not lowered.
            ImageObjects[static_cast<size_t>(index)] = ImageRecord{};
            RemoveEntries(kind, index, false);
            return true;
        case kDrawCircle:
            removed = RemoveFromStore(CircleObjects, CircleCount, kMaxCircles, index);
            break;
        case kDrawRectangle:
            removed = RemoveFromStore(RectangleObjects, RectangleCount, kMaxRectangles, index);
            break;
        case kDrawArrow:
            removed = RemoveFromStore(ArrowObjects, ArrowCount, kMaxArrows, index);
            break;
        case kDrawText:
            removed = RemoveFromStore(TextObjects, TextCount, kMaxTexts, index);
            break;
        default:
            return false;
    }
    if (removed) RemoveEntries(kind, index, true);
    return removed;
}

}  // namespace lq
