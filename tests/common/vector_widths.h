#pragma once
// The widths of vectors that the lanes loops can take on this processor, and a hold on one of them,
// so that a test pins each form the processor runs against the one-point form.

#include <vector>

#include "base/lanes/wide_vectors.h"

namespace lq {

// Each width of vectors this processor runs (bits), widest first: for loops that have no one-point
// form of their own.
inline std::vector<int> WideVectorWidths() {
    std::vector<int> widths;
    if (HasVectors512()) widths.push_back(512);
    if (HasWideVectors()) widths.push_back(256);
    return widths;
}

// Each width this processor runs (bits, 0 for the one-point forms), widest first.
inline std::vector<int> VectorWidths() {
    std::vector<int> widths = WideVectorWidths();
    widths.push_back(0);
    return widths;
}

// Holds the lanes loops to vectors of at most `bits` bits while it lives.
class VectorWidth {
public:
    explicit VectorWidth(int bits) : before_(LimitVectorBits(bits)) {}
    ~VectorWidth() { LimitVectorBits(before_); }
    VectorWidth(const VectorWidth&) = delete;
    VectorWidth& operator=(const VectorWidth&) = delete;

private:
    int before_;
};

}  // namespace lq
