/*
 * Implements the helpers both renderers share: bringing an angle into range, placing or only
 * measuring one run, and the pending run's cheap fit test. PendingRun::Fits checks an upper bound
 * on the run's width first and measures only when that bound could pass the limit. It keeps the
 * measured width and length for later estimates, and Reset clears them.
 */
#include "markup/text_layout.h"

#include <cmath>

#include "base/text/rounding.h"
#include "core/font_services.h"

namespace lq::layout {

float NormalisedAngle(float angle) {
    if (!std::isfinite(angle)) return 0;
    // An exact multiple above 360 stays 360 rather than 0, so 720 gives 360, while -90 gives 270.
    if (angle > 360) {
        angle = std::fmod(angle, 360.0f);
        if (angle == 0) angle = 360;
    }
    if (angle < 0) {
        angle = std::fmod(angle, 360.0f);
        if (angle < 0) angle += 360;
    }
    return angle;
}

void PutRun(Surface& dc, const RunPlacement& p, float x, float top, const QString& run,
            const FontRecord& font, int32_t weight) {
    if (p.Dir == 0) {
        MeasureTextExtent(dc, run, font, p.Scale, weight);
        return;
    }
    const double dx = static_cast<double>(p.X0) + p.Cos * x + p.Sin * top;
    const double dy = static_cast<double>(p.Y0) - (p.Sin * x - p.Cos * top) * static_cast<float>(p.Dir);
    int32_t px = 0, py = 0;
    if (ToInt32(dx, px) && ToInt32(dy, py))
        DrawRotatedText(dc, px, py, run, font, p.Escapement, p.Scale, weight);
    else
        MeasureTextExtent(dc, run, font, p.Scale, weight);  // off every device: only its width
}

bool PendingRun::Fits(Surface& dc, const QString& ch, float x, float limit, const FontRecord& font,
                      float scale, int32_t weight) {
    const qsizetype length = text_.size() + ch.size();
    // For example, with 10 characters measured at 50 and 2 added since, at size 10 and scale 1 the
    // bound is 50 + 2*4*10 = 130.
    const float bound =
        measuredWidth_ + static_cast<float>(length - measuredLength_) * kWidestAdvance * font.Size * scale;
    if (x + bound <= limit) return true;
    measuredWidth_ = MeasureTextExtent(dc, text_ + ch, font, scale, weight);
    measuredLength_ = length;
    return x + measuredWidth_ <= limit;
}

void PendingRun::Reset(const QString& text) {
    text_ = text;
    measuredWidth_ = 0;
    measuredLength_ = 0;
}

}  // namespace lq::layout
