#include "client/commands/CduKeys.h"
#include "client/commands/ICommandPanel.h"

void CduKeys::ExecuteCduCodes(int keyCode)
{
    // Shift, Ctrl or Alt alone reaches here with its own key-down before
    // the key it modifies: it is no key of the CDU.
    if (const int virtualKey = keyCode % 1000; virtualKey >= 16 && virtualKey <= 18)
        return;
    const int key = keyCode - 1000;
    int typed = 0;
    if (key == 32 || (key >= 65 && key <= 90))
        typed = key;
    else if (key >= 96 && key <= 105)  // keypad digits
        typed = key - 48;
    else if (key == 106) {
        // The keypad "*" alternates the signs, beginning with "+".
        typed = lastKeypadSign_ == '+' ? '-' : '+';
        lastKeypadSign_ = static_cast<int16_t>(typed);
    } else if (key == 107)
        typed = '+';
    else if (key == 109)
        typed = '-';
    else if (key == 110 || key == 190)
        typed = '.';
    else if (key == 111 || key == 191)
        typed = '/';
    if (typed == 0) {
        panel_.SetStatusText(2, QStringLiteral("Unknown keycode"));
        return;
    }
    panel_.TypeScratchpad(typed);
}
