#pragma once
// The background layer of the page view: what the repaint draws once and keeps while only objects
// change (the plot frame's outline, both axes and the traces), from the geometry the repaint
// computed.

#include "page/view/page_view_state.h"

namespace lq {

class Surface;

// Draws the background of the page view on `dc` (y downward, the page as clip): the frame's
// outline in a dash-dot pen in SelectionColor, the axes in the colours of PrintMode and the trace
// layer. As on the object layer, texts are drawn at the sizes they are measured at
// (TextSizing::Measured); the surface's text sizing is put back afterwards.
void PaintPageViewBackground(Surface& dc, const PageViewState& view);

}  // namespace lq
