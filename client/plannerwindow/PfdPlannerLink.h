#pragma once
#include <functional>
#include "client/display/GlassDisplays.h"

class clsTrip;
class frmPanel;

// What the PFD's speed markers read of the planner: the master's
// performance rows (through the panel's navigation data, so every cockpit
// PC reads the same), the trip's aircraft and its destination runway.
class PfdPlannerLink : public IPfdPlanner {
public:
    PfdPlannerLink(clsTrip& trip, std::function<frmPanel*()> panel);

    bool ReadPerformanceData(NavRecordset& rows, int16_t& count) override;
    int16_t VelocityStall() const override;
    void SetN1(float climbN1, float takeoffN1) override;
    float DestinationRunwayElevation() const override;

private:
    clsTrip& trip_;
    std::function<frmPanel*()> panel_;
};
