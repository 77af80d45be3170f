#include "common/navdb/MemoryNavMapSource.h"

namespace {
int Column(const QStringList& columns, const QString& name)
{
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}
}  // namespace

bool MemoryNavMapSource::GetMapElements(const QString& table, NavRecordset& rows, int32_t& count)
{
    ++MapQueries;
    const auto it = NavTables.constFind(table);
    if (it == NavTables.cend())
        return false;
    const NavRecordset& all = *it;
    const int lat = Column(all.Columns(), QStringLiteral("Lat"));
    const int lon = Column(all.Columns(), QStringLiteral("Lon"));
    if (lat < 0 || lon < 0)
        return false;
    const LongitudeBands bands = Bands();
    QVector<QVector<QVariant>> inside;
    for (const QVector<QVariant>& row : all.Rows()) {
        const double y = row.value(lat).toDouble(), x = row.value(lon).toDouble();
        if (y >= MinLatitude() && y < MaxLatitude() && bands.Holds(x))
            inside.push_back(row);
    }
    if (inside.isEmpty())
        return false;
    rows = NavRecordset::FromRows(all.Columns(), std::move(inside));
    count = rows.Count();
    return true;
}

bool MemoryNavMapSource::GetProfElements(const QString& table, NavRecordset& rows, int32_t& count)
{
    ++ProfQueries;
    const auto it = ExchangeTables.constFind(table);
    if (!HasMaster || it == ExchangeTables.cend() || it->Count() == 0)
        return false;
    rows = *it;
    rows.MoveFirst();
    count = rows.Count();
    return true;
}

bool MemoryNavMapSource::GetTripElements(std::array<TripAirportRow, 3>& airports)
{
    ++TripQueries;
    if (!HasMaster || TripRows <= 0)
        return false;
    for (int i = 0; i < TripRows && i < 3; ++i)
        airports[static_cast<size_t>(i)] = TripAirports[static_cast<size_t>(i)];
    return true;
}
