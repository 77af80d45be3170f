#include <QFile>
#include <cmath>

#include "client/fms/FmsText.h"
#include "client/fms/IFmsPanel.h"
#include "client/fms/clsFMS.h"
#include "client/planning/PlanPaths.h"

// The route and legs editing: deletes, waypoint entries on the RTE and LEGS
// pages, direct-to, airway runs, the runway extension point, the removals
// and searches of the three lists. Route entries are 1..n (element 0 holds
// nothing); legs are 0..m with the FROM point at 0 and the destination at m,
// followed by the one empty element the planner leaves at the end.

namespace {

constexpr int32_t kMagenta = 0xFF00FF;
constexpr int32_t kWhite = 0xFFFFFF;

template <typename T>
bool Has(const std::vector<T>& list, int i)
{
    return i >= 0 && i < static_cast<int>(list.size());
}

template <typename T>
T& At(std::vector<T>& list, int i)
{
    return list[static_cast<size_t>(i)];
}

bool SamePosition(float a, float b)
{
    return a == b;  // as stored: the entry was made from the same database row
}

}  // namespace

// ---- Helpers -------------------------------------------------------------------

int clsFMS::LastLeg() const
{
    int m = static_cast<int>(RouteLegs.size()) - 1;
    // The empty element after the destination is no leg.
    if (m > 0 && RouteLegs.back().Ident.trimmed().isEmpty() && RouteLegs.back().Type.trimmed().isEmpty())
        --m;
    return m;
}

TripWaypoint& clsFMS::RouteEntry(int i)
{
    if (i < 0)
        i = 0;
    if (i >= static_cast<int>(RouteList.size()))
        RouteList.resize(static_cast<size_t>(i) + 1);
    return At(RouteList, i);
}

void clsFMS::PublishRoute()
{
    auto& list = TripWaypointList();
    const int n = std::max(static_cast<int>(RouteList.size()) - 1, 0);
    list.assign(static_cast<size_t>(n) + 1, TripWaypoint{});
    for (int i = 1; i <= n; ++i) {
        const TripWaypoint& from = At(RouteList, i);
        TripWaypoint& to = At(list, i);
        to.ID = from.ID;
        to.Name = from.Name;
        to.Lat = from.Lat;
        to.Lon = from.Lon;
        to.Type = from.Type;
        to.Via = from.Via;
        to.IsDisc = from.IsDisc;
        to.IsMod = from.IsMod;
    }
    if (services_.trip)
        services_.trip->NumOfWaypts = static_cast<int16_t>(n);
}

void clsFMS::RefreshRouteTitles(bool legsFirst)
{
    clsCDU& rte = Page(QStringLiteral("Rte"));
    clsCDU& legs = Page(QStringLiteral("Legs"));
    const auto step = [this](clsCDU& page, const QString& suffix) {
        UpdatePageState(page);
        page.TITLE = page.State + suffix;
    };
    if (legsFirst) {
        step(legs, QStringLiteral(" RTE LEGS"));
        step(rte, QStringLiteral(" RTE"));
    } else {
        step(rte, QStringLiteral(" RTE"));
        step(legs, QStringLiteral(" RTE LEGS"));
    }
}

// ---- Deleting and entering -------------------------------------------------------

bool clsFMS::DeleteLine(bool isLeft, int row)
{
    bool taken = true;
    const QString name = CduActiveName();
    clsCDU* page = CduActive;
    if (!page)
        return false;
    const int p = page->PAGE().toInt();
    if (name == QLatin1String("FltPlns")) {
        if (isLeft) {
            // The line may hold typed text: only a stored plan of the list is deleted.
            const QString plan = page->LSK(row);
            bool listed = false;
            for (int i = 1; i <= CountFlightplanFiles() && !listed; ++i)
                listed = !plan.isEmpty() && FlightplanFiles(i) == plan;
            const QString file = PlanPaths::TripFile(Panel().FMCShare(), plan);
            if (listed && !file.isEmpty()) {
                QFile::remove(file);
                for (int i = 1; i <= CountFlightplanFiles(); ++i)
                    if (FlightplanFiles(i) == plan)
                        SetFlightplanFiles(i, QString());
            }
            page->SetLSK(row, QString());
        }
    } else if (name == QLatin1String("Rte")) {
        if (isLeft || p < 2) {
            taken = false;
        } else {
            RemoveRouteEntry((p - 2) * 5 + row);
            PublishRoute();
            int isImpl = 0;
            ShowRtePage(isImpl);
            RebuildTempWaypoints(kMagenta);
            UpdateRwyObjects();
            Page(QStringLiteral("Rte")).UpdateChildren(6, 0, false);
        }
    } else if (name == QLatin1String("Legs")) {
        if (isLeft) {
            RemoveProfilePoints();
            const int e = (p - 1) * 5 + row;
            if (e > 1) {
                RemoveLeg(e);
                RebuildRouteFromLegs();
                clsCDU& legs = Page(QStringLiteral("Legs"));
                const QString kept = legs.PAGE();
                int isImpl = 0;
                ShowLegsPage(isImpl);
                legs.SetPAGE(kept);
                UpdateTempDb();
                UpdateRwyObjects();
                legs.UpdateChildren(6, 0, false);
            } else {
                taken = false;
            }
        }
    } else {
        if (isLeft) {
            if (!page->LSKRo(row))
                page->SetLSK(row, QString());
        } else if (!page->RSKRo(row)) {
            page->SetRSK(row, QString());
        }
    }
    RefreshRouteTitles(false);
    return taken;
}

void clsFMS::EnterWaypoint(bool /*isLeft*/, int row, const QString& id, const QString& name, float lat, float lon,
                           const QString& type)
{
    clsCDU* page = CduActive;
    if (!page)
        return;
    const QString kept = page->PAGE();
    const int p = kept.toInt();
    if (page->name == QLatin1String("Rte")) {
        const QString t = page->RSK(row);
        int k = 0;
        const bool found = FindRouteEntryAt(t, lat, lon, k);
        int leg = 0;
        const bool inLegs = FindLegAt(t, lat, lon, leg);
        const int e = (p - 2) * 5 + row;
        if (found && inLegs) {
            RemoveRouteEntries(k, e);
        } else if (!found && !inLegs && e >= 1) {
            InsertRouteEntry(e, id, name, lat, lon, type);
            At(RouteList, e).Via = QStringLiteral("DIRECT");
            if (e < static_cast<int>(RouteList.size()) - 1) {
                At(RouteList, e).IsDisc = kTrue;
                At(RouteList, e + 1).Via = QStringLiteral("DIRECT");
            } else {
                Trip().Des().IsDisc = kTrue;
            }
        }
        if (Has(RouteList, e) && At(RouteList, e).IsDisc)
            ActivateRoute(false);
        else
            PublishRoute();
        int isImpl = 0;
        ShowRtePage(isImpl);
        RebuildTempWaypoints(kMagenta);
        UpdateRwyObjects();
    } else if (page->name == QLatin1String("Legs")) {
        const int r = page->LastKeyHit;
        const QString t = page->LSK(r);
        const int e = (p - 1) * 5 + r;
        int k = 0;
        if (FindLegAt(t, lat, lon, k)) {
            // Direct to a leg further down: the legs between go.
            const QString label = page->LSKlbl(k);
            RemoveLegs(k, e);
            if (Has(RouteLegs, e))
                At(RouteLegs, e).Via = QStringLiteral("DIRECT");
            if (e == 1) {
                bool ok = false;
                const float course = label.left(3).toFloat(&ok);
                InterceptCourse = ok ? course : 0.0f;
                DirectToPending = true;
            }
        } else {
            InsertLeg(e, id, name, lat, lon, type, false);
        }
        RebuildRouteFromLegs();
        int isImpl = 0;
        if (Has(RouteLegs, e) && At(RouteLegs, e).IsDisc) {
            ActivateRoute(false);
            ShowLegsPage(isImpl);
            for (int i : {e, e + 1}) {
                if (!Has(RouteLegs, i))
                    continue;
                At(RouteLegs, i).IsMod = kTrue;
                At(RouteLegs, i).Color = kWhite;
            }
        } else {
            ShowLegsPage(isImpl);
            // Every leg waits for EXEC now; flipping the flags instead would
            // show a second edit as executed.
            for (RouteRecord& leg : RouteLegs) {
                leg.IsMod = kTrue;
                leg.Color = kWhite;
            }
        }
        UpdateTempDb();
        UpdateRwyObjects();
    }
    page->SetPAGE(kept);
    RefreshRouteTitles(true);
}

void clsFMS::InsertLeg(int at, const QString& id, const QString& name, float lat, float lon, const QString& type,
                       bool isDisc)
{
    if (at < 0)
        return;
    if (RouteLegs.empty())
        RouteLegs.resize(1);
    at = std::min(at, static_cast<int>(RouteLegs.size()));
    const RouteRecord model = Has(RouteLegs, at) ? At(RouteLegs, at) : RouteRecord{};
    RouteLegs.insert(RouteLegs.begin() + at, model);
    RouteRecord& leg = At(RouteLegs, at);
    leg.SetIdent(id);
    leg.Lat = lat;
    leg.Lon = lon;
    leg.Name = name;
    leg.Type = type;
    if (isDisc)
        leg.IsDisc = kTrue;
}

void clsFMS::InsertRouteEntry(int at, const QString& id, const QString& name, float lat, float lon, const QString& type)
{
    if (at < 1)
        return;
    at = std::min(at, static_cast<int>(RouteList.size()));
    const TripWaypoint model = Has(RouteList, at) ? At(RouteList, at) : TripWaypoint{};
    RouteList.insert(RouteList.begin() + at, model);
    TripWaypoint& entry = At(RouteList, at);
    entry.ID = id;
    entry.Lat = lat;
    entry.Lon = lon;
    entry.Name = name;
    entry.Type = type;
}

void clsFMS::SetRouteEntry(const QString& id, const QString& via, float lat, float lon, const QString& type,
                           const QString& name, int n)
{
    const int index = std::max(static_cast<int>(RouteList.size()) - 1 + n, 1);
    TripWaypoint& entry = RouteEntry(index);
    entry.ID = id;
    entry.Lat = lat;
    entry.Lon = lon;
    entry.Name = name;
    entry.Via = via;
    entry.Type = type;
}

void clsFMS::SetRouteEntryAtKey(const QString& via, const QString& id)
{
    if (!CduActive)
        return;
    const int l = CduActive->LastIndex();
    const int index = (l / 6) * 5 + (l % 6) - 5;
    if (index < 1)
        return;
    TripWaypoint& entry = RouteEntry(index);
    entry.ID = id;
    entry.Via = via;
}

void clsFMS::ExtendRtePage()
{
    if (!CduActive)
        return;
    clsCDU& page = *CduActive;
    const QString last = page.RSK(page.LastKeyHit);
    if (last.contains(QLatin1String("---")) || last.isEmpty())
        return;
    int i = 1;
    while (i <= 5) {
        const QString right = page.RSK(i);
        if (right.startsWith(QLatin1String("---")))
            return;  // an open line exists already
        if (right.isEmpty())
            break;
        ++i;
    }
    const int a = i - 1;
    const QString dashes = QStringLiteral("-----");
    if (page.CENlbl(i).contains(QLatin1String("---"))) {
        if (page.LSK(a).contains(QLatin1String("---")) && !page.RSK(a).contains(QLatin1String("---")))
            page.SetLSK(a, QStringLiteral("DIRECT"));
        if (page.PAGE().toInt() == page.PAGES())
            page.AddPage(1);
    } else if (!page.RSK(a).contains(QLatin1String("---")) && page.LSK(a).contains(QLatin1String("---"))) {
        page.SetLSK(a, QStringLiteral("DIRECT"));
        page.SetLSK(i, dashes);
        page.SetRSK(i, dashes);
    } else if (page.RSK(a).contains(FmsText::BoxPrompt(5)) || (!page.LSK(a).isEmpty() && !page.RSK(a).isEmpty())) {
        page.SetLSK(i, dashes);
        page.SetRSK(i, dashes);
    }
    page.EndOfList = static_cast<int16_t>(page.PAGES() * 6 + i - 6);
}

void clsFMS::RebuildRouteFromLegs()
{
    const int m = LastLeg();
    for (int i = 2; i <= m; ++i) {
        RouteRecord& leg = At(RouteLegs, i);
        if (leg.Via.isEmpty()) {
            leg.Via = QStringLiteral("DIRECT");
        } else if (leg.Via != QLatin1String("DIRECT")) {
            if (!AirwayHasFix(leg.Via, leg.Ident.trimmed())) {
                leg.Via = QStringLiteral("DIRECT");
                leg.IsDisc = kTrue;
            }
            if (!AirwayHasFix(leg.Via, At(RouteLegs, i - 1).Ident.trimmed()))
                leg.Via = QStringLiteral("DIRECT");
        }
    }
    RouteList.assign(static_cast<size_t>(std::max(m, 0)) + 1, TripWaypoint{});
    int i = 1, j = 1;
    QString current;
    while (Has(RouteLegs, i) && !At(RouteLegs, i).Via.isEmpty() && i < m) {
        const RouteRecord& leg = At(RouteLegs, i);
        const QString& next = At(RouteLegs, i + 1).Via;
        if (leg.Via != QLatin1String("DIRECT") && next == current && next != QLatin1String("DIRECT")) {
            ++i;  // an inner fix of an airway run
            continue;
        }
        TripWaypoint& entry = At(RouteList, j);
        entry.ID = leg.Ident.trimmed();
        entry.Via = leg.Via;
        entry.Name = leg.Name;
        entry.Type = leg.Type;
        entry.Lat = leg.Lat;
        entry.Lon = leg.Lon;
        entry.IsDisc = leg.IsDisc;
        entry.IsMod = leg.IsMod;
        current = next;
        ++i;
        ++j;
    }
    RouteList.resize(static_cast<size_t>(j));
}

void clsFMS::AddRunwayExtension()
{
    const int n = static_cast<int>(RouteList.size()) - 1;
    int i = n + 1;
    for (int k = 1; k <= n; ++k) {
        if (At(RouteList, k).ID.startsWith(QLatin1String("RX-"))) {
            i = k;
            break;
        }
    }
    const clsApt& des = Trip().Des();
    TripWaypoint& entry = RouteEntry(i);
    entry.ID = QStringLiteral("RX-") + des.RwNr;
    constexpr double kPi = 3.14159265358979;
    const float d = static_cast<float>(des.RwLgt * 0.305 / 3704.0 + Trip().FAFdx);
    const double a = des.RwAzim * kPi / 180.0 + kPi;
    const double c = std::cos(des.rwlat * kPi / 180.0);
    entry.Lat = static_cast<float>(d * std::cos(a) / 60.0 + des.rwlat);
    entry.Lon = static_cast<float>(d * std::sin(a) / (c * 60.0) + des.rwlon);
    entry.Name = QStringLiteral("RWY EXT");
    entry.Via = QStringLiteral("DIRECT");
    entry.Type = QStringLiteral("CUS");
    At(RouteList, i - 1).IsDisc = kTrue;
    entry.IsMod = kTrue;
    PublishRoute();
}

void clsFMS::RefreshListPage()
{
    const QString name = CduActiveName();
    int isImpl = 0;
    if (name == QLatin1String("Rte")) {
        CduActive->Initialised = false;
        ShowRtePage(isImpl);
    } else if (name == QLatin1String("Arr")) {
        CduActive->Initialised = false;
        ShowArrPage(isImpl);
    } else if (name == QLatin1String("Legs")) {
        CduActive->Initialised = false;
        ShowLegsPage(isImpl);
    }
}

// ---- Removals -------------------------------------------------------------------

void clsFMS::TruncateRouteAt(const QString& ident)
{
    for (int i = 1; i < static_cast<int>(RouteList.size()); ++i) {
        if (At(RouteList, i).ID == ident) {
            RouteList.resize(static_cast<size_t>(i));
            return;
        }
    }
}

int clsFMS::RemoveRouteEntry(int i)
{
    const int n = static_cast<int>(RouteList.size()) - 1;
    if (i < 1)
        return i;
    if (i < n) {
        RouteList.erase(RouteList.begin() + i);
        At(RouteList, i).Via = QStringLiteral("DIRECT");
        At(RouteList, i - 1).IsDisc = kTrue;
        At(RouteList, i - 1).IsMod = kTrue;
    } else {
        Trip().Des().IsDisc = kTrue;
        if (n >= 1)
            RouteList.pop_back();
    }
    return i;
}

void clsFMS::RemoveLeg(int i)
{
    if (i <= 0 || i >= LastLeg())
        return;
    RouteLegs.erase(RouteLegs.begin() + i);
    At(RouteLegs, i - 1).IsDisc = kTrue;
    At(RouteLegs, i - 1).IsMod = kTrue;
    At(RouteLegs, i).Via = QStringLiteral("DIRECT");
}

void clsFMS::RemoveRouteEntries(int keep, int first)
{
    if (first < 1 || keep <= first || keep >= static_cast<int>(RouteList.size()))
        return;
    RouteList.erase(RouteList.begin() + first, RouteList.begin() + keep);
    At(RouteList, first).Via = QStringLiteral("DIRECT");
    At(RouteList, first - 1).IsMod = kTrue;
}

void clsFMS::RemoveTripEntries(int keep, int first)
{
    auto& list = TripWaypointList();
    if (first < 1 || keep <= first || keep >= static_cast<int>(list.size()))
        return;
    list.erase(list.begin() + first, list.begin() + keep);
    At(list, first).Via = QStringLiteral("DIRECT");
    At(list, first).IsMod = kTrue;
    if (services_.trip)
        services_.trip->NumOfWaypts = static_cast<int16_t>(list.size() - 1);
}

void clsFMS::RemoveLegs(int keep, int first)
{
    if (first < 1 || keep <= first || keep >= static_cast<int>(RouteLegs.size()))
        return;
    RouteLegs.erase(RouteLegs.begin() + first, RouteLegs.begin() + keep);
    At(RouteLegs, first).IsMod = kTrue;
}

// ---- Searches -------------------------------------------------------------------

int clsFMS::FindRouteEntryForLeg(int leg, QString* via)
{
    if (!Has(RouteLegs, leg))
        return -1;
    const RouteRecord& l = At(RouteLegs, leg);
    for (int i = 1; i < static_cast<int>(RouteList.size()); ++i) {
        const TripWaypoint& e = At(RouteList, i);
        if (e.ID.trimmed() == l.Ident.trimmed() && SamePosition(e.Lat, l.Lat) && SamePosition(e.Lon, l.Lon) &&
            e.Type.trimmed() == l.Type.trimmed()) {
            if (via)
                *via = e.Via;
            return i;
        }
    }
    return -1;
}

bool clsFMS::FindRouteEntryAt(const QString& id, float lat, float lon, int& index, QString* via)
{
    for (int i = 1; i < static_cast<int>(RouteList.size()); ++i) {
        const TripWaypoint& e = At(RouteList, i);
        if (e.ID == id && SamePosition(e.Lat, lat) && SamePosition(e.Lon, lon)) {
            index = i;
            if (via)
                *via = e.Via;
            return true;
        }
    }
    return false;
}

int clsFMS::FindRouteEntry(const QString& id, int start)
{
    // The whole route list, its last entry included.
    for (int i = std::max(start, 1); i < static_cast<int>(RouteList.size()); ++i)
        if (At(RouteList, i).ID.trimmed() == id)
            return i;
    return 0;
}

int clsFMS::FindLegForRouteEntry(int entry)
{
    if (!Has(RouteList, entry) || entry < 1)
        return 0;
    const TripWaypoint& e = At(RouteList, entry);
    for (int i = 1; i <= LastLeg(); ++i) {
        const RouteRecord& l = At(RouteLegs, i);
        if (e.ID.trimmed() == l.Ident.trimmed() && SamePosition(e.Lat, l.Lat) && SamePosition(e.Lon, l.Lon) &&
            e.Type.trimmed() == l.Type.trimmed())
            return i;
    }
    return 0;
}

bool clsFMS::FindLegAt(const QString& id, float lat, float lon, int& index)
{
    for (int i = 1; i <= LastLeg(); ++i) {
        const RouteRecord& l = At(RouteLegs, i);
        if (l.Ident.trimmed() == id && SamePosition(l.Lat, lat) && SamePosition(l.Lon, lon)) {
            index = i;
            return true;
        }
    }
    return false;
}

int clsFMS::FindLegFrom(const QString& id, int start)
{
    for (int i = std::max(start, 1); i < LastLeg(); ++i)
        if (At(RouteLegs, i).Ident.trimmed() == id)
            return i;
    return 0;
}

int clsFMS::FindLeg(const QString& id)
{
    for (int i = 1; i <= LastLeg(); ++i)
        if (At(RouteLegs, i).Ident.trimmed() == id)
            return i;
    return -1;
}

int clsFMS::FindPrevRouteDisc(int i)
{
    for (int k = std::min(i, static_cast<int>(RouteList.size()) - 1); k >= 1; --k)
        if (At(RouteList, k).IsDisc)
            return k;
    return -1;
}

int clsFMS::FindPrevLegDisc(int i)
{
    for (int k = std::min(i - 1, static_cast<int>(RouteLegs.size()) - 1); k >= 1; --k)
        if (At(RouteLegs, k).IsDisc)
            return k;
    return -1;
}
