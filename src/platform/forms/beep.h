#pragma once
// The short warning sound of a refused input. Every beep is counted, so a test can tell that an
// input was refused with a beep.

#include <cstdint>

namespace lq {

void Beep();
// Beeps since the start of the run.
int32_t BeepCount();

}  // namespace lq
