#pragma once
#include <QSqlDatabase>
#include <QString>
#include <QVector>
#include <optional>

// The delivered World table, held in memory during an import so that the
// one lookup per navaid and per runway costs no query.
class WorldTable {
public:
    struct Entry {
        QString Id;  // trimmed, upper case
        float Lat = 0, Lon = 0, Var = 0;
        int Elev = 0, Range = 0;
    };

    // Reads every row; false with the database's text when the table cannot be read.
    bool Load(QSqlDatabase& db, QString* error);
    void Add(Entry entry);  // keeps the latitude order
    int Size() const { return static_cast<int>(entries_.size()); }
    const QVector<Entry>& Entries() const { return entries_; }

    // The entry nearest to the point inside the open box reaching 0.2 degrees
    // to each side (the bounds themselves are outside), with the same ident
    // (case and trailing blanks ignored), or of any ident when `id` is null.
    std::optional<Entry> Nearest(float lat, float lon, const QString* id = nullptr) const;

private:
    QVector<Entry> entries_;  // ordered by Lat
};
