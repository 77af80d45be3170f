#include "client/planning/FsxPlanReader.h"
#include <QStringList>
#include <QXmlStreamReader>
#include "client/planning/SimPlanFields.h"

namespace {

struct Element {
    QString id;  // the id attribute
    QString type, position, ident;
    bool hasType = false, hasPosition = false, hasIdent = false;
    int line = 0;
};

bool ParsePosition(const QString& text, SimPlan::Point& point, SimPlanError& error, int line)
{
    QString clean = text;
    clean.remove(QLatin1Char('"'));
    const QStringList parts = clean.split(QLatin1Char(','));
    const auto lat = parts.size() >= 2 ? SimPlanFields::ParseFsxCoordinate(parts[0]) : std::nullopt;
    const auto lon = parts.size() >= 2 ? SimPlanFields::ParseFsxCoordinate(parts[1]) : std::nullopt;
    if (!lat || !lon) {
        error = {QStringLiteral("\"%1\" is no position").arg(text.trimmed().left(60)), line};
        return false;
    }
    point.lat = *lat;
    point.lon = *lon;
    point.altText = parts.size() >= 3 ? parts[2].trimmed() : QString();
    if (!SimPlanFields::PlanNumber(point.altText)) {
        error = {QStringLiteral("\"%1\" has no altitude").arg(text.trimmed().left(60)), line};
        return false;
    }
    return true;
}

}  // namespace

bool FsxPlanReader::Read(const QByteArray& bytes, SimPlan& plan, SimPlanError& error)
{
    const qsizetype lineEnd = bytes.indexOf('\n');
    QByteArray first = bytes.left(lineEnd < 0 ? bytes.size() : lineEnd);
    const qsizetype comma = first.indexOf(',');
    if (comma >= 0)
        first.truncate(comma);
    if (!first.contains("xml")) {
        error = {QStringLiteral("This is not an FSX flightplan"), 0};
        return false;
    }

    QXmlStreamReader xml(bytes);
    QString title;
    bool haveTitle = false;
    int titleLine = 0;
    QVector<Element> elements;
    Element* open = nullptr;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const auto name = xml.name();
            const int line = static_cast<int>(xml.lineNumber());
            if (name == QLatin1String("Title") && !haveTitle) {
                titleLine = line;
                title = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                haveTitle = true;
            } else if (name == QLatin1String("ATCWaypoint")) {
                if (open) {
                    error = {QStringLiteral("a waypoint inside a waypoint"), line};
                    return false;
                }
                if (elements.size() > kMaxWaypoints) {
                    error = {QStringLiteral("more than %1 waypoints").arg(kMaxWaypoints), line};
                    return false;
                }
                elements.append(Element{});
                open = &elements.back();
                open->id = xml.attributes().value(QStringLiteral("id")).toString().trimmed();
                open->line = line;
            } else if (open && name == QLatin1String("ATCWaypointType")) {
                open->type = xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
                open->hasType = true;
            } else if (open && name == QLatin1String("WorldPosition")) {
                open->position = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                open->hasPosition = true;
            } else if (open && name == QLatin1String("ICAOIdent")) {
                open->ident = xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
                open->hasIdent = true;
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("ATCWaypoint")) {
            open = nullptr;
        }
    }
    if (xml.hasError()) {
        error = {QStringLiteral("the XML is not well-formed: ") + xml.errorString(),
                 static_cast<int>(xml.lineNumber())};
        return false;
    }
    if (!haveTitle || title.trimmed().isEmpty()) {
        error = {QStringLiteral("the plan has no title"), titleLine};
        return false;
    }

    SimPlan read;
    read.title = title;
    read.tripName = SimPlanFields::TripNameFromTitle(title, &read.depIdent);
    const Element* departure = nullptr;
    for (const Element& e : elements) {
        if (e.id == read.depIdent) {
            departure = &e;
            break;
        }
    }
    if (!departure) {
        error = {QStringLiteral("no waypoint has the id %1 of the title's first word").arg(read.depIdent.left(40)),
                 titleLine};
        return false;
    }
    if (!departure->hasIdent || !departure->hasPosition) {
        error = {QStringLiteral("the departure %1 has no ICAOIdent or WorldPosition").arg(read.depIdent.left(40)),
                 departure->line};
        return false;
    }
    read.departure.ident = departure->ident;
    read.departure.line = departure->line;
    if (!ParsePosition(departure->position, read.departure, error, departure->line))
        return false;

    for (qsizetype i = 1; i < elements.size(); ++i) {
        const Element& e = elements[i];
        if (!e.hasType || !e.hasPosition) {
            error = {QStringLiteral("waypoint %1 has no %2")
                         .arg(e.id.left(40),
                              e.hasType ? QStringLiteral("WorldPosition") : QStringLiteral("ATCWaypointType")),
                     e.line};
            return false;
        }
        SimPlan::Point point;
        point.typeText = e.type;
        point.kind = SimPlanFields::WaypointTypeFromLetter(e.type.left(1));
        point.ident = e.ident;
        point.line = e.line;
        if (!ParsePosition(e.position, point, error, e.line))
            return false;
        read.waypoints.append(point);
    }
    plan = std::move(read);
    return true;
}
