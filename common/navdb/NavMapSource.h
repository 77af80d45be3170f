#pragma once
#include <QString>
#include <array>
#include <cstdint>
#include "common/navdb/NavRecordset.h"

// One airport of the trip as the exchange database's Runways row gives it;
// the planner copies it into its airport objects.
struct TripAirportRow {
    QString AptIcao, AptName, RwNr;
    float rwlat = 0, rwlon = 0;
    int16_t AptVar = 0, RwAzim = 0, RwElev = 0, RwLgt = 0;
    bool IsDisc = false, IsMod = false;
};

// What the ND's map reads of the navigation data: the map window (centre,
// half-size, bounds and zoom, kept between calls) and the queries inside it.
// clsNav answers from the navigation and exchange databases; tests and
// benchmarks answer from rows held in memory.
class NavMapSource {
public:
    virtual ~NavMapSource() = default;

    // Map window. Assign MapLatitude and MapLongitude first: the bounds move
    // only when MapRadius is assigned.
    void SetMapLatitude(float latitude);
    void SetMapLongitude(float longitude) { mapLongitude_ = longitude; }
    void SetMapRadius(float radius);
    float MapLatitude() const { return mapLatitude_; }
    float MapLongitude() const { return mapLongitude_; }
    float MapRadius() const { return mapRadius_; }
    float CosMidLatitude() const { return cosMidLatitude_; }
    float MinLatitude() const { return minLatitude_; }
    float MaxLatitude() const { return maxLatitude_; }
    float MinLongitude() const { return minLongitude_; }
    float MaxLongitude() const { return maxLongitude_; }
    void SetMinLatitude(float v) { minLatitude_ = v; }
    void SetMaxLatitude(float v) { maxLatitude_ = v; }
    void SetMinLongitude(float v) { minLongitude_ = v; }
    void SetMaxLongitude(float v) { maxLongitude_ = v; }
    float ZoomFactor() const { return zoomFactor_; }
    void SetZoomFactor(float v) { zoomFactor_ = v; }

    // The window's longitudes as up to two plain intervals [west, east) of
    // -180..180: a window over the 180 degree meridian is split in two.
    // An unused second interval is empty (west above east).
    struct LongitudeBands {
        double west1 = 0, east1 = 0, west2 = 1, east2 = 0;
        bool Holds(double lon) const { return (lon >= west1 && lon < east1) || (lon >= west2 && lon < east2); }
    };
    LongitudeBands Bands() const;

    // The rows of a navigation table inside the map window; false with
    // `count` unchanged for no row or an unknown table.
    virtual bool GetMapElements(const QString& table, NavRecordset& rows, int32_t& count) = 0;
    // Every row of an exchange table; false with `count` unchanged without
    // a master, for no row or an unknown table.
    virtual bool GetProfElements(const QString& table, NavRecordset& rows, int32_t& count) = 0;
    // Departure, destination and alternate from the exchange Runways rows;
    // airports without a row keep their values. False when there is no row.
    virtual bool GetTripElements(std::array<TripAirportRow, 3>& airports) = 0;

private:
    float cosMidLatitude_ = 0, mapRadius_ = 0, mapLatitude_ = 0, mapLongitude_ = 0;
    float minLatitude_ = 0, maxLatitude_ = 0, minLongitude_ = 0, maxLongitude_ = 0;
    float zoomFactor_ = 0;
};
