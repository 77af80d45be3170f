#pragma once
#include "client/hardware/IPanelCommands.h"

// Stands in while no panel window is open: commands do nothing and every
// read-back is 0, as for a panel that has had no data record yet, except the
// MCP port, which comes from the settings.
class IdlePanelCommands : public IPanelCommands {
public:
    void ExecuteGlobalCodes(int16_t) override {}
    void ExecuteGlobalSwitchCodes(int16_t, int16_t) override {}
    void ExecuteAnalogCodes(int16_t, float) override {}
    void ExecuteLocalCodes(int16_t) override {}
    float GetParams(const QString& name) override;
};
