#include "view/plot_axes.h"

#include <algorithm>
#include <cmath>

#include "base/text/rounding.h"
#include "core/axis_numbers.h"
#include "core/font_services.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "markup/markup_conversions.h"
#include "markup/markup_renderer.h"
#include "platform/drawing/surface.h"
#include "view/axis_ticks.h"

namespace lq {
namespace {

int32_t Pix(double v) {
    return ToInt32Or(v, 0);
}

int Sign(double v) {
    return (v > 0) - (v < 0);
}

constexpr int32_t kNormalWeight = 400;
struct TickLengths {
    float major = 1;
    float minor = 1;
};

// Tick lengths from the size of the numbers (`unit`: the number line height on the horizontal
// axis, the height of "X" on the vertical one), or the fixed settings.
TickLengths LengthsOf(float unit, float majorShare, float minorShare) {
    TickLengths t;
    if (DispMemoriAuto == 0) {
        t.major = majorShare * unit;
        t.minor = minorShare * unit;
    } else {
        t.major = DispMemoriMajor;
        t.minor = DispMemoriMinor;
    }
    t.major = std::max(t.major, 1.0f);
    t.minor = std::max(t.minor, 1.0f);
    return t;
}

void DrawLabel(Surface& surface, const QString& text, float x, float y, float angle, int32_t colour,
               FontRecord font, float scale) {
    QString t = text;
    float width = 0, height = 0;
    DrawMarkupText(surface, 1, t, x, y, angle, colour, 0, width, height, 0, font, scale, kNormalWeight);
}

float TextWidth(Surface& surface, const QString& text, const FontRecord& font, float scale) {
    return MarkupTextWidth(surface, text, font, scale, 0, kNormalWeight);
}

void Line(Surface& surface, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    surface.MoveTo(x0, y0);
    surface.LineTo(x1, y1);
}

Pen SolidPen(int32_t width, int32_t colour) {
    return Pen{PenStyle::Solid, width, colour};
}
Pen DottedPen(int32_t colour) {
    return Pen{PenStyle::Dot, 1, colour};
}

// Ticks, grid and numbers of one stretch of the horizontal axis.
void WalkXStretch(Surface& surface, const PlotPixelFrame& frame, const TickStretch& s,
                  const TickLengths& ticks, int32_t axisColour, int32_t labelColour, float fontScale) {
    if (s.step == 0) return;
    const FontRecord& font = DispFontXNumber;
    const int32_t exponent = DecimalExponent(static_cast<float>(s.step));
    const int16_t style = ScaleNumberStyle(s.largerEnd, exponent);
    const int32_t numberY = TickDirectionX == 0 ? Pix(frame.AxisY + ticks.minor)
                                                : Pix(frame.AxisY + ticks.major + ticks.minor / 2);
    const int32_t tickEnd =
        TickDirectionX != 0 ? Pix(frame.AxisY + ticks.major) : Pix(frame.AxisY - ticks.major);
    WalkTicks(s, [&](const AxisTick& t) {
        if (GridDisplayOn == 1 && GridStepX > 0) {
            surface.SetPen(DottedPen(GridLineColor));
            for (int j = 0; j < GridStepX; ++j) {
                int32_t g = 0;
                GridPixel(s, t.v, j, GridStepX, g);
                if (InsideTickEdges(s, g)) Line(surface, g, frame.AxisY, g, frame.Top);
            }
        }
        if (!t.marked) return;
        surface.SetPen(SolidPen(1, axisColour));
        Line(surface, t.p, frame.AxisY, t.p, tickEnd);
        const QString text = TickNumberText(t.v, font, exponent, style);
        const int32_t width = Pix(TextWidth(surface, text, font, fontScale));
        DrawLabel(surface, text, t.p - width / 2.0f, numberY, 0, labelColour, font, fontScale);
    });
}

}  // namespace

bool AxisBreaks(float xLeft, float xRight, float breakAt) {
    return Sign(xLeft - breakAt) * Sign(xRight - breakAt) < 0;
}

float BrokenAxisLeftWidth(float width, float xLeft, float xRight, float breakAt, float ratio) {
    const float r = xLeft - breakAt > 0 ? ratio : 1 / ratio;
    return width / ((breakAt - xRight) / (xLeft - breakAt) * r + 1);
}

bool BrokenAxisLeftPixels(int32_t width, float xLeft, float xRight, float breakAt, float ratio,
                          int32_t& pixels) {
    if (ratio == 0 && !(xLeft - breakAt > 0)) return false;  // the side below the break divides by it
    return ToInt32(BrokenAxisLeftWidth(static_cast<float>(width), xLeft, xRight, breakAt, ratio), pixels);
}

void DrawScreenXAxis(Surface& surface, float xLeft, float xRight, float breakAt, const PlotPixelFrame& frame,
                     int32_t axisColour, int32_t labelColour, float fontScale) {
    const Pen saved = surface.SetPen(SolidPen(DispLineWidthAxis, axisColour));
    if (FrameUpper == 1) Line(surface, frame.Left, frame.Top, frame.Right, frame.Top);
    Line(surface, frame.Left, frame.AxisY, frame.Right, frame.AxisY);

    const float numberLine = DispFontXNumber.Size * fontScale * 1.1f;
    const TickLengths ticks = LengthsOf(numberLine, 0.2f, 0.1f);

    bool micrometres = false;
    if (XAxisMode == 1 && AxisBreaks(xLeft, xRight, breakAt)) {
        const float w =
            BrokenAxisLeftWidth(static_cast<float>(frame.Width), xLeft, xRight, breakAt, DepressionRatio);
        const int32_t breakPixel = frame.Left + Pix(w);

        // The side above the break takes the coarse ladder; a side narrower than a fifth of the
        // frame marks only its two ends.
        TickStretch left = MakeTickStretch(xLeft, breakAt, static_cast<float>(frame.Left), w,
                                           xLeft - breakAt > 0, frame.Left, breakPixel);
        if (frame.Width / 5.0f > w) left.step = left.range;
        left.edgesIncluded = true;
        WalkXStretch(surface, frame, left, ticks, axisColour, labelColour, fontScale);

        TickStretch right = MakeTickStretch(breakAt, xRight, frame.Left + w, frame.Width - w,
                                            xRight - breakAt > 0, breakPixel, frame.Right);
        if (4.0f * frame.Width / 5 < w) right.step = right.range;
        right.kFrom = 0;
        right.startMarked = MarksEnd(left);
        WalkXStretch(surface, frame, right, ticks, axisColour, labelColour, fontScale);
    } else {
        float u0 = xLeft, u1 = xRight;
        if (XAxisMode == 0 && (std::fabs(xLeft) > 1000 || std::fabs(xRight) > 1000)) {
            u0 /= 1000;
            u1 /= 1000;
            micrometres = true;
        }
        const TickStretch whole =
            MakeTickStretch(u0, u1, static_cast<float>(frame.Left), static_cast<float>(frame.Width), false,
                            frame.Left, frame.Right);
        WalkXStretch(surface, frame, whole, ticks, axisColour, labelColour, fontScale);
    }

    const QString& title = XAxisMode != 0 ? XLabelN : micrometres ? XLabelM : XLabelL;
    const QString text = PlainToMarkup(title, DispFontXLabel.Charset);
    const float width = TextWidth(surface, text, DispFontXLabel, fontScale);
    const int32_t y = TickDirectionX == 0 ? Pix(frame.AxisY + numberLine + 1.5f * ticks.minor)
                                          : Pix(frame.AxisY + numberLine + ticks.major + ticks.minor);
    DrawLabel(surface, text, (frame.Left + frame.Right) / 2.0f - width / 2, y, 0, labelColour, DispFontXLabel,
              fontScale);
    surface.SetPen(saved);
}

void DrawScreenYAxis(Surface& surface, float yMin, float yMax, const PlotPixelFrame& frame,
                     const QString& title, int32_t axisColour, int32_t labelColour, float fontScale) {
    const Pen saved = surface.SetPen(SolidPen(DispLineWidthAxis, axisColour));
    Line(surface, frame.Left, frame.Top, frame.Left, frame.Bottom);
    if (FrameRight == 1) Line(surface, frame.Right, frame.Top, frame.Right, frame.Bottom);

    if (static_cast<double>(yMin) * yMax < 0) {
        const double z = (static_cast<double>(yMax) * frame.YOrigin - static_cast<double>(yMin) * frame.Top) /
                         (static_cast<double>(yMax) - yMin);
        surface.SetPen(DottedPen(ZeroLineColor));
        Line(surface, frame.Left, Pix(z), frame.Right, Pix(z));
    }

    const FontRecord& font = DispFontYNumber;
    MeasureTextExtent(surface, QStringLiteral("X"), font, fontScale, kNormalWeight);
    const float h = TextExtentHeight;
    if (yMin == yMax) {
        surface.SetPen(saved);
        return;
    }
    const TickStretch s =
        MakeTickStretch(yMin, yMax, static_cast<float>(frame.YOrigin), static_cast<float>(frame.SignedHeight),
                        false, frame.Top, frame.YOrigin);
    const TickLengths ticks = LengthsOf(h, 0.2f, 0.15f);
    if (s.step == 0) {
        surface.SetPen(saved);
        return;
    }
    const int32_t exponent = DecimalExponent(static_cast<float>(s.step));
    const int16_t style = ScaleNumberStyle(s.largerEnd, exponent);
    const int32_t tickEnd =
        TickDirectionY != 0 ? Pix(frame.Left - ticks.major) : Pix(frame.Left + ticks.major);

    int32_t smallestX = frame.Left;
    WalkTicks(s, [&](const AxisTick& t) {
        if (GridDisplayOn == 1 && GridStepY > 0) {
            surface.SetPen(DottedPen(GridLineColor));
            for (int j = 0; j < GridStepY; ++j) {
                int32_t g = 0;
                GridPixel(s, t.v, j, GridStepY, g);
                if (InsideTickEdges(s, g)) Line(surface, frame.Left, g, frame.Right, g);
            }
        }
        if (!t.marked) return;
        surface.SetPen(SolidPen(1, axisColour));
        Line(surface, frame.Left, t.p, tickEnd, t.p);
        const QString text = TickNumberText(t.v, font, exponent, style);
        const float width = static_cast<float>(Pix(TextWidth(surface, text, font, fontScale)));
        const float x = TickDirectionY == 0 ? frame.Left - width - ticks.minor
                                            : frame.Left - width - ticks.minor / 2 - ticks.major;
        smallestX = std::min(smallestX, Pix(x));
        DrawLabel(surface, text, x, static_cast<float>(Pix(t.p - h / 2)), 0, labelColour, font, fontScale);
    });

    const QString text = PlainToMarkup(title, DispFontYLabel.Charset);
    const float width = TextWidth(surface, text, DispFontYLabel, fontScale);
    const float titleLine = DispFontYLabel.Size * fontScale * 1.1f;
    DrawLabel(surface, text, smallestX - titleLine - ticks.major,
              static_cast<float>(Pix((frame.Top + frame.Bottom) / 2.0 + width / 2)), 90, labelColour,
              DispFontYLabel, fontScale);
    surface.SetPen(saved);
}

}  // namespace lq
