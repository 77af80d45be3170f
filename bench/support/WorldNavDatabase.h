#pragma once
// A navigation database at world size for the benchmarks: a generated AIRAC
// set (15k navaids, 14k airports, 37k runway ends, 120k fixes, 72k airway
// points) imported into a fresh file of a temporary folder, made once per
// process.
#include <QCoreApplication>
#include <QFile>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include "common/navdb/AiracImport.h"
#include "common/navdb/NavSchema.h"
#include "tools/mkairac/AiracGenerator.h"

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

inline WorldSet& Set()
{
    static WorldSet set;
    return set;
}
