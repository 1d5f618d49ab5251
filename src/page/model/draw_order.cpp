#include "page/model/draw_order.h"

#include <algorithm>

#include "page/model/state.h"

namespace lq {
namespace {

// Every object of every store, the parameter block and the end mark fit in the table.
static_assert(kMaxImageSlot + kMaxCircles + kMaxRectangles + kMaxArrows + kMaxTexts + 2 <= kDrawOrderSize);

void Append(int32_t kind, int32_t index) {
    DrawOrder[DrawOrderCount] = {kind, index};
    ++DrawOrderCount;
}

// Entries 0 .. count - 1 of a store, each appended with its kind.
void AppendStore(int32_t kind, int32_t count, int32_t limit) {
    const int32_t n = std::clamp(count, 0, limit);
    for (int32_t k = 0; k < n; ++k) Append(kind, k);
}

}  // namespace

int32_t BuildDefaultDrawOrder() {
    DrawOrderCount = 0;
    const int32_t pictures = std::clamp(WorkspacePictureCount, 0, kMaxImageSlot);
    for (int32_t slot = 1; slot <= pictures; ++slot) Append(kDrawPicture, slot);
    AppendStore(kDrawCircle, CircleCount, kMaxCircles);
    AppendStore(kDrawRectangle, RectangleCount, kMaxRectangles);
    AppendStore(kDrawArrow, ArrowCount, kMaxArrows);
    AppendStore(kDrawText, TextCount, kMaxTexts);
    DrawOrder[DrawOrderCount].Kind = kDrawParameterBlock;
    ++DrawOrderCount;
    DrawOrder[DrawOrderCount].Kind = kDrawEndMark;
    return DrawOrderCount;
}

}  // namespace lq

namespace lq {

void MoveDrawOrderEntry(int32_t from, int32_t to) {
    const int32_t n = std::clamp(DrawOrderCount, 0, kDrawOrderSize);
    if (from < 0 || from >= n || to < 0 || to >= n) return;
    auto at = [](int32_t k) { return DrawOrder.begin() + k; };
    if (from < to)
        std::rotate(at(from), at(from + 1), at(to + 1));
    else if (from > to)
        std::rotate(at(to), at(from), at(from + 1));
}

}  // namespace lq
