#pragma once
// The plot's shown range made to hold spectra: the x range of the current abscissa (nm or cm-1)
// from the lowest to the highest x of the slots, each end where the range had it before (a range
// drawn from high to low stays so), and the y range of the current display row from the lowest to
// the highest value shown within the x range, a twentieth of the span added at each end. A load
// that switches the axis modes shows what it loaded this way; where the file gave the x range
// itself, that range stays and only the y range is made to fit. A load that keeps the modes keeps
// the range too, unless the range shows no point of what it loaded: then the range is made to hold
// every shown spectrum, and the load says so.

#include <QString>
#include <cstdint>
#include <vector>

namespace lq {

// Nothing changes when no slot of `which` holds a point to show. `keepX`: the x range stays.
void ShowWholeSpectra(const std::vector<int16_t>& which, bool keepX = false);

// After a load that kept the axis modes: when no point of the slots `loaded` lies within the shown
// range, the range is made to hold every shown spectrum (the x range stays where it holds an x of
// them: only the values were out of sight), and the note for the status line says so with the
// range that was shown before. Returns an empty text, and changes nothing, when a point is seen.
QString ShowSpectraOutOfSight(const std::vector<int16_t>& loaded);

}  // namespace lq
