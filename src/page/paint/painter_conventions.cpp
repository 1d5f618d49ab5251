#include "page/paint/painter_conventions.h"

#include <algorithm>

#include "base/text/rounding.h"

namespace lq {

float ClipLowY(const ClipRect& clip, YDirection direction) {
    return direction < 0 ? clip.Bottom : clip.Top;
}

float ClipHighY(const ClipRect& clip, YDirection direction) {
    return direction < 0 ? clip.Top : clip.Bottom;
}

bool InClipBandY(const ClipRect& clip, float y) {
    return y >= std::min(clip.Top, clip.Bottom) && y <= std::max(clip.Top, clip.Bottom);
}

bool InClipRangeX(const ClipRect& clip, float x) {
    return x >= clip.Left && x <= clip.Right;
}

VisibleFrame VisibleFrameOf(const PlotPixelFrame& frame, int32_t bottomEdge, const ClipRect& clip,
                            YDirection direction) {
    const float d = direction < 0 ? -1.0f : 1.0f;
    VisibleFrame v;
    v.Left = std::max(static_cast<float>(frame.Left), clip.Left);
    v.Right = std::min(static_cast<float>(frame.Right), clip.Right);
    v.Bottom = (bottomEdge - clip.Bottom) * d > 0 ? clip.Bottom : static_cast<float>(bottomEdge);
    v.Top = (frame.Top - clip.Top) * d < 0 ? clip.Top : static_cast<float>(frame.Top);
    return v;
}

int32_t PenWidthOfTenths(double tenths, double unitsPerMm) {
    return std::max<int32_t>(1, ToInt32Or(tenths * 0.1 * unitsPerMm, 1));
}

}  // namespace lq
