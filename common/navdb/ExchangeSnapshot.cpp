#include "common/navdb/ExchangeSnapshot.h"
#include <QAtomicInt>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>

namespace {
QAtomicInt snapshotCount;
// Goes up with every exchange file this program puts in place.
QAtomicInt publishedCount;
// A file changed by another program is seen within this time.
QAtomicInt lookEveryMs = 5000;
}  // namespace

void ExchangeSnapshot::Published() { publishedCount.fetchAndAddOrdered(1); }

int ExchangeSnapshot::LookEveryMs() { return lookEveryMs.loadRelaxed(); }

void ExchangeSnapshot::SetLookEveryMs(int ms) { lookEveryMs.storeRelaxed(ms); }

ExchangeSnapshot::ExchangeSnapshot(QString source)
    : source_(std::move(source)),
      connection_(QStringLiteral("kx_exchange_") + QString::number(snapshotCount.fetchAndAddRelaxed(1)))
{
}

ExchangeSnapshot::~ExchangeSnapshot() { Close(); }

void ExchangeSnapshot::Close()
{
    if (QSqlDatabase::contains(connection_)) {
        QSqlDatabase::database(connection_, false).close();
        QSqlDatabase::removeDatabase(connection_);
    }
}

QSqlDatabase ExchangeSnapshot::Database() const { return QSqlDatabase::database(connection_, false); }

bool ExchangeSnapshot::Refresh(QString* error)
{
    const bool open = QSqlDatabase::contains(connection_) && Database().isOpen();
    const int published = publishedCount.loadAcquire();
    if (open && published == publishedSeen_ && lookedAt_.isValid() && lookedAt_.elapsed() < LookEveryMs())
        return true;
    publishedSeen_ = published;
    lookedAt_.start();
    const QFileInfo info(source_);
    if (!info.exists()) {
        if (open)
            return true;  // keep answering from the last copy
        *error = QStringLiteral("%1 not found").arg(source_);
        return false;
    }
    if (open && info.lastModified() == stamp_ && info.size() == size_)
        return true;
    if (!dir_) {
        dir_ = std::make_unique<QTemporaryDir>();
        if (!dir_->isValid()) {
            *error = QStringLiteral("no folder for a copy of %1").arg(source_);
            dir_.reset();
            return false;
        }
    }
    const QString copy = dir_->filePath(QStringLiteral("temp-%1.mdb").arg(++copies_));
    if (!QFile::copy(source_, copy)) {
        if (open)
            return true;
        *error = QStringLiteral("%1 could not be read").arg(source_);
        return false;
    }
    Close();
    if (!copy_.isEmpty())
        QFile::remove(copy_);
    copy_ = copy;
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
    db.setDatabaseName(copy);
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (!db.open()) {
        *error = db.lastError().text();
        return false;
    }
    stamp_ = info.lastModified();
    size_ = info.size();
    ++generation_;
    return true;
}
