#pragma once
#include <optional>
#include "common/navdb/AiracRows.h"

// wpNavApt.txt, fixed columns: airport name 1/24, airport ident 25/4, runway
// 29/3, length 32/5, heading 37/3, latitude 40/10, longitude 50/11, ILS
// frequency 61/6, ILS course 67/3, elevation 70/5.
namespace RunwayLine {
std::optional<RunwayRow> Read(const QString& line, QString* error);

// What a runway line holds, as a writer has it.
struct Fields {
    QString name, ident, runway;
    int length = 0, heading = 0;
    double lat = 0, lon = 0;
    QString freq;  // as written, right-aligned in its six characters
    int course = 0, elevation = 0;
};
// The line in the columns above (without the line end).
QString Write(const Fields& fields);
}  // namespace RunwayLine
