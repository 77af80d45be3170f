// The navigation database at world size: the AIRAC import of a generated set
// (15k navaids, 14k airports, 37k runway ends, 120k fixes, 72k airway
// points), side by side with a plain Python sqlite3 script loading the same
// files into the same tables and indexes (bench/common/airac_import.py; the
// import must be faster), and the ND's map-window query (navaids and fixes)
// at 640 NM over the densest area (goal 5 ms).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>
#include "bench/support/WorldNavDatabase.h"
#include "common/navdb/AiracImport.h"
#include "common/navdb/clsNav.h"

namespace {

double Ms(const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3; }

// User and system time of this process's threads, and of its ended children.
double ProcessCpuMs()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return Ms(u.ru_utime) + Ms(u.ru_stime);
}
double ChildrenCpuMs()
{
    rusage u{};
    getrusage(RUSAGE_CHILDREN, &u);
    return Ms(u.ru_utime) + Ms(u.ru_stime);
}

void BM_AiracImportWorldSet(benchmark::State& state)
{
    WorldSet& set = Set();
    AiracImport::Result result;
    // Processor time of every thread, beside the wall time: on a busy
    // machine the wall time mostly says how long the import waited.
    const double cpuBefore = ProcessCpuMs();
    for (auto _ : state) {
        result = AiracImport(set.database).Run(set.data);
        if (!result.Ok)
            state.SkipWithError(qPrintable(result.Error));
    }
    state.counters["cpu_ms"] = (ProcessCpuMs() - cpuBefore) / static_cast<double>(state.iterations());
    state.counters["navaids"] = result.Navaids;
    state.counters["fixes"] = result.Fixes;
    state.counters["airway_points"] = result.Routes;
    state.counters["runways"] = result.Runways;
    state.counters["airports"] = result.Airports;
}
BENCHMARK(BM_AiracImportWorldSet)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The yardstick: python3 with its sqlite3 module on the same files, timed
// from the start of the interpreter to its end.
void BM_PythonScriptWorldSet(benchmark::State& state)
{
    WorldSet& set = Set();
    const QString script = QStringLiteral(KX_SOURCE_DIR "/bench/common/airac_import.py");
    const QString sql = QStringLiteral(KX_SOURCE_DIR "/common/navdb/sql/");
    const double cpuBefore = ChildrenCpuMs();
    for (auto _ : state) {
        QProcess python;
        python.start(QStringLiteral("python3"),
                     {script, set.data, set.database, sql + "NavTables.sql", sql + "NavIndexes.sql"});
        if (!python.waitForFinished(120000) || python.exitStatus() != QProcess::NormalExit || python.exitCode() != 0) {
            state.SkipWithError(
                qPrintable(QStringLiteral("python3 failed: ") + QString::fromLocal8Bit(python.readAllStandardError())));
            return;
        }
    }
    state.counters["cpu_ms"] = (ChildrenCpuMs() - cpuBefore) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PythonScriptWorldSet)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_MapWindow640NmDensest(benchmark::State& state)
{
    clsNav nav(Set().database);
    if (!nav.IsOpen()) {
        state.SkipWithError("no database");
        return;
    }
    // The densest region of the generated set; the panel passes its range / 60.
    nav.SetMapLatitude(50.5f);
    nav.SetMapLongitude(8.0f);
    nav.SetMapRadius(640.0f / 60.0f);
    int32_t navaids = 0, fixes = 0;
    for (auto _ : state) {
        NavRecordset rows;
        nav.GetMapElements(QStringLiteral("Navaids"), rows, navaids);
        nav.GetMapElements(QStringLiteral("Fixes"), rows, fixes);
        benchmark::DoNotOptimize(rows);
    }
    state.counters["navaids"] = navaids;
    state.counters["fixes"] = fixes;
}
BENCHMARK(BM_MapWindow640NmDensest)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// Waits until no handle or worker holds a copy of the map tables any more,
// so that the next handle reads the file afresh.
void UntilCopyGone(std::weak_ptr<const NavMapCopy> copy)
{
    while (!copy.expired())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// What the ND's window thread spends on the first map after start or after
// an import: opening its handle and asking for the three map tables, which
// answer nothing until the copy read on a worker is whole.
void BM_MapFirstBuildOnWindowThread(benchmark::State& state)
{
    for (auto _ : state) {
        std::weak_ptr<const NavMapCopy> copy;
        {
            clsNav nav(Set().database);
            nav.SetMapWithoutWaiting(true);
            nav.SetMapLatitude(50.5f);
            nav.SetMapLongitude(8.0f);
            nav.SetMapRadius(640.0f / 60.0f);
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
BENCHMARK(BM_MapFirstBuildOnWindowThread)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// The worker's read of the copy, from the handle's opening until the copy is
// whole, and the memory the copy takes (one copy for every handle on a file).
void BM_MapCopyReadOnWorker(benchmark::State& state)
{
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::weak_ptr<const NavMapCopy> copy;
        {
            clsNav nav(Set().database);
            nav.MapCopy()->Wait();
            bytes = nav.MapCopy()->Bytes();
            copy = nav.MapCopy();
            state.PauseTiming();
        }
        UntilCopyGone(copy);
        state.ResumeTiming();
    }
    state.counters["copy_MB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
}
BENCHMARK(BM_MapCopyReadOnWorker)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
