#include "client/fms/clsFMS.h"

// Route sequencing: the server names the new active waypoint in ACTIVE and
// the master's recalculation hands it here. The passed entries leave the
// route, the passed point becomes the FROM point and the route is executed
// again, which recalculates the legs and republishes the plan. A waypoint
// that moves nothing writes nothing.

namespace {

void ShiftToFirst(std::vector<TripWaypoint>& list, int k)
{
    // Entry k becomes entry 1; element 0 stays.
    const int n = static_cast<int>(list.size()) - 1;
    if (k < 1 || k > n)
        return;
    for (int j = k; j <= n; ++j)
        list[static_cast<size_t>(j - k + 1)] = list[static_cast<size_t>(j)];
    list.resize(static_cast<size_t>(n - k + 2));
}

}  // namespace

void clsFMS::FromPointTakes(int entry)
{
    if (entry < 1 || entry >= static_cast<int>(RouteList.size()))
        return;
    if (RouteLegs.empty())
        RouteLegs.resize(1);
    const TripWaypoint& e = RouteList[static_cast<size_t>(entry)];
    RouteLegs[0].Lat = e.Lat;
    RouteLegs[0].Lon = e.Lon;
    RouteLegs[0].SetIdent(e.ID);
    RouteLegs[0].Type = QStringLiteral("WPT");
    fromPointPassed_ = true;
}

void clsFMS::EntryOneTakesLeg(int leg)
{
    if (RouteList.size() < 2 || leg < 0 || leg >= static_cast<int>(RouteLegs.size()))
        return;
    const RouteRecord& l = RouteLegs[static_cast<size_t>(leg)];
    TripWaypoint& e = RouteList[1];
    e.ID = l.Ident;
    e.Lat = l.Lat;
    e.Lon = l.Lon;
    e.Name = l.Name;
    e.Type = l.Type;
    e.Via = QStringLiteral("DIRECT");
}

bool clsFMS::ReshuffleWpts(const QString& activeWpt)
{
    const int t = static_cast<int>(TripWaypointList().size()) - 1;
    const int n = static_cast<int>(RouteList.size()) - 1;
    if (t < 1 || n < 1)
        return false;
    if (t == 1) {
        if (RouteList[1].ID == activeWpt)
            return false;
        FromPointTakes(1);
        RouteList.erase(RouteList.begin());
        ExecuteModification();
        return true;
    }
    // Still flying to entry 1: the plan stands as executed. Executing it
    // again would rewrite it, set every flag and make the server read it,
    // which names the same waypoint again: a loop with no crew input.
    if (RouteList[1].ID == activeWpt)
        return false;
    if (n >= 2 && RouteList[2].ID == activeWpt) {
        FromPointTakes(1);
        ShiftToFirst(RouteList, 2);
        RouteList[1].Via = QStringLiteral("DIRECT");
        ExecuteModification();
        return true;
    }
    const int leg = FindLeg(activeWpt);
    if (leg == 2) {
        FromPointTakes(1);
        EntryOneTakesLeg(2);
        ExecuteModification();
        return true;
    }
    for (int a = 1; a <= n - 1; ++a) {
        if (RouteList[static_cast<size_t>(a)].ID != activeWpt)
            continue;
        FromPointTakes(a - 1);
        ShiftToFirst(RouteList, a);
        RouteList[1].Via = QStringLiteral("DIRECT");
        ExecuteModification();
        return true;
    }
    if (leg < 1)
        return false;
    FromPointTakes(1);
    EntryOneTakesLeg(leg);
    // The next entry still ahead of the aircraft follows as entry 2; when
    // none is found among the legs ahead, entry 1 and those after it stay.
    for (int i = 2; i < static_cast<int>(RouteList.size()); ++i) {
        if (FindLegFrom(RouteList[static_cast<size_t>(i)].ID, leg) <= 0)
            continue;
        const int last = static_cast<int>(RouteList.size()) - 1;
        for (int j = i; j <= last; ++j)
            RouteList[static_cast<size_t>(j - i + 2)] = RouteList[static_cast<size_t>(j)];
        RouteList.resize(static_cast<size_t>(last - i + 3));
        break;
    }
    ExecuteModification();
    return true;
}
