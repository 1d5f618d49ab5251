#pragma once
// The plot's shown range made to hold spectra: the x range of the current abscissa (nm or cm-1)
// from the lowest to the highest x of the slots, each end where the range had it before (a range
// drawn from high to low stays so), and the y range of the current display row from the lowest to
// the highest value shown, a twentieth of the span added at each end. A load that switches the
// axis modes shows what it loaded this way.

#include <cstdint>
#include <vector>

namespace lq {

// Nothing changes when no slot of `which` holds a point to show.
void ShowWholeSpectra(const std::vector<int16_t>& which);

}  // namespace lq
