#include "client/commands/CduKeys.h"
#include "client/commands/ICommandPanel.h"
#include "client/commands/VirtualKeys.h"

namespace Vk = VirtualKeys::Vk;

void CduKeys::ExecuteCduCodes(int keyCode)
{
    // Shift, Ctrl or Alt alone reaches here with its own key-down before
    // the key it modifies: it is no key of the CDU.
    if (const int virtualKey = keyCode % 1000; virtualKey >= Vk::Shift && virtualKey <= Vk::Alt)
        return;
    const int key = keyCode - 1000;
    int typed = 0;
    if (key == Vk::Space || (key >= 'A' && key <= 'Z'))
        typed = key;
    else if (key >= Vk::Keypad0 && key <= Vk::Keypad9)
        typed = '0' + (key - Vk::Keypad0);
    else if (key == Vk::KeypadMultiply) {
        // The keypad "*" alternates the signs, beginning with "+".
        typed = lastKeypadSign_ == '+' ? '-' : '+';
        lastKeypadSign_ = static_cast<int16_t>(typed);
    } else if (key == Vk::KeypadAdd)
        typed = '+';
    else if (key == Vk::KeypadSubtract)
        typed = '-';
    else if (key == Vk::KeypadDecimal || key == Vk::Period)
        typed = '.';
    else if (key == Vk::KeypadDivide || key == Vk::Slash)
        typed = '/';
    if (typed == 0) {
        panel_.SetStatusText(2, QStringLiteral("Unknown keycode"));
        return;
    }
    panel_.TypeScratchpad(typed);
}
