#include "view/plot_frame.h"

#include <algorithm>
#include <cmath>

#include "base/text/rounding.h"
#include "core/primary_row.h"
#include "core/state.h"
#include "platform/drawing/surface.h"

namespace lq {
namespace {

int32_t Pix(double v) {
    return ToInt32Or(v, 0);
}

// The decimal logarithm is taken as ln(x) times this constant, which lies a hair above 1/ln 10.
// A range that is exactly 5, 2.5, 2 or 1.5 times a power of ten (1 or more) thus lands just above
// that ladder bound and takes the step of the row above: 200 .. 700 gets the step 200.
constexpr double kLog10E = 0.434294481903252;

struct Ladder {
    double above5, above25, above2, above15, rest;
};

constexpr Ladder kMajorLadder{2, 1, 0.5, 0.4, 0.2};
constexpr Ladder kCoarseLadder{5, 2, 1, 1, 0.5};

void TickStep(const Ladder& ladder, float min, float max, double& first, double& range, double& step) {
    if (max == min) {
        step = 0;
        return;
    }
    range = static_cast<double>(max) - static_cast<double>(min);
    const double l = std::log(std::fabs(range)) * kLog10E;
    const double e = std::floor(l);
    const double m = std::pow(10.0, l - e);
    double base;
    if (m > 5)
        base = ladder.above5;
    else if (m > 2.5)
        base = ladder.above25;
    else if (m > 2)
        base = ladder.above2;
    else if (m > 1.5)
        base = ladder.above15;
    else
        base = ladder.rest;
    step = (range > 0 ? 1.0 : -1.0) * base * std::pow(10.0, e);
    first = (std::floor(static_cast<double>(min) / step - 0.0001) + 1) * step;
}

}  // namespace

PlotPixelFrame ScreenPlotFrame(double scaleLeft, double scaleTop, double scaleWidth, double scaleHeight) {
    PlotPixelFrame f;
    f.Left = Pix(scaleWidth * 150 / 1200 + scaleLeft);
    f.Right = Pix(f.Left + scaleWidth * 1000 / 1200);
    f.Width = f.Right - f.Left;
    f.Top = Pix(scaleHeight * 50 / 1200 + scaleTop);
    f.Bottom = Pix(scaleHeight * 1100 / 1300 + scaleTop);
    f.YOrigin = f.Bottom;
    f.AxisY = f.Bottom;
    f.SignedHeight = f.Top - f.YOrigin;
    return f;
}

float PlotFontScale(double vertSizeMm, double vertRes, double horzRes, double clientWidthPixels) {
    if (!(vertSizeMm > 0)) vertSizeMm = 150;
    if (!(horzRes > 0)) horzRes = 1600;
    return static_cast<float>(25.4 / 72 / vertSizeMm * vertRes * clientWidthPixels / horzRes);
}

float PlotFontScale(const DeviceCaps& caps, double clientWidthPixels) {
    return PlotFontScale(caps.VertSize, caps.VertRes, caps.HorzRes, clientWidthPixels);
}

void MajorTickStep(float min, float max, double& first, double& range, double& step) {
    TickStep(kMajorLadder, min, max, first, range, step);
}

void CoarseTickStep(float min, float max, double& first, double& range, double& step) {
    TickStep(kCoarseLadder, min, max, first, range, step);
}

void PointRangeInX(int32_t& first, int32_t& last, float a, float b, int16_t slot) {
    if (slot < 0 || slot >= kSlotTableSize) {
        first = 0;
        last = -1;
        return;
    }
    const SpectrumRecord& record = SpectrumSlots[static_cast<size_t>(slot)];
    const int32_t n = DisplayPointCount(record);
    if (n == 0) {  // no points: an empty range rather than the index -1
        first = 0;
        last = -1;
        return;
    }
    const DisplayRowView row = DisplayRow(record, DisplayTable::kPrimaryRow);
    if (b < 0) b = 1000000;
    const float lo = std::min(a, b);
    const float hi = std::max(a, b);
    // The x values ascend, so a binary search finds the indexes a walk up the points would: the
    // first x at or above lo, and from there the first x at or above hi.
    auto firstNotBelow = [row, n](int32_t from, float v) {
        int32_t low = from, high = n;
        while (low < high) {
            const int32_t mid = low + (high - low) / 2;
            if (row[mid].X >= v)
                high = mid;
            else
                low = mid + 1;
        }
        return low;
    };
    first = n - 1;
    last = n - 1;
    const int32_t i = firstNotBelow(0, lo);
    if (i == n) return;
    first = i;
    const int32_t j = firstNotBelow(i, hi);
    if (j == n) return;
    last = row[j].X == hi ? j : j - 1;
}

}  // namespace lq
