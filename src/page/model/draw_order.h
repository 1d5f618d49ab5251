#pragma once
// The painting order of the page objects.

#include <cstdint>

namespace lq {

// Rebuilds DrawOrder in the default order, bottom to top: the pictures of the last workspace file
// (slots 1 .. WorkspacePictureCount), then every circle, rectangle, arrow and text by ascending
// index, then the parameter block (its Index is left as the entry held it). The entry after the
// last gets the end mark. Counts beyond their stores are taken at the stores' limits. Returns the
// new DrawOrderCount.
int32_t BuildDefaultDrawOrder();

// Moves the painting-order entry at position `from` to position `to`, the entries between moving
// one place towards `from`. Nothing happens unless both lie in 0 .. DrawOrderCount - 1.
void MoveDrawOrderEntry(int32_t from, int32_t to);

}  // namespace lq
