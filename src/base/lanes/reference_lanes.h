#pragma once
// The display rows' combination of a spectrum with its reference, eight points at a time in
// 512-bit vectors (HasVectors512), where the points lie one each in the next reference intervals, as
// on grids of one step. Each point gets exactly the singles its one-point form gives: the
// interpolation of its reference value rounded to a single, then the operation, each value that
// does not fit a single (or is not a number) becoming 0. Points are three floats each (x, y, z side
// by side), passed as the first point's x.

#include <cstdint>

namespace lq {

// The operation of a point's value v with its reference value r (ro the reference's raw offset):
// the difference v k1 - (r - ro) k2 - c, the sum v k1 + (r - ro) k2 - c, the ratio (v - o) / d k1 with
// d = (r - ro) k2 (0 where |d| <= 0.00001), the product (v - o) (r - ro) k2 k1 (plus displayOffset
// where the reference is the slot's own).
enum class ReferenceOperation { kDifference, kSum, kRatio, kProduct };

struct ReferenceFactors {
    double k1 = 1, k2 = 1, c = 0, o = 0, ro = 0, displayOffset = 0;
    bool ownReference = false;
};

// Where the combination puts its values, each pointing at the first point of the run: Y's values
// side by side, and (where not null) Z's values side by side.
struct ReferenceOutputs {
    float* ys = nullptr;
    float* zs = nullptr;
};

// The points raw[0 .. count - 1], eight at a time while each eight lies one each in the eight
// reference intervals after reference point h (the first above point h, each at most at the upper
// end of its interval, whose end is not the last reference point): point l then lies between
// reference points h + l + 1 and h + l + 2, where the reference cursor's search places it, and h
// moves on by eight. Returns the points done (a multiple of eight); `differ` becomes true where a
// point done has a Z whose bits differ from its Y's.
int32_t CombineInRowWithReference(ReferenceOperation op, const ReferenceFactors& f, const float* raw,
                                  int32_t count, const float* ref, int32_t refCount, int32_t& h,
                                  const ReferenceOutputs& to, bool& differ);

}  // namespace lq
