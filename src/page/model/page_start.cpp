/*
 * Clears every picture slot and the workspace picture count, then rebuilds the default painting
 * order.
 */
#include "page/model/page_start.h"

#include "page/model/draw_order.h"
#include "page/model/state.h"

namespace lq {

void InitPageStartValues() {
    for (int i = 0; i <= kMaxImageSlot; ++i) ImageObjects[i] = ImageRecord{};
    WorkspacePictureCount = 0;
    BuildDefaultDrawOrder();
}

}  // namespace lq
