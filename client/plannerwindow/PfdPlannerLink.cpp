#include "client/plannerwindow/PfdPlannerLink.h"
#include "client/panel/PanelNdMap.h"
#include "client/panel/frmPanel.h"
#include "client/planning/clsTrip.h"

PfdPlannerLink::PfdPlannerLink(clsTrip& trip, std::function<frmPanel*()> panel) : trip_(trip), panel_(std::move(panel))
{
}

bool PfdPlannerLink::ReadPerformanceData(NavRecordset& rows, int16_t& count)
{
    frmPanel* panel = panel_ ? panel_() : nullptr;
    if (!panel) {
        count = 0;
        return false;
    }
    return panel->NdMap().ReadPerformanceData(rows, count);
}

int16_t PfdPlannerLink::VelocityStall() const { return trip_.Acft().VelocityStall(); }

void PfdPlannerLink::SetN1(float climbN1, float takeoffN1)
{
    trip_.Acft().ClimbN1 = climbN1;
    trip_.Acft().TakeoffN1 = takeoffN1;
}

float PfdPlannerLink::DestinationRunwayElevation() const { return trip_.Des().RwElev; }
