#pragma once
#include <QMap>
#include "common/navdb/NavMapSource.h"

// Map data held in memory, for tests, benchmarks and tools: navigation
// tables windowed like the database's, exchange tables and trip airports
// handed out whole. Without a master the exchange queries fail.
class MemoryNavMapSource : public NavMapSource {
public:
    // Navigation tables by name (Navaids, Fixes, Airports): rows with at
    // least the columns Lat and Lon.
    QMap<QString, NavRecordset> NavTables;
    // Exchange tables by name (Waypoints).
    QMap<QString, NavRecordset> ExchangeTables;
    std::array<TripAirportRow, 3> TripAirports{};
    // Runways rows of the exchange database; 0 fails GetTripElements.
    int TripRows = 0;
    bool HasMaster = false;
    // How many queries of each kind were asked.
    int MapQueries = 0, ProfQueries = 0, TripQueries = 0;

    bool GetMapElements(const QString& table, NavRecordset& rows, int32_t& count) override;
    bool GetProfElements(const QString& table, NavRecordset& rows, int32_t& count) override;
    bool GetTripElements(std::array<TripAirportRow, 3>& airports) override;
};
