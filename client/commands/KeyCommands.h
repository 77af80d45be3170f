#pragma once
#include <cstdint>

class CduKeys;
class CommandSender;
class ICommandPanel;
class KeyTable;
class LocalCommands;

// A key pressed on the panel: its key code is looked up in the key table;
// a global command (below 2000) is sent as a push item, a local one (2000 and
// above) runs in the client, and a key without a row types into the CDU while
// a CDU page is on the screen. The one switch among the push commands, the
// A/T arm (MCP_ATHR), is set on and off by turns as a switch item.
//
// Auto-repeat: a key pressed again within 50 ms of its accepted press is
// dropped, so a held key sends at most 20 items a second. Another key in
// that time is taken: quick typing into the CDU loses no characters.
class KeyCommands {
public:
    static constexpr int kRepeatWindowMs = 50;

    KeyCommands(const KeyTable* table, CommandSender& sender, LocalCommands& local, CduKeys& cdu, ICommandPanel& panel)
        : table_(table), sender_(sender), local_(local), cdu_(cdu), panel_(panel)
    {
    }

    // The key table that the lookup reads; none: every key is without a row.
    void SetTable(const KeyTable* table) { table_ = table; }
    // A key event of the panel (virtual-key code, shift state) pressed at
    // `nowMs`; false when it was dropped as a repeat.
    bool FormKeyDown(int virtualKey, int shiftState, int64_t nowMs);
    // Lookup and dispatch of one key code.
    void Dispatch(int keyCode);

private:
    const KeyTable* table_;
    CommandSender& sender_;
    LocalCommands& local_;
    CduKeys& cdu_;
    ICommandPanel& panel_;
    int lastKeyCode_ = 0;
    int64_t lastKeyMs_ = 0;
    bool switchOn_ = false;
};
