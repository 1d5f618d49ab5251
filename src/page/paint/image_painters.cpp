/*
 * Paints picture objects. Both public painters go through PaintPicture, which differs only in how
 * the picture's rectangle is derived from the device box. SlotPicture finds the picture held in a
 * slot of the form that AuxFormIfLoaded returns. A border, or else a guide outline, goes over the
 * picture afterwards.
 */
#include <algorithm>
#include <array>

#include "core/aux_form.h"
#include "page/paint/object_clipping.h"
#include "page/paint/object_painters.h"
#include "page/paint/painter_steps.h"
#include "platform/drawing/surface.h"
#include "platform/metafile/picture.h"

namespace lq {
namespace {

constexpr float kDashPeriodInWidths = 20;

// What the two picture painters share: the visibility of the box, the picture drawn into the
// rectangle `place` gives it, then the border or the guide.
int32_t PaintPicture(Surface& dc, YDirection direction, const ImageRecord& image, const StdPicture& picture,
                     const ImageDeviceBox& box, const ClipRect& clip, float scale, int16_t mono,
                     int32_t guideColor, bool bareDevice) {
    // A slot with State below 0 is not in use; it gives -1 and paints nothing.
    if (image.State < 0) return -1;
    KeptTools kept(dc);
    const int32_t left = RoundToDevice(box.Left);
    const int32_t top = RoundToDevice(box.Top);
    const int32_t right = RoundToDevice(box.Right);
    const int32_t bottom = RoundToDevice(box.Bottom);
    const std::array<QPoint, 5> corners{QPoint(left, top), QPoint(right, top), QPoint(right, bottom),
                                        QPoint(left, bottom), QPoint(left, top)};
    std::array<QPoint, ClippedPolygonRoom(4)> out;
    int32_t count = 0;
    // The clipped points only test visibility. When nothing of the box is inside the clip the call
    // returns 0 unpainted; otherwise the picture is drawn into the whole rectangle.
    ClipPolygon(direction, corners, 4, out, count, clip);
    if (count == 0) return 0;

    // The far corner is measured from the rounded left and top, so it can differ from rounding the
    // edge itself. Example: Left 10.6 and Right 20.5 give left 11, and round(9.5) is 10 half to
    // even, so right is 21; rounding 20.5 alone gives 20.
    if (!bareDevice) {
        // As a picture-holding target paints: from the rounded corner over the rest of the box.
        picture.Draw(dc, MetafileRect{left, top, left + RoundToDevice(box.Right - left),
                                      top + RoundToDevice(box.Bottom - top)});
    } else if (picture.IsMetafile()) {
        picture.Draw(dc, MetafileRect{left, top, right, bottom});
    } else {
        // A picture that is not a metafile takes its size from the box's Width and Height.
        picture.Draw(
            dc, MetafileRect{left, top, left + RoundToDevice(box.Width), top + RoundToDevice(box.Height)});
    }

    // A shown border replaces the guide outline, which is drawn only when guideColor is not 0.
    if (image.BorderShown == 1) {
        const int32_t w = std::max(1, RoundToDevice(static_cast<double>(image.BorderWidth) * scale));
        dc.SetPen(Pen{PenStyle::Solid, w, mono != 0 ? 0 : image.BorderColor});
        StrokeClippedEdges(dc, direction, corners, clip,
                           static_cast<int16_t>(std::clamp(image.BorderStyle, -1, 100)),
                           static_cast<float>(w) * kDashPeriodInWidths);
    } else if (guideColor != 0) {
        DrawGuideOutline(dc, corners, guideColor);
    }
    return 0;
}

}  // namespace

const StdPicture& SlotPicture(int32_t slot) {
    static const StdPicture kNone;
    const Form1* form = AuxFormIfLoaded();
    // No loaded form, a slot out of range or an empty holder each give the static empty picture,
    // which outlives the call.
    if (form == nullptr || slot < 0 || slot >= kPictureHolderCount) return kNone;
    const PictureHolder* holder = form->Picture40[static_cast<size_t>(slot)];
    return holder != nullptr ? holder->Picture : kNone;
}

int32_t DrawImageObjectOnDevice(Surface& dc, YDirection direction, const ImageRecord& image,
                                const StdPicture& picture, const ImageDeviceBox& box, const ClipRect& clip,
                                float scale, int16_t mono, int32_t guideColor) {
    return PaintPicture(dc, direction, image, picture, box, clip, scale, mono, guideColor, true);
}

int32_t DrawImageObject(Surface& target, YDirection direction, const ImageRecord& image,
                        const StdPicture& picture, const ImageDeviceBox& box, const ClipRect& clip,
                        float scale, int16_t mono, int32_t guideColor) {
    return PaintPicture(target, direction, image, picture, box, clip, scale, mono, guideColor, false);
}

}  // namespace lq
