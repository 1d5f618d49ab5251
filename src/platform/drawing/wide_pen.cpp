#include "platform/drawing/wide_pen.h"

namespace lq {

void FillFootprintRuns(uchar* bits, qsizetype stride, const QList<QRect>& footprint, const LineSteps& line,
                       QRgb pixel) {
    // Each run widened by each block of the footprint, filled as it comes: the pixels are the union
    // the sweep gathers, since every one of them is set to the same colour, however often.
    auto fill = [&](int left, int top, int right, int bottom) {
        for (int y = top; y <= bottom; ++y)
            std::fill_n(reinterpret_cast<QRgb*>(bits + y * stride) + left, right - left + 1, pixel);
    };
    const bool rows = line.XMajor();
    line.WalkRunsAlong([&](int from, int to, int across) {
        for (const QRect& f : footprint) {
            if (from + f.left() > to + f.right()) continue;
            if (rows)
                fill(from + f.left(), across + f.top(), to + f.right(), across + f.bottom());
            else
                fill(across + f.top(), from + f.left(), across + f.bottom(), to + f.right());
        }
    });
}

}  // namespace lq
