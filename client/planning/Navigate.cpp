#include "client/planning/Navigate.h"
#include <QSqlQuery>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include "common/navdb/AiracFields.h"
#include "common/navdb/MapIndex.h"
#include "common/navdb/NavMapCopy.h"

namespace {

constexpr double kDegToRad = 0.0174532930056254;
constexpr double kMapLineBearing = 230.0;

// The ident comparison the ident indexes serve.
const QString kIdIs = QStringLiteral("rtrim(Id) = rtrim(?) COLLATE NOCASE");

QString KnownTable(const QString& name)
{
    static const QStringList tables{QStringLiteral("Airports"), QStringLiteral("Runways"), QStringLiteral("Navaids"),
                                    QStringLiteral("Fixes")};
    for (const QString& table : tables) {
        if (table.compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return table;
    }
    return {};
}

std::optional<qlonglong> WholeNumber(const QString& text)
{
    bool ok = false;
    const qlonglong value = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qlonglong>(value) : std::nullopt;
}

// The columns of an area item, in their order.
const QStringList& AreaColumns()
{
    static const QStringList columns{QStringLiteral("Id"),   QStringLiteral("Type"), QStringLiteral("Lat"),
                                     QStringLiteral("Lon"),  QStringLiteral("Name"), QStringLiteral("Freq"),
                                     QStringLiteral("Elev"), QStringLiteral("Var")};
    return columns;
}

}  // namespace

Navigate::Navigate(QSqlDatabase navDb, std::shared_ptr<const NavMapCopy> mapCopy)
    : db_(std::move(navDb)), mapCopy_(std::move(mapCopy))
{
}

bool Navigate::NavaidsFromCopy(float minLat, float maxLat, float minLon, float maxLon, QVector<AreaItem>& found) const
{
    if (!mapCopy_ || !mapCopy_->Ready())
        return false;
    const std::shared_ptr<const MapIndex> index = mapCopy_->Table(QStringLiteral("Navaids"));
    if (!index)
        return false;
    // The same bounds as the file's query: the float limits as doubles
    // against the stored values.
    NavRecordset rows = MapIndex::Window(index, minLat, maxLat, minLon, maxLon, 0, 0);
    std::vector<qsizetype> column;
    for (const QString& name : AreaColumns()) {
        column.push_back(rows.Columns().indexOf(name));
        if (column.back() < 0)
            return false;
    }
    const qsizetype nr = rows.Columns().indexOf(QStringLiteral("Nr"));
    if (nr < 0)
        return false;
    std::vector<std::pair<qlonglong, AreaItem>> byNumber;
    byNumber.reserve(static_cast<std::size_t>(rows.Count()));
    for (rows.MoveFirst(); !rows.IsEnd(); rows.MoveNext()) {
        AreaItem item;
        for (std::size_t c = 0; c < column.size(); ++c)
            item[c] = rows.Value(AreaColumns()[static_cast<qsizetype>(c)]);
        byNumber.emplace_back(rows.Value(QStringLiteral("Nr")).toLongLong(), std::move(item));
    }
    // The table's order, as the file's query gives it.
    std::sort(byNumber.begin(), byNumber.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    found.clear();
    for (auto& [number, item] : byNumber)
        found.append(std::move(item));
    return true;
}

bool Navigate::GetNavaidsInArea(float minLat, float maxLat, float minLon, float maxLon, QVector<AreaItem>& items) const
{
    QVector<AreaItem> found;
    if (NavaidsFromCopy(minLat, maxLat, minLon, maxLon, found)) {
        if (found.isEmpty())
            return false;
        found.append(AreaItem{});
        found.append(AreaItem{});
        items = std::move(found);
        return true;
    }
    QSqlQuery q(db_);
    q.setForwardOnly(true);
    q.prepare(
        QStringLiteral("SELECT Id, Type, Lat, Lon, Name, Freq, Elev, Var FROM Navaids "
                       "WHERE Lat >= ? AND Lat < ? AND Lon >= ? AND Lon < ? ORDER BY Nr"));
    for (const float v : {minLat, maxLat, minLon, maxLon})
        q.addBindValue(static_cast<double>(v));
    if (!q.exec())
        return false;
    while (q.next()) {
        AreaItem item;
        for (int column = 0; column < 8; ++column)
            item[static_cast<std::size_t>(column)] = q.value(column);
        found.append(item);
    }
    if (found.isEmpty())
        return false;
    found.append(AreaItem{});
    found.append(AreaItem{});
    items = std::move(found);
    return true;
}

int Navigate::ComparePos(const QString& a, const QString& b)
{
    const auto x = WholeNumber(a), y = WholeNumber(b);
    if (x && y)
        return *x < *y ? -1 : (*x > *y ? 1 : 0);
    return QString::compare(a, b, Qt::CaseSensitive) < 0 ? -1 : (a == b ? 0 : 1);
}

NavRecordset Navigate::GetAirwayLegs(const QString& airway, const QString& entryFix, const QString& exitFix,
                                     int& count) const
{
    count = 0;
    QSqlQuery q(db_);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT * FROM Routes WHERE ") + kIdIs + QStringLiteral(" ORDER BY Nr"));
    q.addBindValue(airway);
    if (!q.exec())
        return {};
    const NavRecordset all = NavRecordset::FromQuery(q);
    const qsizetype posColumn = all.Columns().indexOf(QStringLiteral("Pos"));
    const qsizetype fixColumn = all.Columns().indexOf(QStringLiteral("FixId"));
    const auto posOf = [&](const QString& fix) -> std::optional<QString> {
        for (const auto& row : all.Rows()) {
            if (row[fixColumn].toString().trimmed().compare(fix.trimmed(), Qt::CaseInsensitive) == 0)
                return row[posColumn].toString();
        }
        return std::nullopt;
    };
    const auto p1 = posOf(entryFix), p2 = posOf(exitFix);
    if (!p1 || !p2)
        return NavRecordset::FromRows(all.Columns(), {});
    const bool forward = ComparePos(*p1, *p2) < 0;
    QVector<QVector<QVariant>> legs;
    for (const auto& row : all.Rows()) {
        const QString pos = row[posColumn].toString();
        const bool inside = forward ? (ComparePos(pos, *p1) > 0 && ComparePos(pos, *p2) <= 0)
                                    : (ComparePos(pos, *p2) >= 0 && ComparePos(pos, *p1) < 0);
        if (inside)
            legs.append(row);
    }
    std::stable_sort(legs.begin(), legs.end(), [&](const auto& a, const auto& b) {
        const int order = ComparePos(a[posColumn].toString(), b[posColumn].toString());
        return forward ? order < 0 : order > 0;
    });
    count = static_cast<int>(legs.size());
    return NavRecordset::FromRows(all.Columns(), std::move(legs));
}

bool Navigate::FindFix(const QString& ident, const QString& type, float lat, float lon, NavRecordset& rows,
                       QString& name) const
{
    const QString kind = type.trimmed();
    QSqlQuery q(db_);
    q.setForwardOnly(true);
    QString shownIdent = ident;
    if (kind == QLatin1String("RWY")) {
        q.prepare(QStringLiteral("SELECT * FROM Runways WHERE ") + kIdIs +
                  QStringLiteral(" AND rtrim(Rwy) = rtrim(?) COLLATE NOCASE ORDER BY Id, Nr"));
        shownIdent = ident.left(4);
        q.addBindValue(shownIdent);
        q.addBindValue(ident.size() > 4 ? ident.mid(4) : QString(QLatin1String("")));
    } else {
        const QString table = kind == QLatin1String("APT")   ? QStringLiteral("Airports")
                              : kind == QLatin1String("INT") ? QStringLiteral("Fixes")
                                                             : QStringLiteral("Navaids");
        q.prepare(QStringLiteral("SELECT * FROM %1 WHERE ").arg(table) + kIdIs + QStringLiteral(" ORDER BY Id, Nr"));
        q.addBindValue(ident);
    }
    if (!q.exec()) {
        rows = NavRecordset();
        return false;
    }
    rows = NavRecordset::FromQuery(q);
    const double wantLat = std::floor(lat), wantLon = std::floor(lon);
    for (rows.MoveFirst(); !rows.IsEnd(); rows.MoveNext()) {
        const double rowLat = std::floor(rows.Value(QStringLiteral("Lat")).toDouble());
        const double rowLon = std::floor(rows.Value(QStringLiteral("Lon")).toDouble());
        if (std::fabs(rowLat - wantLat) <= 1 && std::fabs(rowLon - wantLon) <= 1) {
            const QVariant rowName = rows.Value(QStringLiteral("Name"));
            name = (rowName.isNull() || rowName.toString().trimmed().isEmpty()) ? shownIdent : rowName.toString();
            return true;
        }
    }
    return false;
}

bool Navigate::FindNearestById(const QString& table, const QString& ident, NavRecordset& rows, float lat,
                               float lon) const
{
    (void)lat;
    (void)lon;
    const QString known = KnownTable(table);
    if (known.isEmpty())
        return false;
    QSqlQuery q(db_);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT * FROM %1 WHERE ").arg(known) + kIdIs + QStringLiteral(" ORDER BY Lat, Lon"));
    q.addBindValue(ident);
    if (!q.exec())
        return false;
    rows = NavRecordset::FromQuery(q);
    return rows.Count() > 0;
}

std::optional<Navigate::Position> Navigate::IntersectBearing(const QString& bearing, Position from, Position mapCentre)
{
    const std::optional<double> degrees = AiracFields::Number(bearing);
    if (!degrees)
        return std::nullopt;
    // Each line as a point and a direction (east, north) in degrees: a
    // bearing of 0 or 180 is a line of constant longitude, not an infinite slope.
    const double theta = *degrees * kDegToRad, phi = kMapLineBearing * kDegToRad;
    const double d1x = std::sin(theta), d1y = std::cos(theta);
    const double d2x = std::sin(phi), d2y = std::cos(phi);
    const double cross = d1x * d2y - d1y * d2x;
    if (std::fabs(cross) < 1e-6)
        return std::nullopt;
    const double dx = double(mapCentre.Lon) - from.Lon, dy = double(mapCentre.Lat) - from.Lat;
    const double t = (dx * d2y - dy * d2x) / cross;
    return Position{static_cast<float>(from.Lat + t * d1y), static_cast<float>(from.Lon + t * d1x)};
}
