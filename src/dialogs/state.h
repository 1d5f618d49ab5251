#pragma once
// Program-wide state of the display and analysis dialogs: what the peak list window searched last.
// The values outlive the window; the list pages and the list printing read them.

#include <array>
#include <cstdint>

namespace lq {

inline constexpr int32_t kMaxPeaks = 2000;  // the search stops once this many extremes are recorded

inline int16_t PeakSpectrumIndex = 0;  // slot (0-based) whose extremes the peak list shows
inline int32_t PeakRangeStart = 0;     // first display point of the last search range
inline int32_t PeakRangeEnd = 0;       // last display point of the last search range
// Point indices of the extremes found, ascending, without repeats; the list's rows say how many
// entries are valid.
inline std::array<int32_t, kMaxPeaks + 1> PeakIndexList{};

}  // namespace lq
