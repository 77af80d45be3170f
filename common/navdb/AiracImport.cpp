#include "common/navdb/AiracImport.h"
#include "common/classic/Cp1252.h"
#include "common/classic/RegularFile.h"
#include "common/navdb/AiracChecks.h"
#include "common/log/Log.h"
#include "common/navdb/AirportLine.h"
#include "common/navdb/FixLine.h"
#include "common/navdb/NavSchema.h"
#include "common/navdb/NavVersion.h"
#include "common/navdb/NavaidLine.h"
#include "common/navdb/RouteLine.h"
#include "common/navdb/RunwayLine.h"
#include "common/navdb/WorldTable.h"
#include <QAtomicInt>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>

namespace {

QAtomicInt connectionCount;

// The SINGLE columns hold what a 32-bit float holds.
QVariant Single(float value) { return static_cast<double>(value); }

// A source file larger than this is no AIRAC file (the largest are a few
// tens of megabytes).
constexpr qint64 kMaxSourceBytes = 512LL * 1024 * 1024;
// Skipped lines logged one by one per file; the rest are counted.
constexpr int kSkipsLogged = 20;

// Reads a source file whole; calls `line` for each data line (the header and
// ";" comments left out) with its 1-based number. False with the reason
// when the file is a link, not a regular file, not text or unreadable.
bool ForEachLine(const QString& path, const std::function<void(int, const QString&)>& line, QString* why)
{
    QByteArray bytes;
    if (!RegularFile::Read(path, kMaxSourceBytes, bytes, why))
        return false;
    if (bytes.size() > kMaxSourceBytes) {
        *why = QStringLiteral("is larger than %1 bytes").arg(kMaxSourceBytes);
        return false;
    }
    if (const QString refusal = AiracChecks::TextRefusal(bytes); !refusal.isEmpty()) {
        *why = refusal;
        return false;
    }
    const QList<QByteArray> lines = bytes.split('\n');
    // A final line end leaves an empty piece that is no line of the file.
    const qsizetype count = (!lines.isEmpty() && lines.back().isEmpty()) ? lines.size() - 1 : lines.size();
    for (qsizetype i = 1; i < count; ++i) {
        QByteArray raw = lines[i];
        if (raw.endsWith('\r'))
            raw.chop(1);
        if (raw.startsWith(';'))
            continue;
        line(static_cast<int>(i + 1), FromCp1252(raw));
    }
    return true;
}

class Builder {
public:
    Builder(QSqlDatabase& db, WorldTable& world, AiracImport::Result& result)
        : db_(db), world_(world), result_(result)
    {
    }

    bool File(const QString& folder, const QString& name, const QString& insertSql,
        const std::function<bool(const QString&, QSqlQuery&, QString*)>& addLine, int* rows,
        AiracChecks::TableCount* count)
    {
        const QString path = QDir(folder).filePath(name);
        QSqlQuery insert(db_);
        if (!insert.prepare(insertSql)) {
            result_.Error = QStringLiteral("Update AIRAC failed: %1").arg(insert.lastError().text());
            return false;
        }
        bool dbOk = true;
        QString why;
        skippedHere_ = 0;
        const bool read = ForEachLine(path, [&](int number, const QString& text) {
            if (!dbOk)
                return;
            ++count->dataLines;
            QString error;
            if (!addLine(text, insert, &error)) {
                if (!error.isEmpty()) {
                    ++count->skipped;
                    Skip(name, number, error);
                }
                return;
            }
            if (!insert.exec()) {
                result_.Error = QStringLiteral("Update AIRAC failed: %1").arg(insert.lastError().text());
                dbOk = false;
                return;
            }
            ++*rows;
        }, &why);
        count->newRows = *rows;
        if (skippedHere_ > kSkipsLogged)
            WriteLog(QStringLiteral("AIRAC: %1: %2 more lines skipped").arg(name).arg(skippedHere_ - kSkipsLogged));
        if (!read) {
            result_.Error = QStringLiteral("Update AIRAC failed: %1 %2").arg(path, why);
            return false;
        }
        return dbOk;
    }

    void Skip(const QString& file, int line, const QString& message)
    {
        result_.Skipped.append({file, line, message});
        // The reason only, never the line's own bytes; a flood of bad lines
        // is counted, not logged line by line.
        if (++skippedHere_ <= kSkipsLogged)
            WriteLog(QStringLiteral("AIRAC: %1 line %2 skipped: %3").arg(file).arg(line).arg(message));
    }

    WorldTable& World() { return world_; }

private:
    QSqlDatabase& db_;
    WorldTable& world_;
    AiracImport::Result& result_;
    int skippedHere_ = 0;
};

}  // namespace

AiracImport::AiracImport(QString database) : database_(std::move(database)) {}

void AiracImport::Status(const QString& text) const
{
    if (status_)
        status_(text);
}

QString AiracImport::FinalStatus(const Result& result)
{
    if (!result.Ok)
        return result.Error;
    if (result.Skipped.isEmpty())
        return QStringLiteral("Update AIRAC finished");
    return QStringLiteral("Update AIRAC finished, %1 lines skipped (see log)").arg(result.Skipped.size());
}

AiracImport::Result AiracImport::Run(const QString& sourceFolder)
{
    Result result;
    WorldTable world;
    std::array<AiracChecks::TableCount, AiracChecks::kTables> counts{};
    const QString tag = QString::number(connectionCount.fetchAndAddRelaxed(1));

    // World comes from the database in use; it is only read there.
    if (QFileInfo::exists(database_)) {
        const QString name = QStringLiteral("kx_airac_old_") + tag;
        {
            QSqlDatabase old = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            old.setDatabaseName(database_);
            old.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
            QString error;
            const bool opened = old.open();
            // What the database in use holds: a table that had rows must not come out empty.
            if (opened) {
                const std::array<int, AiracChecks::kTables> rows = AiracChecks::Rows(old);
                for (int i = 0; i < AiracChecks::kTables; ++i)
                    counts[static_cast<size_t>(i)].oldRows = rows[static_cast<size_t>(i)];
            }
            const bool hasWorld = opened && old.tables().contains(QStringLiteral("World"), Qt::CaseInsensitive);
            if (hasWorld && !world.Load(old, &error))
                result.Error = QStringLiteral("Update AIRAC failed: World table: %1").arg(error);
            old.close();
        }
        QSqlDatabase::removeDatabase(name);
        if (!result.Error.isEmpty())
            return result;
    }

    const QString fresh = database_ + QStringLiteral(".new");
    QFile::remove(fresh);
    const QString name = QStringLiteral("kx_airac_new_") + tag;
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(fresh);
        ok = db.open();
        if (!ok)
            result.Error = QStringLiteral("Update AIRAC failed: %1: %2").arg(fresh, db.lastError().text());
        ok = ok && [&] {
            QSqlQuery pragma(db);
            // The new file is thrown away on any failure, so it needs no journal.
            pragma.exec(QStringLiteral("PRAGMA journal_mode=OFF"));
            pragma.exec(QStringLiteral("PRAGMA synchronous=OFF"));
            QString schemaError;
            if (!NavSchema::Run(db, NavSchema::TablesScript(), &schemaError) || !db.transaction()) {
                result.Error = QStringLiteral("Update AIRAC failed: %1")
                                   .arg(schemaError.isEmpty() ? db.lastError().text() : schemaError);
                return false;
            }
            QSqlQuery put(db);
            put.prepare(QStringLiteral("INSERT INTO World (Id, Lat, Lon, Var, Elev, Range) VALUES (?, ?, ?, ?, ?, ?)"));
            for (const WorldTable::Entry& e : world.Entries()) {
                put.addBindValue(e.Id);
                put.addBindValue(Single(e.Lat));
                put.addBindValue(Single(e.Lon));
                put.addBindValue(Single(e.Var));
                put.addBindValue(e.Elev);
                put.addBindValue(e.Range);
                if (!put.exec()) {
                    result.Error = QStringLiteral("Update AIRAC failed: World table: %1").arg(put.lastError().text());
                    return false;
                }
            }

            Builder build(db, world, result);
            Status(QStringLiteral("Updating Navaids..."));
            if (!build.File(sourceFolder, QStringLiteral("wpNavAid.txt"),
                    QStringLiteral("INSERT INTO Navaids (Name, Id, Type, Lat, Lon, Var, Elev, Freq, Range) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    [&](const QString& line, QSqlQuery& q, QString* error) {
                        const auto row = NavaidLine::Read(line, error);
                        if (!row)
                            return false;
                        const auto w = world.Nearest(row->Lat, row->Lon, &row->Id);
                        q.addBindValue(row->Name);
                        q.addBindValue(row->Id);
                        q.addBindValue(row->Type);
                        q.addBindValue(Single(row->Lat));
                        q.addBindValue(Single(row->Lon));
                        q.addBindValue(Single(w ? w->Var : 0.0f));
                        q.addBindValue(w ? w->Elev : 0);
                        q.addBindValue(row->Freq);
                        q.addBindValue(w ? w->Range : NavaidLine::RangeOfClass(row->RangeClass).value_or(0));
                        return true;
                    },
                    &result.Navaids, &counts[0]))
                return false;
            Status(QStringLiteral("Updating Airports..."));
            if (!build.File(sourceFolder, QStringLiteral("airports.dat"),
                    QStringLiteral("INSERT INTO Airports (Id, Lat, Lon) VALUES (?, ?, ?)"),
                    [&](const QString& line, QSqlQuery& q, QString* error) {
                        const auto row = AirportLine::Read(line, error);
                        if (!row)
                            return false;
                        q.addBindValue(row->Id);
                        q.addBindValue(Single(row->Lat));
                        q.addBindValue(Single(row->Lon));
                        return true;
                    },
                    &result.Airports, &counts[1]))
                return false;
            Status(QStringLiteral("Updating Runways..."));
            if (!build.File(sourceFolder, QStringLiteral("wpNavApt.txt"),
                    QStringLiteral("INSERT INTO Runways (Name, Id, Rwy, Len, Hdg, Lat, Lon, Var, Freq, ILSHdg, Elev) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    [&](const QString& line, QSqlQuery& q, QString* error) {
                        const auto row = RunwayLine::Read(line, error);
                        if (!row)
                            return false;
                        // The variation of the nearest World row around the runway.
                        const auto w = world.Nearest(row->Lat, row->Lon);
                        q.addBindValue(row->Name);
                        q.addBindValue(row->Id);
                        q.addBindValue(row->Rwy);
                        q.addBindValue(row->Len);
                        q.addBindValue(Single(row->Hdg));
                        q.addBindValue(Single(row->Lat));
                        q.addBindValue(Single(row->Lon));
                        q.addBindValue(Single(w ? w->Var : 0.0f));
                        q.addBindValue(row->Freq);
                        q.addBindValue(Single(row->ILSHdg));
                        q.addBindValue(row->Elev);
                        return true;
                    },
                    &result.Runways, &counts[2]))
                return false;
            if (!build.File(sourceFolder, QStringLiteral("wpNavFix.txt"),
                    QStringLiteral("INSERT INTO Fixes (Id, Name, Lat, Lon) VALUES (?, ?, ?, ?)"),
                    [&](const QString& line, QSqlQuery& q, QString* error) {
                        const auto row = FixLine::Read(line, error);
                        if (!row)
                            return false;
                        q.addBindValue(row->Id);
                        q.addBindValue(row->Name);
                        q.addBindValue(Single(row->Lat));
                        q.addBindValue(Single(row->Lon));
                        return true;
                    },
                    &result.Fixes, &counts[3]))
                return false;
            Status(QStringLiteral("Updating Routes..."));
            if (!build.File(sourceFolder, QStringLiteral("wpNavRTE.txt"),
                    QStringLiteral("INSERT INTO Routes (Id, Pos, FixId, Lat, Lon) VALUES (?, ?, ?, ?, ?)"),
                    [&](const QString& line, QSqlQuery& q, QString* error) {
                        const auto row = RouteLine::Read(line, error);
                        if (!row)
                            return false;
                        q.addBindValue(row->Id);
                        q.addBindValue(row->Pos);
                        q.addBindValue(row->FixId);
                        q.addBindValue(Single(row->Lat));
                        q.addBindValue(Single(row->Lon));
                        return true;
                    },
                    &result.Routes, &counts[4]))
                return false;

            Status(QStringLiteral("Creating indexes..."));
            QString indexError;
            if (!NavSchema::Run(db, NavSchema::IndexesScript(), &indexError)) {
                result.Error = QStringLiteral("Update AIRAC failed: %1").arg(indexError);
                return false;
            }
            QSqlQuery version(db);
            version.exec(QStringLiteral("DELETE FROM Props"));
            version.prepare(QStringLiteral("INSERT INTO Props (Version) VALUES (?)"));
            version.addBindValue(QString::fromLatin1(kNavDatabaseVersion));
            if (!version.exec() || !db.commit()) {
                result.Error = QStringLiteral("Update AIRAC failed: %1").arg(db.lastError().text());
                return false;
            }
            result.Error = AiracChecks::SwapRefusal(counts);
            return result.Error.isEmpty();
        }();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);

    // rename() replaces the old file in one step: a reader sees either
    // database whole, and one that holds the old file open keeps reading it.
    if (ok && std::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(database_).constData()) != 0) {
        ok = false;
        result.Error = QStringLiteral("Update AIRAC failed: %1 could not be replaced").arg(database_);
    }
    if (!ok) {
        QFile::remove(fresh);
        WriteLog(result.Error);
        Status(FinalStatus(result));
        return result;
    }
    result.Ok = true;
    Status(FinalStatus(result));
    return result;
}
