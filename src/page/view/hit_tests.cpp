/*
 * Finds what a page-view point falls on by walking the painting order from the top and asking each
 * object's screen box for a code. When no object answers, the point falls through to the plot
 * frame. Text, circle and rectangle boxes are tested by turning the point into the box's own axes,
 * and arrows by projecting the point on the arrow's direction. Pictures, the parameter block and
 * the frame use plain rectangle tests with fixed pixel margins. The per-kind tests share
 * WalkOneKind, while HitTestPage makes its own single pass over all kinds.
 */
#include "page/view/hit_tests.h"

#include <cmath>
#include <vector>

#include "base/text/rounding.h"
#include "page/model/state.h"

namespace lq {
namespace {

// A handle is hit when the point lies less than this many pixels from it in x and in y.
constexpr float kHandleTolerance = 4.0f;

// Both distances must be strictly under 4. A point 3.9 px off in x and y hits; a point exactly 4
// px off misses.
bool NearHandle(float hx, float hy, float x, float y) {
    return std::fabs(hx - x) < kHandleTolerance && std::fabs(hy - y) < kHandleTolerance;
}

enum class Rounding { None, HalfEven };

// The body of a turned box: the point measured from corner 1 along the turned baseline (u) and
// the turned downward direction (v), both ends of each range included.
template <class Box>
bool InTurnedBox(const Box& box, float x, float y, Rounding rounding) {
    // The point is turned into the box's frame around corner 1. With Cos 1 and Sin 0, a box 100
    // wide and 20 high at (10, 10) and the point (60, 25) give u 50 and v 15, so the point is
    // inside.
    const double dx = double(x) - box.Corner1X;
    const double dy = double(y) - box.Corner1Y;
    double u = dx * box.Cos - dy * box.Sin;
    double v = dx * box.Sin + dy * box.Cos;
    // Only the per-kind text test asks for rounding; u and v go through RoundHalfEven before the
    // range check, so the edges are judged on rounded values.
    if (rounding == Rounding::HalfEven) {
        u = RoundHalfEven(u);
        v = RoundHalfEven(v);
    }
    return u >= 0 && u <= box.WidthLong && v >= 0 && v <= box.HeightLong;
}

// Corner 3 resizes, corner 4 turns; 0 when neither is under the point.
template <class Box>
int32_t CornerHandle(const Box& box, float x, float y) {
    // Corner 3 is tried first, so when both handles lie within 4 px of the point, the resize code
    // 8 wins over the turn code 9.
    if (NearHandle(box.Corner3X, box.Corner3Y, x, y)) return 8;
    if (NearHandle(box.Corner4X, box.Corner4Y, x, y)) return 9;
    return 0;
}

// Code of a turned box (text, circle, rectangle) under the point, 0 for none. The handles count
// only for the selected object.
template <class Box>
int32_t TurnedBoxCode(const Box& box, bool selected, float x, float y, Rounding rounding) {
    if (selected) {
        if (const int32_t handle = CornerHandle(box, x, y)) return handle;
    }
    return InTurnedBox(box, x, y, rounding) ? 5 : 0;
}

int32_t ArrowCode(const ArrowDeviceBox& box, bool selected, float x, float y) {
    if (selected) {
        if (NearHandle(box.X1, box.Y1, x, y)) return 1;
        if (NearHandle(box.X2, box.Y2, x, y)) return 2;
    }
    const double dx = double(x) - box.X1;
    const double dy = double(y) - box.Y1;
    // along is the projection on the negative direction and must lie strictly between 0 and
    // Length; across is the signed side distance. With X1,Y1 at 0,0, Dir (-1, 0), Length 100 and
    // HalfWidth 3, the point (50, 2) gives along 50 and across 2, so the code is 3.
    const double along = -(dx * box.DirX + dy * box.DirY);
    const double across = dx * box.DirY - dy * box.DirX;
    return (along > 0 && along < box.Length && std::fabs(across) < box.HalfWidth) ? 3 : 0;
}

// The index of an entry of `kind` whose object has a screen box, or -1.
template <class BoxVector>
int32_t BoxIndex(const DrawOrderEntry& entry, int32_t kind, int32_t count, const BoxVector& boxes) {
    // An entry of another kind, an index outside [0, count), or an object without a box from the
    // last repaint is skipped rather than indexed.
    if (entry.Kind != kind) return -1;
    const int32_t k = entry.Index;
    if (k < 0 || k >= count || k >= static_cast<int32_t>(boxes.size())) return -1;
    return k;
}

// The walk of one kind, top object first. `codeOf(k, selected)` gives the code under the point.
template <class BoxVector, class CodeOf>
void WalkOneKind(int32_t kind, int32_t count, const BoxVector& boxes, const int32_t& selection,
                 int32_t& index, int32_t& code, CodeOf codeOf) {
    index = -1;
    // The count is capped at kDrawOrderSize, so a count above the array's size cannot read past
    // it.
    for (int32_t i = std::min(DrawOrderCount, kDrawOrderSize) - 1; i >= 0; --i) {
        const int32_t k = BoxIndex(DrawOrder[i], kind, count, boxes);
        if (k < 0) continue;
        // The selection is compared per object here, so only the selected object's handles are
        // tried. On a miss for every object, code keeps its old value.
        if (const int32_t c = codeOf(k, k == selection)) {
            index = k;
            code = c;
            return;
        }
    }
}

int32_t ImageCode(const PageViewState& view, int32_t k, float x, float y) {
    // Picture slots run from 1, and a slot is tested only if it has a screen box and its State is
    // not negative.
    if (k < 1 || k > kMaxImageSlot || k >= static_cast<int32_t>(view.ImageScreenBoxes.size())) return 0;
    if (ImageObjects[k].State < 0) return 0;
    const ImageDeviceBox& box = view.ImageScreenBoxes[k];
    // A picture has a single handle, its bottom-right corner, and only while the picture is
    // selected. Its body includes all four edges.
    if (k == SelectedImage && NearHandle(box.Right, box.Bottom, x, y)) return 8;
    return (x >= box.Left && x <= box.Right && y >= box.Top && y <= box.Bottom) ? 5 : 0;
}

// The parameter block: inside the box widened by 4 pixels, the code by column and row. The
// middle column's bottom row starts 4 pixels above the edge, the outer columns' 3.
int32_t ParameterBlockCode(const ParameterPixelBox& box, float x, float y) {
    const float l = box.Left, r = box.Right, t = box.Top, b = box.Bottom;
    // For a box spanning x 100..200 and y 50..150, the point (98, 149) is inside the widened box
    // and in the left column (x < 103). Since y > 147 it gets 17. At y 147 the left column gives
    // 11, but the middle column gives 14, because its row starts at 146.
    if (!(x > l - 4 && x < r + 4 && y > t - 4 && y < b + 4)) return 0;
    // The left column is tried before the right, so in a box narrower than 6 px a point in both
    // columns counts as left.
    if (x < l + 3) return y < t + 3 ? 18 : (y > b - 3 ? 17 : 11);
    if (x > r - 3) return y < t + 3 ? 16 : (y > b - 3 ? 15 : 12);
    return y < t + 3 ? 13 : (y > b - 4 ? 14 : 5);
}

int32_t FrameCode(const PlotPixelFrame& frame, float x, float y) {
    // The frame's bottom is the y origin line. Each edge is hit within 4 px, and left and right
    // are tried before the middle.
    const float l = float(frame.Left), r = float(frame.Right), t = float(frame.Top), b = float(frame.YOrigin);
    const auto near = [](float a, float b) { return std::fabs(a - b) < kHandleTolerance; };
    // With the left edge at 50, the top at 20 and the origin at 300, the point (52, 150) is near
    // the left edge and between top and bottom, so it gets 11. A point near the left edge but
    // above the top or below the bottom gets 0.
    if (near(x, l)) return near(y, t) ? 18 : near(y, b) ? 17 : (y > t && y < b) ? 11 : 0;
    if (near(x, r)) return near(y, t) ? 16 : near(y, b) ? 15 : (y > t && y < b) ? 12 : 0;
    // A point between the side edges gets 13 near the top, 14 near the origin line, and 5 when
    // strictly between them. The point (200, 302), for example, gets 14.
    if (x > l && x < r) return near(y, t) ? 13 : near(y, b) ? 14 : (y > t && y < b) ? 5 : 0;
    return 0;
}

}  // namespace

void HitTestText(const PageViewState& view, float x, float y, int32_t& index, int32_t& code) {
    index = -1;
    WalkOneKind(kDrawText, TextCount, view.TextScreenBoxes, SelectedText, index, code,
                [&](int32_t k, bool selected) {
                    return TurnedBoxCode(view.TextScreenBoxes[k], selected, x, y, Rounding::HalfEven);
                });
}

void HitTestCircle(const PageViewState& view, float x, float y, int32_t& index, int32_t& code) {
    index = -1;
    WalkOneKind(kDrawCircle, CircleCount, view.CircleScreenBoxes, SelectedCircle, index, code,
                [&](int32_t k, bool selected) {
                    return TurnedBoxCode(view.CircleScreenBoxes[k], selected, x, y, Rounding::None);
                });
}

void HitTestRectangle(const PageViewState& view, float x, float y, int32_t& index, int32_t& code) {
    index = -1;
    WalkOneKind(kDrawRectangle, RectangleCount, view.RectangleScreenBoxes, SelectedRectangle, index, code,
                [&](int32_t k, bool selected) {
                    return TurnedBoxCode(view.RectangleScreenBoxes[k], selected, x, y, Rounding::None);
                });
}

void HitTestArrow(const PageViewState& view, float x, float y, int32_t& index, int32_t& code) {
    index = -1;
    WalkOneKind(
        kDrawArrow, ArrowCount, view.ArrowScreenBoxes, SelectedArrow, index, code,
        [&](int32_t k, bool selected) { return ArrowCode(view.ArrowScreenBoxes[k], selected, x, y); });
}

int32_t HitTestPage(const PageViewState& view, float x, float y, int32_t& index, int32_t& code) {
    index = -1;
    code = 0;
    // One pass over all kinds, top object first. The first entry that yields a nonzero code
    // decides the result, so a lower object or the frame never sees a point already taken.
    for (int32_t i = std::min(DrawOrderCount, kDrawOrderSize) - 1; i >= 0; --i) {
        const DrawOrderEntry& entry = DrawOrder[i];
        const int32_t k = entry.Index;
        int32_t c = 0;
        int32_t result = kHitNothing;
        switch (entry.Kind) {
            // ImageCode makes its own slot and box checks, so no BoxIndex guard is needed here.
            case kDrawPicture:
                c = ImageCode(view, k, x, y);
                result = kHitImage;
                break;
            case kDrawCircle:
                if (BoxIndex(entry, kDrawCircle, CircleCount, view.CircleScreenBoxes) >= 0)
                    c = TurnedBoxCode(view.CircleScreenBoxes[k], k == SelectedCircle, x, y, Rounding::None);
                result = kHitCircle;
                break;
            case kDrawRectangle:
                if (BoxIndex(entry, kDrawRectangle, RectangleCount, view.RectangleScreenBoxes) >= 0)
                    c = TurnedBoxCode(view.RectangleScreenBoxes[k], k == SelectedRectangle, x, y,
                                      Rounding::None);
                result = kHitRectangle;
                break;
            case kDrawArrow:
                if (BoxIndex(entry, kDrawArrow, ArrowCount, view.ArrowScreenBoxes) >= 0)
                    c = ArrowCode(view.ArrowScreenBoxes[k], k == SelectedArrow, x, y);
                result = kHitArrow;
                break;
            case kDrawText:
                if (BoxIndex(entry, kDrawText, TextCount, view.TextScreenBoxes) >= 0)
                    c = TurnedBoxCode(view.TextScreenBoxes[k], k == SelectedText, x, y, Rounding::None);
                result = kHitText;
                break;
            case kDrawParameterBlock:
                // A hidden parameter block still sits in the painting order but never answers. Its
                // index is reported as kParameterBlockIndex rather than the entry's index.
                if (ParameterShown == 1) c = ParameterBlockCode(view.ParamBoxPx, x, y);
                result = kHitParameterBlock;
                break;
            default:
                break;
        }
        if (c != 0) {
            index = result == kHitParameterBlock ? kParameterBlockIndex : k;
            code = c;
            return result;
        }
    }
    // The frame lies under every object. An inside hit (code 5) and an edge or corner hit give
    // different result kinds so the caller can tell a move from a resize.
    const int32_t c = FrameCode(view.FramePx, x, y);
    if (c == 0) return kHitNothing;
    index = kPlotFrameIndex;
    code = c;
    return c == 5 ? kHitFrameInside : kHitFrameEdge;
}

}  // namespace lq
