#pragma once
#include "common/hardware/HwCommandTable.h"
#include "platform/hwrpc/HwValue.h"

class IPanelCommands;

// The command and state interface every driver connection shares: a command
// member turns its command name into a code through the command table and
// hands it to one of the panel's four entry points; a read-back member asks
// the panel for its own name and converts the answer to its type.
class Hardwareclass {
public:
    explicit Hardwareclass(HwCommandTable table) : table_(std::move(table)) {}

    // Member by index (0..382). A wrong argument type is refused; a value
    // outside the result's range is an overflow; a failure inside the panel a
    // panel error. The refusal's reason comes back as the result text.
    HwReply Call(IPanelCommands& panel, int member, const HwValue& argument) const;

    const HwCommandTable& Table() const { return table_; }
    // The code a member's command name finds (its own name when the table
    // carries it, for the few members that pass another spelling).
    int16_t CodeOf(int member) const;

    // The panel's answer as the read-back's type: whole numbers to the even
    // neighbour at an exact half; text with at most 7 significant digits and
    // the regional decimal separator. False when it does not fit the type.
    static bool ConvertReadBack(float value, int member, HwValue* result);

private:
    HwCommandTable table_;
};
