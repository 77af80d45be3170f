#pragma once
#include <QString>
#include <optional>

// The field rules of simulator flight plans, shared by the FSX and FS2004
// readers.
namespace SimPlanFields {

// The part before the first `separator`; `text` keeps what follows it. Without
// the separator the whole text comes back and `text` stays as it was, so
// repeated calls return the same rest again.
QString SplitField(QString& text, const QString& separator);

// The trip's kind text from the first letter of the simulator's type:
// "V" VOR, "N" NDB, "A" APT, "I" INT, anything else empty (case-sensitive).
QString WaypointTypeFromLetter(const QString& letter);

// "N52° 18' 29.00" (FSX) and "N52* 18.48'" (FS2004) in decimal degrees,
// south and west negative. A stray "Â" before the degree sign (UTF-8 read as
// single bytes) is ignored. Nothing for a text that is not such a
// coordinate: no hemisphere letter, degree mark not 2 to 4 digits after it,
// minutes or seconds that are no number or out of range, or beyond 90/180.
std::optional<float> ParseFsxCoordinate(const QString& text);
std::optional<float> ParseFs9Coordinate(const QString& text);

// A number of a plan file: "." as decimal point, or the regional separator
// when the text holds that one. Nothing for a text that is no finite number.
std::optional<double> PlanNumber(const QString& text);

// The trip name of a plan title: its first and third blank-separated words
// joined (a title of one word gives that word twice).
QString TripNameFromTitle(const QString& title, QString* firstWord = nullptr);

}  // namespace SimPlanFields
