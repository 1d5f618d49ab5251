#include "page/view/page_object_layer.h"

#include <algorithm>
#include <cmath>

#include "core/settings_state.h"
#include "page/model/state.h"
#include "page/paint/arrow_painter.h"
#include "page/paint/object_painters.h"
#include "page/paint/parameter_block.h"
#include "platform/drawing/surface.h"

namespace lq {
namespace {

// Whether the box from (left, top) to (right, bottom), widened by `reach`, meets `part`; true
// where anything is not finite.
bool MayReach(double left, double top, double right, double bottom, double reach, const QRect& part) {
    if (!std::isfinite(left + right + top + bottom + reach)) return true;
    return std::min(left, right) - reach <= part.right() + 1 &&
           std::max(left, right) + reach >= part.left() &&
           std::min(top, bottom) - reach <= part.bottom() + 1 && std::max(top, bottom) + reach >= part.top();
}

// Whether a circle may put a pixel inside `part`: its outline and fill lie within its semi-axes of
// its centre, its guide box within its corners, and its pen reaches half its width beyond them,
// all widened by a few pixels for the rounding of the points.
bool CircleMayReach(const EllipseDeviceBox& box, double penWidth, const QRect& part) {
    const double axes = std::hypot(double(box.SemiAxis), double(box.SemiAxis) * box.Ratio);
    double left = box.CenterX - axes, right = box.CenterX + axes;
    double top = box.CenterY - axes, bottom = box.CenterY + axes;
    for (const auto& [x, y] :
         {std::pair{box.Corner1X, box.Corner1Y}, std::pair{box.Corner2X, box.Corner2Y},
          std::pair{box.Corner3X, box.Corner3Y}, std::pair{box.Corner4X, box.Corner4Y}}) {
        left = std::min(left, double(x)), right = std::max(right, double(x));
        top = std::min(top, double(y)), bottom = std::max(bottom, double(y));
    }
    return MayReach(left, top, right, bottom, std::abs(penWidth) / 2 + 4, part);
}

// Whether the parameter block may put a pixel inside `part`: its texts are drawn in its box, the
// glyphs of a line reaching out of it by less than a line, and its line samples start inside it,
// their pen reaching half its width beyond.
bool ParameterBlockMayReach(const PageViewState& view, const QRect& part) {
    const double line = CommentFont.Size * view.PixelsPerPoint / 0.9;
    const double sample = LineWidthSample * 0.1 * view.PixelsPerMmX;
    const ImageDeviceBox& b = view.ParamBoxPx;
    return MayReach(b.Left, b.Top, b.Right, b.Bottom, std::abs(line) + std::abs(sample) + 4, part);
}

void PaintEntry(Surface& dc, const DrawOrderEntry& entry, PageObjectLayer& layer, PageViewState& view,
                const std::optional<QRect>& within) {
    const ClipRect clip = view.PageRectPx;
    const float scale = view.PixelsPerMmX * 0.1f;  // pixels per tenth of a millimetre
    const int32_t k = entry.Index;
    switch (entry.Kind) {
        case kDrawPicture:
            if (k < 1 || k > kMaxImageSlot || k >= int32_t(view.ImageScreenBoxes.size())) return;
            if (layer.Images[k].State < 0) return;
            DrawImageObject(dc, 1, layer.Images[k], layer.Pictures[k], view.ImageScreenBoxes[k], clip, scale,
                            layer.PrintMode, layer.SelectionColor);
            return;
        case kDrawCircle:
            if (k < 0 || k >= layer.CircleCount || k >= int32_t(view.CircleScreenBoxes.size())) return;
            if (within && !CircleMayReach(view.CircleScreenBoxes[k],
                                          double(layer.Circles[k].LineWidth) * scale, *within))
                return;
            DrawCircleObject(dc, 1, layer.Circles[k], view.CircleScreenBoxes[k], clip, scale, layer.PrintMode,
                             layer.SelectionColor);
            return;
        case kDrawRectangle:
            if (k < 0 || k >= layer.RectangleCount || k >= int32_t(view.RectangleScreenBoxes.size())) return;
            DrawRectangleObject(dc, 1, layer.Rectangles[k], view.RectangleScreenBoxes[k], clip, scale,
                                layer.PrintMode, layer.SelectionColor);
            return;
        case kDrawArrow:
            if (k < 0 || k >= layer.ArrowCount || k >= int32_t(view.ArrowScreenBoxes.size())) return;
            DrawArrowObject(dc, 1, layer.Arrows[k], view.ArrowScreenBoxes[k], clip, scale, layer.PrintMode);
            return;
        case kDrawText:
            if (k < 0 || k >= layer.TextCount || k >= int32_t(view.TextScreenBoxes.size())) return;
            DrawTextObject(dc, 1, layer.Texts[k], view.TextScreenBoxes[k], clip, view.PixelsPerPoint,
                           layer.PrintMode, float(view.FramePx.Width), layer.SelectionColor);
            return;
        case kDrawParameterBlock:
            if (within && !ParameterBlockMayReach(view, *within)) return;
            if (layer.ParameterShown == 1) {
                DrawParameterBlock(dc, 1, view.PixelsPerMmX, view.ParamBoxPx, clip, view.PixelsPerPoint,
                                   layer.SelectionColor, view.PageWidthPx);
            }
            return;
        default:
            return;
    }
}

}  // namespace

PageObjectLayer PageObjectsOfStores() {
    PageObjectLayer layer;
    static_cast<PageObjectRecords&>(layer) = PageObjectRecordsOfStores();
    for (int32_t slot = 1; slot <= kMaxImageSlot; ++slot)
        if (ImageObjects[slot].State >= 0) layer.Pictures[slot] = SlotPicture(slot);
    for (int32_t i = 0; i < std::min(DrawOrderCount, kDrawOrderSize); ++i) {
        if (DrawOrder[i].Kind == kDrawEndMark) break;
        layer.Order.push_back(DrawOrder[i]);
    }
    layer.ParameterShown = ParameterShown;
    layer.PrintMode = PrintMode;
    layer.SelectionColor = SelectionColor;
    return layer;
}

void PaintPageViewObjects(Surface& dc, PageObjectLayer& layer, PageViewState& view,
                          const std::optional<QRect>& within) {
    for (const DrawOrderEntry& entry : layer.Order) {
        const TextSizing sizing = dc.SetTextSizing(TextSizing::Measured);
        PaintEntry(dc, entry, layer, view, within);
        dc.SetTextSizing(sizing);
    }
}

void KeepMeasuredTextSizes(const PageObjectLayer& layer) {
    for (int32_t k = 0; k < std::min(layer.TextCount, kMaxTexts + 1); ++k) {
        TextObjects[k].Width = layer.Texts[k].Width;
        TextObjects[k].Height = layer.Texts[k].Height;
    }
}

}  // namespace lq
