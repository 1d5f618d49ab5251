#pragma once
// Broken lines drawn in software: the surfaces offer solid pens of any width, and the nine broken
// line styles are laid over them as runs of solid pieces. The distance already covered is carried
// from segment to segment in a phase, so a polyline drawn piece by piece keeps its pattern running
// through its corners.

#include <QPoint>
#include <cstdint>
#include <functional>
#include <vector>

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

// Receives the inked runs of a segment in the order of the walk, each from its first to its last
// position in whole pixels (the same point for a run one position long).
using InkRunSink = std::function<void(QPoint first, QPoint last)>;

// The walk of DrawStyledSegment from `from`, with its runs handed to `ink` instead of drawn: a
// plain line is one run from `from` to (x, y). Returns where the segment leaves the current
// position: (x, y) rounded, or `from` for a segment of no length.
QPoint WalkStyledSegment(QPoint from, float x, float y, int16_t style, float period, double& phase,
                         const InkRunSink& ink);

// Lines drawn end to end, gathered into runs and handed to the surface in one PolylineRuns call:
// the pixels of the lines one by one, in fewer calls. The points are gathered in `chain`, which the
// caller may keep from one drawing to the next so that its memory is reused. Flush hands over what
// is gathered; nothing else may be drawn on the surface between the lines and the Flush.
class JoinedLines {
public:
    JoinedLines(Surface& surface, std::vector<QPoint>& chain) : surface_(surface), chain_(chain) { chain_.clear(); }
    void Line(QPoint from, QPoint to);
    void Flush();

private:
    Surface& surface_;
    std::vector<QPoint>& chain_;
    std::vector<uint32_t> ends_;  // where each run of chain_ ends, all but the open one
};

// The walk of WalkStyledSegment with its runs handed straight to `joined` (as Line(first, last)),
// without a call through an InkRunSink for each.
QPoint WalkStyledSegment(QPoint from, float x, float y, int16_t style, float period, double& phase,
                         JoinedLines& joined);

}  // namespace lq
