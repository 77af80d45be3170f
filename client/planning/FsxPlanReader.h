#pragma once
#include <QByteArray>
#include "client/planning/SimPlan.h"

// Reads an FSX flight plan (XML) into a SimPlan: the title, the departure
// (the waypoint element whose id is the title's first word) and every
// waypoint element after the first, each with its type, position and ident.
// A well-formed file need not keep to one element per line. A waypoint
// without an ident is kept with its type only; one without a type or a
// position, a position that is no coordinate, malformed XML, a missing title
// or departure make the whole file fail with the line concerned.
class FsxPlanReader {
public:
    static constexpr int kMaxWaypoints = 500;
    static bool Read(const QByteArray& bytes, SimPlan& plan, SimPlanError& error);
};
