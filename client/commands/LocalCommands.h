#pragma once
#include <cstdint>
#include "client/commands/EfisState.h"

class CommandSender;
class ICommandPanel;

// The local commands: the codes of localsort.txt less 2000. They work this
// PC's EFIS control panel (the server-held settings through their mirrors
// and one item each), the CDU keys, the sub-panel choice, the ND mode and
// the waypoint shown in PLAN mode.
class LocalCommands {
public:
    LocalCommands(EfisState& efis, CommandSender& sender, ICommandPanel& panel)
        : efis_(efis), sender_(sender), panel_(panel)
    {
    }

    void ExecuteLocalCodes(int16_t code);
    // Selects sub-panel n (0-based) of the main window's list; beyond the
    // list the selected one is loaded again.
    void SetPanel(int n);

    // The ND mode code the ND gauge shows (0 for an unknown code base or an
    // unknown display type and mode).
    int16_t CurrentNdMode() const;
    // One step down or up within the bound, then the ND is switched to the
    // new mode (also when it stayed); 0 for an unknown code base.
    int16_t NdModeDown(int16_t step, int16_t lowest);
    int16_t NdModeUp(int16_t step, int16_t highest);

    static int16_t StepUp(int16_t value, int16_t highest) { return value < highest ? value + 1 : value; }
    static int16_t StepDown(int16_t value, int16_t lowest) { return value > lowest ? value - 1 : 0; }
    static int16_t HalveRange(int16_t value, int16_t lowest);
    static int16_t DoubleRange(int16_t value, int16_t highest);

private:
    bool KnownCodeBase() const;
    void Overlay(bool& shown, QString& label, const char* text, int caption, int switchCode);
    void ToggleSwitch(int16_t& mirror, int switchCode);
    void ToggleSwitch(bool& mirror, int switchCode);
    void SendAnalog(int code, int value);
    void SendRange(int16_t range);

    EfisState& efis_;
    CommandSender& sender_;
    ICommandPanel& panel_;
};
