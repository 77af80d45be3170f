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
    virtual void Initialise(bool firstPages) = 0;

    // --- What the planner and the planning commands ask of the FMS ---
    // The defaults answer as an FMS that has nothing executed.
    virtual bool IsExecuted() const { return false; }
    virtual int PhaseOfFlightEnum() const { return 0; }
    virtual float DerateClimbPercentage() const { return 1.0f; }
    virtual float DerateTakeoffPercentage() const { return 1.0f; }
    virtual float DxToActiveWaypoint() const { return 0; }
    virtual bool ReshuffleWpts(const QString& waypoint) { (void)waypoint; return false; }
    virtual void SetCduPageForFlightPhase() {}
    virtual void SetStatusFile(int index, const QString& name) { (void)index, (void)name; }
    virtual void SetFlightplanFile(int index, const QString& name) { (void)index, (void)name; }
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
