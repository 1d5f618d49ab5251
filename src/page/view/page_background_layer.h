#pragma once
// The background layer of the page view: what the repaint draws once and keeps while only objects
// change (the plot frame's outline, both axes and the traces), from the geometry the repaint
// computed.

#include <QImage>
#include <QRegion>

#include "page/view/page_view_state.h"
#include "platform/drawing/surface.h"

namespace lq {

// Draws the background of the page view on `dc` (y downward, the page as clip): the frame's
// outline in a dash-dot pen in SelectionColor, the axes in the colours of PrintMode and the trace
// layer. As on the object layer, texts are drawn at the sizes they are measured at
// (TextSizing::Measured); the surface's text sizing is put back afterwards.
void PaintPageViewBackground(Surface& dc, const PageViewState& view);

// The background a page view keeps between repaints: a page-sized white image with the background
// painted on it, a part at a time as the view needs it. Each part is painted with the geometry
// and the settings of the repaint that started the background, and gives the pixels that painting
// the whole at once would give there. The settings and spectra it shows must not change while it
// is kept (anything but the page objects changes only with a new background).
class PageBackgroundLayer {
public:
    // A new background for `view`'s page (its size and geometry are kept), nothing of it painted
    // yet; it is drawn as on a surface of `caps`.
    void Start(const PageViewState& view, const DeviceCaps& caps);
    // The page size the background was started for (empty before the first).
    QSize Size() const { return image_.size(); }
    // Copies the background within `part` onto `dc` (whose clip is left as it is), painting it
    // first where it is not painted yet.
    void CopyPart(Surface& dc, const QRect& part);

private:
    QImage image_;
    QRegion painted_;
    PageViewState view_;
    DeviceCaps caps_;
};

}  // namespace lq
