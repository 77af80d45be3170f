#pragma once
#include <QString>

// What the ND's map reads and writes of the panel: the decoded flight state,
// the overlay switches, the master arrangement, the map requests shared with
// the planner and the commands, and the status bar. The panel answers;
// tests give plain values.
class INdMapHost {
public:
    virtual ~INdMapHost() = default;

    virtual float HeadingSmooth() const = 0;
    virtual float MagVariation() const = 0;
    // The aircraft position of the newest record, degrees.
    virtual double MapLat() const = 0;
    virtual double MapLon() const = 0;
    virtual int NdRange() const = 0;
    virtual bool ShowStations() const = 0;
    virtual bool ShowWaypoints() const = 0;
    virtual bool ShowAirports() const = 0;
    // Set when the ND is built: the range factor of its mode and the half
    // sizes of the box in which database symbols are accepted, map units.
    virtual float MapScaleFactor() const = 0;
    virtual float MapBoxX() const = 0;
    virtual float MapBoxY() const = 0;

    virtual bool HasMaster() const = 0;
    virtual bool IsMaster() const = 0;
    virtual bool MainWindowLoaded() const = 0;
    // The master's FMS folder as configured ("\\host\Vantrel\FMS\") and this
    // PC's flag file name in it.
    virtual QString FMCShare() const = 0;
    virtual QString NDFile() const = 0;

    virtual float PlanLat() const = 0;
    virtual float PlanLon() const = 0;
    virtual void SetPlanPoint(float lat, float lon) = 0;
    virtual bool UpdateMap() const = 0;
    virtual void SetUpdateMap(bool v) = 0;
    virtual QString ActiveWaypoint() const = 0;
    virtual void SetActiveWaypoint(const QString& ident) = 0;
    // The FMS holds the master's executed plan.
    virtual void SetExecuted() = 0;
    // A one-line file in the master's folder; failures are ignored.
    virtual void WriteMasterFile(const QString& name, const QString& value) = 0;
    // A failure text for panel 2 of the status bar; true when it was shown
    // (only while connected).
    virtual bool Report(const QString& text) = 0;
};
