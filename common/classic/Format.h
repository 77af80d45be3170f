#pragma once
#include <QChar>
#include <QString>

// Format$ for numbers with a user pattern ("0.00", "000", "#0.0", "#,##0",
// "0%", "+0;-0", literal characters, "\x" and "..." quoting) or a named
// form ("General Number", "Fixed", "Standard", "Percent", "Scientific",
// "Yes/No", "True/False", "On/Off").
// The pattern's "." and "," stand for the decimal and thousands separators
// given (the current regional ones by default).
//
// Digits come from the exact value of the double, rounded half away from
// zero (2.5 with "0" gives "3", 0.125 with "0.00" gives "0.13"). As in the
// classic runtime, a "." in the pattern always shows ("#.##" gives "5." for
// 5), a negative value that rounds to zero keeps its "-" ("-0"), and a
// pattern with no digit place before the point still shows a whole part
// that is not zero (1.5 with ".00" gives "1.50").
QString Format(double value, const QString& pattern, QChar decimal, QChar thousands);
QString Format(double value, const QString& pattern);

// Format$ of a text: a text that reads as a number under the current
// regional settings is formatted as that number; any other text is returned
// unchanged.
QString FormatText(const QString& text, const QString& pattern);
