// The panel window's command entry points: the key lookup, the calls of the
// hardware drivers, the local commands and the read-back. The work is done by
// the classes of client/commands; these members are the panel's face of it.
#include <QDateTime>
#include "client/commands/ParamReadback.h"
#include "client/panel/IPanelHost.h"
#include "client/panel/PanelCommandSet.h"
#include "client/panel/frmPanel.h"
#include "client/state/ClientGlobals.h"
#include "common/log/Log.h"

void frmPanel::Form_KeyDown(int virtualKey, int shiftState, quint64 pressedMs)
{
    commands_->Keys.SetTable(host_ ? host_->KeyAssignments() : nullptr);
    // A busy window thread handles the keys it was late for in one go: the
    // repeat window is measured between the presses themselves, so a letter
    // typed twice is not taken for a held key.
    commands_->Keys.FormKeyDown(virtualKey, shiftState,
                                pressedMs != 0 ? static_cast<int64_t>(pressedMs) : TickCountMs());
}

void frmPanel::KeyCommands(int keyCode)
{
    commands_->Keys.SetTable(host_ ? host_->KeyAssignments() : nullptr);
    commands_->Keys.Dispatch(keyCode);
}

void frmPanel::ExecuteGlobalCodes(int16_t code) { commands_->Sender.ExecuteGlobalCodes(code); }

void frmPanel::ExecuteGlobalSwitchCodes(int16_t code, int16_t value)
{
    commands_->Sender.ExecuteGlobalSwitchCodes(code, value);
}

void frmPanel::ExecuteAnalogCodes(int16_t code, float value) { commands_->Sender.ExecuteAnalogCodes(code, value); }

void frmPanel::ExecuteLocalCodes(int16_t code) { commands_->Local.ExecuteLocalCodes(code); }

void frmPanel::ExecuteCduCodes(int keyCode) { commands_->Cdu.ExecuteCduCodes(keyCode); }

void frmPanel::SetPanel(int n) { commands_->Local.SetPanel(n); }

float frmPanel::GetParams(const QString& name) const
{
    return ParamReadback::GetParams(name, commands_->Readings, commands_->Efis, Globals().McpComPort);
}

EfisState& frmPanel::Efis() { return commands_->Efis; }

PanelReadings& frmPanel::Readings() { return commands_->Readings; }

int frmPanel::NdRange() const { return commands_->Efis.NdRange; }

void frmPanel::SetNdRange(int v) { commands_->Efis.NdRange = static_cast<int16_t>(v); }

bool frmPanel::CTRMode() const { return commands_->Efis.CTRMode() == 1; }
