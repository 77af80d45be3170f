#pragma once
#include <QByteArray>
#include <QStringList>
#include <vector>

// Keys pressed on the panel by a script, for headless runs of the client:
// one key a line, "<ms> <key>", the time counted from the first data record
// on a shown panel; blank lines and lines starting with "#" are skipped.
// The key is a key code of the key table, 1000 x (shift state + 1) +
// virtual-key number, the shift state 1 Shift, 2 Ctrl, 4 Alt added (1065 is
// A, 3112 Ctrl+F1, 7066 Ctrl+Alt+B), or the key's name as the key table
// writes it ("A", "Ctrl-F1", "Shft-F7", "NUMPAD 5", "PAGE UP"; any case).
// Letters, digits, F1 .. F24, the space bar, the main keyboard's "." (190)
// and "/" (191), the keypad's keys 96 .. 111 (its digits 96 .. 105, which
// the CDU takes as digits), Enter, Backspace, Tab, Escape, Delete, Insert,
// Home, End, the page and arrow keys can be pressed.
struct KeyScript {
    struct Step {
        int atMs = 0;
        int keyCode = 0;
        bool operator==(const Step&) const = default;
    };
    std::vector<Step> steps;

    // The Qt key of a virtual-key code a script can press; 0 for others.
    static int QtKey(int virtualKey);
    // Whether the key is one of the keypad's, pressed with Qt's keypad flag.
    static bool OnKeypad(int virtualKey) { return virtualKey >= 96 && virtualKey <= 111 && virtualKey != 108; }
    // Reads the whole script or nothing; errors name the line.
    static bool Parse(const QByteArray& bytes, KeyScript* out, QStringList* errors);
};
