#pragma once
#include <vector>
#include "common/fmsfiles/RouteRecord.h"

// The program's one array of route legs, shared by the route builder, the
// planner, the FMS and the navigation display. Record 0 is the departure or
// present position; it starts as one empty record.
std::vector<RouteRecord>& RouteLegs();
