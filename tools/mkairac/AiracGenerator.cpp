#include "tools/mkairac/AiracGenerator.h"
#include <QDir>
#include <QFile>
#include <QTextStream>
#include <cmath>
#include <random>
#include "common/navdb/AirportLine.h"
#include "common/navdb/FixLine.h"
#include "common/navdb/NavaidLine.h"
#include "common/navdb/RouteLine.h"
#include "common/navdb/RunwayLine.h"

namespace {

// Traffic crowds over a few regions, as it does in the real data: most
// points fall near one of these centres, the rest anywhere.
struct Region {
    double Lat, Lon, Spread;
};
constexpr Region kRegions[] = {{50.5, 8.0, 6.0},    {40.0, -85.0, 9.0}, {35.0, 135.0, 6.0},  {-33.0, 151.0, 4.0},
                               {-15.0, -50.0, 8.0}, {25.0, 55.0, 5.0},  {-37.0, 175.0, 4.0}, {64.0, -20.0, 5.0}};

class Points {
public:
    explicit Points(uint32_t seed) : rng_(seed) {}
    void Next(double* lat, double* lon)
    {
        std::uniform_real_distribution<double> unit(0.0, 1.0);
        if (unit(rng_) < 0.8) {
            const Region& r = kRegions[std::uniform_int_distribution<int>(0, std::size(kRegions) - 1)(rng_)];
            std::normal_distribution<double> d(0.0, r.Spread);
            *lat = std::clamp(r.Lat + d(rng_), -89.9, 89.9);
            *lon = r.Lon + d(rng_) / std::max(0.2, std::cos(*lat * M_PI / 180));
        } else {
            *lat = std::asin(2 * unit(rng_) - 1) * 180 / M_PI;
            *lon = unit(rng_) * 360 - 180;
        }
        while (*lon >= 180)
            *lon -= 360;
        while (*lon < -180)
            *lon += 360;
    }
    QString Ident(int length)
    {
        QString s;
        for (int i = 0; i < length; ++i)
            s.append(QChar('A' + std::uniform_int_distribution<int>(0, 25)(rng_)));
        return s;
    }
    int Int(int from, int to) { return std::uniform_int_distribution<int>(from, to)(rng_); }

private:
    std::mt19937 rng_;
};

bool Open(QFile& file, QTextStream& out, const QString& path, QString* error)
{
    file.setFileName(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        *error = QStringLiteral("cannot write %1").arg(path);
        return false;
    }
    out.setDevice(&file);
    return true;
}

}  // namespace

namespace AiracGenerator {

bool Write(const QString& folder, const QString& worldSql, uint32_t seed, const AiracSetSize& size, QString* error)
{
    QDir().mkpath(folder);
    const QDir dir(folder);
    Points p(seed);
    QFile wf;
    QTextStream world;
    if (!Open(wf, world, worldSql, error))
        return false;
    world << "CREATE TABLE IF NOT EXISTS World (Id TEXT, Lat REAL, Lon REAL, Var REAL, Elev INTEGER, Range INTEGER);\n"
             "BEGIN;\n";
    auto worldRow = [&](const QString& id, double lat, double lon) {
        world << QStringLiteral("INSERT INTO World VALUES ('%1', %2, %3, %4, %5, %6);\n")
                     .arg(id)
                     .arg(lat, 0, 'f', 6)
                     .arg(lon, 0, 'f', 6)
                     .arg(p.Int(-200, 200) / 10.0, 0, 'f', 1)
                     .arg(p.Int(0, 5000))
                     .arg(p.Int(20, 200));
    };

    {
        QFile f;
        QTextStream out;
        if (!Open(f, out, dir.filePath(QStringLiteral("wpNavAid.txt")), error))
            return false;
        out << ";generated navaids, seed " << seed << "\r\n";
        static const char* const kTypes[] = {"VORD", "VOR ", "NDB ", "ILSD", "DME "};
        static const char kClasses[] = "UHNLT0";
        for (int i = 0; i < size.Navaids; ++i) {
            double lat, lon;
            p.Next(&lat, &lon);
            const QString id = p.Ident(3);
            const QString type = QString::fromLatin1(kTypes[p.Int(0, 4)]);
            const double freq = type.startsWith(QLatin1String("NDB")) ? p.Int(190, 1750) : p.Int(10800, 11795) / 100.0;
            const QChar rangeClass = QChar::fromLatin1(kClasses[p.Int(0, 5)]);
            out << NavaidLine::Write({.name = QStringLiteral("NAVAID %1").arg(i),
                                      .ident = id,
                                      .type = type,
                                      .lat = lat,
                                      .lon = lon,
                                      .freq = QString::asprintf("%6.2f", freq),
                                      .rangeClass = rangeClass})
                << "\r\n";
            if (i % 2 == 0)
                worldRow(id, lat, lon);
        }
    }
    QVector<std::pair<double, double>> airports;
    {
        QFile f;
        QTextStream out;
        if (!Open(f, out, dir.filePath(QStringLiteral("airports.dat")), error))
            return false;
        out << ";generated airports\r\n";
        for (int i = 0; i < size.Airports; ++i) {
            double lat, lon;
            p.Next(&lat, &lon);
            airports.append({lat, lon});
            out << AirportLine::Write(QStringLiteral("K%1").arg(i, 3, 36, QLatin1Char('0')).toUpper().left(4), lat, lon)
                << "\r\n";
            if (i % 4 == 0)
                worldRow(QStringLiteral("A%1").arg(i), lat, lon);
        }
    }
    {
        QFile f;
        QTextStream out;
        if (!Open(f, out, dir.filePath(QStringLiteral("wpNavApt.txt")), error))
            return false;
        out << ";generated runways\r\n";
        for (int i = 0; i < size.Runways; ++i) {
            const int a = i % std::max(1, size.Airports);
            const auto [lat, lon] = airports.isEmpty() ? std::pair<double, double>{0, 0} : airports[a];
            const int hdg = p.Int(1, 360);
            // The draws in the order the columns are written.
            const int length = p.Int(4000, 13000);
            const double rLat = lat + p.Int(-20, 20) / 1000.0;
            const double rLon = std::clamp(lon + p.Int(-20, 20) / 1000.0, -180.0, 180.0);
            const double freq = p.Int(10810, 11195) / 100.0;
            const int elevation = p.Int(-50, 8000);
            out << RunwayLine::Write({.name = QStringLiteral("AIRPORT %1").arg(a),
                                      .ident = QStringLiteral("K%1").arg(a, 3, 36, QLatin1Char('0')).toUpper().left(4),
                                      .runway = QStringLiteral("%1").arg((hdg + 5) / 10, 2, 10, QLatin1Char('0')),
                                      .length = length,
                                      .heading = hdg,
                                      .lat = rLat,
                                      .lon = rLon,
                                      .freq = QString::asprintf("%6.2f", freq),
                                      .course = hdg,
                                      .elevation = elevation})
                << "\r\n";
        }
    }
    QVector<std::tuple<QString, double, double>> fixes;
    {
        QFile f;
        QTextStream out;
        if (!Open(f, out, dir.filePath(QStringLiteral("wpNavFix.txt")), error))
            return false;
        out << ";generated fixes\r\n";
        for (int i = 0; i < size.Fixes; ++i) {
            double lat, lon;
            p.Next(&lat, &lon);
            const QString id = p.Ident(5);
            fixes.append({id, lat, lon});
            out << FixLine::Write(id, id, lat, lon) << "\r\n";
        }
    }
    {
        QFile f;
        QTextStream out;
        if (!Open(f, out, dir.filePath(QStringLiteral("wpNavRTE.txt")), error))
            return false;
        out << ";generated airways\r\n";
        int written = 0, airway = 0;
        while (written < size.AirwaySegments && !fixes.isEmpty()) {
            const QString id = QStringLiteral("%1%2").arg(QChar('A' + airway % 26)).arg(airway / 26 + 1);
            const int points = std::min(p.Int(4, 30), size.AirwaySegments - written);
            for (int k = 0; k < points; ++k) {
                const auto& [fid, lat, lon] = fixes[p.Int(0, fixes.size() - 1)];
                out << RouteLine::Write(id, QStringLiteral("%1").arg((k + 1) * 5, 3, 10, QLatin1Char('0')), fid, lat,
                                        lon)
                    << "\r\n";
            }
            written += points;
            ++airway;
        }
    }
    QFile ident(dir.filePath(QStringLiteral("fmc_ident.TXT")));
    QFile cycle(dir.filePath(QStringLiteral("cycle_info.txt")));
    if (!ident.open(QIODevice::WriteOnly) || !cycle.open(QIODevice::WriteOnly)) {
        *error = QStringLiteral("cannot write into %1").arg(folder);
        return false;
    }
    ident.write(QStringLiteral("[Ident]\r\nNavData=GEN%1\r\nOpProgram=generated\r\n").arg(seed).toLatin1());
    cycle.write(QStringLiteral("Generated AIRAC set, seed %1\r\n").arg(seed).toLatin1());
    world << "COMMIT;\n";
    world.flush();
    return wf.error() == QFileDevice::NoError;
}

}  // namespace AiracGenerator
