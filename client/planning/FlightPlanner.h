#pragma once
#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <memory>
#include "client/planning/ExchangeDb.h"
#include "client/planning/Navigate.h"
#include "client/planning/PlanListBuilder.h"
#include "client/planning/clsAcft.h"

class IPlannerHost;
class IPlanningContext;
class clsCfg;
class clsTrip;

// The flight planner without its window: the set-up that loads the planner
// settings, the aircraft and the active trip and opens the navigation
// database (NavDb) and the exchange database (TempDb); the calculation that
// builds the route, runs the performance model by flight phase, makes the
// plan list and rewrites the exchange tables Waypoints and PerfData; and the
// import of simulator flight plans into the trip.
class FlightPlanner {
public:
    FlightPlanner(clsCfg& cfg, clsTrip& trip, IPlanningContext& context, IPlannerHost& host);
    ~FlightPlanner();

    // Sets success to 1 when the set-up finished and the navigation
    // database's version is this program's; leaves it otherwise.
    void ConfigFms(int16_t& success);
    // Loads the active trip of plan.cfg and adds 1 to success.
    void InitialiseFlightplan(int16_t& success);
    // Both of the above; true when both succeeded.
    bool InitPlannerData();
    // Builds the route; with IsInitial the performance and the plan list
    // too; then rewrites Waypoints and PerfData in one published change.
    void CalcFlightPlan(bool IsInitial);

    // The simulator plan imports; false (with the box shown) when the file
    // is not such a plan or names an airport the database does not know.
    bool ReadFSXFlightplan(const QString& path);
    bool ReadFS9Flightplan(const QString& path);

    // Opens the navigation database again on the file now at its path (a new
    // AIRAC cycle put in place), telling DatabasesChanged; false when the
    // set-up never opened it or the file does not open.
    bool ReopenNavDb();

    // Writes the takeoff and climb N1 limits into the PerfData row.
    bool WriteN1Limits(float climbN1, float takeoffN1);

    QString Caption() const { return caption_; }
    const QStringList& PlanList() const { return planList_.Lines(); }
    QSqlDatabase NavDb() const;
    // The in-memory copy of NavDb's map tables, shared with every other
    // handle on the file (the ND's among them) and read on a worker from the
    // moment NavDb opens; the searches take it once it is whole.
    std::shared_ptr<const NavMapCopy> MapCopy() const { return mapCopy_; }
    ExchangeDb* TempDb() const { return tempDb_.get(); }
    // Climb and takeoff derate factors of ratings 1..3 (0 otherwise).
    static float DerateFactor(int rating);

    // Told (false) before the set-up closes NavDb and TempDb and (true)
    // once it opened both anew, so that users of the handles follow.
    std::function<void(bool opened)> DatabasesChanged;

    // Working values of the performance calculation, kept between runs.
    int32_t TRX = 0, ADX = 0, FAFELEV = 0;
    TripResults Results;

private:
    bool OpenDatabases();
    bool OpenNavDb(const QString& navPath);
    bool WriteTables(int16_t fp_top, bool alternate, bool emptyTrip);
    bool ImportPlan(const QString& path, bool fsx);
    QString SharePath(const QString& relative) const;
    void Fail(const QString& text) const;

    clsCfg& cfg_;
    clsTrip& trip_;
    IPlanningContext& context_;
    IPlannerHost& host_;
    QString caption_ = QStringLiteral("Form1");
    QString navConnection_;
    std::shared_ptr<NavMapCopy> mapCopy_;
    std::unique_ptr<ExchangeDb> tempDb_;
    PlanListBuilder planList_;
};
