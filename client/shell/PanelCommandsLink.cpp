#include "client/shell/PanelCommandsLink.h"
#include "client/commands/ParamReadback.h"
#include "client/panel/frmPanel.h"
#include "client/state/ClientGlobals.h"

QString PanelCommandsLink::NoPanelText()
{
    return QStringLiteral("Hardware commands are not sent: no panel is open (\"Enable panel\" is off)");
}

frmPanel* PanelCommandsLink::Target()
{
    frmPanel* p = panel_();
    if (p) {
        told_ = false;
    } else if (!told_) {
        told_ = true;
        if (noPanel_)
            noPanel_(NoPanelText());
    }
    return p;
}

void PanelCommandsLink::ExecuteGlobalCodes(int16_t code)
{
    if (frmPanel* p = Target())
        p->ExecuteGlobalCodes(code);
}

void PanelCommandsLink::ExecuteGlobalSwitchCodes(int16_t code, int16_t value)
{
    if (frmPanel* p = Target())
        p->ExecuteGlobalSwitchCodes(code, value);
}

void PanelCommandsLink::ExecuteAnalogCodes(int16_t code, float value)
{
    if (frmPanel* p = Target())
        p->ExecuteAnalogCodes(code, value);
}

void PanelCommandsLink::ExecuteLocalCodes(int16_t localCode)
{
    if (frmPanel* p = Target())
        p->ExecuteLocalCodes(localCode);
}

float PanelCommandsLink::GetParams(const QString& name)
{
    frmPanel* p = panel_();
    if (p && p->Readings().FromRecord) {
        kept_ = Kept{p->Readings(), p->Efis()};
        return p->GetParams(name);
    }
    if (kept_)
        return ParamReadback::GetParams(name, kept_->readings, kept_->efis, Globals().McpComPort);
    return p ? p->GetParams(name) : idle_.GetParams(name);
}
