#include "common/navdb/clsNav.h"
#include <QAtomicInt>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include "common/navdb/ExchangeSnapshot.h"

namespace {

QAtomicInt navCount;

// Table names are never taken from outside: a name is looked up here and
// the statement uses the known spelling.
QString KnownTable(const QString& name, const QStringList& known)
{
    for (const QString& table : known) {
        if (table.compare(name, Qt::CaseInsensitive) == 0)
            return table;
    }
    return {};
}

const QStringList& NavTables()
{
    static const QStringList tables{QStringLiteral("Airports"), QStringLiteral("Runways"), QStringLiteral("Navaids"),
                                    QStringLiteral("Fixes"), QStringLiteral("Routes")};
    return tables;
}

const QStringList& ExchangeTables()
{
    static const QStringList tables{QStringLiteral("Waypoints"), QStringLiteral("PerfData"), QStringLiteral("Runways"),
                                    QStringLiteral("Props"), QStringLiteral("FMCMsg")};
    return tables;
}

int16_t NearestInt16(const QVariant& v)
{
    const double x = std::nearbyint(v.toDouble());  // halves to the even neighbour
    return static_cast<int16_t>(std::clamp(x, -32768.0, 32767.0));
}

}  // namespace

clsNav::clsNav(QString navDatabase, QString exchange)
    : path_(std::move(navDatabase)),
      connection_(QStringLiteral("kx_nav_") + QString::number(navCount.fetchAndAddRelaxed(1)))
{
    Reopen();
    if (!exchange.isEmpty())
        exchange_ = std::make_unique<ExchangeSnapshot>(std::move(exchange));
}

clsNav::~clsNav() { CloseNav(); }

void clsNav::CloseNav()
{
    if (QSqlDatabase::contains(connection_)) {
        QSqlDatabase::database(connection_, false).close();
        QSqlDatabase::removeDatabase(connection_);
    }
}

bool clsNav::Reopen()
{
    CloseNav();
    mapIndexes_.clear();
    mapCopy_.reset();
    mapMissed_ = false;
    error_.clear();
    // SQLite would create a missing file; a missing database is an error.
    if (!QFileInfo(path_).isFile()) {
        error_ = QStringLiteral("%1 not found").arg(path_);
        return false;
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
    db.setDatabaseName(path_);
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (!db.open()) {
        error_ = db.lastError().text();
        return false;
    }
    // The map rebuild reads the same few megabytes again and again.
    QSqlQuery(db).exec(QStringLiteral("PRAGMA cache_size=-32768"));
    mapCopy_ = NavMapCopy::For(path_);
    return true;
}

bool clsNav::TakeMapArrived()
{
    if (!mapMissed_ || !mapCopy_ || !mapCopy_->Ready())
        return false;
    mapMissed_ = false;
    return true;
}

bool clsNav::IsOpen() const { return QSqlDatabase::contains(connection_) && NavDatabase().isOpen(); }

QSqlDatabase clsNav::NavDatabase() const { return QSqlDatabase::database(connection_, false); }

bool clsNav::GetMapElements(const QString& table, NavRecordset& rows, int32_t& count)
{
    const QString known = KnownTable(table, NavTables());
    if (known.isEmpty() || !IsOpen())
        return false;
    const LongitudeBands b = Bands();
    std::shared_ptr<const MapIndex> index;
    if (NavMapCopy::Tables().contains(known)) {
        if (!mapCopy_)
            return false;
        if (!mapCopy_->Ready()) {
            if (mapWithoutWaiting_) {
                mapMissed_ = true;
                return false;
            }
            mapCopy_->Wait();
        }
        index = mapCopy_->Table(known);
        if (!index)
            return false;
    } else {
        std::shared_ptr<MapIndex>& own = mapIndexes_[known];
        if (!own || !own->IsLoaded()) {
            own = std::make_shared<MapIndex>();
            QSqlDatabase db = NavDatabase();
            if (!own->Load(db, known))
                return false;
        }
        index = own;
    }
    rows = MapIndex::Window(index, MinLatitude(), MaxLatitude(), b.west1, b.east1, b.west2, b.east2);
    if (rows.Count() == 0)
        return false;
    count = rows.Count();
    return true;
}

bool clsNav::ExchangeQuery(const QString& table, NavRecordset& rows)
{
    const QString known = KnownTable(table, ExchangeTables());
    QString error;
    if (known.isEmpty() || !exchange_ || !exchange_->Refresh(&error))
        return false;
    // The map asks for the same tables on every rebuild: answered from what
    // the current copy gave, read again only from a fresh copy.
    if (exchangeGeneration_ != exchange_->Generation()) {
        exchangeRows_.clear();
        exchangeGeneration_ = exchange_->Generation();
    }
    if (const auto kept = exchangeRows_.constFind(known); kept != exchangeRows_.constEnd()) {
        rows = *kept;
        rows.MoveFirst();
        return true;
    }
    QSqlQuery q(exchange_->Database());
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT * FROM %1").arg(known)))
        return false;
    rows = NavRecordset::FromQuery(q);
    exchangeRows_.insert(known, rows);
    return true;
}

bool clsNav::GetProfElements(const QString& table, NavRecordset& rows, int32_t& count)
{
    if (!ExchangeQuery(table, rows) || rows.Count() == 0)
        return false;
    count = rows.Count();
    return true;
}

bool clsNav::GetTripElements(std::array<TripAirportRow, 3>& airports)
{
    NavRecordset rows;
    if (!ExchangeQuery(QStringLiteral("Runways"), rows) || rows.Count() == 0)
        return false;
    for (std::size_t i = 0; i < airports.size() && !rows.IsEnd(); ++i, rows.MoveNext()) {
        TripAirportRow& a = airports[i];
        a.AptIcao = rows.Value(QStringLiteral("id")).toString();
        a.AptName = rows.Value(QStringLiteral("name")).toString();
        a.RwNr = rows.Value(QStringLiteral("rwy")).toString();
        a.rwlat = rows.Value(QStringLiteral("Lat")).toFloat();
        a.rwlon = rows.Value(QStringLiteral("Lon")).toFloat();
        a.AptVar = NearestInt16(rows.Value(QStringLiteral("var")));
        a.RwAzim = NearestInt16(rows.Value(QStringLiteral("Hdg")));
        a.RwElev = NearestInt16(rows.Value(QStringLiteral("Elev")));
        a.RwLgt = NearestInt16(rows.Value(QStringLiteral("Len")));
        a.IsDisc = rows.Value(QStringLiteral("IsDisc")).toInt() != 0;
        a.IsMod = rows.Value(QStringLiteral("IsMod")).toInt() != 0;
    }
    return true;
}

bool clsNav::GetActiveWpt(int16_t& index)
{
    NavRecordset rows;
    if (!ExchangeQuery(QStringLiteral("Waypoints"), rows))
        return false;
    for (int i = 1; i < rows.Count(); ++i) {
        rows.MoveTo(i);
        if (rows.Value(QStringLiteral("Type")).toString().trimmed() == QLatin1String("PRF")) {
            index = static_cast<int16_t>(i);
            return true;
        }
    }
    return false;
}

bool clsNav::ReadPerformanceData(NavRecordset& rows, int16_t& count)
{
    if (!ExchangeQuery(QStringLiteral("PerfData"), rows))
        return false;
    if (rows.Count() > 0)
        count = 1;
    return true;
}

AiracImport::Result clsNav::UpdateFromAirac(const QString& sourceFolder, const AiracImport::StatusFn& status,
                                            bool acceptSmaller)
{
    AiracImport import(path_);
    import.SetStatus(status);
    import.SetAcceptSmaller(acceptSmaller);
    const AiracImport::Result result = import.Run(sourceFolder);
    if (result.Ok)
        Reopen();
    return result;
}
