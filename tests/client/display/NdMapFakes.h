#pragma once
// A recording ND control and a panel of plain values for the map's tests.
#include <QDir>
#include <QFile>
#include <QStringList>
#include "client/display/INdMapControl.h"
#include "client/display/INdMapHost.h"
#include "common/classic/RuntimeError.h"

class FakeNdMapControl : public INdMapControl {
public:
    QString mode = QStringLiteral("MAP"), dispType = QStringLiteral("CENT");
    float mapSize = 20, yOffset = 0;
    struct Transform {
        float dX, dY, crs;
    };
    QList<Transform> transforms;
    QStringList calls;  // the map layer calls in order
    NdMapArrays symbols, lines;
    float iconHeading = 0, iconX = 0, iconY = 0;
    bool failSymbols = false;

    QString Mode() const override { return mode; }
    QString DispType() const override { return dispType; }
    float MapSize() const override { return mapSize; }
    float MapYOffset() const override { return yOffset; }
    void SetMapTransformationXYR(float dX, float dY, float crs) override { transforms << Transform{dX, dY, crs}; }
    void SetSymbols_6(const NdMapArrays& a, float) override
    {
        if (failSymbols)
            throw RuntimeError(9);
        calls << QStringLiteral("SetSymbols_6");
        symbols = a;
    }
    void SetMapLabels(const NdMapArrays&, float) override { calls << QStringLiteral("SetMapLabels"); }
    void SetLines_6(const NdMapArrays& a) override
    {
        calls << QStringLiteral("SetLines_6");
        lines = a;
    }
    void ClearSymbols() override { calls << QStringLiteral("ClearSymbols"); }
    void ClearMapLabels() override { calls << QStringLiteral("ClearMapLabels"); }
    void ClearLines() override { calls << QStringLiteral("ClearLines"); }
    bool SetPlanIcon(float heading, float x, float y) override
    {
        calls << QStringLiteral("SetPlanIcon");
        if (!hasPlanIcon)
            return false;
        iconHeading = heading;
        iconX = x;
        iconY = y;
        return true;
    }
    bool hasPlanIcon = true;
    int Rebuilds() const
    {
        return static_cast<int>(calls.count(QStringLiteral("SetLines_6")) + calls.count(QStringLiteral("ClearLines")));
    }
};

class FakeNdMapHost : public INdMapHost {
public:
    float heading = 0, variation = 0;
    double lat = 0, lon = 0;
    int range = 40;
    bool stations = true, waypoints = true, airports = true;
    float factor = 3.43f, boxX = 19, boxY = 19;
    bool hasMaster = false, isMaster = false, loaded = true;
    QString share, ndFile = QStringLiteral("ND_PC2");
    float planLat = 0, planLon = 0;
    bool updateMap = false;
    QString active;
    bool executed = false;
    QStringList reports;
    // Master files go into `share` when it is set.
    QStringList written;

    float HeadingSmooth() const override { return heading; }
    float MagVariation() const override { return variation; }
    double MapLat() const override { return lat; }
    double MapLon() const override { return lon; }
    int NdRange() const override { return range; }
    bool ShowStations() const override { return stations; }
    bool ShowWaypoints() const override { return waypoints; }
    bool ShowAirports() const override { return airports; }
    float MapScaleFactor() const override { return factor; }
    float MapBoxX() const override { return boxX; }
    float MapBoxY() const override { return boxY; }
    bool HasMaster() const override { return hasMaster; }
    bool IsMaster() const override { return isMaster; }
    bool MainWindowLoaded() const override { return loaded; }
    QString FMCShare() const override { return share; }
    QString NDFile() const override { return ndFile; }
    float PlanLat() const override { return planLat; }
    float PlanLon() const override { return planLon; }
    void SetPlanPoint(float la, float lo) override
    {
        planLat = la;
        planLon = lo;
    }
    bool UpdateMap() const override { return updateMap; }
    void SetUpdateMap(bool v) override { updateMap = v; }
    QString ActiveWaypoint() const override { return active; }
    void SetActiveWaypoint(const QString& ident) override { active = ident; }
    void SetExecuted() override { executed = true; }
    void WriteMasterFile(const QString& name, const QString& value) override
    {
        written << name + "=" + value;
        if (share.isEmpty())
            return;
        QFile f(QDir(share).filePath(name));
        if (f.open(QIODevice::WriteOnly))
            f.write(value.toLatin1() + "\r\n");
    }
    // What the status bar shows; nothing while the link is down.
    bool Report(const QString& text) override
    {
        if (linkUp)
            reports << text;
        return linkUp;
    }
    bool linkUp = true;
};
