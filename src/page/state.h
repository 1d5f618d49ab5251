#pragma once
// Program-wide state of the page: the five stores of page objects with their counts, and the
// painting order. They live for the whole run; the page editor, the print run, the export and the
// workspace file read and write them directly. The record types and the stores' limits are in
// core/page_records.h.

#include <array>
#include <cstdint>

#include "core/page_records.h"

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

}  // namespace lq
