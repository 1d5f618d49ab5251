#pragma once
// The selection marks of the page view: dash-dot outlines, filled handle squares (3 pixels each
// side of the point) and an anchor circle of radius 3, drawn in XOR in PageDragFrameColor with a
// one-pixel pen, so that drawing the same marks again removes them. Each closed figure is one
// drawing call, so its corners are touched once.
//
// Kinds and their geometry (the PageViewState fields a caller fills before drawing, and leaves
// unchanged until the marks are erased):
//   1 text, 4 circle, 6 rectangle: outline through points 1 to 4, anchor circle at point 1,
//                                  handles at points 3 (resize) and 4 (rotate);
//   2 selected arrow:              outline of the band (HandleBoxes), the line from point 1 to
//                                  point 2, handles at both ends;
//   3 line being drawn or dragged: the line from point 1 to point 2, handles at both ends;
//   5 circle being drawn:          the box with the opposite corners 1 and 2 and its ellipse;
//   7 rectangle being drawn:       the box with the opposite corners 1 and 2;
//   10 picture:                    the DragBox, anchor circle at its top-left, handle at its
//                                  bottom-right;
//   20 copy range:                 the CopyBox, dotted;
//   100 parameter block, 101 plot frame: the DragBox.
// Any other kind draws nothing.

#include <cstdint>

#include "page/view/page_view_state.h"

namespace lq {

class Surface;

enum : int16_t {
    kMarksNone = 0,
    kMarksText = 1,
    kMarksArrow = 2,
    kMarksLine = 3,
    kMarksCircle = 4,
    kMarksNewCircle = 5,
    kMarksRectangle = 6,
    kMarksNewRectangle = 7,
    kMarksImage = 10,
    kMarksCopyRange = 20,
    kMarksParameterBlock = 100,
    kMarksPlotFrame = 101,
};

// Draws the marks of `kind` from the view's mark geometry; MarksKind is left as it is. The
// surface is left with the solid pen style and the copy raster operation.
void DrawSelectionMarks(Surface& dc, const PageViewState& view, int16_t kind);

// Draws the marks of view.MarksKind once more, which removes them, and sets MarksKind to 0.
void EraseSelectionMarks(Surface& dc, PageViewState& view);

// The zoom window: the ZoomBox and both its diagonals, drawn in XOR in PageDragFrameColor with a
// one-pixel solid pen; drawing it again removes it. Leaves the copy raster operation.
void DrawZoomWindow(Surface& dc, const PageViewState& view);

}  // namespace lq
