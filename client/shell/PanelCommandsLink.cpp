#include "client/shell/PanelCommandsLink.h"
#include "client/panel/frmPanel.h"

void PanelCommandsLink::ExecuteGlobalCodes(int16_t code)
{
    if (frmPanel* p = panel_())
        p->ExecuteGlobalCodes(code);
}

void PanelCommandsLink::ExecuteGlobalSwitchCodes(int16_t code, int16_t value)
{
    if (frmPanel* p = panel_())
        p->ExecuteGlobalSwitchCodes(code, value);
}

void PanelCommandsLink::ExecuteAnalogCodes(int16_t code, float value)
{
    if (frmPanel* p = panel_())
        p->ExecuteAnalogCodes(code, value);
}

void PanelCommandsLink::ExecuteLocalCodes(int16_t localCode)
{
    if (frmPanel* p = panel_())
        p->ExecuteLocalCodes(localCode);
}

float PanelCommandsLink::GetParams(const QString& name)
{
    if (frmPanel* p = panel_())
        return p->GetParams(name);
    return idle_.GetParams(name);
}
