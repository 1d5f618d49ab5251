// Placing and sizing a picture new on the page.

#include "page/view/picture_placement.h"

#include "core/aux_form.h"
#include "page/model/page_object_removal.h"
#include "page/model/state.h"
#include "page/view/page_view_geometry.h"

namespace lq {

namespace {
constexpr double kTwipsPerPixel = 15.0;
constexpr double kHimetricPerInch = 2540.0;
constexpr double kScreenPixelsPerInch = 96.0;
}  // namespace

QSize HolderPixelSize(const StdPicture& picture) {
    if (!picture.IsMetafile()) return picture.Size();
    const QSize h = picture.HimetricSize();
    const auto px = [](int himetric) { return qRound(himetric * kScreenPixelsPerInch / kHimetricPerInch); };
    return {px(h.width()), px(h.height())};
}

void PlaceNewPicture(int32_t slot, float anchorX, float anchorY, float rememberedWidth, const PageViewState& view) {
    if (slot < 1 || slot >= kPictureHolderCount) return;
    ImageRecord& r = ImageObjects[static_cast<size_t>(slot)];
    FramePosition(view.FramePx, anchorX, anchorY, r.X, r.Y);

    const QSize holder = HolderPixelSize(AuxForm().Picture40[static_cast<size_t>(slot)]->Picture);
    const double holderWidth = holder.width();
    const double holderHeight = holder.height();
    double width = 0;
    if (rememberedWidth > 0 && rememberedWidth <= 1) {
        width = rememberedWidth;
    } else if (view.PageWidthPx > 0) {
        width = holderWidth * kTwipsPerPixel / view.PageWidthPx;
    }
    const double aspect = holderWidth > 0 ? holderHeight / holderWidth : 1.0;
    double height = width * aspect;
    if (width > 0.5) {
        width = 0.5;
        height = width * aspect;
    }
    if (height > 0.5) {
        height = 0.5;
        width = aspect > 0 ? height / aspect : width;
    }
    r.Width = static_cast<float>(width);
    r.Height = static_cast<float>(height);
    r.Aspect = static_cast<float>(aspect);
}

int32_t FirstFreePictureSlot() {
    for (int32_t s = 1; s <= kMaxImageSlot; ++s)
        if (ImageObjects[static_cast<size_t>(s)].State < 0) return s;
    return 0;
}

bool PutPictureOnPage(int32_t slot, const StdPicture& picture, float anchorX, float anchorY, float rememberedWidth,
                      const PageViewState& view) {
    if (slot < 1 || slot > kMaxImageSlot || HolderPixelSize(picture).isEmpty()) return false;
    PictureHolder* holder = AuxForm().Picture40[static_cast<size_t>(slot)];
    ImageRecord& record = ImageObjects[static_cast<size_t>(slot)];
    const StdPicture holderBefore = holder->Picture;
    const ImageRecord recordBefore = record;
    holder->AutoSize = true;
    holder->Picture = picture;
    PlaceNewPicture(slot, anchorX, anchorY, rememberedWidth, view);
    if (!AppendDrawOrderEntry(kDrawPicture, slot)) {
        holder->Picture = holderBefore;
        record = recordBefore;
        return false;
    }
    record.State = 1;
    return true;
}

}  // namespace lq
