#pragma once
// The peak and dip search of the peak list window, and what each display mode searches with: the
// threshold and noise settings, the box format, the unit and the height column's header.

#include <QString>
#include <array>
#include <cstdint>

#include "core/spectrum.h"
#include "dialogs/state.h"

namespace lq {

// What the peak list works with in the current display mode (YAxisMode, SpectrumKind).
struct PeakMode {
    float* Threshold = nullptr;  // the mode's threshold setting
    float* Noise = nullptr;      // the mode's noise setting
    QString BoxFormat;           // how the two boxes show them
    QString Unit;                // the unit label after the boxes
    QString HeightHeader;        // header of the height column
};
PeakMode CurrentPeakMode();

enum class ExtremeKind { None, Peaks, Dips };

// Which display row is searched, and for what: the primary row's peaks in vertical mode 0; in
// the other vertical mode the secondary row's dips (transmittance) or peaks (log intensity), and
// nothing for other program modes.
struct ExtremeSource {
    int Row = DisplayTable::kPrimaryRow;
    ExtremeKind Kind = ExtremeKind::None;
};
ExtremeSource CurrentExtremeSource();

// The display points between two cursor positions (nm, either order): `start` is the first point
// whose x reaches the lower one, `end` the point before the first whose x reaches the upper one;
// a cursor beyond the last point bounds its end at that point. False when there are no points.
bool PeakSearchRange(const DisplayRowView& primary, int32_t count, float cursorA, float cursorB,
                     int32_t& start, int32_t& end);

// Searches row[start .. end] for extremes and writes their indices into `list`, ascending, at
// most kMaxPeaks of them (the lowest-indexed). A candidate is a rise (fall, for dips) of more
// than `noise` from the running minimum (maximum); it follows every higher (lower) value, the
// first of equal values winning, and is recorded once the values fall (rise) more than `noise`
// from it, if it lies above (below) `threshold`. A candidate still open at `end` is not recorded.
// Returns the number of indices written.
int32_t SearchExtremes(const DisplayRowView& row, int32_t start, int32_t end, float threshold, float noise,
                       ExtremeKind kind, std::array<int32_t, kMaxPeaks + 1>& list);

}  // namespace lq
