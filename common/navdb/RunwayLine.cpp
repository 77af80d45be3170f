#include "common/navdb/RunwayLine.h"
#include "common/navdb/AiracFields.h"

namespace RunwayLine {

using AiracFields::Column;
namespace {
constexpr Column kName{1, 24}, kIdent{25, 4}, kRwy{29, 3}, kLen{32, 5}, kHdg{37, 3}, kLat{40, 10}, kLon{50, 11},
    kFreq{61, 6}, kIlsHdg{67, 3}, kElev{70, 5};
}

std::optional<RunwayRow> Read(const QString& line, QString* error)
{
    error->clear();
    if (!AiracFields::View(line, kElev)) {
        *error = QStringLiteral("line too short");
        return std::nullopt;
    }
    RunwayRow row;
    row.Name = *AiracFields::Cut(line, kName);
    row.Id = *AiracFields::Cut(line, kIdent);
    row.Rwy = *AiracFields::Cut(line, kRwy);
    const auto len = AiracFields::Int16(*AiracFields::View(line, kLen));
    const auto hdg = AiracFields::Int16(*AiracFields::View(line, kHdg));
    const auto lat = AiracFields::Latitude(*AiracFields::View(line, kLat));
    const auto lon = AiracFields::Longitude(*AiracFields::View(line, kLon));
    const auto freq = AiracFields::Number(*AiracFields::View(line, kFreq));
    const auto ilsHdg = AiracFields::Int16(*AiracFields::View(line, kIlsHdg));
    const auto elev = AiracFields::Int16(*AiracFields::View(line, kElev));
    if (row.Id.trimmed().isEmpty()) {
        *error = QStringLiteral("blank ident");
        return std::nullopt;
    }
    if (!len || !hdg || !ilsHdg || !elev) {
        *error = QStringLiteral("bad length, heading, ILS course or elevation");
        return std::nullopt;
    }
    if (!lat || !lon) {
        *error = QStringLiteral("bad latitude or longitude");
        return std::nullopt;
    }
    if (!freq || *freq < 0 || *freq >= 10000) {
        *error = QStringLiteral("bad frequency");
        return std::nullopt;
    }
    row.Len = *len;
    row.Hdg = *hdg;
    row.Lat = *lat;
    row.Lon = *lon;
    row.Freq = AiracFields::FormatFreq(*freq);
    row.ILSHdg = *ilsHdg;
    row.Elev = *elev;
    return row;
}

QString Write(const Fields& f)
{
    return AiracFields::Text(f.name, kName.Width) + AiracFields::Text(f.ident, kIdent.Width) +
           AiracFields::Text(f.runway, kRwy.Width) + QString::asprintf("%5d%03d", f.length, f.heading) +
           AiracFields::Fixed(f.lat, kLat.Width, 6) + AiracFields::Fixed(f.lon, kLon.Width, 6) +
           f.freq.rightJustified(kFreq.Width) + QString::asprintf("%03d%5d", f.course, f.elevation);
}

}  // namespace RunwayLine
