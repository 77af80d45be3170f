#include "client/planning/ExchangeDb.h"
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <atomic>
#include "common/files/MarkedSaveFile.h"
#include "common/navdb/ExchangeSnapshot.h"

ExchangeDb::ExchangeDb(QString published) : published_(std::move(published))
{
    static std::atomic<int> counter{0};
    connection_ = QStringLiteral("exchange-work-%1").arg(++counter);
}

ExchangeDb::~ExchangeDb() { Close(); }

void ExchangeDb::Close()
{
    if (QSqlDatabase::contains(connection_)) {
        {
            QSqlDatabase db = QSqlDatabase::database(connection_, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(connection_);
    }
}

bool ExchangeDb::Open(QString* error)
{
    Close();
    if (!QFileInfo(published_).isFile()) {
        if (error)
            *error = published_ + QStringLiteral(" not found");
        return false;
    }
    dir_ = std::make_unique<QTemporaryDir>();
    working_ = dir_->filePath(QStringLiteral("temp.mdb"));
    if (!dir_->isValid() || !QFile::copy(published_, working_)) {
        if (error)
            *error = QStringLiteral("Could not copy ") + published_;
        return false;
    }
    QFile::setPermissions(working_, QFile::ReadOwner | QFile::WriteOwner);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
    db.setDatabaseName(working_);
    if (!db.open()) {
        if (error)
            *error = published_ + QStringLiteral(": ") + db.lastError().text();
        return false;
    }
    // The copy is private and made again at every open; what others read is
    // the published file, written whole and safely by Publish. Its journal
    // and syncs on disk would only hold the window thread (every route key
    // rewrites it) on a busy disk.
    QSqlQuery setup(db);
    if (!setup.exec(QStringLiteral("PRAGMA journal_mode=MEMORY")) ||
        !setup.exec(QStringLiteral("PRAGMA synchronous=OFF"))) {
        if (error)
            *error = published_ + QStringLiteral(": ") + setup.lastError().text();
        return false;
    }
    // A file that is no database fails here, not at the first rewrite.
    QSqlQuery probe(db);
    if (!probe.exec(QStringLiteral("SELECT count(*) FROM Waypoints")) ||
        !probe.exec(QStringLiteral("SELECT count(*) FROM PerfData"))) {
        if (error)
            *error = published_ + QStringLiteral(": ") + probe.lastError().text();
        return false;
    }
    return true;
}

bool ExchangeDb::IsOpen() const
{
    return QSqlDatabase::contains(connection_) && QSqlDatabase::database(connection_, false).isOpen();
}

QSqlDatabase ExchangeDb::Database() const { return QSqlDatabase::database(connection_, false); }

bool ExchangeDb::Rewrite(const std::function<bool(QSqlDatabase&, QString*)>& change, QString* error)
{
    if (!IsOpen()) {
        if (error)
            *error = published_ + QStringLiteral(" is not open");
        return false;
    }
    QSqlDatabase db = Database();
    if (!db.transaction()) {
        if (error)
            *error = db.lastError().text();
        return false;
    }
    if (!change(db, error)) {
        db.rollback();
        return false;
    }
    if (!db.commit()) {
        if (error)
            *error = db.lastError().text();
        db.rollback();
        return false;
    }
    return Publish(error);
}

bool ExchangeDb::Publish(QString* error)
{
    QFile source(working_);
    if (!source.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("Could not read ") + working_;
        return false;
    }
    MarkedSaveFile target(published_);
    if (!target.open(QIODevice::WriteOnly) || target.write(source.readAll()) < 0 || !target.commit()) {
        if (error)
            *error = QStringLiteral("Could not write ") + published_;
        return false;
    }
    ExchangeSnapshot::Published();
    return true;
}
