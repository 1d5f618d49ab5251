// The main plot's repaint: the frame and axes, a trace for every shown spectrum, the two cursors
// with their read-outs, and the two comment boxes under the plot.

#include <algorithm>

#include "core/settings_state.h"
#include "core/state.h"
#include "platform/picture_box.h"
#include "platform/rounding.h"
#include "platform/ui.h"
#include "view/main_window.h"
#include "view/plot_axes.h"
#include "view/plot_frame.h"
#include "view/plot_traces.h"

namespace lq {
namespace {

// The indexes of a slot's points that lie in the view's x interval a .. b (nm) and in the slot's
// own range.
void ShownPointRange(int16_t slot, float a, float b, int32_t& first, int32_t& last) {
    int32_t viewFirst = 0, viewLast = -1, ownFirst = 0, ownLast = -1;
    PointRangeInX(viewFirst, viewLast, a, b, slot);
    const SpectrumRecord& r = SpectrumSlots[slot];
    PointRangeInX(ownFirst, ownLast, r.RangeLow, r.RangeHigh, slot);
    first = std::max(viewFirst, ownFirst);
    last = std::min(viewLast, ownLast);
}

// One slot's trace over the whole frame, or in the two parts of a broken wavenumber axis.
void DrawSlotTrace(Surface& dc, int16_t slot, const PlotPixelFrame& frame, float yMin, float yMax) {
    int32_t first = 0, last = -1;
    if (XAxisMode == 0) {
        ShownPointRange(slot, XAxisLeftNm, XAxisRightNm, first, last);
        DrawScreenTrace(dc, first, last, XAxisLeftNm, XAxisRightNm, yMin, yMax, frame, slot);
        return;
    }
    const float L = XAxisLeftWavenumber;
    const float Rt = XAxisRightWavenumber;
    const float B = AxisBreakWavenumber;
    if (!AxisBreaks(L, Rt, B)) {
        ShownPointRange(slot, 1e7f / L, 1e7f / Rt, first, last);
        DrawScreenTrace(dc, first, last, L, Rt, yMin, yMax, frame, slot);
        return;
    }
    // The two parts of a broken axis are drawn apart and do not join across the break.
    int32_t leftWidth = 0;
    if (!ToInt32(BrokenAxisLeftWidth(static_cast<float>(frame.Width), L, Rt, B, DepressionRatio), leftWidth))
        return;

    PlotPixelFrame leftPart = frame;
    leftPart.Right = frame.Left + leftWidth;
    leftPart.Width = leftWidth;
    ShownPointRange(slot, 1e7f / L, 1e7f / B, first, last);
    DrawScreenTrace(dc, first, last, L, B, yMin, yMax, leftPart, slot);

    PlotPixelFrame rightPart = frame;
    rightPart.Left = frame.Left + leftWidth;
    rightPart.Width = frame.Right - leftWidth - frame.Left;
    ShownPointRange(slot, 1e7f / B, 1e7f / Rt, first, last);
    DrawScreenTrace(dc, first, last, B, Rt, yMin, yMax, rightPart, slot);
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
