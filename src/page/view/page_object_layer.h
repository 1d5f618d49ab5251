#pragma once
// The object layer of the page view: each entry of the painting order painted with its painter
// into the screen box the repaint computed. A text's painter writes its measured size back into
// the record and the screen box. Entries without a screen box (added since the repaint measured
// the stores) and freed pictures are passed over.

#include "core/page_records.h"
#include "page/view/page_view_state.h"

namespace lq {

class Surface;

// Paints one DrawOrder entry on the page view (y downward, the page as clip, SelectionColor as
// the guide colour). Entries of other kinds are passed over. Texts are drawn at the sizes they
// are measured at (TextSizing::Measured), so that at every zoom their runs lie as on the printed
// page; the surface's text sizing is put back afterwards.
void PaintPageViewEntry(Surface& dc, const DrawOrderEntry& entry, PageViewState& view);

}  // namespace lq
