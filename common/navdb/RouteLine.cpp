#include "common/navdb/RouteLine.h"
#include "common/navdb/AiracFields.h"
#include "common/navdb/SplitLine.h"

namespace RouteLine {

std::optional<RouteRow> Read(const QString& line, QString* error)
{
    error->clear();
    // Tabs count as blanks between items.
    QString text = line;
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    const QStringList items = SplitLine(text.trimmed(), QStringLiteral(" "));
    if (items.size() != 5) {
        *error = QStringLiteral("%1 items instead of 5").arg(items.size());
        return std::nullopt;
    }
    RouteRow row;
    row.Id = items[0];
    row.Pos = items[1];
    row.FixId = items[2];
    if (row.Id.isEmpty() || row.Pos.isEmpty() || row.FixId.isEmpty() || row.Id.size() > 5 || row.Pos.size() > 3 ||
        row.FixId.size() > 5) {
        *error = QStringLiteral("airway, position or point ident too long or empty");
        return std::nullopt;
    }
    const auto lat = AiracFields::Latitude(items[3]);
    const auto lon = AiracFields::Longitude(items[4]);
    if (!lat || !lon) {
        *error = QStringLiteral("bad latitude or longitude");
        return std::nullopt;
    }
    row.Lat = *lat;
    row.Lon = *lon;
    return row;
}

QString Write(const QString& airway, const QString& position, const QString& ident, double lat, double lon)
{
    return QStringLiteral("%1 %2 %3 %4 %5").arg(airway, position, ident).arg(lat, 0, 'f', 6).arg(lon, 0, 'f', 6);
}

}  // namespace RouteLine
