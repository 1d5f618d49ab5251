#pragma once
// Whether a key or the left mouse button is held down at this moment, asked outside any event.
// Tests put a hook in place of the real state.

#include <functional>

namespace lq {

enum class HeldKey { Control, Shift, LeftButton };

bool KeyDownNow(HeldKey key);

// Replaces the real state while set; an empty function brings it back.
void SetKeyDownNowHook(std::function<bool(HeldKey)> hook);

}  // namespace lq
