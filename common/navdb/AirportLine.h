#pragma once
#include <optional>
#include "common/navdb/AiracRows.h"

// airports.dat, fixed columns: ident 1/4, latitude 5/10, longitude 15/10.
namespace AirportLine {
std::optional<AirportRow> Read(const QString& line, QString* error);
// The line of an airport (without the line end).
QString Write(const QString& ident, double lat, double lon);
}  // namespace AirportLine
