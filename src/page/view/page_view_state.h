#pragma once
// The geometry of the page editor's view as the last repaint left it, as one value: the view and
// page sizes, the pixel scales, the plot frame and the parameter block in pixels, one screen box
// per page object, the pen widths, and the mark geometry from which the selection marks are drawn
// and erased. The repaint fills it; the hit tests, the marks, the text editor, the export and the
// mouse handling read it between repaints. All pixels are those of the page picture box, y
// growing downward; "twips" are the window's layout units.
//
// The screen arrays are sized to the stores at each repaint (0 .. count; pictures 0 .. 50), so an
// object added since then has no box and is not hit.

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

#include "page/paint/painter_conventions.h"
#include "view/plot_frame.h"

namespace lq {

// The parameter block in pixels: top, bottom, left, right, width, height, the box its painter takes.
using ParameterPixelBox = ImageDeviceBox;

struct PageViewState {
    // ---- Flags of the repaint ----
    int16_t ObjectsOnlyRepaint = 0;  // one-shot: the next repaint may reuse the cached background
    int16_t BackgroundCached = 0;    // the picture box's background is complete and error-free
    int16_t PaintBusy = 0;           // 1 while the repaint runs; presses and moves are ignored
    int32_t ZoomSyncBusy = 0;        // 1 while the repaint or the slider handler writes the slider
    int16_t ToolbarUpdating = 0;     // -1 while the program fills the line tool bar, 1 in a spin
    // Kind of the selection marks now drawn in XOR (0 none; see selection_marks.h).
    int16_t MarksKind = 0;

    // ---- Zoom ----
    float RequestedZoom = 1.0f;  // the zoom the view is painted for
    float MaxZoom = 4.0f;        // 4.0, or 2.5 where OsPlatform is 1 or less

    // ---- Sizes ----
    int32_t ViewWidth = 0;  // room for the page in the window, twips
    int32_t ViewHeight = 0;
    int32_t ViewScaleWidth = 0;  // the same room in pixels
    int32_t ViewScaleHeight = 0;
    int32_t PageWidthLong = 0;  // the page at the current zoom, twips
    int32_t PageHeightLong = 0;
    int32_t ScrollMax = 0;  // maximum of both scroll bars: Round(PageZoom x 250)
    ClipRect PageRectPx;    // the page in pixels: top 0, bottom, left 0, right; the clip of every painter
    float PageWidthPx = 0;
    float PageHeightPx = 0;
    float PixelsPerMmX = 0;  // page pixels per millimetre of paper
    float PixelsPerMmY = 0;
    float PixelsPerPoint = 0;  // PixelsPerMmX x 25.4 / 72

    // ---- Frame, parameter block and objects in pixels ----
    PlotPixelFrame FramePx;
    ParameterPixelBox ParamBoxPx;
    std::vector<ImageDeviceBox> ImageScreenBoxes;       // 0 .. 50, one per picture slot
    std::vector<CornerDeviceBox> TextScreenBoxes;       // 0 .. TextCount (the text being typed)
    std::vector<ArrowDeviceBox> ArrowScreenBoxes;       // 0 .. ArrowCount
    std::vector<EllipseDeviceBox> CircleScreenBoxes;    // 0 .. CircleCount
    std::vector<CornerDeviceBox> RectangleScreenBoxes;  // 0 .. RectangleCount

    // ---- Pen widths in pixels, at least 1 ----
    int32_t AxisPenWidth = 1;
    int32_t BaseLinePenWidth = 1;
    int32_t GridPenWidth = 1;
    int32_t TickPenWidth = 1;
    int32_t TracePenWidth = 1;

    // ---- Mark geometry: written just before marks are drawn, unchanged until they are erased ----
    // Points 1 to 4: the corners of a text, circle or rectangle; the ends of a line (1, 2); a
    // drag's start (1) and the pointer (2).
    int32_t MarkX1 = 0, MarkX2 = 0, MarkY1 = 0, MarkY2 = 0;
    int32_t MarkWidth = 0, MarkHeight = 0;  // size of the selected box; also of the zoom window
    int32_t MarkX3 = 0, MarkX4 = 0, MarkY3 = 0, MarkY4 = 0;
    // The band round a selected arrow: x1, x2, y1, y2, x3, x4, y3, y4 of its four corners.
    std::array<int32_t, 8> HandleBoxes{};
    // The box of a picture, the parameter block or the plot frame.
    int32_t DragBoxLeft = 0, DragBoxRight = 0, DragBoxTop = 0, DragBoxBottom = 0;
    int32_t DragBoxWidth = 0, DragBoxHeight = 0;
    // The copy range in pixels.
    int32_t CopyBoxLeft = 0, CopyBoxRight = 0, CopyBoxTop = 0, CopyBoxBottom = 0;
    // The zoom window in pixels (its size in MarkWidth, MarkHeight).
    int32_t ZoomBoxLeft = 0, ZoomBoxRight = 0, ZoomBoxTop = 0, ZoomBoxBottom = 0;

    // Handle code of the last press on an arrow: 1 end 1, 2 end 2, 3 the whole arrow, 0 none.
    int16_t ArrowHandle = 0;
    // Handle code of the last press on a circle and on a rectangle.
    int16_t CircleHandle = 0;
    int16_t RectangleHandle = 0;

    // ---- The mouse gesture on the page ----
    int16_t PressActive = 0;                   // 1 from a press on the page until its release
    int32_t GrabX = 0, GrabY = 0;              // press point relative to the grabbed outline's first corner
    int32_t GrabOffsetX = 0, GrabOffsetY = 0;  // press point minus the dragged box's left and top
    int32_t PanStartX = 0, PanStartY = 0;      // press point of a pan
    int32_t PointerX = 0, PointerY = 0;        // last pointer position over the page; paste places objects there
    int16_t CtrlAtPress = 0;                   // 1 when Ctrl was down at the press that started a new arrow
    int16_t CreatingNew = 0;                   // 1 after a press that starts a new arrow, circle or rectangle
    // Copy-range drag: 0 a new range, 1 to 8 the edge or corner under the pointer, 9 the whole range.
    int16_t CopyRangeHandle = 0;
    float SelectedAngleRad = 0;                // angle of the selected object, radians
    int16_t PrintAbortFlag = 0;                // 3 while a print runs, 0 after its abort button
    // 1 while a print run draws (abort button shown): print, print settings, undo and close wait.
    int16_t PrintBusy = 0;

    // A "Temp<n>.temp" path in the private temporary folder that no file held when the editor
    // loaded; the metafile export and the print run render into it.
    QString ScratchFileName;
};

}  // namespace lq
