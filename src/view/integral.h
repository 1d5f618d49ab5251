#pragma once
// Values read from a slot's primary display row for other windows: the area between the two
// cursors (spectrum information) and the value at one x (core/primary_row.h, which the batch
// ASCII writer reads directly).

#include <cstdint>

namespace lq {

// Area of slot Index's primary row between the cursors Cursor1X and Cursor2X. X_1 and X_2 receive
// the limits used: the cursors in ascending order, each moved outward to a data point. The area
// is taken over wavelength (nm) for fluorescence data and over wavenumber (cm-1, 1e7 / x) for
// every other kind. An empty slot, or one without points, gives A = 0 and leaves X_1 and X_2 as
// they were.
void Integral(float& X_1, float& X_2, float& A, int16_t Index);

// Value of slot J's primary row at X_Data, interpolated linearly between the neighbouring points
// (the last interval too). 0 outside the data, between two points of equal x, and for a slot
// without points. The slot's Loaded flag is not looked at: the caller chooses the slots.
float Y_data(float X_Data, int16_t J);

}  // namespace lq
