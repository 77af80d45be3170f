// What the planner's window thread (and the FMS's, which asks through the
// planner's handle) spends on its first search of a world-sized navigation
// database after start or after an import: opening its handle and asking for
// the navaids of a route's area (the densest region, 45N to 55N, 0 to 15E).
// Goal: at most 20 ms. Beside it:
// - the same search on the file alone, without the copy;
// - a handle that waits for the shared copy of the map tables on its first
//   search, the way every handle but the ND's did;
// - the floor, the ND's handle asking for its first map over the region,
//   which never waits for the copy;
// - the searches after the first, from the copy once whole and from the
//   file alone.
#include <benchmark/benchmark.h>
#include <QSqlDatabase>
#include <chrono>
#include <memory>
#include <thread>
#include "bench/support/WorldNavDatabase.h"
#include "client/planning/Navigate.h"
#include "common/navdb/clsNav.h"

namespace {

// Waits until no handle or worker holds a copy of the map tables any more,
// so that the next handle reads the file afresh.
void UntilCopyGone(const std::weak_ptr<const NavMapCopy>& copy)
{
    while (!copy.expired())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// The planner's handle: its own connection and the shared copy, as the
// planner's set-up opens them.
struct PlannerHandle {
    explicit PlannerHandle(bool shareCopy = true)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("planner_nav"));
        db.setDatabaseName(Set().database);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        open = db.open();
        if (shareCopy)
            copy = NavMapCopy::For(Set().database);
    }
    ~PlannerHandle()
    {
        copy.reset();
        QSqlDatabase::database(QStringLiteral("planner_nav"), false).close();
        QSqlDatabase::removeDatabase(QStringLiteral("planner_nav"));
    }
    QSqlDatabase Db() const { return QSqlDatabase::database(QStringLiteral("planner_nav"), false); }
    bool open = false;
    std::shared_ptr<NavMapCopy> copy;
};

int Area(const Navigate& nav)
{
    QVector<Navigate::AreaItem> items;
    nav.GetNavaidsInArea(45, 55, 0, 15, items);
    return static_cast<int>(items.size());
}

void BM_PlannerFirstAreaOnWindowThread(benchmark::State& state)
{
    Set();  // the world set is made before the first run, not in it
    int found = 0;
    for (auto _ : state) {
        std::weak_ptr<const NavMapCopy> copy;
        {
            PlannerHandle handle;
            if (!handle.open) {
                state.SkipWithError("no database");
                return;
            }
            found = Area(Navigate(handle.Db(), handle.copy));
            copy = handle.copy;
            state.PauseTiming();
        }
        UntilCopyGone(copy);
        state.ResumeTiming();
    }
    state.counters["navaids"] = found;
}
BENCHMARK(BM_PlannerFirstAreaOnWindowThread)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// The same first search on the file alone, as the planner's handle asked
// before it shared the copy.
void BM_PlannerFirstAreaFromTheFileAlone(benchmark::State& state)
{
    Set();
    int found = 0;
    for (auto _ : state) {
        {
            PlannerHandle handle(false);
            found = Area(Navigate(handle.Db()));
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    state.counters["navaids"] = found;
}
BENCHMARK(BM_PlannerFirstAreaFromTheFileAlone)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void BM_WaitingHandleFirstAreaOnWindowThread(benchmark::State& state)
{
    for (auto _ : state) {
        std::weak_ptr<const NavMapCopy> copy;
        {
            clsNav nav(Set().database);
            nav.SetMapLatitude(50.0f);
            nav.SetMapLongitude(7.5f);
            nav.SetMapRadius(5.0f);
            NavRecordset rows;
            int32_t count = 0;
            nav.GetMapElements(QStringLiteral("Navaids"), rows, count);
            benchmark::DoNotOptimize(rows);
            copy = nav.MapCopy();
            state.PauseTiming();
        }
        UntilCopyGone(copy);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WaitingHandleFirstAreaOnWindowThread)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void BM_NdFirstMapOnWindowThread(benchmark::State& state)
{
    for (auto _ : state) {
        std::weak_ptr<const NavMapCopy> copy;
        {
            clsNav nav(Set().database);
            nav.SetMapWithoutWaiting(true);
            nav.SetMapLatitude(50.0f);
            nav.SetMapLongitude(7.5f);
            nav.SetMapRadius(5.0f);
            NavRecordset rows;
            int32_t count = 0;
            for (const char* table : {"Navaids", "Fixes", "Airports"})
                nav.GetMapElements(QString::fromLatin1(table), rows, count);
            benchmark::DoNotOptimize(rows);
            copy = nav.MapCopy();
            state.PauseTiming();
        }
        UntilCopyGone(copy);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_NdFirstMapOnWindowThread)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void BM_PlannerAreaFromTheCopy(benchmark::State& state)
{
    PlannerHandle handle;
    handle.copy->Wait();
    const Navigate nav(handle.Db(), handle.copy);
    for (auto _ : state)
        benchmark::DoNotOptimize(Area(nav));
}
BENCHMARK(BM_PlannerAreaFromTheCopy)->Unit(benchmark::kMillisecond);

void BM_PlannerAreaFromTheFile(benchmark::State& state)
{
    PlannerHandle handle(false);
    const Navigate nav(handle.Db());
    for (auto _ : state)
        benchmark::DoNotOptimize(Area(nav));
}
BENCHMARK(BM_PlannerAreaFromTheFile)->Unit(benchmark::kMillisecond);

}  // namespace
