#include "client/planning/SimPlanImport.h"
#include <cmath>
#include <limits>
#include "client/planning/Navigate.h"
#include "client/planning/PlanPaths.h"
#include "client/planning/SimPlanFields.h"
#include "client/planning/clsTrip.h"

namespace {

// Whole numbers from the altitude texts, a half going to the even neighbour.
template <typename T>
bool Whole(const QString& text, T& out)
{
    const auto value = SimPlanFields::PlanNumber(text);
    if (!value)
        return false;
    const double whole = std::rint(*value);
    if (whole < double(std::numeric_limits<T>::min()) || whole > double(std::numeric_limits<T>::max()))
        return false;
    out = static_cast<T>(whole);
    return true;
}

}  // namespace

bool SimPlanImport::Apply(const SimPlan& plan, const Navigate& nav, clsTrip& trip, SimPlanError& error)
{
    if (!PlanPaths::IsPlainName(plan.tripName)) {
        error = {QStringLiteral("the title \"%1\" gives no plain trip name").arg(plan.title.left(60)), 0};
        return false;
    }
    clsApt dep = trip.dep();
    clsApt des = trip.Des();
    std::vector<TripWaypoint> list(2);

    NavRecordset rows;
    if (!nav.FindNearestById(QStringLiteral("Runways"), plan.depIdent, rows, plan.departure.lat, plan.departure.lon)) {
        error = {QStringLiteral("Airport ") + plan.depIdent + QStringLiteral(" not found"), -1};
        return false;
    }
    dep.AptIcao = plan.departure.ident;
    dep.AptName = rows.Value(QStringLiteral("Name")).toString();
    dep.rwlat = rows.Value(QStringLiteral("Lat")).toFloat();
    dep.rwlon = rows.Value(QStringLiteral("Lon")).toFloat();
    if (!Whole(plan.departure.altText, dep.RwElev)) {
        error = {QStringLiteral("the departure's altitude \"%1\" is out of range").arg(plan.departure.altText.left(40)),
                 plan.departure.line};
        return false;
    }

    // One entry per en-route waypoint from index 1 on; an airport in the
    // middle is taken as the destination and leaves no gap.
    list.resize(1);
    for (const SimPlan::Point& point : plan.waypoints) {
        if (point.kind == QLatin1String("APT")) {
            NavRecordset runway;
            if (!nav.FindNearestById(QStringLiteral("Runways"), point.ident, runway, point.lat, point.lon)) {
                error = {QStringLiteral("Airport ") + point.ident + QStringLiteral(" not found"), -1};
                return false;
            }
            des.AptIcao = runway.Value(QStringLiteral("Id")).toString().trimmed();
            des.rwlat = runway.Value(QStringLiteral("Lat")).toFloat();
            des.rwlon = runway.Value(QStringLiteral("Lon")).toFloat();
            des.RwNr = runway.Value(QStringLiteral("Rwy")).toString().trimmed();
            const double heading = runway.Value(QStringLiteral("Hdg")).toDouble();
            des.RwAzim =
                static_cast<int16_t>(std::isfinite(heading) && std::fabs(heading) < 32767 ? std::rint(heading) : 0);
            des.AptName = runway.Value(QStringLiteral("Name")).toString();
            continue;
        }
        TripWaypoint wp;
        wp.ID = point.ident;
        wp.Type = point.kind;
        NavRecordset found;
        QString name;
        if (nav.FindFix(wp.ID, wp.Type, point.lat, point.lon, found, name)) {
            wp.Name = name;
            wp.Lat = point.lat;
            wp.Lon = point.lon;
            if (!Whole(point.altText, wp.Alt)) {
                error = {QStringLiteral("waypoint %1: altitude \"%2\" out of range")
                             .arg(wp.ID.left(40), point.altText.left(40)),
                         point.line};
                return false;
            }
            wp.Via = QStringLiteral("DIRECT");
        }
        list.push_back(wp);
    }
    // A plan of the departure alone leaves entries 0 and 1, both empty.
    if (plan.waypoints.isEmpty())
        list.resize(2);

    trip.name = plan.tripName;
    trip.dep() = dep;
    trip.Des() = des;
    TripWaypointList() = std::move(list);
    trip.NumOfWaypts = static_cast<int16_t>(plan.waypoints.isEmpty() ? 0 : TripWaypointList().size() - 1);
    return true;
}
