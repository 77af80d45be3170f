#pragma once

class QKeyEvent;

// Key events as the key table knows them: the key's virtual-key code
// (0 .. 255, the codes of the keyboards the key table was made on) and the
// shift state (1 Shift, 2 Ctrl, 4 Alt, added). The keypad keys have codes of
// their own (96 .. 111); a shifted character counts as its unshifted key on
// a US layout ("!" is the key 1).
namespace VirtualKeys {

// The virtual-key codes that the key table, the key scripts and the CDU's
// keyboard entry look at by number; letters and digits are their capital
// ASCII characters ('A' .. 'Z', '0' .. '9').
namespace Vk {
enum : int {
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Shift = 16,
    Control = 17,
    Alt = 18,
    Escape = 27,
    Space = 32,
    PageUp = 33,
    PageDown = 34,
    End = 35,
    Home = 36,
    Left = 37,
    Up = 38,
    Right = 39,
    Down = 40,
    Insert = 45,
    Delete = 46,
    Keypad0 = 96,
    Keypad9 = 105,
    KeypadMultiply = 106,
    KeypadAdd = 107,
    KeypadSubtract = 109,
    KeypadDecimal = 110,
    KeypadDivide = 111,
    F1 = 112,
    F24 = 135,
    Period = 190,  // the main keyboard's "." key
    Slash = 191,   // the main keyboard's "/" key
};
}  // namespace Vk

// 0 for a key without a code.
int VirtualKey(const QKeyEvent& event);
int ShiftState(const QKeyEvent& event);
// (shift state + 1) x 1000 + virtual-key code: 1065 for A, 7066 for
// Ctrl+Alt+B.
inline int KeyCode(int virtualKey, int shiftState) { return (shiftState + 1) * 1000 + virtualKey; }
}  // namespace VirtualKeys
