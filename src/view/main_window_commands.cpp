// Handlers of the main window whose work belongs to other parts of the program. The window wires
// each of them to its menu item or control; a handler does nothing until its own code replaces the
// empty body here.

#include "view/main_window.h"

namespace lq {

// ---- Loading and saving ----
void UV_Form1::m15_Click() {}
void UV_Form1::m12_Click() {}
void UV_Form1::m16_Click() {}
void UV_Form1::m13_Click() {}
void UV_Form1::m113_Click(int16_t /*Index*/) {}
void UV_Form1::m114_Click(int16_t /*Index*/) {}
void UV_Form1::RecentFile_Click(int16_t /*Index*/) {}
void UV_Form1::Label2_OLEDragDrop(int16_t /*Index*/, const QStringList& /*Files*/) {}
void UV_Form1::Picture1_OLEDragDrop(const QStringList& /*Files*/) {}

// ---- Display and analysis dialogs ----
void UV_Form1::m200_Click() {}
void UV_Form1::m201_Click(int16_t /*Index*/) {}
void UV_Form1::m21_Click() {}
void UV_Form1::m24_Click() {}
void UV_Form1::m32_Click() {}
void UV_Form1::m51_Click(int16_t /*Index*/) {}

// ---- Page editor and print settings ----
void UV_Form1::m41_Click() {}
void UV_Form1::m23_Click() {}

// ---- Comment editors ----
void UV_Form1::EditSlotComment() {}
void UV_Form1::EditCommonComment() {}

}  // namespace lq
