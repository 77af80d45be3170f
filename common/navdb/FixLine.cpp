#include "common/navdb/FixLine.h"
#include "common/navdb/AiracFields.h"

namespace FixLine {

using AiracFields::Column;
namespace {
constexpr Column kName{1, 24}, kIdent{25, 5}, kLat{30, 10}, kLon{40, 11};
constexpr int kNameColumn = 5;
}  // namespace

std::optional<FixRow> Read(const QString& line, QString* error)
{
    error->clear();
    if (!AiracFields::View(line, kLon)) {
        *error = QStringLiteral("line too short");
        return std::nullopt;
    }
    FixRow row;
    row.Name = AiracFields::Cut(line, kName)->trimmed();
    row.Id = *AiracFields::Cut(line, kIdent);
    if (row.Name.size() > kNameColumn) {
        *error = QStringLiteral("name longer than %1 characters").arg(kNameColumn);
        return std::nullopt;
    }
    if (row.Id.trimmed().isEmpty()) {
        *error = QStringLiteral("blank ident");
        return std::nullopt;
    }
    const auto lat = AiracFields::Latitude(*AiracFields::View(line, kLat));
    const auto lon = AiracFields::Longitude(*AiracFields::View(line, kLon));
    if (!lat || !lon) {
        *error = QStringLiteral("bad latitude or longitude");
        return std::nullopt;
    }
    row.Lat = *lat;
    row.Lon = *lon;
    return row;
}

QString Write(const QString& name, const QString& ident, double lat, double lon)
{
    return AiracFields::Text(name, kName.Width) + AiracFields::Text(ident, kIdent.Width) +
           AiracFields::Fixed(lat, kLat.Width, 6) + AiracFields::Fixed(lon, kLon.Width, 6);
}

}  // namespace FixLine
