#pragma once
// Keys, modifiers and mouse buttons in the codes that the key and mouse handlers of the forms
// receive: Windows virtual key codes, Shift 1 / Ctrl 2 / Alt 4, buttons left 1 / right 2 / middle 4.

#include <Qt>
#include <cstdint>

class QKeyEvent;

namespace lq {

enum : int16_t {
    kKeyBack = 8, kKeyTab = 9, kKeyReturn = 13, kKeyShift = 16, kKeyControl = 17, kKeyMenu = 18,
    kKeyEscape = 27, kKeySpace = 32, kKeyPageUp = 33, kKeyPageDown = 34, kKeyEnd = 35, kKeyHome = 36,
    kKeyLeft = 37, kKeyUp = 38, kKeyRight = 39, kKeyDown = 40, kKeyInsert = 45, kKeyDelete = 46,
    kKeyF1 = 112
};

enum : int16_t { kShiftMask = 1, kCtrlMask = 2, kAltMask = 4 };
enum : int16_t { kLeftButton = 1, kRightButton = 2, kMiddleButton = 4 };

// Virtual key code of a key event; 0 for a key that has none.
int16_t KeyCodeOf(const QKeyEvent& event);
int16_t ShiftStateOf(Qt::KeyboardModifiers modifiers);
int16_t ButtonStateOf(Qt::MouseButtons buttons);

}  // namespace lq
