#pragma once
// Spectrum traces on a page, on any surface and in either y direction. A trace is reduced while
// it is walked to at most four points per device column (as on the screen plot), held to the
// frame cut to the clip, and drawn solid in PrintMode 0 or in its line style otherwise, with a
// dash period of 20 line widths.
//
// The trace layer is what the page view, the region export and the print run draw after the two
// axes: every shown slot in slot order, so later slots lie on top.

#include <QRect>
#include <cstdint>
#include <functional>
#include <optional>

#include "page/paint/painter_conventions.h"
#include "view/plot_frame.h"
#include "view/plot_traces.h"

namespace lq {

class Surface;

// Draws the display points first .. last of `slot` in `colour` and `lineStyle` with a solid pen
// `penWidth` device units wide. xMin and xMax are the values at the frame's left and right edges
// (nm, or cm-1 in wavenumber mode), yMin and yMax those at YOrigin and at Top. The ordinate is the
// row YAxisMode chooses (Y with nm, Z with cm-1) plus the slot's DisplayOffset. `dashUnit` is
// device units per millimetre.
void DrawSpectrumTrace(Surface& dc, YDirection direction, int32_t first, int32_t last, float xMin, float xMax,
                       float yMin, float yMax, const PlotPixelFrame& frame, const ClipRect& clip,
                       int16_t slot, int32_t colour, int16_t lineStyle, int32_t penWidth, float dashUnit);
// The same with the memory of the drawing kept by the caller (the trace layer keeps one for all
// its traces). With `within`, the pixels wanted: a solid trace's lines that cannot reach them
// are not drawn (the pixels within are the same).
void DrawSpectrumTrace(Surface& dc, YDirection direction, int32_t first, int32_t last, float xMin, float xMax,
                       float yMin, float yMax, const PlotPixelFrame& frame, const ClipRect& clip,
                       int16_t slot, int32_t colour, int16_t lineStyle, int32_t penWidth, float dashUnit,
                       TraceBuffers& buffers, const std::optional<QRect>& within = std::nullopt);

// Called before each slot of the trace layer; the print run lets waiting events run there.
using BeforeSlotHook = std::function<void(int16_t slot)>;

// The trace layer: each slot 0 .. MaxEditingSpectrum that is loaded and shown, with its pen width
// from its line width at `unitsPerMm`, its colour and line style by PrintMode, the y range of
// YAxisMode, and the points in the displayed x range and the slot's own shown range; on a broken
// wavenumber axis in two parts that meet at the break.
// With `within`, as DrawSpectrumTrace takes it.
void DrawTraceLayer(Surface& dc, YDirection direction, const PlotPixelFrame& frame, const ClipRect& clip,
                    float unitsPerMm, const BeforeSlotHook& beforeSlot = {},
                    const std::optional<QRect>& within = std::nullopt);

}  // namespace lq
