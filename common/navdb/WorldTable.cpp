#include "common/navdb/WorldTable.h"
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <cmath>

namespace {
constexpr float kBox = 0.2f;
QString Key(const QString& id)
{
    QString key = id;
    while (!key.isEmpty() && key.back().isSpace())
        key.chop(1);
    return key.toUpper();
}
}  // namespace

bool WorldTable::Load(QSqlDatabase& db, QString* error)
{
    entries_.clear();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT Id, Lat, Lon, Var, Elev, Range FROM World"))) {
        *error = q.lastError().text();
        return false;
    }
    while (q.next()) {
        entries_.append({Key(q.value(0).toString()), q.value(1).toFloat(), q.value(2).toFloat(), q.value(3).toFloat(),
                         q.value(4).toInt(), q.value(5).toInt()});
    }
    std::stable_sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) { return a.Lat < b.Lat; });
    return true;
}

void WorldTable::Add(Entry entry)
{
    entry.Id = Key(entry.Id);
    const auto at = std::upper_bound(entries_.begin(), entries_.end(), entry.Lat,
                                     [](float lat, const Entry& e) { return lat < e.Lat; });
    entries_.insert(at, std::move(entry));
}

std::optional<WorldTable::Entry> WorldTable::Nearest(float lat, float lon, const QString* id) const
{
    const float south = lat - kBox, north = lat + kBox, west = lon - kBox, east = lon + kBox;
    const QString key = id ? Key(*id) : QString();
    auto it = std::upper_bound(entries_.begin(), entries_.end(), south,
                               [](float value, const Entry& e) { return value < e.Lat; });
    const float cosLat = std::max(0.01f, std::cos(lat * 0.0174532925f));
    std::optional<Entry> best;
    float bestDistance = 0;
    for (; it != entries_.end() && it->Lat < north; ++it) {
        if (!(it->Lon > west && it->Lon < east))
            continue;
        if (id && it->Id != key)
            continue;
        const float dLat = it->Lat - lat, dLon = (it->Lon - lon) * cosLat;
        const float distance = dLat * dLat + dLon * dLon;
        if (!best || distance < bestDistance) {
            best = *it;
            bestDistance = distance;
        }
    }
    return best;
}
