#pragma once
#include <QByteArray>
#include "client/planning/SimPlan.h"

// Reads an FS2004 flight plan (ini text, section [flightplan]) into a SimPlan:
// AppVersion must begin with "9"; "title" names the trip; "waypoint.0" is the
// departure and "waypoint.1", "waypoint.2", ... follow until the first
// missing one. A waypoint value is a comma list whose fields 2, 5, 6, 7 and 8
// are ident, type letter, latitude, longitude and altitude.
class Fs9PlanReader {
public:
    static constexpr int kMaxWaypoints = 500;
    static bool Read(const QByteArray& bytes, SimPlan& plan, SimPlanError& error);
};
