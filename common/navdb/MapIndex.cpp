#include "common/navdb/MapIndex.h"
#include <QSqlQuery>
#include <algorithm>

bool MapIndex::Load(QSqlDatabase& db, const QString& table)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT * FROM %1 ORDER BY Lat, Lon").arg(table)))
        return false;
    NavRecordset all = NavRecordset::FromQuery(q);
    columns_ = all.Columns();
    rows_ = all.Rows();
    const qsizetype lat = columns_.indexOf(QStringLiteral("Lat")), lon = columns_.indexOf(QStringLiteral("Lon"));
    if (lat < 0 || lon < 0)
        return false;
    lats_.clear();
    lons_.clear();
    lats_.reserve(static_cast<std::size_t>(rows_.size()));
    lons_.reserve(static_cast<std::size_t>(rows_.size()));
    for (const auto& row : rows_) {
        // A row without a position is never inside a window.
        lats_.push_back(row[lat].isNull() ? 1e9 : row[lat].toDouble());
        lons_.push_back(row[lon].isNull() ? 1e9 : row[lon].toDouble());
    }
    loaded_ = true;
    return true;
}

NavRecordset MapIndex::Window(double south, double north, double west1, double east1, double west2, double east2) const
{
    QVector<QVector<QVariant>> found;
    auto it = std::lower_bound(lats_.begin(), lats_.end(), south);
    for (; it != lats_.end() && *it < north; ++it) {
        const std::size_t i = static_cast<std::size_t>(it - lats_.begin());
        const double lon = lons_[i];
        if ((lon >= west1 && lon < east1) || (lon >= west2 && lon < east2))
            found.append(rows_[static_cast<qsizetype>(i)]);
    }
    return NavRecordset::FromRows(columns_, std::move(found));
}
