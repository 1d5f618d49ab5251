#pragma once
// The pixel geometry the page view's repaint computes, step by step, into PageViewState: the zoom
// clamp, the scroll bars' setting for the page and the view, the millimetre and point scales, the
// plot frame and the parameter block in pixels, the screen box of every object, the pen widths,
// and the mark geometry of the current selection. None of it draws; the window applies it.

#include <array>
#include <cstdint>

#include "page/view/page_view_state.h"

namespace lq {

// Outside zoom-window mode a zoom above view.MaxZoom becomes MaxZoom and one below 0.5 becomes
// 0.5; then RequestedZoom follows PageZoom. In zoom-window mode both are left as they are: the
// waiting zoom window keeps the zoom it was opened for.
void ClampPageZoom(PageViewState& view);

// The page's side ratio: every paper is laid out as high as wide x this (portrait) or as wide as
// high x this (landscape).
inline constexpr double kPageSideRatio = 1.41421356;

// The page box in twips for a view `viewWidthTwips` wide: as wide as the view at zoom 1.
void SizePageBox(PageViewState& view, float zoom, int16_t orientation);

// One scroll bar for a page `pageLength` long in a view `viewLength` long (same units). When the
// page is longer the bar is enabled with a large change of the visible part, and `pageScroll` is
// moved onto the nearest whole value of the bar; otherwise the bar is disabled and the scroll
// position is 0.
struct ScrollBarSetting {
    int32_t Max = 0;
    int32_t LargeChange = 0;
    int32_t Value = 0;
    bool Enabled = false;
};
ScrollBarSetting FitScrollBar(int32_t scrollMax, double viewLength, double pageLength, float& pageScroll);

// From PageWidthPx and PageHeightPx and the paper: the scales, FramePx and ParamBoxPx.
void ComputePageScales(PageViewState& view);

// The screen boxes of every picture slot and of the objects 0 .. count of each store (the text
// being typed at index TextCount included), after the angles of circles, rectangles and texts
// have been normalised and stored back.
void BuildScreenBoxes(PageViewState& view);

// Axis, zero-line, grid and tick pens in pixels, at least 1.
void ComputePenWidths(PageViewState& view);

// The four corners of the band round an arrow's line, in the order of HandleBoxes (x1, x2, y1,
// y2, x3, x4, y3, y4): both sides of end 1, then both sides of end 2, each the band's half width
// away from the line.
std::array<int32_t, 8> ArrowBandCorners(const ArrowDeviceBox& a);

// The marks the current tool and selection show after a repaint: fills the mark geometry and
// returns the kind (0 for none).
int16_t SelectionMarkGeometry(PageViewState& view);

// The frame position of a point of the page picture: x from the frame's left edge in frame
// widths, y from its top edge in frame heights (growing downward). A frame without size leaves
// the values as they were.
inline void FramePosition(const PlotPixelFrame& f, double x, double y, float& fx, float& fy) {
    if (f.Width != 0) fx = static_cast<float>((x - f.Left) / f.Width);
    if (f.SignedHeight != 0) fy = static_cast<float>((f.Top - y) / f.SignedHeight);
}

// The zoom-window box of zoom-window mode, in pixels. `pictureLeftPx` is the page picture's offset
// from the left of the view, `pictureTopPx` its top edge on the form (the tool bar above the view
// included); both are negative when scrolled far enough.
void ZoomWindowGeometry(PageViewState& view, float pageZoom, double pictureLeftPx, double pictureTopPx);

}  // namespace lq
