#pragma once
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

// What one rebuild or step of the ND's map reads of the panel around it: the
// decoded flight state, the overlay switches, the master arrangement, the
// map requests shared with the planner and the commands, and whether the
// status bar speaks. The panel fills it before each call; tests give plain
// values.
struct NdMapView {
    float HeadingSmooth = 0;
    float MagVariation = 0;
    // The aircraft position of the newest record, degrees.
    double MapLat = 0, MapLon = 0;
    int NdRange = 0;
    bool ShowStations = false, ShowWaypoints = false, ShowAirports = false;
    // Set when the ND is built: the range factor of its mode and the half
    // sizes of the box in which database symbols are accepted, map units.
    float MapScaleFactor = 0;
    float MapBoxX = 0, MapBoxY = 0;

    bool HasMaster = false;
    bool IsMaster = false;
    bool MainWindowLoaded = false;
    // The master's FMS folder as configured ("\\host\Vantrel\FMS\") and this
    // PC's flag file name in it.
    QString FMCShare;
    QString NDFile;

    float PlanLat = 0, PlanLon = 0;
    bool UpdateMap = false;
    QString ActiveWaypoint;
    // Failure texts reach panel 2 of the status bar only while connected.
    bool StatusShown = false;
};

// What the map asks of the panel after a call, for the caller to carry out:
// only what is set changes.
struct NdMapActions {
    struct Point {
        float Lat = 0, Lon = 0;
    };
    std::optional<bool> UpdateMap;
    // The point PLAN mode centres on.
    std::optional<Point> PlanPoint;
    std::optional<QString> ActiveWaypoint;
    // The FMS holds the master's executed plan.
    bool Executed = false;
    // The master's executed plan, read on its flag or at this PC's start,
    // holds no legs (its last run's route was cleared), or holds legs again.
    std::optional<bool> MasterRouteMissing;
    // One-line files for the master's folder (name, text), in order;
    // failures are ignored.
    std::vector<std::pair<QString, QString>> MasterFiles;
    // Texts for panel 2 of the status bar, in order (given only while it is
    // shown).
    QStringList Reports;
};

// One call of the map: the view it was handed, as its own requests leave it,
// and those requests.
struct NdMapTurn {
    NdMapView View;
    NdMapActions Do;

    void SetUpdateMap(bool v)
    {
        View.UpdateMap = v;
        Do.UpdateMap = v;
    }
    void SetPlanPoint(float lat, float lon)
    {
        View.PlanLat = lat;
        View.PlanLon = lon;
        Do.PlanPoint = NdMapActions::Point{lat, lon};
    }
    void SetActiveWaypoint(const QString& ident)
    {
        View.ActiveWaypoint = ident;
        Do.ActiveWaypoint = ident;
    }
    void WriteMasterFile(const QString& name, const QString& value) { Do.MasterFiles.emplace_back(name, value); }
    // True when the text is shown.
    bool Report(const QString& text)
    {
        if (!View.StatusShown)
            return false;
        Do.Reports << text;
        return true;
    }
    // What a part of the call asked, as if asked here.
    void Take(const NdMapActions& a)
    {
        if (a.UpdateMap)
            SetUpdateMap(*a.UpdateMap);
        if (a.PlanPoint)
            SetPlanPoint(a.PlanPoint->Lat, a.PlanPoint->Lon);
        if (a.ActiveWaypoint)
            SetActiveWaypoint(*a.ActiveWaypoint);
        Do.Executed = Do.Executed || a.Executed;
        Do.MasterFiles.insert(Do.MasterFiles.end(), a.MasterFiles.begin(), a.MasterFiles.end());
        Do.Reports << a.Reports;
    }
};
