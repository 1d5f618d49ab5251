#pragma once
// The angle normalisation the page view runs on every repaint and stores back into the records:
// texts into 0 <= a < 360, circles into -45 <= a <= 45 (a quarter turn swaps the half-axes),
// rectangles into -45 <= a < 45 (the anchor moves to another corner of the same rectangle, which
// therefore stays where it is on the page). Angles are taken by remainder, so any finite angle is
// normalised in constant time; an angle that is not a finite number becomes 0.

#include "core/page_records.h"

namespace lq {

float NormalizedTextAngle(float angle);
void NormalizeCircleAngle(ShapeRecord& circle);
// `frameAspect` is the plot frame's width / height on the page view (converts a length in
// frame-width units to a vertical frame fraction). A rectangle is left as it is when the aspect is
// not a positive finite number.
void NormalizeRectangleAngle(ShapeRecord& rectangle, float frameAspect);

// All circles and rectangles of the stores, and the texts 0 .. TextCount (the one being typed
// included).
void NormalizePageAngles(float frameAspect);

}  // namespace lq
