#pragma once
// Drawing steps the page-object painters share: keeping the surface's tools for the end of a
// painter call, filling a polygon cut to the clip, stroking closed outlines edge by edge through
// the segment clipper, and the XOR guide outline.

#include <QPoint>
#include <cstdint>
#include <span>

#include "page/paint/painter_conventions.h"
#include "platform/drawing/surface.h"

namespace lq {

// Puts the pen, the brush and the fill mode back, and the copy raster operation, when it goes.
class KeptTools {
public:
    explicit KeptTools(Surface& dc);
    ~KeptTools();
    KeptTools(const KeptTools&) = delete;
    KeptTools& operator=(const KeptTools&) = delete;

private:
    Surface& dc_;
    Pen pen_;
    Brush brush_;
    PolyFillMode fill_;
};

// Selects a one-unit pen and a solid brush in `rgb` and the winding fill mode.
void SelectFill(Surface& dc, int32_t rgb);

// Cuts the closed polygon of `edges` edges to the clip and fills it with what is selected.
// False when nothing of it is visible.
bool FillClipped(Surface& dc, YDirection direction, std::span<const QPoint> closed, int32_t edges,
                 const ClipRect& clip);

// Strokes each edge of the closed polygon cut to the clip with the selected pen, in `style`
// (0 solid) with a dash period of `period` and the phase running on from edge to edge.
void StrokeClippedEdges(Surface& dc, YDirection direction, std::span<const QPoint> closed,
                        const ClipRect& clip, int16_t style, float period);

// The guide: the closed polygon, unclipped, in a one-unit dash-dot pen of guideColor ^ 0xFFFFFF
// drawn in XOR; the copy operation afterwards.
void DrawGuideOutline(Surface& dc, std::span<const QPoint> closed, int32_t guideColor);

}  // namespace lq
