// The ND map's rebuild over about 2000 rows in the map window (1200 navaids,
// 600 fixes, 200 airports, held in memory) with a 40-point plan from the
// master's trip data: InitNavData and handing the symbol, label and line
// arrays to a 3D gauge model. Goal: median at most 20 ms (release build).
// The tick between rebuilds (one move of the map) is measured beside it.
#include <benchmark/benchmark.h>

#include <random>
#include "client/display/NdMapData.h"
#include "client/display/NdMapUpdate.h"
#include "client/display/TridomoNdMap.h"
#include "common/navdb/MemoryNavMapSource.h"
#include "tridomo/model/TridomoModel.h"

namespace {

// The panel around the map: a master at 50N 8E, range 40, every overlay on.
NdMapView PanelView()
{
    NdMapView v;
    v.HeadingSmooth = 90;
    v.MapLat = 50;
    v.MapLon = 8;
    v.NdRange = 40;
    v.ShowStations = v.ShowWaypoints = v.ShowAirports = true;
    v.MapScaleFactor = 3.43f;
    v.MapBoxX = v.MapBoxY = 19;
    v.HasMaster = v.IsMaster = true;
    v.MainWindowLoaded = true;
    v.UpdateMap = true;
    v.StatusShown = true;
    return v;
}

// Carries out what the map asked, as the panel does.
void Apply(NdMapView& v, const NdMapActions& a)
{
    NdMapTurn turn{v, {}};
    turn.Take(a);
    v = turn.View;
}

struct Map {
    Map()
    {
        std::mt19937 random(7);
        std::uniform_real_distribution<double> dLat(-1.0, 1.0), dLon(-1.5, 1.5);
        std::uniform_int_distribution<int> range(10, 200);
        QVector<QVector<QVariant>> navaids, fixes, airports, waypoints;
        for (int i = 0; i < 1200; ++i)
            navaids.push_back({QStringLiteral("V%1").arg(i), QStringLiteral("VOR   "), 50 + dLat(random),
                               8 + dLon(random), range(random)});
        for (int i = 0; i < 600; ++i)
            fixes.push_back(
                {QStringLiteral("F%1").arg(i, 4, 10, QLatin1Char('0')), 50 + dLat(random), 8 + dLon(random)});
        for (int i = 0; i < 200; ++i)
            airports.push_back({QStringLiteral("A%1").arg(i), 50 + dLat(random), 8 + dLon(random)});
        for (int i = 0; i < 40; ++i)
            waypoints.push_back(
                {fixes[i * 10][0], QStringLiteral("INT"), fixes[i * 10][1], fixes[i * 10][2], 90, 0xFFFFFF});
        nav.NavTables["Navaids"] = NavRecordset::FromRows({"id", "Type", "Lat", "Lon", "range"}, navaids);
        nav.NavTables["Fixes"] = NavRecordset::FromRows({"id", "Lat", "Lon"}, fixes);
        nav.NavTables["Airports"] = NavRecordset::FromRows({"id", "Lat", "Lon"}, airports);
        nav.ExchangeTables["Waypoints"] =
            NavRecordset::FromRows({"id", "Type", "Lat", "Lon", "Hdg", "Color"}, waypoints);
        nav.HasMaster = true;
        nav.TripRows = 3;
        model.SetDispType(QStringLiteral("CENT"));
        model.SetMode(QStringLiteral("MAP"));
    }
    MemoryNavMapSource nav;
    NdMapView view = PanelView();
    std::vector<RouteRecord> legs = std::vector<RouteRecord>(1);
    NdMapData data{nav, legs};
    TridomoModel model;
    TridomoNdMap nd{model};
};

void BM_MapRebuild2000Rows(benchmark::State& state)
{
    Map map;
    NdMapData::Request request;
    request.centreLat = 50;
    request.centreLon = 8;
    request.range = 40 * 3.43f / 2;
    request.boxX = request.boxY = 19;
    int symbols = 0;
    for (auto _ : state) {
        const NdMapData::Result r = map.data.InitNavData(map.nd, request, map.view);
        Apply(map.view, r.Do);
        const NdMapArrays& a = map.data.Arrays();
        map.nd.SetSymbols_6(a, -90);
        map.nd.SetMapLabels(a, -90);
        if (r.lineBound >= 0)
            map.nd.SetLines_6(a);
        symbols = r.symbolCount;
    }
    state.counters["rows"] = symbols;
    state.counters["shown"] = map.model.Symbols();
}
BENCHMARK(BM_MapRebuild2000Rows)->Unit(benchmark::kMillisecond);

void BM_MapTickWithoutRebuild(benchmark::State& state)
{
    Map map;
    NdMapUpdate update(map.data, map.legs);
    Apply(map.view, update.UpdateNdMap(map.nd, map.view));
    for (auto _ : state) {
        map.view.MapLat = map.view.MapLat == 50 ? 50.00001 : 50;
        Apply(map.view, update.UpdateNdMap(map.nd, map.view));
    }
}
BENCHMARK(BM_MapTickWithoutRebuild)->Unit(benchmark::kMicrosecond);

}  // namespace
