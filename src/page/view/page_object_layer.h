#pragma once
// The object layer of the page view: each entry of the painting order painted with its painter
// into the screen box the repaint computed. A text's painter writes its measured size back into
// its record and its screen box. Entries without a screen box (added since the repaint measured
// the stores) and freed pictures are passed over.
//
// The page view is painted a part at a time, some parts long after the repaint that set them up;
// a PageObjectLayer keeps the objects as that repaint found them, so that every part shows the
// same page.

#include <QRect>
#include <array>
#include <optional>
#include <vector>

#include "core/page_records.h"
#include "page/model/state.h"
#include "page/view/page_view_state.h"
#include "platform/metafile/picture.h"

namespace lq {

class Surface;

// The page objects as one repaint paints them: copies of the stores' records, the painting order
// up to its end mark, each picture slot's picture (copies share their data) and the settings the
// object painters read besides the page geometry.
struct PageObjectLayer : PageObjectRecords {
    std::array<StdPicture, kMaxImageSlot + 1> Pictures;
    std::vector<DrawOrderEntry> Order;
    int16_t ParameterShown = 0;
    int16_t PrintMode = 0;
    int32_t SelectionColor = 0;
};

// The page objects of the stores and settings as they stand.
PageObjectLayer PageObjectsOfStores();

// Paints the layer's entries in painting order on the page view (y downward, the page as clip,
// SelectionColor as the guide colour). Texts are drawn at the sizes they are measured at
// (TextSizing::Measured), so that at every zoom their runs lie as on the printed page; the
// surface's text sizing is put back after each entry. A text's painter writes its measured size
// into the layer's record and into `view`'s screen box. With `within`, a part of the page whose
// drawing state and measured sizes nobody keeps, the circles and the parameter block that cannot
// reach it are left out.
void PaintPageViewObjects(Surface& dc, PageObjectLayer& layer, PageViewState& view,
                          const std::optional<QRect>& within = std::nullopt);

// Writes the sizes measured for the layer's texts into the stores' records.
void KeepMeasuredTextSizes(const PageObjectLayer& layer);

}  // namespace lq
