#pragma once
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVector>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include "common/navdb/NavRecordset.h"

class clsApt;
class NavMapCopy;
struct RouteRecord;

// The searches that route building, the plan import and the CDU's intercept
// ask of the navigation database (the handle the planner's set-up opens).
// Every ident and number is a bound parameter, every table name one of the
// known tables; idents compare without regard to case or trailing blanks.
class Navigate {
public:
    // One navaid of an area search: Id, Type, Lat, Lon, Name, Freq, Elev, Var
    // in columns 0..7; columns 8 and 9 stay empty.
    using AreaItem = std::array<QVariant, 10>;

    struct Position {
        float Lat = 0, Lon = 0;
    };

    // `mapCopy`: the in-memory copy of the file's map tables that the handle
    // shares with the ND's (or none).
    explicit Navigate(QSqlDatabase navDb, std::shared_ptr<const NavMapCopy> mapCopy = nullptr);

    // Navaids with MinLat <= Lat < MaxLat and MinLon <= Lon < MaxLon, in the
    // table's order, followed by two empty rows. False with `items`
    // untouched when there is none. Answered from the shared copy once it is
    // whole, from the file until then: the caller never waits for the copy.
    bool GetNavaidsInArea(float minLat, float maxLat, float minLon, float maxLon, QVector<AreaItem>& items) const;

    // The airway's points after `entryFix` up to and including `exitFix`, in
    // flight order. Positions compare as numbers when both are numbers. No
    // rows (count 0) when either fix is not on the airway or both are the same.
    NavRecordset GetAirwayLegs(const QString& airway, const QString& entryFix, const QString& exitFix,
                               int& count) const;

    // The row of a trip waypoint: the table by its type ("APT", "INT", "RWY",
    // any other a navaid; blanks around it ignored), the first row with the
    // ident whose whole-degree latitude and longitude each lie within 1 of
    // the waypoint's. `name` becomes the row's name, or the ident (a runway:
    // its airport) when the row has none. False with `rows` at its end when
    // no row qualifies.
    bool FindFix(const QString& ident, const QString& type, float lat, float lon, NavRecordset& rows,
                 QString& name) const;

    // The rows of a known table (Airports, Runways, Navaids, Fixes) with the
    // ident, southernmost first (then westernmost); the position given does
    // not enter the choice.
    bool FindNearestById(const QString& table, const QString& ident, NavRecordset& rows, float lat, float lon) const;

    // Where the line from `from` on the bearing meets the line through
    // `mapCentre` on bearing 230, latitude and longitude taken as plane
    // coordinates. Nothing for parallel lines or a bearing that is no number.
    static std::optional<Position> IntersectBearing(const QString& bearing, Position from, Position mapCentre);

    // Airway positions: numerically when both are whole numbers, else as text.
    static int ComparePos(const QString& a, const QString& b);

    // --- Route building: the trip's waypoints into RouteLegs ---

    // The area of the built route and the navaids inside it.
    struct RouteArea {
        QVector<float> lats, lons;  // sorted, entries 1..count
        float south = 0, north = 0, west = 0, east = 0;
        QVector<AreaItem> items;
    };
    // What a build reads besides the trip list and the database. `report`
    // hears every waypoint the build could not place as planned.
    struct RouteInputs {
        const clsApt* dep = nullptr;
        const clsApt* des = nullptr;
        int phase = 0;
        bool fromPointPassed = false;
        float dxToActiveWaypoint = 0;
        std::function<void(const QString&)> report;
    };

    // Rebuilds RouteLegs from TripWaypointList: record 0 the departure runway
    // (phases 0..2, until a waypoint is passed) or the present position, the
    // expanded waypoints, the end of descent and the destination runway at
    // `lastIndex`, one spare record after it. `totalDistance` comes back as
    // the whole miles to the end of descent less what lies behind the
    // aircraft. Waypoints the database does not know leave the trip list
    // (each one reported).
    void BuildRoute(const RouteInputs& in, RouteArea& area, int32_t& totalDistance, int16_t& lastIndex) const;
    // The box around records 0..P widened by half a degree, its navaids, and
    // the end-of-descent record at P + 1 (appended whether or not navaids
    // were found; false with the box "Fillitemarray failed in ReadArea"
    // when there were none).
    bool ReadArea(int P, const clsApt& des, RouteArea& area, const std::function<void(const QString&)>& report) const;
    // Appends the airport's runway record at K + 1 with the leg from record K
    // (start in radians); the end position comes back in radians.
    static void BuildAlternateRoute(const clsApt& apt, int K, int32_t totalDistance, double lat1, double lon1,
                                    double& lat2, double& lon2);
    // Variation and kind carried from one build to the next; empty at start.
    static void ResetCarry();
    // The figures of the leg from `from` to `to`, as the route builder sets
    // them: `from`'s CrsOut, TT, MH, MHWhole and vertex, `to`'s CrsIn and
    // DxInt. Positions and the accumulated figures stay.
    static void SetLegFigures(RouteRecord& from, RouteRecord& to);

private:
    bool NavaidsFromCopy(float minLat, float maxLat, float minLon, float maxLon, QVector<AreaItem>& found) const;

    QSqlDatabase db_;
    std::shared_ptr<const NavMapCopy> mapCopy_;
};
