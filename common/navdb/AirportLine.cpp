#include "common/navdb/AirportLine.h"
#include "common/navdb/AiracFields.h"

namespace AirportLine {

using AiracFields::Column;
namespace {
constexpr Column kIdent{1, 4}, kLat{5, 10}, kLon{15, 10};
}

std::optional<AirportRow> Read(const QString& line, QString* error)
{
    error->clear();
    if (!AiracFields::View(line, kLon)) {
        *error = QStringLiteral("line too short");
        return std::nullopt;
    }
    AirportRow row;
    row.Id = *AiracFields::Cut(line, kIdent);
    const auto lat = AiracFields::Latitude(*AiracFields::View(line, kLat));
    const auto lon = AiracFields::Longitude(*AiracFields::View(line, kLon));
    if (row.Id.trimmed().isEmpty() || !lat || !lon) {
        *error =
            row.Id.trimmed().isEmpty() ? QStringLiteral("blank ident") : QStringLiteral("bad latitude or longitude");
        return std::nullopt;
    }
    row.Lat = *lat;
    row.Lon = *lon;
    return row;
}

QString Write(const QString& ident, double lat, double lon)
{
    return AiracFields::Text(ident, kIdent.Width) + AiracFields::Fixed(lat, kLat.Width, 6) +
           AiracFields::Fixed(lon, kLon.Width, 6);
}

}  // namespace AirportLine
