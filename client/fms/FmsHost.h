#pragma once
#include <functional>
#include <memory>

#include "client/fms/IFmsPanel.h"
#include "client/fms/clsFMS.h"
#include "client/planning/PlanningContext.h"
#include "client/planning/clsCfg.h"
#include "client/planning/clsTrip.h"

class FlightPlanner;
class IPanelHost;
class frmPanel;

// The client's one FMS with what it works with: the planner settings, the
// trip, the databases, and the panel window read through IFmsPanel and
// IPlanningContext. The shell makes it once and hands Fms() to every panel
// it builds.
class FmsHost {
public:
    // `panel` gives the panel window of the moment (null between builds);
    // `version` is the build's version, "major.minor" or
    // "major.minor.revision", which the IDENT page shows.
    FmsHost(std::function<frmPanel*()> panel, IPanelHost* host, const QString& version);
    ~FmsHost();
    FmsHost(const FmsHost&) = delete;
    FmsHost& operator=(const FmsHost&) = delete;

    clsFMS& Fms() { return *fms_; }
    clsCfg& Cfg() { return *cfg_; }
    clsTrip& Trip() { return *trip_; }

    // The planner's start for the FMS until the planner set-up takes it
    // over: plan.cfg, the two databases, the stored plans and the active trip.
    void Configure(bool reload);

    // From here on the planner does the FMS's set-up (its ConfigFms and
    // InitialiseFlightplan, whose databases the FMS then uses) and its route
    // calculation. The planner must work on Cfg() and Trip(). Null returns
    // to the start above and the plain legs, and lets go of the planner's
    // databases (before the planner goes).
    void UsePlanner(FlightPlanner* planner);
    // A new navigation database was put in place: the FMS's handle (the
    // planner's, when the planner does the set-up) opens the new file.
    void ReopenNavDb();
    // The shell's recalculation of flight plan and performance data, run by
    // the situation reload.
    void SetRecalc(std::function<void()> recalc);

private:
    void ConfigureThroughPlanner();
    void AdoptPlannerDatabases(bool opened);

    class PanelReader;
    class PlanningReader;

    std::function<frmPanel*()> panel_;
    IPanelHost* host_;
    std::unique_ptr<PanelReader> panelValues_;
    std::unique_ptr<PlanningReader> planning_;
    std::unique_ptr<clsCfg> cfg_;
    std::unique_ptr<clsTrip> trip_;
    std::unique_ptr<clsFMS> fms_;
    QString navConnection_, tempConnection_;
    FlightPlanner* planner_ = nullptr;
};
