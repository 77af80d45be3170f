#pragma once
#include <QString>

// What the planning commands of the main window read and set of the panel
// and the shell: the master arrangement, the newest record's values, the
// active waypoint, the map and PFD refresh, the planner window and the
// reload of the whole configuration.
class IPlanningCommandsHost {
public:
    virtual ~IPlanningCommandsHost() = default;
    virtual bool HasMaster() const = 0;
    virtual bool IsMaster() const = 0;
    virtual bool NavModeFMS() const = 0;
    virtual bool ServerConnected() const = 0;
    virtual float CurrentGAlt() const = 0;
    virtual float CurrentIAS() const = 0;
    virtual float CurrentAlt() const = 0;
    virtual float CurrentOAT() const = 0;
    virtual float CurrentTAT() const = 0;
    virtual void SetActiveWaypoint(const QString& ident) = 0;
    virtual void RequestMapUpdate() = 0;
    virtual void SetPfdForFlightPhase() = 0;
    // The local program folder and the master's FMS share.
    virtual QString ProgramFolder() const = 0;
    virtual QString FMCShare() const = 0;
    // Shows the planner window modeless and presses its "CalcFP" button.
    virtual void ShowPlannerAndCalculate() = 0;
    virtual void ReLoadAcft() = 0;
};
