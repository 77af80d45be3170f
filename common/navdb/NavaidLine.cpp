#include "common/navdb/NavaidLine.h"
#include "common/navdb/AiracFields.h"

namespace NavaidLine {

using AiracFields::Column;
namespace {
constexpr Column kName{1, 24}, kIdent{25, 5}, kType{30, 4}, kLat{34, 10}, kLon{44, 11}, kFreq{55, 6},
    kRangeClass{61, 1};
}

std::optional<NavaidRow> Read(const QString& line, QString* error)
{
    error->clear();
    const auto rangeClass = AiracFields::View(line, kRangeClass);
    if (!rangeClass) {
        *error = QStringLiteral("line too short");
        return std::nullopt;
    }
    const QStringView code = *AiracFields::View(line, kType);
    if (code == QLatin1String("-999"))
        return std::nullopt;
    NavaidRow row;
    row.Name = *AiracFields::Cut(line, kName);
    row.Id = AiracFields::View(line, kIdent)->left(4).toString();
    if (code == QLatin1String("ILSD"))
        row.Type = QStringLiteral("DME-ILS");
    else if (code == QLatin1String("VORD"))
        row.Type = QStringLiteral("VOR-DME");
    else
        row.Type = code.toString();
    const auto lat = AiracFields::Latitude(*AiracFields::View(line, kLat));
    const auto lon = AiracFields::Longitude(*AiracFields::View(line, kLon));
    const auto freq = AiracFields::Number(*AiracFields::View(line, kFreq));
    if (!lat || !lon) {
        *error = QStringLiteral("bad latitude or longitude");
        return std::nullopt;
    }
    if (!freq || *freq < 0 || *freq >= 10000) {
        *error = QStringLiteral("bad frequency");
        return std::nullopt;
    }
    row.Lat = *lat;
    row.Lon = *lon;
    row.Freq = AiracFields::FormatFreq(*freq);
    row.RangeClass = rangeClass->at(0);
    return row;
}

QString Write(const Fields& f)
{
    return AiracFields::Text(f.name, kName.Width) + AiracFields::Text(f.ident, kIdent.Width) +
           AiracFields::Text(f.type, kType.Width) + AiracFields::Fixed(f.lat, kLat.Width, 6) +
           AiracFields::Fixed(f.lon, kLon.Width, 6) + f.freq.rightJustified(kFreq.Width) + f.rangeClass;
}

std::optional<int> RangeOfClass(QChar rangeClass)
{
    switch (rangeClass.unicode()) {
        case 'U':
        case 'H':
        case 'N':
            return 100;
        case 'L':
            return 25;
        case 'T':
            return 18;
        case '0':
            return 0;
        default:
            return std::nullopt;
    }
}

}  // namespace NavaidLine
