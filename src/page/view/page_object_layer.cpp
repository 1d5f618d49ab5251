#include "page/view/page_object_layer.h"

#include <algorithm>

#include "core/settings_state.h"
#include "page/model/state.h"
#include "page/paint/arrow_painter.h"
#include "page/paint/object_painters.h"
#include "page/paint/parameter_block.h"
#include "platform/drawing/surface.h"

namespace lq {
namespace {

void PaintEntry(Surface& dc, const DrawOrderEntry& entry, PageObjectLayer& layer, PageViewState& view) {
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

void PaintPageViewObjects(Surface& dc, PageObjectLayer& layer, PageViewState& view) {
    for (const DrawOrderEntry& entry : layer.Order) {
        const TextSizing sizing = dc.SetTextSizing(TextSizing::Measured);
        PaintEntry(dc, entry, layer, view);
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
