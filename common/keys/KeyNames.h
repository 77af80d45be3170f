#pragma once
#include <QString>

// A key with its shift state travels as one key code:
// 1000 x (shift state + 1) + virtual key code, the shift state having the
// bits 1 Shift, 2 Ctrl and 4 Alt. F1 is 1112, Ctrl+F1 3112.

// Name of a virtual key code (0..255); codes without a name give their
// character. The server's table has no entry for 223 ("ANY" on the client).
// Codes outside 0..255 give the empty text.
QString KeyName(int virtualKey, bool serverTable = false);

// "Ctrl-Alt-F1" and the like: the shift-state prefix and the key name.
QString KeyCodeToText(int keyCode, bool serverTable = false);

// The key code of a key text as KeyCodeToText writes it ("F1", "Ctrl-F1",
// "Shft-Alt-A", "NUMPAD 5", "PAGE UP"): modifiers "Ctrl", "Shft" (or
// "Shift") and "Alt" in any order, each followed by "-" or "+", then a key
// name; letters and names in any case. -1 for a text that names no key.
int KeyCodeOfText(const QString& text);
