#include "markup/text_layout.h"

#include <cmath>

namespace lq::layout {

float NormalisedAngle(float angle) {
    if (!std::isfinite(angle)) return 0;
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

}  // namespace lq::layout
