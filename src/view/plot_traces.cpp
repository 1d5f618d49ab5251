#include "view/plot_traces.h"

namespace lq {

void AppendColumnExtremes(PointBuffer& buffer, int32_t firstY, int32_t maxY, int32_t minY, int32_t lastY,
                          int32_t columnX) {
    auto add = [&](int32_t y) { buffer.emplace_back(columnX, y); };
    if (firstY == maxY) {
        if (minY < firstY) {
            add(minY);
            if (lastY != minY) add(lastY);
        }
    } else if (firstY == minY) {
        add(maxY);
        if (lastY != maxY) add(lastY);
    } else if (lastY == maxY) {
        add(minY);
        add(maxY);
    } else {
        add(maxY);
        add(minY);
        if (lastY != minY) add(lastY);
    }
}

}  // namespace lq
