#pragma once
#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include "common/navdb/AiracImport.h"
#include "common/navdb/MapIndex.h"
#include "common/navdb/NavMapCopy.h"
#include "common/navdb/NavMapSource.h"
#include "common/navdb/NavRecordset.h"

class ExchangeSnapshot;

// The client's way into the navigation database zentavo.mdb and, on a PC
// with an FMS master, into the exchange database temp.mdb. It keeps the map
// window (centre, half-size, bounds) and answers the map, exchange, trip and
// performance queries. The navigation database is only read here; the AIRAC
// import builds a new file and the handles reopen on it.
class clsNav : public NavMapSource {
public:
    // `navDatabase`: the path of zentavo.mdb; `exchange`: the local path of
    // the master's temp.mdb, or empty without a master.
    clsNav(QString navDatabase, QString exchange = QString());
    ~clsNav() override;
    clsNav(const clsNav&) = delete;
    clsNav& operator=(const clsNav&) = delete;

    // False when the navigation database could not be opened (Error() says why).
    bool IsOpen() const;
    QString Error() const { return error_; }
    // Opens the navigation database again, on the file now at its path.
    bool Reopen();
    QSqlDatabase NavDatabase() const;
    QString NavDatabasePath() const { return path_; }

    // The rows of Airports, Runways, Navaids, Fixes or Routes inside the map
    // window. A window reaching over the 180 degree meridian also finds the
    // rows on its other side. False with `count` unchanged for no row or a
    // table outside that set.
    bool GetMapElements(const QString& table, NavRecordset& rows, int32_t& count) override;
    // Every row of an exchange table (Waypoints, PerfData, Runways, Props, FMCMsg).
    bool GetProfElements(const QString& table, NavRecordset& rows, int32_t& count) override;
    // Departure, destination and alternate from the exchange Runways rows;
    // airports without a row keep their values. False when there is no row.
    bool GetTripElements(std::array<TripAirportRow, 3>& airports) override;
    // The 0-based row of the first Waypoints row after the first whose Type
    // is "PRF"; false with `index` unchanged when there is none.
    bool GetActiveWpt(int16_t& index);
    bool ReadPerformanceData(NavRecordset& rows, int16_t& count);

    // The map tables (Navaids, Fixes, Airports) come from the in-memory copy
    // of the file, which every handle on that file shares and which is read
    // on a worker thread from the moment the handle opens the file. A handle
    // waits for it on its first map query; one told not to wait (the ND's,
    // on the window thread) answers no rows until the copy is whole, and
    // TakeMapArrived then says once that its map is worth building again.
    void SetMapWithoutWaiting(bool on) { mapWithoutWaiting_ = on; }
    bool TakeMapArrived();
    std::shared_ptr<const NavMapCopy> MapCopy() const { return mapCopy_; }

    // Rebuilds the navigation tables from the AIRAC files of `sourceFolder`
    // and reopens this object's handle on the new file.
    AiracImport::Result UpdateFromAirac(const QString& sourceFolder, const AiracImport::StatusFn& status = {},
                                        bool acceptSmaller = false);

private:
    bool ExchangeQuery(const QString& table, NavRecordset& rows);
    void CloseNav();

    QString path_;
    QString connection_;
    QString error_;
    std::unique_ptr<ExchangeSnapshot> exchange_;
    QHash<QString, NavRecordset> exchangeRows_;  // by table, from copy exchangeGeneration_
    int exchangeGeneration_ = -1;
    QHash<QString, std::shared_ptr<MapIndex>> mapIndexes_;  // Runways and Routes by table, filled on first use
    std::shared_ptr<NavMapCopy> mapCopy_;
    bool mapWithoutWaiting_ = false;
    bool mapMissed_ = false;  // a map query went unanswered while the copy was read
};
