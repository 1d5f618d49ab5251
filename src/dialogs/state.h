#pragma once
// Program-wide state of the display and analysis dialogs: what the peak list window searched last,
// and the list print settings the print preview works on. The values outlive the windows; the list
// pages and the list printing read them.

#include <array>
#include <cstdint>

#include "core/font_record.h"
#include "core/spectrum.h"

namespace lq {

inline constexpr int32_t kMaxPeaks = 2000;  // the search stops once this many extremes are recorded

inline int16_t PeakSpectrumIndex = 0;  // slot (0-based) whose extremes the peak list shows
inline int32_t PeakRangeStart = 0;     // first display point of the last search range
inline int32_t PeakRangeEnd = 0;       // last display point of the last search range
// Point indices of the extremes found, ascending, without repeats; the list's rows say how many
// entries are valid.
inline std::array<int32_t, kMaxPeaks + 1> PeakIndexList{};

// Working copies of ListPaperSize, ListOrientation and ListFont while the list's print preview is
// open: the print command loads them before each preview and takes them back only when the
// preview answers "OK".
inline int16_t ListPreviewPaperSize = 9;    // paper code
inline int16_t ListPreviewOrientation = 1;  // 1 portrait, 2 landscape
inline FontRecord ListPreviewFont;

// The slot that the spectrum properties dialog edits, copied before the dialog opens and written
// back unless the dialog answers "1", so that Cancel also takes back an operation file loaded
// from inside the dialog. Slot holds the record as it was (its derivative order and display rows
// are not restored); of the reference entry only the path, count and points come back.
struct SlotBackup {
    int16_t Index = -1;
    SpectrumRecord Slot;
    QString RefPath;
    int32_t RefCount = 0;
    PointArray RefPoints;
};
inline SlotBackup PropertiesBackup;

}  // namespace lq
