#pragma once
#include <QByteArray>
#include <cstdint>
#include <span>

// The command code tables as they are installed, in file order, each entry
// a user's name and the server's code for it: the push-button table
// butsort.txt, the switch table togsort.txt, the analog table anasort.txt
// and the encoder table encoder.txt. The client's text folder and the
// server's program folder carry the same four files; a test holds both
// copies, byte for byte, to these tables, so a code is named once here and
// in CommandCodes.h rather than in each copy.
namespace Commands {

struct TableEntry {
    const char* name;
    int16_t code;
};

// The tables' "no code": a command with no server action (an axis with no
// function). In the push-button and analog tables 0 is also a real code
// (the ADF card), given by its own name.
inline constexpr int16_t kNoServerCode = 0;

std::span<const TableEntry> PushTable();     // butsort.txt
std::span<const TableEntry> SwitchTable();   // togsort.txt
std::span<const TableEntry> AnalogTable();   // anasort.txt
std::span<const TableEntry> EncoderTable();  // encoder.txt

// A table as its file holds it: one line a pair, the name in double quotes,
// a comma and the code, each line ended by CR LF.
QByteArray TableFileText(std::span<const TableEntry> table);

// True for the push-button table's one switch command, the MCP unit's A/T
// arm switch (MCP_ATHR): its code is a switch code, so a stick button set to
// it sends a switch item "T <code> <state>" with the button's own on/off
// state, as the unit's switch does, and not a push item, whose code 68 is
// another command.
bool IsSwitchOfPushTable(int code);

// The code of the first entry with exactly that name; -1 when there is none.
int CodeOf(std::span<const TableEntry> table, const char* name);

}  // namespace Commands
