#pragma once
#include "common/navdb/AiracImport.h"
#include "common/navdb/MapIndex.h"
#include "common/navdb/NavRecordset.h"
#include <QSqlDatabase>
#include <QString>
#include <QHash>
#include <array>
#include <cstdint>
#include <memory>

class ExchangeSnapshot;

// One airport of the trip as the exchange database's Runways row gives it;
// the planner copies it into its airport objects.
struct TripAirportRow {
    QString AptIcao, AptName, RwNr;
    float rwlat = 0, rwlon = 0;
    int16_t AptVar = 0, RwAzim = 0, RwElev = 0, RwLgt = 0;
    bool IsDisc = false, IsMod = false;
};

// The client's way into the navigation database zentavo.mdb and, on a PC
// with an FMS master, into the exchange database temp.mdb. It keeps the map
// window (centre, half-size, bounds) and answers the map, exchange, trip and
// performance queries. The navigation database is only read here; the AIRAC
// import builds a new file and the handles reopen on it.
class clsNav {
public:
    // `navDatabase`: the path of zentavo.mdb; `exchange`: the local path of
    // the master's temp.mdb, or empty without a master.
    clsNav(QString navDatabase, QString exchange = QString());
    ~clsNav();
    clsNav(const clsNav&) = delete;
    clsNav& operator=(const clsNav&) = delete;

    // False when the navigation database could not be opened (Error() says why).
    bool IsOpen() const;
    QString Error() const { return error_; }
    // Opens the navigation database again, on the file now at its path.
    bool Reopen();
    QSqlDatabase NavDatabase() const;
    QString NavDatabasePath() const { return path_; }

    // Map window. Assign MapLatitude and MapLongitude first: the bounds move
    // only when MapRadius is assigned.
    void SetMapLatitude(float latitude);
    void SetMapLongitude(float longitude) { mapLongitude_ = longitude; }
    void SetMapRadius(float radius);
    float MapLatitude() const { return mapLatitude_; }
    float MapLongitude() const { return mapLongitude_; }
    float MapRadius() const { return mapRadius_; }
    float CosMidLatitude() const { return cosMidLatitude_; }
    float MinLatitude() const { return minLatitude_; }
    float MaxLatitude() const { return maxLatitude_; }
    float MinLongitude() const { return minLongitude_; }
    float MaxLongitude() const { return maxLongitude_; }
    void SetMinLatitude(float v) { minLatitude_ = v; }
    void SetMaxLatitude(float v) { maxLatitude_ = v; }
    void SetMinLongitude(float v) { minLongitude_ = v; }
    void SetMaxLongitude(float v) { maxLongitude_ = v; }
    float ZoomFactor() const { return zoomFactor_; }
    void SetZoomFactor(float v) { zoomFactor_ = v; }

    // The rows of Airports, Runways, Navaids, Fixes or Routes inside the map
    // window. A window reaching over the 180 degree meridian also finds the
    // rows on its other side. False with `count` unchanged for no row or a
    // table outside that set.
    bool GetMapElements(const QString& table, NavRecordset& rows, int32_t& count);
    // Every row of an exchange table (Waypoints, PerfData, Runways, Props, FMCMsg).
    bool GetProfElements(const QString& table, NavRecordset& rows, int32_t& count);
    // Departure, destination and alternate from the exchange Runways rows;
    // airports without a row keep their values. False when there is no row.
    bool GetTripElements(std::array<TripAirportRow, 3>& airports);
    // The 0-based row of the first Waypoints row after the first whose Type
    // is "PRF"; false with `index` unchanged when there is none.
    bool GetActiveWpt(int16_t& index);
    bool ReadPerformanceData(NavRecordset& rows, int16_t& count);

    // Rebuilds the navigation tables from the AIRAC files of `sourceFolder`
    // and reopens this object's handle on the new file.
    AiracImport::Result UpdateFromAirac(const QString& sourceFolder, const AiracImport::StatusFn& status = {});

private:
    bool ExchangeQuery(const QString& table, NavRecordset& rows);
    void CloseNav();

    QString path_;
    QString connection_;
    QString error_;
    std::unique_ptr<ExchangeSnapshot> exchange_;
    QHash<QString, MapIndex> mapIndexes_;  // by table, filled on first use

    float cosMidLatitude_ = 0, mapRadius_ = 0, mapLatitude_ = 0, mapLongitude_ = 0;
    float minLatitude_ = 0, maxLatitude_ = 0, minLongitude_ = 0, maxLongitude_ = 0;
    float zoomFactor_ = 0;
};
