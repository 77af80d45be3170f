#pragma once
#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <memory>
#include <optional>
#include "client/display/NdMapView.h"

class NavMapSource;
class NavRecordset;
class NdMapData;
class NdMapUpdate;
class NdShareReader;
class UserTridomo;
class frmPanel;

// The ND's moving map on the panel window: the map data, its update and the
// panel's side of both. The panel's own navigation data (clsNav on the
// navigation database and the master's trip database) is opened on first
// use; tests and tools may hand another source first. Each call hands the
// map a view of the panel and carries out the actions it gives back.
class PanelNdMap {
public:
    explicit PanelNdMap(frmPanel& panel);
    ~PanelNdMap();
    PanelNdMap(const PanelNdMap&) = delete;
    PanelNdMap& operator=(const PanelNdMap&) = delete;

    // Hands the map its data (kept by the caller) and, for tests, the
    // reader of the shared folder.
    void SetSource(NavMapSource* source, std::unique_ptr<NdShareReader> reader = nullptr);
    // A new navigation database was put in place: the panel's own data open
    // the new file and the map is drawn again. A source handed in stays.
    void ReopenNavData();
    // The PerfData rows of the master's exchange database, read through the
    // map's own navigation data; false without rows or without that data.
    bool ReadPerformanceData(NavRecordset& rows, int16_t& count);

    // The decoded state the map reads; the panel tick writes it.
    float Heading = 0, Variation = 0;
    bool Stations = false, Waypoints = false, Airports = false;
    // The FMS holds the master's executed plan.
    bool Executed = false;

    // The ND's first map, when the ND is built: true when symbols or lines
    // came back, which then are on the control.
    bool InitGlassMap(UserTridomo& nd, float range, float boxX, float boxY, int& symbols, int& lines);
    void UpdateNdMap(UserTridomo& nd);
    std::optional<int> CycleWaypoints(int step);
    int StepWaypoints(const QString& value);
    void PlanStepTick();
    NdMapData& Data();
    NdMapUpdate& Update();

    // What the map reads of the panel now, and the panel's side of what it
    // asks.
    NdMapView View() const;
    void Apply(const NdMapActions& a);
    // A failure text for panel 2 of the status bar; true when it was shown
    // (only while connected).
    bool Report(const QString& text);

private:
    void Open();

    frmPanel& panel_;
    std::unique_ptr<NavMapSource> ownSource_;
    NavMapSource* source_ = nullptr;
    QString openedShare_;
    bool openedFollower_ = false;
    std::unique_ptr<QTemporaryDir> mirrorDir_;
    std::unique_ptr<NdShareReader> reader_;
    std::unique_ptr<NdMapData> data_;
    std::unique_ptr<NdMapUpdate> update_;
};
