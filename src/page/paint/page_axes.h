#pragma once
// The two axes of the page's plot, on any surface and in either y direction: the page view, the
// printer and the region export pass what depends on their device (frame, clip, scales, pens,
// colours) and get the same drawing. Tick lengths follow the number font; grid and zero lines are
// broken lines in style 2 whose period is GridWidth x 2 mm.
//
// Colours: callers pass AxesColor and LabelColor in PrintMode 0 and black for both otherwise; the
// grid and zero lines take their own settings' colours in PrintMode 0 and black otherwise. Pen
// widths are device units (PenWidthOfTenths of the settings' widths). The painters keep nothing
// between calls and change no setting.

#include <QString>
#include <cstdint>

#include "page/paint/painter_conventions.h"
#include "view/plot_frame.h"

namespace lq {

class Surface;

// The horizontal axis: frame top line, axis line, grid, ticks, numbers and title. `left` and
// `right` are the values at the frame's edges, nm when XAxisMode is 0 and cm-1 when it is 1; in
// cm-1 the axis breaks at `breakAt` when it lies strictly inside the range, the side with the
// smaller wavenumbers getting DepressionRatio times the units per cm-1 of the other, the break
// ticked and numbered once. An nm range with an end beyond 1000 is numbered in micrometres.
// `dashUnit` is device units per millimetre.
void DrawXAxis(Surface& dc, YDirection direction, float left, float right, float breakAt,
               const PlotPixelFrame& frame, const ClipRect& clip, int32_t axisColour, int32_t labelColour,
               float pointScale, int32_t axisPenWidth, int32_t tickPenWidth, int32_t gridPenWidth,
               float dashUnit);

// The vertical axis from `minimum` (at YOrigin) to `maximum` (at Top): axis line, right frame
// line, zero line when the range spans 0, grid, ticks, numbers and `title` (markup) turned by 90
// degrees left of the numbers. An empty range (minimum = maximum) draws lines and title only.
void DrawYAxes(Surface& dc, YDirection direction, float minimum, float maximum, const PlotPixelFrame& frame,
               const ClipRect& clip, const QString& title, int32_t axisColour, int32_t labelColour,
               float pointScale, int32_t axisPenWidth, int32_t tickPenWidth, int32_t zeroPenWidth,
               int32_t gridPenWidth, float dashUnit);

// The page's vertical range and title for the current SpectrumKind and YAxisMode.
struct PageYRange {
    float Minimum = 0;
    float Maximum = 0;
    QString Title;
};
PageYRange CurrentPageYRange();

}  // namespace lq
