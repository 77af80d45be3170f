#include "client/display/NdMapData.h"
#include <cmath>
#include <stdexcept>
#include "client/display/INdMapControl.h"
#include "client/display/NdMapRules.h"
#include "common/classic/RuntimeError.h"

namespace {

constexpr int32_t kCyan = 0xFFFF00;
constexpr int32_t kWhite = 0xFFFFFF;
constexpr int32_t kGreen = 0x00FF00;
constexpr int32_t kMagenta = 0xFF00FF;
constexpr double kDegree = 0.0174532930056254;
// The control numbers its symbols with 16-bit indexes.
constexpr int kMaxSymbols = 32767;

// Column access by name without regard to case, looked up once per table.
class Columns {
public:
    Columns(const NavRecordset& rows, std::initializer_list<const char*> names)
    {
        for (const char* name : names) {
            int found = -1;
            for (int i = 0; i < rows.Columns().size(); ++i)
                if (rows.Columns()[i].compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                    found = i;
            index_.push_back(found);
        }
    }
    // An absent column or an empty field reads as 0 or "".
    static float Number(const QVector<QVariant>& row, int column)
    {
        const QVariant v = column < 0 ? QVariant() : row.value(column);
        return v.isNull() ? 0.0f : v.toFloat();
    }
    static QString Text(const QVector<QVariant>& row, int column)
    {
        return column < 0 ? QString() : row.value(column).toString();
    }
    int operator[](size_t i) const { return index_[i]; }

private:
    std::vector<int> index_;
};

bool IsTrue(const QVariant& v)
{
    return v.toInt() != 0 || v.toString().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

// The spare record a built route keeps at its end is no point to fly to.
bool IsEmptyPoint(const RouteRecord& r)
{
    return r.Ident.trimmed().isEmpty() && r.Type.trimmed().isEmpty() && r.Lat == 0 && r.Lon == 0;
}

}  // namespace

NdMapData::NdMapData(NavMapSource& nav, std::vector<RouteRecord>& legs) : nav_(nav), legs_(legs) { a_.ResetSymbols(1); }

NdMapData::Result NdMapData::InitNavData(const INdMapControl& nd, const Request& request, const NdMapView& view)
{
    turn_ = NdMapTurn{view, {}};
    Result out;
    try {
        Build(nd, request, out);
    } catch (const RuntimeError& e) {
        turn_.Report(QStringLiteral("InitNavData: ") + e.Description());
    } catch (const std::exception& e) {
        turn_.Report(QStringLiteral("InitNavData: ") + QString::fromUtf8(e.what()));
    }
    out.Do = std::move(turn_.Do);
    return out;
}

void NdMapData::Build(const INdMapControl& nd, const Request& r, Result& out)
{
    // 1. The map window around the centre.
    nav_.SetMapLatitude(r.centreLat);
    nav_.SetMapLongitude(r.centreLon);
    nav_.SetMapRadius(r.range / 60);
    const float radius = nav_.MapRadius();
    nav_.SetZoomFactor(radius > 0 ? (nd.MapSize() - nd.MapYOffset()) / radius : 0.0f);

    // 2. The master's plan rows and trip airports.
    bool found = false;
    if (turn_.View.HasMaster) {
        NavRecordset rows;
        int32_t count = 0;
        const bool plan = nav_.GetProfElements(QStringLiteral("Waypoints"), rows, count);
        // A plan the master no longer has is drawn no more; rows and count
        // always describe the same plan.
        planRows_ = plan ? rows : NavRecordset();
        planCount_ = planRows_.Count();
        const bool trip = nav_.GetTripElements(trip_);
        found = plan && trip;
    }

    // 3. The plan the legs are drawn from.
    modified_ = discontinuities_ = 0;
    if (r.useRouteLegs) {
        route_ = legs_;
        if (route_.empty())
            route_.resize(1);
    } else if (found) {
        TakePlanRows();
    } else {
        route_.assign(1, RouteRecord());
    }

    // 4. The database items inside the window, by overlay switch.
    NavRecordset stations, fixes, airports;
    int32_t nStations = 0, nFixes = 0, nAirports = 0;
    if (turn_.View.ShowStations)
        found = nav_.GetMapElements(QStringLiteral("Navaids"), stations, nStations) || found;
    if (turn_.View.ShowWaypoints)
        found = nav_.GetMapElements(QStringLiteral("Fixes"), fixes, nFixes) || found;
    if (turn_.View.ShowAirports)
        found = nav_.GetMapElements(QStringLiteral("Airports"), airports, nAirports) || found;
    out.symbolCount = nStations + nFixes + nAirports;

    // 5, 6. Symbols: what is worth showing, then every plan row.
    if (!found) {
        a_.ResetSymbols(1);
    } else {
        const int64_t wanted = static_cast<int64_t>(out.symbolCount) + planCount_;
        a_.ResetSymbols(static_cast<int>(std::min<int64_t>(wanted, kMaxSymbols + 1)));
        int s = 0;
        if (nStations > 0)
            AddSymbols(nd, r, stations, QString(), s);
        if (nFixes > 0)
            AddSymbols(nd, r, fixes, QStringLiteral("INT"), s);
        if (nAirports > 0)
            AddSymbols(nd, r, airports, QStringLiteral("APT"), s);
        AddPlanSymbols(s);
        if (s > 0)
            a_.CutSymbols(s);
    }

    // 10 (first, so that a plan without legs still places the aircraft).
    if (nd.Mode() == QLatin1String("PLAN")) {
        out.iconSet = true;
        out.iconX = NdMapRules::LonDelta(r.aircraftLon, r.centreLon) * nav_.CosMidLatitude() * nav_.ZoomFactor();
        out.iconY = (r.aircraftLat - r.centreLat) * nav_.ZoomFactor();
    }

    // 7, 8. One line per leg; the start point's symbol is typed.
    out.lineBound = static_cast<int>(route_.size()) - 2;
    if (out.lineBound < 0)
        return;
    a_.ResetLines(out.lineBound + 1);
    for (int i = 0; i <= out.lineBound; ++i) {
        const RouteRecord& from = route_[static_cast<size_t>(i)];
        const RouteRecord& to = route_[static_cast<size_t>(i) + 1];
        LineBetween(i, from.Lat, from.Lon, to.Lat, to.Lon);
        a_.LineCrs[i] = from.TT;
        a_.LineClr[i] = to.Color;
        a_.LineId[i] = from.Ident;
        a_.LineMulti[i] = to.IsMod != 0 ? 1 : 0;
        a_.LineValid[i] = !IsEmptyPoint(to);
        TypeLegStart(i, out.symbolCount);
    }

    // 9. The extra lines beyond the legs.
    AddInterceptLine();
    AddResolvedLine();
    AddRunwayLines(r);
}

void NdMapData::TakePlanRows()
{
    const Columns c(planRows_, {"id", "name", "Type", "Lat", "Lon", "var", "Freq", "Hdg", "Color", "IsMod", "IsDisc"});
    std::vector<RouteRecord> fresh;
    fresh.reserve(static_cast<size_t>(planRows_.Count()));
    for (const QVector<QVariant>& row : planRows_.Rows()) {
        const QString type = Columns::Text(row, c[2]);
        if (type.trimmed() == QLatin1String("PRF"))
            continue;
        RouteRecord p;
        p.SetIdent(Columns::Text(row, c[0]));
        p.Name = Columns::Text(row, c[1]);
        p.Type = type;
        p.Lat = Columns::Number(row, c[3]);
        p.Lon = Columns::Number(row, c[4]);
        p.Var = Columns::Number(row, c[5]);
        p.Freq = Columns::Number(row, c[6]);
        p.TT = Columns::Number(row, c[7]);
        p.Color = static_cast<int32_t>(Columns::Number(row, c[8]));
        p.IsMod = c[9] >= 0 && IsTrue(row.value(c[9])) ? -1 : 0;
        p.IsDisc = c[10] >= 0 && IsTrue(row.value(c[10])) ? -1 : 0;
        modified_ += p.IsMod != 0;
        discontinuities_ += p.IsDisc != 0;
        fresh.push_back(std::move(p));
    }
    // A plan of profile points alone has no leg to draw.
    if (fresh.empty())
        fresh.resize(1);
    route_ = std::move(fresh);
    planRows_.MoveFirst();
}

void NdMapData::AddSymbols(const INdMapControl& nd, const Request& r, NavRecordset& rows, const QString& kind, int& s)
{
    const Columns c(rows, {"id", "Type", "Lat", "Lon", "range"});
    const NdMapRules::Overlays overlays{turn_.View.ShowStations, turn_.View.ShowWaypoints, turn_.View.ShowAirports,
                                        turn_.View.NdRange};
    const QString dispType = nd.DispType();
    const float yOffset = nd.MapYOffset();
    const bool station = kind.isEmpty();
    const int navRange = kind == QLatin1String("APT") ? 80 : 0;
    for (const QVector<QVariant>& row : rows.Rows()) {
        if (s >= a_.SymbolSlots())
            throw std::overflow_error("Overflow");
        const float x = NdMapRules::MapX(nav_, Columns::Number(row, c[3]));
        const float y = NdMapRules::MapY(nav_, Columns::Number(row, c[2]));
        // A refused item leaves its coordinates for the next to overwrite.
        a_.SymX[s] = x;
        a_.SymY[s] = y;
        const int range = station ? static_cast<int>(Columns::Number(row, c[4])) : navRange;
        if (!NdMapRules::IsMapSymbolWanted(station ? QStringLiteral("STA") : kind, x, y, r.boxX, r.boxY, range,
                                           overlays) ||
            !NdMapRules::IsOnMapDisplay(dispType, yOffset, x, y))
            continue;
        a_.SymType[s] = station ? Columns::Text(row, c[1]).trimmed() : kind;
        a_.SymId[s] = Columns::Text(row, c[0]);
        a_.SymOpa[s] = 255;
        a_.SymClr[s] = kCyan;
        a_.SymBClr[s] = -1;
        a_.SymValid[s] = true;
        ++s;
    }
}

void NdMapData::AddPlanSymbols(int& s)
{
    const Columns c(planRows_, {"id", "Type", "Lat", "Lon", "Hdg", "lgt", "Color"});
    const QVector<QVector<QVariant>>& rows = planRows_.Rows();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (s >= a_.SymbolSlots())
            throw std::overflow_error("Overflow");
        const QVector<QVariant>& row = rows[i];
        a_.SymX[s] = NdMapRules::MapX(nav_, Columns::Number(row, c[3]));
        a_.SymY[s] = NdMapRules::MapY(nav_, Columns::Number(row, c[2]));
        const QString type = Columns::Text(row, c[1]).trimmed();
        a_.SymType[s] = type;
        if (type == QLatin1String("RWY")) {
            a_.SymRot[s] = Columns::Number(row, c[4]);
            const QVariant lgt = c[5] < 0 ? QVariant() : row.value(c[5]);
            // The runway length is stored in degrees of latitude.
            const bool empty = lgt.isNull() || lgt.toString().trimmed().isEmpty();
            a_.SymLgt[s] = (empty ? 0.02f : lgt.toFloat()) * nav_.ZoomFactor();
        }
        a_.SymValid[s] = true;
        a_.SymOpa[s] = 255;
        a_.SymClr[s] = type == QLatin1String("PRF") ? kGreen : kWhite;
        a_.SymBClr[s] = -1;
        a_.SymId[s] = Columns::Text(row, c[0]);
        if (turn_.View.ActiveWaypoint.isEmpty()) {
            // The first waypoint to fly to: the first row after the first that is no profile point.
            for (qsizetype j = 1; j < rows.size(); ++j) {
                if (Columns::Text(rows[j], c[1]).trimmed() != QLatin1String("PRF")) {
                    turn_.SetActiveWaypoint(Columns::Text(rows[j], c[0]).trimmed());
                    break;
                }
            }
        } else if (turn_.View.ActiveWaypoint == a_.SymId[s].trimmed()) {
            a_.SymClr[s] = static_cast<int32_t>(Columns::Number(row, c[6]));
        }
        ++s;
    }
}

void NdMapData::TypeLegStart(int i, int32_t symbolCount)
{
    const RouteRecord& point = route_[static_cast<size_t>(i)];
    const QString type = point.Type.trimmed();
    const int size = a_.SymbolSlots();
    if (symbolCount > 0) {
        // A station or fix that is also a plan point is drawn once, as the plan point.
        const int lastDatabase = size - 1 - planCount_;
        for (int j = 0; j <= lastDatabase; ++j) {
            if (a_.SymId[j] == point.Ident) {
                a_.SymValid[j] = false;
                break;
            }
        }
        for (int j = std::max(0, size - planCount_); j < size; ++j) {
            if (a_.SymId[j] == point.Ident) {
                const bool runway = type == QLatin1String("RWY");
                a_.SymType[j] = runway ? QStringLiteral("RWY") : QStringLiteral("WPT");
                a_.SymClr[j] = runway ? kWhite : kMagenta;
                break;
            }
        }
        return;
    }
    const int lastLeg = static_cast<int>(route_.size()) - 2;
    const QString& lastIdent = route_[static_cast<size_t>(lastLeg)].Ident;
    for (int j = 0; j < size; ++j) {
        if (a_.SymId[j] == lastIdent)
            a_.SymClr[j] = kWhite;
        if (a_.SymId[j] == point.Ident) {
            if (type == QLatin1String("RWY")) {
                a_.SymType[j] = QStringLiteral("RWY");
                a_.SymClr[j] = kWhite;
            } else if (type != QLatin1String("NOTHING")) {
                a_.SymType[j] = QStringLiteral("WPT");
            }
            break;
        }
    }
}

void NdMapData::LineBetween(int line, float lat1, float lon1, float lat2, float lon2)
{
    a_.LineX1[line] = NdMapRules::MapX(nav_, lon1);
    a_.LineY1[line] = NdMapRules::MapY(nav_, lat1);
    a_.LineX2[line] = NdMapRules::MapX(nav_, lon2);
    a_.LineY2[line] = NdMapRules::MapY(nav_, lat2);
    a_.LineOpa[line] = 255;
    a_.LineValid[line] = true;
}

void NdMapData::AddInterceptLine()
{
    // Line 1 must exist: a plan of three points at least.
    if (route_.size() < 3 || route_[1].Ident != QLatin1String("INTCR"))
        return;
    const double course = route_[1].TT * kDegree;
    const double t = std::tan(course);
    const float endX = a_.LineX1[1], endY = a_.LineY1[1];
    float startX = 0, startY = 0;
    if (std::isfinite(t) && std::fabs(t) > 1e-6 && std::fabs(t) < 1e6) {
        startX = static_cast<float>(endX - 20 * t);
        startY = static_cast<float>(endY - 20 / t);
    } else {
        // Due north, south, east or west: 20 units back along the course.
        startX = static_cast<float>(endX - 20 * std::sin(course));
        startY = static_cast<float>(endY - 20 * std::cos(course));
    }
    const int n = a_.AppendLine();
    a_.LineX1[n] = startX;
    a_.LineY1[n] = startY;
    a_.LineX2[n] = endX;
    a_.LineY2[n] = endY;
    a_.LineCrs[n] = a_.LineCrs[1];
    a_.LineClr[n] = a_.LineClr[1];
    a_.LineId[n] = QStringLiteral("intcrs1");
    a_.LineMulti[n] = 1;
    a_.LineOpa[n] = 255;
    a_.LineValid[n] = true;
    a_.LineMulti[0] = 0;
}

void NdMapData::AddResolvedLine()
{
    const int upper = static_cast<int>(route_.size()) - 1;
    if (discontinuities_ != 0 || modified_ < 1 || modified_ >= upper)
        return;
    int first = 0;
    for (int i = 1; i <= upper - 1; ++i) {
        if (route_[static_cast<size_t>(i)].IsMod == 0) {
            first = i - 1;
            break;
        }
    }
    int last = 0;
    for (int i = first + 1; i <= upper; ++i) {
        if (route_[static_cast<size_t>(i)].IsMod != 0) {
            last = i - 1;
            break;
        }
    }
    const RouteRecord& a = route_[static_cast<size_t>(first)];
    const RouteRecord& b = route_[static_cast<size_t>(last)];
    const int n = a_.AppendLine();
    LineBetween(n, a.Lat, a.Lon, b.Lat, b.Lon);
    a_.LineCrs[n] = (a.TT + b.TT) / 2;
    a_.LineClr[n] = kWhite;
    a_.LineId[n] = QStringLiteral("resolved");
    a_.LineMulti[n] = 1;
}

void NdMapData::AddRunwayLines(const Request& r)
{
    if (turn_.View.NdRange >= 40)
        return;
    std::vector<const TripAirportRow*> airports{&trip_[0], &trip_[1]};
    if (trip_[1].IsDisc)
        airports.push_back(&trip_[2]);
    for (const TripAirportRow* apt : airports) {
        // An airport the trip data never named has no runway to draw.
        if (apt->AptIcao.isEmpty())
            continue;
        if (!(std::fabs(apt->rwlat - r.centreLat) < 2 && std::fabs(NdMapRules::LonDelta(apt->rwlon, r.centreLon)) < 2))
            continue;
        const NdMapRules::RunwayLine line = NdMapRules::GetRunwayLine(*apt);
        const int n = a_.AppendLine();
        LineBetween(n, line.lat2, line.lon2, line.lat1, line.lon1);
        a_.LineCrs[n] = line.azimuth;
        a_.LineClr[n] = kWhite;
        a_.LineId[n] = QStringLiteral("RWY");
        a_.LineMulti[n] = 1;
    }
}
