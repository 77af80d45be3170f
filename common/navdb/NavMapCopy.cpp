#include "common/navdb/NavMapCopy.h"
#include <QAtomicInt>
#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QRunnable>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThreadPool>

namespace {

QAtomicInt copyCount;

// The file as it is now: a file renamed into place by an import has
// another time or size, and so another key.
QString FileKey(const QString& path)
{
    const QFileInfo info(path);
    return QStringLiteral("%1|%2|%3")
        .arg(info.canonicalFilePath().isEmpty() ? info.absoluteFilePath() : info.canonicalFilePath())
        .arg(info.lastModified().toMSecsSinceEpoch())
        .arg(info.size());
}

std::mutex registryMutex;
QHash<QString, std::weak_ptr<NavMapCopy>>& Registry()
{
    static QHash<QString, std::weak_ptr<NavMapCopy>> copies;
    return copies;
}

std::mutex gateMutex;
std::function<void()>& Gate()
{
    static std::function<void()> gate;
    return gate;
}

}  // namespace

void NavMapCopy::SetBuildGate(std::function<void()> gate)
{
    const std::lock_guard<std::mutex> lock(gateMutex);
    Gate() = std::move(gate);
}

const QStringList& NavMapCopy::Tables()
{
    static const QStringList tables{QStringLiteral("Navaids"), QStringLiteral("Fixes"), QStringLiteral("Airports")};
    return tables;
}

std::shared_ptr<NavMapCopy> NavMapCopy::For(const QString& path)
{
    const QString key = FileKey(path);
    std::shared_ptr<NavMapCopy> copy;
    {
        const std::lock_guard<std::mutex> lock(registryMutex);
        auto& copies = Registry();
        for (auto it = copies.begin(); it != copies.end();)
            it = it->expired() ? copies.erase(it) : std::next(it);
        if (const auto it = copies.constFind(key); it != copies.cend())
            copy = it->lock();
        if (copy)
            return copy;
        copy = std::make_shared<NavMapCopy>(path);
        copies.insert(key, copy);
    }
    // The worker holds the copy until it is built, whoever lets go of it.
    QThreadPool::globalInstance()->start([copy] { copy->Build(); });
    return copy;
}

void NavMapCopy::Build()
{
    std::function<void()> gate;
    {
        const std::lock_guard<std::mutex> lock(gateMutex);
        gate = Gate();
    }
    if (gate)
        gate();
    const QString connection = QStringLiteral("kx_navmap_") + QString::number(copyCount.fetchAndAddRelaxed(1));
    QString error;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path_);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!QFileInfo(path_).isFile())
            error = QStringLiteral("%1 not found").arg(path_);
        else if (!db.open())
            error = db.lastError().text();
        else if (!navaids_.Load(db, QStringLiteral("Navaids")) || !fixes_.Load(db, QStringLiteral("Fixes")) ||
                 !airports_.Load(db, QStringLiteral("Airports")))
            error = QStringLiteral("the map tables of %1 could not be read").arg(path_);
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        error_ = error;
        ready_.store(true, std::memory_order_release);
    }
    done_.notify_all();
}

void NavMapCopy::Wait() const
{
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [this] { return Ready(); });
}

std::shared_ptr<const MapIndex> NavMapCopy::Table(const QString& knownName) const
{
    if (!Ready())
        return nullptr;
    const MapIndex* table = knownName == QLatin1String("Navaids")    ? &navaids_
                            : knownName == QLatin1String("Fixes")    ? &fixes_
                            : knownName == QLatin1String("Airports") ? &airports_
                                                                     : nullptr;
    if (!table || !table->IsLoaded())
        return nullptr;
    return std::shared_ptr<const MapIndex>(shared_from_this(), table);
}

QString NavMapCopy::Error() const
{
    const std::lock_guard<std::mutex> lock(mutex_);
    return error_;
}

std::size_t NavMapCopy::Bytes() const { return Ready() ? navaids_.Bytes() + fixes_.Bytes() + airports_.Bytes() : 0; }
