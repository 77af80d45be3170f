#pragma once
#include <optional>
#include "common/navdb/AiracRows.h"

// wpNavAid.txt, fixed columns: name 1/24, ident 25/5, type code 30/4,
// latitude 34/10, longitude 44/11, frequency 55/6, range class 61/1.
namespace NavaidLine {
// The row, or nothing: with an empty error for the type code "-999" (a line
// that adds no row), with the reason for a line that is refused.
std::optional<NavaidRow> Read(const QString& line, QString* error);

// What a navaid line holds, as a writer has it.
struct Fields {
    QString name;
    QString ident;
    QString type;  // the four-character code: "VORD", "VOR ", "NDB ", "ILSD", "DME "
    double lat = 0, lon = 0;
    QString freq;  // as written, right-aligned in its six characters
    QChar rangeClass;
};
// The line in the columns above (without the line end).
QString Write(const Fields& fields);
// Reception range in NM of a range class; nothing for an unknown class.
std::optional<int> RangeOfClass(QChar rangeClass);
}  // namespace NavaidLine
