#include "page/paint/page_axes.h"

#include <algorithm>
#include <cmath>

#include "base/text/rounding.h"
#include "core/axis_numbers.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "markup/markup_conversions.h"
#include "markup/markup_renderer.h"
#include "platform/drawing/surface.h"
#include "view/axis_ticks.h"
#include "view/plot_axes.h"
#include "view/styled_lines.h"

namespace lq {
namespace {

constexpr int32_t kNormalWeight = 400;
constexpr int16_t kGridStyle = 2;  // "鎖線(1)"

float Dir(YDirection d) {
    return d < 0 ? -1.0f : 1.0f;
}

// Lengths that follow the number font: its line height, and the major and minor tick lengths.
struct NumberMetrics {
    float line = 0;
    float major = 0;
    float minor = 0;
};

NumberMetrics MetricsOf(const FontRecord& font, float pointScale) {
    NumberMetrics m;
    m.line = 1.1f * font.Size * pointScale;
    m.major = 0.3f * m.line;
    m.minor = 0.15f * m.line;
    return m;
}

int32_t GridColour() {
    return PrintMode == 0 ? GridLineColor : 0;
}

float GridPeriod(float dashUnit) {
    return GridWidth * 0.1f * 20 * dashUnit;
}

// A solid line between two points whose coordinates must fit in 32 bits; else nothing.
void SolidLine(Surface& dc, double x0, double y0, double x1, double y1) {
    int32_t ax = 0, ay = 0, bx = 0, by = 0;
    if (!ToInt32(x0, ax) || !ToInt32(y0, ay) || !ToInt32(x1, bx) || !ToInt32(y1, by)) return;
    dc.MoveTo(ax, ay);
    dc.LineTo(bx, by);
}

// A broken line in the grid style from (x0, y0) to (x1, y1), carrying `phase` on.
void GridLine(Surface& dc, double x0, double y0, double x1, double y1, float period, double& phase) {
    int32_t ax = 0, ay = 0;
    if (!ToInt32(x0, ax) || !ToInt32(y0, ay) || !std::isfinite(x1) || !std::isfinite(y1)) return;
    dc.MoveTo(ax, ay);
    DrawStyledSegment(dc, static_cast<float>(x1), static_cast<float>(y1), kGridStyle, period, phase);
}

// True when the box x0 .. x0 + w, y0 .. y0 + h (w, h of any sign) meets the clip rectangle.
bool MeetsClip(const ClipRect& clip, float x0, float w, float y0, float h) {
    const float xLo = std::min(x0, x0 + w), xHi = std::max(x0, x0 + w);
    const float yLo = std::min(y0, y0 + h), yHi = std::max(y0, y0 + h);
    const float cLo = std::min(clip.Top, clip.Bottom), cHi = std::max(clip.Top, clip.Bottom);
    return !(xHi < clip.Left || xLo > clip.Right || yHi < cLo || yLo > cHi);
}

float TextWidth(Surface& dc, const QString& text, const FontRecord& font, float pointScale) {
    return MarkupTextWidth(dc, text, font, pointScale, 0, kNormalWeight);
}

void DrawText(Surface& dc, YDirection direction, const QString& text, float x, float y, float angle,
              int32_t colour, const FontRecord& font, float pointScale) {
    QString t = text;
    FontRecord f = font;
    float width = 0, height = 0;
    DrawMarkupText(dc, direction < 0 ? int16_t{-1} : int16_t{1}, t, x, y, angle, colour, kMarkupAllLines,
                   width, height, 0, f, pointScale, kNormalWeight);
}

// Where the grid lines of one stretch of the horizontal axis may stand.
struct GridEdges {
    float low = 0;
    float high = 0;
    bool lowIncluded = false;
    bool highIncluded = false;
    bool Inside(float g) const {
        return (lowIncluded ? g >= low : g > low) && (highIncluded ? g <= high : g < high);
    }
};

// Everything one stretch of the horizontal axis draws per tick.
struct XStretchContext {
    Surface& dc;
    YDirection direction;
    const PlotPixelFrame& frame;
    const ClipRect& clip;
    VisibleFrame visible;
    NumberMetrics metrics;
    int32_t axisColour, labelColour;
    float pointScale;
    int32_t tickPenWidth, gridPenWidth;
    float dashUnit;
};

void WalkXStretch(const XStretchContext& c, const TickStretch& s, const GridEdges& edges) {
    if (s.step == 0) return;
    const float d = Dir(c.direction);
    const FontRecord& font = PrintFontXNumber;
    const int32_t exponent = DecimalExponent(static_cast<float>(s.step));
    const int16_t style = ScaleNumberStyle(s.largerEnd, exponent);
    const bool gridOn = GridDisplayOn == 1 && GridStepX > 0 && (c.visible.Top - c.visible.Bottom) * d < 0;
    const bool axisSeen = InClipBandY(c.clip, static_cast<float>(c.frame.AxisY));
    const float tickEnd =
        TickDirectionX == 0 ? c.frame.AxisY - d * c.metrics.major : c.frame.AxisY + d * c.metrics.major;
    const float numberY = TickDirectionX == 0 ? c.frame.AxisY + d * c.metrics.minor
                                              : c.frame.AxisY + d * (c.metrics.major + c.metrics.minor / 2);
    const float period = GridPeriod(c.dashUnit);

    WalkTicks(s, [&](const AxisTick& t) {
        if (gridOn) {
            c.dc.SetPen(Pen{PenStyle::Solid, c.gridPenWidth, GridColour()});
            double phase = 0;
            for (int j = 0; j < GridStepX; ++j) {
                int32_t g = 0;
                if (!GridPixel(s, t.v, j, GridStepX, g) || !edges.Inside(static_cast<float>(g))) continue;
                GridLine(c.dc, g, RoundHalfEven(c.visible.Top), g, c.visible.Bottom, period, phase);
            }
        }
        if (!t.marked || !t.placed || t.p < c.visible.Left || t.p > c.visible.Right) return;
        if (axisSeen) {
            c.dc.SetPen(Pen{PenStyle::Solid, c.tickPenWidth, c.axisColour});
            SolidLine(c.dc, t.p, c.frame.AxisY, t.p, RoundHalfEven(tickEnd));
        }
        const QString text = TickNumberText(t.v, font, exponent, style);
        const float w = static_cast<float>(RoundHalfEven(TextWidth(c.dc, text, font, c.pointScale)));
        const float x = t.p - w / 2;
        const float y = static_cast<float>(RoundHalfEven(numberY));
        if (MeetsClip(c.clip, x, w, y, d * c.metrics.line))
            DrawText(c.dc, c.direction, text, x, y, 0, c.labelColour, font, c.pointScale);
    });
}

}  // namespace

void DrawXAxis(Surface& dc, YDirection direction, float left, float right, float breakAt,
               const PlotPixelFrame& frame, const ClipRect& clip, int32_t axisColour, int32_t labelColour,
               float pointScale, int32_t axisPenWidth, int32_t tickPenWidth, int32_t gridPenWidth,
               float dashUnit) {
    const VisibleFrame v = VisibleFrameOf(frame, frame.AxisY, clip, direction);
    if (v.Right <= v.Left) return;
    const float d = Dir(direction);
    const Pen saved = dc.SetPen(Pen{PenStyle::Solid, axisPenWidth, axisColour});
    const double l = RoundHalfEven(v.Left), r = RoundHalfEven(v.Right);
    if (FrameUpper == 1 && InClipBandY(clip, static_cast<float>(frame.Top)))
        SolidLine(dc, l, frame.Top, r, frame.Top);
    if (InClipBandY(clip, static_cast<float>(frame.AxisY))) SolidLine(dc, l, frame.AxisY, r, frame.AxisY);

    const NumberMetrics m = MetricsOf(PrintFontXNumber, pointScale);
    const XStretchContext c{dc,          direction,  frame,        clip,         v,       m, axisColour,
                            labelColour, pointScale, tickPenWidth, gridPenWidth, dashUnit};

    bool micrometres = false;
    int32_t wl = 0;
    if (XAxisMode == 1 && AxisBreaks(left, right, breakAt)) {
        if (BrokenAxisLeftPixels(frame.Width, left, right, breakAt, DepressionRatio, wl)) {
            const int32_t xb = frame.Left + wl;
            // The side with the larger wavenumbers takes the coarse ladder; a side narrower than a
            // fifth of the frame is ticked only at its ends.
            TickStretch lp = MakeTickStretch(left, breakAt, static_cast<float>(frame.Left),
                                             static_cast<float>(wl), left > breakAt, 0, 0);
            if (wl < frame.Width / 5.0f) lp.step = lp.range;
            WalkXStretch(c, lp, GridEdges{v.Left, static_cast<float>(xb), true, true});

            TickStretch rp = MakeTickStretch(breakAt, right, static_cast<float>(xb),
                                             static_cast<float>(frame.Width - wl), right > breakAt, 0, 0);
            if (wl > frame.Width * 4 / 5.0f) rp.step = rp.range;
            rp.kFrom = 0;
            rp.startMarked = MarksEnd(lp);
            WalkXStretch(c, rp, GridEdges{static_cast<float>(xb), v.Right, false, false});
        }
    } else {
        float a = left, b = right;
        if (XAxisMode == 0 && (std::fabs(a) > 1000 || std::fabs(b) > 1000)) {
            a /= 1000;
            b /= 1000;
            micrometres = true;
        }
        const TickStretch whole = MakeTickStretch(a, b, static_cast<float>(frame.Left),
                                                  static_cast<float>(frame.Width), false, 0, 0);
        WalkXStretch(c, whole, GridEdges{v.Left, v.Right, false, false});
    }

    // The title, also when the range has no ticks.
    const QString& title = XAxisMode != 0 ? XLabelN : micrometres ? XLabelM : XLabelL;
    const QString text = PlainToMarkup(title, PrintFontXLabel.Charset);
    const float w = static_cast<float>(RoundHalfEven(TextWidth(dc, text, PrintFontXLabel, pointScale)));
    const float x = (frame.Left + frame.Right) / 2.0f - w / 2;
    const float y = static_cast<float>(RoundHalfEven(TickDirectionX == 0
                                                         ? frame.AxisY + d * (m.line + 1.5f * m.minor)
                                                         : frame.AxisY + d * (m.line + m.major + m.minor)));
    const float titleLine = 1.1f * PrintFontXLabel.Size * pointScale;
    if (MeetsClip(clip, x, w, y, d * titleLine))
        DrawText(dc, direction, text, x, y, 0, labelColour, PrintFontXLabel, pointScale);
    dc.SetPen(saved);
}

void DrawYAxes(Surface& dc, YDirection direction, float minimum, float maximum, const PlotPixelFrame& frame,
               const ClipRect& clip, const QString& title, int32_t axisColour, int32_t labelColour,
               float pointScale, int32_t axisPenWidth, int32_t tickPenWidth, int32_t zeroPenWidth,
               int32_t gridPenWidth, float dashUnit) {
    const VisibleFrame v = VisibleFrameOf(frame, frame.Bottom, clip, direction);
    const float d = Dir(direction);
    if ((v.Bottom - v.Top) * d <= 0) return;
    const Pen saved = dc.SetPen(Pen{PenStyle::Solid, axisPenWidth, axisColour});
    const double top = RoundHalfEven(v.Top), bottom = RoundHalfEven(v.Bottom);
    auto strictlyInsideX = [&](float x) { return x > clip.Left && x < clip.Right; };
    auto strictlyBetweenTopAndBottom = [&](double y) { return (y - v.Top) * (y - v.Bottom) < 0; };
    if (FrameRight == 1 && strictlyInsideX(static_cast<float>(frame.Right)))
        SolidLine(dc, frame.Right, top, frame.Right, bottom);
    if (strictlyInsideX(static_cast<float>(frame.Left))) SolidLine(dc, frame.Left, top, frame.Left, bottom);

    const float period = GridPeriod(dashUnit);
    const double l = RoundHalfEven(v.Left), r = RoundHalfEven(v.Right);
    if (static_cast<double>(minimum) * maximum < 0) {
        const double y0 = RoundHalfEven(
            (static_cast<double>(maximum) * frame.YOrigin - static_cast<double>(minimum) * frame.Top) /
            (static_cast<double>(maximum) - minimum));
        if (strictlyBetweenTopAndBottom(y0)) {
            dc.SetPen(Pen{PenStyle::Solid, zeroPenWidth, PrintMode == 0 ? ZeroLineColor : 0});
            double phase = 0;
            GridLine(dc, l, y0, r, y0, period, phase);
        }
    }

    const NumberMetrics m = MetricsOf(PrintFontYNumber, pointScale);
    const FontRecord& font = PrintFontYNumber;
    float leftmost = static_cast<float>(frame.Left);
    const TickStretch s = MakeTickStretch(minimum, maximum, static_cast<float>(frame.YOrigin),
                                          static_cast<float>(frame.SignedHeight), false, 0, 0);
    if (s.step != 0) {
        const int32_t exponent = DecimalExponent(static_cast<float>(s.step));
        const int16_t style = ScaleNumberStyle(s.largerEnd, exponent);
        const bool gridOn = GridDisplayOn == 1 && GridStepY > 0 && v.Left < v.Right;
        const bool axisSeen = InClipRangeX(clip, static_cast<float>(frame.Left));
        const float tickEnd = TickDirectionY == 0 ? frame.Left + m.major : frame.Left - m.major;
        WalkTicks(s, [&](const AxisTick& t) {
            if (gridOn) {
                dc.SetPen(Pen{PenStyle::Solid, gridPenWidth, GridColour()});
                double phase = 0;
                for (int j = 0; j < GridStepY; ++j) {
                    int32_t g = 0;
                    if (!GridPixel(s, t.v, j, GridStepY, g) || !strictlyBetweenTopAndBottom(g)) continue;
                    GridLine(dc, l, g, r, g, period, phase);
                }
            }
            if (!t.placed) return;
            if (axisSeen && (t.p - v.Top) * (t.p - v.Bottom) <= 0) {
                dc.SetPen(Pen{PenStyle::Solid, tickPenWidth, axisColour});
                SolidLine(dc, frame.Left, t.p, RoundHalfEven(tickEnd), t.p);
            }
            const QString text = TickNumberText(t.v, font, exponent, style);
            const float w = static_cast<float>(RoundHalfEven(TextWidth(dc, text, font, pointScale)));
            const float x =
                TickDirectionY == 0 ? frame.Left - w - m.minor : frame.Left - w - m.minor / 2 - m.major;
            leftmost = std::min(leftmost, x);
            if (!t.marked) return;  // measured for the title's place, not drawn
            const float y = static_cast<float>(RoundHalfEven(t.p - d * 0.6f * m.line));
            if (MeetsClip(clip, x, w, y, d * m.line))
                DrawText(dc, direction, text, x, y, 0, labelColour, font, pointScale);
        });
    }

    // The title turned by 90 degrees, centred on the frame; drawn also for an empty range.
    const QString text = PlainToMarkup(title, PrintFontYLabel.Charset);
    const float w = static_cast<float>(RoundHalfEven(TextWidth(dc, text, PrintFontYLabel, pointScale)));
    const float titleLine = 1.1f * PrintFontYLabel.Size * pointScale;
    const float x = leftmost - titleLine - m.major;
    const float y = static_cast<float>(RoundHalfEven((frame.Top + frame.Bottom) / 2.0 + d * w / 2));
    if (MeetsClip(clip, x, titleLine, y, -d * w))
        DrawText(dc, direction, text, x, y, 90, labelColour, PrintFontYLabel, pointScale);
    dc.SetPen(saved);
}

PageYRange CurrentPageYRange() {
    const bool secondary = YAxisMode == 1;
    PageYRange r;
    r.Minimum = secondary ? YRangeMinMode1 : YRangeMin;
    r.Maximum = secondary ? YRangeMaxMode1 : YRangeMax;
    if (SpectrumKind == kModeAbsorption)
        r.Title = secondary ? YLabelT : YLabelA;
    else
        r.Title = secondary ? YLabelLF : YLabelF;
    return r;
}

}  // namespace lq
