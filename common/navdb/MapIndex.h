#pragma once
#include <QSqlDatabase>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>
#include "common/navdb/NavRecordset.h"

// The rows of one navigation table in latitude order, read once from a
// database, for the map window: the ND rebuilds its map many times a second
// while the file under a handle never changes (an import writes a new file).
// A window over the densest area returns thousands of rows, which the query
// layer alone would take several times the map's budget to deliver.
//
// The rows are held compactly, a cell of eight bytes each and every text of
// the table in one block, so that a world-sized table takes a few megabytes
// rather than the tens that a boxed value per cell would take. A loaded
// index is only read, from any thread.
class MapIndex : public NavRecordset::RowSource {
public:
    bool Load(QSqlDatabase& db, const QString& table);
    bool IsLoaded() const { return loaded_; }

    // Rows with south <= Lat < north and Lon in [west1, east1) or [west2, east2),
    // read from `self` (this index, kept alive by the recordset).
    static NavRecordset Window(const std::shared_ptr<const MapIndex>& self, double south, double north, double west1,
                               double east1, double west2, double east2);
    QVariant Cell(std::size_t row, std::size_t column) const override;

    // The memory the rows take.
    std::size_t Bytes() const;

private:
    enum Kind : uint8_t { Null, Integer, Real, Text };
    union Slot {
        qint64 integer;
        double real;
        struct {
            uint32_t start, length;  // in texts_
        } text;
    };
    double Number(std::size_t row, int column) const;

    bool loaded_ = false;
    QStringList columns_;
    int lat_ = -1, lon_ = -1;
    std::size_t rowCount_ = 0;
    std::vector<Slot> cells_;        // row by row
    std::vector<Kind> kinds_;        // per cell, empty when every column keeps one kind
    std::vector<Kind> columnKinds_;  // the kind of each column when kinds_ is empty
    QString texts_;
};
