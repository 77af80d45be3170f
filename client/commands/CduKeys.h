#pragma once
#include <cstdint>

class ICommandPanel;

// The PC keyboard typing into the CDU scratchpad: a key without a row in the
// key table reaches it while a CDU page is on the screen. Letters, the space
// bar, the keypad and the main keyboard's full stop and slash type; a key
// pressed with Shift, Ctrl or Alt types nothing.
class CduKeys {
public:
    explicit CduKeys(ICommandPanel& panel) : panel_(panel) {}

    void ExecuteCduCodes(int keyCode);
    // The character the keypad "*" typed last (43 "+" or 45 "-"), 0 before.
    int16_t LastKeypadSign() const { return lastKeypadSign_; }

private:
    ICommandPanel& panel_;
    int16_t lastKeypadSign_ = 0;
};
