// Handlers of the main window whose work belongs to other parts of the program. The window wires
// each of them to its menu item or control; a handler does nothing until its own code replaces the
// empty body here.

#include "view/main_window.h"

namespace lq {

// ---- Loading and saving ----
void UV_Form1::m15_Click() {}
void UV_Form1::m12_Click() {}
void UV_Form1::m110_Click(int16_t /*Index*/) {}
void UV_Form1::m111_Click(int16_t /*Index*/) {}
void UV_Form1::m16_Click() {}
void UV_Form1::m13_Click() {}
void UV_Form1::m113_Click(int16_t /*Index*/) {}
void UV_Form1::m114_Click(int16_t /*Index*/) {}
void UV_Form1::RecentFile_Click(int16_t /*Index*/) {}
void UV_Form1::Label2_OLEDragDrop(int16_t /*Index*/, const QStringList& /*Files*/) {}
void UV_Form1::Picture1_OLEDragDrop(const QStringList& /*Files*/) {}

// ---- Deleting, environment and information ----
void UV_Form1::m112_Click(int16_t /*Index*/) {}
void UV_Form1::m17_Click() {}
void UV_Form1::m42_Click() {}
void UV_Form1::m91_Click() {}
void UV_Form1::m92_Click() {}
void UV_Form1::m93_Click() {}

// ---- Display and analysis dialogs ----
void UV_Form1::m200_Click() {}
void UV_Form1::m201_Click(int16_t /*Index*/) {}
void UV_Form1::m21_Click() {}
void UV_Form1::m24_Click() {}
void UV_Form1::m32_Click() {}
void UV_Form1::m51_Click(int16_t /*Index*/) {}
void UV_Form1::m61_Click(int16_t /*Index*/) {}

// ---- Page editor and print settings ----
void UV_Form1::m41_Click() {}
void UV_Form1::m23_Click() {}

// ---- Plot, cursors, keys and baseline ----
void UV_Form1::RepaintPlot() {}
void UV_Form1::SetCursor1(float /*x*/, int32_t /*color*/) {}
void UV_Form1::SetCursor2(float /*x*/, int32_t /*color*/) {}
void UV_Form1::Picture1_MouseDown(int16_t /*Button*/, int16_t /*Shift*/, float /*X*/, float /*Y*/) {}
void UV_Form1::Picture1_MouseMove(int16_t /*Button*/, int16_t /*Shift*/, float /*X*/, float /*Y*/) {}
void UV_Form1::Picture1_MouseUp(int16_t /*Button*/, int16_t /*Shift*/, float /*X*/, float /*Y*/) {}
void UV_Form1::Form_KeyDown(int16_t /*KeyCode*/, int16_t /*Shift*/) {}
void UV_Form1::Form_MouseDown(int16_t /*Button*/, int16_t /*Shift*/, float /*X*/, float /*Y*/) {}
void UV_Form1::m31_Click(int16_t /*Index*/) {}

// ---- Comment editors ----
void UV_Form1::EditSlotComment() {}
void UV_Form1::EditCommonComment() {}

}  // namespace lq
