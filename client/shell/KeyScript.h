#pragma once
#include <QByteArray>
#include <QStringList>
#include <vector>

// Keys pressed on the panel by a script, for headless runs of the client:
// one key a line, "<ms> <key code>" (the key table's code: 1065 is A,
// 7066 Ctrl+Alt+B), the time counted from the first data record on a shown
// panel; blank lines and lines starting with "#" are skipped. Letters,
// digits, F1 .. F24, the space bar, the main keyboard's "." (190) and "/"
// (191) and the keypad's keys 96 .. 111 (its digits 96 .. 105, which the
// CDU takes as digits) can be pressed.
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
