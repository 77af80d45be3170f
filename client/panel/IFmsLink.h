#pragma once
#include <QString>

class UserTridomo;

// What the panel build needs of the FMS and its planner when it sets up the
// CDU. The planner and the FMS fill it; until then NoFms stands in.
class IFmsLink {
public:
    virtual ~IFmsLink() = default;
    virtual bool IsInitialised() const = 0;
    // The planner prepares the FMS for its aircraft.
    virtual void ConfigFms(bool reload) = 0;
    // The planner's aircraft ("737-300", ...).
    virtual QString Aircraft() const = 0;
    virtual void SetCduDisplay(UserTridomo* cdu) = 0;
    // A panel's CDU going away with its window: an FMS that writes to it
    // writes to no display until the next panel gives one.
    virtual void CduDisplayGone(const UserTridomo* cdu) { (void)cdu; }
    virtual void Initialise(bool firstPages) = 0;

    // ---- The FMS side of the data tick and of a panel change ----------------
    // What the data tick writes on every record, in this order: the guidance
    // fields, then (once the FMS is set up) the message number, which a
    // repeated number or "0" leaves alone, then the phase and the distance
    // and course to the active waypoint. Without an FMS they do nothing.
    virtual void SetRecordGuidance(int lnavCriteria, float crossingLat, float crossingLon)
    {
        (void)lnavCriteria, (void)crossingLat, (void)crossingLon;
    }
    virtual void TakeRecordMessage(const QString& id) { (void)id; }
    virtual void SetRecordPhase(int phase, float dxToActive, float crsToActive)
    {
        (void)phase, (void)dxToActive, (void)crsToActive;
    }
    // The phase's name for the main window ("CRUISE").
    virtual QString PhaseOfFlight() const { return {}; }
    // A panel change ordered by the server: the next build initialises again.
    virtual void SetIsInitialised(bool v) { (void)v; }
    // The FMS master holds no executed route (its last run's was cleared at
    // its start): the CDU's message line says so until the crew clears it
    // or a route is executed again, through panel rebuilds. `RouteBack`: the
    // master's executed route is there again.
    virtual void TellRouteMissing() {}
    virtual void RouteBack() {}
    // True while a CDU page is up: only then do CDU keys reach the FMS.
    virtual bool CduPageUp() const { return false; }

    // ---- The CDU keys of the panel's commands -------------------------------
    // They reach the FMS only while a CDU page is up (CduPageUp).
    // A CDU function key by its local code (114 INIT REF .. 130 DEL, 140,
    // 500).
    virtual void TypeSpecificCduCommands(int code) { (void)code; }
    // The left and right line-select keys 1 .. 6.
    virtual void Cdu_Lsk(int key) { (void)key; }
    virtual void Cdu_Rsk(int key) { (void)key; }
    // One character (its code) into the scratchpad, which keeps 16.
    virtual void TypeScratchpad(int character) { (void)character; }
    // --- What the planner and the planning commands ask of the FMS ---
    // The defaults answer as an FMS that has nothing executed.
    virtual bool IsExecuted() const { return false; }
    virtual int PhaseOfFlightEnum() const { return 0; }
    // True once sequencing made a passed waypoint the route's FROM point.
    virtual bool FromPointPassed() const { return false; }
    virtual float DerateClimbPercentage() const { return 1.0f; }
    virtual float DerateTakeoffPercentage() const { return 1.0f; }
    // The crew's derate choices (ratings 1..3) that the calculation uses.
    virtual int DerateTakeoff() const { return 1; }
    virtual void SetDerateTakeoff(int rating) { (void)rating; }
    virtual int DerateClimb() const { return 1; }
    virtual void SetDerateClimb(int rating) { (void)rating; }
    virtual float DxToActiveWaypoint() const { return 0; }
    virtual bool ReshuffleWpts(const QString& waypoint)
    {
        (void)waypoint;
        return false;
    }
    virtual void SetCduPageForFlightPhase() {}
    // Entry `index` of the ND flag file list and of the stored plan list.
    virtual void SetStatusFiles(int index, const QString& name) { (void)index, (void)name; }
    virtual void SetFlightplanFiles(int index, const QString& name) { (void)index, (void)name; }
    virtual void UpdateRwyObjects() {}
    virtual void UpdateTempDb() {}
};

// No FMS yet: never initialised, does nothing.
class NoFms : public IFmsLink {
public:
    bool IsInitialised() const override { return false; }
    void ConfigFms(bool) override {}
    QString Aircraft() const override { return {}; }
    void SetCduDisplay(UserTridomo*) override {}
    void Initialise(bool) override {}
};
