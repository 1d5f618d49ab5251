#pragma once
// Broken lines drawn in software: the surfaces offer solid pens of any width, and the nine broken
// line styles are laid over them as runs of solid pieces. The distance already covered is carried
// from segment to segment in a phase, so a polyline drawn piece by piece keeps its pattern running
// through its corners.

#include <cstdint>

namespace lq {

class Surface;

inline constexpr int16_t kLineStyleCount = 10;  // 0 solid, 1 .. 9 broken

// 1 when the position t, measured in periods, falls on ink in the style's pattern, else 0. Style 0
// is ink everywhere; a style outside 0 .. 9 nowhere.
int16_t IsLineStyleInk(float t, int16_t style);

// Draws a segment from the surface's current position to (x, y) with the pen the caller selected,
// in the style's pattern of `period` pixels, and leaves the current position at (x, y) rounded.
// `phase` is the distance already drawn along the polyline, modulo the period: set it to 0 before
// the first segment and pass the same variable to each segment. A style of 0 or less, or a period
// of 0 or less, draws a plain line and leaves the phase alone; a segment of no length does
// nothing at all.
void DrawStyledSegment(Surface& surface, float x, float y, int16_t style, float period, double& phase);

}  // namespace lq
