#pragma once
// Where a picture new on the page goes and how large it is: a pasted picture at the pointer with
// the width last cut or copied, a loaded or dropped one at the page's top-left corner with the
// size its holder took from the picture.

#include <QSize>
#include <cstdint>

#include "page/view/page_view_state.h"

namespace lq {

class StdPicture;

// The size in pixels a picture holder takes from its picture: a raster picture's pixels, a
// metafile's own size at 96 pixels per inch; empty for an empty picture.
QSize HolderPixelSize(const StdPicture& picture);

// Places the picture of `slot` with its upper-left corner at the page pixel (anchorX, anchorY) and
// sizes it: `rememberedWidth` (a fraction of the page width) when it lies in (0, 1], else the
// holder's width in twips (15 per pixel) over view.PageWidthPx; the height follows the holder's
// side ratio, and neither side exceeds half the page width. Sets X, Y, Width, Height and Aspect of
// the slot's record; its state and border are left alone. A picture without size gives aspect 1 and, without a remembered width, width 0.
void PlaceNewPicture(int32_t slot, float anchorX, float anchorY, float rememberedWidth, const PageViewState& view);

// The first free picture slot (1 .. 50), or 0 when every slot is in use.
int32_t FirstFreePictureSlot();

// Puts `picture` on the page in the free `slot`: the holder takes it, PlaceNewPicture places and
// sizes it, its painting-order entry goes on top and the slot comes into use. False, with the
// slot and its holder as they were, for a picture without a size (it would lie on the page unseen
// and out of reach) or a full painting order.
bool PutPictureOnPage(int32_t slot, const StdPicture& picture, float anchorX, float anchorY, float rememberedWidth,
                      const PageViewState& view);

}  // namespace lq
