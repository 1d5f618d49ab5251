#pragma once
// The display rows of a slot: what the plot, the read-outs, the integral and the writers see of a
// spectrum after scaling, the operation with its reference, the derivative or the smoothing. Both
// ordinates of row 0 (Y for nm, Z for cm-1) go through the derivative or the smoothing alike; row 1
// is made from the processed row 0 after a smoothing and holds the derivative itself after one.

#include <cstdint>
#include <vector>

#include "core/primary_row.h"
#include "core/spectrum.h"

namespace lq {

// Scratch values of the derivative and the smoothing of Y; grows to the largest point count.
inline std::vector<float> YWorkBuffer;

// Rebuilds DisplayData of SpectrumSlots[slot] from its raw points and processing fields.
void ComputeDisplayData(int16_t slot);

// Replaces row 0 Y and Z of the slot by their least-squares first derivative with respect to x
// (the step of the first two x for both).
void DerivativeInPlace(int16_t slot);

// Replaces row 0 Y and Z of the slot by their moving average over SmoothPoints points on each side.
void SmoothInPlace(int16_t slot);

}  // namespace lq
