#pragma once
// What lies under a point of the page view: the object, the parameter block or the plot frame,
// and the handle of the selected object the point is on. The tests read only the screen boxes of
// the last repaint (PageViewState), the painting order and the selections; they never map a
// record again. Points are page-view pixels, y growing downward.
//
// Handle codes: 1 and 2 the ends of an arrow, 3 the body of an arrow, 5 the body of any other
// object (move), 8 the resize handle (corner 3 of a text, circle or rectangle; bottom-right of a
// picture), 9 the rotate handle (corner 4), 11 to 18 the edges (left, right, top, bottom) and the
// corners (bottom-right, top-right, bottom-left, top-left) of the parameter block or the frame.
//
// The walk goes from the object painted last to the first, so the higher object wins; the handles
// of a selected object are tried only when the walk reaches it, so a body above them takes the
// press. The selection is read after `index` has been set to -1: a caller that passes the
// selection variable itself as `index` gets bodies only.

#include <cstdint>

#include "page/view/page_view_state.h"

namespace lq {

// Results of HitTestPage.
enum : int32_t {
    kHitNothing = 0,
    kHitImage = 1,
    kHitCircle = 2,
    kHitRectangle = 3,
    kHitArrow = 4,
    kHitText = 5,
    kHitParameterBlock = 6,
    kHitFrameInside = 10,
    kHitFrameEdge = 11,
};

// Index the parameter block and the plot frame are given (the values SelectedImage keeps).
inline constexpr int32_t kParameterBlockIndex = 51;
inline constexpr int32_t kPlotFrameIndex = 52;

// One kind of object. index is set to -1 first; a hit writes the object's index and its code; a
// miss leaves code as it was.
void HitTestText(const PageViewState& view, float x, float y, int32_t& index, int32_t& code);
void HitTestCircle(const PageViewState& view, float x, float y, int32_t& index, int32_t& code);
void HitTestRectangle(const PageViewState& view, float x, float y, int32_t& index, int32_t& code);
void HitTestArrow(const PageViewState& view, float x, float y, int32_t& index, int32_t& code);

// Every kind, the parameter block (when ParameterShown is 1) and, under them all, the plot frame.
// index -1 and code 0 first; returns the result kind.
int32_t HitTestPage(const PageViewState& view, float x, float y, int32_t& index, int32_t& code);

}  // namespace lq
