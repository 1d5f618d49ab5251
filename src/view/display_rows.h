#pragma once
// The display rows of a slot: what the plot, the read-outs, the integral and the writers see of a
// spectrum after scaling, the operation with its reference, the derivative or the smoothing.

#include <cstdint>
#include <vector>

#include "core/primary_row.h"
#include "core/spectrum.h"

namespace lq {

// Scratch values shared by the derivative and the smoothing; grows to the largest point count.
inline std::vector<float> YWorkBuffer;

// Rebuilds DisplayData of SpectrumSlots[slot] from its raw points and processing fields.
void ComputeDisplayData(int16_t slot);

// Replaces row 0 Y of the slot by its least-squares first derivative with respect to x.
void DerivativeInPlace(int16_t slot);

// Replaces row 0 Y of the slot by its moving average over SmoothPoints points on each side.
void SmoothInPlace(int16_t slot);

}  // namespace lq
