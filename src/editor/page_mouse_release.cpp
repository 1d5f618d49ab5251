#include "editor/page_mouse.h"
#include "page/page_editor_window.h"

namespace lq {

void PageMouse::Picture1_MouseUp(int16_t, int16_t, float, float) {}

}  // namespace lq
