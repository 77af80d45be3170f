#include "client/fms/FmsLookups.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <cmath>
#include <set>

#include "client/planning/clsApt.h"
#include "client/planning/clsTrip.h"
#include "common/classic/Conversions.h"

namespace {

const QString kIdIs = QStringLiteral("rtrim(Id) = rtrim(?) COLLATE NOCASE");

int16_t Whole(const QVariant& v)
{
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? CInt(d) : int16_t(0);
}

}  // namespace

QString FmsLookups::KnownTable(const QString& table)
{
    static const QStringList tables{QStringLiteral("Navaids"), QStringLiteral("Airports"), QStringLiteral("Fixes"),
                                    QStringLiteral("Routes")};
    for (const QString& t : tables) {
        if (t == table)
            return t;
    }
    return {};
}

NavRecordset FmsLookups::Run(const QString& sql, const QVariantList& values, int& count) const
{
    QSqlQuery q(db_);
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw std::runtime_error(q.lastError().text().toStdString());
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (!q.exec())
        throw std::runtime_error(q.lastError().text().toStdString());
    NavRecordset rows = NavRecordset::FromQuery(q);
    count = rows.Count();
    rows.MoveFirst();
    return rows;
}

NavRecordset FmsLookups::OpenNavRecords(const QString& table, const QString& id, int& count) const
{
    count = 0;
    const QString known = KnownTable(table);
    if (known.isEmpty())
        return {};
    return Run(QStringLiteral("SELECT * FROM %1 WHERE %2 ORDER BY rtrim(Id), Nr").arg(known, kIdIs), {id}, count);
}

NavRecordset FmsLookups::OpenRunwayRecords(const QString& airport, const QString& runway, int& count) const
{
    if (runway.isEmpty())
        return Run(QStringLiteral("SELECT * FROM Runways WHERE %1 ORDER BY Freq DESC, Id, Nr").arg(kIdIs), {airport},
                   count);
    return Run(QStringLiteral("SELECT * FROM Runways WHERE %1 AND rtrim(Rwy) = rtrim(?) COLLATE NOCASE ORDER BY Id, Nr")
                   .arg(kIdIs),
               {airport, runway}, count);
}

NavRecordset FmsLookups::FindNavRecordAt(const QString& table, const TripWaypoint& waypoint, float lat, float lon,
                                         int& count) const
{
    int n = 0;
    NavRecordset rows = OpenNavRecords(table, waypoint.ID.trimmed(), n);
    count = 0;
    for (rows.MoveFirst(); !rows.IsEnd(); rows.MoveNext()) {
        if (std::fabs(rows.Value(QStringLiteral("Lat")).toDouble() - lat) < 0.0001 &&
            std::fabs(rows.Value(QStringLiteral("Lon")).toDouble() - lon) < 0.0001) {
            count = 1;
            return rows;
        }
    }
    return {};
}

NavRecordset FmsLookups::FindWaypointByIdAndName(const QString& id, const QString& name, const QString& type,
                                                 int& count) const
{
    int n = 0;
    const QString table = type.trimmed() == QLatin1String("INT") ? QStringLiteral("Fixes") : QStringLiteral("Navaids");
    NavRecordset rows = OpenNavRecords(table, id, n);
    count = 0;
    const QString wanted = name.trimmed().toUpper();
    for (rows.MoveFirst(); !rows.IsEnd(); rows.MoveNext()) {
        if (rows.Value(QStringLiteral("Name")).toString().trimmed().toUpper() == wanted) {
            count = 1;
            return rows;
        }
    }
    return rows;
}

NavRecordset FmsLookups::OpenAirwayRecords(const QString& airway, const QString& fix, int& count) const
{
    return Run(QStringLiteral("SELECT * FROM Routes WHERE %1 AND rtrim(FixId) = rtrim(?) COLLATE NOCASE").arg(kIdIs),
               {airway, fix}, count);
}

bool FmsLookups::AirwayHasFix(const QString& airway, const QString& fix) const
{
    int count = 0;
    OpenAirwayRecords(airway, fix, count);
    return count > 0;
}

namespace FmsPlans {

namespace {

// The numbers of the files "<head>NNN.trp" in the folder.
std::set<int> NumbersOf(const QDir& dir, const QString& head)
{
    std::set<int> numbers;
    if (head.isEmpty())
        return numbers;
    const QStringList files = dir.entryList({head + QStringLiteral("???.trp")}, QDir::Files);
    for (const QString& f : files) {
        if (f.size() != head.size() + 7 || !f.startsWith(head, Qt::CaseInsensitive))
            continue;
        const QString digits = f.mid(head.size(), 3);
        bool all = true;
        for (QChar c : digits)
            all = all && c >= QLatin1Char('0') && c <= QLatin1Char('9');
        if (all)
            numbers.insert(digits.toInt());
    }
    return numbers;
}

}  // namespace

QString NextFlightplanNumber(const QString& planFolder, const QString& currentTrip, const QString& head)
{
    const QDir dir(planFolder);
    int n = 0;
    if (!currentTrip.isEmpty() && QFileInfo::exists(dir.filePath(currentTrip + QStringLiteral(".trp")))) {
        const QString tripHead = (currentTrip + QStringLiteral(".trp")).left(8);
        const std::set<int> numbers = NumbersOf(dir, tripHead);
        if (!numbers.empty())
            n = *numbers.rbegin();
    }
    const std::set<int> taken = NumbersOf(dir, head);
    for (int step = 1; step <= 999; ++step) {
        const int candidate = (n + step - 1) % 999 + 1;
        if (!taken.count(candidate))
            return QStringLiteral("%1").arg(candidate, 3, 10, QLatin1Char('0'));
    }
    return {};
}

}  // namespace FmsPlans

namespace FmsAirports {

void CopyRunwayRecord(clsApt& airport, const NavRecordset& row)
{
    constexpr double kPi = 3.14159265358979;
    airport.AptIcao = row.Value(QStringLiteral("id")).toString();
    airport.AptName = row.Value(QStringLiteral("name")).toString();
    airport.RwElev = Whole(row.Value(QStringLiteral("Elev")));
    airport.AptVar = Whole(row.Value(QStringLiteral("var")));
    const double len = row.Value(QStringLiteral("Len")).toDouble();
    const double hdg = row.Value(QStringLiteral("Hdg")).toDouble();
    const double lat = row.Value(QStringLiteral("Lat")).toDouble();
    const double lon = row.Value(QStringLiteral("Lon")).toDouble();
    const float h = static_cast<float>(0.305 * len / 3704.0);
    const double a = kPi + kPi * hdg / 180.0;
    airport.rwlat = static_cast<float>(lat - std::cos(a) * h / 60.0);
    airport.rwlon = static_cast<float>(lon - h * std::sin(a) / (std::cos(kPi * lat / 180.0) * 60.0));
    airport.RwLgt = Whole(row.Value(QStringLiteral("Len")));
    airport.RwNr = row.Value(QStringLiteral("Rwy")).toString().trimmed();
    airport.RwAzim = Whole(row.Value(QStringLiteral("Hdg")));
    airport.RwILS = row.Value(QStringLiteral("IlsHdg")).toString();
    airport.RwFreq = row.Value(QStringLiteral("Freq")).toString();
}

void CopyAirport(const clsApt& from, clsApt& to)
{
    to.AptIcao = from.AptIcao;
    to.AptName = from.AptName;
    to.RwElev = from.RwElev;
    to.AptVar = from.AptVar;
    to.rwlat = from.rwlat;
    to.rwlon = from.rwlon;
    to.RwLgt = from.RwLgt;
    to.RwNr = from.RwNr;
    to.RwAzim = from.RwAzim;
    to.RwILS = from.RwILS;
    to.RwFreq = from.RwFreq;
}

}  // namespace FmsAirports
