#pragma once
#include "client/planning/SimPlan.h"

class Navigate;
class clsTrip;

// Takes a read simulator plan over into the trip: the name from the title,
// the departure and destination airports from their runway rows, and the
// en-route waypoints into TripWaypointList (looked up in the navigation
// database; one it does not know keeps its ident and type). An airport
// waypoint becomes the destination and leaves the list. The trip changes only
// when the whole plan could be taken; otherwise it stays as it was and
// `error` says why ("Airport <ident> not found", a name that is not plain).
class SimPlanImport {
public:
    static bool Apply(const SimPlan& plan, const Navigate& nav, clsTrip& trip, SimPlanError& error);
};
