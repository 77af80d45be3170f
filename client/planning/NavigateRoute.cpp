// Route building: the trip's waypoints expanded into RouteLegs with the
// great-circle figures of every leg, the end of descent and the runways.
#include <algorithm>
#include <cmath>
#include "client/planning/Navigate.h"
#include "client/planning/PerfMath.h"
#include "client/planning/PlanningContext.h"
#include "client/planning/RouteLegs.h"
#include "client/planning/clsApt.h"
#include "client/planning/clsTrip.h"
#include "common/helpers/modMainHelpers.h"
#include "common/log/Log.h"
#include "platform/dialogs/Dialogs.h"

namespace {

constexpr double kPi = 3.14159265358979;
constexpr double kRadToDeg = 57.295777918682;
constexpr double kNoAngle = 7E-07;

const QString kDirect = QStringLiteral("DIRECT");
const QString kRunway = QStringLiteral("RWY    ");
const QString kAirport = QStringLiteral("APT    ");
const QString kPseudo = QStringLiteral("PRF    ");

// The variation and the kind text of the last waypoint expanded; they
// outlive a build so that the first waypoint of the next one inherits them.
struct Carry {
    int16_t var = 0;
    QString kind;
};
Carry& CarryState()
{
    static Carry carry;
    return carry;
}

double Acos(double x)
{
    // A pole or a leg of no length makes the quotient inf or NaN; the
    // replacement keeps the figures finite.
    if (std::isnan(x))
        x = 0;
    return modMain::ArcCos(x).ToDouble();
}

float HalfUp(double value) { return static_cast<float>(PerfMath::HalfUp(value)); }

// A whole number, a half going to the even neighbour.
int32_t Even(double value)
{
    if (!std::isfinite(value))
        return 0;
    return static_cast<int32_t>(std::clamp(std::rint(value), -2147483648.0, 2147483647.0));
}

double NumberOf(const QVariant& value)
{
    bool ok = false;
    const double number = value.toString().trimmed().toDouble(&ok);
    return ok && std::isfinite(number) ? number : 0;
}

// The great-circle figures of one leg, start and end in radians.
struct Leg {
    double a1 = 0, a2 = 0;
    float dist = 0, A1 = 0, A2 = 0;
    bool east = false;
    double vertexLat = 0, vertexLon = 0;
};

Leg LegBetween(double lat1, double lon1, double lat2, double lon2)
{
    Leg leg;
    double d = Acos(std::sin(lat1) * std::sin(lat2) + std::cos(lat1) * std::cos(lat2) * std::cos(lon2 - lon1));
    // The same point twice: the cosine sum may miss 1 by a rounding step,
    // which would leave a course of noise instead of the replacement angle.
    if (d == 0 || (lat1 == lat2 && lon1 == lon2))
        d = kNoAngle;
    leg.dist = static_cast<float>(d * 60 * 180 / kPi);
    leg.a1 = Acos((std::sin(lat2) - std::sin(lat1) * std::cos(d)) / (std::cos(lat1) * std::sin(d)));
    leg.A1 = static_cast<float>(leg.a1 * kRadToDeg);
    leg.vertexLat = Acos(std::cos(lat1) * std::sin(leg.a1));
    leg.a2 = Acos((std::sin(lat1) - std::sin(lat2) * std::cos(d)) / (std::cos(lat2) * std::sin(d)));
    leg.A2 = static_cast<float>(leg.a2 * kRadToDeg);
    // East is the shorter way round: a leg from 179 E to 179 W runs east.
    double dLon = std::remainder(lon2 - lon1, 2 * kPi);
    if (dLon == -kPi)
        dLon = kPi;
    leg.east = dLon > 0;
    const double tanV = std::tan(leg.vertexLat);
    if (tanV == 0 || !std::isfinite(tanV)) {
        // Along the equator the vertex has no one longitude.
        leg.vertexLon = lon1;
    } else if (leg.east) {
        leg.vertexLon = leg.a1 < leg.a2 ? lon1 + Acos(std::tan(lat1) / tanV) : lon2 - Acos(std::tan(lat2) / tanV);
    } else {
        leg.vertexLon = leg.a1 < leg.a2 ? lon1 - Acos(std::tan(lat1) / tanV) : lon2 + Acos(std::tan(lat2) / tanV);
    }
    return leg;
}

void SetCourses(RouteRecord& from, RouteRecord& to, const Leg& leg)
{
    if (leg.east) {
        from.CrsOut = HalfUp(leg.A1);
        to.CrsIn = HalfUp(180 - double(leg.A2));
    } else {
        from.CrsOut = HalfUp(360 - double(leg.A1));
        to.CrsIn = HalfUp(180 + double(leg.A2));
    }
    from.TT = HalfUp((double(from.CrsOut) + to.CrsIn) / 2);
    from.VertexLat = static_cast<float>(leg.vertexLat);
    from.VertexLon = static_cast<float>(leg.vertexLon);
}

// Writes the record at the spare place and keeps one spare after it.
RouteRecord& Append(std::vector<RouteRecord>& legs, int& next)
{
    if (static_cast<int>(legs.size()) <= next)
        legs.resize(static_cast<std::size_t>(next) + 1);
    legs.emplace_back();
    return legs[static_cast<std::size_t>(next++)];
}

}  // namespace

void Navigate::ResetCarry() { CarryState() = Carry{}; }

void Navigate::SetLegFigures(RouteRecord& from, RouteRecord& to)
{
    const Leg leg = LegBetween(from.Lat * kPi / 180, from.Lon * kPi / 180, to.Lat * kPi / 180, to.Lon * kPi / 180);
    SetCourses(from, to, leg);
    from.MH = from.TT - from.Var;
    from.MHWhole = static_cast<int16_t>(std::clamp(Even(from.MH), -32768, 32767));
    to.DxInt = HalfUp(leg.dist);
}

void Navigate::BuildRoute(const RouteInputs& in, RouteArea& area, int32_t& totalDistance, int16_t& lastIndex) const
{
    Carry& carry = CarryState();
    std::vector<RouteRecord>& legs = RouteLegs();
    std::vector<TripWaypoint>& trip = TripWaypointList();
    const auto report = [&](const QString& text) {
        if (in.report)
            in.report(text);
        else
            WriteLog(text);
    };

    const RouteRecord kept = legs.empty() ? RouteRecord{} : legs.front();
    legs.assign(2, RouteRecord{});
    RouteRecord& start = legs[0];
    start.Lat = kept.Lat;
    start.Lon = kept.Lon;
    start.TAS = static_cast<float>(Even(kept.TAS));
    start.Alt = kept.Alt;

    // Airborne, or past a waypoint (sequencing made it the FROM point), the
    // route goes on from where the aircraft is: the phase may still say
    // take-off for a while after the wheels left the runway.
    double lat1 = 0, lon1 = 0;
    if (in.phase > 2 || in.fromPointPassed) {
        start.Ident = kept.Ident;
        start.Type = QStringLiteral("WPT");
        lat1 = kept.Lat * kPi / 180;
        lon1 = kept.Lon * kPi / 180;
    } else if (in.dep) {
        const clsApt& dep = *in.dep;
        start.SetIdent(dep.AptIcao);
        start.Name = dep.AptName;
        start.Freq = static_cast<float>(NumberOf(dep.AptAtis));
        start.Var = dep.AptVar;
        start.Type = kRunway;
        start.Lat = dep.rwlat;
        start.Lon = dep.rwlon;
        lat1 = dep.rwlat * kPi / 180;
        lon1 = dep.rwlon * kPi / 180;
    }

    int next = 1;
    NavRecordset last;  // the row of the previous lookup, or none
    bool haveLast = false;
    for (std::size_t j = 1; j < trip.size(); ++j) {
        TripWaypoint& wp = trip[j];
        if (wp.Via == QLatin1String("-----"))
            wp.Via = kDirect;
        if (haveLast) {
            const QVariant var = last.Value(QStringLiteral("Var"));
            if (var.isValid() && !var.isNull()) {
                bool ok = false;
                const double v = var.toString().trimmed().toDouble(&ok);
                if (ok && std::isfinite(v) && std::fabs(v) < 32768)
                    carry.var = static_cast<int16_t>(Even(v));
            }
        }
        const QString kind = wp.Type.trimmed();
        if (kind == QLatin1String("CUS")) {
            if (wp.Via != kDirect) {
                carry.kind = wp.Type;
                continue;
            }
            RouteRecord& r = Append(legs, next);
            r.Lat = wp.Lat;
            r.Lon = wp.Lon;
            r.SetIdent(wp.ID);
            r.Name = wp.Name;
            r.Var = carry.var;
            r.Type = wp.Type;
            r.IsDisc = wp.IsDisc;
            r.IsMod = wp.IsMod;
            r.Via = wp.Via;
            continue;
        }
        NavRecordset rows;
        QString name;
        if (!FindFix(wp.ID, wp.Type, wp.Lat, wp.Lon, rows, name)) {
            report(QStringLiteral("Waypoint %1 not in the navigation database: left out of the route")
                       .arg(wp.ID.trimmed()));
            wp.Type = QStringLiteral("NONE");
            last = rows;
            haveLast = true;
            continue;
        }
        wp.Name = name;
        bool direct = wp.Via == kDirect || j == 1;
        NavRecordset airway;
        int count = 0;
        if (!direct) {
            carry.kind = wp.Type;
            airway = GetAirwayLegs(wp.Via, trip[j - 1].ID, wp.ID, count);
            if (count == 0) {
                report(QStringLiteral("Airway %1 does not lead from %2 to %3: %3 joined direct")
                           .arg(wp.Via.trimmed(), trip[j - 1].ID.trimmed(), wp.ID.trimmed()));
                direct = true;
            }
        }
        if (direct) {
            RouteRecord& r = Append(legs, next);
            r.Lat = rows.Value(QStringLiteral("Lat")).toFloat();
            r.Lon = rows.Value(QStringLiteral("Lon")).toFloat();
            r.SetIdent(rows.Value(QStringLiteral("Id")).toString());
            r.Name = wp.Name;
            r.Var = carry.var;
            r.IsDisc = wp.IsDisc;
            r.IsMod = wp.IsMod;
            r.Via = wp.Via;
            if (kind == QLatin1String("INT")) {
                carry.kind = QStringLiteral("INT");
                r.Type = carry.kind;
            } else if (kind == QLatin1String("APT")) {
                r.Type = kAirport;  // airport and runway rows carry no kind
            } else if (kind == QLatin1String("RWY")) {
                r.Type = kRunway;
            } else {
                carry.kind = rows.Value(QStringLiteral("Type")).toString();
                r.Freq = static_cast<float>(NumberOf(rows.Value(QStringLiteral("Freq"))));
                r.Type = carry.kind;
            }
            last = rows;
            haveLast = true;
            continue;
        }
        RouteRecord* closing = nullptr;
        for (airway.MoveFirst(); !airway.IsEnd(); airway.MoveNext()) {
            RouteRecord& r = Append(legs, next);
            const QString fix = airway.Value(QStringLiteral("FixId")).toString();
            r.Lat = airway.Value(QStringLiteral("Lat")).toFloat();
            r.Lon = airway.Value(QStringLiteral("Lon")).toFloat();
            r.SetIdent(fix);
            r.Name = fix;
            r.Var = carry.var;
            r.Type = fix.trimmed().size() > 3 ? QStringLiteral("INT") : carry.kind;
            r.Via = wp.Via;
            closing = &legs[static_cast<std::size_t>(next - 1)];
        }
        if (closing) {
            closing->IsDisc = wp.IsDisc;
            closing->IsMod = wp.IsMod;
        }
        last = airway;  // read to its end: the next variation read fails
        haveLast = true;
    }

    trip.erase(std::remove_if(trip.begin() + (trip.empty() ? 0 : 1), trip.end(),
                              [](const TripWaypoint& w) { return w.Type == QLatin1String("NONE"); }),
               trip.end());

    const int P = next - 1;
    static const FixedPlanningContext noContext;
    static const clsApt noAirport(&noContext);
    const clsApt& des = in.des ? *in.des : noAirport;
    ReadArea(P, des, area, in.report);

    for (int k = 0; k <= P; ++k) {
        RouteRecord& from = legs[static_cast<std::size_t>(k)];
        RouteRecord& to = legs[static_cast<std::size_t>(k) + 1];
        const double lat2 = to.Lat * kPi / 180, lon2 = to.Lon * kPi / 180;
        const Leg leg = LegBetween(lat1, lon1, lat2, lon2);
        SetCourses(from, to, leg);
        from.MH = from.TT - from.Var;
        from.MHWhole = static_cast<int16_t>(std::clamp(Even(from.MH), -32768, 32767));
        to.DxInt = HalfUp(leg.dist);
        totalDistance = Even(double(totalDistance) + leg.dist);
        to.DxAc = static_cast<float>(totalDistance);
        lat1 = lat2;
        lon1 = lon2;
    }

    double endLat = 0, endLon = 0;
    BuildAlternateRoute(des, P + 1, totalDistance, lat1, lon1, endLat, endLon);
    totalDistance = Even(double(totalDistance) - (double(legs[1].DxInt) - in.dxToActiveWaypoint));
    lastIndex = static_cast<int16_t>(P + 2);
}

bool Navigate::ReadArea(int P, const clsApt& des, RouteArea& area,
                        const std::function<void(const QString&)>& report) const
{
    std::vector<RouteRecord>& legs = RouteLegs();
    if (static_cast<int>(legs.size()) < P + 2)
        legs.resize(static_cast<std::size_t>(P) + 2);
    // The route's own points only: the spare record would pull the box to 0/0.
    area.lats = QVector<float>(P + 2, 0.0f);
    area.lons = QVector<float>(P + 2, 0.0f);
    for (int i = 0; i <= P; ++i) {
        area.lats[i + 1] = legs[static_cast<std::size_t>(i)].Lat;
        area.lons[i + 1] = legs[static_cast<std::size_t>(i)].Lon;
    }
    std::sort(area.lats.begin() + 1, area.lats.end());
    std::sort(area.lons.begin() + 1, area.lons.end());
    area.south = area.lats[1] - 0.5f;
    area.north = area.lats.back() + 0.5f;
    area.west = area.lons[1] - 0.5f;
    area.east = area.lons.back() + 0.5f;
    const bool found = GetNavaidsInArea(area.south, area.north, area.west, area.east, area.items);
    if (!found) {
        MsgBox(QStringLiteral("Fillitemarray failed in ReadArea"), MsgButtons::Ok, MsgIcon::None,
               QStringLiteral("Vantrel"));
        if (report)
            report(QStringLiteral("Fillitemarray failed in ReadArea"));
    }

    // The end of descent, appended whatever the area holds: without it the
    // empty spare record at 0/0 would become the end of the route.
    legs.emplace_back();
    RouteRecord& ed = legs[static_cast<std::size_t>(P) + 1];
    const RouteRecord& before = legs[static_cast<std::size_t>(P)];
    const float e = static_cast<float>(des.RwLgt * 0.305 / 3704);
    const double c = des.RwAzim * kPi / 180 + kPi;
    ed.Lat = static_cast<float>(e * std::cos(c) / 60 + des.rwlat);
    ed.Lon = static_cast<float>(e * std::sin(c) / (std::cos(des.rwlat * kPi / 180) * 60) + des.rwlon);
    ed.SetIdent(QStringLiteral("E/D"));
    ed.Name = QStringLiteral("End Of Descent");
    ed.Freq = 0;
    ed.Var = des.AptVar;
    ed.Alt = des.RwElev;
    ed.Type = kPseudo;
    ed.Color = before.Color;
    ed.IsDisc = before.IsDisc;
    return found;
}

void Navigate::BuildAlternateRoute(const clsApt& apt, int K, int32_t totalDistance, double lat1, double lon1,
                                   double& lat2, double& lon2)
{
    std::vector<RouteRecord>& legs = RouteLegs();
    if (K < 0)
        return;
    if (static_cast<int>(legs.size()) < K + 2)
        legs.resize(static_cast<std::size_t>(K) + 2);
    legs.emplace_back();
    lat2 = apt.rwlat * kPi / 180;
    lon2 = apt.rwlon * kPi / 180;
    // The co-latitude forms of the sines and cosines give the same figures.
    const Leg leg = LegBetween(lat1, lon1, lat2, lon2);
    RouteRecord& from = legs[static_cast<std::size_t>(K)];
    RouteRecord& to = legs[static_cast<std::size_t>(K) + 1];
    SetCourses(from, to, leg);
    from.MH = from.TT - from.Var;
    to.DxInt = HalfUp(leg.dist);
    to.DxAc = to.DxInt + static_cast<float>(totalDistance);
    to.SetIdent(apt.RwNr);
    to.Name = apt.AptName;
    to.Freq = static_cast<float>(NumberOf(apt.AptAtis));
    to.Var = apt.AptVar;
    to.Type = kRunway;
    to.Lat = apt.rwlat;
    to.Lon = apt.rwlon;
    to.IsMod = apt.IsMod;
    if (K >= 1)
        legs[static_cast<std::size_t>(K) - 1].IsDisc = apt.IsDisc;
}
