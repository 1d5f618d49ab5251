#pragma once
// Rules the markup renderer and the RTF renderer share: the line height and tab factors, the
// wrap limit of a text laid out without wrapping, and the angle brought into 0 .. 360.

namespace lq::layout {

inline constexpr float kLineFactor = 1.1f;  // a line is 1.1 times its size high
inline constexpr float kTabFactor = 3.8f;   // tab stops are 3.8 times the base size apart ...
inline constexpr int kTabStops = 100;       // ... 100 to a line
inline constexpr float kNoWrapLimit = 1000000.0f;
inline constexpr double kDegreesToRadians = 0.0174532925199433;
// No character advances further than this many times its size, so a run that cannot reach the
// wrap limit even at that width need not be measured to know that it fits.
inline constexpr float kWidestAdvance = 4.0f;

// The angle in degrees brought into 0 .. 360 as repeated steps of 360 would bring it; a value that
// is not a number gives 0.
float NormalisedAngle(float angle);

}  // namespace lq::layout
