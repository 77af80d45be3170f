#pragma once
#include <QString>
#include <cstdint>
#include "client/planning/Units.h"
#include "common/flaps/FlapTable.h"

// The crew's derate choice for the takeoff and for the climb, as the N1
// LIMIT page sets it and the trip file stores it (DerateTakeoff,
// DerateClimb): full thrust, the first derate (TO-1, CLB-1) or the second.
namespace DerateRating {
enum : int {
    Full = 1,
    Derate1 = 2,
    Derate2 = 3,
};
}  // namespace DerateRating

// What the planning classes read of the panel window (the master's share, the
// newest data record, the flap lever) and of the FMS (flight phase, ratings,
// the top of climb on the route). The panel and the FMS fill it; until they
// do, FixedPlanningContext answers with fixed values.
class IPlanningContext {
public:
    virtual ~IPlanningContext() = default;
    // The master's FMS folder, ending in a separator.
    virtual QString FMCShare() const = 0;
    // This PC is the FMS master: it publishes the exchange database in its
    // FMS folder for the others; every other PC keeps its own.
    virtual bool IsMaster() const = 0;
    virtual float CurrentOAT() const = 0;
    virtual float CurrentTAT() const = 0;
    virtual float CurrentAlt() const = 0;
    virtual float CurrentBaro() const = 0;
    virtual Pounds GrossWeight() const = 0;
    // Lever position of the newest record, 0 with the flaps up.
    virtual int16_t FlapIndex() const = 0;
    virtual QString ActiveWaypoint() const = 0;
    virtual double MapLat() const = 0;
    virtual double MapLon() const = 0;
    virtual const FlapDetentArray& FlapDetents() const = 0;
    // FMS: flight phase 0 INIT .. 8 COMPLETE; ratings 1..3.
    virtual int PhaseOfFlight() const = 0;
    // True once the route has been sequenced past a waypoint: it goes on from
    // that waypoint, whatever the phase still says.
    virtual bool FromPointPassed() const = 0;
    virtual int DerateTakeoff() const = 0;
    virtual void SetDerateTakeoff(int rating) = 0;
    virtual int DerateClimb() const = 0;
    virtual void SetDerateClimb(int rating) = 0;
    virtual float DxToActiveWaypoint() const = 0;
    // True when no top of climb lies at or after the leg of the waypoint.
    virtual bool IndexBeyondTC(const QString& waypoint) const = 0;
};

// Plain values, settable by tests and tools.
class FixedPlanningContext : public IPlanningContext {
public:
    FixedPlanningContext();
    QString share;
    bool master = true;
    float oat = 15, tat = 15, alt = 0, baro = 1013;
    Pounds grossWeight{0};
    int16_t flapIndex = 0;
    QString activeWaypoint;
    double mapLat = 0, mapLon = 0;
    FlapDetentArray detents{};
    int phase = 0, derateTakeoff = 1, derateClimb = 1;
    bool fromPointPassed = false;
    float dxToActive = 0;
    bool beyondTC = true;

    QString FMCShare() const override { return share; }
    bool IsMaster() const override { return master; }
    float CurrentOAT() const override { return oat; }
    float CurrentTAT() const override { return tat; }
    float CurrentAlt() const override { return alt; }
    float CurrentBaro() const override { return baro; }
    Pounds GrossWeight() const override { return grossWeight; }
    int16_t FlapIndex() const override { return flapIndex; }
    QString ActiveWaypoint() const override { return activeWaypoint; }
    double MapLat() const override { return mapLat; }
    double MapLon() const override { return mapLon; }
    const FlapDetentArray& FlapDetents() const override { return detents; }
    int PhaseOfFlight() const override { return phase; }
    bool FromPointPassed() const override { return fromPointPassed; }
    int DerateTakeoff() const override { return derateTakeoff; }
    void SetDerateTakeoff(int rating) override { derateTakeoff = rating; }
    int DerateClimb() const override { return derateClimb; }
    void SetDerateClimb(int rating) override { derateClimb = rating; }
    float DxToActiveWaypoint() const override { return dxToActive; }
    bool IndexBeyondTC(const QString&) const override { return beyondTC; }
};
