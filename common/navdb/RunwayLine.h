#pragma once
#include "common/navdb/AiracRows.h"
#include <optional>

// wpNavApt.txt, fixed columns: airport name 1/24, airport ident 25/4, runway
// 29/3, length 32/5, heading 37/3, latitude 40/10, longitude 50/11, ILS
// frequency 61/6, ILS course 67/3, elevation 70/5.
namespace RunwayLine {
std::optional<RunwayRow> Read(const QString& line, QString* error);
}
