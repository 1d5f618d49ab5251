#pragma once
// Program-wide state of the spectrum view.

#include <cstdint>

namespace lq {

// 0 while the main window's load handler runs, 1 afterwards; the window lays nothing out while it
// is 0.
inline int16_t MainWindowReady = 0;

}  // namespace lq
