#pragma once
#include <QChar>
#include <QString>

// Number-to-text rules of the classic runtime. Every place in the system that
// exchanges numbers as text (datagrams, ini files, FMS files, key tables,
// gauge files) uses one of these, so the texts match byte for byte.
//
// General form: at most `digits` significant digits, no thousands grouping,
// no trailing zeros and no trailing separator, "-" before negatives, and the
// exponent form (mantissa, "E", sign, at least two exponent digits, as in
// 1.234568E+07 or 1E-05) when the fixed form would need more than `digits`
// digits before the separator or the magnitude is below 0.0001. The digits
// come from the exact binary value, rounded half away from zero; the choice
// of form looks at the rounded value (0.0001 as a float is 9.99999975E-05
// but shows "0.0001"). Zero and negative zero give "0"; infinities and NaN,
// which valid input never produces, give "1.#INF", "-1.#INF" and "-1.#IND".
struct NumberForm {
    int digits = 7;  // 7 for single, 15 for double
    QChar separator = QLatin1Char('.');
    bool leadingZero = true;  // "0.5" or ".5"
};

QString GeneralNumberText(double value, const NumberForm& form);

// CStr of a single / double with the given decimal separator ("0.5", "12.5",
// "250"). A single is shown from its float value with 7 digits, so 0.1f
// gives "0.1", not the 0.100000001490116 its double would show.
QString SingleText(float value, QChar separator);
QString DoubleText(double value, QChar separator);
// The same with the current regional separator.
QString SingleText(float value);
QString DoubleText(double value);
// The same with "." whatever the region (ini files, FMS exchange files).
QString SingleDotText(float value);
QString DoubleDotText(double value);

// Str$: a blank before non-negative numbers, always ".", no zero before the
// point (" 5", "-2.5", " .5", " 1E+20"). With isSingle the value is first
// taken to single precision and shown with 7 digits, otherwise with 15.
QString StrText(double value, bool isSingle);
// Print #: the Str$ form followed by one blank (" 5 ", "-2.5 ").
QString PrintNumberText(double value, bool isSingle);
// Write #: no leading blank, always ".", no zero before the point ("5", ".5").
QString WriteNumberText(double value, bool isSingle);
