#pragma once
// The slot groups of the undo steps: for each group one function that fills a step from the
// model and one that writes the step back, shared by the code that records a step and by the
// restore, and the tests by which a property dialog's opener decides whether its step stays.
//
// Groups: text (kinds 1, 2), line (10, 11, 12), shape (15, 16, 18, 19), picture (21), border
// (24), box geometry (22, 23), plot frame (26) and print settings (101). The index of the object
// is kept in Lng(1) by every group but the print settings.

#include <cstdint>

#include "core/page_records.h"
#include "page/model/undo_record.h"

namespace lq {

// The slot of the parameter block among the picture slots of kinds 22 and 23.
inline constexpr int32_t kParameterBlockSlot = 51;

void FillTextSnapshot(UndoRecord& r, int32_t index, const TextRecord& t);
void WriteBackTextSnapshot(const UndoRecord& r, TextRecord& t);

void FillLineSnapshot(UndoRecord& r, int32_t index, const ArrowRecord& a);
void WriteBackLineSnapshot(const UndoRecord& r, ArrowRecord& a);

void FillShapeSnapshot(UndoRecord& r, int32_t index, const ShapeRecord& s);
void WriteBackShapeSnapshot(const UndoRecord& r, ShapeRecord& s);

// Kind 21: slot, state, position and size. The temporary file number (Lng(3)) and the position in
// the painting order (Lng(8)) are set by the deletion recorder (undo_recording.h).
void FillPictureSnapshot(UndoRecord& r, int32_t slot, const ImageRecord& im);

void FillBorderSnapshot(UndoRecord& r, int32_t slot, const ImageRecord& im);
void WriteBackBorderSnapshot(const UndoRecord& r, ImageRecord& im);

// Kinds 22 and 23, by r.Kind: the position (22) or the size (23) of picture slot 1 .. 50, or the
// whole parameter box for slot 51. Other slots fill and restore nothing; the write-back then
// returns false.
void FillBoxSnapshot(UndoRecord& r, int32_t slot);
bool WriteBackBoxSnapshot(const UndoRecord& r);

void FillFrameSnapshot(UndoRecord& r);
void WriteBackFrameSnapshot(const UndoRecord& r);

// The print settings the page editor's print-settings dialog can change, with the colour and the
// line width of all 40 spectrum slots.
void FillPrintSnapshot(UndoRecord& r);
void WriteBackPrintSnapshot(const UndoRecord& r);

// 1 when the object differs from the newest step's snapshot, else 0 (also when the selection or
// the step's index names no object).
// The whole line snapshot of SelectedArrow.
int16_t ArrowChangedSinceUndo();
// The whole shape snapshot of SelectedCircle / SelectedRectangle.
int16_t CircleChangedSinceUndo();
int16_t RectangleChangedSinceUndo();
// The border of picture slot SelectedImage.
int16_t ImageChangedSinceUndo();
// Of the text in the step's Lng(1): markup, RTF, and the font's name, size, italic, bold,
// strikethrough and underline. Colour, angle, position and formula flag do not count.
int16_t TextChangedSinceUndo();
// The print snapshot: fonts by name, size, bold and italic; spectrum slots up to
// MaxEditingSpectrum only.
void PrintSettingsChangedSinceUndo(int16_t& changed);

}  // namespace lq
