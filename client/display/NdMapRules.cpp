#include "client/display/NdMapRules.h"
#include <cmath>

float NdMapRules::LonDelta(float lon, float centre)
{
    // A map over the 180 degree meridian keeps the far side next to it.
    double d = std::fmod(static_cast<double>(lon) - centre, 360.0);
    if (d >= 180.0)
        d -= 360.0;
    else if (d < -180.0)
        d += 360.0;
    return static_cast<float>(d);
}

float NdMapRules::MapX(const NavMapSource& window, float lon)
{
    return LonDelta(lon, window.MapLongitude()) * window.CosMidLatitude() * window.ZoomFactor();
}

float NdMapRules::MapY(const NavMapSource& window, float lat)
{
    return (lat - window.MapLatitude()) * window.ZoomFactor();
}

bool NdMapRules::IsOnMapDisplay(const QString& dispType, float mapYOffset, float x, float y)
{
    if (dispType == QLatin1String("1"))
        return std::sqrt(x * x + y * y) < 15.0f;
    if (dispType == QLatin1String("CENT"))
        return x > -16.5f && x < 16.5f && y > -17.0f && y < 16.0f;
    if (dispType == QLatin1String("EXP")) {
        const float dy = y + 2 * mapYOffset;
        return x > -16.5f && x < 16.5f && y > mapYOffset && std::sqrt(x * x + dy * dy) < 16.5f;
    }
    return false;
}

bool NdMapRules::IsMapSymbolWanted(const QString& kind, float x, float y, float boxX, float boxY, int navRange,
                                   const Overlays& o)
{
    if (!(std::fabs(x) < boxX && std::fabs(y) < boxY))
        return false;
    if (kind == QLatin1String("APT"))
        return o.airports && (o.ndRange <= 80 || navRange >= 100);
    if (kind == QLatin1String("INT"))
        return o.waypoints && o.ndRange <= 40;
    return o.stations && (o.ndRange <= 40 || navRange >= 50);
}

NdMapRules::RunwayLine NdMapRules::GetRunwayLine(const TripAirportRow& apt)
{
    constexpr double pi = 3.14159265358979;
    const float h = static_cast<float>(apt.RwLgt * 0.305 / 3704);
    double c = std::cos(pi * apt.rwlat / 180);
    // At a pole every longitude is the runway's: keep the line finite.
    if (std::fabs(c) < 1e-6)
        c = 1e-6;
    const double a = pi + pi * apt.RwAzim / 180;
    RunwayLine r;
    r.lat1 = static_cast<float>(apt.rwlat - std::cos(a) * (h + 15) / 60);
    r.lon1 = static_cast<float>(apt.rwlon - std::sin(a) * (h + 15) / (c * 60));
    r.lat2 = static_cast<float>(apt.rwlat - std::cos(a) * (h - 15) / 60);
    r.lon2 = static_cast<float>(apt.rwlon - std::sin(a) * (h - 15) / (c * 60));
    r.azimuth = apt.RwAzim;
    return r;
}
