#pragma once
#include <QWidget>
#include <memory>
#include "client/planning/FlightPlanner.h"
#include "client/planning/clsCfg.h"
#include "client/planning/clsTrip.h"

class IFmsLink;
class IPlannerHost;
class IPlanningContext;
class QListWidget;
class QPushButton;

// The planner window: hidden until a simulator plan is imported, then shown
// modeless with the plan list of the calculation. The work is FlightPlanner's;
// this window works on the planner settings and the trip the FMS holds for
// the whole run, lists the plan and answers its buttons.
class Planner : public QWidget {
    Q_OBJECT
public:
    // Works on settings and a trip kept elsewhere (the FMS's), so that the
    // FMS and the planner load plan.cfg and the trip once, into one place.
    Planner(clsCfg& cfg, clsTrip& trip, IPlanningContext& context, IPlannerHost& host, IFmsLink* fms,
            QWidget* parent = nullptr);
    ~Planner() override;

    void ConfigFms(int16_t& success);
    void InitialiseFlightplan(int16_t& success);
    bool InitPlannerData();
    void CalcFlightPlan(bool IsInitial);
    bool ReadFSXFlightplan(const QString& path) { return core_.ReadFSXFlightplan(path); }
    bool ReadFS9Flightplan(const QString& path) { return core_.ReadFS9Flightplan(path); }

    // "CalcFP": the route and the tables, the FMS's runways and exchange
    // rows, the map centred on the plan's start.
    void Command2_Click();
    void cmdClose_Click() { hide(); }
    // After an import: shown modeless, "CalcFP" pressed, and the whole
    // calculation run once so that the list shows the plan and plan.txt
    // holds it.
    void ShowImportedPlan();
    void SetFmsLink(IFmsLink* fms) { fms_ = fms; }

    clsCfg& Cfg() { return cfg_; }
    clsTrip& Trip() { return trip_; }
    const clsTrip& Trip() const { return trip_; }
    FlightPlanner& Core() { return core_; }
    QListWidget* PlanList() const { return planList_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void ShowList();

    IPlannerHost& host_;
    IFmsLink* fms_;
    clsCfg& cfg_;
    clsTrip& trip_;
    FlightPlanner core_;
    QListWidget* planList_ = nullptr;
    QListWidget* altList_ = nullptr;
    QPushButton* cmdClose_ = nullptr;
    QPushButton* command1_ = nullptr;
    QPushButton* command2_ = nullptr;
};
