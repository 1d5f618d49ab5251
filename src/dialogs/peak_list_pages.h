#pragma once
// The peak list laid out on pages, for the printer and for the print preview: a header of four
// lines (slot number, file, comment, search range), then blocks of three columns (number,
// position, height) that fill a page from top to bottom, then flow to the right, block after
// block, and onto further pages. The decimal points of each column line up.

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/font_record.h"

namespace lq {

class Surface;

// The texts of one row of the peak list window, as the pages read them back.
struct PeakListRow {
    QString Position;
    QString Height;
};

// Called at each page break with the 0-based index of the new page: ends the page drawn so far
// and returns the surface of the new one, or nullptr when no further page can be made.
using NextPeakListPage = std::function<Surface*(int16_t page)>;

// Draws `rows` of the peak list of slot PeakSpectrumIndex (its file, its comment and the range
// PeakRangeStart .. PeakRangeEnd) on `first` and the pages `nextPage` hands out, and returns the
// number of pages. The caller begins the first page and ends the last. Every text is drawn in
// `font`, whose colour becomes black (also in the caller's record).
// With `preview` 0 the page is the device's drawable area (its caps), scaleA its pixels per cm
// down and scaleB across; otherwise pageWidth and pageHeight are the page in pixels, scaleA the
// pixels per cm that set the point size and the left margin, scaleB those of the top margin.
// An empty list draws nothing and gives 1. A row that fits no empty page stops the layout with a
// message; the pages drawn so far are counted.
int16_t DrawPeakListPages(Surface& first, const std::vector<PeakListRow>& rows, FontRecord& font,
                          float pageWidth, float pageHeight, float scaleA, float scaleB, int16_t preview,
                          const NextPeakListPage& nextPage);

}  // namespace lq
