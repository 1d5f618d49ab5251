#include "page/view/page_object_layer.h"

#include "core/aux_form.h"
#include "core/settings_state.h"
#include "page/model/state.h"
#include "page/paint/arrow_painter.h"
#include "page/paint/object_painters.h"
#include "page/paint/parameter_block.h"
#include "platform/drawing/surface.h"

namespace lq {
namespace {

void PaintEntry(Surface& dc, const DrawOrderEntry& entry, PageViewState& view) {
    const ClipRect clip = view.PageRectPx;
    const float scale = view.PixelsPerMmX * 0.1f;  // pixels per tenth of a millimetre
    const int32_t k = entry.Index;
    switch (entry.Kind) {
        case kDrawPicture:
            if (k < 1 || k > kMaxImageSlot || k >= int32_t(view.ImageScreenBoxes.size())) return;
            if (ImageObjects[k].State < 0) return;
            DrawImageObject(dc, 1, ImageObjects[k], AuxForm().Picture40[k]->Picture, view.ImageScreenBoxes[k],
                            clip, scale, PrintMode, SelectionColor);
            return;
        case kDrawCircle:
            if (k < 0 || k >= CircleCount || k >= int32_t(view.CircleScreenBoxes.size())) return;
            DrawCircleObject(dc, 1, CircleObjects[k], view.CircleScreenBoxes[k], clip, scale, PrintMode,
                             SelectionColor);
            return;
        case kDrawRectangle:
            if (k < 0 || k >= RectangleCount || k >= int32_t(view.RectangleScreenBoxes.size())) return;
            DrawRectangleObject(dc, 1, RectangleObjects[k], view.RectangleScreenBoxes[k], clip, scale,
                                PrintMode, SelectionColor);
            return;
        case kDrawArrow:
            if (k < 0 || k >= ArrowCount || k >= int32_t(view.ArrowScreenBoxes.size())) return;
            DrawArrowObject(dc, 1, ArrowObjects[k], view.ArrowScreenBoxes[k], clip, scale, PrintMode);
            return;
        case kDrawText:
            if (k < 0 || k >= TextCount || k >= int32_t(view.TextScreenBoxes.size())) return;
            DrawTextObject(dc, 1, TextObjects[k], view.TextScreenBoxes[k], clip, view.PixelsPerPoint,
                           PrintMode, float(view.FramePx.Width), SelectionColor);
            return;
        case kDrawParameterBlock:
            if (ParameterShown == 1) {
                DrawParameterBlock(dc, 1, view.PixelsPerMmX, view.ParamBoxPx, clip, view.PixelsPerPoint,
                                   SelectionColor);
            }
            return;
        default:
            return;
    }
}

}  // namespace

void PaintPageViewEntry(Surface& dc, const DrawOrderEntry& entry, PageViewState& view) {
    const TextSizing sizing = dc.SetTextSizing(TextSizing::Measured);
    PaintEntry(dc, entry, view);
    dc.SetTextSizing(sizing);
}

}  // namespace lq
