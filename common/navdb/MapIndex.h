#pragma once
#include "common/navdb/NavRecordset.h"
#include <QSqlDatabase>
#include <QString>
#include <vector>

// The rows of one navigation table in latitude order, read once from a
// handle, for the map window: the ND rebuilds its map many times a second
// while the database under a handle never changes (an import writes a new
// file). A window over the densest area returns thousands of rows, which
// the query layer alone would take several times the map's budget to deliver.
class MapIndex {
public:
    bool Load(QSqlDatabase& db, const QString& table);
    bool IsLoaded() const { return loaded_; }

    // Rows with south <= Lat < north and Lon in [west1, east1) or [west2, east2).
    NavRecordset Window(double south, double north, double west1, double east1, double west2, double east2) const;

private:
    bool loaded_ = false;
    QStringList columns_;
    QVector<QVector<QVariant>> rows_;
    std::vector<double> lats_, lons_;
};
