#include "common/navdb/AiracImport.h"
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QAtomicInt>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>
#include "common/classic/Cp1252.h"
#include "common/files/DiskSync.h"
#include "common/log/Log.h"
#include "common/navdb/AiracChecks.h"
#include "common/navdb/AirportLine.h"
#include "common/navdb/FixLine.h"
#include "common/navdb/NavSchema.h"
#include "common/navdb/NavVersion.h"
#include "common/navdb/NavaidLine.h"
#include "common/navdb/RouteLine.h"
#include "common/navdb/RunwayLine.h"
#include "common/navdb/WorldTable.h"

namespace {

QAtomicInt connectionCount;

// A source file larger than this is no AIRAC file (the largest are a few
// tens of megabytes).
constexpr qint64 kMaxSourceBytes = 512LL * 1024 * 1024;
// Skipped lines logged one by one per file; the rest are counted.
constexpr int kSkipsLogged = 20;

// The longest line any of the five files can hold: the fixed-column lines
// are under 80 characters and an airway line five short items. A longer line
// is refused while it is read, before it costs more than this much memory.
constexpr qsizetype kMaxLineBytes = 4096;

bool BlankLine(const QByteArray& raw)
{
    for (const char c : raw) {
        if (c != ' ' && c != '\t')
            return false;
    }
    return true;
}

// Reads a source file piece by piece; calls `line` for each data line (the
// header, blank lines and ";" comments left out) with its 1-based number.
// False with the reason when the file is a link, not a regular file, not
// text, larger than any AIRAC file, holds a line longer than any data line or
// cannot be read. A symbolic link is never followed and a FIFO or device
// never read, as for every file another PC may have put in place.
bool ForEachLine(const QString& path, const std::function<void(int, const QString&)>& line, QString* why)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        *why = errno == ELOOP    ? QStringLiteral("is a symbolic link, not followed")
               : errno == ENOENT ? QStringLiteral("is missing")
                                 : QStringLiteral("cannot be read");
        return false;
    }
    const auto refuse = [fd, why](const QString& reason) {
        ::close(fd);
        *why = reason;
        return false;
    };
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        return refuse(QStringLiteral("is not a regular file"));
    QByteArray current;
    qint64 total = 0;
    int number = 0;
    const auto hand = [&](QByteArray raw) {
        ++number;
        if (raw.endsWith('\r'))
            raw.chop(1);
        if (number == 1 || raw.startsWith(';') || BlankLine(raw))
            return;
        line(number, FromCp1252(raw));
    };
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return refuse(QStringLiteral("cannot be read"));
        if (n == 0)
            break;
        const QByteArrayView piece(buffer, static_cast<qsizetype>(n));
        if (total == 0) {
            if (const QString refusal = AiracChecks::TextRefusal(QByteArray(buffer, std::min<qsizetype>(n, 2)));
                !refusal.isEmpty())
                return refuse(refusal);
        }
        if (piece.contains('\0'))
            return refuse(QStringLiteral("is not a text file"));
        total += n;
        if (total > kMaxSourceBytes)
            return refuse(QStringLiteral("is larger than %1 bytes").arg(kMaxSourceBytes));
        qsizetype from = 0;
        for (qsizetype end; (end = piece.indexOf('\n', from)) >= 0; from = end + 1) {
            current.append(piece.sliced(from, end - from));
            if (current.size() > kMaxLineBytes + 1)
                return refuse(QStringLiteral("line %1 is longer than %2 characters, more than any AIRAC line")
                                  .arg(number + 1)
                                  .arg(kMaxLineBytes));
            hand(std::move(current));
            current = QByteArray();
        }
        current.append(piece.sliced(from));
        if (current.size() > kMaxLineBytes + 1)
            return refuse(QStringLiteral("line %1 is longer than %2 characters, more than any AIRAC line")
                              .arg(number + 1)
                              .arg(kMaxLineBytes));
    }
    ::close(fd);
    // A last line without a line end still counts.
    if (!current.isEmpty())
        hand(std::move(current));
    return true;
}

// One insert, prepared once on the new file's own connection and bound row
// by row in place: texts go in from the line's characters as they are, no
// value is boxed on the way. Qt Sql opened the connection; its per-row
// binding (a name and a boxed value per field) cost more than the rows.
class Insert {
public:
    Insert(sqlite3* db, const QString& sql) : db_(db)
    {
        const QByteArray text = sql.toUtf8();
        if (!db_ || sqlite3_prepare_v3(db_, text.constData(), static_cast<int>(text.size()), SQLITE_PREPARE_PERSISTENT,
                                       &statement_, nullptr) != SQLITE_OK)
            statement_ = nullptr;
        texts_.resize(statement_ ? static_cast<size_t>(sqlite3_bind_parameter_count(statement_)) : 0);
    }
    ~Insert() { sqlite3_finalize(statement_); }
    Insert(const Insert&) = delete;
    Insert& operator=(const Insert&) = delete;

    bool Ready() const { return statement_ != nullptr; }
    QString Error() const { return db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QStringLiteral("no database"); }

    // The values of one row, in the statement's order. A text goes in as the
    // UTF-8 the database stores, written into its column's own buffer, which
    // lives until the next row's text of that column: handed over as UTF-16,
    // SQLite would convert it in memory of its own, allocated and freed for
    // every value.
    void Add(const QString& text)
    {
        std::string& out = texts_[static_cast<size_t>(bound_)];
        const qsizetype n = text.size();
        const char16_t* in = reinterpret_cast<const char16_t*>(text.constData());
        out.resize(static_cast<size_t>(n));
        bool ascii = true;
        for (qsizetype i = 0; i < n && ascii; ++i) {
            ascii = in[i] < 0x80;
            out[static_cast<size_t>(i)] = static_cast<char>(in[i]);
        }
        if (!ascii) {
            const QByteArray utf8 = text.toUtf8();
            out.assign(utf8.constData(), static_cast<size_t>(utf8.size()));
        }
        sqlite3_bind_text(statement_, ++bound_, out.data(), static_cast<int>(out.size()), SQLITE_STATIC);
    }
    void Add(float value) { sqlite3_bind_double(statement_, ++bound_, static_cast<double>(value)); }
    void Add(int value) { sqlite3_bind_int(statement_, ++bound_, value); }
    void Add(int16_t value) { Add(static_cast<int>(value)); }

    // Writes the row bound; false (and Failed() from then on) when the
    // database refused it.
    bool Exec()
    {
        const int rc = sqlite3_step(statement_);
        // Every row binds every value again, so the old ones need no clearing.
        sqlite3_reset(statement_);
        bound_ = 0;
        failed_ = failed_ || rc != SQLITE_DONE;
        return rc == SQLITE_DONE;
    }
    bool Failed() const { return failed_; }

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* statement_ = nullptr;
    std::vector<std::string> texts_;
    int bound_ = 0;
    bool failed_ = false;
};

// The SQLite connection under a Qt Sql connection of the QSQLITE driver.
sqlite3* Handle(QSqlDatabase& db)
{
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

class Builder {
public:
    Builder(QSqlDatabase& db, WorldTable& world, AiracImport::Result& result) : db_(db), world_(world), result_(result)
    {
    }

    bool File(const QString& folder, const QString& name, const QString& insertSql,
              const std::function<bool(const QString&, Insert&, QString*)>& addLine, int* rows,
              AiracChecks::TableCount* count)
    {
        const QString path = QDir(folder).filePath(name);
        Insert insert(Handle(db_), insertSql);
        if (!insert.Ready()) {
            result_.Error = QStringLiteral("Update AIRAC failed: %1").arg(insert.Error());
            return false;
        }
        bool dbOk = true;
        QString why;
        skippedHere_ = 0;
        const bool read = ForEachLine(
            path,
            [&](int number, const QString& text) {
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
                if (insert.Failed()) {
                    result_.Error = QStringLiteral("Update AIRAC failed: %1").arg(insert.Error());
                    dbOk = false;
                    return;
                }
                ++*rows;
            },
            &why);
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

// How a line of each source file becomes its table's row; false (with the
// reason, or none for a line that adds no row) for a line that gives none.
bool BindNavaid(const QString& line, Insert& q, const WorldTable& world, QString* error)
{
    const auto row = NavaidLine::Read(line, error);
    if (!row)
        return false;
    const auto w = world.Nearest(row->Lat, row->Lon, &row->Id);
    q.Add(row->Name);
    q.Add(row->Id);
    q.Add(row->Type);
    q.Add(row->Lat);
    q.Add(row->Lon);
    q.Add(w ? w->Var : 0.0f);
    q.Add(w ? w->Elev : 0);
    q.Add(row->Freq);
    q.Add(w ? w->Range : NavaidLine::RangeOfClass(row->RangeClass).value_or(0));
    q.Exec();
    return true;
}

bool BindAirport(const QString& line, Insert& q, const WorldTable&, QString* error)
{
    const auto row = AirportLine::Read(line, error);
    if (!row)
        return false;
    q.Add(row->Id);
    q.Add(row->Lat);
    q.Add(row->Lon);
    q.Exec();
    return true;
}

bool BindRunway(const QString& line, Insert& q, const WorldTable& world, QString* error)
{
    const auto row = RunwayLine::Read(line, error);
    if (!row)
        return false;
    // The variation of the nearest World row around the runway.
    const auto w = world.Nearest(row->Lat, row->Lon);
    q.Add(row->Name);
    q.Add(row->Id);
    q.Add(row->Rwy);
    q.Add(row->Len);
    q.Add(static_cast<float>(row->Hdg));
    q.Add(row->Lat);
    q.Add(row->Lon);
    q.Add(w ? w->Var : 0.0f);
    q.Add(row->Freq);
    q.Add(static_cast<float>(row->ILSHdg));
    q.Add(row->Elev);
    q.Exec();
    return true;
}

bool BindFix(const QString& line, Insert& q, const WorldTable&, QString* error)
{
    const auto row = FixLine::Read(line, error);
    if (!row)
        return false;
    q.Add(row->Id);
    q.Add(row->Name);
    q.Add(row->Lat);
    q.Add(row->Lon);
    q.Exec();
    return true;
}

bool BindRoute(const QString& line, Insert& q, const WorldTable&, QString* error)
{
    const auto row = RouteLine::Read(line, error);
    if (!row)
        return false;
    q.Add(row->Id);
    q.Add(row->Pos);
    q.Add(row->FixId);
    q.Add(row->Lat);
    q.Add(row->Lon);
    q.Exec();
    return true;
}

// The five source files in import order, the order of AiracChecks' names:
// the status line shown before each (none for the fixes), its table's
// insert, how a line is bound and where its rows are counted.
struct SourceFile {
    const char* status;
    const char* insert;
    bool (*bind)(const QString& line, Insert& q, const WorldTable& world, QString* error);
    int AiracImport::Result::*rows;
};

const std::array<SourceFile, AiracChecks::kTables> kSourceFiles{{
    {"Updating Navaids...",
     "INSERT INTO Navaids (Name, Id, Type, Lat, Lon, Var, Elev, Freq, Range) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
     BindNavaid, &AiracImport::Result::Navaids},
    {"Updating Airports...", "INSERT INTO Airports (Id, Lat, Lon) VALUES (?, ?, ?)", BindAirport,
     &AiracImport::Result::Airports},
    {"Updating Runways...",
     "INSERT INTO Runways (Name, Id, Rwy, Len, Hdg, Lat, Lon, Var, Freq, ILSHdg, Elev) "
     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
     BindRunway, &AiracImport::Result::Runways},
    {nullptr, "INSERT INTO Fixes (Id, Name, Lat, Lon) VALUES (?, ?, ?, ?)", BindFix, &AiracImport::Result::Fixes},
    {"Updating Routes...", "INSERT INTO Routes (Id, Pos, FixId, Lat, Lon) VALUES (?, ?, ?, ?, ?)", BindRoute,
     &AiracImport::Result::Routes},
}};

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
            // The new file is thrown away on any failure and nobody else opens
            // it before it is renamed into place: it needs no journal, no
            // waits for the disk, no locks given back between statements,
            // and the index builds sort in memory on a few threads.
            pragma.exec(QStringLiteral("PRAGMA journal_mode=OFF"));
            pragma.exec(QStringLiteral("PRAGMA synchronous=OFF"));
            pragma.exec(QStringLiteral("PRAGMA locking_mode=EXCLUSIVE"));
            pragma.exec(QStringLiteral("PRAGMA temp_store=MEMORY"));
            pragma.exec(QStringLiteral("PRAGMA cache_size=-32768"));
            pragma.exec(QStringLiteral("PRAGMA threads=4"));
            QString schemaError;
            if (!NavSchema::Run(db, NavSchema::TablesScript(), &schemaError) || !db.transaction()) {
                result.Error = QStringLiteral("Update AIRAC failed: %1")
                                   .arg(schemaError.isEmpty() ? db.lastError().text() : schemaError);
                return false;
            }
            Insert put(Handle(db),
                       QStringLiteral("INSERT INTO World (Id, Lat, Lon, Var, Elev, Range) VALUES (?, ?, ?, ?, ?, ?)"));
            for (const WorldTable::Entry& e : world.Entries()) {
                put.Add(e.Id);
                put.Add(e.Lat);
                put.Add(e.Lon);
                put.Add(e.Var);
                put.Add(e.Elev);
                put.Add(e.Range);
                if (!put.Exec()) {
                    result.Error = QStringLiteral("Update AIRAC failed: World table: %1").arg(put.Error());
                    return false;
                }
            }

            Builder build(db, world, result);
            for (int i = 0; i < AiracChecks::kTables; ++i) {
                const SourceFile& file = kSourceFiles[static_cast<size_t>(i)];
                if (file.status)
                    Status(QString::fromLatin1(file.status));
                const auto bind = [&world, &file](const QString& line, Insert& q, QString* error) {
                    return file.bind(line, q, world, error);
                };
                if (!build.File(sourceFolder, QString::fromLatin1(AiracChecks::FileNames()[static_cast<size_t>(i)]),
                                QString::fromLatin1(file.insert), bind, &(result.*file.rows),
                                &counts[static_cast<size_t>(i)]))
                    return false;
            }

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
            result.Error = AiracChecks::SwapRefusal(counts, acceptSmaller_, &result.Shrunk);
            return result.Error.isEmpty();
        }();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);

    // The new database on the disk before it takes the old one's place (it
    // was written with no waits for the disk): a power cut after the rename
    // finds it whole.
    if (QString why; ok && !DiskSync::File(fresh, &why)) {
        ok = false;
        result.Error = QStringLiteral("Update AIRAC failed: %1 could not be synced: %2").arg(fresh, why);
    }
    // rename() replaces the old file in one step: a reader sees either
    // database whole, and one that holds the old file open keeps reading it.
    if (ok && std::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(database_).constData()) != 0) {
        ok = false;
        result.Error = QStringLiteral("Update AIRAC failed: %1 could not be replaced").arg(database_);
    }
    // The rename itself on the disk: the folder's entry. A failure here
    // leaves the new database in place; it is told in the log.
    if (QString why; ok && !DiskSync::Folder(QFileInfo(database_).absolutePath(), &why))
        WriteLog("Update AIRAC: the folder of " + database_ + " could not be synced: " + why);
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
