#include "client/planning/Fs9PlanReader.h"
#include <QStringList>
#include "client/planning/SimPlanFields.h"
#include "common/ini/IniDocument.h"

namespace {

const QString kSection = QStringLiteral("flightplan");

bool ReadPoint(const QString& key, const QString& value, SimPlan::Point& point, SimPlanError& error)
{
    const QStringList fields = value.split(QLatin1Char(','));
    if (fields.size() < 8) {
        error = {QStringLiteral("%1 has %2 fields where 8 are needed").arg(key).arg(fields.size()), 0};
        return false;
    }
    point.ident = fields[1].trimmed();
    point.typeText = fields[4].trimmed();
    point.kind = SimPlanFields::WaypointTypeFromLetter(point.typeText);
    const auto lat = SimPlanFields::ParseFs9Coordinate(fields[5]);
    const auto lon = SimPlanFields::ParseFs9Coordinate(fields[6]);
    if (!lat || !lon) {
        error = {QStringLiteral("%1: \"%2,%3\" is no position")
                     .arg(key, fields[5].trimmed().left(40), fields[6].trimmed().left(40)),
                 0};
        return false;
    }
    point.lat = *lat;
    point.lon = *lon;
    point.altText = fields[7].trimmed();
    if (!SimPlanFields::PlanNumber(point.altText)) {
        error = {QStringLiteral("%1: \"%2\" is no altitude").arg(key, point.altText.left(40)), 0};
        return false;
    }
    return true;
}

}  // namespace

bool Fs9PlanReader::Read(const QByteArray& bytes, SimPlan& plan, SimPlanError& error)
{
    IniDocument doc;
    doc.Parse(bytes);
    if (!doc.Get(kSection, QStringLiteral("AppVersion")).startsWith(QLatin1Char('9'))) {
        error = {QStringLiteral("This is not an FS9 flightplan"), 0};
        return false;
    }
    SimPlan read;
    read.title = doc.Get(kSection, QStringLiteral("title"));
    if (read.title.trimmed().isEmpty()) {
        error = {QStringLiteral("the plan has no title"), 0};
        return false;
    }
    read.tripName = SimPlanFields::TripNameFromTitle(read.title);
    const QString departure = doc.Get(kSection, QStringLiteral("waypoint.0"));
    if (departure.isEmpty()) {
        error = {QStringLiteral("the plan has no waypoint.0 (the departure)"), 0};
        return false;
    }
    if (!ReadPoint(QStringLiteral("waypoint.0"), departure, read.departure, error))
        return false;
    read.depIdent = read.departure.ident;
    for (int i = 1;; ++i) {
        const QString key = QStringLiteral("waypoint.") + QString::number(i);
        const QString value = doc.Get(kSection, key);
        if (value.isEmpty())
            break;
        if (i > kMaxWaypoints) {
            error = {QStringLiteral("more than %1 waypoints").arg(kMaxWaypoints), 0};
            return false;
        }
        SimPlan::Point point;
        if (!ReadPoint(key, value, point, error))
            return false;
        read.waypoints.append(point);
    }
    plan = std::move(read);
    return true;
}
