/*
 * Folds text, circle and rectangle angles into fixed ranges by floating remainder and writes them
 * back in place. Circles swap their half-axes and rectangles move their anchor, so the drawn shape
 * stays put. Folded does the range work for all three kinds, and NormalizePageAngles applies the
 * rule for each kind to the global stores.
 */
#include "page/model/angle_normalisation.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "page/model/state.h"

namespace lq {
namespace {

// `angle` brought into low <= a < low + period (low within one period below 0) by remainder,
// which is exact; 0 when it is not finite.
float Folded(float angle, float low, float period) {
    // fmod of an infinite or NaN angle gives NaN, so such angles become 0 before any folding.
    if (!std::isfinite(angle)) return 0;
    float a = std::fmod(angle, period);
    // fmod keeps the sign of the angle: with low -45 and period 180, an angle of -200 gives -20,
    // already in range, while 300 gives 120.
    if (a < low) a += period;
    if (a >= low + period) a -= period;  // also a sum that rounded up to the bound
    if (a < low) a = low;
    return a;
}

}  // namespace

float NormalizedTextAngle(float angle) {
    return Folded(angle, 0, 360);
}

void NormalizeCircleAngle(ShapeRecord& c) {
    c.Angle = Folded(c.Angle, -45, 180);
    if (c.Angle > 45) {
        c.Angle -= 90;
        std::swap(c.HalfWidth, c.HalfHeight);
    }
}

void NormalizeRectangleAngle(ShapeRecord& r, float k) {
    if (!std::isfinite(k) || !(k > 0)) return;
    r.Angle = Folded(r.Angle, -135, 360);
    const double radians = r.Angle * std::numbers::pi / 180;
    const auto s = static_cast<float>(std::sin(radians));
    const auto c = static_cast<float>(std::cos(radians));
    const float w = r.HalfWidth;  // the full sides
    const float h = r.HalfHeight;
    // Each branch moves the anchor along one or two sides, with the vertical part scaled by k,
    // then turns the angle back by 90 or 180 degrees.
    if (r.Angle < -45) {
        r.CenterX += h * s;
        r.CenterY += h * c * k;
        std::swap(r.HalfWidth, r.HalfHeight);
        r.Angle += 90;
    } else if (r.Angle >= 45 && r.Angle < 135) {
        r.CenterX += w * c;
        r.CenterY += -w * s * k;
        std::swap(r.HalfWidth, r.HalfHeight);
        r.Angle -= 90;
    } else if (r.Angle >= 135) {
        r.CenterX += w * c + h * s;
        r.CenterY += -w * s * k + h * c * k;
        r.Angle -= 180;
    }
}

void NormalizePageAngles(float frameAspect) {
    const int32_t circles = std::clamp(CircleCount, 0, kMaxCircles);
    for (int32_t i = 0; i < circles; ++i) NormalizeCircleAngle(CircleObjects[static_cast<size_t>(i)]);
    const int32_t rectangles = std::clamp(RectangleCount, 0, kMaxRectangles);
    for (int32_t i = 0; i < rectangles; ++i)
        NormalizeRectangleAngle(RectangleObjects[static_cast<size_t>(i)], frameAspect);
    const int32_t texts = std::clamp(TextCount, 0, kMaxTexts);
    for (int32_t i = 0; i <= texts; ++i) {
        TextRecord& t = TextObjects[static_cast<size_t>(i)];
        t.Angle = NormalizedTextAngle(t.Angle);
    }
}

}  // namespace lq
