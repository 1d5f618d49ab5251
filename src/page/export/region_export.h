#pragma once
// The off-screen renderings of a part of the page, the copy range: as an enhanced metafile in
// hundredths of a millimetre (y upward), and as a bitmap of a chosen size in pixels (y downward).
// Both draw the layers of the printed page with the page painters: the plot frame with both
// axes, the shown traces, then the page objects in painting order with the parameter block at its
// entry; no guide outlines and no selection marks. They leave the page records untouched.

#include <QImage>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

#include "core/page_records.h"
#include "page/paint/painter_conventions.h"
#include "view/plot_frame.h"

namespace lq {

class Surface;

// A part of the page as fractions of its width and height, from the left and top paper edges.
struct PageRange {
    float Left = 0;
    float Right = 1;
    float Top = 0;
    float Bottom = 1;
};

// Where a rendering puts the page: a paper point x mm from the left edge and y mm from the top
// edge lands at device (OriginX + UnitsPerMmX x, OriginY + Direction UnitsPerMmY y), so the copy
// range's top-left corner lands at the device origin. Then every box the painters take.
struct ExportGeometry {
    YDirection Direction = 1;
    double PageWidthUnits = 0;  // the whole page in device units
    double PageHeightUnits = 0;
    double UnitsPerMmX = 0;
    double UnitsPerMmY = 0;
    double UnitsPerPoint = 0;
    double WidthScale = 0;  // device units per tenth of a millimetre, for object line widths
    int32_t OriginX = 0;
    int32_t OriginY = 0;
    ClipRect Clip;
    PlotPixelFrame Frame;
    ImageDeviceBox ParameterBox;
    std::array<ImageDeviceBox, kImageSlotTableSize> Images{};  // every slot 1 .. 50, used or free
    std::vector<ArrowDeviceBox> Arrows;
    std::vector<EllipseDeviceBox> Circles;
    std::vector<CornerDeviceBox> Rectangles;
    std::vector<CornerDeviceBox> Texts;
    int32_t AxisPen = 1;
    int32_t BaseLinePen = 1;
    int32_t GridPen = 1;
    int32_t TickPen = 1;
};

// The geometry of a metafile (0.01 mm, y upward) and of a bitmap `width` x `height` pixels, for
// the range on the current paper and the current page records.
ExportGeometry MetafileExportGeometry(const PageRange& range);
ExportGeometry BitmapExportGeometry(const PageRange& range, int32_t width, int32_t height);

// The geometry of the whole page on a device `width` x `height` pixels (y downward, the paper's
// top-left corner at the origin) that has `unitsPerMmX` and `unitsPerMmY` pixels a millimetre and
// `unitsPerPoint` a typographic point, as a printer reports them. The frame's bottom edge lies
// ShiftYAxis above the device's bottom edge.
ExportGeometry DeviceExportGeometry(double unitsPerMmX, double unitsPerMmY, double unitsPerPoint,
                                    int32_t width, int32_t height);

// The metafile's frame in 0.01 mm: {0, 0, w, h} for the range on the current paper.
QRect MetafileExportFrame(const PageRange& range);

// The metafile's description: the program's name with the settings file, then `path`.
QString MetafileExportDescription(const QString& path);

// Draws the layers of the page on `dc` by `g`. `metafile` chooses the image painter of a bare
// device; `parameterShown` whether the parameter block's entry draws.
void DrawExportLayers(Surface& dc, const ExportGeometry& g, bool metafile, bool parameterShown);

// The layers one by one, in the order DrawExportLayers draws them: the x axis, the y axes, the
// trace layer (page_traces.h), then the page objects in painting order.
void DrawExportXAxis(Surface& dc, const ExportGeometry& g);
void DrawExportYAxes(Surface& dc, const ExportGeometry& g);
void DrawExportObjects(Surface& dc, const ExportGeometry& g, bool metafile, bool parameterShown);

// Writes the range as a new enhanced metafile file at `path`, its description naming
// `describedPath` (the path itself when empty). 0 on success, or the error number (files.h) the
// write met (57 when the metafile could not be made); no message.
int RenderRangeToMetafile(const PageRange& range, const QString& path, const QString& describedPath,
                          bool parameterShown);

// The range drawn into a white bitmap of exactly `width` x `height` pixels, its texts drawn at the
// sizes they are measured at, as the page view draws them (TextSizing::Measured), so that each run
// ends where the next begins. A range without width or height leaves it white; a null image when
// the bitmap cannot be made.
QImage RenderRangeToBitmap(const PageRange& range, int32_t width, int32_t height, bool parameterShown);

// The page editor's copy range (CopyRangeLeft .. CopyRangeBottom).
PageRange CurrentCopyRange();

// The copy range as a metafile file at `path`, with the parameter block when ParameterShown is 1;
// the description names `describedPath` (the path itself when empty). 0 or an error number as
// above.
int RenderClipToMetafile(const QString& path, const QString& describedPath = QString());

// The copy range as a white bitmap of `width` x `height` pixels. ParameterShown is first set from
// the parameter-line settings.
QImage RenderClipToBitmap(int32_t width, int32_t height);

}  // namespace lq
