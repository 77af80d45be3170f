#pragma once
#include <optional>
#include "common/navdb/AiracRows.h"

// wpNavRTE.txt: five items separated by blanks: airway, position, point
// ident, latitude, longitude. Airway and point ident hold at most five
// characters, the position three.
namespace RouteLine {
std::optional<RouteRow> Read(const QString& line, QString* error);
// The line of one airway point (without the line end).
QString Write(const QString& airway, const QString& position, const QString& ident, double lat, double lon);
}  // namespace RouteLine
