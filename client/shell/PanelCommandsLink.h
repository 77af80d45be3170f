#pragma once
#include <functional>
#include <optional>
#include "client/commands/EfisState.h"
#include "client/commands/PanelReadings.h"
#include "client/hardware/IPanelCommands.h"
#include "client/hardware/IdlePanelCommands.h"

class frmPanel;

// The hardware drivers' road to the panel window's command entry points and
// read-back: whichever panel the main window shows when the call comes.
// A read-back answers what the last panel decoded from a record until the
// panel shown has a record of its own (a panel built again, or none shown
// while it is built): a unit's lamps and its A/T arm switch must not drop for
// a panel's rebuild. Before any record, the idle stand-in answers: a command
// does nothing and a read-back answers 0, except the MCP port, which is the
// configured one. The
// first command that finds no panel is told once through `noPanel` (the
// status bar and the log), and again only after a panel has been there.
class PanelCommandsLink : public IPanelCommands {
public:
    explicit PanelCommandsLink(std::function<frmPanel*()> panel, std::function<void(const QString&)> noPanel = {})
        : panel_(std::move(panel)), noPanel_(std::move(noPanel))
    {
    }
    static QString NoPanelText();

    void ExecuteGlobalCodes(int16_t code) override;
    void ExecuteGlobalSwitchCodes(int16_t code, int16_t value) override;
    void ExecuteAnalogCodes(int16_t code, float value) override;
    void ExecuteLocalCodes(int16_t localCode) override;
    float GetParams(const QString& name) override;

private:
    // The shown panel; without one, says so once.
    frmPanel* Target();

    std::function<frmPanel*()> panel_;
    std::function<void(const QString&)> noPanel_;
    bool told_ = false;
    IdlePanelCommands idle_;
    struct Kept {
        PanelReadings readings;
        EfisState efis;
    };
    std::optional<Kept> kept_;
};
