#pragma once
// The painter of line and arrow objects. A kind (0 .. 15) is a body and a head arrangement:
// kind % 4 the heads (0 none, 1 at end 2, 2 at end 1, 3 at both), kind / 4 the body (0 a plain
// styled line with barbed heads, 1 a band filled in the line colour, 2 a band filled in the fill
// colour and outlined, 3 a band outlined only). Arrows never get a guide outline.

#include <cstdint>

#include "core/page_records.h"
#include "page/paint/painter_conventions.h"

namespace lq {

class Surface;

// Draws the arrow on any surface, each piece cut to the clip. `scale` is device units per tenth
// of a millimetre; a non-zero `mono` makes the line black and the fill white. Leaves the copy
// raster operation and the pen, brush and fill mode it found. Always 0.
int32_t DrawArrowObject(Surface& dc, YDirection direction, const ArrowRecord& arrow,
                        const ArrowDeviceBox& box, const ClipRect& clip, float scale, int16_t mono);

}  // namespace lq
