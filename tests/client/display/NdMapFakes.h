#pragma once
// A recording ND control and a panel of plain values for the map's tests.
#include <QDir>
#include <QFile>
#include <QStringList>
#include "client/display/INdMapControl.h"
#include "client/display/NdMapData.h"
#include "client/display/NdMapUpdate.h"
#include "client/display/NdMapView.h"
#include "common/classic/RuntimeError.h"

class FakeNdMapControl : public INdMapControl {
public:
    QString mode = QStringLiteral("MAP"), dispType = QStringLiteral("CENT");
    float mapSize = 20, yOffset = 0;
    bool navMap = true;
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
    bool HasNavMap() const override { return navMap; }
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

// The panel around the map as plain values: it hands the map its view and
// carries out the actions the map gives back.
class FakeNdMapHost {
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
    // What the CDU is told of the master's executed route: missing or back.
    std::optional<bool> routeMissing;
    // What the status bar shows; nothing while the link is down.
    QStringList reports;
    bool linkUp = true;
    // Master files go into `share` when it is set.
    QStringList written;

    NdMapView View() const
    {
        NdMapView v;
        v.HeadingSmooth = heading;
        v.MagVariation = variation;
        v.MapLat = lat;
        v.MapLon = lon;
        v.NdRange = range;
        v.ShowStations = stations;
        v.ShowWaypoints = waypoints;
        v.ShowAirports = airports;
        v.MapScaleFactor = factor;
        v.MapBoxX = boxX;
        v.MapBoxY = boxY;
        v.HasMaster = hasMaster;
        v.IsMaster = isMaster;
        v.MainWindowLoaded = loaded;
        v.FMCShare = share;
        v.NDFile = ndFile;
        v.PlanLat = planLat;
        v.PlanLon = planLon;
        v.UpdateMap = updateMap;
        v.ActiveWaypoint = active;
        v.StatusShown = linkUp;
        return v;
    }
    void Apply(const NdMapActions& a)
    {
        if (a.PlanPoint) {
            planLat = a.PlanPoint->Lat;
            planLon = a.PlanPoint->Lon;
        }
        if (a.UpdateMap)
            updateMap = *a.UpdateMap;
        if (a.ActiveWaypoint)
            active = *a.ActiveWaypoint;
        executed = executed || a.Executed;
        if (a.MasterRouteMissing)
            routeMissing = *a.MasterRouteMissing;
        for (const auto& [name, value] : a.MasterFiles) {
            written << name + "=" + value;
            if (share.isEmpty())
                continue;
            QFile f(QDir(share).filePath(name));
            if (f.open(QIODevice::WriteOnly))
                f.write(value.toLatin1() + "\r\n");
        }
        reports << a.Reports;
    }
};

// The map's data and update as the panel drives them: each call hands the
// fake panel's view and carries out what comes back.
class HostedNdMapData {
public:
    HostedNdMapData(NavMapSource& nav, FakeNdMapHost& panel, std::vector<RouteRecord>& legs)
        : map(nav, legs), host(panel)
    {
    }
    NdMapData::Result InitNavData(const INdMapControl& nd, const NdMapData::Request& request)
    {
        NdMapData::Result r = map.InitNavData(nd, request, host.View());
        host.Apply(r.Do);
        return r;
    }
    const NdMapArrays& Arrays() const { return map.Arrays(); }
    const std::vector<RouteRecord>& MapRoute() const { return map.MapRoute(); }
    const std::array<TripAirportRow, 3>& TripAirports() const { return map.TripAirports(); }

    NdMapData map;
    FakeNdMapHost& host;
};

class HostedNdMapUpdate {
public:
    HostedNdMapUpdate(HostedNdMapData& data, FakeNdMapHost& panel, std::vector<RouteRecord>& legs,
                      std::unique_ptr<NdShareReader> reader = nullptr)
        : update(data.map, legs, std::move(reader)), host(panel)
    {
    }
    void UpdateNdMap(INdMapControl& nd) { host.Apply(update.UpdateNdMap(nd, host.View())); }
    std::optional<int> CycleWaypoints(int step)
    {
        const NdMapActions a = update.CycleWaypoints(step, host.View());
        host.Apply(a);
        if (!a.PlanPoint)
            return std::nullopt;
        return update.PlanIndex();
    }
    int StepWaypoints(const QString& value)
    {
        host.Apply(update.StepWaypoints(value, host.View()));
        return update.ShownIndex();
    }
    void PlanStepTick() { host.Apply(update.PlanStepTick(host.View())); }
    void SetTripMirror(const QString& path) { update.SetTripMirror(path); }
    void SetClock(std::function<qint64()> clock) { update.SetClock(std::move(clock)); }
    int PlanIndex() const { return update.PlanIndex(); }
    float MapRange() const { return update.MapRange(); }
    NdShareReader& Reader() { return update.Reader(); }

    NdMapUpdate update;
    FakeNdMapHost& host;
};
