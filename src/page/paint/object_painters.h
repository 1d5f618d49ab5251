#pragma once
// The painters of circles and ellipses, rectangles, texts and pictures: each draws one page object
// onto any Surface, from its record and the device box into which the caller mapped it. They
// round, clip, fill and stroke, and know nothing of zoom, scrolling or paper; the page view, the
// print run and the region export differ only in what they pass.
//
// Common arguments: `direction` (see YDirection), the clip, `scale` (device units per tenth of a
// millimetre, for line widths), `mono` (non-zero: every line and border colour becomes black;
// fills keep theirs) and `guideColor` (non-zero, in the page view only: a one-unit dash-dot
// outline drawn in XOR in guideColor ^ 0xFFFFFF where the object's own outline would not show
// it). Each painter leaves the surface with the copy raster operation and with the pen, brush
// and fill mode it found.

#include <cstdint>

#include "core/page_records.h"
#include "page/paint/painter_conventions.h"

namespace lq {

class StdPicture;
class Surface;

// The relative width of the ring round an ellipse's outline within which a clipped polygon's
// edge counts as a piece of the outline.
inline constexpr float kEllipseRingTolerance = 0.02f;

// A circle or ellipse as a polygon of 12 points per whole device unit of half width (6 below
// one unit, 180 at most), filled up to the clip edge and stroked only along its arcs. The guide
// runs round the turned bounding box whenever guideColor is non-zero. -1 when nothing of it is
// inside the clip, else 0.
int32_t DrawCircleObject(Surface& dc, YDirection direction, const ShapeRecord& shape,
                         const EllipseDeviceBox& box, const ClipRect& clip, float scale, int16_t mono,
                         int32_t guideColor);

// A rectangle through the rounded corners of its box: filled cut to the clip, each side clipped
// and stroked in the line style with the dash phase running on round the corners. The guide only
// for a rectangle without outline. -1 when nothing of it is inside the clip, else 0.
int32_t DrawRectangleObject(Surface& dc, YDirection direction, const ShapeRecord& shape,
                            const CornerDeviceBox& box, const ClipRect& clip, float scale, int16_t mono,
                            int32_t guideColor);

// A text: its RTF drawn from the box's anchor, turned by its angle, at `unitsPerPoint`. It is
// skipped when the box left by the previous painting lies wholly outside the clip (touching an
// edge is inside). Only in the page view (frameWidth > 0, y downward) the measured size is written
// back into the record (in plot-frame widths) and the box, and the guide drawn. Colours come from
// the RTF; `mono` is not used.
void DrawTextObject(Surface& dc, YDirection direction, TextRecord& text, CornerDeviceBox& box,
                    const ClipRect& clip, float unitsPerPoint, int16_t mono, float frameWidth,
                    int32_t guideColor);

// The picture held for page image slot `slot` (Form1.Picture40(slot)); an empty picture for a slot
// outside 0 .. 50 or before the auxiliary form is loaded.
const StdPicture& SlotPicture(int32_t slot);

// A picture played or stretched into the rounded box, then its border or the guide. -1 for a free
// slot (State below 0), else 0. On a bare device (metafile export, a printer's own document) a
// metafile is played into the rectangle (Left, Top, Right, Bottom) and a bitmap stretched smoothly
// from (Left, Top) over (Width, Height); on a picture-holding target the picture is drawn from
// (Left, Top) over (Right - Left, Bottom - Top).
int32_t DrawImageObjectOnDevice(Surface& dc, YDirection direction, const ImageRecord& image,
                                const StdPicture& picture, const ImageDeviceBox& box, const ClipRect& clip,
                                float scale, int16_t mono, int32_t guideColor);
int32_t DrawImageObject(Surface& target, YDirection direction, const ImageRecord& image,
                        const StdPicture& picture, const ImageDeviceBox& box, const ClipRect& clip,
                        float scale, int16_t mono, int32_t guideColor);

}  // namespace lq
