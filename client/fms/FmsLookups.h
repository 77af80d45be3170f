#pragma once
#include <QSqlDatabase>
#include <QString>

#include "common/navdb/NavRecordset.h"

class clsApt;
struct TripWaypoint;

// The FMS's searches of the navigation database: identifiers of navaids,
// airports and fixes, an airport's runways, the rows of an airway. Every
// identifier goes into the query as a bound parameter; table names come only
// from the fixed set below. Identifiers compare without regard to case or
// the blanks that pad the fixed-width columns.
class FmsLookups {
public:
    explicit FmsLookups(QSqlDatabase navDb) : db_(std::move(navDb)) {}

    // "Navaids", "Airports", "Fixes" or "Routes"; empty for any other name.
    static QString KnownTable(const QString& table);

    // Rows of the table with that Id, in Id order. A table outside the known
    // set gives no rows.
    NavRecordset OpenNavRecords(const QString& table, const QString& id, int& count) const;
    // The airport's runways, those with an ILS frequency first; with a
    // runway given only that runway.
    NavRecordset OpenRunwayRecords(const QString& airport, const QString& runway, int& count) const;
    // The row with the waypoint's ident lying within 0.0001 degree of the
    // position; count 0 and no rows when there is none.
    NavRecordset FindNavRecordAt(const QString& table, const TripWaypoint& waypoint, float lat, float lon,
                                 int& count) const;
    // The Fixes ("INT") or Navaids row with that ident whose name matches
    // without regard to case and surrounding blanks.
    NavRecordset FindWaypointByIdAndName(const QString& id, const QString& name, const QString& type, int& count) const;
    NavRecordset OpenAirwayRecords(const QString& airway, const QString& fix, int& count) const;
    bool AirwayHasFix(const QString& airway, const QString& fix) const;

private:
    NavRecordset Run(const QString& sql, const QVariantList& values, int& count) const;
    QSqlDatabase db_;
};

namespace FmsPlans {
// The next plan number for a plan saved under `head` (the origin and
// destination idents): one above the highest number among the files of the
// current trip's name (its first eight characters and three digits), taken
// only when no file of `head` holds it; otherwise the next number that none
// holds, from the start again after 999. Empty when all 999 are taken.
QString NextFlightplanNumber(const QString& planFolder, const QString& currentTrip, const QString& head);
}  // namespace FmsPlans

namespace FmsAirports {
// The airport and runway of the current Runways row into the airport; the
// runway point lies half the runway length from the row's position along
// the runway heading.
void CopyRunwayRecord(clsApt& airport, const NavRecordset& row);
void CopyAirport(const clsApt& from, clsApt& to);
}  // namespace FmsAirports
