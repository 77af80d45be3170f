#pragma once
#include <vector>

#include "client/planning/RouteLegs.h"
#include "client/planning/clsTrip.h"

// The legs of a route without the planner: straight great-circle legs from
// the FROM point through the trip's waypoints to the destination runway,
// then the one empty element. The FROM point stays as it is once it names a
// point (route sequencing moved it); otherwise it is the departure runway.
// No profile points, times or speeds: those are the planner's.
namespace FmsPlainRoute {
void Build(clsTrip& trip, const std::vector<TripWaypoint>& waypoints, std::vector<RouteRecord>& legs);
// Initial great-circle course (degrees true, 0..360) and distance (NM).
double Course(double lat1, double lon1, double lat2, double lon2);
double Distance(double lat1, double lon1, double lat2, double lon2);
}  // namespace FmsPlainRoute
