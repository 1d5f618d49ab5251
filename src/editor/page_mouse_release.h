#pragma once
// The steps the release of a mouse gesture on the page shares between its files: the undo step
// opened before a change, the two repaints, the frame test, the direction angle of a drag, the
// point size a text resize gives (the drag's read-out shows the same), and the releases of the
// parameter block, the plot frame, the copy range, the zoom window and the pan
// (page_mouse_release_frame.cpp).

#include <cstdint>

#include "page/model/undo_record.h"

namespace lq {

class Form8;
struct PageViewState;
struct PlotPixelFrame;

// Opens an undo step of `kind` and shows its caption on the undo menu; the caller fills the slots.
UndoRecord& RecordUndoStep(Form8& f, int16_t kind);
// The page objects painted again over the kept background, and their marks.
void RepaintObjects(Form8& f);
// The whole page painted again: frame, axes and traces as well.
void RepaintPage(Form8& f);

// Whether pixel points can be turned into frame fractions: a frame with width and height.
bool FrameUsable(const PlotPixelFrame& frame);

// The angle in degrees (0 <= a < 360, counter-clockwise on the screen, 0 pointing right) from the
// pixel point (ox, oy) to (px, py).
float DirectionAngle(double ox, double oy, double px, double py);

// The text sizes a resize keeps between.
inline constexpr float kMinTextPoints = 2;
inline constexpr float kMaxTextPoints = 500;
// The point size of a text `measuredWidth` frame widths wide and `points` large when its width is
// dragged to `projection` pixels: in proportion to the width, in tenths of a point, held to 2 .. 500.
float ResizedTextPoints(double projection, float measuredWidth, int32_t frameWidth, float points);

// How a release of the frame, parameter block and view cases ended: `Done` lets the release
// finish (default pointer, CreatingNew cleared); `Ended` leaves both as they are.
enum class ReleaseEnd { Done, Ended };

// The parameter block moved with the select tool.
void ReleaseParameterBlockMove(Form8& f);
// A box drag of the drag tool: the parameter block or the plot frame resized, the frame moved, or
// a picture resized.
ReleaseEnd ReleaseBoxDrag(Form8& f);
// The copy range set from the dragged box.
void ReleaseCopyRange(Form8& f);
// The right button with the copy tool draws the range's marks again.
void ReleaseRightButton(Form8& f);
// The zoom window placed: its corner becomes the scroll position, the asked zoom the zoom.
void ReleaseZoomWindow(Form8& f);
// The dragged page aligned to the scroll bars.
void ReleasePan(Form8& f);

}  // namespace lq
