#include "page/view/page_background_layer.h"

#include <QPoint>
#include <array>

#include "core/settings_state.h"
#include "core/state.h"
#include "page/paint/page_axes.h"
#include "page/paint/page_traces.h"
#include "platform/drawing/painter_surface.h"

namespace lq {

void PaintPageViewBackground(Surface& dc, const PageViewState& view) {
    // The axes' titles and numbers are drawn at the sizes they are measured at, as the objects
    // are, so that their runs lie as on the printed page at every zoom.
    const TextSizing sizing = dc.SetTextSizing(TextSizing::Measured);
    const PlotPixelFrame& f = view.FramePx;
    const ClipRect clip = view.PageRectPx;

    dc.SetPen({PenStyle::DashDot, 1, SelectionColor});
    const std::array<QPoint, 5> frame{QPoint(f.Left, f.Top), QPoint(f.Right, f.Top),
                                      QPoint(f.Right, f.Bottom), QPoint(f.Left, f.Bottom),
                                      QPoint(f.Left, f.Top)};
    dc.Polyline(frame);
    dc.SetPen({PenStyle::Solid, 1, 0});

    const int32_t axes = PrintMode == 0 ? AxesColor : 0;
    const int32_t labels = PrintMode == 0 ? LabelColor : 0;
    const float left = XAxisMode == 0 ? XAxisLeftNm : XAxisLeftWavenumber;
    const float right = XAxisMode == 0 ? XAxisRightNm : XAxisRightWavenumber;
    DrawXAxis(dc, 1, left, right, AxisBreakWavenumber, f, clip, axes, labels, view.PixelsPerPoint,
              view.AxisPenWidth, view.TickPenWidth, view.GridPenWidth, view.PixelsPerMmX);
    const PageYRange y = CurrentPageYRange();
    DrawYAxes(dc, 1, y.Minimum, y.Maximum, f, clip, y.Title, axes, labels, view.PixelsPerPoint,
              view.AxisPenWidth, view.TickPenWidth, view.BaseLinePenWidth, view.GridPenWidth,
              view.PixelsPerMmX);
    // Only the traces' lines that reach the part being painted (the surface's clip) are drawn.
    DrawTraceLayer(dc, 1, f, clip, view.PixelsPerMmX, {}, dc.State().Clip);
    dc.SetTextSizing(sizing);
}

void PageBackgroundLayer::Start(const PageViewState& view, const DeviceCaps& caps) {
    const QSize size(int(view.PageWidthPx), int(view.PageHeightPx));
    // Its pixels are all painted before they are shown: a new image needs no filling.
    if (image_.size() != size) image_ = QImage(size, QImage::Format_RGB32);
    painted_ = QRegion();
    view_ = view;
    caps_ = caps;
}

void PageBackgroundLayer::CopyPart(Surface& dc, const QRect& part) {
    const QRect wanted = part & image_.rect();
    const QRegion missing = QRegion(wanted).subtracted(painted_);
    if (!missing.isEmpty()) {
        // The missing pixels as one part: painting what is painted already again changes nothing.
        const QRect r = missing.boundingRect();
        PainterSurface background(image_, caps_);
        background.FillRect(r, 0xFFFFFF);
        if (r != image_.rect()) background.SetClipRect(r.left(), r.top(), r.right() + 1, r.bottom() + 1);
        PaintPageViewBackground(background, view_);
        background.End();
        painted_ += r;
    }
    if (!wanted.isEmpty()) dc.StretchImage(wanted, image_, wanted);
}

}  // namespace lq
