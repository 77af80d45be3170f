#include "tools/fgnav/FgAirac.h"
#include <QHash>
#include <QSet>
#include <cmath>
#include <map>
#include "common/classic/Cp1252.h"
#include "common/navdb/AirportLine.h"
#include "common/navdb/FixLine.h"
#include "common/navdb/NavaidLine.h"
#include "common/navdb/RouteLine.h"
#include "common/navdb/RunwayLine.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kEarthRadiusM = 6371008.8;
constexpr double kFeetPerMetre = 1 / 0.3048;

// FlightGear's files are UTF-8, but a few names in apt.dat are still written
// in Latin-1 ("Zweibr\xfccken"): bytes that are no UTF-8 are read as Windows-1252.
QString Decode(const QByteArray& bytes)
{
    const QString text = QString::fromUtf8(bytes);
    if (text.contains(QChar::ReplacementCharacter) && !bytes.contains("\xEF\xBF\xBD"))
        return FromCp1252(bytes);
    return text;
}

// A text as it will be written: FlightGear writes UTF-8, the AIRAC files
// hold one byte a character (a character outside Windows-1252 becomes "?"),
// so the line writers cut it as it will be written.
QString Plain(const QByteArray& bytes) { return FromCp1252(ToCp1252(Decode(bytes))); }

void Append(QByteArray* file, const QString& line)
{
    file->append(ToCp1252(line));
    file->append("\r\n");
}

double Radians(double degrees) { return degrees * kPi / 180; }

double DistanceM(double lat1, double lon1, double lat2, double lon2)
{
    const double p1 = Radians(lat1), p2 = Radians(lat2), dp = p2 - p1, dl = Radians(lon2 - lon1);
    const double a =
        std::sin(dp / 2) * std::sin(dp / 2) + std::cos(p1) * std::cos(p2) * std::sin(dl / 2) * std::sin(dl / 2);
    return 2 * kEarthRadiusM * std::asin(std::min(1.0, std::sqrt(a)));
}

double BearingDeg(double lat1, double lon1, double lat2, double lon2)
{
    const double p1 = Radians(lat1), p2 = Radians(lat2), dl = Radians(lon2 - lon1);
    const double y = std::sin(dl) * std::cos(p2);
    const double x = std::cos(p1) * std::sin(p2) - std::sin(p1) * std::cos(p2) * std::cos(dl);
    return std::fmod(std::atan2(y, x) * 180 / kPi + 360, 360);
}

void Move(double* lat, double* lon, double bearingDeg, double metres)
{
    const double d = metres / kEarthRadiusM, b = Radians(bearingDeg), p1 = Radians(*lat), l1 = Radians(*lon);
    const double p2 = std::asin(std::sin(p1) * std::cos(d) + std::cos(p1) * std::sin(d) * std::cos(b));
    const double l2 =
        l1 + std::atan2(std::sin(b) * std::sin(d) * std::cos(p1), std::cos(d) - std::sin(p1) * std::sin(p2));
    *lat = p2 * 180 / kPi;
    *lon = std::remainder(l2 * 180 / kPi, 360.0);
}

// A heading written in three digits: 1 to 360, north as 360.
int Heading(double degrees)
{
    const int h = static_cast<int>(std::lround(std::fmod(degrees + 360, 360)));
    return h == 0 ? 360 : h;
}

bool Near(const FgNavaid& a, const FgNavaid& b)
{
    return std::fabs(a.Lat - b.Lat) < 0.2 && std::fabs(a.Lon - b.Lon) < 0.2;
}

// VOR, NDB and DME names end in their kind ("SAN FRANCISCO VORTAC DME"); the
// AIRAC type column says that already.
QByteArray PlainName(QByteArray name)
{
    static const QSet<QByteArray> kinds = {"VOR",     "VOR-DME", "VOR/DME", "VORTAC", "VOT", "NDB",
                                           "NDB-DME", "NDB/DME", "DME",     "TACAN",  "LOM", "DME-ILS"};
    for (;;) {
        const qsizetype blank = name.lastIndexOf(' ');
        if (blank <= 0 || !kinds.contains(name.mid(blank + 1)))
            return name;
        name.truncate(blank);
    }
}

struct Localizer {
    double Freq = 0, Course = 0;
    int Code = 0;
};

void BuildNavaids(FgAiracSet& out, const FgNavReader& nav, FgTally* tally, QHash<QByteArray, Localizer>* localizers)
{
    const QVector<FgNavaid>& all = nav.Navaids();
    // A DME beside an aid of the same ident makes that aid "...D".
    QHash<QByteArray, QVector<int>> byIdent;
    for (int i = 0; i < all.size(); ++i) {
        if (all[i].Code == FgNavaid::Vor || all[i].Code == FgNavaid::Ils || all[i].Code == FgNavaid::Loc)
            byIdent[all[i].Ident].append(i);
    }
    QVector<bool> withDme(all.size(), false), merged(all.size(), false);
    for (int i = 0; i < all.size(); ++i) {
        if (all[i].Code != FgNavaid::Dme && all[i].Code != FgNavaid::DmeAlone)
            continue;
        for (const int k : byIdent.value(all[i].Ident)) {
            if (!withDme[k] && Near(all[i], all[k])) {
                withDme[k] = true;
                merged[i] = true;
                tally->Note(QStringLiteral("DMEs merged into the VOR or localizer beside them"));
                break;
            }
        }
    }
    Append(&out.NavAid, QStringLiteral(";Navaids converted from FlightGear's nav.dat by fgnav"));
    for (int i = 0; i < all.size(); ++i) {
        const FgNavaid& n = all[i];
        if (merged[i])
            continue;
        const bool localizer = n.Code == FgNavaid::Ils || n.Code == FgNavaid::Loc;
        if (localizer) {
            // The runway row carries its localizer's frequency and course; a
            // full ILS wins over a lone localizer on the same runway end.
            Localizer& l = (*localizers)[n.Airport + ' ' + n.Runway];
            if (l.Code != FgNavaid::Ils)
                l = {n.Freq, std::fmod(n.Extra, 360.0), n.Code};
            if (!withDme[i]) {
                tally->Leave(QStringLiteral("localizers without DME (on their runway rows only)"));
                continue;
            }
        }
        if (n.Ident.isEmpty() || n.Ident.size() > 4) {
            tally->Refuse(n.Line, QStringLiteral("ident longer than the 4 characters the navaid list holds"), n.Ident);
            continue;
        }
        QByteArray name, type;
        switch (n.Code) {
            case FgNavaid::Ndb:
                type = "NDB ";
                name = PlainName(n.Name);
                break;
            case FgNavaid::Vor:
                type = withDme[i] ? "VORD" : "VOR ";
                name = PlainName(n.Name);
                break;
            case FgNavaid::Ils:
            case FgNavaid::Loc:
                type = "ILSD";
                name = n.Airport + ' ' + n.Runway;
                break;
            default:
                type = "DME ";
                name = PlainName(n.Name);
                break;
        }
        if (name.trimmed().isEmpty())
            name = n.Ident;
        if (Decode(name).size() > 24)
            tally->Note(QStringLiteral("names cut to 24 characters"));
        const bool ndb = n.Code == FgNavaid::Ndb;
        const QString freq = ndb && n.Freq != std::floor(n.Freq) ? QString::asprintf("%6.1f", n.Freq)
                             : ndb                               ? QString::asprintf("%6d", static_cast<int>(n.Freq))
                                                                 : QString::asprintf("%6.2f", n.Freq);
        const QString line = NavaidLine::Write({.name = Plain(name),
                                                .ident = Plain(n.Ident),
                                                .type = QString::fromLatin1(type),
                                                .lat = n.Lat,
                                                .lon = n.Lon,
                                                .freq = freq,
                                                .rangeClass = QLatin1Char(FgAiracSet::RangeClass(n.Range))});
        QString error;
        if (!NavaidLine::Read(FromCp1252(ToCp1252(line)), &error)) {
            tally->Refuse(n.Line, QStringLiteral("the navaid line would not import: %1").arg(error), n.Ident);
            continue;
        }
        Append(&out.NavAid, line);
        ++out.NavaidRows;
        if (n.Code == FgNavaid::Vor) {
            QString id = QString::fromLatin1(n.Ident);
            id.replace(QLatin1Char('\''), QLatin1String("''"));
            out.WorldSql += QStringLiteral("INSERT INTO World VALUES ('%1', %2, %3, %4, %5, %6);\n")
                                .arg(id)
                                .arg(n.Lat, 0, 'f', 6)
                                .arg(n.Lon, 0, 'f', 6)
                                .arg(n.Extra, 0, 'f', 1)
                                .arg(n.Elev)
                                .arg(n.Range)
                                .toLatin1();
            ++out.WorldRows;
        }
    }
}

void BuildAirports(FgAiracSet& out, const FgAptReader& apt, FgTally* tally,
                   const QHash<QByteArray, Localizer>& localizers)
{
    Append(&out.Airports, QStringLiteral(";Airports converted from FlightGear's apt.dat by fgnav"));
    Append(&out.Runways, QStringLiteral(";Runways converted from FlightGear's apt.dat by fgnav"));
    for (const FgAirport& a : apt.Airports()) {
        if (a.Ident.isEmpty() || a.Ident.size() > 4) {
            tally->Refuse(a.Line, QStringLiteral("airport ident longer than the 4 characters the AIRAC set holds"),
                          a.Ident);
            for (const FgRunway& r : a.Runways)
                tally->Refuse(r.Line, QStringLiteral("runway of an airport whose ident is longer than 4 characters"),
                              a.Ident);
            continue;
        }
        if (!a.HasDatum && a.Points == 0) {
            tally->Refuse(a.Line, QStringLiteral("airport without runway or reference point"), a.Ident);
            continue;
        }
        const double lat = a.HasDatum ? a.DatumLat : a.SumLat / a.Points;
        const double lon = a.HasDatum ? a.DatumLon : a.SumLon / a.Points;
        const QString airportLine = AirportLine::Write(Plain(a.Ident), lat, lon);
        QString error;
        if (!AirportLine::Read(FromCp1252(ToCp1252(airportLine)), &error)) {
            tally->Refuse(a.Line, QStringLiteral("the airport line would not import: %1").arg(error), a.Ident);
            continue;
        }
        Append(&out.Airports, airportLine);
        ++out.AirportRows;
        if (Decode(a.Name).size() > 24)
            tally->Note(QStringLiteral("airport names cut to 24 characters"));
        for (const FgRunway& r : a.Runways) {
            for (int e = 0; e < 2; ++e) {
                const FgRunwayEnd& end = r.End[e];
                const FgRunwayEnd& other = r.End[1 - e];
                if (end.Number.isEmpty() || end.Number.size() > 3) {
                    tally->Refuse(r.Line, QStringLiteral("runway number longer than 3 characters"), end.Number);
                    continue;
                }
                const double lengthFt = DistanceM(end.Lat, end.Lon, other.Lat, other.Lon) * kFeetPerMetre;
                if (lengthFt < 1 || lengthFt > 32767) {
                    tally->Refuse(r.Line, QStringLiteral("runway length outside 1 to 32767 ft"),
                                  a.Ident + ' ' + end.Number);
                    continue;
                }
                const double bearing = BearingDeg(end.Lat, end.Lon, other.Lat, other.Lon);
                double tLat = end.Lat, tLon = end.Lon;
                if (end.Displaced > 0)
                    Move(&tLat, &tLon, bearing, std::min(end.Displaced, lengthFt / kFeetPerMetre));
                const auto ils = localizers.constFind(a.Ident + ' ' + end.Number);
                const QString freq =
                    ils == localizers.cend() ? QStringLiteral("     0") : QString::asprintf("%6.2f", ils->Freq);
                const int course = ils == localizers.cend() ? 0 : Heading(ils->Course);
                const QString line = RunwayLine::Write({.name = Plain(a.Name.isEmpty() ? a.Ident : a.Name),
                                                        .ident = Plain(a.Ident),
                                                        .runway = Plain(end.Number),
                                                        .length = static_cast<int>(std::lround(lengthFt)),
                                                        .heading = Heading(bearing),
                                                        .lat = tLat,
                                                        .lon = tLon,
                                                        .freq = freq,
                                                        .course = course,
                                                        .elevation = a.Elev});
                if (!RunwayLine::Read(FromCp1252(ToCp1252(line)), &error)) {
                    tally->Refuse(r.Line, QStringLiteral("the runway line would not import: %1").arg(error),
                                  a.Ident + ' ' + end.Number);
                    continue;
                }
                Append(&out.Runways, line);
                ++out.RunwayRows;
            }
        }
    }
}

void BuildFixes(FgAiracSet& out, const FgFixReader& fix, FgTally* tally)
{
    Append(&out.Fixes, QStringLiteral(";Fixes converted from FlightGear's fix.dat by fgnav"));
    for (const FgFix& f : fix.Fixes()) {
        if (f.Ident.isEmpty() || f.Ident.size() > 5) {
            tally->Refuse(f.Line, QStringLiteral("ident longer than the 5 characters the fix list holds"), f.Ident);
            continue;
        }
        const QString line = FixLine::Write(Plain(f.Ident), Plain(f.Ident), f.Lat, f.Lon);
        QString error;
        if (!FixLine::Read(FromCp1252(ToCp1252(line)), &error)) {
            tally->Refuse(f.Line, QStringLiteral("the fix line would not import: %1").arg(error), f.Ident);
            continue;
        }
        Append(&out.Fixes, line);
        ++out.FixRows;
    }
}

struct Point {
    QByteArray Ident;
    double Lat = 0, Lon = 0;
};

// One airway's segments as a graph of its points, walked into runs.
class Airway {
public:
    void Add(const Point& a, const Point& b, FgTally* tally)
    {
        const int x = Node(a), y = Node(b);
        const std::pair<int, int> edge{std::min(x, y), std::max(x, y)};
        if (x == y || edges_.contains(edge)) {
            tally->Note(QStringLiteral("airway segments listed twice or from a point to itself"));
            return;
        }
        edges_.insert(edge);
        adjacent_[x].append({y, used_.size()});
        adjacent_[y].append({x, used_.size()});
        used_.append(false);
    }

    // Runs that use every segment once: first from the ends of the airway
    // (points with an odd number of segments left), then round any loops.
    QVector<QVector<int>> Runs()
    {
        QVector<QVector<int>> runs;
        QVector<int> next(points_.size(), 0), left(points_.size());
        for (int i = 0; i < points_.size(); ++i)
            left[i] = adjacent_[i].size();
        auto walk = [&](int from) {
            QVector<int> run{from};
            for (int at = from;;) {
                auto& list = adjacent_[at];
                while (next[at] < list.size() && used_[list[next[at]].second])
                    ++next[at];
                if (next[at] == list.size())
                    break;
                const auto [to, edge] = list[next[at]];
                ++next[at];
                used_[edge] = true;
                --left[at];
                --left[to];
                run.append(to);
                at = to;
            }
            runs.append(run);
        };
        for (int i = 0; i < points_.size(); ++i)
            while (left[i] % 2 == 1)
                walk(i);
        for (int i = 0; i < points_.size(); ++i)
            while (left[i] > 0)
                walk(i);
        return runs;
    }
    const Point& At(int i) const { return points_[i]; }

private:
    int Node(const Point& p)
    {
        const QByteArray key =
            p.Ident + QByteArray::number(std::lround(p.Lat * 1e4)) + ',' + QByteArray::number(std::lround(p.Lon * 1e4));
        const auto found = index_.constFind(key);
        if (found != index_.cend())
            return *found;
        points_.append(p);
        adjacent_.append(QVector<std::pair<int, qsizetype>>());
        index_.insert(key, points_.size() - 1);
        return points_.size() - 1;
    }

    QVector<Point> points_;
    QHash<QByteArray, int> index_;
    QVector<QVector<std::pair<int, qsizetype>>> adjacent_;
    QVector<bool> used_;
    QSet<std::pair<int, int>> edges_;
};

void BuildRoutes(FgAiracSet& out, const FgAwyReader& awy, const FgFixReader& fix, const FgNavReader& nav,
                 FgTally* tally)
{
    // Version 1100 names each end by ident, region and type only.
    QHash<QByteArray, Point> places;
    for (const FgFix& f : fix.Fixes())
        places.insert(f.Ident + ' ' + f.Region + " 11", {f.Ident, f.Lat, f.Lon});
    for (const FgNavaid& n : nav.Navaids()) {
        if (n.Code == FgNavaid::Ndb || n.Code == FgNavaid::Vor)
            places.insert(n.Ident + ' ' + n.Region + (n.Code == FgNavaid::Ndb ? " 2" : " 3"), {n.Ident, n.Lat, n.Lon});
    }
    std::map<QByteArray, Airway> airways;
    for (const FgAwySegment& s : awy.Segments()) {
        Point a{s.From, s.FromLat, s.FromLon}, b{s.To, s.ToLat, s.ToLon};
        if (!s.Placed) {
            const auto pa = places.constFind(s.From + ' ' + s.FromRegion + ' ' + QByteArray::number(s.FromType));
            const auto pb = places.constFind(s.To + ' ' + s.ToRegion + ' ' + QByteArray::number(s.ToType));
            if (pa == places.cend() || pb == places.cend()) {
                tally->Refuse(s.Line, QStringLiteral("an end of the segment is in neither fix.dat nor nav.dat"),
                              s.From + ' ' + s.To);
                continue;
            }
            a = *pa;
            b = *pb;
        }
        if (a.Ident.isEmpty() || b.Ident.isEmpty() || a.Ident.size() > 5 || b.Ident.size() > 5) {
            tally->Refuse(s.Line, QStringLiteral("point ident longer than the 5 characters an airway point holds"),
                          s.From + ' ' + s.To);
            continue;
        }
        for (const QByteArray& name : s.Airways) {
            if (name.size() > 5) {
                tally->Refuse(s.Line, QStringLiteral("airway ident longer than 5 characters"), name);
                continue;
            }
            airways[name].Add(a, b, tally);
        }
    }
    Append(&out.Routes, QStringLiteral(";Airways converted from FlightGear's awy.dat by fgnav"));
    for (auto& [name, airway] : airways) {
        const QVector<QVector<int>> runs = airway.Runs();
        int count = 0;
        for (const auto& run : runs)
            count += run.size();
        if (runs.size() > 1)
            tally->Note(QStringLiteral("airways in more than one run of points"));
        int index = 0;
        for (const auto& run : runs) {
            for (const int p : run) {
                const Point& point = airway.At(p);
                const QByteArray pos = FgAiracSet::Position(index++, count);
                if (pos.isEmpty()) {
                    tally->Refuse(0, QStringLiteral("airway point beyond the 46655 three characters can number"), name);
                    continue;
                }
                const QString line = RouteLine::Write(QString::fromUtf8(name), QString::fromLatin1(pos),
                                                      QString::fromUtf8(point.Ident), point.Lat, point.Lon);
                QString error;
                if (!RouteLine::Read(FromCp1252(ToCp1252(line)), &error)) {
                    tally->Refuse(0, QStringLiteral("the airway line would not import: %1").arg(error),
                                  name + ' ' + point.Ident);
                    continue;
                }
                Append(&out.Routes, line);
                ++out.RouteRows;
            }
        }
    }
}

}  // namespace

QByteArray FgAiracSet::Position(int index, int count)
{
    if (index < 0 || index >= 36 * 36 * 36 - 1)
        return {};
    const int n = index + 1;
    if (count <= 999)
        return QByteArray::number(n).rightJustified(3, '0');
    static const char digits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    const char text[] = {digits[n / 1296], digits[n / 36 % 36], digits[n % 36]};
    return QByteArray(text, 3);
}

char FgAiracSet::RangeClass(int range)
{
    static constexpr std::pair<int, char> kClasses[] = {{0, '0'}, {18, 'T'}, {25, 'L'}, {100, 'H'}};
    char best = 'H';
    int bestGap = INT32_MAX;
    for (const auto& [nm, c] : kClasses) {
        if (std::abs(range - nm) < bestGap) {
            bestGap = std::abs(range - nm);
            best = c;
        }
    }
    return best;
}

FgAiracSet FgAiracSet::Build(const FgNavReader& nav, const FgFixReader& fix, const FgAwyReader& awy,
                             const FgAptReader& apt, FgTally* navTally, FgTally* fixTally, FgTally* awyTally,
                             FgTally* aptTally)
{
    FgAiracSet out;
    QHash<QByteArray, Localizer> localizers;
    out.WorldSql =
        "-- World rows converted from FlightGear's nav.dat by fgnav: magnetic variation\n"
        "-- (degrees, east positive), elevation (feet) and reception range (NM) of each VOR.\n"
        "CREATE TABLE IF NOT EXISTS World (Id TEXT, Lat REAL, Lon REAL, Var REAL, Elev INTEGER, Range INTEGER);\n"
        "BEGIN;\n";
    BuildNavaids(out, nav, navTally, &localizers);
    out.WorldSql += "COMMIT;\n";
    BuildAirports(out, apt, aptTally, localizers);
    BuildFixes(out, fix, fixTally);
    BuildRoutes(out, awy, fix, nav, awyTally);
    return out;
}
