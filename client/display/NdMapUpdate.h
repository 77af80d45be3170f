#pragma once
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>
#include "client/display/NdMapView.h"
#include "client/display/NdShareReader.h"
#include "client/planning/RouteLegs.h"

class INdMapControl;
class NdMapData;

// The moving map is rebuilt rarely and moved often. Each tick the map the
// control holds is shifted by the distance flown and turned by the heading
// change since the last rebuild; a rebuild follows a movement of one
// hundredth of the range figure in map units, a heading change above one
// degree, every tick in PLAN mode, and any request of the planner or the
// commands. A cockpit that is not the FMS master takes the master's newly
// executed plan from the shared folder, and at its start the plan executed
// before (its flag tells only of the plans executed after); PLAN mode
// centres a north-up map on the plan point that any cockpit chose last.
//
// The shared folder is read off the window thread (NdShareReader) and what
// it gave is applied on a later tick. A plan that cannot be read is
// reported once and the legs read before stay; the read is tried again once
// EXEC or PROF has changed, never sooner than a back-off that grows with each
// failed retry, so a refused file costs one read, not ten a second. A flag
// that cannot be set back to 0 is told once; it does not make the plan be
// read again until the plan changes. A
// failure of the control is reported and ends only the map's part of the
// display pass.
//
// Each call reads the panel only through the view it is handed and gives
// back what it asks of the panel (a rebuild next tick, the plan point, the
// STEP file, failure texts) as actions for the caller to carry out.
class NdMapUpdate {
public:
    NdMapUpdate(NdMapData& data, std::vector<RouteRecord>& legs, std::unique_ptr<NdShareReader> reader = nullptr);

    // Once per tick in every mode, before the ND renders. A mode without a
    // map (VOR, APP) draws nothing; a cockpit that is not the master still
    // takes the master's plan then, drawn once a mode with a map comes back.
    NdMapActions UpdateNdMap(INdMapControl& nd, const NdMapView& view);
    // A step through the plan (+1, -1, or 0 for point 1), written to STEP;
    // PlanIndex() is then the new index. A plan of fewer than two points
    // asks for nothing.
    NdMapActions CycleWaypoints(int step, const NdMapView& view);
    // Shows the plan point the text names (0 beyond the plan's end); a text
    // that names none keeps the point shown, the bad ones reported once.
    // ShownIndex() is then the index shown.
    NdMapActions StepWaypoints(const QString& value, const NdMapView& view);
    // The tick's PLAN stepping: applies the newest STEP text the shared
    // folder gave and asks for the next.
    NdMapActions PlanStepTick(const NdMapView& view);

    // A cockpit that is not the master keeps a local copy of the master's
    // trip database at this path, renewed off the window thread.
    void SetTripMirror(const QString& path) { tripMirror_ = path; }

    static constexpr qint64 kFirstBackoffMs = 500;
    static constexpr qint64 kMaxBackoffMs = 30000;
    // Tests: the clock the back-off is measured on (milliseconds).
    void SetClock(std::function<qint64()> clock) { clock_ = std::move(clock); }

    int PlanIndex() const { return planIndex_; }
    int ShownIndex() const { return shownIndex_; }
    float MapRange() const { return mapRange_; }
    NdShareReader& Reader() { return *reader_; }

private:
    // Takes a finished read of the shared folder and starts the next one.
    void Poll();
    // Starts a call on the view handed in, and gives back what it asked.
    void Begin(const NdMapView& view) { turn_ = NdMapTurn{view, {}}; }
    NdMapActions End() { return std::exchange(turn_.Do, {}); }
    void Step(const QString& value);
    void Apply(NdShareReader::Result& r);
    void ReportOnce(const QString& text, QString& last);
    void Rebuild(INdMapControl& nd, bool plan, float crs, bool useRouteLegs);

    NdMapData& data_;
    NdMapTurn turn_;
    std::vector<RouteRecord>& legs_;
    std::unique_ptr<NdShareReader> reader_;

    float builtLat_ = 0, builtLon_ = 0, builtCourse_ = 0;
    int builtRange_ = 0;  // the range the map was last built for
    float mapRange_ = 0;
    int planIndex_ = 0;
    int planStepForward_ = 0;
    int shownIndex_ = 0;
    bool wantStep_ = false;
    bool pickedUp_ = false;   // a new executed plan waits for the next rebuild
    bool execRetry_ = false;  // the last read of EXEC failed
    bool startRead_ = true;   // the first look at the master's folder is owed
    // The pair as it stood at the last read, and when a failed plan may be
    // read again: each failed retry doubles the wait, up to kMaxBackoffMs.
    RegularFile::Stamp seenExec_, seenProf_;
    int retryFailures_ = 0;
    qint64 retryAfterMs_ = 0;
    QString lastFlagResetError_;
    QString execErrorText_;
    QString tripMirror_;
    std::function<qint64()> clock_;
    QString lastExecError_, lastStepError_, lastMapError_, lastFlagError_, lastIconError_;
};
