#pragma once
#include <array>
#include <cstdint>
#include <vector>
#include "client/display/NdMapArrays.h"
#include "client/display/NdMapView.h"
#include "client/planning/RouteLegs.h"
#include "common/navdb/NavMapSource.h"

class INdMapControl;

// The host side of the ND's moving map: around a centre it queries the
// navigation data and the master's trip data, projects every position into
// map units, keeps what is worth showing at the range and overlay switches,
// colours and types it, and builds the leg lines of the flight plan and the
// intercept, "resolved" and runway lines. The arrays describe the last
// rebuild until the next; the caller hands them to the control. A rebuild
// reads the panel only through the view it is handed and gives back what it
// asks of it (the active waypoint, failure texts) as actions.
//
// Failures end the rebuild with "InitNavData: " and the description in the
// status bar; the arrays keep what was filled up to the failure.
class NdMapData {
public:
    // `legs`: the FMS legs; `nav`: the map window and its queries. Both
    // outlive this object.
    NdMapData(NavMapSource& nav, std::vector<RouteRecord>& legs);

    struct Request {
        // The plan from the FMS legs (true) or from the master's trip data.
        bool useRouteLegs = false;
        float centreLat = 0, centreLon = 0;
        float range = 0;  // half size of the map window, nautical miles
        float boxX = 0, boxY = 0;
        // The aircraft, placed on the map in PLAN mode only.
        float aircraftLat = 0, aircraftLon = 0;
    };
    struct Result {
        // Rows the database queries returned, before any filtering.
        int32_t symbolCount = 0;
        // The index of the last leg line; the extra lines lie beyond it.
        int lineBound = -1;
        bool iconSet = false;
        float iconX = 0, iconY = 0;
        // What the rebuild asks of the panel.
        NdMapActions Do;
    };
    Result InitNavData(const INdMapControl& nd, const Request& request, const NdMapView& view);

    const NdMapArrays& Arrays() const { return a_; }
    const std::vector<RouteRecord>& MapRoute() const { return route_; }
    const std::array<TripAirportRow, 3>& TripAirports() const { return trip_; }
    NavMapSource& MapNav() { return nav_; }

private:
    void Build(const INdMapControl& nd, const Request& r, Result& out);
    void TakePlanRows();
    void AddSymbols(const INdMapControl& nd, const Request& r, NavRecordset& rows, const QString& kind, int& s);
    void AddPlanSymbols(int& s);
    void TypeLegStart(int i, int32_t symbolCount);
    void AddInterceptLine();
    void AddResolvedLine();
    void AddRunwayLines(const Request& r);
    void LineBetween(int line, float lat1, float lon1, float lat2, float lon2);

    NavMapSource& nav_;
    // The rebuild under way.
    NdMapTurn turn_;
    std::vector<RouteRecord>& legs_;
    NdMapArrays a_;
    std::vector<RouteRecord> route_ = std::vector<RouteRecord>(1);
    NavRecordset planRows_;
    int32_t planCount_ = 0;
    std::array<TripAirportRow, 3> trip_{};
    int modified_ = 0, discontinuities_ = 0;
};
