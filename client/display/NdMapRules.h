#pragma once
#include <QString>
#include "common/navdb/NavMapSource.h"

// The map's small rules: where a point lies in map units, whether it lies in
// the drawn area, whether a database item is worth showing at the range,
// and where a runway's centre line runs.
class NdMapRules {
public:
    // lon - centre in degrees, taken the short way round the globe.
    static float LonDelta(float lon, float centre);
    // Map units east and north of the window's centre (CosMidLatitude and
    // ZoomFactor of the window).
    static float MapX(const NavMapSource& window, float lon);
    static float MapY(const NavMapSource& window, float lat);

    // Inside the drawn map area of the display type: a circle of 15 for "1",
    // a box for "CENT", the arc above the origin for "EXP"; never for others.
    static bool IsOnMapDisplay(const QString& dispType, float mapYOffset, float x, float y);

    struct Overlays {
        bool stations = true, waypoints = true, airports = true;
        int ndRange = 40;
    };
    // Inside the box (|x| < boxX, |y| < boxY) and shown at the range: airports
    // ("APT") up to 80 NM or with navRange >= 100, fixes ("INT") up to 40 NM,
    // any other kind by the station rule (up to 40 NM or navRange >= 50);
    // each only while its overlay is on.
    static bool IsMapSymbolWanted(const QString& kind, float x, float y, float boxX, float boxY, int navRange,
                                  const Overlays& overlays);

    // A 30-mile centre line whose middle lies half the runway length along
    // the runway heading from the runway position: end 1 h + 15 NM along the
    // heading, end 2 h - 15 NM along it.
    struct RunwayLine {
        float lat1 = 0, lon1 = 0, lat2 = 0, lon2 = 0, azimuth = 0;
    };
    static RunwayLine GetRunwayLine(const TripAirportRow& apt);
};
