#include "client/commands/KeyCommands.h"
#include <cmath>
#include "client/commands/CduKeys.h"
#include "client/commands/CommandSender.h"
#include "client/commands/ICommandPanel.h"
#include "client/commands/LocalCodes.h"
#include "client/commands/LocalCommands.h"
#include "client/commands/VirtualKeys.h"
#include "common/commands/CommandTables.h"
#include "common/keys/KeyTable.h"

namespace {

bool IsModifierKey(int virtualKey)
{
    return virtualKey >= VirtualKeys::Vk::Shift && virtualKey <= VirtualKeys::Vk::Alt;
}

}  // namespace

bool KeyCommands::FormKeyDown(int virtualKey, int shiftState, int64_t nowMs)
{
    const int keyCode = VirtualKeys::KeyCode(virtualKey, shiftState);
    // A press timed before the last one was timed by another clock (the
    // window system's, or none): it is a key of its own.
    if (keyCode == lastKeyCode_ && nowMs >= lastKeyMs_ && nowMs - lastKeyMs_ < kRepeatWindowMs)
        return false;
    // Shift, Ctrl and Alt alone are looked up like any key but open no
    // window: the key they modify follows at once.
    if (!IsModifierKey(virtualKey)) {
        lastKeyCode_ = keyCode;
        lastKeyMs_ = nowMs;
    }
    Dispatch(keyCode);
    return true;
}

void KeyCommands::Dispatch(int keyCode)
{
    const int row = table_ ? table_->FindKeyCode(keyCode) : 0;
    if (row == 0) {
        if (panel_.CduPageUp())
            cdu_.ExecuteCduCodes(keyCode);
        return;
    }
    const Variant& cell = table_->Row(row).commandCode;
    const double code = cell.IsNumber() ? cell.ToDouble() : cell.ToText().toDouble();
    // A code no 16-bit command can carry is no command.
    if (!std::isfinite(code) || code < -32768 || code > 32767 + LocalCode::kLocalCodeBase)
        return;
    const int whole = static_cast<int>(std::nearbyint(code));
    if (Commands::IsSwitchOfPushTable(whole)) {
        // The A/T arm switch: each press moves it to its other position.
        switchOn_ = !switchOn_;
        sender_.ExecuteGlobalSwitchCodes(static_cast<int16_t>(whole), switchOn_ ? 1 : 0);
    } else if (whole < LocalCode::kLocalCodeBase)
        sender_.ExecuteGlobalCodes(static_cast<int16_t>(whole));
    else
        local_.ExecuteLocalCodes(static_cast<int16_t>(whole - LocalCode::kLocalCodeBase));
}
