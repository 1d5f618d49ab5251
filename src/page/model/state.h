#pragma once
// Program-wide state of the page: the five stores of page objects with their counts, and the
// painting order. They live for the whole run; the page editor, the print run, the export and the
// workspace file read and write them directly. The record types and the stores' limits are in
// core/page_records.h.

#include <array>
#include <cstdint>
#include <vector>

#include "core/page_records.h"
#include "page/model/undo_record.h"

namespace lq {

inline std::array<TextRecord, kMaxTexts + 1> TextObjects;
inline int32_t TextCount = 0;
inline std::array<ArrowRecord, kMaxArrows + 1> ArrowObjects;
inline int32_t ArrowCount = 0;
inline std::array<ShapeRecord, kMaxCircles + 1> CircleObjects;
inline int32_t CircleCount = 0;
inline std::array<ShapeRecord, kMaxRectangles + 1> RectangleObjects;
inline int32_t RectangleCount = 0;
// A slot is in use when its State is 0 or more.
inline std::array<ImageRecord, kImageSlotTableSize> ImageObjects;

// The five stores' records and counts as one value, for what holds a copy of them: a repaint
// paints from one, a workspace file is read into one before it replaces the stores.
struct PageObjectRecords {
    std::array<TextRecord, kMaxTexts + 1> Texts;
    int32_t TextCount = 0;
    std::array<ArrowRecord, kMaxArrows + 1> Arrows;
    int32_t ArrowCount = 0;
    std::array<ShapeRecord, kMaxCircles + 1> Circles;
    int32_t CircleCount = 0;
    std::array<ShapeRecord, kMaxRectangles + 1> Rectangles;
    int32_t RectangleCount = 0;
    std::array<ImageRecord, kImageSlotTableSize> Images;
};

// Copies of the five stores' records and counts as they stand.
PageObjectRecords PageObjectRecordsOfStores();

// Painting order: entries 0 .. DrawOrderCount - 1, the first painted first (at the bottom).
inline std::array<DrawOrderEntry, kDrawOrderSize> DrawOrder;
inline int32_t DrawOrderCount = 0;

// Number of pictures read from the last workspace file (0 before any); the default drawing order
// gives each of them an entry.
inline int32_t WorkspacePictureCount = 0;

// 1 when the parameter block is drawn and printed. The page editor's opener and the print
// settings' commit compute it from the parameter-line settings.
inline int16_t ParameterShown = 0;
// The page editor's zoom (1.0: the page is as wide as the view area).
inline float PageZoom = 1.0f;

// ---- The page editor's editing state, read by the page view, the hit tests and the undo ----

// The current tool: 0 none, 1 text, 2 arrow or line, 3 circle, 4 rectangle, 10 select and move
// (pictures, parameter block), 11 plot frame or parameter block drag, 20 copy range.
inline int16_t EditorTool = 0;
// What the mouse does with the tool: 1 create or edit, 2 move, 3 resize, 4 rotate; with tools 10
// and 11 the handle code of the press.
inline int16_t EditorAction = 0;
// The selection, -1 for none. SelectedImage is a picture slot 1 .. 50, 51 the parameter block,
// 52 the plot frame.
inline int32_t SelectedText = -1;
inline int32_t SelectedCircle = -1;
inline int32_t SelectedRectangle = -1;
inline int32_t SelectedArrow = -1;
inline int32_t SelectedImage = -1;
// The copy range as fractions 0 .. 1 of the page width and height.
inline float CopyRangeLeft = 0;
inline float CopyRangeRight = 1;
inline float CopyRangeTop = 0;
inline float CopyRangeBottom = 1;
// Height / width of the copy range in page-view pixels, set when the bitmap export panel opens;
// its size boxes keep the bitmap at this aspect.
inline float CopyRangeAspect = 1;
// The part of the page width and height that lies left of and above the view.
inline float PageScrollX = 0;
inline float PageScrollY = 0;
// 0 none; 1 the zoom window is shown and waits to be placed; 2 the page is dragged (pan).
inline int16_t ZoomWindowMode = 0;
// 1 when the page editor may lay itself out and paint on a resize; its opener holds it at 0
// while it sizes the window.
inline int16_t PageEditorResizeEnabled = 0;
// Number of the next temporary file that keeps a picture cut or deleted from the page.
inline int32_t TempPictureCounter = 0;

// The page editor's undo stack (undo_stack.h): UndoCount steps, the newest at index 0; while
// UndoCount is 0 it holds one placeholder step of kind -1.
inline std::vector<UndoRecord> UndoStack = {PlaceholderUndoRecord()};
inline int16_t UndoCount = 0;

}  // namespace lq
