// The navigation database at world size: the AIRAC import of a generated set
// (15k navaids, 14k airports, 37k runway ends, 120k fixes, 72k airway
// points), side by side with a plain Python sqlite3 script loading the same
// files into the same tables and indexes (bench/common/airac_import.py; the
// import must be faster), and the ND's map-window query (navaids and fixes)
// at 640 NM over the densest area (goal 5 ms).
#include "common/navdb/AiracImport.h"
#include "common/navdb/NavSchema.h"
#include "common/navdb/clsNav.h"
#include "tools/mkairac/AiracGenerator.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>

namespace {

struct WorldSet {
    QTemporaryDir dir;
    QString data, database;

    WorldSet()
    {
        static int argc = 1;
        static char name[] = "navdb_bench";
        static char* argv[] = {name, nullptr};
        static QCoreApplication app(argc, argv);
        data = dir.filePath(QStringLiteral("Data"));
        database = dir.filePath(QStringLiteral("zentavo.mdb"));
        const QString worldSql = dir.filePath(QStringLiteral("world.sql"));
        QString error;
        AiracSetSize size;
        size.Navaids = 15000;
        size.Airports = 14000;
        size.Runways = 37000;
        size.Fixes = 120000;
        size.AirwaySegments = 72000;
        if (!AiracGenerator::Write(data, worldSql, 1, size, &error)) {
            std::fprintf(stderr, "navdb_bench: %s\n", qPrintable(error));
            std::abort();
        }
        QFile sql(worldSql);
        if (!sql.open(QIODevice::ReadOnly))
            std::abort();
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench_world"));
            db.setDatabaseName(database);
            if (!db.open() || !NavSchema::Run(db, QString::fromUtf8(sql.readAll()), &error)) {
                std::fprintf(stderr, "navdb_bench: %s\n", qPrintable(error));
                std::abort();
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("bench_world"));
        if (!AiracImport(database).Run(data).Ok)
            std::abort();
    }
};

WorldSet& Set()
{
    static WorldSet set;
    return set;
}

void BM_AiracImportWorldSet(benchmark::State& state)
{
    WorldSet& set = Set();
    AiracImport::Result result;
    for (auto _ : state) {
        result = AiracImport(set.database).Run(set.data);
        if (!result.Ok)
            state.SkipWithError(qPrintable(result.Error));
    }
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
    for (auto _ : state) {
        QProcess python;
        python.start(QStringLiteral("python3"), {script, set.data, set.database, sql + "NavTables.sql",
                                                 sql + "NavIndexes.sql"});
        if (!python.waitForFinished(120000) || python.exitStatus() != QProcess::NormalExit || python.exitCode() != 0) {
            state.SkipWithError(qPrintable(QStringLiteral("python3 failed: ") +
                                           QString::fromLocal8Bit(python.readAllStandardError())));
            return;
        }
    }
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

// The first map build on a freshly opened handle, which reads the tables.
void BM_MapWindowFirstBuild(benchmark::State& state)
{
    for (auto _ : state) {
        clsNav nav(Set().database);
        nav.SetMapLatitude(50.5f);
        nav.SetMapLongitude(8.0f);
        nav.SetMapRadius(640.0f / 60.0f);
        NavRecordset rows;
        int32_t count = 0;
        nav.GetMapElements(QStringLiteral("Navaids"), rows, count);
        nav.GetMapElements(QStringLiteral("Fixes"), rows, count);
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_MapWindowFirstBuild)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
