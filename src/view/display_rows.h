#pragma once
// The display rows of a slot: what the plot, the read-outs, the integral and the writers see of a
// spectrum after scaling, the operation with its reference, the derivative or the smoothing. Both
// ordinates of row 0 (Y for nm, Z for cm-1) go through the derivative or the smoothing alike; row 1
// is made from the processed row 0 after a smoothing and holds the derivative itself after one.

#include <cstdint>
#include <functional>
#include <vector>

#include "core/primary_row.h"
#include "core/spectrum.h"

namespace lq {

// Scratch values of the derivative and the smoothing of Y; grows to the largest point count.
inline std::vector<float> YWorkBuffer;

// Rebuilds DisplayData of SpectrumSlots[slot] from its raw points and processing fields.
void ComputeDisplayData(int16_t slot);

// Rebuilds DisplayData of every other loaded slot whose operation takes SpectrumSlots[slot] as its
// reference. Their rows read the reference's raw points and raw offset, never its rows, so the slots
// that take one of these as their reference in turn are not concerned.
void ComputeDisplayDataOfReferrers(int16_t slot);

// ComputeDisplayData of the slot, then of the slots that take it as their reference: what a command
// that changes a slot's points or processing fields calls, so that no slot goes on showing a result
// of the reference as it was before.
void ComputeDisplayDataWithReferrers(int16_t slot);
// The same for several slots changed at once: each of them, then each other loaded slot that takes
// one of them as its reference, every one made once.
void ComputeDisplayDataWithReferrers(const std::vector<int16_t>& changed);

// The values of a slot, apart from its points and its reference's, that display rows read: its own
// rows read all of them, the rows of the slots that take it as reference its loaded flag and raw
// offset. Equal values (floats bit for bit) and equal points give the same rows.
struct RowValues {
    int16_t Loaded = 0;
    int16_t Operation = 0;
    int16_t Derivative = 0;
    int16_t SmoothPoints = 0;
    int16_t RefSlot = 0;
    int32_t PointCount = 0;
    float Magnification = 0;
    float RefFactor = 0;
    float BaseOffset = 0;
    float RawOffset = 0;
    float DisplayOffset = 0;
};
RowValues RowValuesOf(const SpectrumRecord& r);

// Whether two arrays of points are the same, bit for bit.
bool SamePoints(const PointArray& a, const PointArray& b);

// Which rows a change of a slot asks to be made again.
struct RowsToMake {
    bool own = false;        // the slot's: a value they are made of changed
    bool referrers = false;  // those of the slots that take it as reference: a value they read of it
};
// From the slot's values before and after a change, and whether its points changed (they reach
// both) or its reference entry's points (they reach its own rows alone).
RowsToMake RowsToMakeAfter(const RowValues& was, const RowValues& now, bool pointsChanged, bool entryChanged);
// Makes the rows `what` names: the slot's own, then those of the slots that take it as reference.
void MakeRows(int16_t slot, RowsToMake what);

// Test seam: called with the slot each time its display rows are made (by ComputeDisplayData or
// ComputeDisplayDataWhileMaking), so that a test can count the makings a command asks for. Empty
// (the default) calls nothing.
void SetRowsMadeHook(std::function<void(int16_t slot)> hook);

// Appends the raw points from .. end - 1 to the points of the slot being made.
using RawPointMaker = std::function<void(int32_t from, int32_t end)>;

// Makes the n raw points of SpectrumSlots[slot] and its display rows, which are those
// ComputeDisplayData gives once the points are in place. The points array is emptied with room for
// n (kept where it fits), then `make` appends the points in stretches from 0 to n, each in turn: a
// slot without an operation has the rows of each stretch made right after it, while its points are
// still in the cache; the points of a slot with one are made whole first.
void ComputeDisplayDataWhileMaking(int16_t slot, int32_t n, const RawPointMaker& make);

// Makes the slot's table hold row 0 itself where its points were its row 0 (a copy of them), so
// that row 0 can be changed apart from the points: what a change of row 0 in place asks first.
void HoldPrimaryRow(int16_t slot);

// Replaces row 0 Y and Z of the slot by their least-squares first derivative with respect to x
// (the step of the first two x for both).
void DerivativeInPlace(int16_t slot);

// Replaces row 0 Y and Z of the slot by their moving average over SmoothPoints points on each side.
void SmoothInPlace(int16_t slot);

}  // namespace lq
