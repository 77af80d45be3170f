#pragma once
#include <QChar>
#include <QString>
#include <cstdint>

// The texts the CDU pages write and test: entry boxes, the degree mark,
// positions, N1 pairs, crossing times and runway numbers.
namespace FmsText {

// Character 1: the CDU display draws it as an empty entry box.
inline constexpr QChar kBox = QChar(1);
// Character 248: the degree mark of CDU texts.
inline constexpr QChar kDegree = QChar(248);

// n entry boxes.
QString BoxPrompt(int n);
// A line holding two boxes counts as an empty entry field.
bool HasBoxPair(const QString& text);
// "---" or two boxes: a line waiting for an entry.
bool IsPlaceholder(const QString& text);

// "N52" degree-mark "30": hemisphere letter, whole degrees ("00" latitude,
// "000" longitude), the degree mark and the minutes to one decimal with "."
// whatever the region. kind is "Lat" or "Lon".
QString FormatLatLon(float value, const QString& kind);

// Digits of any length (the empty text too), or two digits and a side letter
// C, L or R: "27", "09L", "270"; not "9L", "27X", "27LX".
bool IsRunwayNumber(const QString& text);

// A number in the regional format ("141.3", "92").
QString NumberText(double value);
// One decimal, half up, regional: the figure the performance pages show.
QString OneDecimal(double value);
// The same N1 figure for both engines: "92/92", "89.3/89.3".
QString N1Pair(float n1);
// When the aircraft reaches a point `hours` from now: the clock (GMT as
// hours + minutes / 100) advanced by those hours, minutes carried into the
// hours past 59 and the hours past 23 wrapped, "HHMMz/" then the distance.
QString CrossingText(float hours, float gmt, int distance);
// The clock of the POS page: "HHMM.s" then month "/" day.
QString PosTimeText(float gmt, int seconds, int month, int day);

// A cruise level typed on the CDU: "FL" and three digits, three digits, or
// feet (more than three digits, divided by 100, a half to the even level).
// False for anything else. shown: the line's new text, empty to keep it.
bool ParseCruiseLevel(const QString& text, int32_t& level, QString& shown);

}  // namespace FmsText
