/*
 * Translates Qt key events, modifier flags and mouse button flags into the integer codes declared
 * alongside, so the form handlers see one encoding whatever Qt reports. Each function is a pure
 * lookup with no shared state. The key mapping tries the contiguous ranges first and then falls
 * back to a table.
 */
#include "platform/drawing/input_codes.h"

#include <QKeyEvent>

namespace lq {

int16_t KeyCodeOf(const QKeyEvent& event) {
    const int key = event.key();
    // Digit and operator keys on the keypad get codes of their own, and this flag is what tells
    // them apart from the main row.
    const bool keypad = event.modifiers() & Qt::KeypadModifier;
    // Keypad digits count up from 96, so keypad 5 gives 101; main-row digits keep their character
    // code.
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return static_cast<int16_t>((keypad ? 96 : '0') + (key - Qt::Key_0));
    // Qt reports the same key for both cases, so letters always map to upper-case character codes.
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return static_cast<int16_t>('A' + (key - Qt::Key_A));
    // The function keys follow kKeyF1 in order: F3 gives 112 + 2 = 114.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return static_cast<int16_t>(kKeyF1 + (key - Qt::Key_F1));
    switch (key) {
    case Qt::Key_Backspace: return kKeyBack;
    case Qt::Key_Tab:
    // Qt reports Shift+Tab as Backtab, and it folds into the same code as Tab.
    case Qt::Key_Backtab: return kKeyTab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return kKeyReturn;
    case Qt::Key_Shift: return kKeyShift;
    case Qt::Key_Control: return kKeyControl;
    case Qt::Key_Alt: return kKeyMenu;
    case Qt::Key_Pause: return 19;
    case Qt::Key_Escape: return kKeyEscape;
    case Qt::Key_Space: return kKeySpace;
    case Qt::Key_PageUp: return kKeyPageUp;
    case Qt::Key_PageDown: return kKeyPageDown;
    case Qt::Key_End: return kKeyEnd;
    case Qt::Key_Home: return kKeyHome;
    case Qt::Key_Left: return kKeyLeft;
    case Qt::Key_Up: return kKeyUp;
    case Qt::Key_Right: return kKeyRight;
    case Qt::Key_Down: return kKeyDown;
    case Qt::Key_Insert: return kKeyInsert;
    case Qt::Key_Delete: return kKeyDelete;
    case Qt::Key_Asterisk: return keypad ? 106 : 186;
    case Qt::Key_Plus: return keypad ? 107 : 187;
    case Qt::Key_Minus: return keypad ? 109 : 189;
    case Qt::Key_Period: return keypad ? 110 : 190;
    case Qt::Key_Slash: return keypad ? 111 : 191;
    case Qt::Key_Semicolon: return 187;  // the "+" key of a Japanese keyboard
    case Qt::Key_Equal: return 187;
    case Qt::Key_Comma: return 188;
    default: return 0;
    }
}

// Flags are OR-ed into one mask, so Ctrl+Shift gives 3; other modifiers such as Meta are dropped.
int16_t ShiftStateOf(Qt::KeyboardModifiers modifiers) {
    int16_t s = 0;
    if (modifiers & Qt::ShiftModifier) s |= kShiftMask;
    if (modifiers & Qt::ControlModifier) s |= kCtrlMask;
    if (modifiers & Qt::AltModifier) s |= kAltMask;
    return s;
}

// Buttons other than these three add nothing, and left plus middle gives 5.
int16_t ButtonStateOf(Qt::MouseButtons buttons) {
    int16_t b = 0;
    if (buttons & Qt::LeftButton) b |= kLeftButton;
    if (buttons & Qt::RightButton) b |= kRightButton;
    if (buttons & Qt::MiddleButton) b |= kMiddleButton;
    return b;
}

}  // namespace lq
