// The main plot's repaint: the frame and axes, a trace for every shown spectrum, the two cursors
// with their read-outs, and the two comment boxes under the plot.

#include <algorithm>
#include <array>

#include "base/text/rounding.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/ui.h"
#include "view/main_window.h"
#include "view/plot_axes.h"
#include "view/plot_frame.h"
#include "view/plot_traces.h"

namespace lq {
namespace {

// One slot's trace over the whole frame, or in the two parts of a broken wavenumber axis.
void DrawSlotTrace(Surface& dc, int16_t slot, const PlotPixelFrame& frame, float yMin, float yMax) {
    std::array<TracePart, 2> parts;
    const int n = TraceParts(frame, parts);
    for (int i = 0; i < n; ++i) {
        int32_t first = 0, last = -1;
        ShownPointRange(slot, parts[i].NmA, parts[i].NmB, first, last);
        DrawScreenTrace(dc, first, last, parts[i].XMin, parts[i].XMax, yMin, yMax, parts[i].Frame, slot);
    }
}

}  // namespace

void UV_Form1::RepaintPlot() {
    PlotPainting = 1;
    SetBusyCursor(true);

    Picture1->Cls();
    Surface& dc = Picture1->Dc();
    dc.SetRasterOp(RasterOp::CopyPen);

    const float fontScale = PlotFontScale(dc.Caps(), width());
    PlotFrame = ScreenPlotFrame(0, 0, Picture1->ScaleWidth(), Picture1->ScaleHeight());

    if (XAxisMode != 0)
        DrawScreenXAxis(dc, XAxisLeftWavenumber, XAxisRightWavenumber, AxisBreakWavenumber, PlotFrame,
                        AxesColor, LabelColor, fontScale);
    else
        DrawScreenXAxis(dc, XAxisLeftNm, XAxisRightNm, AxisBreakWavenumber, PlotFrame, AxesColor, LabelColor,
                        fontScale);

    // The y range and title of the display row shown; the traces use the same range.
    const bool secondaryRow = YAxisMode != 0;
    const float yMin = secondaryRow ? YRangeMinMode1 : YRangeMin;
    const float yMax = secondaryRow ? YRangeMaxMode1 : YRangeMax;
    const QString& title = SpectrumKind == kModeAbsorption ? (secondaryRow ? YLabelT : YLabelA)
                                                           : (secondaryRow ? YLabelLF : YLabelF);
    DrawScreenYAxis(dc, yMin, yMax, PlotFrame, title, AxesColor, LabelColor, fontScale);

    dc.SetPen(Pen{PenStyle::Solid, std::max<int32_t>(DispLineWidthSpec, 1), dc.State().CurrentPen.Color});
    const int32_t lastSlot = std::clamp<int32_t>(MaxEditingSpectrum, -1, kSlotCount - 1);
    for (int16_t i = 0; i <= lastSlot; ++i) {
        const SpectrumRecord& r = SpectrumSlots[i];
        if (r.Loaded * r.Shown == 0) continue;
        DrawSlotTrace(dc, i, PlotFrame, yMin, yMax);
    }

    SetBusyCursor(false);
    // The cursors go on last, in XOR, so they can move without a repaint. Each line is drawn once
    // at its stored column; the cursor routines then take it from there to its new place.
    DrawCursorLine(Cursor1Pixel, CurrentCursorColor);
    SetCursor1(Cursor1X, CurrentCursorColor);
    DrawCursorLine(Cursor2Pixel, CursorColor2);
    SetCursor2(Cursor2X, CursorColor2);

    SelectedSpectrum = static_cast<int16_t>(std::clamp<int32_t>(SelectedSpectrum, 0, std::max(lastSlot, 0)));
    RefreshCommentBox();
    DrawCommentBox(Picture5, CommonComment, CommentFont, 0);
    PlotPainting = 0;
}

}  // namespace lq
