#pragma once
// Baseline correction: one spectrum is shifted so that its primary row passes through zero at
// cursor 1. The shift is held in the record's BaseOffset and RawOffset, which the display rows
// apply; the raw points never change. The main window's baseline mode (cursor 1 in
// CursorBaseLineColor) and its commands are UV_Form1::m31_Click, Picture1_MouseUp and BaseMove.

#include <cstdint>

#include "core/spectrum.h"

namespace lq {

// The two offsets that put a spectrum's baseline at one x.
struct BaselineMeans {
    float Display = 0;  // of the primary row's Y (becomes BaseOffset)
    float Raw = 0;      // of the raw points' Y (becomes RawOffset)
};

// The baseline of a record at x, read from its uncorrected display rows and raw points.
// - x on the first point: the mean of the first `averagingPoints` points.
// - x inside the data: with one averaging point the value interpolated at x (the last interval
//   takes the last point); with more, the mean of a window of that many points around the first
//   point at or above x, moved to lie inside the data.
// - x left of the first point or right of the last one: 0 (no correction).
// The window never reaches past the data: a spectrum shorter than the window averages all its
// points, each mean divided by the points it used. An averaging count below 1 counts as 1.
BaselineMeans BaselineMeansAt(const SpectrumRecord& r, float x, int32_t averagingPoints);

}  // namespace lq
