#pragma once

class QKeyEvent;

// Key events as the key table knows them: the key's virtual-key code
// (0 .. 255, the codes of the keyboards the key table was made on) and the
// shift state (1 Shift, 2 Ctrl, 4 Alt, added). The keypad keys have codes of
// their own (96 .. 111); a shifted character counts as its unshifted key on
// a US layout ("!" is the key 1).
namespace VirtualKeys {
// 0 for a key without a code.
int VirtualKey(const QKeyEvent& event);
int ShiftState(const QKeyEvent& event);
// (shift state + 1) x 1000 + virtual-key code: 1065 for A, 7066 for
// Ctrl+Alt+B.
inline int KeyCode(int virtualKey, int shiftState) { return (shiftState + 1) * 1000 + virtualKey; }
}  // namespace VirtualKeys
