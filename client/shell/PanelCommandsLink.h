#pragma once
#include "client/hardware/IPanelCommands.h"
#include "client/hardware/IdlePanelCommands.h"
#include <functional>

class frmPanel;

// The hardware drivers' road to the panel window's command entry points and
// read-back: whichever panel the main window shows when the call comes.
// Without a panel the idle stand-in answers: a command does nothing and a
// read-back answers 0, except the MCP port, which is the configured one.
class PanelCommandsLink : public IPanelCommands {
public:
    explicit PanelCommandsLink(std::function<frmPanel*()> panel) : panel_(std::move(panel)) {}

    void ExecuteGlobalCodes(int16_t code) override;
    void ExecuteGlobalSwitchCodes(int16_t code, int16_t value) override;
    void ExecuteAnalogCodes(int16_t code, float value) override;
    void ExecuteLocalCodes(int16_t localCode) override;
    float GetParams(const QString& name) override;

private:
    std::function<frmPanel*()> panel_;
    IdlePanelCommands idle_;
};
