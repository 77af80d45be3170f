#include "client/plannerwindow/PanelPlanningLink.h"
#include <QFileInfo>
#include "client/panel/IFmsLink.h"
#include "client/panel/frmPanel.h"
#include "common/log/Log.h"
#include "common/paths/ProgramPaths.h"

PanelPlanningLink::PanelPlanningLink(frmPanel* panel, IFmsLink* fms) : panel_(panel), fms_(fms) {}

void PanelPlanningLink::SetPanel(frmPanel* panel, IFmsLink* fms)
{
    panel_ = panel;
    fms_ = fms;
}

void PanelPlanningLink::SetPanelWindow(frmPanel* panel) { panel_ = panel; }

QString PanelPlanningLink::FMCShare() const
{
    // The planning classes open files by plain local paths: the master's
    // share as this PC reaches it.
    const QString share = panel_ ? panel_->FMCShare() : QString();
    if (share.isEmpty())
        return {};
    QString local = ProgramPaths::ToLocalPath(share);
    if (local.isEmpty())
        return {};
    if (!local.endsWith(QLatin1Char('/')))
        local += QLatin1Char('/');
    return local;
}
Pounds PanelPlanningLink::GrossWeight() const { return Pounds{panel_ ? panel_->GrossWeight() : 0.0}; }
int16_t PanelPlanningLink::FlapIndex() const { return static_cast<int16_t>(panel_ ? panel_->FlapIndex() : 0); }
QString PanelPlanningLink::ActiveWaypoint() const { return panel_ ? panel_->ActiveWaypoint() : QString(); }
double PanelPlanningLink::MapLat() const { return panel_ ? panel_->MapLat() : 0; }
double PanelPlanningLink::MapLon() const { return panel_ ? panel_->MapLon() : 0; }
int PanelPlanningLink::PhaseOfFlight() const { return fms_ ? fms_->PhaseOfFlightEnum() : 0; }
float PanelPlanningLink::DxToActiveWaypoint() const { return fms_ ? fms_->DxToActiveWaypoint() : 0; }

void PanelPlanningLink::SetMapCentre(float lat, float lon)
{
    if (panel_) {
        panel_->SetMapLat(lat);
        panel_->SetMapLon(lon);
    }
}

void PanelPlanningLink::SetPlanCentre(float lat, float lon)
{
    if (panel_) {
        panel_->SetPlanLat(lat);
        panel_->SetPlanLon(lon);
    }
}

void PanelPlanningLink::RequestMapUpdate()
{
    if (panel_)
        panel_->SetUpdateMap(true);
}

void PanelPlanningLink::SetStatusFile(int index, const QString& name)
{
    if (fms_)
        fms_->SetStatusFiles(index, name);
}

void PanelPlanningLink::SetFlightplanFile(int index, const QString& name)
{
    if (fms_)
        fms_->SetFlightplanFiles(index, name);
}

QString PanelPlanningLink::ProgramFolder() const { return ProgramPaths::ProgramFolder(); }

bool PanelPlanningLink::RequireFile(const QString& path)
{
    if (hooks.requireFile)
        return hooks.requireFile(path);
    return QFileInfo::exists(path);
}

void PanelPlanningLink::Report(const QString& text)
{
    if (hooks.status)
        hooks.status(text);  // the status line keeps the log too
    else
        WriteLog(text);
}

bool PanelPlanningLink::HasMaster() const { return panel_ && panel_->HasMaster(); }
bool PanelPlanningLink::IsMaster() const { return panel_ && panel_->IsMaster(); }
bool PanelPlanningLink::NavModeFMS() const { return panel_ && panel_->NavModeFMS(); }

void PanelPlanningLink::SetActiveWaypoint(const QString& ident)
{
    if (panel_)
        panel_->SetActiveWaypoint(ident);
}

void PanelPlanningLink::SetPfdForFlightPhase()
{
    if (hooks.setPfdForFlightPhase)
        hooks.setPfdForFlightPhase();
}

void PanelPlanningLink::ShowPlannerAndCalculate()
{
    if (hooks.showPlannerAndCalculate)
        hooks.showPlannerAndCalculate();
}

void PanelPlanningLink::ReLoadAcft()
{
    if (hooks.reloadAcft)
        hooks.reloadAcft();
}
