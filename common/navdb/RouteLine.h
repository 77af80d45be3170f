#pragma once
#include "common/navdb/AiracRows.h"
#include <optional>

// wpNavRTE.txt: five items separated by blanks: airway, position, point
// ident, latitude, longitude. Airway and point ident hold at most five
// characters, the position three.
namespace RouteLine {
std::optional<RouteRow> Read(const QString& line, QString* error);
}
