#include "client/fms/FmsPlainRoute.h"

#include <algorithm>
#include <cmath>

namespace FmsPlainRoute {

namespace {
constexpr double kRad = 0.0174532930056254;
constexpr double kDeg = 57.295777918682;

RouteRecord RunwayPoint(const clsApt& airport)
{
    RouteRecord r;
    r.SetIdent(airport.RwNr);
    r.Name = airport.AptIcao;
    r.Type = QStringLiteral("RWY");
    r.Lat = airport.rwlat;
    r.Lon = airport.rwlon;
    r.Var = airport.AptVar;
    return r;
}
}  // namespace

double Course(double lat1, double lon1, double lat2, double lon2)
{
    const double p1 = lat1 * kRad, p2 = lat2 * kRad, dl = (lon2 - lon1) * kRad;
    const double y = std::sin(dl) * std::cos(p2);
    const double x = std::cos(p1) * std::sin(p2) - std::sin(p1) * std::cos(p2) * std::cos(dl);
    double c = std::atan2(y, x) * kDeg;
    if (c < 0)
        c += 360.0;
    return c;
}

double Distance(double lat1, double lon1, double lat2, double lon2)
{
    const double p1 = lat1 * kRad, p2 = lat2 * kRad, dl = (lon2 - lon1) * kRad;
    const double c = std::sin(p1) * std::sin(p2) + std::cos(p1) * std::cos(p2) * std::cos(dl);
    return std::acos(std::clamp(c, -1.0, 1.0)) * kDeg * 60.0;
}

void Build(clsTrip& trip, const std::vector<TripWaypoint>& waypoints, std::vector<RouteRecord>& legs)
{
    RouteRecord from = !legs.empty() && !legs[0].Ident.trimmed().isEmpty() ? legs[0] : RunwayPoint(trip.dep());
    std::vector<RouteRecord> fresh{from};
    for (size_t i = 1; i < waypoints.size(); ++i) {
        const TripWaypoint& w = waypoints[i];
        RouteRecord r;
        r.SetIdent(w.ID);
        r.Name = w.Name;
        r.Type = w.Type;
        r.Lat = w.Lat;
        r.Lon = w.Lon;
        r.Via = w.Via;
        r.IsDisc = w.IsDisc;
        r.IsMod = w.IsMod;
        fresh.push_back(r);
    }
    RouteRecord dest = RunwayPoint(trip.Des());
    dest.Via = QStringLiteral("DIRECT");
    dest.IsDisc = trip.Des().IsDisc;
    fresh.push_back(dest);
    double acc = 0;
    for (size_t i = 1; i < fresh.size(); ++i) {
        RouteRecord& a = fresh[i - 1];
        RouteRecord& b = fresh[i];
        const float crs = static_cast<float>(Course(a.Lat, a.Lon, b.Lat, b.Lon));
        a.CrsOut = crs;
        a.TT = crs;
        a.MH = crs - a.Var;
        a.MHWhole = static_cast<int16_t>(std::lround(a.MH));
        b.CrsIn = crs;
        b.DxInt = static_cast<float>(Distance(a.Lat, a.Lon, b.Lat, b.Lon));
        acc += b.DxInt;
        b.DxAc = static_cast<float>(acc);
    }
    fresh.emplace_back();
    fresh.back().Ident = QStringLiteral("     ");
    legs = std::move(fresh);
}

}  // namespace FmsPlainRoute
